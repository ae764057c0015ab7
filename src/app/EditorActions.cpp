/*
 * Builds the editor's actions and menus once and connects each to its command. Document commands
 * look up the frame's active window at the moment they are triggered, so one set of actions serves
 * whichever window is active, while commands that make windows or close them all go straight to
 * the frame. State flows the other way through follow(), which reads a window and sets enabled
 * states, checks, captions and the layer submenu without changing the window. Commands listen to
 * triggered and never to toggled, so those refreshes run nothing. The constructor must finish
 * before follow(), attachKeys() or applyCommandKeys() is called, as they use the actions without
 * testing for null.
 */
#include "app/EditorActions.h"

#include "app/ActionTips.h"
#include "app/ClipboardCommands.h"
#include "app/DocumentWindow.h"
#include "app/MainWindow.h"
#include "app/PathCommands.h"
#include "app/RecentFilesMenu.h"
#include "level/LevelBackdrop.h"
#include "settings/Preferences.h"
#include "ui/MenuItems.h"

#include <QAction>
#include <QActionGroup>
#include <QIcon>
#include <QKeyEvent>
#include <QMenu>

#include <algorithm>

namespace kinora {

namespace {

// A picture for the action's toolbar button; the menus show none, as they always have.
void setToolbarPicture(QAction *action, const char *picture)
{
    // The name is completed to a Qt resource path: "new.svg" becomes ":/kinora/new.svg".
    action->setIcon(QIcon(QStringLiteral(":/kinora/") + QLatin1String(picture)));
    action->setIconVisibleInMenu(false);
}

bool menuHasShortcut(const QMenu &menu, const QKeySequence &pressed)
{
    // Searches depth first, so an item in a submenu such as Grid or Toolbars counts too. A
    // disabled item is passed over and the search goes on. Every key of an item is compared, not
    // just its first: Ctrl+Y finds Redo although Ctrl+Shift+Z is listed before it.
    for (const QAction *action : menu.actions()) {
        if (action->menu() && menuHasShortcut(*action->menu(), pressed))
            return true;
        // A key of the drawing surface alone leaves the other controls their own keys.
        if (action->isEnabled() && action->shortcutContext() != Qt::WidgetShortcut
            && action->shortcuts().contains(pressed))
            return true;
    }
    return false;
}

// A layer as the menu names it: "-4", "0", "+1".
QString layerCaption(int layer)
{
    return layer > 0 ? QStringLiteral("+%1").arg(layer) : QString::number(layer);
}

const QString FrameImportCaption = QStringLiteral("&Import VUE...");
const QString DocumentImportCaption = QStringLiteral("&Import VUE File...");

} // namespace

EditorActions::EditorActions(MainWindow &frame)
    : QObject(&frame)
    , m_frame(frame)
{
    setObjectName(QStringLiteral("editorActions"));
    // The order matters. The surface menu reuses the zoom and grid actions that buildViewMenu()
    // creates, and the clipboard actions go into the Edit menu above Preferences, together with
    // Insert Vertex, which buildSurfaceMenu() creates. Moving a step up would hand a null action
    // or menu to a later one.
    buildFileMenu();
    buildEditMenu();
    buildViewMenu();
    buildVueMenu();
    buildLevelMenu();
    buildSurfaceMenu();
    buildClipboardActions();
}

void EditorActions::route(QAction *action, void (DocumentWindow::*slot)())
{
    // The window is looked up when the action fires, not when it is connected, so nothing has to
    // be reconnected as windows open, close or change places. With no active window the command
    // does nothing. Passing this object as the context ends the connection when it is destroyed.
    connect(action, &QAction::triggered, this, [this, slot] {
        if (DocumentWindow *window = m_frame.activeDocument())
            (window->*slot)();
    });
}

void EditorActions::route(QAction *action, void (PathCommands::*command)())
{
    // The window is asked for its PathCommands only when the action fires, so no pointer to a
    // window's command object is kept here that could outlive the window.
    connect(action, &QAction::triggered, this, [this, command] {
        if (DocumentWindow *window = m_frame.activeDocument())
            (window->pathCommands().*command)();
    });
}

void EditorActions::route(QAction *action, void (ClipboardCommands::*command)())
{
    connect(action, &QAction::triggered, this, [this, command] {
        if (DocumentWindow *window = m_frame.activeDocument())
            (window->clipboardCommands().*command)();
    });
}

void EditorActions::routeCheck(QAction *action, void (DocumentWindow::*slot)(bool))
{
    // Triggered, not toggled: the check that follow() sets runs nothing.
    connect(action, &QAction::triggered, this, [this, slot](bool checked) {
        // Qt has already flipped the check when triggered arrives. With a window, the slot
        // receives the new value. Without one there is nothing to show or hide, so follow(nullptr)
        // puts the checks back: Side View, just checked by the click, becomes unchecked again.
        if (DocumentWindow *window = m_frame.activeDocument())
            (window->*slot)(checked);
        else
            follow(nullptr);
    });
}

void EditorActions::buildFileMenu()
{
    m_fileMenu = makeMenu(&m_frame, "documentFileMenu", QStringLiteral("&File"));
    newAction = addMenuItem(m_fileMenu, "newAction", QStringLiteral("&New"),
                            QKeySequence(Qt::CTRL | Qt::Key_N));
    openAction = addMenuItem(m_fileMenu, "openAction", QStringLiteral("&Open..."),
                             QKeySequence(Qt::CTRL | Qt::Key_O));
    saveAction = addMenuItem(m_fileMenu, "saveAction", QStringLiteral("&Save"),
                             QKeySequence(Qt::CTRL | Qt::Key_S));
    saveAsAction = addMenuItem(m_fileMenu, "saveAsAction", QStringLiteral("Save &As..."));
    m_fileMenu->addSeparator();
    // The action starts with the document caption; nameImportForDocument() switches it when the
    // frame's own File menu is to show it.
    importVueAction = addMenuItem(m_fileMenu, "importVueAction", DocumentImportCaption);
    importVueFromGobAction = addMenuItem(m_fileMenu, "importVueFromGobAction",
                                         QStringLiteral("Import VUE from &GOB..."));
    importOldFileAction = addMenuItem(m_fileMenu, "importOldFileAction",
                                      QStringLiteral("I&mport Old Kinora File..."));
    exportVueAction
        = addMenuItem(m_fileMenu, "exportVueAction", QStringLiteral("&Export VUE File..."));
    m_fileMenu->addSeparator();
    closeAction = addMenuItem(m_fileMenu, "closeAction", QStringLiteral("&Close"));
    closeAllAction = addMenuItem(m_fileMenu, "closeAllAction", QStringLiteral("C&lose All"));
    // Kept in a variable because the recent files need a fixed item to be placed against; the list
    // itself changes between openings of the menu.
    QAction *exitSeparator = m_fileMenu->addSeparator();
    exitAction = addMenuItem(m_fileMenu, "exitAction", QStringLiteral("E&xit"),
                             QKeySequence(Qt::CTRL | Qt::Key_X));
    setToolbarPicture(newAction, "new.svg");
    setToolbarPicture(openAction, "open.svg");
    setToolbarPicture(saveAction, "save.svg");
    // A toolbar button shows the icon text where a menu shows the text. Set explicitly, it also
    // stays the same when nameImportForDocument() changes the caption of the import action.
    importVueAction->setIconText(QStringLiteral("DF Import"));
    exportVueAction->setIconText(QStringLiteral("DF Export"));

    // The commands that make windows, or act on all of them, are the frame's.
    MainWindow *frame = &m_frame;
    connect(newAction, &QAction::triggered, frame, &MainWindow::newDocument);
    connect(openAction, &QAction::triggered, frame, &MainWindow::openDocument);
    connect(importVueAction, &QAction::triggered, frame, &MainWindow::importVue);
    connect(importVueFromGobAction, &QAction::triggered, frame, &MainWindow::importVueFromGob);
    connect(importOldFileAction, &QAction::triggered, frame, &MainWindow::importOldFile);
    connect(closeAllAction, &QAction::triggered, frame, &MainWindow::closeAllWindows);
    connect(exitAction, &QAction::triggered, frame, &MainWindow::exitProgram);
    // Save and Save As tell whether they wrote; a menu item has no use for the answer.
    connect(saveAction, &QAction::triggered, this, [this] {
        if (DocumentWindow *window = m_frame.activeDocument())
            window->save();
    });
    connect(saveAsAction, &QAction::triggered, this, [this] {
        if (DocumentWindow *window = m_frame.activeDocument())
            window->saveAs();
    });
    route(exportVueAction, &DocumentWindow::exportVue);
    route(closeAction, &DocumentWindow::closeWindow);

    // The frame's recent files, shown above Exit each time the menu opens.
    m_recentFiles = new RecentFilesMenu(*m_fileMenu, *exitSeparator, this);
    m_recentFiles->setObjectName(QStringLiteral("documentRecentFiles"));
    connect(m_fileMenu, &QMenu::aboutToShow, m_recentFiles,
            [this] { m_recentFiles->show(m_frame.recentFiles()); });
    connect(m_recentFiles, &RecentFilesMenu::fileChosen, frame, &MainWindow::openRecentFile);
}

void EditorActions::buildEditMenu()
{
    m_editMenu = makeMenu(&m_frame, "editMenu", QStringLiteral("&Edit"));
    // Undo and Redo get their pictures here directly and not through setToolbarPicture(), so their
    // icons are not switched off in the menu.
    undoAction = m_editMenu->addAction(QIcon(QStringLiteral(":/kinora/editundo.svg")),
                                       QStringLiteral("&Undo"));
    undoAction->setObjectName(QStringLiteral("undoAction"));
    undoAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    redoAction = m_editMenu->addAction(QIcon(QStringLiteral(":/kinora/editredo.svg")),
                                       QStringLiteral("&Redo"));
    redoAction->setObjectName(QStringLiteral("redoAction"));
    // The order of the two keys counts: shortcut() returns the first, so Ctrl+Shift+Z is the one
    // follow() names in the tool tip, while Ctrl+Y works as well.
    redoAction->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    // The keys work wherever the focus is inside a document window (see attachKeys).
    undoAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    redoAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    route(undoAction, &DocumentWindow::undo);
    route(redoAction, &DocumentWindow::redo);
    m_editMenu->addSeparator();
    preferencesAction
        = addMenuItem(m_editMenu, "preferencesAction", QStringLiteral("&Preferences..."));
    // Preferences is reached through the active window's PathCommands, so it needs an open
    // document; follow() disables it when there is none.
    route(preferencesAction, &PathCommands::editPreferences);
}

void EditorActions::buildViewMenu()
{
    m_viewMenu = makeMenu(&m_frame, "viewMenu", QStringLiteral("&View"));
    zoomInAction = addMenuItem(m_viewMenu, "zoomInAction", QStringLiteral("Zoom &In"));
    zoomOutAction = addMenuItem(m_viewMenu, "zoomOutAction", QStringLiteral("Zoom &Out"));
    resetViewAction = addMenuItem(m_viewMenu, "resetViewAction", QStringLiteral("&Reset Display"));
    fitPathAction = addMenuItem(m_viewMenu, "fitPathAction", QStringLiteral("&Fit Path"));
    fitLevelAction = addMenuItem(m_viewMenu, "fitLevelAction", QStringLiteral("Fit &Level"));
    m_viewMenu->addSeparator();
    QMenu *gridMenu = makeSubmenu(m_viewMenu, "gridMenu", QStringLiteral("Grid"));
    // The checks given to the items in this menu are starting values. follow() and
    // showToolbarChecks() replace them with the real state of the window and the frame.
    gridAction = addCheckItem(gridMenu, "gridAction", QStringLiteral("On"), false);
    gridMenu->addSeparator();
    increaseGridAction
        = addMenuItem(gridMenu, "increaseGridAction", QStringLiteral("Increase Size"));
    decreaseGridAction
        = addMenuItem(gridMenu, "decreaseGridAction", QStringLiteral("Decrease Size"));
    QMenu *toolbarsMenu = makeSubmenu(m_viewMenu, "toolbarsMenu", QStringLiteral("Toolbars"));
    // "View" and "VUE Data" are the frame's toolbars; "Vertex Editor" is the window's panel.
    standardToolbarAction
        = addCheckItem(toolbarsMenu, "standardToolbarAction", QStringLiteral("View"), true);
    pathToolbarAction
        = addCheckItem(toolbarsMenu, "pathToolbarAction", QStringLiteral("VUE Data"), true);
    vertexEditorAction
        = addCheckItem(toolbarsMenu, "vertexEditorAction", QStringLiteral("Vertex Editor"), true);
    sideViewAction = addCheckItem(m_viewMenu, "sideViewAction", QStringLiteral("Side View"), false);
    // H is not in the surfaceKeys table below, so attachKeys() does not tie it to the drawing
    // surface, and menuHasShortcut() is not told to pass it over. The same holds for D and P.
    sideViewAction->setShortcut(QKeySequence(Qt::Key_H));
    eyeViewAction
        = addCheckItem(m_viewMenu, "eyeViewAction", QStringLiteral("Object's-Eye View"), false);
    threeDViewAction
        = addCheckItem(m_viewMenu, "threeDViewAction", QStringLiteral("3D View"), false);
    threeDViewAction->setShortcut(QKeySequence(Qt::Key_D));
    objectModelAction
        = addMenuItem(m_viewMenu, "objectModelAction", QString::fromUtf8("Object Model\u2026"));
    m_viewMenu->addSeparator();
    previewAction = addMenuItem(m_viewMenu, "previewAction", QStringLiteral("&Preview Motion"),
                                QKeySequence(Qt::Key_P));
    m_viewMenu->addSeparator();
    coloursAction = addMenuItem(m_viewMenu, "coloursAction", QStringLiteral("Color Selection"));

    // Plain keys act while the drawing surface has the focus, so that they still type into the
    // vertex grid; the menu shows them all the same.
    const std::pair<QAction *, QList<QKeySequence>> surfaceKeys[] = {
        {zoomInAction, {QKeySequence(Qt::Key_Plus), QKeySequence(Qt::Key_Equal)}},
        {zoomOutAction, {QKeySequence(Qt::Key_Minus), QKeySequence(Qt::Key_Underscore)}},
        {resetViewAction, {QKeySequence(Qt::Key_Home)}},
        {fitPathAction, {QKeySequence(Qt::Key_F)}},
        {fitLevelAction, {QKeySequence(Qt::SHIFT | Qt::Key_F)}},
        {gridAction, {QKeySequence(Qt::Key_G)}},
        {increaseGridAction, {QKeySequence(Qt::Key_BracketRight)}},
        {decreaseGridAction, {QKeySequence(Qt::Key_BracketLeft)}},
    };
    // setShortcuts() replaces whatever keys the item had, and the first of the list is the one the
    // menu shows. A WidgetShortcut acts only in a widget the action was added to, so setting the
    // context is not enough: the actions are also collected for attachKeys(), which adds them to
    // each drawing surface. A new surface key therefore belongs in this table.
    for (const auto &[action, keys] : surfaceKeys) {
        action->setShortcuts(keys);
        action->setShortcutContext(Qt::WidgetShortcut);
        m_surfaceKeyed << action;
    }
    setToolbarPicture(zoomInAction, "zoomin.svg");
    setToolbarPicture(zoomOutAction, "zoomout.svg");
    setToolbarPicture(gridAction, "grid.svg");
    setToolbarPicture(resetViewAction, "reset.svg");
    setToolbarPicture(previewAction, "animate.svg");
    setToolbarPicture(threeDViewAction, "view3d.svg");
    // The caption "On" makes sense only below the Grid submenu's title; a toolbar button needs
    // words that stand by themselves.
    gridAction->setIconText(QStringLiteral("Grid On/Off"));

    route(zoomInAction, &DocumentWindow::zoomIn);
    route(zoomOutAction, &DocumentWindow::zoomOut);
    route(resetViewAction, &DocumentWindow::resetView);
    route(fitPathAction, &DocumentWindow::fitPath);
    route(fitLevelAction, &DocumentWindow::fitLevel);
    // Grid is checkable but goes through route(), as toggleGrid() takes no value and flips the
    // window's own state. The click flips the check as well, so the two agree as long as follow()
    // had set the check from the window before.
    route(gridAction, &DocumentWindow::toggleGrid);
    route(increaseGridAction, &DocumentWindow::increaseGridSpacing);
    route(decreaseGridAction, &DocumentWindow::decreaseGridSpacing);
    // These two toolbars belong to the frame, so they work without a document and are not routed.
    // After the call the checks are read back from the frame, so they show what it reports and not
    // what the click asked for.
    connect(standardToolbarAction, &QAction::triggered, this, [this](bool shown) {
        m_frame.showStandardToolbar(shown);
        showToolbarChecks();
    });
    connect(pathToolbarAction, &QAction::triggered, this, [this](bool shown) {
        m_frame.showPathToolbar(shown);
        showToolbarChecks();
    });
    // Read again at each opening, in case a toolbar was shown or hidden by some way other than
    // these items.
    connect(toolbarsMenu, &QMenu::aboutToShow, this, &EditorActions::showToolbarChecks);
    routeCheck(vertexEditorAction, &DocumentWindow::showVertexPanel);
    routeCheck(sideViewAction, &DocumentWindow::showSideView);
    routeCheck(eyeViewAction, &DocumentWindow::showEyeView);
    routeCheck(threeDViewAction, &DocumentWindow::showThreeDView);
    route(objectModelAction, &DocumentWindow::chooseObjectModel);
    route(previewAction, &DocumentWindow::previewMotion);
    route(coloursAction, &DocumentWindow::chooseColours);
}

void EditorActions::buildVueMenu()
{
    m_vueMenu = makeMenu(&m_frame, "vueMenu", QStringLiteral("VUE &Data"));
    mirrorAction = addMenuItem(m_vueMenu, "mirrorAction", QStringLiteral("&Mirror..."),
                               QKeySequence(Qt::CTRL | Qt::Key_M));
    rotateAction = addMenuItem(m_vueMenu, "rotateAction", QStringLiteral("&Rotate..."),
                               QKeySequence(Qt::CTRL | Qt::Key_R));
    // This key and Exit's Ctrl+X are starting values. They are also the usual keys of Copy and
    // Cut, so applyCommandKeys() sets both again according to the clipboard preference.
    scaleAction = addMenuItem(m_vueMenu, "scaleAction", QStringLiteral("&Scale..."),
                              QKeySequence(Qt::CTRL | Qt::Key_C));
    translateAction = addMenuItem(m_vueMenu, "translateAction", QStringLiteral("&Translate..."),
                                  QKeySequence(Qt::CTRL | Qt::Key_T));
    retimeAction = addMenuItem(m_vueMenu, "retimeAction", QStringLiteral("R&etime..."));
    setHeightAction = addMenuItem(m_vueMenu, "setHeightAction", QStringLiteral("Set &Height..."));
    m_vueMenu->addSeparator();
    pathInfoAction = addMenuItem(m_vueMenu, "pathInfoAction", QStringLiteral("&Information..."));
    checkPathAction = addMenuItem(m_vueMenu, "checkPathAction", QStringLiteral("&Check Path..."));
    setToolbarPicture(mirrorAction, "mirror.svg");
    setToolbarPicture(rotateAction, "rotate.svg");
    setToolbarPicture(scaleAction, "scale.svg");
    setToolbarPicture(translateAction, "translate.svg");
    route(mirrorAction, &PathCommands::mirrorPath);
    route(rotateAction, &PathCommands::rotatePath);
    route(scaleAction, &PathCommands::scalePath);
    route(translateAction, &PathCommands::translatePath);
    route(pathInfoAction, &DocumentWindow::showPathInfo);
    route(checkPathAction, &PathCommands::checkPath);
    route(retimeAction, &PathCommands::retimePath);
    route(setHeightAction, &PathCommands::setHeight);
}

void EditorActions::buildLevelMenu()
{
    m_levelMenu = makeMenu(&m_frame, "levelMenu", QStringLiteral("&LEV File"));
    importLevelAction = addMenuItem(m_levelMenu, "importLevelAction",
                                    QStringLiteral("&Import Dark Forces LEV File"));
    importLevelFromGobAction = addMenuItem(m_levelMenu, "importLevelFromGobAction",
                                           QStringLiteral("Import LEV from &GOB..."));
    m_levelMenu->addSeparator();
    levelBackdropAction
        = addCheckItem(m_levelMenu, "levelBackdropAction", QStringLiteral("&Show LEV File"), false);
    m_drawLayerMenu = makeSubmenu(m_levelMenu, "drawLayerMenu", QStringLiteral("Draw Layer"));
    // The exclusive group lets one Draw Layer item at most be checked: choosing "+1" while "0" is
    // checked unchecks "0". The Show Layer items stay out of it, since several layers may be shown
    // at once.
    m_drawLayerGroup = new QActionGroup(this);
    m_drawLayerGroup->setExclusive(true);
    // Fills the submenu before any window exists. The submenu and the group must both be there by
    // now, because listLayers() adds its items to them.
    listLayers(nullptr);
    route(importLevelAction, &DocumentWindow::importLevel);
    route(importLevelFromGobAction, &DocumentWindow::importLevelFromGob);
    routeCheck(levelBackdropAction, &DocumentWindow::showLevelBackdrop);
}

void EditorActions::buildSurfaceMenu()
{
    // The same commands as the View menu's where it offers the same.
    m_surfaceMenu = makeMenu(&m_frame, "surfaceMenu", QString());
    addVertexAction = addMenuItem(m_surfaceMenu, "addVertexAction", QStringLiteral("Add Vertex"));
    removeVertexAction
        = addMenuItem(m_surfaceMenu, "removeVertexAction", QStringLiteral("Remove Vertex"));
    insertVertexAction
        = addMenuItem(m_surfaceMenu, "insertVertexAction", QStringLiteral("Insert Vertex"));
    m_surfaceMenu->addSeparator();
    m_surfaceMenu->addAction(zoomInAction);
    m_surfaceMenu->addAction(zoomOutAction);
    m_surfaceMenu->addSeparator();
    QMenu *grid = makeSubmenu(m_surfaceMenu, "surfaceGridMenu", QStringLiteral("Grid"));
    grid->addAction(gridAction);
    grid->addSeparator();
    grid->addAction(increaseGridAction);
    grid->addAction(decreaseGridAction);
    setToolbarPicture(addVertexAction, "newvertex.svg");
    route(addVertexAction, &DocumentWindow::startAddingVertex);
    route(removeVertexAction, &DocumentWindow::removeSelectedVertex);
    route(insertVertexAction, &DocumentWindow::insertVertexAfterSelection);
    // Whether Insert Vertex is offered depends on the selection as the menu opens.
    connect(m_surfaceMenu, &QMenu::aboutToShow, this, [this] { follow(m_frame.activeDocument()); });

    // The path toolbar's buttons for text typed into the vertex grid.
    applyEditsAction = new QAction(QStringLiteral("Accept Changes"), this);
    // These two are put in none of the menus here, so hasMenuShortcut() does not find them. Their
    // parent is this object, which deletes them with itself.
    applyEditsAction->setObjectName(QStringLiteral("applyEditsAction"));
    setToolbarPicture(applyEditsAction, "accept.svg");
    revertEditsAction = new QAction(QStringLiteral("Undo Changes"), this);
    revertEditsAction->setObjectName(QStringLiteral("revertEditsAction"));
    setToolbarPicture(revertEditsAction, "undo.svg");
    route(applyEditsAction, &DocumentWindow::applyVertexEdits);
    route(revertEditsAction, &DocumentWindow::revertVertexEdits);
}

QList<QMenu *> EditorActions::documentMenus() const
{
    // hasMenuShortcut() searches this same list, so a menu left out would lose its keys there as
    // well as its place in the menu bar. The surface menu is absent, but its zoom and grid actions
    // are found through the View menu.
    return {m_fileMenu, m_editMenu, m_viewMenu, m_vueMenu, m_levelMenu};
}

void EditorActions::showToolbarChecks()
{
    standardToolbarAction->setChecked(m_frame.standardToolbarShown());
    pathToolbarAction->setChecked(m_frame.pathToolbarShown());
}

void EditorActions::follow(const DocumentWindow *window)
{
    const bool open = window != nullptr;
    // Without a document window only the frame's own commands are offered.
    for (QAction *action : {saveAction,          saveAsAction,       exportVueAction,
                            closeAction,         zoomInAction,       zoomOutAction,
                            resetViewAction,     fitPathAction,      fitLevelAction,
                            gridAction,          increaseGridAction, decreaseGridAction,
                            vertexEditorAction,  sideViewAction,     eyeViewAction,
                            threeDViewAction,    objectModelAction,  previewAction,
                            coloursAction,       mirrorAction,       rotateAction,
                            scaleAction,         translateAction,    pathInfoAction,
                            checkPathAction,     importLevelAction,  importLevelFromGobAction,
                            levelBackdropAction, addVertexAction,    removeVertexAction,
                            retimeAction,        setHeightAction,    preferencesAction})
        action->setEnabled(open);
    // This must come before the loop over the Show items, because it may delete the old items and
    // create others. Disabling the group covers the Draw items; the Show items are outside the
    // group and are set one by one.
    listLayers(window);
    m_drawLayerGroup->setEnabled(open);
    for (QAction *item : m_showLayerActions)
        item->setEnabled(open);
    showToolbarChecks();

    // Without a window a default-built offer is used, so the lines below need no separate case and
    // the captions are set the same way.
    const DocumentWindow::UndoOffer undo = open ? window->undoOffer() : DocumentWindow::UndoOffer();
    undoAction->setEnabled(undo.canUndo);
    redoAction->setEnabled(undo.canRedo);
    // The caption is rebuilt from the plain word each time, so step names do not pile up. With the
    // step "Move" the text is "&Undo Move", and the tip made from it below, with the mnemonic mark
    // removed, reads "Undo Move (Ctrl+Z)". The texts must be set before the tips, which read them
    // back from the actions.
    undoAction->setText(undo.undoText.isEmpty() ? QStringLiteral("&Undo")
                                                : QStringLiteral("&Undo ") + undo.undoText);
    redoAction->setText(undo.redoText.isEmpty() ? QStringLiteral("&Redo")
                                                : QStringLiteral("&Redo ") + undo.redoText);
    // The buttons' tips name the step too, with the key.
    for (QAction *action : {undoAction, redoAction})
        action->setToolTip(QString(action->text()).remove(QLatin1Char('&')) + QStringLiteral(" (")
                           + action->shortcut().toString(QKeySequence::NativeText)
                           + QLatin1Char(')'));
    // Testing open first keeps a null window from being dereferenced; the lines below rely on the
    // same short circuit.
    const bool pending = open && window->hasPendingVertexEdits();
    applyEditsAction->setEnabled(pending);
    revertEditsAction->setEnabled(pending);
    // Insert Vertex is missing from the long list above because an open window is not enough for
    // it: the window must also say that a vertex can be inserted now.
    insertVertexAction->setEnabled(open && window->canInsertVertex());
    for (QAction *action : {copyAction, cutAction, pasteAction, duplicateAction, selectAllAction})
        action->setEnabled(open);

    gridAction->setChecked(open && window->view().gridOn);
    // This check runs opposite to its neighbours: without a window it is on, as when the item was
    // created, while the other views and the grid show off.
    vertexEditorAction->setChecked(!open || window->vertexPanelShown());
    sideViewAction->setChecked(open && window->sideViewShown());
    eyeViewAction->setChecked(open && window->eyeViewShown());
    threeDViewAction->setChecked(open && window->threeDViewShown());
    levelBackdropAction->setChecked(open && window->backdrop().showLev);
    const int current = open ? window->backdrop().drawLayer : 0;
    // A current layer the list lacks (one remembered for another level) leaves no item checked.
    if (QAction *checked = m_drawLayerGroup->checkedAction())
        checked->setChecked(false);
    // The reference below needs a vector to bind to in either case. Without a window it is this
    // empty one, so no layer counts as shown.
    static const std::vector<std::int32_t> none;
    const std::vector<std::int32_t> &shown = open ? window->backdrop().shownLayers : none;
    // One index serves three lists: the layer numbers, their Draw items and, when listed, their
    // Show items. listLayers() fills them in the same order, and this loop breaks if one of them
    // is reordered alone.
    for (std::size_t i = 0; i < m_listedLayers.size(); ++i) {
        const int layer = m_listedLayers[i];
        if (layer == current)
            m_drawLayerActions[i]->setChecked(true);
        if (!m_showItemsListed)
            continue;
        // The current layer is always drawn: its Show item is checked and not offered.
        QAction *show = m_showLayerActions[i];
        // The binary search needs shownLayers in ascending order; an unsorted list could leave a
        // shown layer unchecked. With current layer 1 and shown layers -1 and 2, the items for -1,
        // 1 and 2 are checked, 0 is not, and only the item for 1 is disabled.
        show->setChecked(layer == current || std::ranges::binary_search(shown, layer));
        show->setEnabled(layer != current);
    }
}

void EditorActions::listLayers(const DocumentWindow *window)
{
    // The wanted list is worked out first and the menu is touched only if it differs. The level is
    // read only when the window reports one loaded, so a null window is never dereferenced.
    std::vector<int> layers;
    if (window && window->backdrop().levLoaded)
        for (const std::int32_t layer : sectorLayers(window->backdrop()))
            layers.push_back(layer);
    // Without a level (or with one that has no sectors) the layers the game's levels use are
    // offered, so that a layer may be chosen before its level is read.
    const bool fromLevel = !layers.empty();
    if (!fromLevel)
        for (int layer = -4; layer <= 4; ++layer)
            layers.push_back(layer);
    // follow() calls this at every refresh, so an unchanged list must keep its items and not have
    // them rebuilt each time. The layers alone do not decide: a level that uses exactly -4 to +4
    // matches the default list, yet still needs its Show items added. The first call always
    // builds, as m_listedLayers is still empty.
    if (layers == m_listedLayers && fromLevel == m_showItemsListed)
        return;

    // Deleting a QAction also takes it out of its menu and its group. The items go before clear()
    // is called, because QMenu::clear() may itself delete actions the menu owns, and these loops
    // would then delete them a second time. What is left for clear() is the separator. The pointer
    // lists are emptied at once, so that no deleted item stays in them.
    for (QAction *item : m_drawLayerActions)
        delete item;
    for (QAction *item : m_showLayerActions)
        delete item;
    m_drawLayerActions.clear();
    m_showLayerActions.clear();
    m_drawLayerMenu->clear();
    m_listedLayers = layers;
    m_showItemsListed = fromLevel;

    QList<QAction *> made;
    for (const int layer : layers) {
        const QString caption = layerCaption(layer);
        // Layer 2 gives "drawLayerAction+2" and layer -1 gives "drawLayerAction-1". The bytes are
        // held in a variable because constData() points into them and they must last through the
        // call below.
        const QByteArray name = QStringLiteral("drawLayerAction%1").arg(caption).toLatin1();
        QAction *item = addCheckItem(m_drawLayerMenu, name.constData(), caption, false);
        m_drawLayerGroup->addAction(item);
        // The layer is captured by value, so each item keeps its own number after the loop ends.
        // The window is again found at the click.
        connect(item, &QAction::triggered, this, [this, layer] {
            if (DocumentWindow *active = m_frame.activeDocument())
                active->setDrawLayer(layer);
        });
        m_drawLayerActions.push_back(item);
        made << item;
    }
    // Show items are made only for layers read from a level. The default layers can be chosen for
    // drawing but have nothing to show or hide.
    if (fromLevel) {
        m_drawLayerMenu->addSeparator();
        for (const int layer : layers) {
            const QString caption = layerCaption(layer);
            const QByteArray name = QStringLiteral("showLayerAction%1").arg(caption).toLatin1();
            QAction *item = addCheckItem(m_drawLayerMenu, name.constData(),
                                         QStringLiteral("Show Layer ") + caption, false);
            connect(item, &QAction::triggered, this, [this, layer](bool shown) {
                if (DocumentWindow *active = m_frame.activeDocument())
                    active->showLayer(layer, shown);
            });
            m_showLayerActions.push_back(item);
            made << item;
        }
    }
    describeActions(made);
}

void EditorActions::attachKeys(QWidget &window, QWidget &surface)
{
    // A shortcut limited to a widget works only where its action has been added, so this is needed
    // for each document window; without it the keys still stand in the menus but do nothing in
    // that window. The actions are shared between windows, and route() sends the command to the
    // active one.
    window.addAction(undoAction);
    window.addAction(redoAction);
    surface.addActions(m_surfaceKeyed);
}

void EditorActions::applyCommandKeys(bool standardClipboardKeys)
{
    const CommandKeys keys = commandKeys(standardClipboardKeys);
    // setShortcut() drops the former key, so a key given up here is free for the clipboard command
    // that takes it over. The portable form is parsed the same way on every platform and in every
    // language. The tips are made afterwards, since they are to name the new keys.
    scaleAction->setShortcut(QKeySequence(keys.scale, QKeySequence::PortableText));
    exitAction->setShortcut(QKeySequence(keys.exit, QKeySequence::PortableText));
    // Their tool tips name the keys in force.
    describeActions({scaleAction, exitAction});
    applyClipboardKeys(standardClipboardKeys);
}

bool EditorActions::hasMenuShortcut(const QKeyEvent &key) const
{
    // The sequence holds one key with its modifiers, so only shortcuts of a single stroke can
    // match. Ctrl+S gives true while Save is enabled and false while it is not; F gives false for
    // Fit Path even when enabled, because that key belongs to the drawing surface.
    const QKeySequence pressed(key.keyCombination());
    for (const QMenu *menu : documentMenus()) {
        if (menuHasShortcut(*menu, pressed))
            return true;
    }
    return false;
}

void EditorActions::nameImportForDocument(bool documentMenu)
{
    // Both File menus share this one action, so its caption has to be switched whenever the other
    // menu comes into use; changing it for one changes it for both.
    importVueAction->setText(documentMenu ? DocumentImportCaption : FrameImportCaption);
}

} // namespace kinora
