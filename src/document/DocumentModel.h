#pragma once

#include "document/DocumentCommand.h"
#include "document/PathDocument.h"
#include "document/UndoHistory.h"
#include "document/VertexSelection.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

namespace kinora {

class PathEditJournal;

// The path of one document window as the window's parts share it. It owns the PathDocument, the
// selection, the modified flag and the undo history, and every change of the window goes through
// it, so that whoever shows the document (the drawing surface, the vertex panel, the information
// dialog) can listen instead of being told by each command. The readers, writers and the command
// line keep working on plain PathDocuments and take or give the current vertex beside them.
//
// Each change of the path is one step of the history: a named edit(text, change), a gesture
// (beginGesture, live edits, endGesture) or a DocumentCommand pushed whole. Undo and redo
// restore the vertices bit for bit and select what the step had selected. `modified` follows
// the history: it is set exactly while the history is not at its clean index.
//
// A change is announced once it is complete: every signal of it is emitted after the document,
// the selection, the add mode and the flag all hold their new values, so that a listener sees
// the same state whichever of them it hears first and wherever it connected.
class DocumentModel : public QObject
{
    Q_OBJECT

public:
    // A change that may write the vertices; one that takes the selection may also set it (the
    // model then fits it to the path: see VertexSelection::fitTo).
    using PathChange = std::function<void(PathDocument &)>;
    using SelectionChange = std::function<void(PathDocument &, VertexSelection &)>;

    explicit DocumentModel(QObject *parent = nullptr);
    // Starts from a document read or built elsewhere, with vertex `current` selected (as the
    // reader gave it); the history starts clean.
    explicit DocumentModel(PathDocument document, int current = 0, QObject *parent = nullptr);
    ~DocumentModel() override;

    const PathDocument &document() const { return m_document; }
    const UndoHistory &history() const { return m_history; }

    // The chosen vertices and the current one, always fitted to the path.
    const VertexSelection &selection() const { return m_selection; }
    // The vertex the vertex panel edits: a position of the path while it has vertices; 0 or -1
    // for an empty path (as VertexSelection says).
    int currentIndex() const { return m_selection.current(); }
    // Whether the document differs from its file.
    bool isModified() const { return m_modified; }
    // Counts the announced changes of the vertices and of the selection: what is derived from
    // them (the vertex panel's values) is up to date while it has the same count.
    std::uint64_t revision() const { return m_revision; }

    // Runs `change` on the document as one step of the history, named `text` ("Move Vertex 3"),
    // then announces what it changed. The step keeps only what the change wrote; a change that
    // writes nothing leaves no step. Inside a gesture the change joins the gesture's step. A
    // change that throws is taken back and nothing is emitted; the error goes on.
    void edit(const QString &text, const PathChange &change);
    void edit(const QString &text, const SelectionChange &change);

    // Runs `change` as no step of the history. A change of the vertices here clears the history
    // (its steps no longer fit); `modified` stays as it was. Announces as the named edit does.
    // The window uses the named operations below instead.
    void editWithoutHistory(const PathChange &change);
    void editWithoutHistory(const SelectionChange &change);

    // A document read or built whole takes the place of the present one, with vertex `current`
    // selected: the history starts over, clean, and Add Vertex ends.
    void replacePath(PathDocument document, int current = 0);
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
    // Runs before the current vertex moves to another one (the vertex panel applies what was
    // typed for the vertex being left). What it throws goes on, and the selection stays.
    void setBeforeSelectionMoves(std::function<void()> hook)
    {
        m_beforeSelectionMoves = std::move(hook);
    }
    // The text of the step that undo would take back; empty when there is none.
    QString lastStepText() const { return m_history.undoText(); }

    // Selecting is no step of the history. Each positions given must be a vertex of the path;
    // another throws "List index out of bounds" and changes nothing.
    // Vertex `index` alone, current.
    void select(int index);
    // Every vertex; the current one stays.
    void selectAll();
    // `selection` as given (fitted: a path with vertices keeps at least the current one).
    void setSelection(const VertexSelection &selection);
    // Vertex `index` becomes the current one and is added to the chosen ones.
    void setCurrent(int index);

    // Add Vertex: while on, a click on the surface appends a vertex. No step of the history.
    // Set within a change, the change announces it with its own signals; a change that throws
    // leaves it as it was.
    bool addMode() const { return m_addMode; }
    void setAddMode(bool on);

    // The file the document belongs to and whether it differs from it. Neither changes what the
    // views show, so only modifiedChanged() tells of them. setModified(false) marks the history's
    // present state as saved; setModified(true) says no state of it is.
    void setFileName(const QString &fileName) { m_document.fileName = fileName; }
    void setModified(bool modified);
    void markSaved() { setModified(false); }

    // Memory the history may hold before its oldest steps go.
    void setHistoryLimit(std::size_t bytes) { m_history.setByteLimit(bytes); }

public slots:
    // An open gesture is cancelled first.
    void undo();
    void redo();

signals:
    // Vertices first ... last (0 ... count - 1 at most, counted in the longer of the lists
    // before and after) may now hold other values, or be other vertices after an insertion or
    // removal.
    void verticesChanged(int first, int last);
    // Add Vertex began or ended.
    void addModeChanged(bool on);
    // The chosen vertices or the current one changed; `current` is the current one now.
    void selectionChanged(int current);
    // `modified` changed: the document now differs from its file, or no longer does.
    void modifiedChanged(bool modified);

private:
    friend class DocumentCommand;
    friend class GestureGuard;
    struct Gesture;

    // Runs a step's apply or revert for the history, restoring the selection it records.
    void runStep(DocumentCommand &command, bool forward);
    // Runs `change` with `journal` attached to the document and the selection, which is fitted
    // to the path afterwards; a change that throws leaves `selectionBefore` as the selection.
    void record(PathEditJournal &journal, const SelectionChange &change,
                const KeptSelection &selectionBefore);
    void pushApplied(const QString &text, std::unique_ptr<PathEditJournal> journal,
                     KeptSelection selectionBefore);
    // Emits what changed since the last announcement: the add mode, the vertices noted, the
    // selection and the flag.
    void announce();
    // What verticesChanged() will tell: what `journal` saw since it was last asked, the list
    // having held `countBefore` vertices; or the whole list.
    void noteTouched(PathEditJournal &journal, int countBefore);
    void noteWholePath(int countBefore);
    void noteVertices(int first, int last);
    // The flag as the history says; announced by announce().
    void followHistory() { m_modified = !m_history.isClean(); }
    // Fits `selection` to the path and makes it the model's, to be announced.
    void takeSelection(VertexSelection selection);
    // A selection a step or a gesture recorded becomes the model's again, to be announced.
    void restoreSelection(const KeptSelection &selection);

    PathDocument m_document;
    VertexSelection m_selection;
    bool m_modified = false;
    UndoHistory m_history;
    std::unique_ptr<Gesture> m_gesture;
    std::function<bool()> m_firstEditCheck;
    std::function<void()> m_beforeSelectionMoves;
    bool m_gestureRefused = false;
    std::uint64_t m_gestureSerial = 0; // counts the gestures begun
    std::uint64_t m_revision = 0;
    bool m_addMode = false;
    int m_changedFirst = -1; // the vertices to announce, none while first is -1
    int m_changedLast = -1;
    bool m_addModeTold = false; // as last announced
    bool m_modifiedTold = false; // as last announced
    bool m_recording = false; // a change runs: its announcement tells a new add mode
    bool m_selectionMoved = false; // to be announced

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
