// The frame's actions and menu bar: its own menus, the merging of the active document window's
// menus, and the Window menu with its list of document windows and their arrangements.
#include "app/ActionTips.h"
#include "app/DocumentWindow.h"
#include "app/EditorActions.h"
#include "app/MainWindow.h"
#include "app/RecentFilesMenu.h"
#include "ui/MenuItems.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>

namespace kinora {

void MainWindow::buildMenus()
{
    menuBar()->setObjectName(QStringLiteral("menuBar"));

    m_fileMenu = new QMenu(QStringLiteral("&File"), this);
    m_fileMenu->setObjectName(QStringLiteral("fileMenu"));
    // The frame's own commands, the same as in a document window's File menu.
    const EditorActions &a = *m_actions;
    m_fileMenu->addAction(a.newAction);
    m_fileMenu->addAction(a.openAction);
    m_fileMenu->addSeparator();
    m_fileMenu->addAction(a.importVueAction);
    m_fileMenu->addAction(a.importVueFromGobAction);
    m_fileMenu->addAction(a.importOldFileAction);
    m_exitSeparator = m_fileMenu->addSeparator();
    m_exitSeparator->setObjectName(QStringLiteral("exitSeparator"));
    m_fileMenu->addAction(a.exitAction);

    m_recentFiles = new RecentFilesMenu(*m_fileMenu, *m_exitSeparator, this);
    m_recentFiles->setObjectName(QStringLiteral("recentFiles"));
    connect(m_recentFiles, &RecentFilesMenu::fileChosen, this, &MainWindow::openRecentFile);

    m_windowMenu = new QMenu(QStringLiteral("&Window"), this);
    m_windowMenu->setObjectName(QStringLiteral("windowMenu"));
    m_tileAction = addMenuItem(m_windowMenu, "tileAction", QStringLiteral("&Tile"));
    m_cascadeAction = addMenuItem(m_windowMenu, "cascadeAction", QStringLiteral("&Cascade"));
    m_arrangeIconsAction
        = addMenuItem(m_windowMenu, "arrangeIconsAction", QStringLiteral("&Arrange Icons"));
    connect(m_tileAction, &QAction::triggered, this, &MainWindow::tileWindows);
    connect(m_cascadeAction, &QAction::triggered, this, &MainWindow::cascadeWindows);
    connect(m_arrangeIconsAction, &QAction::triggered, this, &MainWindow::arrangeIcons);
    connect(m_windowMenu, &QMenu::aboutToShow, this, &MainWindow::updateWindowList);

    m_helpMenu = new QMenu(QStringLiteral("&Help"), this);
    m_helpMenu->setObjectName(QStringLiteral("helpMenu"));
    // Kinora has no help file: the item stays, disabled, where the menu has always had it.
    m_helpContentsAction = addMenuItem(m_helpMenu, "helpContentsAction",
                                       QStringLiteral("&Contents"), QKeySequence(Qt::Key_F1));
    connect(m_helpContentsAction, &QAction::triggered, this, &MainWindow::showManual);
    m_helpMenu->addSeparator();
    m_aboutAction = addMenuItem(m_helpMenu, "aboutAction", QStringLiteral("About..."));
    connect(m_aboutAction, &QAction::triggered, this, &MainWindow::showAbout);
    describeActions(findChildren<QAction *>());

    mergeMenus();
}

void MainWindow::mergeMenus()
{
    QMenuBar *bar = menuBar();
    bar->clear();
    if (activeDocument()) {
        for (QMenu *menu : m_actions->documentMenus())
            bar->addMenu(menu);
    } else {
        bar->addMenu(m_fileMenu);
    }
    bar->addMenu(m_windowMenu);
    bar->addMenu(m_helpMenu);
    m_actions->nameImportForDocument(activeDocument() != nullptr);
    followActiveDocument();
}

void MainWindow::followActiveDocument()
{
    disconnect(m_activeFollow);
    DocumentWindow *window = activeDocument();
    m_actions->follow(window);
    if (window)
        // Through the document watch, which goes before the frame is taken down: a window that
        // hears of the focus leaving it then tells nobody.
        m_activeFollow = connect(window, &DocumentWindow::commandStateChanged, &m_documentWatch,
                                 [this, window] { m_actions->follow(window); });
}

void MainWindow::subWindowActivated(QMdiSubWindow *window)
{
    // Null when the frame itself loses the focus (to a dialog, say): the last active document
    // stays the one the commands act on.
    if (window)
        m_lastActive = window;
    // Also needed for null: activeDocument() then falls back on m_lastActive, so the same
    // document's menus return.
    mergeMenus();
}

void MainWindow::updateWindowList()
{
    for (QAction *item : m_windowItems) {
        m_windowMenu->removeAction(item);
        item->deleteLater();
    }
    m_windowItems.clear();
    const QList<DocumentWindow *> windows = documentWindows();
    if (windows.isEmpty())
        return;
    m_windowItems << m_windowMenu->addSeparator();
    const DocumentWindow *active = activeDocument();
    int number = 1;
    for (DocumentWindow *window : windows) {
        QString caption = window->windowTitle();
        caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction *item = m_windowMenu->addAction(QLatin1Char('&') + QString::number(number++)
                                                + QLatin1Char(' ') + caption);
        item->setCheckable(true);
        item->setChecked(window == active);
        item->setStatusTip(QStringLiteral("Brings this path's window to the front"));
        auto *sub = qobject_cast<QMdiSubWindow *>(window->parentWidget());
        connect(item, &QAction::triggered, this, [this, sub] {
            if (sub)
                m_clientArea->setActiveSubWindow(sub);
        });
        m_windowItems << item;
    }
}

void MainWindow::tileWindows()
{
    // One above the other, each as wide as the document area.
    QList<QMdiSubWindow *> windows;
    // Hidden and minimised windows are left out before the height is worked out, so they take no
    // share of the area.
    for (QMdiSubWindow *sub : m_clientArea->subWindowList(QMdiArea::CreationOrder))
        if (sub->isVisible() && !sub->isMinimized())
            windows << sub;
    if (windows.isEmpty())
        return;
    const QRect area = m_clientArea->viewport()->rect();
    // Whole pixels only: 601 pixels for 4 windows give 150 each, with tops at 0, 150, 300 and 450
    // and one pixel left over at the bottom. The lower bound of 1 matters when there are more
    // windows than pixels.
    const int height = std::max(1, area.height() / static_cast<int>(windows.size()));
    int top = 0;
    for (QMdiSubWindow *sub : windows) {
        // Comes before the geometry, because a maximised window has to leave that state to take
        // its place in the stack.
        sub->showNormal();
        sub->setGeometry(0, top, area.width(), height);
        top += height;
    }
}

void MainWindow::cascadeWindows()
{
    m_clientArea->cascadeSubWindows();
}

void MainWindow::arrangeIcons()
{
    // Minimised windows in a row along the bottom of the document area, left to right.
    const QRect area = m_clientArea->viewport()->rect();
    int left = 0;
    // QRect::bottom() is the last row inside the area, hence the 1: in an area 600 high it is 599
    // and `bottom` becomes 600, so a window 30 high goes to y = 570.
    int bottom = area.bottom() + 1;
    for (QMdiSubWindow *sub : m_clientArea->subWindowList(QMdiArea::CreationOrder)) {
        if (!sub->isMinimized())
            continue;
        const QSize size = sub->size();
        // Starts a new row above when the next window would not fit. In an area 500 wide, windows
        // of 200 stand at 0 and 200; the third would end at 600 and goes up to the left edge. The
        // test for left > 0 keeps a window wider than the area from skipping a row that is still
        // empty.
        if (left > 0 && left + size.width() > area.width()) {
            left = 0;
            bottom -= size.height();
        }
        sub->move(left, bottom - size.height());
        left += size.width();
    }
}

} // namespace kinora
