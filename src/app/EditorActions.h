#pragma once

#include <QList>
#include <QObject>

#include <vector>

class QAction;
class QActionGroup;
class QKeyEvent;
class QMenu;
class QWidget;

namespace kinora {

class ClipboardCommands;
class DocumentWindow;
class MainWindow;
class PathCommands;
class RecentFilesMenu;

// The commands of the editor, made once for the whole run: every item of the menus that the
// frame shows while a document window is active, of the drawing surface's menu and of the two
// toolbars. A document command acts on the frame's active document window; a file command of
// the frame goes to the frame. The check marks, the commands offered and the step Undo names
// follow the active window (follow()), so a menu item, its toolbar button and its key always
// agree.
//
// Each action has an objectName by which tests find it below the frame.
class EditorActions : public QObject
{
    Q_OBJECT

public:
    explicit EditorActions(MainWindow &frame);

    // The menus the frame shows in its menu bar while a document window is active, in order:
    // File, Edit, View, VUE Data, LEV File.
    QList<QMenu *> documentMenus() const;
    // The menu of the drawing surface (a right click on it).
    QMenu *surfaceMenu() const { return m_surfaceMenu; }

    // The checks, the enabled commands and the Undo and Redo captions show the state of
    // `window`; of no window when it is null.
    void follow(const DocumentWindow *window);
    // The keys of the surface's commands work while `surface` has the focus, and Undo and Redo
    // while the focus is anywhere inside `window`.
    void attachKeys(QWidget &window, QWidget &surface);
    // Scale and Exit, Copy, Cut and Paste take the keys the clipboard preference gives them;
    // the menus and tips show the keys in force.
    void applyCommandKeys(bool standardClipboardKeys);
    // True when `key` is the shortcut of an enabled command of the document menus. Such a key
    // runs the command also while a control of a document window has the focus.
    bool hasMenuShortcut(const QKeyEvent &key) const;
    // The frame's File menu shows Import VUE as "Import VUE..."; a document window's File menu as
    // "Import VUE File...".
    void nameImportForDocument(bool documentMenu);

    // --- File ---
    QAction *newAction = nullptr;
    QAction *openAction = nullptr;
    QAction *saveAction = nullptr;
    QAction *saveAsAction = nullptr;
    QAction *importVueAction = nullptr;
    QAction *importVueFromGobAction = nullptr;
    QAction *importOldFileAction = nullptr;
    QAction *exportVueAction = nullptr;
    QAction *closeAction = nullptr;
    QAction *closeAllAction = nullptr;
    QAction *exitAction = nullptr;
    // --- Edit ---
    QAction *undoAction = nullptr;
    QAction *redoAction = nullptr;
    // --- View ---
    QAction *zoomInAction = nullptr;
    QAction *zoomOutAction = nullptr;
    QAction *resetViewAction = nullptr;
    QAction *fitPathAction = nullptr;
    QAction *fitLevelAction = nullptr;
    QAction *gridAction = nullptr;
    QAction *increaseGridAction = nullptr;
    QAction *decreaseGridAction = nullptr;
    QAction *standardToolbarAction = nullptr;
    QAction *pathToolbarAction = nullptr;
    QAction *vertexEditorAction = nullptr;
    QAction *sideViewAction = nullptr;
    QAction *eyeViewAction = nullptr;
    QAction *threeDViewAction = nullptr;
    QAction *objectModelAction = nullptr;
    QAction *previewAction = nullptr;
    QAction *coloursAction = nullptr;
    // --- VUE Data ---
    QAction *mirrorAction = nullptr;
    QAction *rotateAction = nullptr;
    QAction *scaleAction = nullptr;
    QAction *translateAction = nullptr;
    QAction *pathInfoAction = nullptr;
    QAction *checkPathAction = nullptr;
    QAction *retimeAction = nullptr;
    QAction *setHeightAction = nullptr;
    QAction *preferencesAction = nullptr;
    // --- LEV File ---
    QAction *importLevelAction = nullptr;
    QAction *importLevelFromGobAction = nullptr;
    QAction *levelBackdropAction = nullptr;
    // --- the surface's menu and the path toolbar ---
    QAction *addVertexAction = nullptr;
    QAction *removeVertexAction = nullptr;
    QAction *insertVertexAction = nullptr;
    QAction *applyEditsAction = nullptr;
    QAction *revertEditsAction = nullptr;
    // --- Edit: the selection and the clipboard (EditorActionsClipboard.cpp) ---
    QAction *copyAction = nullptr;
    QAction *cutAction = nullptr;
    QAction *pasteAction = nullptr;
    QAction *duplicateAction = nullptr;
    QAction *selectAllAction = nullptr;

private:
    void buildFileMenu();
    void buildEditMenu();
    void buildViewMenu();
    void buildVueMenu();
    void buildLevelMenu();
    void buildSurfaceMenu();
    // Copy, Cut, Paste, Duplicate, Select All and Insert Vertex in the Edit menu, above
    // Preferences; their keys as the clipboard preference gives them.
    void buildClipboardActions();
    void applyClipboardKeys(bool standardClipboardKeys);
    // `action` runs `slot` of the active document window.
    void route(QAction *action, void (DocumentWindow::*slot)());
    // `action` runs a command of the active document window's PathCommands or
    // ClipboardCommands.
    void route(QAction *action, void (PathCommands::*command)());
    void route(QAction *action, void (ClipboardCommands::*command)());
    // A checkable `action` hands its new check to `slot` of the active document window.
    void routeCheck(QAction *action, void (DocumentWindow::*slot)(bool));
    void showToolbarChecks();
    // The Draw Layer submenu lists the layers of the window's level (-4 ... +4 without one), each
    // to choose as the current layer, and below them a Show Layer item for each.
    void listLayers(const DocumentWindow *window);

    MainWindow &m_frame;
    QMenu *m_fileMenu = nullptr;
    QMenu *m_editMenu = nullptr;
    QMenu *m_viewMenu = nullptr;
    QMenu *m_vueMenu = nullptr;
    QMenu *m_levelMenu = nullptr;
    QMenu *m_surfaceMenu = nullptr;
    QMenu *m_drawLayerMenu = nullptr;
    QActionGroup *m_drawLayerGroup = nullptr;
    std::vector<int> m_listedLayers; // as the submenu lists them
    bool m_showItemsListed = false;
    std::vector<QAction *> m_drawLayerActions; // in the order of m_listedLayers
    std::vector<QAction *> m_showLayerActions; // the same, when m_showItemsListed
    RecentFilesMenu *m_recentFiles = nullptr;
    // The commands whose keys work while the drawing surface has the focus only, so that the
    // same keys still type into the vertex grid.
    QList<QAction *> m_surfaceKeyed;
};

} // namespace kinora
