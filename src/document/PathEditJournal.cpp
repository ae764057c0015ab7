/*
 * Records an edit of a vertex list as steps and plays them backwards to undo it or forwards to
 * redo it. The aboutTo calls run while the list still holds its old state. A write step takes its
 * old value then, and its new one in closeWrites(), before an insertion, removal or taken list can
 * shift the indexes, or at the latest in finish(). Once the list is taken, further calls only
 * widen the touched range until finish(), which has to run before revert() or reapply().
 */
#include "document/PathEditJournal.h"

#include "document/PathDocument.h"

#include <algorithm>
#include <bit>

namespace kinora {

namespace {

// Equal to the last bit: +0 and -0 differ, a NaN equals the same NaN.
bool sameBits(const PathVertex &a, const PathVertex &b)
{
    auto bits = [](double d) {
        return std::bit_cast<std::uint64_t>(d);
    };
    // Compared field by field, since memcmp() would also look at any padding bytes.
    return bits(a.x) == bits(b.x) && bits(a.y) == bits(b.y) && bits(a.z) == bits(b.z)
        && bits(a.pitch) == bits(b.pitch) && bits(a.yaw) == bits(b.yaw)
        && bits(a.roll) == bits(b.roll) && bits(a.scale) == bits(b.scale) && a.steps == b.steps
        && a.gradiated == b.gradiated && a.isBezier == b.isBezier
        && bits(a.bezierMagnitude) == bits(b.bezierMagnitude);
}

} // namespace

// Keeps one range, not a set: touching 2 and then 9 gives 2 to 9, with the vertices between
// included.
void PathEditJournal::touch(int first, int last)
{
    if (m_touched.first < 0) {
        m_touched = {first, last};
        return;
    }
    m_touched.first = std::min(m_touched.first, first);
    m_touched.last = std::max(m_touched.last, last);
}

void PathEditJournal::aboutToWrite(const PathDocument &document, int index)
{
    touch(index, index);
    // A repeated write finds its index open and adds no step, so the first old value stays.
    if (m_listTaken || m_openWrites.contains(index))
        return;
    Step step {StepKind::Write, index, document.vertexList()[static_cast<std::size_t>(index)],
               PathVertex(), 0};
    m_openWrites.emplace(index, m_steps.size());
    m_steps.push_back(step);
}

void PathEditJournal::aboutToInsert(const PathDocument &document, int index,
                                    const PathVertex &vertex)
{
    touch(index, ToTheEnd);
    m_structural = true;
    if (m_listTaken)
        return;
    // Has to come before the insertion is carried out, while the open indexes still match the
    // list.
    closeWrites(document);
    m_steps.push_back({StepKind::Insert, index, PathVertex(), vertex, 0});
}

void PathEditJournal::aboutToRemove(const PathDocument &document, int index)
{
    touch(index, ToTheEnd);
    m_structural = true;
    if (m_listTaken)
        return;
    closeWrites(document);
    m_steps.push_back({StepKind::Remove, index,
                       document.vertexList()[static_cast<std::size_t>(index)], PathVertex(), 0});
}

void PathEditJournal::aboutToTakeList(const PathDocument &document)
{
    touch(0, ToTheEnd);
    m_structural = true;
    if (m_listTaken)
        return;
    closeWrites(document);
    // The list may change in any way until the edit ends: it is kept whole, before and after.
    m_listTaken = true;
    // listSlot is the place of the old list pushed below; the empty list after it is filled by
    // finish().
    Step step {StepKind::WholeList, 0, PathVertex(), PathVertex(), m_lists.size()};
    m_steps.push_back(step);
    if (m_keeping == Keeping::ChangesOnly)
        return;
    m_lists.push_back(document.vertexList());
    m_lists.emplace_back();
}

void PathEditJournal::closeWrites(const PathDocument &document)
{
    if (m_openWrites.empty())
        return;
    // Writes that put back what was there are dropped; the order of the others stays.
    std::vector<Step> kept;
    kept.reserve(m_steps.size());
    for (std::size_t i = 0; i < m_steps.size(); ++i) {
        Step &step = m_steps[i];
        // Several write steps can share an index: after write 3, insert at 0, write 3, the first
        // step is already closed and describes another vertex. Comparing positions leaves its new
        // value alone.
        if (step.kind == StepKind::Write && m_openWrites.contains(step.index)
            && m_openWrites.at(step.index) == i) {
            step.after = document.vertexList()[static_cast<std::size_t>(step.index)];
            if (sameBits(step.before, step.after))
                continue;
        }
        kept.push_back(step);
    }
    m_steps.swap(kept);
    // The stored positions no longer fit m_steps once steps have been dropped.
    m_openWrites.clear();
}

void PathEditJournal::finish(const PathDocument &document)
{
    closeWrites(document);
    if (m_listTaken && m_keeping == Keeping::Everything) {
        for (const Step &step : m_steps)
            if (step.kind == StepKind::WholeList && m_lists[step.listSlot + 1].empty())
                m_lists[step.listSlot + 1] = document.vertexList();
    }
    m_listTaken = false;
    // byteSize() counts capacity, so spare room is given up here.
    m_lists.shrink_to_fit();
    m_steps.shrink_to_fit();
}

// Goes from last step to first, because an index holds only for the list as it was at that step.
// For write 3 then insert at 0, erasing the inserted vertex first brings the written one back from
// 4 to 3. A taken list can be restored only under Keeping::Everything, which keeps the copies.
void PathEditJournal::revert(PathDocument &document) const
{
    std::vector<PathVertex> &list = document.mutableVertexList();
    for (auto it = m_steps.rbegin(); it != m_steps.rend(); ++it) {
        switch (it->kind) {
        case StepKind::Write:
            list[static_cast<std::size_t>(it->index)] = it->before;
            break;
        case StepKind::Insert:
            list.erase(list.begin() + it->index);
            break;
        case StepKind::Remove:
            list.insert(list.begin() + it->index, it->before);
            break;
        case StepKind::WholeList:
            list = m_lists[it->listSlot];
            break;
        }
    }
}

// Runs in recorded order, so each index meets the list its step was recorded on.
void PathEditJournal::reapply(PathDocument &document) const
{
    std::vector<PathVertex> &list = document.mutableVertexList();
    for (const Step &step : m_steps) {
        switch (step.kind) {
        case StepKind::Write:
            list[static_cast<std::size_t>(step.index)] = step.after;
            break;
        case StepKind::Insert:
            list.insert(list.begin() + step.index, step.after);
            break;
        case StepKind::Remove:
            list.erase(list.begin() + step.index);
            break;
        case StepKind::WholeList:
            list = m_lists[step.listSlot + 1];
            break;
        }
    }
}

std::size_t PathEditJournal::byteSize() const
{
    std::size_t bytes = sizeof(*this) + m_steps.capacity() * sizeof(Step)
        + m_lists.capacity() * sizeof(std::vector<PathVertex>);
    for (const std::vector<PathVertex> &list : m_lists)
        bytes += list.capacity() * sizeof(PathVertex);
    return bytes;
}

} // namespace kinora
