/*
 * Changes a path and its selection, records the changes as undo steps and tells listeners about
 * them. An edit runs in record() with a journal attached to the document; the note functions
 * gather the touched range, pushApplied() puts the finished journal into the history, and
 * announce() sends the signals last. Between beginGesture() and endGesture() edits share one
 * journal and become one step. announce() reports only what was noted before it, so a new kind of
 * change must be noted first.
 */
#include "document/DocumentModel.h"

#include "document/PathEditJournal.h"

#include <algorithm>
#include <utility>

namespace kinora {

// State of one open gesture: a single journal spans its edits, and selectionBefore is the
// selection at its start, which both undo and cancel return to.
struct DocumentModel::Gesture
{
    QString text;
    std::unique_ptr<PathEditJournal> journal = std::make_unique<PathEditJournal>();
    KeptSelection selectionBefore;
    // The vertices its live edits touched, announced again when it ends; none while first is -1.
    int touchedFirst = -1;
    int touchedLast = -1;

    void touch(int first, int last)
    {
        if (first < 0)
            return;
        // The -1 of an unset range must stay out of min(), where it would win over real indexes.
        // Touching 5 to 7 and then 2 to 3 gives 2 to 7.
        touchedFirst = touchedFirst < 0 ? first : std::min(touchedFirst, first);
        touchedLast = std::max(touchedLast, last);
    }
};

DocumentModel::DocumentModel(QObject *parent)
    : QObject(parent)
{ }

DocumentModel::DocumentModel(PathDocument document, int current, QObject *parent)
    : QObject(parent)
    , m_document(std::move(document))
    , m_selection(VertexSelection::single(current))
{
    m_selection.fitTo(m_document.count());
}

DocumentModel::~DocumentModel()
{
    m_document.setJournal(nullptr);
}

// Widens the pending range to one span over both: 2 to 3 and 8 to 9 become 2 to 9, untouched
// vertices between them included. An empty range, such as 0 to -1 for an empty path, adds nothing.
void DocumentModel::noteVertices(int first, int last)
{
    if (last < first)
        return;
    if (m_changedFirst < 0) {
        m_changedFirst = first;
        m_changedLast = last;
        return;
    }
    m_changedFirst = std::min(m_changedFirst, first);
    m_changedLast = std::max(m_changedLast, last);
}

void DocumentModel::noteTouched(PathEditJournal &journal, int countBefore)
{
    const PathEditJournal::Touched touched = journal.takeTouched();
    if (touched.first < 0)
        return;
    // A range open to the end is closed with the larger of the two counts: when 10 vertices shrink
    // to 6, last is 9, so that listeners also hear of the places that are gone.
    noteVertices(touched.first,
                 touched.last == PathEditJournal::ToTheEnd
                     ? std::max(countBefore, m_document.count()) - 1
                     : touched.last);
}

void DocumentModel::noteWholePath(int countBefore)
{
    noteVertices(0, std::max(countBefore, m_document.count()) - 1);
}

// Each pending note is reset before the first signal goes out, so that a listener that edits the
// model in turn does not announce this change again.
void DocumentModel::announce()
{
    // Everything is worked out before the first signal, so that each listener sees the whole
    // change whichever signal reaches it first.
    const bool tellAddMode = std::exchange(m_addModeTold, m_addMode) != m_addMode;
    const int first = std::exchange(m_changedFirst, -1);
    const int last = std::exchange(m_changedLast, -1);
    const bool tellSelection = std::exchange(m_selectionMoved, false);
    const bool tellModified = std::exchange(m_modifiedTold, m_modified) != m_modified;
    // Add mode and the modified flag alone do not advance the revision.
    if (first >= 0 || tellSelection)
        ++m_revision;
    if (tellAddMode)
        emit addModeChanged(m_addMode);
    if (first >= 0)
        emit verticesChanged(first, last);
    if (tellSelection)
        emit selectionChanged(m_selection.current());
    if (tellModified)
        emit modifiedChanged(m_modified);
}

void DocumentModel::takeSelection(VertexSelection selection)
{
    // Fitted before the comparison, so that a selection that only differs beyond the path's end is
    // not announced as moved.
    selection.fitTo(m_document.count());
    if (selection == m_selection)
        return;
    m_selection = std::move(selection);
    m_selectionMoved = true;
}

void DocumentModel::restoreSelection(const KeptSelection &selection)
{
    if (selection.keeps(m_selection))
        return;
    selection.restore(m_selection);
    m_selection.fitTo(m_document.count());
    m_selectionMoved = true;
}

// Runs the change with the journal attached. If the change throws, the selection and add mode are
// put back here; outside a gesture, edit() then takes the vertices back through its journal.
void DocumentModel::record(PathEditJournal &journal, const SelectionChange &change,
                           const KeptSelection &selectionBefore)
{
    // Detaches the journal on every way out, an exception included, as the journal may be a local
    // of the caller.
    struct Attached
    {
        PathDocument &document;
        ~Attached() { document.setJournal(nullptr); }
    } attached {m_document};
    m_document.setJournal(&journal);
    const bool addModeBefore = m_addMode;
    // Keeps setAddMode() from announcing in the middle of the change.
    m_recording = true;
    try {
        change(m_document, m_selection);
    } catch (...) {
        m_recording = false;
        m_addMode = addModeBefore;
        m_addModeTold = addModeBefore;
        selectionBefore.restore(m_selection);
        throw;
    }
    m_recording = false;
    // The change may have removed selected vertices.
    m_selection.fitTo(m_document.count());
    if (!selectionBefore.keeps(m_selection))
        m_selectionMoved = true;
}

// Asks the check before each edit until it agrees once; then it is dropped and not asked again.
bool DocumentModel::editAllowed()
{
    if (!m_firstEditCheck)
        return true;
    if (!m_firstEditCheck())
        return false;
    m_firstEditCheck = nullptr;
    return true;
}

void DocumentModel::edit(const QString &text, const PathChange &change)
{
    edit(text, [&change](PathDocument &document, VertexSelection &) { change(document); });
}

// Inside a gesture the change joins the gesture's journal and is announced at once, without a step
// of its own. Outside, it gets its own journal, which becomes one step unless it stayed empty, as
// when only the selection moved.
void DocumentModel::edit(const QString &text, const SelectionChange &change)
{
    // The check said no when this gesture began; its edits are dropped without asking again.
    if (m_gestureRefused)
        return;
    if (!m_gesture && !editAllowed())
        return;
    KeptSelection selectionBefore(m_selection);
    if (m_gesture) {
        const int countBefore = m_document.count();
        record(*m_gesture->journal, change, selectionBefore);
        noteTouched(*m_gesture->journal, countBefore);
        // noteTouched() has just noted this edit's range; it must be read before announce() resets
        // it to -1.
        m_gesture->touch(m_changedFirst, m_changedLast);
        announce();
        return;
    }
    auto journal = std::make_unique<PathEditJournal>();
    // Address and count are compared after the change to tell whether the list was swapped for
    // another.
    const PathVertex *storageBefore = m_document.vertexList().data();
    const int countBefore = m_document.count();
    try {
        record(*journal, change, selectionBefore);
    } catch (...) {
        // Whatever the change wrote before it failed is taken back.
        journal->finish(m_document);
        journal->revert(m_document);
        throw;
    }
    journal->finish(m_document);
    // Adding vertices can move the storage too, so a new address or count means a replacement only
    // when the journal saw no change of structure.
    const bool replacedWhole = !journal->changedStructure()
        && (m_document.vertexList().data() != storageBefore || m_document.count() != countBefore);
    if (replacedWhole) {
        // The document was assigned whole, past the journal: nothing can take that back, and
        // the history's steps no longer fit the path.
        m_history.clear();
        // No undo leads back to the saved path any more, so no state of the history may count as
        // clean.
        m_history.resetClean();
        noteWholePath(countBefore);
        followHistory();
    } else if (!journal->isEmpty()) {
        noteTouched(*journal, countBefore);
        pushApplied(text, std::move(journal), std::move(selectionBefore));
    }
    announce();
}

void DocumentModel::editWithoutHistory(const PathChange &change)
{
    editWithoutHistory([&change](PathDocument &document, VertexSelection &) { change(document); });
}

// Selection changes take this way: they write no vertex, so the journal stays empty and the
// history survives. A change of vertices clears the history, whose steps would no longer fit the
// path.
void DocumentModel::editWithoutHistory(const SelectionChange &change)
{
    const KeptSelection selectionBefore(m_selection);
    if (m_gesture) {
        const int countBefore = m_document.count();
        record(*m_gesture->journal, change, selectionBefore);
        noteTouched(*m_gesture->journal, countBefore);
        m_gesture->touch(m_changedFirst, m_changedLast);
        announce();
        return;
    }
    const PathVertex *storageBefore = m_document.vertexList().data();
    const int countBefore = m_document.count();
    // Only whether the vertices changed matters here: no copy of the list is kept.
    PathEditJournal journal(PathEditJournal::Keeping::ChangesOnly);
    record(journal, change, selectionBefore);
    journal.finish(m_document);
    // A list replaced whole (a file read into the document) passes no mutator.
    const bool replacedWhole
        = m_document.vertexList().data() != storageBefore || m_document.count() != countBefore;
    if (replacedWhole)
        noteWholePath(countBefore);
    else
        noteTouched(journal, countBefore);
    if (!journal.isEmpty() || replacedWhole) {
        m_history.clear();
        // Clearing the history must not alter whether the document counts as modified: only an
        // unmodified one takes the emptied history as its clean state.
        if (m_modified)
            m_history.resetClean();
        else
            m_history.setClean();
    }
    announce();
}

void DocumentModel::pushApplied(const QString &text, std::unique_ptr<PathEditJournal> journal,
                                KeptSelection selectionBefore)
{
    auto command = std::make_unique<JournalCommand>(text, std::move(journal));
    // This and m_model must be set before the push, which calls redo() at once: without the flag
    // runStep() would apply the change twice, without the model it would not run at all.
    command->m_appliedBeforePush = true;
    command->m_selectionBefore = std::move(selectionBefore);
    command->m_model = this;
    m_history.push(std::move(command));
    followHistory();
}

// For a step that is not done yet: the push makes runStep() apply it. The step does not say which
// vertices it touches, so the whole path is noted.
void DocumentModel::push(std::unique_ptr<DocumentCommand> command)
{
    // The open gesture becomes its own step first, so that the history keeps the order in which
    // things were done.
    if (m_gesture)
        endGesture();
    if (!editAllowed())
        return;
    // Taken before the push, as applying the step may move the selection.
    command->m_selectionBefore = KeptSelection(m_selection);
    command->m_model = this;
    const int countBefore = m_document.count();
    m_history.push(std::move(command));
    noteWholePath(countBefore);
    followHistory();
    announce();
}

void DocumentModel::runStep(DocumentCommand &command, bool forward)
{
    if (forward) {
        // The first run comes from the push. The selection found after it is compared with the one
        // before and kept, so that later redos restore it instead of working it out again.
        if (!command.m_pushed) {
            command.m_pushed = true;
            if (!command.m_appliedBeforePush)
                command.apply(m_document);
            m_selection.fitTo(m_document.count());
            // Most steps leave the selection as it was: they keep one copy of it.
            command.m_selectionKept = command.m_selectionBefore.keeps(m_selection);
            m_selectionMoved = m_selectionMoved || !command.m_selectionKept;
            if (!command.m_selectionKept)
                command.m_selectionAfter = KeptSelection(m_selection);
            return;
        }
        command.apply(m_document);
        restoreSelection(command.m_selectionKept ? command.m_selectionBefore
                                                 : command.m_selectionAfter);
    } else {
        command.revert(m_document);
        restoreSelection(command.m_selectionBefore);
    }
}

// A gesture still open is ended, not cancelled, so its edits stay as a step.
void DocumentModel::beginGesture(const QString &text)
{
    if (m_gesture)
        endGesture();
    m_gestureRefused = false;
    // Counted for a refused gesture too, so that its guard still matches and its commit() or
    // cancel() clears m_gestureRefused.
    ++m_gestureSerial;
    if (!editAllowed()) {
        m_gestureRefused = true;
        return;
    }
    m_gesture = std::make_unique<Gesture>();
    m_gesture->text = text;
    m_gesture->selectionBefore = KeptSelection(m_selection);
}

void DocumentModel::endGesture()
{
    m_gestureRefused = false;
    if (!m_gesture)
        return;
    // Taken out of m_gesture first, so that listeners reached by announce() find no gesture open.
    std::unique_ptr<Gesture> gesture = std::move(m_gesture);
    gesture->journal->finish(m_document);
    // Its edits were announced as they ran; with no vertex change recorded there is no step to
    // push.
    if (gesture->journal->isEmpty())
        return;
    pushApplied(gesture->text, std::move(gesture->journal), std::move(gesture->selectionBefore));
    // Those who wait for a gesture to end (the scroll extent, the marks) hear of it as one
    // change of what it touched.
    noteVertices(gesture->touchedFirst, std::min(gesture->touchedLast, m_document.count() - 1));
    announce();
}

void DocumentModel::cancelGesture()
{
    m_gestureRefused = false;
    if (!m_gesture)
        return;
    std::unique_ptr<Gesture> gesture = std::move(m_gesture);
    gesture->journal->finish(m_document);
    // Counted before the revert: if the gesture added 3 vertices to 10, the noted range is 0 to 12
    // and covers those that vanish.
    const int countBefore = m_document.count();
    gesture->journal->revert(m_document);
    noteWholePath(countBefore);
    // Follows the revert, as the old selection has to be fitted to the old vertex count.
    restoreSelection(gesture->selectionBefore);
    followHistory();
    announce();
}

void DocumentModel::select(int index)
{
    // Checked before the edit, so that a refused index changes and announces nothing.
    static_cast<const PathDocument &>(m_document).vertex(index);
    // The hook runs while the old selection is still in place, and only when the current vertex is
    // about to change.
    if (index != m_selection.current() && m_beforeSelectionMoves)
        m_beforeSelectionMoves();
    editWithoutHistory(
        [index](PathDocument &, VertexSelection &selection) { selection.selectOnly(index); });
}

void DocumentModel::selectAll()
{
    editWithoutHistory([](PathDocument &document, VertexSelection &selection) {
        // The current vertex stays the same.
        selection = VertexSelection::all(document.count(), selection.current());
    });
}

void DocumentModel::setSelection(const VertexSelection &selection)
{
    // Both tests come before the hook and the edit. An empty path has no vertex to look up, so the
    // second is left out for it.
    selection.check(m_document.count());
    if (!m_document.isEmpty())
        static_cast<const PathDocument &>(m_document).vertex(selection.current());
    if (selection.current() != m_selection.current() && m_beforeSelectionMoves)
        m_beforeSelectionMoves();
    editWithoutHistory(
        [&selection](PathDocument &, VertexSelection &chosen) { chosen = selection; });
}

// Unlike select(), keeps the vertices already selected and adds index to them.
void DocumentModel::setCurrent(int index)
{
    static_cast<const PathDocument &>(m_document).vertex(index);
    if (index != m_selection.current() && m_beforeSelectionMoves)
        m_beforeSelectionMoves();
    editWithoutHistory([index](PathDocument &, VertexSelection &selection) {
        selection.add(index);
        selection.setCurrent(index);
    });
}

void DocumentModel::setAddMode(bool on)
{
    if (m_addMode == on)
        return;
    m_addMode = on;
    // Within an edit the edit's announcement tells it.
    if (!m_recording)
        announce();
}

void DocumentModel::replacePath(PathDocument document, int current)
{
    // The gesture's journal must be reverted on the document it recorded, so this comes before the
    // assignment.
    cancelGesture();
    const int countBefore = m_document.count();
    m_document = std::move(document);
    // Needs the new document in place, as the selection is fitted to its count.
    takeSelection(VertexSelection::single(current));
    m_addMode = false;
    // The steps belong to the old path. The emptied history is then marked clean, so the new path
    // starts as unmodified.
    m_history.clear();
    m_history.setClean();
    noteWholePath(countBefore);
    followHistory();
    announce();
}

// Cannot be undone: when vertices go, editWithoutHistory() clears the history.
void DocumentModel::clearPath()
{
    editWithoutHistory([](PathDocument &document) { document.freeVertexList(); });
}

void DocumentModel::setModified(bool modified)
{
    if (modified)
        m_history.resetClean();
    else
        m_history.setClean();
    followHistory();
    announce();
}

// An open gesture is dropped first, then the newest step is taken back.
void DocumentModel::undo()
{
    cancelGesture();
    if (!m_history.canUndo())
        return;
    // Read after the cancel, which may itself change the count.
    const int countBefore = m_document.count();
    m_history.undo();
    noteWholePath(countBefore);
    followHistory();
    announce();
}

void DocumentModel::redo()
{
    cancelGesture();
    if (!m_history.canRedo())
        return;
    const int countBefore = m_document.count();
    m_history.redo();
    noteWholePath(countBefore);
    followHistory();
    announce();
}

GestureGuard::GestureGuard(DocumentModel &model, const QString &text)
    : m_model(&model)
{
    model.beginGesture(text);
    // Ties the guard to this gesture: if another one begins meanwhile the numbers differ, and
    // commit() and cancel() leave the newer one alone.
    m_serial = model.m_gestureSerial;
}

// Lets go of the model at the first call, so that a second commit() or cancel() does nothing.
DocumentModel *GestureGuard::openModel()
{
    DocumentModel *model = m_model.data();
    m_model = nullptr;
    return model && model->m_gestureSerial == m_serial ? model : nullptr;
}

void GestureGuard::commit()
{
    if (DocumentModel *model = openModel())
        model->endGesture();
}

void GestureGuard::cancel()
{
    if (DocumentModel *model = openModel())
        model->cancelGesture();
}

} // namespace kinora
