// The menus of a document window and the menu of its drawing surface. The frame shows File,
// View, VUE Data and LEV File in its own menu bar while the window is active.
#include "app/DocumentWindow.h"

#include "app/MenuItem.h"
#include "app/MainWindow.h"
#include "view/ui/DrawingSurface.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

namespace kinora {

namespace {

QMenu *menu(QWidget *owner, const char *name, const QString &caption)
{
    auto *menu = new QMenu(caption, owner);
    menu->setObjectName(QLatin1String(name));
    return menu;
}

} // namespace

void DocumentWindow::buildMenus()
{
    auto on = [this](QAction *action, void (DocumentWindow::*handler)()) {
        connect(action, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    };

    // File
    mnuFile = menu(this, "mnuFile", QStringLiteral("&File"));
    on(addMenuItem(mnuFile, "mnuFileNew", QStringLiteral("&New"),
                   QKeySequence(Qt::CTRL | Qt::Key_N)),
       &DocumentWindow::mnuFileNewClick);
    on(addMenuItem(mnuFile, "mnuFileOpen", QStringLiteral("&Open..."),
                   QKeySequence(Qt::CTRL | Qt::Key_O)),
       &DocumentWindow::mnuFileOpenClick);
    connect(addMenuItem(mnuFile, "mnuFileSave", QStringLiteral("&Save"),
                        QKeySequence(Qt::CTRL | Qt::Key_S)),
            &QAction::triggered, this, [this] { mnuFileSaveClick(); });
    connect(addMenuItem(mnuFile, "mnuFileSaveAs", QStringLiteral("Save &As...")),
            &QAction::triggered, this, [this] { mnuFileSaveAsClick(); });
    mnuFile->addSeparator();
    // The imports create windows of their own: the frame runs them.
    connect(addMenuItem(mnuFile, "mnuFileImport", QStringLiteral("&Import VUE File...")),
            &QAction::triggered, this, [this] { m_frame.importVuE1->trigger(); });
    connect(
        addMenuItem(mnuFile, "ImportOldKinoraFile1", QStringLiteral("I&mport Old Kinora File...")),
        &QAction::triggered, this, [this] { m_frame.importOldKinoraFile1->trigger(); });
    addMenuItem(mnuFile, "mnuFileExport", QStringLiteral("&Export VUE File..."));
    mnuFile->addSeparator();
    on(addMenuItem(mnuFile, "Close1", QStringLiteral("&Close")), &DocumentWindow::close1Click);
    on(addMenuItem(mnuFile, "CloseAll1", QStringLiteral("C&lose All")), &DocumentWindow::closeAll1Click);
    mnuFile->addSeparator();
    on(addMenuItem(mnuFile, "mnuFileExit", QStringLiteral("E&xit"),
                   QKeySequence(Qt::CTRL | Qt::Key_X)),
       &DocumentWindow::mnuFileExitClick);

    // View
    mnuView = menu(this, "mnuView", QStringLiteral("&View"));
    on(addMenuItem(mnuView, "mnuViewZIn", QStringLiteral("Zoom &In")), &DocumentWindow::mnuViewZInClick);
    on(addMenuItem(mnuView, "mnuViewZOut", QStringLiteral("Zoom &Out")), &DocumentWindow::mnuViewZOutClick);
    on(addMenuItem(mnuView, "mnuViewReset", QStringLiteral("&Reset Display")),
       &DocumentWindow::mnuViewResetClick);
    mnuView->addSeparator();
    QMenu *grid = mnuView->addMenu(QStringLiteral("Grid"));
    grid->setObjectName(QStringLiteral("mnuViewGrid"));
    QAction *gridOn = addMenuItem(grid, "mnuViewGridOn", QStringLiteral("On"));
    gridOn->setCheckable(true);
    on(gridOn, &DocumentWindow::mnuViewGridOnClick);
    grid->addSeparator();
    on(addMenuItem(grid, "mnuViewGridInc", QStringLiteral("Increase Size")),
       &DocumentWindow::mnuViewGridIncClick);
    on(addMenuItem(grid, "mnuViewGridDec", QStringLiteral("Decrease Size")),
       &DocumentWindow::mnuViewGridDecClick);
    QMenu *toolbars = mnuView->addMenu(QStringLiteral("Toolbars"));
    toolbars->setObjectName(QStringLiteral("mnuViewToolbars"));
    // "View" and "VUE Data" only keep their check marks; "Vertex Editor" shows the panel.
    for (const auto &[name, caption] :
         {std::pair {"mnuVTView", "View"}, std::pair {"mnuVTVue", "VUE Data"},
          std::pair {"mnuVTVEdit", "Vertex Editor"}}) {
        QAction *item = addMenuItem(toolbars, name, QLatin1String(caption));
        item->setCheckable(true);
        item->setChecked(true);
    }
    on(command(QStringLiteral("mnuVTVEdit")), &DocumentWindow::mnuVTVEditClick);
    mnuView->addSeparator();
    on(addMenuItem(mnuView, "mnuViewColor", QStringLiteral("Color Selection")),
       &DocumentWindow::mnuViewColorClick);

    // VUE Data
    mnuVUE = menu(this, "mnuVUE", QStringLiteral("VUE &Data"));
    addMenuItem(mnuVUE, "Mirror1", QStringLiteral("&Mirror..."),
                QKeySequence(Qt::CTRL | Qt::Key_M));
    addMenuItem(mnuVUE, "Rotate1", QStringLiteral("&Rotate..."),
                QKeySequence(Qt::CTRL | Qt::Key_R));
    addMenuItem(mnuVUE, "Scale1", QStringLiteral("&Scale..."), QKeySequence(Qt::CTRL | Qt::Key_C));
    addMenuItem(mnuVUE, "Translate1", QStringLiteral("&Translate..."),
                QKeySequence(Qt::CTRL | Qt::Key_T));
    mnuVUE->addSeparator()->setObjectName(QStringLiteral("mnuVDB1"));
    addMenuItem(mnuVUE, "mnuVDInfo", QStringLiteral("&Information..."));

    // LEV File
    mnuLEV = menu(this, "mnuLEV", QStringLiteral("&LEV File"));
    addMenuItem(mnuLEV, "mnuLEVImport", QStringLiteral("&Import Dark Forces LEV File"));
    mnuLEV->addSeparator();
    addMenuItem(mnuLEV, "mnuLEVShow", QStringLiteral("&Show LEV File"))->setCheckable(true);
    QMenu *layers = mnuLEV->addMenu(QStringLiteral("Draw Layer"));
    layers->setObjectName(QStringLiteral("mnuLEVDraw"));
    auto *layerGroup = new QActionGroup(this);
    layerGroup->setExclusive(true);
    for (const auto &[name, caption] :
         {std::pair {"mnuDN4", "-4"}, std::pair {"mnuDN3", "-3"}, std::pair {"mnuDN2", "-2"},
          std::pair {"mnuDN1", "-1"}, std::pair {"mnuD0", "0"}, std::pair {"mnuD1", "+1"},
          std::pair {"mnuD2", "+2"}, std::pair {"mnuD3", "+3"}, std::pair {"mnuD4", "+4"}}) {
        QAction *item = addMenuItem(layers, name, QLatin1String(caption));
        item->setCheckable(true);
        item->setChecked(QLatin1String(name) == QLatin1String("mnuD0"));
        layerGroup->addAction(item);
    }

    // The drawing surface's menu.
    popupMenu1 = menu(this, "PopupMenu1", QString());
    addMenuItem(popupMenu1, "popAdd", QStringLiteral("Add Vertex"));
    addMenuItem(popupMenu1, "popRemove", QStringLiteral("Remove Vertex"));
    addMenuItem(popupMenu1, "popInsert", QStringLiteral("Insert Vertex"));
    popupMenu1->addSeparator();
    on(addMenuItem(popupMenu1, "popzIn", QStringLiteral("Zoom In")), &DocumentWindow::popzInClick);
    on(addMenuItem(popupMenu1, "popzOut", QStringLiteral("Zoom Out")), &DocumentWindow::popzOutClick);
    popupMenu1->addSeparator();
    QMenu *popGrid = popupMenu1->addMenu(QStringLiteral("Grid"));
    popGrid->setObjectName(QStringLiteral("popGrid"));
    QAction *popGridOn = addMenuItem(popGrid, "popGridOn", QStringLiteral("On"));
    popGridOn->setCheckable(true);
    on(popGridOn, &DocumentWindow::popGridOnClick);
    popGrid->addSeparator();
    on(addMenuItem(popGrid, "popGridInc", QStringLiteral("Increase Size")),
       &DocumentWindow::popGridIncClick);
    on(addMenuItem(popGrid, "popGridDec", QStringLiteral("Decrease Size")),
       &DocumentWindow::popGridDecClick);
    connect(paintBox1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { popupMenu1->popup(paintBox1->mapToGlobal(pos)); });

    // Commands of the frame's vertex buttons that have no menu item.
    auto *accept = new QAction(QStringLiteral("Accept Changes"), this);
    accept->setObjectName(QStringLiteral("actAcceptChanges"));
    auto *undo = new QAction(QStringLiteral("Undo Changes"), this);
    undo->setObjectName(QStringLiteral("actUndoChanges"));

    // The vertex, transform, information, export and level commands connect to the items above
    // by their names, from the files of those commands.
}

} // namespace kinora
