// The actions of a document window, its menus and the menu of its drawing surface: all of them
// are built and connected here. The frame shows File, View, VUE Data and LEV File in its own menu
// bar while the window is active.
#include "app/DocumentWindow.h"

#include "app/KinoraContext.h"
#include "app/MainWindow.h"
#include "app/RecentFilesMenu.h"
#include "ui/MenuItems.h"
#include "ui/view/TopViewWidget.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

namespace kinora {

namespace {

// Keys of `action` that work while `surface` has the focus only.
void setSurfaceKeys(QWidget *surface, QAction *action, const QList<QKeySequence> &keys)
{
    // Replaces whatever shortcuts the action had. The first key in the list is its primary one,
    // the one a menu shows beside the caption.
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::WidgetShortcut);
    // A widget shortcut answers to the focus of the widgets its action has been added to. Without
    // this line the action would belong to its menu alone, and the keys would do nothing on the
    // surface.
    surface->addAction(action);
}

} // namespace

// Runs once the top view and its surface exist, because keys and the context menu are attached to
// them here. The order of the calls sets the order of the items in each menu, and
// buildAuthoringActions() comes last because it extends menus made before it.
void DocumentWindow::buildActions()
{
    using W = DocumentWindow;
    // Takes slots without parameters, so the checked state that triggered() carries is dropped. A
    // slot such as toggleGrid() has to work out the new state by itself.
    auto on = [this](QAction *action, void (W::*slot)()) {
        connect(action, &QAction::triggered, this, slot);
    };
    // Save and Save As tell whether they wrote; a menu item has no use for the answer.
    auto onWrite = [this](QAction *action, bool (W::*slot)()) {
        connect(action, &QAction::triggered, this, [this, slot] { (this->*slot)(); });
    };

    m_fileMenu = makeMenu(this, "fileMenu", QStringLiteral("&File"));
    m_newAction = addMenuItem(m_fileMenu, "newAction", QStringLiteral("&New"),
                              QKeySequence(Qt::CTRL | Qt::Key_N));
    m_openAction = addMenuItem(m_fileMenu, "openAction", QStringLiteral("&Open..."),
                               QKeySequence(Qt::CTRL | Qt::Key_O));
    m_saveAction = addMenuItem(m_fileMenu, "saveAction", QStringLiteral("&Save"),
                               QKeySequence(Qt::CTRL | Qt::Key_S));
    m_saveAsAction = addMenuItem(m_fileMenu, "saveAsAction", QStringLiteral("Save &As..."));
    m_fileMenu->addSeparator();
    m_importVueAction
        = addMenuItem(m_fileMenu, "importVueAction", QStringLiteral("&Import VUE File..."));
    m_importVueFromGobAction = addMenuItem(m_fileMenu, "importVueFromGobAction",
                                           QStringLiteral("Import VUE from &GOB..."));
    m_importOldFileAction = addMenuItem(m_fileMenu, "importOldFileAction",
                                        QStringLiteral("I&mport Old Kinora File..."));
    m_exportVueAction
        = addMenuItem(m_fileMenu, "exportVueAction", QStringLiteral("&Export VUE File..."));
    m_fileMenu->addSeparator();
    m_closeAction = addMenuItem(m_fileMenu, "closeAction", QStringLiteral("&Close"));
    m_closeAllAction = addMenuItem(m_fileMenu, "closeAllAction", QStringLiteral("C&lose All"));
    // Kept in a variable because the recent files menu needs it as the mark above which its
    // entries go.
    QAction *exitSeparator = m_fileMenu->addSeparator();
    // Ctrl+X is just the starting key: applyCommandKeys(), at the end of buildAuthoringActions(),
    // settles the keys of Exit and Scale from the preferences.
    m_exitAction = addMenuItem(m_fileMenu, "exitAction", QStringLiteral("E&xit"),
                               QKeySequence(Qt::CTRL | Qt::Key_X));
    on(m_newAction, &W::newDocument);
    on(m_openAction, &W::openDocument);
    onWrite(m_saveAction, &W::save);
    onWrite(m_saveAsAction, &W::saveAs);
    // The imports create windows of their own: the frame runs them.
    connect(m_importVueAction, &QAction::triggered, &m_frame, [this] { m_frame.importVue(); });
    // With the frame as context object, the connection ends when either the frame or this window's
    // action is destroyed.
    connect(m_importVueFromGobAction, &QAction::triggered, &m_frame,
            [this] { m_frame.importVueFromGob(); });
    connect(m_importOldFileAction, &QAction::triggered, &m_frame,
            [this] { m_frame.importOldFile(); });
    on(m_exportVueAction, &W::exportVue);
    on(m_closeAction, &W::closeWindow);
    on(m_closeAllAction, &W::closeAllWindows);
    on(m_exitAction, &W::exitProgram);
    // The frame's recent files, shown above Exit each time the menu opens.
    auto *recentFiles = new RecentFilesMenu(*m_fileMenu, *exitSeparator, this);
    recentFiles->setObjectName(QStringLiteral("recentFiles"));
    // The list is fetched from the frame at each opening, so files opened through another window
    // appear here without any signal between the windows.
    connect(m_fileMenu, &QMenu::aboutToShow, recentFiles,
            [this, recentFiles] { recentFiles->show(m_frame.recentFiles()); });
    connect(recentFiles, &RecentFilesMenu::fileChosen, &m_frame,
            [this](const QString &path) { m_frame.openRecentFile(path); });

    // Has to come before buildAuthoringActions(), which adds a separator and Preferences to
    // m_editMenu.
    buildEditMenu();

    m_viewMenu = makeMenu(this, "viewMenu", QStringLiteral("&View"));
    m_zoomInAction = addMenuItem(m_viewMenu, "zoomInAction", QStringLiteral("Zoom &In"));
    m_zoomOutAction = addMenuItem(m_viewMenu, "zoomOutAction", QStringLiteral("Zoom &Out"));
    m_resetViewAction
        = addMenuItem(m_viewMenu, "resetViewAction", QStringLiteral("&Reset Display"));
    m_fitPathAction = addMenuItem(m_viewMenu, "fitPathAction", QStringLiteral("&Fit Path"));
    m_fitLevelAction = addMenuItem(m_viewMenu, "fitLevelAction", QStringLiteral("Fit &Level"));
    m_viewMenu->addSeparator();
    m_gridMenu = makeSubmenu(m_viewMenu, "gridMenu", QStringLiteral("Grid"));
    m_gridAction = addCheckItem(m_gridMenu, "gridAction", QStringLiteral("On"), false);
    m_gridMenu->addSeparator();
    m_increaseGridAction
        = addMenuItem(m_gridMenu, "increaseGridAction", QStringLiteral("Increase Size"));
    m_decreaseGridAction
        = addMenuItem(m_gridMenu, "decreaseGridAction", QStringLiteral("Decrease Size"));
    m_toolbarsMenu = makeSubmenu(m_viewMenu, "toolbarsMenu", QStringLiteral("Toolbars"));
    // "View" and "VUE Data" are the frame's toolbars; "Vertex Editor" is this window's panel.
    m_standardToolbarAction
        = addCheckItem(m_toolbarsMenu, "standardToolbarAction", QStringLiteral("View"), true);
    m_pathToolbarAction
        = addCheckItem(m_toolbarsMenu, "pathToolbarAction", QStringLiteral("VUE Data"), true);
    // Starts checked. Its toggled() signal is connected further down, so this first state does not
    // call showVertexPanel().
    m_vertexEditorAction
        = addCheckItem(m_toolbarsMenu, "vertexEditorAction", QStringLiteral("Vertex Editor"), true);
    m_sideViewAction
        = addCheckItem(m_viewMenu, "sideViewAction", QStringLiteral("Side View"), false);
    m_sideViewAction->setShortcut(QKeySequence(Qt::Key_H));
    m_eyeViewAction
        = addCheckItem(m_viewMenu, "eyeViewAction", QStringLiteral("Object's-Eye View"), false);
    m_threeDViewAction
        = addCheckItem(m_viewMenu, "threeDViewAction", QStringLiteral("3D View"), false);
    m_threeDViewAction->setShortcut(QKeySequence(Qt::Key_D));
    // The ellipsis is outside Latin-1 and takes three bytes in UTF-8, so the narrow literal is
    // decoded with fromUtf8().
    m_objectModelAction
        = addMenuItem(m_viewMenu, "objectModelAction", QString::fromUtf8("Object Model\u2026"));
    m_viewMenu->addSeparator();
    m_previewAction = addMenuItem(m_viewMenu, "previewAction", QStringLiteral("&Preview Motion"),
                                  QKeySequence(Qt::Key_P));
    m_viewMenu->addSeparator();
    m_coloursAction = addMenuItem(m_viewMenu, "coloursAction", QStringLiteral("Color Selection"));
    // The three view items use toggled(), which also fires when code changes the check mark.
    // Calling setChecked() on one of them therefore shows or hides its view, just as a click does.
    connect(m_sideViewAction, &QAction::toggled, this, &W::showSideView);
    connect(m_eyeViewAction, &QAction::toggled, this, &W::showEyeView);
    connect(m_threeDViewAction, &QAction::toggled, this, &W::showThreeDView);
    on(m_objectModelAction, &W::chooseObjectModel);
    // Plain keys act while the drawing surface has the focus, so that they still type into the
    // vertex grid; the menu shows them all the same.
    setSurfaceKeys(m_topView->surface(), m_zoomInAction,
                   {QKeySequence(Qt::Key_Plus), QKeySequence(Qt::Key_Equal)});
    // Minus and underscore share a key on many keyboards, so zooming out works with or without
    // Shift. Plus and equals are paired for zooming in for the same reason.
    setSurfaceKeys(m_topView->surface(), m_zoomOutAction,
                   {QKeySequence(Qt::Key_Minus), QKeySequence(Qt::Key_Underscore)});
    setSurfaceKeys(m_topView->surface(), m_resetViewAction, {QKeySequence(Qt::Key_Home)});
    setSurfaceKeys(m_topView->surface(), m_fitPathAction, {QKeySequence(Qt::Key_F)});
    // Shift+F and plain F are separate key sequences, so Fit Level and Fit Path do not clash on
    // the same surface.
    setSurfaceKeys(m_topView->surface(), m_fitLevelAction, {QKeySequence(Qt::SHIFT | Qt::Key_F)});
    setSurfaceKeys(m_topView->surface(), m_gridAction, {QKeySequence(Qt::Key_G)});
    setSurfaceKeys(m_topView->surface(), m_increaseGridAction,
                   {QKeySequence(Qt::Key_BracketRight)});
    setSurfaceKeys(m_topView->surface(), m_decreaseGridAction, {QKeySequence(Qt::Key_BracketLeft)});
    on(m_fitPathAction, &W::fitPath);
    on(m_fitLevelAction, &W::fitLevel);
    on(m_zoomInAction, &W::zoomIn);
    on(m_zoomOutAction, &W::zoomOut);
    on(m_resetViewAction, &W::resetView);
    // Connected to triggered(), which setChecked() does not emit. Code can therefore correct the
    // check mark without switching the grid again.
    on(m_gridAction, &W::toggleGrid);
    on(m_increaseGridAction, &W::increaseGridSpacing);
    on(m_decreaseGridAction, &W::decreaseGridSpacing);
    on(m_standardToolbarAction, &W::toggleStandardToolbar);
    on(m_pathToolbarAction, &W::togglePathToolbar);
    connect(m_vertexEditorAction, &QAction::toggled, this, &W::showVertexPanel);
    on(m_coloursAction, &W::chooseColours);
    on(m_previewAction, &W::previewMotion);
    // Runs just before the submenu appears, which is the moment to bring its check marks in line
    // with the toolbars. Two of them belong to the frame and can change without this window.
    connect(m_toolbarsMenu, &QMenu::aboutToShow, this, &W::showToolbarChecks);

    m_vueMenu = makeMenu(this, "vueMenu", QStringLiteral("VUE &Data"));
    m_mirrorAction = addMenuItem(m_vueMenu, "mirrorAction", QStringLiteral("&Mirror..."),
                                 QKeySequence(Qt::CTRL | Qt::Key_M));
    m_rotateAction = addMenuItem(m_vueMenu, "rotateAction", QStringLiteral("&Rotate..."),
                                 QKeySequence(Qt::CTRL | Qt::Key_R));
    // Ctrl+C holds until applyCommandKeys() runs; the preference for standard clipboard keys then
    // decides what Scale keeps.
    m_scaleAction = addMenuItem(m_vueMenu, "scaleAction", QStringLiteral("&Scale..."),
                                QKeySequence(Qt::CTRL | Qt::Key_C));
    m_translateAction = addMenuItem(m_vueMenu, "translateAction", QStringLiteral("&Translate..."),
                                    QKeySequence(Qt::CTRL | Qt::Key_T));
    // buildAuthoringActions() finds this separator as the action directly before Information. An
    // item added between the two would be taken for the separator, and Retime and Set Height would
    // land in the wrong place.
    m_vueMenu->addSeparator();
    m_pathInfoAction = addMenuItem(m_vueMenu, "pathInfoAction", QStringLiteral("&Information..."));
    on(m_mirrorAction, &W::mirrorPath);
    on(m_rotateAction, &W::rotatePath);
    on(m_scaleAction, &W::scalePath);
    on(m_translateAction, &W::translatePath);
    m_checkPathAction = addMenuItem(m_vueMenu, "checkPathAction", QStringLiteral("&Check Path..."));
    on(m_pathInfoAction, &W::showPathInfo);
    on(m_checkPathAction, &W::checkPath);

    m_levelMenu = makeMenu(this, "levelMenu", QStringLiteral("&LEV File"));
    m_importLevelAction = addMenuItem(m_levelMenu, "importLevelAction",
                                      QStringLiteral("&Import Dark Forces LEV File"));
    m_importLevelFromGobAction = addMenuItem(m_levelMenu, "importLevelFromGobAction",
                                             QStringLiteral("Import LEV from &GOB..."));
    on(m_importLevelFromGobAction, &W::importLevelFromGob);
    m_levelMenu->addSeparator();
    m_levelBackdropAction
        = addCheckItem(m_levelMenu, "levelBackdropAction", QStringLiteral("&Show LEV File"), false);
    m_drawLayerMenu = makeSubmenu(m_levelMenu, "drawLayerMenu", QStringLiteral("Draw Layer"));
    m_drawLayerGroup = new QActionGroup(this);
    // Checking one layer clears the one checked before, so the menu shows at most one layer as
    // drawn.
    m_drawLayerGroup->setExclusive(true);
    // Object names and captions are parallel tables: index i stands for layer i - 4 in both, and
    // in m_drawLayerActions as well. A change to the range has to touch both tables, the loop
    // bound and that array.
    static const char *const layerNames[]
        = {"drawLayerAction-4", "drawLayerAction-3", "drawLayerAction-2",
           "drawLayerAction-1", "drawLayerAction0",  "drawLayerAction+1",
           "drawLayerAction+2", "drawLayerAction+3", "drawLayerAction+4"};
    static const char *const layerCaptions[]
        = {"-4", "-3", "-2", "-1", "0", "+1", "+2", "+3", "+4"};
    for (int i = 0; i < 9; ++i) {
        // Index 0 gives layer -4, index 4 gives layer 0, which starts checked, and index 8 gives
        // layer +4.
        const int layer = i - 4;
        QAction *item = addCheckItem(m_drawLayerMenu, layerNames[i],
                                     QLatin1String(layerCaptions[i]), layer == 0);
        m_drawLayerGroup->addAction(item);
        m_drawLayerActions[static_cast<std::size_t>(i)] = item;
        // The layer is captured by value, so each item keeps its own number after the loop has
        // moved on. As triggered() ignores setChecked(), marking an item from code does not call
        // setDrawLayer() again.
        connect(item, &QAction::triggered, this, [this, layer] { setDrawLayer(layer); });
    }
    on(m_importLevelAction, &W::importLevel);
    // The item flips its own check mark; the backdrop follows it.
    connect(m_levelBackdropAction, &QAction::triggered, this, [this](bool shown) {
        // This is a plain assignment to the backdrop that notifies nobody, hence the explicit
        // repaint after it.
        m_level.backdrop().showLev = shown;
        requestRepaint();
    });

    // Needs no title because it is opened at the pointer and not from a menu bar.
    m_surfaceMenu = makeMenu(this, "surfaceMenu", QString());
    m_addVertexAction = addMenuItem(m_surfaceMenu, "addVertexAction", QStringLiteral("Add Vertex"));
    m_removeVertexAction
        = addMenuItem(m_surfaceMenu, "removeVertexAction", QStringLiteral("Remove Vertex"));
    m_insertVertexAction
        = addMenuItem(m_surfaceMenu, "insertVertexAction", QStringLiteral("Insert Vertex"));
    m_surfaceMenu->addSeparator();
    // The zoom and grid items here are actions of their own, not those of the View menu, though
    // they run the same slots. They carry no keys, so a key press still has a single action to go
    // to.
    m_surfaceZoomInAction
        = addMenuItem(m_surfaceMenu, "surfaceZoomInAction", QStringLiteral("Zoom In"));
    m_surfaceZoomOutAction
        = addMenuItem(m_surfaceMenu, "surfaceZoomOutAction", QStringLiteral("Zoom Out"));
    m_surfaceMenu->addSeparator();
    m_surfaceGridMenu = makeSubmenu(m_surfaceMenu, "surfaceGridMenu", QStringLiteral("Grid"));
    // Has its own check mark beside that of m_gridAction. Both stand for the same grid, so code
    // that changes the grid has to update the two together.
    m_surfaceGridAction
        = addCheckItem(m_surfaceGridMenu, "surfaceGridAction", QStringLiteral("On"), false);
    m_surfaceGridMenu->addSeparator();
    m_surfaceIncreaseGridAction = addMenuItem(m_surfaceGridMenu, "surfaceIncreaseGridAction",
                                              QStringLiteral("Increase Size"));
    m_surfaceDecreaseGridAction = addMenuItem(m_surfaceGridMenu, "surfaceDecreaseGridAction",
                                              QStringLiteral("Decrease Size"));
    on(m_addVertexAction, &W::startAddingVertex);
    on(m_removeVertexAction, &W::removeSelectedVertex);
    on(m_insertVertexAction, &W::insertVertexAfterSelection);
    on(m_surfaceZoomInAction, &W::zoomIn);
    on(m_surfaceZoomOutAction, &W::zoomOut);
    on(m_surfaceGridAction, &W::toggleGrid);
    on(m_surfaceIncreaseGridAction, &W::increaseGridSpacing);
    on(m_surfaceDecreaseGridAction, &W::decreaseGridSpacing);
    // Called before each opening, so the items can be enabled for the state the window is in at
    // that moment.
    connect(m_surfaceMenu, &QMenu::aboutToShow, this, &W::enableSurfaceMenu);
    // popup() expects global screen coordinates, so menuRequested() has to deliver them. Unlike
    // exec(), it returns at once, and the chosen item arrives later through its own triggered()
    // signal.
    connect(m_topView, &TopViewWidget::menuRequested, m_surfaceMenu,
            [this](const QPoint &at) { m_surfaceMenu->popup(at); });

    buildAuthoringActions();
}

