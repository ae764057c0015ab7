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

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QActionGroup;
class QCheckBox;
class QFrame;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QMenu;
class QRadioButton;
class QSlider;
class QSplitter;
class QTableWidget;

namespace kinora {

class MainWindow;
class EyeViewWindow;
class PathCheckDialog;
class SideViewWidget;
class ThreeDViewWindow;
class TopViewWidget;
class PreviewWindow;
class UserPrompt;
class VertexPanelBinding;

// A document window: one open path with its own view, colours and level backdrop, the vertex
// editor panel on the left and the top view (ui/view/TopViewWidget) with the side view below it
// on the right. Its menus are merged into the frame's menu bar while it is the active window.
//
// The path lives in a DocumentModel; the views repaint and the vertex panel refreshes when it
// announces a change, so a command only changes the document (or the view) and never asks for a
// repaint of its own.
//
// The class is spread over the files DocumentWindow*.cpp, one for each group of commands.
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

    // The menus the frame shows in its menu bar while this window is active, in order: File,
    // Edit, View, VUE Data, LEV File.
    QList<QMenu *> menus() const;
    // The grid's check mark, which the frame's latching grid button follows.
    QAction *gridAction() const { return m_gridAction; }
    // Undo and Redo of the Edit menu, which the frame's toolbar buttons follow.
    QAction *undoAction() const { return m_undoAction; }
    QAction *redoAction() const { return m_redoAction; }
    // True when `key` is the shortcut of an enabled command of the window's menus. Such a key runs
    // the command also while a control of the window has the focus, but for the editing keys of
    // a text field (a cell of the vertex grid being edited): Ctrl+C copies there, Ctrl+X cuts.
    bool hasMenuShortcut(const QKeyEvent &key) const;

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
    void toggleStandardToolbar();
    void togglePathToolbar();

    // --- the whole path ---
    void mirrorPath();
    void rotatePath();
    void scalePath();
    void translatePath();
    void showPathInfo();
    void exportVue();
    // Opens the preview of the path's motion (or brings it to the front).
    void previewMotion();

    // --- heights: the side view, the object's-eye view and the path check ---
    void showSideView(bool shown);
    void showEyeView(bool shown);
    void showThreeDView(bool shown);
    // The path toolbar's 3D View button: shows the 3D view, or hides it when it is shown.
    void toggleThreeDView();
    // VUE Data > Check Path...: lists the problems and marks their frames on both views.
    void checkPath();
    // The preview's frame, which the eye view and the side view follow; none: no preview.
    void setPreviewFrame(std::optional<kinora::PathFrame> frame);

    // --- level backdrop ---
    void importLevel();
    // Import LEV from GOB: a level chosen from the entries of an archive.
    void importLevelFromGob();
    // Shows the level and layer remembered for the document's path, if any; a level that can no
    // longer be read is told in the status bar.
    void restoreLevel();
    void toggleLevelBackdrop();
    // Layer -4 ... +4 of the level is drawn.
    void setDrawLayer(int layer);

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

    // --- authoring (DocumentWindowAuthoring.cpp) ---
    // VUE Data > Retime...: Steps from one speed or one duration, for the path or the selection.
    void retimePath();
    // VUE Data > Set Height...: Y above the floor, below the ceiling or fixed, for the selection.
    void setHeight();
    // Edit > Preferences...: stored, then in force in every window (MainWindow::applyPreferences).
    void editPreferences();
    // Scale and Exit, Copy, Cut and Paste take the keys the clipboard preference gives them.
    void applyCommandKeys(bool standardClipboardKeys);

    // --- selection and clipboard (DocumentWindowClipboard.cpp) ---
    // Edit > Copy: the selected vertices onto the system clipboard as path JSON.
    void copySelection();
    // Edit > Cut: copied, then removed as one step.
    void cutSelection();
    // Edit > Paste: the clipboard's path inserted after the current vertex as one step, selected;
    // a text that is no path is refused with a message and changes nothing.
    void pasteVertices();
    // Edit > Duplicate: copies of the selected vertices after the last of them, selected.
    void duplicateSelection();
    // Edit > Select All.
    void selectAllVertices();

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    class FrameStatus;

    void buildVertexPanel();
    void buildActions();
    void buildEditing();
    void buildHeights();
    // The side view and the eye view take the level read into the backdrop (or what is left).
    void heightViewsFollowLevel();
    // The one way a level is loaded, by the menu, from an archive or as remembered: reads it
    // (throwing what the reading throws), shows it and fits it beside an empty path.
    void loadLevel(const QString &path);
    // What follows any change of the level's walls: the height views, the surface's layers,
    // the scroll bars' reach and the picture.
    void levelChanged();
    // The options the path check runs with: the level when one is read (every layer of it), the
    // export's name and its way of writing the joints, as the fields of the export dialog hold
    // them now or as given.
    PathCheckOptions pathCheckOptions() const;
    PathCheckOptions pathCheckOptions(const VueExportOptions &exported) const;
    void labelVertexRows();
    void buildEditMenu();
    // Undo and Redo are offered also while a cell of the vertex grid has typing to undo.
    void followTyping();
    // The Edit menu's items name the step they undo and redo.
    void showUndoState();
    // The caption shows an asterisk while the document differs from its file.
    void showModified(bool modified);

