#include "document/DocumentModel.h"

#include "document/PathEditJournal.h"

#include <algorithm>
#include <utility>

namespace kinora {

struct DocumentModel::Gesture
{
    QString text;
    std::unique_ptr<PathEditJournal> journal = std::make_unique<PathEditJournal>();
    std::int32_t selectionBefore = 0;
};

DocumentModel::DocumentModel(QObject *parent)
    : QObject(parent)
{ }

DocumentModel::DocumentModel(PathDocument document, QObject *parent)
    : QObject(parent)
    , m_document(std::move(document))
{
    if (m_document.modified)
        m_history.resetClean();
}

DocumentModel::~DocumentModel()
{
    m_document.setJournal(nullptr);
}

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
    noteVertices(touched.first,
                 touched.last == PathEditJournal::ToTheEnd
                     ? std::max(countBefore, m_document.count()) - 1
                     : touched.last);
}

void DocumentModel::noteWholePath(int countBefore)
{
    noteVertices(0, std::max(countBefore, m_document.count()) - 1);
}

void DocumentModel::announce(std::int32_t selectedBefore)
{
    if (m_addModeTold != m_addMode) {
        m_addModeTold = m_addMode;
        emit addModeChanged(m_addMode);
    }
    if (m_changedFirst >= 0) {
        const int first = std::exchange(m_changedFirst, -1);
        const int last = std::exchange(m_changedLast, -1);
        emit verticesChanged(first, last);
    }
    if (m_document.selectedIndex != selectedBefore)
        emit selectionChanged(m_document.selectedIndex);
    emit changed();
}

void DocumentModel::followHistory()
{
    const bool modified = !m_history.isClean();
    if (modified == m_document.modified)
        return;
    m_document.modified = modified;
    emit modifiedChanged(modified);
}

void DocumentModel::record(PathEditJournal &journal,
                           const std::function<void(PathDocument &)> &change)
{
    struct Attached
    {
        PathDocument &document;
        ~Attached() { document.setJournal(nullptr); }
    } attached {m_document};
    m_document.setJournal(&journal);
    const bool addModeBefore = m_addMode;
    m_recording = true;
    try {
        change(m_document);
    } catch (...) {
        m_recording = false;
        m_addMode = addModeBefore;
        m_addModeTold = addModeBefore;
        throw;
    }
    m_recording = false;
}

bool DocumentModel::editAllowed()
{
    if (!m_firstEditCheck)
        return true;
    if (!m_firstEditCheck())
        return false;
    m_firstEditCheck = nullptr;
    return true;
}

void DocumentModel::edit(const QString &text, const std::function<void(PathDocument &)> &change)
{
    if (m_gestureRefused)
        return;
    const std::int32_t selectedBefore = m_document.selectedIndex;
    if (!m_gesture && !editAllowed())
        return;
    if (m_gesture) {
        const int countBefore = m_document.count();
        record(*m_gesture->journal, change);
        noteTouched(*m_gesture->journal, countBefore);
        followHistory();
        announce(selectedBefore);
        return;
    }
    auto journal = std::make_unique<PathEditJournal>();
    const bool modifiedBefore = m_document.modified;
    const PathVertex *storageBefore = m_document.vertexList().data();
    const int countBefore = m_document.count();
    try {
        record(*journal, change);
    } catch (...) {
        // Whatever the change wrote before it failed is taken back.
        journal->finish(m_document);
        journal->revert(m_document);
        m_document.selectedIndex = selectedBefore;
        m_document.modified = modifiedBefore;
        throw;
    }
    journal->finish(m_document);
    // The flag follows the history, whatever the change set.
    m_document.modified = modifiedBefore;
    const bool replacedWhole = !journal->changedStructure()
        && (m_document.vertexList().data() != storageBefore || m_document.count() != countBefore);
    if (replacedWhole) {
        // The document was assigned whole, past the journal: nothing can take that back, and
        // the history's steps no longer fit the path.
        m_history.clear();
        m_history.resetClean();
        noteWholePath(countBefore);
        followHistory();
    } else if (!journal->isEmpty()) {
        noteTouched(*journal, countBefore);
        pushApplied(text, std::move(journal), selectedBefore);
    }
    announce(selectedBefore);
}

void DocumentModel::editWithoutHistory(const std::function<void(PathDocument &)> &change)
{
    const std::int32_t selectedBefore = m_document.selectedIndex;
    if (m_gesture) {
        const int countBefore = m_document.count();
        record(*m_gesture->journal, change);
        noteTouched(*m_gesture->journal, countBefore);
        announce(selectedBefore);
        return;
    }
    const bool modifiedBefore = m_document.modified;
    const PathVertex *storageBefore = m_document.vertexList().data();
    const int countBefore = m_document.count();
    // Only whether the vertices changed matters here: no copy of the list is kept.
    PathEditJournal journal(PathEditJournal::Keeping::ChangesOnly);
    record(journal, change);
    journal.finish(m_document);
    // A list replaced whole (a file read into the document) passes no mutator.
    const bool replacedWhole
        = m_document.vertexList().data() != storageBefore || m_document.count() != countBefore;
    const bool verticesChanged = !journal.isEmpty() || replacedWhole;
    if (replacedWhole)
        noteWholePath(countBefore);
    else
        noteTouched(journal, countBefore);
    const bool modified = m_document.modified;
    if (verticesChanged)
        m_history.clear();
    if (verticesChanged || modified != modifiedBefore) {
        if (modified)
            m_history.resetClean();
        else
            m_history.setClean();
    }
    m_document.modified = modifiedBefore;
    followHistory();
    announce(selectedBefore);
}

