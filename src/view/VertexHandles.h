#pragma once

#include "document/PathDocument.h"
#include "view/ViewState.h"

#include <cstdint>

namespace kinora {

// The marks of the selected vertex that the pointer can take hold of, in surface pixels: the
// vertex itself, the end of its heading tick and, when a Bézier leg starts or ends at it, the
// end of its Bézier handle (bezierMagnitude along the heading, the one handle both legs share).
struct VertexHandles
{
    bool valid = false; // a vertex is selected
    std::int32_t vertexX = 0;
    std::int32_t vertexY = 0;
    std::int32_t headingX = 0;
    std::int32_t headingY = 0;
    bool hasBezierHandle = false;
    std::int32_t handleX = 0;
    std::int32_t handleY = 0;
};

inline constexpr int HandleSquareReach = 3; // the drawn square spans -3 ... +3 pixels

// Whether vertex `index` has a Bézier handle to show: its own leg or the leg arriving at it is
// a Bézier curve.
bool showsBezierHandle(const PathDocument &document, int index);
// Of vertex `current`, the selected one that the vertex panel edits.
VertexHandles selectedVertexHandles(const PathDocument &document, int current,
                                    const ViewState &view, int headingLength);

// The pick square of a mark at (px, py): the pointer (x, y) lies strictly less than `reach`
// pixels from it on both axes. The differences are taken in 64 bits, so saturated surface
// coordinates cannot overflow.
bool withinPickSquare(std::int32_t px, std::int32_t py, std::int32_t x, std::int32_t y,
                      std::int32_t reach);
// Of the vertices whose pick square holds the pointer, the one nearest to it on the surface (the
// first in list order of equally near ones); -1 when there is none.
int vertexNearestPointer(const PathDocument &document, const ViewState &view, std::int32_t x,
                         std::int32_t y, std::int32_t reach);

} // namespace kinora
