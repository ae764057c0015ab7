#pragma once

#include "document/DocumentModel.h"
#include "document/PathDocument.h"
#include "editing/PathChecks.h"
#include "editing/StatusPanels.h"
#include "editing/TransformDialogModels.h"
#include "editing/VertexEditor.h"
#include "exchange/VueWriter.h"
#include "level/LevelModel.h"
#include "level/ObjectModel.h"
#include "view/ColourScheme.h"
#include "view/SurfaceLayers.h"
#include "view/ViewState.h"

#include <QList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QKeyEvent;
class QSplitter;

namespace kinora {

class MainWindow;
class EyeViewWindow;
class ClipboardCommands;
class PathCommands;
class SideViewWidget;
class ThreeDViewWindow;
class TopViewWidget;
class PreviewWindow;
class UserPrompt;
class VertexPanelWidget;

// A document window: one open path with its own view, colours and level backdrop, the vertex
// editor panel on the left and the top view (ui/view/TopViewWidget) with the side view below it
// on the right. The frame's commands (EditorActions) act on it while it is the active window.
//
// The path lives in a DocumentModel; the views repaint and the vertex panel refreshes when it
// announces a change, so a command only changes the document (or the view) and never asks for a
// repaint of its own.
//
// The class is spread over the DocumentWindow*.cpp files, one for each of its parts.
class DocumentWindow : public QWidget
{
    Q_OBJECT

public:
    explicit DocumentWindow(MainWindow &frame);
    ~DocumentWindow() override;

    MainWindow &frame() { return m_frame; }
    // The client area a new document window opens with.
    QSize sizeHint() const override { return QSize(460, 324); }
    UserPrompt &prompt();

    // Readies the window once it stands in the frame: a fresh view and an empty document, the
    // colours (asking for a scheme on first use) and the labels of the vertex grid.
    void initialise();

    DocumentModel &model() { return *m_model; }
    const PathDocument &document() const { return m_model->document(); }
    const ViewState &view() const;
    const ColourScheme &scheme() const { return m_scheme; }
    const LevelBackdrop &backdrop() const { return m_level.backdrop(); }
    // The surface's kept picture layers.
    const SurfaceLayers &surfaceLayers() const;

    // The document was read from another format (a VUE script, an old native file) or from an
    // entry of an archive: it has no file of its own, and its file name names its source. The
    // caption says so ("flight.vue (imported)"), and Save asks for a name, proposing a native
    // file beside the source.
    bool fileNameIsSource() const { return m_fileNameIsSource; }
    void setFileNameIsSource(bool isSource);
    // The caption for the document's file name: the name, or the source and "(imported)".
    void showFileName();
    // The native file Save As proposes: the file name itself, or for an imported document
    // NAME.knr beside its source (beside the archive for an entry of one).
    QString proposedSaveName() const;
    // The object name the export proposes: the object imported or last exported; empty when the
    // window knows none.
    const QString &exportObjectName() const { return m_exportObjectName; }
    void setExportObjectName(const QString &name) { m_exportObjectName = name; }

    // What Undo and Redo offer: whether each can run, and the step each names (empty while the
    // text of a grid cell is undone and redone, or when nothing is to undo).
    struct UndoOffer
    {
        bool canUndo = false;
        bool canRedo = false;
        QString undoText;
        QString redoText;
    };
    UndoOffer undoOffer() const;
    // What the check marks of the commands show.
    bool vertexPanelShown() const;
    bool sideViewShown() const;
    bool eyeViewShown() const;
    bool threeDViewShown() const;
    // Insert Vertex is offered: a vertex is selected that has a leg after it.
    bool canInsertVertex() const;

    // The commands on the whole path (transforms, retime, heights, the check, the preferences)
    // and the clipboard's, which the frame's actions run on the active window.
    PathCommands &pathCommands() { return *m_pathCommands; }
    ClipboardCommands &clipboardCommands() { return *m_clipboardCommands; }

    // The window's "Preview Motion" tool window; null until it is first opened.
    PreviewWindow *previewWindow() const { return m_preview; }
    // The frames of the last check, marked in the views until the path changes.
    const std::vector<PathFrame> &problemFrames() const;

    // A value typed into the vertex grid and not yet applied.
    bool hasPendingVertexEdits() const;
    // The save prompt: true when the window may close. A pending grid edit counts as unsaved.
    bool confirmClose();
    // The window is being closed or released with the frame.
    bool isClosing() const { return m_closed; }
    // At program exit every window has answered its save prompt; the windows are then released
    // with the frame without closing one by one.
    void releaseWithFrame() { m_releasedWithFrame = true; }

public slots:
    // --- files (the frame's own commands where a new window is involved) ---
    void newDocument();
    void openDocument();
    // Each returns true when the document was written.
    bool save();
    bool saveAs();
    void closeWindow();
    void closeAllWindows();
    void exitProgram();

    // --- the undo history ---
    // A text being typed in a cell of the vertex grid is undone in the cell first, as in any
    // text field; then the document's last step.
    void undo();
    void redo();