void DocumentModel::pushApplied(const QString &text, std::unique_ptr<PathEditJournal> journal,
                                std::int32_t selectionBefore)
{
    auto command = std::make_unique<JournalCommand>(text, std::move(journal));
    command->m_appliedBeforePush = true;
    command->m_selectionBefore = selectionBefore;
    command->m_model = this;
    m_history.push(std::move(command));
    followHistory();
}

void DocumentModel::push(std::unique_ptr<DocumentCommand> command)
{
    if (m_gesture)
        endGesture();
    if (!editAllowed())
        return;
    const std::int32_t selectedBefore = m_document.selectedIndex;
    command->m_selectionBefore = selectedBefore;
    command->m_model = this;
    const int countBefore = m_document.count();
    m_history.push(std::move(command));
    noteWholePath(countBefore);
    followHistory();
    announce(selectedBefore);
}

void DocumentModel::runStep(DocumentCommand &command, bool forward)
{
    // The flag follows the history, not what a step sets.
    struct KeepModified
    {
        PathDocument &document;
        bool modified;
        ~KeepModified() { document.modified = modified; }
    } keep {m_document, m_document.modified};
    if (forward) {
        if (!command.m_pushed) {
            command.m_pushed = true;
            if (!command.m_appliedBeforePush)
                command.apply(m_document);
            command.m_selectionAfter = m_document.selectedIndex;
            return;
        }
        command.apply(m_document);
        m_document.selectedIndex = command.m_selectionAfter;
    } else {
        command.revert(m_document);
        m_document.selectedIndex = command.m_selectionBefore;
    }
}

void DocumentModel::beginGesture(const QString &text)
{
    if (m_gesture)
        endGesture();
    m_gestureRefused = false;
    ++m_gestureSerial;
    if (!editAllowed()) {
        m_gestureRefused = true;
        return;
    }
    m_gesture = std::make_unique<Gesture>();
    m_gesture->text = text;
    m_gesture->selectionBefore = m_document.selectedIndex;
}

void DocumentModel::endGesture()
{
    m_gestureRefused = false;
    if (!m_gesture)
        return;
    std::unique_ptr<Gesture> gesture = std::move(m_gesture);
    gesture->journal->finish(m_document);
    if (gesture->journal->isEmpty())
        return;
    pushApplied(gesture->text, std::move(gesture->journal), gesture->selectionBefore);
    announce(m_document.selectedIndex);
}

void DocumentModel::cancelGesture()
{
    m_gestureRefused = false;
    if (!m_gesture)
        return;
    std::unique_ptr<Gesture> gesture = std::move(m_gesture);
    const std::int32_t selectedBefore = m_document.selectedIndex;
    gesture->journal->finish(m_document);
    const int countBefore = m_document.count();
    gesture->journal->revert(m_document);
    noteWholePath(countBefore);
    m_document.selectedIndex = gesture->selectionBefore;
    // A live edit may have set the flag; with no step pushed, the history still tells the truth.
    followHistory();
    announce(selectedBefore);
}

void DocumentModel::select(int index)
{
    // Checked before the edit, so that a refused index changes and announces nothing.
    static_cast<const PathDocument &>(m_document).vertex(index);
    if (index != m_document.selectedIndex && m_beforeSelectionMoves)
        m_beforeSelectionMoves();
    editWithoutHistory([index](PathDocument &document) { document.selectedIndex = index; });
}

void DocumentModel::setAddMode(bool on)
{
    if (m_addMode == on)
        return;
    m_addMode = on;
    // Within an edit the edit's announcement tells it.
    if (!m_recording)
        announce(m_document.selectedIndex);
}

void DocumentModel::replacePath(PathDocument document)
{
    cancelGesture();
    editWithoutHistory([this, &document](PathDocument &shown) {
        shown = std::move(document);
        m_addMode = false;
    });
}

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
}

void DocumentModel::undo()
{
    cancelGesture();
    if (!m_history.canUndo())
        return;
    const std::int32_t selectedBefore = m_document.selectedIndex;
    const int countBefore = m_document.count();
    m_history.undo();
    noteWholePath(countBefore);
    followHistory();
    announce(selectedBefore);
}

void DocumentModel::redo()
{
    cancelGesture();
    if (!m_history.canRedo())
        return;
    const std::int32_t selectedBefore = m_document.selectedIndex;
    const int countBefore = m_document.count();
    m_history.redo();
    noteWholePath(countBefore);
    followHistory();
    announce(selectedBefore);
}

GestureGuard::GestureGuard(DocumentModel &model, const QString &text)
    : m_model(&model)
{
    model.beginGesture(text);
    m_serial = model.m_gestureSerial;
}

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
