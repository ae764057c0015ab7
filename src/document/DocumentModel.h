#pragma once

#include "document/DocumentCommand.h"
#include "document/PathDocument.h"
#include "document/UndoHistory.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

namespace kinora {

class PathEditJournal;

// The path of one document window as the window's parts share it. It owns the PathDocument and
// its undo history, and every change of the window goes through it, so that whoever shows the
// document (the drawing surface, the vertex panel, the information dialog) can listen instead of
// being told by each command. The readers, writers and the command line keep working on plain
// PathDocuments.
//
// Each change of the path is one step of the history: a named edit(text, change), a gesture
// (beginGesture, live edits, endGesture) or a DocumentCommand pushed whole. Undo and redo
// restore the vertices bit for bit and select what the step had selected. The document's
// `modified` follows the history: it is set exactly while the history is not at its clean index.
class DocumentModel : public QObject
{
    Q_OBJECT

public:
    explicit DocumentModel(QObject *parent = nullptr);
    // Starts from a document read or built elsewhere; the history starts clean unless the
    // document is marked modified.
    explicit DocumentModel(PathDocument document, QObject *parent = nullptr);
    ~DocumentModel() override;

    const PathDocument &document() const { return m_document; }
    const UndoHistory &history() const { return m_history; }

    // Runs `change` on the document as one step of the history, named `text` ("Move Vertex 3"),
    // then emits selectionChanged() when the selected vertex moved and changed() in every case.
    // The step keeps only what the change wrote; a change that writes nothing leaves no step.
    // Inside a gesture the change joins the gesture's step. A change that throws is taken back
    // and nothing is emitted; the error goes on.
    void edit(const QString &text, const std::function<void(PathDocument &)> &change);

    // Runs `change` as no step of the history. A change of the vertices here clears the history
    // (its steps no longer fit); `modified` then says whether the document is as saved. Emits as
    // the named edit does. The window uses the named operations below instead.
    void editWithoutHistory(const std::function<void(PathDocument &)> &change);

    // A document read or built whole takes the place of the present one: the history starts
    // over (clean unless `document` is marked modified) and Add Vertex ends.
    void replacePath(PathDocument document);
    // Releases every vertex, keeping the file name; the history starts over.
    void clearPath();

    // Does `command` and records it as the newest step (a whole-path transform, say).
    void push(std::unique_ptr<DocumentCommand> command);

    // A gesture (a drag): any number of edits between these become one step named `text`.
    // cancelGesture() restores the document as it was at beginGesture() and leaves no step.
    // Beginning a gesture while one is open ends the open one first.
    // GestureGuard holds one as an object.
    void beginGesture(const QString &text);
    void endGesture();
    void cancelGesture();
    bool inGesture() const { return m_gesture != nullptr; }
    // Asked before the next named edit, push or gesture: true lets it go ahead and is not asked
    // again, false drops that edit (a refused gesture ignores its live edits) and asks again
    // next time. Reading, selecting and the other untitled edits are not asked about.
    void setFirstEditCheck(std::function<bool()> check) { m_firstEditCheck = std::move(check); }
    // Runs before select() moves the selection to another vertex (the vertex panel applies what
    // was typed for the vertex being left). What it throws goes on, and the selection stays.
    void setBeforeSelectionMoves(std::function<void()> hook)
    {
        m_beforeSelectionMoves = std::move(hook);
    }
    // The text of the step that undo would take back; empty when there is none.
    QString lastStepText() const { return m_history.undoText(); }

    // Selects vertex `index` of a non-empty path; another index throws "List index out of
    // bounds" and changes nothing. Selecting is no step of the history.
    void select(int index);

    // Add Vertex: while on, a click on the surface appends a vertex. No step of the history.
    // Set within a change, the change announces it with its own signals; a change that throws
    // leaves it as it was.
    bool addMode() const { return m_addMode; }
    void setAddMode(bool on);

    // The file the document belongs to and whether it differs from it. Neither changes what the
    // window shows, so neither is announced through changed(). setModified(false) marks the
    // history's present state as saved; setModified(true) says no state of it is.
    void setFileName(const QString &fileName) { m_document.fileName = fileName; }
    void setModified(bool modified);

    // Memory the history may hold before its oldest steps go.
    void setHistoryLimit(std::size_t bytes) { m_history.setByteLimit(bytes); }

public slots:
    // An open gesture is cancelled first.
    void undo();
    void redo();

signals:
    // The document changed in any way that may show: vertices, selection, the add mode.
    void changed();
    // Vertices first ... last (0 ... count - 1 at most, counted in the longer of the lists
    // before and after) may now hold other values, or be other vertices after an insertion or
    // removal. Emitted after addModeChanged() and before the selectionChanged() and changed() of
    // the same change.
    void verticesChanged(int first, int last);
    // Add Vertex began or ended; emitted before the selectionChanged() and changed() of the
    // same change.
    void addModeChanged(bool on);
    // The selected vertex is now `index`; emitted before the changed() of the same edit.
    void selectionChanged(int index);
    // `modified` changed: the document now differs from its file, or no longer does.
    void modifiedChanged(bool modified);

private:
    friend class DocumentCommand;
    friend class GestureGuard;
    struct Gesture;

    // Runs a step's apply or revert for the history, restoring the selection it records.
    void runStep(DocumentCommand &command, bool forward);
    // Runs `change` with `journal` attached to the document.
    void record(PathEditJournal &journal, const std::function<void(PathDocument &)> &change);
    void pushApplied(const QString &text, std::unique_ptr<PathEditJournal> journal,
                     std::int32_t selectionBefore);
    void announce(std::int32_t selectedBefore);
    // What verticesChanged() will tell: what `journal` saw since it was last asked, the list
    // having held `countBefore` vertices; or the whole list.
    void noteTouched(PathEditJournal &journal, int countBefore);
    void noteWholePath(int countBefore);
    void noteVertices(int first, int last);
    void followHistory();

    PathDocument m_document;
    UndoHistory m_history;
    std::unique_ptr<Gesture> m_gesture;
    std::function<bool()> m_firstEditCheck;
    std::function<void()> m_beforeSelectionMoves;
    bool m_gestureRefused = false;
    std::uint64_t m_gestureSerial = 0; // counts the gestures begun
    bool m_addMode = false;
    int m_changedFirst = -1; // the vertices to announce, none while first is -1
    int m_changedLast = -1;
    bool m_addModeTold = false; // as last announced
    bool m_recording = false; // a change runs: its announcement tells a new add mode

    // Runs the first-edit check; false when the edit must not happen.
    bool editAllowed();
};

// One gesture as an object: the constructor begins it, commit() makes its live edits one step,
// cancel() puts the document back; a guard that is neither committed nor cancelled cancels when
// it goes. Once another gesture has begun (which ends this one), or the model is gone, the
// guard does nothing.
class GestureGuard
{
public:
    GestureGuard(DocumentModel &model, const QString &text);
    ~GestureGuard() { cancel(); }
    GestureGuard(const GestureGuard &) = delete;
    GestureGuard &operator=(const GestureGuard &) = delete;

    void commit();
    void cancel();

private:
    // The model while this guard's gesture is the open one.
    DocumentModel *openModel();

    QPointer<DocumentModel> m_model;
    std::uint64_t m_serial = 0;
};

} // namespace kinora
