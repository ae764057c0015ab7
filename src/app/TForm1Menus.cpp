// The menus of a document window and the menu of its drawing surface. The frame shows File,
// View, VUE Data and LEV File in its own menu bar while the window is active.
#include "app/TForm1.h"

#include "app/TMainForm.h"
#include "view/ui/TPaintBox.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

namespace kinora {

namespace {

QAction *Item(QMenu *menu, const char *name, const QString &caption,
              const QKeySequence &shortcut = {})
{
    auto *action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    return action;
}

QMenu *Menu(QWidget *owner, const char *name, const QString &caption)
{
    auto *menu = new QMenu(caption, owner);
    menu->setObjectName(QLatin1String(name));
    return menu;
}

} // namespace

void TForm1::BuildMenus()
{
    auto on = [this](QAction *action, void (TForm1::*handler)()) {
        connect(action, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    };

    // File
    mnuFile = Menu(this, "mnuFile", QStringLiteral("&File"));
    on(Item(mnuFile, "mnuFileNew", QStringLiteral("&New"), QKeySequence(Qt::CTRL | Qt::Key_N)),
       &TForm1::mnuFileNewClick);
    on(Item(mnuFile, "mnuFileOpen", QStringLiteral("&Open..."),
            QKeySequence(Qt::CTRL | Qt::Key_O)),
       &TForm1::mnuFileOpenClick);
    connect(Item(mnuFile, "mnuFileSave", QStringLiteral("&Save"),
                 QKeySequence(Qt::CTRL | Qt::Key_S)),
            &QAction::triggered, this, [this] { mnuFileSaveClick(); });
    connect(Item(mnuFile, "mnuFileSaveAs", QStringLiteral("Save &As...")), &QAction::triggered,
            this, [this] { mnuFileSaveAsClick(); });
    mnuFile->addSeparator();
    // The imports create windows of their own: the frame runs them.
    connect(Item(mnuFile, "mnuFileImport", QStringLiteral("&Import VUE File...")),
            &QAction::triggered, this, [this] { m_frame.ImportVUE1->trigger(); });
    connect(Item(mnuFile, "ImportOldKinoraFile1", QStringLiteral("I&mport Old Kinora File...")),
            &QAction::triggered, this, [this] { m_frame.ImportOldKinoraFile1->trigger(); });
    Item(mnuFile, "mnuFileExport", QStringLiteral("&Export VUE File..."));
    mnuFile->addSeparator();
    on(Item(mnuFile, "Close1", QStringLiteral("&Close")), &TForm1::Close1Click);
    on(Item(mnuFile, "CloseAll1", QStringLiteral("C&lose All")), &TForm1::CloseAll1Click);
    mnuFile->addSeparator();
    on(Item(mnuFile, "mnuFileExit", QStringLiteral("E&xit"), QKeySequence(Qt::CTRL | Qt::Key_X)),
       &TForm1::mnuFileExitClick);

    // View
    mnuView = Menu(this, "mnuView", QStringLiteral("&View"));
    on(Item(mnuView, "mnuViewZIn", QStringLiteral("Zoom &In")), &TForm1::mnuViewZInClick);
    on(Item(mnuView, "mnuViewZOut", QStringLiteral("Zoom &Out")), &TForm1::mnuViewZOutClick);
    on(Item(mnuView, "mnuViewReset", QStringLiteral("&Reset Display")),
       &TForm1::mnuViewResetClick);
    mnuView->addSeparator();
    QMenu *grid = mnuView->addMenu(QStringLiteral("Grid"));
    grid->setObjectName(QStringLiteral("mnuViewGrid"));
    QAction *gridOn = Item(grid, "mnuViewGridOn", QStringLiteral("On"));
    gridOn->setCheckable(true);
    on(gridOn, &TForm1::mnuViewGridOnClick);
    grid->addSeparator();
    on(Item(grid, "mnuViewGridInc", QStringLiteral("Increase Size")),
       &TForm1::mnuViewGridIncClick);
    on(Item(grid, "mnuViewGridDec", QStringLiteral("Decrease Size")),
       &TForm1::mnuViewGridDecClick);
    QMenu *toolbars = mnuView->addMenu(QStringLiteral("Toolbars"));
    toolbars->setObjectName(QStringLiteral("mnuViewToolbars"));
    // "View" and "VUE Data" only keep their check marks; "Vertex Editor" shows the panel.
    for (const auto &[name, caption] :
         {std::pair{"mnuVTView", "View"}, std::pair{"mnuVTVue", "VUE Data"},
          std::pair{"mnuVTVEdit", "Vertex Editor"}}) {
        QAction *item = Item(toolbars, name, QLatin1String(caption));
        item->setCheckable(true);
        item->setChecked(true);
    }
    on(Command(QStringLiteral("mnuVTVEdit")), &TForm1::mnuVTVEditClick);
    mnuView->addSeparator();
    on(Item(mnuView, "mnuViewColor", QStringLiteral("Color Selection")),
       &TForm1::mnuViewColorClick);

    // VUE Data
    mnuVUEData = Menu(this, "mnuVUEData", QStringLiteral("VUE &Data"));
    Item(mnuVUEData, "Mirror1", QStringLiteral("&Mirror..."), QKeySequence(Qt::CTRL | Qt::Key_M));
    Item(mnuVUEData, "Rotate1", QStringLiteral("&Rotate..."), QKeySequence(Qt::CTRL | Qt::Key_R));
    Item(mnuVUEData, "Scale1", QStringLiteral("&Scale..."), QKeySequence(Qt::CTRL | Qt::Key_C));
    Item(mnuVUEData, "Translate1", QStringLiteral("&Translate..."),
         QKeySequence(Qt::CTRL | Qt::Key_T));
    mnuVUEData->addSeparator();
    Item(mnuVUEData, "mnuVDInfo", QStringLiteral("&Information..."));

    // LEV File
    mnuLEV = Menu(this, "mnuLEV", QStringLiteral("&LEV File"));
    Item(mnuLEV, "mnuLEVImport", QStringLiteral("&Import Dark Forces LEV File"));
    mnuLEV->addSeparator();
    Item(mnuLEV, "mnuLEVShow", QStringLiteral("&Show LEV File"))->setCheckable(true);
    QMenu *layers = mnuLEV->addMenu(QStringLiteral("Draw Layer"));
    layers->setObjectName(QStringLiteral("mnuLEVDraw"));
    auto *layerGroup = new QActionGroup(this);
    layerGroup->setExclusive(true);
    for (const auto &[name, caption] :
         {std::pair{"mnuDN4", "-4"}, std::pair{"mnuDN3", "-3"}, std::pair{"mnuDN2", "-2"},
          std::pair{"mnuDN1", "-1"}, std::pair{"mnuD0", "0"}, std::pair{"mnuD1", "+1"},
          std::pair{"mnuD2", "+2"}, std::pair{"mnuD3", "+3"}, std::pair{"mnuD4", "+4"}}) {
        QAction *item = Item(layers, name, QLatin1String(caption));
        item->setCheckable(true);
        item->setChecked(QLatin1String(name) == QLatin1String("mnuD0"));
        layerGroup->addAction(item);
    }

    // The drawing surface's menu.
    PopupMenu1 = Menu(this, "PopupMenu1", QString());
    Item(PopupMenu1, "popAdd", QStringLiteral("Add Vertex"));
    Item(PopupMenu1, "popRemove", QStringLiteral("Remove Vertex"));
    Item(PopupMenu1, "popInsert", QStringLiteral("Insert Vertex"));
    PopupMenu1->addSeparator();
    on(Item(PopupMenu1, "popzIn", QStringLiteral("Zoom In")), &TForm1::popzInClick);
    on(Item(PopupMenu1, "popzOut", QStringLiteral("Zoom Out")), &TForm1::popzOutClick);
    PopupMenu1->addSeparator();
    QMenu *popGrid = PopupMenu1->addMenu(QStringLiteral("Grid"));
    popGrid->setObjectName(QStringLiteral("popGrid"));
    QAction *popGridOn = Item(popGrid, "popGridOn", QStringLiteral("On"));
    popGridOn->setCheckable(true);
    on(popGridOn, &TForm1::popGridOnClick);
    popGrid->addSeparator();
    on(Item(popGrid, "popGridInc", QStringLiteral("Increase Size")), &TForm1::popGridIncClick);
    on(Item(popGrid, "popGridDec", QStringLiteral("Decrease Size")), &TForm1::popGridDecClick);
    connect(PaintBox1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { PopupMenu1->popup(PaintBox1->mapToGlobal(pos)); });

    // Commands of the frame's vertex buttons that have no menu item.
    auto *accept = new QAction(QStringLiteral("Accept Changes"), this);
    accept->setObjectName(QStringLiteral("actAcceptChanges"));
    auto *undo = new QAction(QStringLiteral("Undo Changes"), this);
    undo->setObjectName(QStringLiteral("actUndoChanges"));
    // Undo Changes: the repaint shows the selected vertex's stored values in the panel again.
    connect(undo, &QAction::triggered, this, [this] { Repaint(); });

    // The vertex, transform, information, export and level commands connect to the items above
    // by their names, from the files of those commands.
}

} // namespace kinora
