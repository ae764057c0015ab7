/*
 * Holds a sorted, duplicate-free list of vertex positions and carries out the edits of the path
 * vertices it names. The constructor and the factories set up that order, toggle and add keep it
 * by inserting at the lower bound, and the binary searches and the one-pass delete rely on it.
 * Functions that change a document check the positions against its count before their first write,
 * so a position out of range throws while the path is still unchanged. The document's
 * selectedIndex and modified flag are set here too, after the vertices have changed.
 */
#include "editing/VertexSelection.h"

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

VertexSelection::VertexSelection(std::vector<int> indexes)
    : m_indexes(std::move(indexes))
{
    if (!std::is_sorted(m_indexes.begin(), m_indexes.end()))
        std::sort(m_indexes.begin(), m_indexes.end());
    // std::unique drops only neighbouring repeats, so the list must be in order by now: {3, 1, 3}
    // is sorted to {1, 3, 3} and becomes {1, 3}.
    m_indexes.erase(std::unique(m_indexes.begin(), m_indexes.end()), m_indexes.end());
}

VertexSelection VertexSelection::all(int count)
{
    VertexSelection s;
    // A negative count gives an empty selection: the size is clamped to 0 and the loop does not
    // run.
    s.m_indexes.resize(static_cast<std::size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i)
        s.m_indexes[static_cast<std::size_t>(i)] = i;
    return s;
}

VertexSelection VertexSelection::inBox(const std::vector<QPointF> &positions, const QRectF &box)
{
    // After normalizing, left <= right and top <= bottom, which the four comparisons need. A box
    // without width or height still takes the points lying exactly on it.
    const QRectF r = box.normalized();
    VertexSelection s;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const QPointF &p = positions[i];
        if (p.x() >= r.left() && p.x() <= r.right() && p.y() >= r.top() && p.y() <= r.bottom())
            s.m_indexes.push_back(static_cast<int>(i));
    }
    return s;
}

VertexSelection VertexSelection::inWorldBox(const PathDocument &document, double x1, double z1,
                                            double x2, double z2)
{
    const double left = std::min(x1, x2), right = std::max(x1, x2);
    const double low = std::min(z1, z2), high = std::max(z1, z2);
    VertexSelection s;
    const auto &list = document.vertexList();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].x >= left && list[i].x <= right && list[i].z >= low && list[i].z <= high)
            s.m_indexes.push_back(static_cast<int>(i));
    return s;
}

bool VertexSelection::contains(int index) const
{
    return std::binary_search(m_indexes.begin(), m_indexes.end(), index);
}

void VertexSelection::toggle(int index)
{
    // The lower bound is both where the index would be found and where it has to be inserted, so
    // no sort is needed: toggling 4 in {2, 6} gives {2, 4, 6}, and toggling it again gives {2, 6}.
    const auto at = std::lower_bound(m_indexes.begin(), m_indexes.end(), index);
    if (at != m_indexes.end() && *at == index)
        m_indexes.erase(at);
    else
        m_indexes.insert(at, index);
}

void VertexSelection::add(int index)
{
    const auto at = std::lower_bound(m_indexes.begin(), m_indexes.end(), index);
    if (at == m_indexes.end() || *at != index)
        m_indexes.insert(at, index);
}

void VertexSelection::check(int count) const
{
    // The list is ascending, so its first and last entries bound the others.
    if (!m_indexes.empty() && (m_indexes.front() < 0 || m_indexes.back() >= count))
        throw Error(ListIndexOutOfBounds);
}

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

void deleteSelected(PathDocument &document, const VertexSelection &selection)
{
    selection.check(document.count());
    if (selection.isEmpty())
        return;
    const int first = selection.first();
    if (selection.size() <= FewVertices) {
        // From the highest position down, because a removal shifts the positions after it: for {1,
        // 3}, removing 3 first leaves 1 naming the same vertex.
        const auto &indexes = selection.indexes();
        for (auto it = indexes.rbegin(); it != indexes.rend(); ++it)
            document.remove(*it);
    } else {
        std::vector<PathVertex> &list = document.mutableVertexList();
        // The next free slot: vertices that stay are moved down to it, while `next` walks the
        // sorted selection in step with i.
        std::size_t kept = 0;
        std::size_t next = 0; // in the selection
        const auto &indexes = selection.indexes();
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (next < indexes.size() && indexes[next] == static_cast<int>(i)) {
                ++next;
                continue;
            }
            // Before the first removed vertex both positions are equal and nothing has to be
            // copied.
            if (kept != i)
                list[kept] = list[i];
            ++kept;
        }
        list.resize(kept);
    }
    // Removing {3, 4} from six vertices leaves four and selects 2; removing 0 gives -1, clamped to
    // 0. An empty path is handled apart, as std::clamp must not get an upper bound of -1.
    document.selectedIndex
        = document.isEmpty() ? 0 : std::clamp(first - 1, 0, document.count() - 1);
    document.modified = true;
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
        // The callback works on a copy, and setVertex stores the result; if the callback throws,
        // this vertex stays as it was.
        PathVertex v = document.vertex(i);
        change(v);
        document.setVertex(i, v);
    }
    if (!selection.isEmpty())
        document.modified = true;
}

