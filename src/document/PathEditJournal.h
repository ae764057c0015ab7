#pragma once

#include "document/PathVertex.h"

#include <climits>
#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kinora {

class PathDocument;

// What one edit did to a path's vertex list, recorded while it ran, so that the edit can be taken
// back and done again exactly. A DocumentModel attaches a journal to its document for the length
// of an edit; the document's mutators report to it. It keeps only what the edit touched: the old
// and new value of each vertex written through vertex() or setVertex(), each inserted or removed
// vertex, and a copy of the whole list only when the edit took the list itself
// (mutableVertexList(), freeVertexList(), clearDocument()).
//
// A vertex written several times (a drag moving it with every pointer move) is recorded once,
// with its first old and its last new value; one written back to what it held is not recorded.
class PathEditJournal
{
public:
    // What the journal keeps: everything needed to undo and redo, or only enough to tell whether
    // the vertices changed (no copy of a taken list).
    enum class Keeping { Everything, ChangesOnly };

    explicit PathEditJournal(Keeping keeping = Keeping::Everything)
        : m_keeping(keeping)
    { }
    PathEditJournal(const PathEditJournal &) = delete;
    PathEditJournal &operator=(const PathEditJournal &) = delete;

    // Called by the document's mutators, before they change anything.
    void aboutToWrite(const PathDocument &document, int index);
    void aboutToInsert(const PathDocument &document, int index, const PathVertex &vertex);
    void aboutToRemove(const PathDocument &document, int index);
    void aboutToTakeList(const PathDocument &document);

    // Ends the recording: the new values of the written vertices (and of a taken list) are read
    // from `document`, which is the document the journal was attached to.
    void finish(const PathDocument &document);

    // Nothing of the vertex list changed.
    bool isEmpty() const { return m_steps.empty(); }

    // The vertices the mutators were called on since the last takeTouched(), first ... last
    // (last is ToTheEnd when an insertion, removal or the taken list may have moved every later
    // vertex); first is -1 when none was. Kept also for vertices written back to what they held.
    static constexpr int ToTheEnd = INT_MAX;
    struct Touched
    {
        int first = -1;
        int last = -1;
    };
    Touched takeTouched() { return std::exchange(m_touched, Touched()); }
    // Whether the list's storage may have moved: an insertion, removal or the list taken.
    bool changedStructure() const { return m_structural; }

    // The list as it was before the edit, and as it was after it; `document` must hold the
    // other state.
    void revert(PathDocument &document) const;
    void reapply(PathDocument &document) const;

    // Memory the journal holds, for the undo history's limit.
    std::size_t byteSize() const;

private:
    enum class StepKind { Write, Insert, Remove, WholeList };
    struct Step
    {
        StepKind kind;
        int index = 0;
        PathVertex before; // Write, Remove
        PathVertex after; // Write, Insert
        std::size_t listSlot = 0; // WholeList: the lists in m_lists[listSlot], [listSlot + 1]
    };

    // Writes still open take their new values now: later steps may move their indexes.
    void closeWrites(const PathDocument &document);

    std::vector<Step> m_steps;
    std::vector<std::vector<PathVertex>> m_lists;
    // Open writes: vertex index -> position in m_steps.
    std::unordered_map<int, std::size_t> m_openWrites;
    Keeping m_keeping;
    bool m_listTaken = false; // a whole-list step is open until finish()
    bool m_structural = false;
    Touched m_touched;

    void touch(int first, int last);
};

} // namespace kinora