// --- authoring: Retime and Set Height in VUE Data, Preferences in Edit, and the keys of Scale
// and Exit as the preferences give them ---
void DocumentWindow::buildAuthoringActions()
{
    // The menu holds Mirror, Rotate, Scale, Translate, the separator, Information and Check Path
    // at this point. Information is at index 5, so index 4 is the separator. If Information were
    // not found, value() would give null and insertActions() would append at the end.
    QAction *beforeInformation = m_vueMenu->actions().value(
        m_vueMenu->actions().indexOf(m_pathInfoAction) - 1); // the separator above Information
    // The window is the parent because insertActions() does not take ownership of the actions it
    // places.
    m_retimeAction = new QAction(QStringLiteral("R&etime..."), this);
    m_retimeAction->setObjectName(QStringLiteral("retimeAction"));
    m_setHeightAction = new QAction(QStringLiteral("Set &Height..."), this);
    m_setHeightAction->setObjectName(QStringLiteral("setHeightAction"));
    // Retime and Set Height land after Translate and above the separator, in the order of this
    // list.
    m_vueMenu->insertActions(beforeInformation, {m_retimeAction, m_setHeightAction});
    m_editMenu->addSeparator();
    m_preferencesAction
        = addMenuItem(m_editMenu, "preferencesAction", QStringLiteral("&Preferences..."));
    connect(m_retimeAction, &QAction::triggered, this, &DocumentWindow::retimePath);
    connect(m_setHeightAction, &QAction::triggered, this, &DocumentWindow::setHeight);
    connect(m_preferencesAction, &QAction::triggered, this, &DocumentWindow::editPreferences);
    buildClipboardActions(); // DocumentWindowClipboard.cpp
    // Stays last, so that the keys given by the preferences override the ones set while the menus
    // were built.
    applyCommandKeys(m_frame.context().preferences().standardClipboardKeys);
}

} // namespace kinora
