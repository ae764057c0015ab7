/*
 * Keeps the chosen vertex positions in one sorted vector without repeats, which the binary
 * searches, the range check and the comparison of selections rely on. Factories that scan a path
 * or count upwards append in order, so they need no sort; single edits find their place by
 * lower_bound. The current vertex is stored apart and need not be among the chosen. KeptSelection
 * snapshots both and later compares or restores them.
 */
#include "document/VertexSelection.h"

#include "common/Error.h"
#include "document/PathDocument.h"

#include <algorithm>

namespace kinora {

VertexSelection::VertexSelection(std::vector<int> indexes)
    : m_indexes(std::move(indexes))
{
    // Input already in order skips the sort and costs linear time; std::unique drops only adjacent
    // repeats, so order must come first.
    if (!std::is_sorted(m_indexes.begin(), m_indexes.end()))
        std::sort(m_indexes.begin(), m_indexes.end());
    m_indexes.erase(std::unique(m_indexes.begin(), m_indexes.end()), m_indexes.end());
}

VertexSelection VertexSelection::single(int index)
{
    VertexSelection s;
    s.m_indexes.push_back(index);
    s.m_current = index;
    return s;
}

VertexSelection VertexSelection::all(int count, int current)
{
    VertexSelection s;
    s.m_indexes.resize(static_cast<std::size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i)
        s.m_indexes[static_cast<std::size_t>(i)] = i;
    s.m_current = current;
    return s;
}

VertexSelection VertexSelection::inBox(const std::vector<QPointF> &positions, const QRectF &box)
{
    const QRectF r = box.normalized();
    VertexSelection s;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const QPointF &p = positions[i];
        // A box of zero width or height still takes the vertices on it, which QRectF::contains
        // would refuse.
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

void VertexSelection::selectOnly(int index)
{
    m_indexes.assign(1, index);
    m_current = index;
}

bool VertexSelection::contains(int index) const
{
    return std::binary_search(m_indexes.begin(), m_indexes.end(), index);
}

// The current vertex stays as it was, even when it is the one taken out, and the selection may end
// up empty.
void VertexSelection::toggle(int index)
{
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
    // In ascending order the two ends bound everything between them.
    if (!m_indexes.empty() && (m_indexes.front() < 0 || m_indexes.back() >= count))
        throw Error(ListIndexOutOfBounds);
}

void VertexSelection::fitTo(int count)
{
    if (!m_indexes.empty() && (m_indexes.front() < 0 || m_indexes.back() >= count)) {
        const auto begin = std::lower_bound(m_indexes.begin(), m_indexes.end(), 0);
        const auto end = std::lower_bound(begin, m_indexes.end(), count);
        // The tail goes first, as erasing the front would invalidate `end`. With count 5, {-1, 2,
        // 5, 9} becomes {2}.
        m_indexes.erase(end, m_indexes.end());
        m_indexes.erase(m_indexes.begin(), begin);
    }
    if (count <= 0) {
        if (m_current != -1)
            m_current = 0;
        return;
    }
    // Needs count above 0, or the clamp's bounds would cross. With count 4, current 7 becomes 3,
    // yet chosen {1, 2} stay without it.
    m_current = std::clamp(m_current, 0, count - 1);
    if (m_indexes.empty())
        m_indexes.push_back(m_current);
}

KeptSelection::KeptSelection(const VertexSelection &selection)
    : m_currentAlone(selection.size() == 1 && selection.first() == selection.current())
    , m_current(selection.current())
{
    if (!m_currentAlone)
        m_whole = selection;
}

bool KeptSelection::keeps(const VertexSelection &selection) const
{
    if (!m_currentAlone)
        return selection == m_whole;
    return selection.size() == 1 && selection.first() == m_current
        && selection.current() == m_current;
}

void KeptSelection::restore(VertexSelection &selection) const
{
    if (!m_currentAlone)
        selection = m_whole;
    else
        selection.selectOnly(m_current);
}

} // namespace kinora