    // --- view ---
    void zoomIn();
    void zoomOut();
    void resetView();
    void toggleGrid();
    void increaseGridSpacing();
    void decreaseGridSpacing();
    // Zoom and scroll so that the path, or the level's walls on the drawn layer, fill the surface.
    void fitPath();
    void fitLevel();
    void chooseColours();
    // Vertex Editor: the panel on the left.
    void showVertexPanel(bool shown);

    // --- the whole path ---
    void showPathInfo();
    void exportVue();
    // Opens the preview of the path's motion (or brings it to the front).
    void previewMotion();

    // --- heights: the side view, the object's-eye view and the path check ---
    void showSideView(bool shown);
    void showEyeView(bool shown);
    void showThreeDView(bool shown);
    // The preview's frame, which the eye view and the side view follow; none: no preview.
    void setPreviewFrame(std::optional<kinora::PathFrame> frame);
    // The side view's strip of speed at the preview's rate and frames, else at the default rate.
    void sideViewFollowsTiming();

    // --- level backdrop ---
    void importLevel();
    // Import LEV from GOB: a level chosen from the entries of an archive.
    void importLevelFromGob();
    // Shows the level and layer remembered for the document's path, if any; a level that can no
    // longer be read is told in the status bar.
    void restoreLevel();
    void toggleLevelBackdrop();
    void showLevelBackdrop(bool shown);
    // The current layer, drawn in the level's colours: -4 ... +4 or any layer of the level's
    // sectors; other values are ignored.
    void setDrawLayer(int layer);
    // Draws a layer of the level's sectors other than the current one dimmed under it, or no
    // longer; layers the level does not have are ignored.
    void showLayer(int layer, bool shown);

    // Stores the level and layer shown for the document's path (see restoreLevel()).
    void rememberLevel();

    // --- the object's model ---
    // Object Model...: a 3DO file, or an entry of a GOB archive chosen from its entries.
    void chooseObjectModel();
    // Reads the model and draws it at the preview's frame in every view; on an error the model
    // shown stays and the error goes on.
    void loadObjectModel(const QString &path);
    const ObjectModel *objectModel() const { return m_objectModel ? &*m_objectModel : nullptr; }
    const QString &objectModelPath() const { return m_objectModelPath; }

    // --- one vertex ---
    void startAddingVertex();
    void insertVertexAfterSelection();
    void removeSelectedVertex();
    void applyVertexEdits();
    void revertVertexEdits();

signals:
    // Something the shared commands show changed: a check mark, a command offered or not, the
    // step Undo names. The frame's actions follow it while this window is the active one.
    void commandStateChanged();

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    class FrameStatus;

    void buildHeights();
    // The side view and the eye view take the level read into the backdrop (or what is left).
    void heightViewsFollowLevel();
    // The one way a level is loaded, by the menu, from an archive or as remembered: reads it
    // (throwing what the reading throws), shows it and fits it beside an empty path.
    void loadLevel(const QString &path);
    // What follows any change of the level's walls: the height views, the surface's layers,
    // the scroll bars' reach and the picture.
    void levelChanged();
    // The shared commands' keys reach this window; the surface's menu opens on it.
    void connectCommands();
    // Undo and Redo are offered also while a cell of the vertex grid has typing to undo.
    void followTyping();
    // The history or the grid's typing changed what Undo and Redo offer.
    void showUndoState();
    // The caption shows an asterisk while the document differs from its file.
    void showModified(bool modified);

    // Runs a command through the error guard.
    void runEditing(const std::function<void()> &command);
    // Writes the document to `path`; true on success, false after the error was shown.
    bool writeDocument(const QString &path);
    // The last steps of closing: the window's placement is stored and its data released.
    void finishClosing();

    void previewFrameChanged();
    void placePreview();
    // Every view shows the document anew: the level's walls, the colours or the model changed.
    void requestRepaint();
    void loadColours();
    void applyColours();

    MainWindow &m_frame;

    // --- the window's state; the model is declared before everything that refers to it, so
    // that it goes last ---
    std::unique_ptr<DocumentModel> m_model;
    ColourScheme m_scheme;
    LevelModel m_level;
    bool m_fileNameIsSource = false;
    QString m_exportObjectName;
    // The level file shown (a file or "ARCHIVE.GOB/ENTRY"); empty when none was read.
    bool m_closed = false;
    bool m_releasedWithFrame = false;

    // --- editing: the one-vertex commands with the panel's model, and the panel ---
    std::unique_ptr<StatusPanels> m_status;
    std::unique_ptr<VertexEditor> m_editor;
    VertexPanelWidget *m_vertexPanel = nullptr;

    // --- the top view: the drawing surface, its scroll bars and its input ---
    TopViewWidget *m_topView = nullptr;

    // --- heights ---
    QSplitter *m_heightSplitter = nullptr;
    SideViewWidget *m_sideView = nullptr;
    EyeViewWindow *m_eyeView = nullptr;
    ThreeDViewWindow *m_threeDView = nullptr;
    std::optional<ObjectModel> m_objectModel;
    QString m_objectModelPath;
    // --- preview ---
    PreviewWindow *m_preview = nullptr;

    // --- the commands on the whole path and the clipboard's ---
    std::unique_ptr<PathCommands> m_pathCommands;
    std::unique_ptr<ClipboardCommands> m_clipboardCommands;
};

} // namespace kinora
