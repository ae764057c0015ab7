/*
 * Edits, copies and pastes the vertices picked by a VertexSelection, and splits a leg in two.
 * Positions are checked before the document is changed, and the functions that add or remove
 * vertices return the position or selection that fits the new list. Small deletions and insertions
 * go through the document one vertex at a time, while larger ones rewrite its list in one pass.
 * Copying to the clipboard and duplicating both start from selectedVertices(), which copies the
 * vertices out in path order.
 */
#include "editing/SelectedVertices.h"

#include "common/Error.h"
#include "document/FrameSampler.h"
#include "document/PathJson.h"

#include <algorithm>

namespace kinora {

namespace {

// Up to this many vertices are inserted or removed one by one (the undo history keeps only
// them); more take the list whole, in one pass.
constexpr int FewVertices = 8;

} // namespace

std::vector<PathVertex> selectedVertices(const PathDocument &document,
                                         const VertexSelection &selection)
{
    selection.check(document.count());
    std::vector<PathVertex> out;
    out.reserve(selection.indexes().size());
    for (const int i : selection.indexes())
        out.push_back(document.vertex(i));
    return out;
}

VertexSelection deleteSelected(PathDocument &document, const VertexSelection &selection)
{
    selection.check(document.count());
    if (selection.isEmpty())
        return selection;
    const int first = selection.first();
    if (selection.size() <= FewVertices) {
        const auto &indexes = selection.indexes();
        // From the back, so that the positions still to be removed stay valid: with {1, 3},
        // removing 1 first would move vertex 3 to position 2.
        for (auto it = indexes.rbegin(); it != indexes.rend(); ++it)
            document.remove(*it);
    } else {
        // Closes the gaps in place: i reads each vertex, kept marks where the next survivor goes,
        // and next walks the selection in step, which relies on its positions ascending.
        std::vector<PathVertex> &list = document.mutableVertexList();
        std::size_t kept = 0;
        std::size_t next = 0; // in the selection
        const auto &indexes = selection.indexes();
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (next < indexes.size() && indexes[next] == static_cast<int>(i)) {
                ++next;
                continue;
            }
            if (kept != i)
                list[kept] = list[i];
            ++kept;
        }
        // Cuts off the tail, whose vertices have either been moved forward or were selected.
        list.resize(kept);
    }
    if (document.isEmpty())
        return {};
    // Selects the vertex before the first one removed: deleting 3 and 4 selects 2. Deleting from
    // position 0 gives -1, which the clamp raises to 0.
    return VertexSelection::single(std::clamp(first - 1, 0, document.count() - 1));
}

void moveSelected(PathDocument &document, const VertexSelection &selection, double dx, double dy,
                  double dz)
{
    changeSelected(document, selection, [&](PathVertex &v) {
        v.x = v.x + dx;
        v.y = v.y + dy;
        v.z = v.z + dz;
    });
}

void changeSelected(PathDocument &document, const VertexSelection &selection,
                    const std::function<void(PathVertex &)> &change)
{
    selection.check(document.count());
    for (const int i : selection.indexes()) {
        // The change works on a copy that is then set as a whole. If the callback throws, the
        // vertices before this one keep their change.
        PathVertex v = document.vertex(i);
        change(v);
        document.setVertex(i, v);
    }
}

VertexSelection insertVerticesAfter(PathDocument &document, int after,
                                    const std::vector<PathVertex> &vertices)
{
    // -1 means ahead of the first vertex, and is the one value an empty path accepts.
    if (after < -1 || after >= document.count())
        throw Error(ListIndexOutOfBounds);
    const int at = after + 1;
    // Neither branch may be given the document's own list as vertices, since it would grow or move
    // while being read.
    if (vertices.size() <= std::size_t(FewVertices)) {
        for (std::size_t k = 0; k < vertices.size(); ++k)
            document.insert(at + static_cast<int>(k), vertices[k]);
    } else {
        std::vector<PathVertex> &list = document.mutableVertexList();
        list.insert(list.begin() + at, vertices.begin(), vertices.end());
    }
    // Vertices inserted after position 2 land at 3, 4, 5 and so on; the last of them becomes the
    // current one.
    std::vector<int> inserted(vertices.size());
    for (std::size_t k = 0; k < vertices.size(); ++k)
        inserted[k] = at + static_cast<int>(k);
    VertexSelection selection(std::move(inserted));
    if (!selection.isEmpty())
        selection.setCurrent(selection.last());
    return selection;
}

VertexSelection duplicateSelected(PathDocument &document, const VertexSelection &selection,
                                  std::optional<int> after)
{
    if (selection.isEmpty())
        return selection;
    // Copied out before the insertion shifts any positions. Without a given place, the copies of
    // {1, 4} go in side by side at 5 and 6.
    const std::vector<PathVertex> copies = selectedVertices(document, selection);
    return insertVerticesAfter(document, after.value_or(selection.last()), copies);
}

std::string clipboardText(const PathDocument &document, const VertexSelection &selection)
{
    const std::vector<PathVertex> vertices = selectedVertices(document, selection);
    const auto &indexes = selection.indexes();
    // Turns the current vertex's position in the path into its position among the copied ones:
    // with {2, 5, 7} and current 5 that is 1. A current vertex outside the selection gives 0.
    const auto at = std::lower_bound(indexes.begin(), indexes.end(), selection.current());
    const std::int32_t selected = at != indexes.end() && *at == selection.current()
        ? static_cast<std::int32_t>(at - indexes.begin())
        : 0;
    return pathJsonText(selected, vertices);
}

std::vector<PathVertex> clipboardVertices(std::string_view text)
{
    // Only the vertices are used; the selected position that clipboardText() writes with them is
    // dropped.
    return readPathJson(text).vertices;
}

int insertVertexAtLegMiddle(PathDocument &document, int index)
{
    if (index < 0 || index + 1 >= document.count())
        throw Error(ListIndexOutOfBounds);
    PathVertex a = document.vertex(index);
    const PathVertex &b = document.vertex(index + 1);
    // Needs two steps at least, so that both halves get one. Legs with zero or negative Steps are
    // refused here as well.
    if (a.steps < 2)
        throw Error("Leg " + std::to_string(index + 1)
                    + " has no frame between its ends to split it at (it takes "
                    + std::to_string(a.steps) + " steps)");
    // Rounds down, so a leg of 7 steps is split into 3 and 4.
    const int middle = a.steps / 2;
    const LegSampler leg(a, b);
    const FramePosition p = leg.position(middle);
    const FrameOrientation o = leg.orientation(middle);
    // Starting from a copy of a lets the second half inherit whatever is not set below.
    PathVertex split = a;
    split.x = p.x;
    split.y = p.y;
    split.z = p.z;
    split.pitch = o.pitch;
    split.yaw = o.yaw;
    split.roll = o.roll;
    split.scale = o.scale;
    split.steps = a.steps - middle;
    split.bezierMagnitude = a.bezierMagnitude * 0.5;
    // Shortened only after split.steps is worked out from the full count; the other way round, 7
    // steps would leave the second half 3 - 3 = 0.
    a.steps = middle;
    document.setVertex(index, a);
    // The old end vertex moves on to index + 2, and the two legs together take as many steps as
    // the one did, so later vertices keep their frames.
    document.insert(index + 1, split);
    return index + 1;
}

} // namespace kinora
