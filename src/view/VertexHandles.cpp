/*
 * Works out where the marks of the selected vertex lie on the surface and which vertex a pointer
 * position picks. World points go through the view's conversions first, so picking compares whole
 * surface pixels and its reach doesn't change with the zoom. Nothing is kept between calls:
 * positions are derived afresh from the document and view passed in.
 */
#include "view/VertexHandles.h"

#include "common/Angles.h"
#include "common/PortableMath.h"
#include "document/LegGeometry.h"

#include <cmath>

namespace kinora {

bool showsBezierHandle(const PathDocument &document, int index)
{
    if (index < 0 || index >= document.count())
        return false;
    // The last vertex starts no leg, so its own flag doesn't count. With three vertices and only
    // vertex 1 flagged, vertices 1 and 2 show a handle; with only vertex 2 flagged, none does.
    const bool ownLeg = index + 1 < document.count() && document.vertex(index).isBezier;
    const bool arrivingLeg = index > 0 && document.vertex(index - 1).isBezier;
    return ownLeg || arrivingLeg;
}

VertexHandles selectedVertexHandles(const PathDocument &document, int current,
                                    const ViewState &view, int headingLength)
{
    VertexHandles handles;
    const int index = current;
    if (index < 0 || index >= document.count())
        return handles;
    const PathVertex &v = document.vertex(index);
    handles.valid = true;
    handles.vertexX = view.worldToScreenX(v.x);
    handles.vertexY = view.worldToScreenY(v.z);
    // As the tick is drawn: yaw 0 points up the screen, yaw 90 to the right.
    const double a = (v.yaw - 90.0) * DegreesToRadians;
    // The length is added in pixels after the conversion, so the tick keeps its size at every
    // zoom. Yaw 0 gives cos 0 and sin -1: the end lies headingLength pixels above the vertex.
    handles.headingX = ViewState::narrowCoordinate(
        handles.vertexX + roundHalfEven(portable::cos(a) * headingLength));
    handles.headingY = ViewState::narrowCoordinate(
        handles.vertexY + roundHalfEven(portable::sin(a) * headingLength));
    if (showsBezierHandle(document, index)) {
        // Added in world units before the conversion, so this handle, unlike the tick, grows with
        // the zoom.
        const WorldPoint offset = bezierHandleOffset(v);
        handles.hasBezierHandle = true;
        handles.handleX = view.worldToScreenX(v.x + offset.x);
        handles.handleY = view.worldToScreenY(v.z + offset.z);
    }
    return handles;
}

bool withinPickSquare(std::int32_t px, std::int32_t py, std::int32_t x, std::int32_t y,
                      std::int32_t reach)
{
    const std::int64_t dx = static_cast<std::int64_t>(x) - px;
    const std::int64_t dy = static_cast<std::int64_t>(y) - py;
    return dx > -reach && dx < reach && dy > -reach && dy < reach;
}

int vertexNearestPointer(const PathDocument &document, const ViewState &view, std::int32_t x,
                         std::int32_t y, std::int32_t reach)
{
    int nearest = -1;
    std::int64_t nearestDistance = 0;
    const std::vector<PathVertex> &vertices = document.vertexList();
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const std::int32_t px = view.worldToScreenX(vertices[i].x);
        const std::int32_t py = view.worldToScreenY(vertices[i].z);
        if (!withinPickSquare(px, py, x, y, reach))
            continue;
        const std::int64_t dx = static_cast<std::int64_t>(x) - px;
        const std::int64_t dy = static_cast<std::int64_t>(y) - py;
        const std::int64_t distance = dx * dx + dy * dy;
        // The strict comparison keeps the earlier of two equally near vertices.
        if (nearest < 0 || distance < nearestDistance) {
            nearest = static_cast<int>(i);
            nearestDistance = distance;
        }
    }
    return nearest;
}

} // namespace kinora