VertexSelection insertVerticesAfter(PathDocument &document, int after,
                                    const std::vector<PathVertex> &vertices)
{
    if (after < -1 || after >= document.count())
        throw Error(ListIndexOutOfBounds);
    // -1 gives 0, before the first vertex, and count - 1 gives count, an append. An empty path
    // accepts only -1.
    const int at = after + 1;
    if (vertices.size() <= std::size_t(FewVertices)) {
        // Each insert pushes the following slot up by one, so with `after` 2 three vertices land
        // at 3, 4 and 5 in their given order.
        for (std::size_t k = 0; k < vertices.size(); ++k)
            document.insert(at + static_cast<int>(k), vertices[k]);
    } else {
        std::vector<PathVertex> &list = document.mutableVertexList();
        list.insert(list.begin() + at, vertices.begin(), vertices.end());
    }
    std::vector<int> inserted(vertices.size());
    for (std::size_t k = 0; k < vertices.size(); ++k)
        inserted[k] = at + static_cast<int>(k);
    // Inserting nothing leaves the selected vertex and the modified flag alone, and back() needs
    // at least one entry.
    if (!vertices.empty()) {
        document.selectedIndex = inserted.back();
        document.modified = true;
    }
    return VertexSelection(std::move(inserted));
}

VertexSelection duplicateSelected(PathDocument &document, const VertexSelection &selection,
                                  std::optional<int> after)
{
    // Must come before last(), which reads the end of the list and needs an entry there.
    if (selection.isEmpty())
        return {};
    const std::vector<PathVertex> copies = selectedVertices(document, selection);
    return insertVerticesAfter(document, after.value_or(selection.last()), copies);
}

std::string clipboardText(const PathDocument &document, const VertexSelection &selection)
{
    const std::vector<PathVertex> vertices = selectedVertices(document, selection);
    const auto &indexes = selection.indexes();
    // The result counts within the selection, not the path: for {2, 5, 9} and selected vertex 5 it
    // is 1.
    const auto at = std::lower_bound(indexes.begin(), indexes.end(), document.selectedIndex);
    const std::int32_t selected = at != indexes.end() && *at == document.selectedIndex
        ? static_cast<std::int32_t>(at - indexes.begin())
        : 0;
    return pathJsonText(selected, vertices);
}

std::vector<PathVertex> clipboardVertices(std::string_view text)
{
    return readPathJson(text).vertices;
}

int insertVertexAtLegMiddle(PathDocument &document, int index)
{
    if (index < 0 || index + 1 >= document.count())
        throw Error(ListIndexOutOfBounds);
    PathVertex a = document.vertex(index);
    const PathVertex &b = document.vertex(index + 1);
    if (a.steps < 2)
        throw Error("Leg " + std::to_string(index + 1)
                    + " has no frame between its ends to split it at (it takes "
                    + std::to_string(a.steps) + " steps)");
    // Rounded down, so 5 steps split into 2 and 3 and the sum stays the same. The check above
    // guarantees each part at least 1.
    const int middle = a.steps / 2;
    // The frame is sampled before the steps are shortened and before the insert, which can move
    // the stored vertices that b refers to.
    const LegSampler leg(a, b);
    const FramePosition p = leg.position(middle);
    const FrameOrientation o = leg.orientation(middle);
    // Starting from a copy carries over the fields not overwritten below.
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
    a.steps = middle;
    document.setVertex(index, a);
    document.insert(index + 1, split);
    document.selectedIndex = index + 1;
    document.modified = true;
    return index + 1;
}

} // namespace kinora
