// The frame's menu bar: its own menus, the merging of the active document window's menus, and the
// Window menu with its list of document windows.
#include "app/MenuItem.h"
#include "app/TForm1.h"
#include "app/TMRUFileList.h"
#include "app/TMainForm.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>

namespace kinora {

// The three menus are children of the frame, not of the menu bar, so MergeMenus can take them off
// the bar and put them back without destroying them.
void TMainForm::BuildMenus()
{
    menuBar()->setObjectName(QStringLiteral("MainMenu1"));

    File1 = new QMenu(QStringLiteral("&File"), this);
    File1->setObjectName(QStringLiteral("File1"));
    New1 = AddMenuItem(File1, "New1", QStringLiteral("&New"), QKeySequence(Qt::CTRL | Qt::Key_N));
    Open1 = AddMenuItem(File1, "Open1", QStringLiteral("&Open..."),
                        QKeySequence(Qt::CTRL | Qt::Key_O));
    File1->addSeparator();
    ImportVUE1 = AddMenuItem(File1, "ImportVUE1", QStringLiteral("&Import VUE..."));
    ImportOldKinoraFile1
        = AddMenuItem(File1, "ImportOldKinoraFile1", QStringLiteral("I&mport Old Kinora File..."));
    // Unlike the separator above, this one is kept in a member, because the recent-file list is
    // constructed with it below.
    N3 = File1->addSeparator();
    N3->setObjectName(QStringLiteral("N3"));
    Exit1
        = AddMenuItem(File1, "Exit1", QStringLiteral("E&xit"), QKeySequence(Qt::CTRL | Qt::Key_X));
    connect(New1, &QAction::triggered, this, [this] { New1Click(); });
    connect(Open1, &QAction::triggered, this, [this] { Open1Click(); });
    connect(Exit1, &QAction::triggered, this, [this] { Exit1Click(); });
    connect(ImportVUE1, &QAction::triggered, this, [this] { ImportVUE1Click(); });
    connect(ImportOldKinoraFile1, &QAction::triggered, this,
            [this] { ImportOldKinoraFile1Click(); });

    // File1 and N3 are dereferenced here, so both must have been created by now.
    MRU = new TMRUFileList(*File1, *N3, this);
    MRU->setObjectName(QStringLiteral("MRU"));
    connect(MRU, &TMRUFileList::MRUItemClick, this,
            [this](const QString &path) { MRUMRUItemClick(path); });

    Window1 = new QMenu(QStringLiteral("&Window"), this);
    Window1->setObjectName(QStringLiteral("Window1"));
    Tile1 = AddMenuItem(Window1, "Tile1", QStringLiteral("&Tile"));
    Cascade1 = AddMenuItem(Window1, "Cascade1", QStringLiteral("&Cascade"));
    ArrangeIcons1 = AddMenuItem(Window1, "ArrangeIcons1", QStringLiteral("&Arrange Icons"));
    connect(Tile1, &QAction::triggered, this, [this] { Tile1Click(); });
    connect(Cascade1, &QAction::triggered, this, [this] { Cascade1Click(); });
    connect(ArrangeIcons1, &QAction::triggered, this, [this] { ArrangeIcons1Click(); });
    // The list of document windows is rebuilt just before the menu opens, so its titles, numbers
    // and check mark are current without following each change of a window.
    connect(Window1, &QMenu::aboutToShow, this, [this] { UpdateWindowList(); });

    Help1 = new QMenu(QStringLiteral("&Help"), this);
    Help1->setObjectName(QStringLiteral("Help1"));
    // Kinora has no help file: the item stays, disabled, where the menu has always had it.
    SearchforHelpOn1
        = AddMenuItem(Help1, "SearchforHelpOn1", QStringLiteral("Search for Help On..."));
    SearchforHelpOn1->setEnabled(false);
    Help1->addSeparator();
    About1 = AddMenuItem(Help1, "About1", QStringLiteral("About..."));
    connect(About1, &QAction::triggered, this, [this] { About1Click(); });

    // Comes last, because it puts File1, Window1 and Help1 on the bar and they must exist by then.
    MergeMenus();
}

// Rebuilds the bar from nothing each time. Clearing it only takes the menus off, since they belong
// to other owners. With an active document the bar holds six menus, four of them the document's;
// without one it holds three.
void TMainForm::MergeMenus()
{
    QMenuBar *bar = menuBar();
    bar->clear();
    if (TForm1 *form = ActiveDocument()) {
        bar->addMenu(form->mnuFile);
        bar->addMenu(form->mnuView);
        bar->addMenu(form->mnuVUE);
        bar->addMenu(form->mnuLEV);
    } else {
        bar->addMenu(File1);
    }
    bar->addMenu(Window1);
    bar->addMenu(Help1);
}

void TMainForm::SubWindowActivated(QMdiSubWindow *window)
{
    // Null when the frame itself loses the focus (to a dialog, say): the last active document
    // stays the one the commands act on.
    if (window)
        m_lastActive = window;
    // Runs for a null window too, so the bar is rebuilt from whatever ActiveDocument then gives.
    MergeMenus();
}

// Replaces the variable end of the Window menu. m_windowItems holds just what the last call added,
// so the fixed commands above are left alone.
void TMainForm::UpdateWindowList()
{
    for (QAction *item : m_windowItems) {
        Window1->removeAction(item);
        // The item leaves the menu at once, but the object lives until control is back in the
        // event loop.
        item->deleteLater();
    }
    m_windowItems.clear();
    const QList<TForm1 *> forms = DocumentWindows();
    if (forms.isEmpty())
        return;
    QAction *separator = Window1->addSeparator();
    // The separator is recorded with the items, so the next call removes it as well.
    m_windowItems << separator;
    const TForm1 *active = ActiveDocument();
    int number = 1;
    for (TForm1 *form : forms) {
        QString caption = form->windowTitle();
        // A single ampersand would be taken as a mnemonic mark, so "A&B" becomes "A&&B". This is
        // done before the number is put in front, whose own ampersand has to stay single.
        caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
        // A first window titled "a.vue" gives "&1 a.vue", so the key 1 picks it.
        QAction *item = Window1->addAction(QLatin1Char('&') + QString::number(number++)
                                           + QLatin1Char(' ') + caption);
        item->setCheckable(true);
        item->setChecked(form == active);
        // The cast gives null when the form does not sit directly in a sub-window; its item then
        // does nothing.
        auto *sub = qobject_cast<QMdiSubWindow *>(form->parentWidget());
        connect(item, &QAction::triggered, this, [this, sub] {
            if (sub)
                ClientArea->setActiveSubWindow(sub);
        });
        m_windowItems << item;
    }
}

void TMainForm::Tile1Click()
{
    // One above the other, each as wide as the document area.
    QList<QMdiSubWindow *> windows;
    for (QMdiSubWindow *sub : ClientArea->subWindowList(QMdiArea::CreationOrder))
        if (sub->isVisible() && !sub->isMinimized())
            windows << sub;
    if (windows.isEmpty())
        return;
    const QRect area = ClientArea->viewport()->rect();
    // Integer division: three windows in an area 400 high get 133 each, and one pixel stays free
    // at the bottom. The return above keeps the divisor from being zero, and the lower limit keeps
    // a height of at least 1.
    const int height = std::max(1, area.height() / static_cast<int>(windows.size()));
    int top = 0;
    for (QMdiSubWindow *sub : windows) {
        // A maximised window has to leave that state before it is given its share of the area.
        sub->showNormal();
        sub->setGeometry(0, top, area.width(), height);
        top += height;
    }
}

void TMainForm::Cascade1Click()
{
    ClientArea->cascadeSubWindows();
}

void TMainForm::ArrangeIcons1Click()
{
    // Minimised windows in a row along the bottom of the document area, left to right.
    const QRect area = ClientArea->viewport()->rect();
    int left = 0;
    // QRect::bottom() is the last row inside the rectangle, so one is added to get the edge: 300
    // for an area 300 high.
    int bottom = area.bottom() + 1;
    for (QMdiSubWindow *sub : ClientArea->subWindowList(QMdiArea::CreationOrder)) {
        if (!sub->isMinimized())
            continue;
        const QSize size = sub->size();
        // Starts a new row above when the window would pass the right edge. With an area 500 wide
        // and windows of 160, three stand at 0, 160 and 320; the fourth would end at 640 and goes
        // to 0. The test for left > 0 lets a window wider than the area have a row to itself.
        if (left > 0 && left + size.width() > area.width()) {
            left = 0;
            bottom -= size.height();
        }
        sub->move(left, bottom - size.height());
        left += size.width();
    }
}

} // namespace kinora