    // Runs a command through the error guard.
    void runEditing(const std::function<void()> &command);
    void runTransform(TransformKind kind);
    // --- authoring (DocumentWindowAuthoring.cpp) ---
    // The selected vertices, ascending: the one place the window asks the model for them.
    std::vector<int> selectedVertices() const;
    // The vertices chosen together for a transform or a retime: the selection when it holds
    // several, none while it is only the vertex the panel edits.
    std::optional<std::vector<int>> chosenVertices() const;
    // Keeps "Turn headings and curves with the path" as the user left it.
    void rememberTurnWithPath(bool turn);
    // The Check Path dialog's choices: a problem's leg and frame, and its fix.
    void connectPathCheck();
    void showProblem(int leg, qint64 frame);
    void fixProblem(int leg, double offset);
    void buildAuthoringActions();
    // The Edit menu's selection and clipboard items, and their keys as the preference gives them.
    void buildClipboardActions();
    void applyClipboardKeys(bool standardClipboardKeys);
    // Writes the document to `path`; true on success, false after the error was shown.
    bool writeDocument(const QString &path);
    // The surface menu is about to open: which vertex commands it offers.
    void enableSurfaceMenu();
    void showVertexPanel(bool shown);
    void showToolbarChecks();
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

    // --- editing: the one-vertex commands with the panel's model ---
    std::unique_ptr<StatusPanels> m_status;
    std::unique_ptr<VertexEditor> m_editor;
    VertexPanelBinding *m_panelBinding = nullptr;

    // --- vertex editor panel ---
    QFrame *m_vertexPanel = nullptr;
    QFrame *m_vertexPanelRule = nullptr;
    QLabel *m_vertexCounter = nullptr;
    QSlider *m_vertexSlider = nullptr;
    QTableWidget *m_vertexGrid = nullptr;
    QGroupBox *m_legKindGroup = nullptr;
    QRadioButton *m_straightLegButton = nullptr;
    QRadioButton *m_bezierLegButton = nullptr;
    QCheckBox *m_gradiatedCheck = nullptr;

    // --- the top view: the drawing surface, its scroll bars and its input ---
    TopViewWidget *m_topView = nullptr;

    // --- heights ---
    QSplitter *m_heightSplitter = nullptr;
    SideViewWidget *m_sideView = nullptr;
    EyeViewWindow *m_eyeView = nullptr;
    ThreeDViewWindow *m_threeDView = nullptr;
    std::optional<ObjectModel> m_objectModel;
    QString m_objectModelPath;
    PathCheckDialog *m_pathCheckDialog = nullptr;
    // --- preview ---
    PreviewWindow *m_preview = nullptr;

    // --- menus ---
    QMenu *m_fileMenu = nullptr;
    QMenu *m_editMenu = nullptr;
    QMenu *m_viewMenu = nullptr;
    QMenu *m_gridMenu = nullptr;
    QMenu *m_toolbarsMenu = nullptr;
    QMenu *m_vueMenu = nullptr;
    QMenu *m_levelMenu = nullptr;
    QMenu *m_drawLayerMenu = nullptr;
    QMenu *m_surfaceMenu = nullptr;
    QMenu *m_surfaceGridMenu = nullptr;

    // --- actions ---
    QAction *m_newAction = nullptr;
    QAction *m_openAction = nullptr;
    QAction *m_saveAction = nullptr;
    QAction *m_saveAsAction = nullptr;
    QAction *m_importVueAction = nullptr;
    QAction *m_importOldFileAction = nullptr;
    QAction *m_exportVueAction = nullptr;
    QAction *m_closeAction = nullptr;
    QAction *m_closeAllAction = nullptr;
    QAction *m_exitAction = nullptr;

    QAction *m_undoAction = nullptr;
    QAction *m_redoAction = nullptr;

    QAction *m_zoomInAction = nullptr;
    QAction *m_zoomOutAction = nullptr;
    QAction *m_resetViewAction = nullptr;
    QAction *m_gridAction = nullptr;
    QAction *m_increaseGridAction = nullptr;
    QAction *m_decreaseGridAction = nullptr;
    QAction *m_fitPathAction = nullptr;
    QAction *m_fitLevelAction = nullptr;
    QAction *m_standardToolbarAction = nullptr;
    QAction *m_pathToolbarAction = nullptr;
    QAction *m_vertexEditorAction = nullptr;
    QAction *m_coloursAction = nullptr;
    QAction *m_sideViewAction = nullptr;
    QAction *m_eyeViewAction = nullptr;
    QAction *m_threeDViewAction = nullptr;
    QAction *m_objectModelAction = nullptr;

    QAction *m_mirrorAction = nullptr;
    QAction *m_rotateAction = nullptr;
    QAction *m_scaleAction = nullptr;
    QAction *m_translateAction = nullptr;
    QAction *m_pathInfoAction = nullptr;
    QAction *m_checkPathAction = nullptr;
    QAction *m_previewAction = nullptr;

    QAction *m_importLevelAction = nullptr;
    QAction *m_importLevelFromGobAction = nullptr;
    QAction *m_importVueFromGobAction = nullptr;
    QAction *m_levelBackdropAction = nullptr;
    QActionGroup *m_drawLayerGroup = nullptr;
    std::array<QAction *, 9> m_drawLayerActions {}; // layers -4 ... +4

    QAction *m_addVertexAction = nullptr;
    QAction *m_removeVertexAction = nullptr;
    QAction *m_insertVertexAction = nullptr;
    QAction *m_surfaceZoomInAction = nullptr;
    QAction *m_surfaceZoomOutAction = nullptr;
    QAction *m_surfaceGridAction = nullptr;
    QAction *m_surfaceIncreaseGridAction = nullptr;
    QAction *m_surfaceDecreaseGridAction = nullptr;

    // --- authoring ---
    QAction *m_retimeAction = nullptr;
    QAction *m_setHeightAction = nullptr;
    QAction *m_preferencesAction = nullptr;

    // --- selection and clipboard ---
    QAction *m_copyAction = nullptr;
    QAction *m_cutAction = nullptr;
    QAction *m_pasteAction = nullptr;
    QAction *m_duplicateAction = nullptr;
    QAction *m_selectAllAction = nullptr;
};

} // namespace kinora
