// The menus of a document window and the menu of its drawing surface. The frame shows File,
// View, VUE Data and LEV File in its own menu bar while the window is active.
#include "app/TForm1.h"

#include "app/MenuItem.h"
#include "app/TMainForm.h"
#include "view/ui/TPaintBox.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

namespace kinora {

namespace {

// Builds the window's four menu bar menus, the drawing surface's popup menu and two actions that
// appear in no menu. Items get an object name, and that name is how other code finds them. File,
// view, zoom and grid commands are connected here; vertex, transform, information, export and
// level items are created without a handler, and buildEditing connects them by name afterwards.
// Renaming an item therefore means changing the lookup as well. The menus are children of the
// window and go with it.
QMenu *Menu(QWidget *owner, const char *name, const QString &caption)
{
    auto *menu = new QMenu(caption, owner);
    menu->setObjectName(QLatin1String(name));
    return menu;
}

} // namespace

// Needs the drawing surface to exist already, since the popup menu is connected to PaintBox1 near
// the end.
void TForm1::BuildMenus()
{
    // Drops the checked argument of triggered, so the handler of a checkable item has to read the
    // state from the action itself.
    auto on = [this](QAction *action, void (TForm1::*handler)()) {
        connect(action, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    };

    // File
    mnuFile = Menu(this, "mnuFile", QStringLiteral("&File"));
    on(AddMenuItem(mnuFile, "mnuFileNew", QStringLiteral("&New"),
                   QKeySequence(Qt::CTRL | Qt::Key_N)),
       &TForm1::mnuFileNewClick);
    on(AddMenuItem(mnuFile, "mnuFileOpen", QStringLiteral("&Open..."),
                   QKeySequence(Qt::CTRL | Qt::Key_O)),
       &TForm1::mnuFileOpenClick);
    // The save functions return bool and so do not fit the helper's void member pointer; the
    // lambda discards the result, which matters to callers such as Save itself but not to a menu.
    connect(AddMenuItem(mnuFile, "mnuFileSave", QStringLiteral("&Save"),
                        QKeySequence(Qt::CTRL | Qt::Key_S)),
            &QAction::triggered, this, [this] { mnuFileSaveClick(); });
    connect(AddMenuItem(mnuFile, "mnuFileSaveAs", QStringLiteral("Save &As...")),
            &QAction::triggered, this, [this] { mnuFileSaveAsClick(); });
    mnuFile->addSeparator();
    // The imports create windows of their own: the frame runs them.
    connect(AddMenuItem(mnuFile, "mnuFileImport", QStringLiteral("&Import VUE File...")),
            &QAction::triggered, this, [this] { m_frame.ImportVUE1->trigger(); });
    // Triggers the frame's action instead of calling a function, so the menu item and the frame's
    // own command share one path.
    connect(
        AddMenuItem(mnuFile, "ImportOldKinoraFile1", QStringLiteral("I&mport Old Kinora File...")),
        &QAction::triggered, this, [this] { m_frame.ImportOldKinoraFile1->trigger(); });
    // Has no handler yet; buildEditing looks it up as mnuFileExport.
    AddMenuItem(mnuFile, "mnuFileExport", QStringLiteral("&Export VUE File..."));
    mnuFile->addSeparator();
    on(AddMenuItem(mnuFile, "Close1", QStringLiteral("&Close")), &TForm1::Close1Click);
    on(AddMenuItem(mnuFile, "CloseAll1", QStringLiteral("C&lose All")), &TForm1::CloseAll1Click);
    mnuFile->addSeparator();
    on(AddMenuItem(mnuFile, "mnuFileExit", QStringLiteral("E&xit"),
                   QKeySequence(Qt::CTRL | Qt::Key_X)),
       &TForm1::mnuFileExitClick);

    // View
    mnuView = Menu(this, "mnuView", QStringLiteral("&View"));
    // The zoom handlers of this menu just forward to those of the popup menu, so both places act
    // alike.
    on(AddMenuItem(mnuView, "mnuViewZIn", QStringLiteral("Zoom &In")), &TForm1::mnuViewZInClick);
    on(AddMenuItem(mnuView, "mnuViewZOut", QStringLiteral("Zoom &Out")), &TForm1::mnuViewZOutClick);
    on(AddMenuItem(mnuView, "mnuViewReset", QStringLiteral("&Reset Display")),
       &TForm1::mnuViewResetClick);
    mnuView->addSeparator();
    QMenu *grid = mnuView->addMenu(QStringLiteral("Grid"));
    grid->setObjectName(QStringLiteral("mnuViewGrid"));
    QAction *gridOn = AddMenuItem(grid, "mnuViewGridOn", QStringLiteral("On"));
    // Qt flips the check mark before emitting triggered, so the handler already finds the new
    // state. The item starts unchecked.
    gridOn->setCheckable(true);
    // The popup menu has an On item with a check mark of its own, hence separate handlers for the
    // two. The size items below need no state and end up in the popup's functions.
    on(gridOn, &TForm1::mnuViewGridOnClick);
    grid->addSeparator();
    on(AddMenuItem(grid, "mnuViewGridInc", QStringLiteral("Increase Size")),
       &TForm1::mnuViewGridIncClick);
    on(AddMenuItem(grid, "mnuViewGridDec", QStringLiteral("Decrease Size")),
       &TForm1::mnuViewGridDecClick);
    QMenu *toolbars = mnuView->addMenu(QStringLiteral("Toolbars"));
    toolbars->setObjectName(QStringLiteral("mnuViewToolbars"));
    // "View" and "VUE Data" only keep their check marks; "Vertex Editor" shows the panel.
    for (const auto &[name, caption] :
         {std::pair {"mnuVTView", "View"}, std::pair {"mnuVTVue", "VUE Data"},
          std::pair {"mnuVTVEdit", "Vertex Editor"}}) {
        QAction *item = AddMenuItem(toolbars, name, QLatin1String(caption));
        item->setCheckable(true);
        // All three start checked. buildEditing refreshes the first two from the frame each time
        // the submenu opens, but not Vertex Editor, which concerns this window alone.
        item->setChecked(true);
    }
    // The loop keeps no pointer to its items, so the action is found again by name.
    on(Command(QStringLiteral("mnuVTVEdit")), &TForm1::mnuVTVEditClick);
    mnuView->addSeparator();
    on(AddMenuItem(mnuView, "mnuViewColor", QStringLiteral("Color Selection")),
       &TForm1::mnuViewColorClick);

    // VUE Data
    mnuVUE = Menu(this, "mnuVUE", QStringLiteral("VUE &Data"));
    // This item and the other commands of the menu are connected in buildEditing.
    AddMenuItem(mnuVUE, "Mirror1", QStringLiteral("&Mirror..."),
                QKeySequence(Qt::CTRL | Qt::Key_M));
    AddMenuItem(mnuVUE, "Rotate1", QStringLiteral("&Rotate..."),
                QKeySequence(Qt::CTRL | Qt::Key_R));
    AddMenuItem(mnuVUE, "Scale1", QStringLiteral("&Scale..."), QKeySequence(Qt::CTRL | Qt::Key_C));
    AddMenuItem(mnuVUE, "Translate1", QStringLiteral("&Translate..."),
                QKeySequence(Qt::CTRL | Qt::Key_T));
    // addSeparator returns the separator's action, which can carry an object name like an ordinary
    // item.
    mnuVUE->addSeparator()->setObjectName(QStringLiteral("mnuVDB1"));
    AddMenuItem(mnuVUE, "mnuVDInfo", QStringLiteral("&Information..."));

    // LEV File
    mnuLEV = Menu(this, "mnuLEV", QStringLiteral("&LEV File"));
    AddMenuItem(mnuLEV, "mnuLEVImport", QStringLiteral("&Import Dark Forces LEV File"));
    mnuLEV->addSeparator();
    // Starts unchecked; a successful level import checks it.
    AddMenuItem(mnuLEV, "mnuLEVShow", QStringLiteral("&Show LEV File"))->setCheckable(true);
    QMenu *layers = mnuLEV->addMenu(QStringLiteral("Draw Layer"));
    layers->setObjectName(QStringLiteral("mnuLEVDraw"));
    auto *layerGroup = new QActionGroup(this);
    // Checking one layer clears the previous one, so the click handler does not have to tidy up
    // the other marks.
    layerGroup->setExclusive(true);
    for (const auto &[name, caption] :
         {std::pair {"mnuDN4", "-4"}, std::pair {"mnuDN3", "-3"}, std::pair {"mnuDN2", "-2"},
          std::pair {"mnuDN1", "-1"}, std::pair {"mnuD0", "0"}, std::pair {"mnuD1", "+1"},
          std::pair {"mnuD2", "+2"}, std::pair {"mnuD3", "+3"}, std::pair {"mnuD4", "+4"}}) {
        // These names must agree with the table in buildEditing that turns them into layer
        // numbers. An item missing there would show its mark but leave the drawn layer unchanged.
        QAction *item = AddMenuItem(layers, name, QLatin1String(caption));
        item->setCheckable(true);
        // The comparison holds for a single name, so the group starts with layer 0 chosen: mnuD0
        // gives true, while mnuDN1 or mnuD1 gives false.
        item->setChecked(QLatin1String(name) == QLatin1String("mnuD0"));
        layerGroup->addAction(item);
    }

    // The drawing surface's menu.
    PopupMenu1 = Menu(this, "PopupMenu1", QString());
    // The three vertex items are enabled or disabled each time the menu is about to open, so their
    // state here does not last.
    AddMenuItem(PopupMenu1, "popAdd", QStringLiteral("Add Vertex"));
    AddMenuItem(PopupMenu1, "popRemove", QStringLiteral("Remove Vertex"));
    AddMenuItem(PopupMenu1, "popInsert", QStringLiteral("Insert Vertex"));
    PopupMenu1->addSeparator();
    on(AddMenuItem(PopupMenu1, "popzIn", QStringLiteral("Zoom In")), &TForm1::popzInClick);
    on(AddMenuItem(PopupMenu1, "popzOut", QStringLiteral("Zoom Out")), &TForm1::popzOutClick);
    PopupMenu1->addSeparator();
    QMenu *popGrid = PopupMenu1->addMenu(QStringLiteral("Grid"));
    popGrid->setObjectName(QStringLiteral("popGrid"));
    QAction *popGridOn = AddMenuItem(popGrid, "popGridOn", QStringLiteral("On"));
    popGridOn->setCheckable(true);
    on(popGridOn, &TForm1::popGridOnClick);
    popGrid->addSeparator();
    on(AddMenuItem(popGrid, "popGridInc", QStringLiteral("Increase Size")),
       &TForm1::popGridIncClick);
    on(AddMenuItem(popGrid, "popGridDec", QStringLiteral("Decrease Size")),
       &TForm1::popGridDecClick);
    // The signal reports the position relative to PaintBox1, while popup expects screen
    // coordinates. popup returns at once, and the chosen item runs through its own triggered
    // signal.
    connect(PaintBox1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { PopupMenu1->popup(PaintBox1->mapToGlobal(pos)); });

    // Commands of the frame's vertex buttons that have no menu item.
    auto *accept = new QAction(QStringLiteral("Accept Changes"), this);
    accept->setObjectName(QStringLiteral("actAcceptChanges"));
    auto *undo = new QAction(QStringLiteral("Undo Changes"), this);
    undo->setObjectName(QStringLiteral("actUndoChanges"));

    // The vertex, transform, information, export and level commands connect to the items above
    // by their names, from the files of those commands.
}

} // namespace kinora
