#pragma once

#include "document/PathDocument.h"
#include "document/VertexSelection.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kinora {

// The operations on the selected vertices of a path (VertexSelection): each costs time linear in
// the path and the selection, and checks the selection against the path before it writes. Run
// inside one named DocumentModel::edit() each is one undo step; those that change which vertices
// there are give the selection the path has afterwards, for the edit to take.

// The selected vertices, in path order.
std::vector<PathVertex> selectedVertices(const PathDocument &document,
                                         const VertexSelection &selection);

// Removes the selected vertices. Returns the selection afterwards: the vertex before the first
// removed (the first vertex when that was the first) alone; 0 when none is left.
VertexSelection deleteSelected(PathDocument &document, const VertexSelection &selection);

// Moves the selected vertices by the offsets.
void moveSelected(PathDocument &document, const VertexSelection &selection, double dx, double dy,
                  double dz);

// Changes each selected vertex as `change` says (a field typed while several are selected).
void changeSelected(PathDocument &document, const VertexSelection &selection,
                    const std::function<void(PathVertex &)> &change);

// Inserts vertices after position `after` (-1: before the first); returns their selection, the
// last inserted current. Throws "List index out of bounds" for a position outside -1 ... count - 1
// and changes nothing then.
VertexSelection insertVerticesAfter(PathDocument &document, int after,
                                    const std::vector<PathVertex> &vertices);

// Copies of the selected vertices inserted after position `after` (as insertVerticesAfter), by
// default after the last of them; returns the copies' selection.
VertexSelection duplicateSelected(PathDocument &document, const VertexSelection &selection,
                                  std::optional<int> after = std::nullopt);

// The clipboard's text of the selected vertices: the path JSON that kinora-cli dump prints, its
// SelectedIndex the position of the current vertex among them (0 when it is not chosen).
std::string clipboardText(const PathDocument &document, const VertexSelection &selection);
// The vertices of a clipboard text (path JSON); throws kinora::Error with the place for text
// that is not one.
std::vector<PathVertex> clipboardVertices(std::string_view text);

// Splits the leg that leaves vertex `index` at its middle frame (frame Steps / 2): a new vertex
// after it takes that frame's position, orientation and scale and the leg's kind and flags, half
// the vertex's Bézier magnitude and the rest of the steps. Returns the new vertex's position (for
// the edit to select). Throws "List index out of bounds" for a vertex without a leg, and
// kinora::Error for a leg of fewer than 2 steps, which has no frame between its ends.
int insertVertexAtLegMiddle(PathDocument &document, int index);

} // namespace kinora
