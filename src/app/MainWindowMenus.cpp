// The frame's menu bar: its own menus, the merging of the active document window's menus, and the
// Window menu with its list of document windows.
#include "app/MenuItem.h"
#include "app/DocumentWindow.h"
#include "app/RecentFilesMenu.h"
#include "app/MainWindow.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>

namespace kinora {

void MainWindow::buildMenus()
{
    menuBar()->setObjectName(QStringLiteral("MainMenu1"));

    file1 = new QMenu(QStringLiteral("&File"), this);
    file1->setObjectName(QStringLiteral("File1"));
    new1 = addMenuItem(file1, "New1", QStringLiteral("&New"), QKeySequence(Qt::CTRL | Qt::Key_N));
    open1 = addMenuItem(file1, "Open1", QStringLiteral("&Open..."),
                        QKeySequence(Qt::CTRL | Qt::Key_O));
    file1->addSeparator();
    importVuE1 = addMenuItem(file1, "ImportVUE1", QStringLiteral("&Import VUE..."));
    importOldKinoraFile1
        = addMenuItem(file1, "ImportOldKinoraFile1", QStringLiteral("I&mport Old Kinora File..."));
    n3 = file1->addSeparator();
    n3->setObjectName(QStringLiteral("N3"));
    exit1
        = addMenuItem(file1, "Exit1", QStringLiteral("E&xit"), QKeySequence(Qt::CTRL | Qt::Key_X));
    connect(new1, &QAction::triggered, this, [this] { new1Click(); });
    connect(open1, &QAction::triggered, this, [this] { open1Click(); });
    connect(exit1, &QAction::triggered, this, [this] { exit1Click(); });
    connect(importVuE1, &QAction::triggered, this, [this] { importVuE1Click(); });
    connect(importOldKinoraFile1, &QAction::triggered, this,
            [this] { importOldKinoraFile1Click(); });

    mru = new RecentFilesMenu(*file1, *n3, this);
    mru->setObjectName(QStringLiteral("MRU"));
    connect(mru, &RecentFilesMenu::mruItemClick, this,
            [this](const QString &path) { mrumruItemClick(path); });

    window1 = new QMenu(QStringLiteral("&Window"), this);
    window1->setObjectName(QStringLiteral("Window1"));
    tile1 = addMenuItem(window1, "Tile1", QStringLiteral("&Tile"));
    cascade1 = addMenuItem(window1, "Cascade1", QStringLiteral("&Cascade"));
    arrangeIcons1 = addMenuItem(window1, "ArrangeIcons1", QStringLiteral("&Arrange Icons"));
    connect(tile1, &QAction::triggered, this, [this] { tile1Click(); });
    connect(cascade1, &QAction::triggered, this, [this] { cascade1Click(); });
    connect(arrangeIcons1, &QAction::triggered, this, [this] { arrangeIcons1Click(); });
    connect(window1, &QMenu::aboutToShow, this, [this] { updateWindowList(); });

    help1 = new QMenu(QStringLiteral("&Help"), this);
    help1->setObjectName(QStringLiteral("Help1"));
    // Kinora has no help file: the item stays, disabled, where the menu has always had it.
    searchforHelpOn1
        = addMenuItem(help1, "SearchforHelpOn1", QStringLiteral("Search for Help On..."));
    searchforHelpOn1->setEnabled(false);
    help1->addSeparator();
    about1 = addMenuItem(help1, "About1", QStringLiteral("About..."));
    connect(about1, &QAction::triggered, this, [this] { about1Click(); });

    mergeMenus();
}

void MainWindow::mergeMenus()
{
    QMenuBar *bar = menuBar();
    bar->clear();
    if (DocumentWindow *form = activeDocument()) {
        bar->addMenu(form->mnuFile);
        bar->addMenu(form->mnuView);
        bar->addMenu(form->mnuVUE);
        bar->addMenu(form->mnuLEV);
    } else {
        bar->addMenu(file1);
    }
    bar->addMenu(window1);
    bar->addMenu(help1);
}

void MainWindow::subWindowActivated(QMdiSubWindow *window)
{
    // Null when the frame itself loses the focus (to a dialog, say): the last active document
    // stays the one the commands act on.
    if (window)
        m_lastActive = window;
    mergeMenus();
}

void MainWindow::updateWindowList()
{
    for (QAction *item : m_windowItems) {
        window1->removeAction(item);
        item->deleteLater();
    }
    m_windowItems.clear();
    const QList<DocumentWindow *> forms = documentWindows();
    if (forms.isEmpty())
        return;
    QAction *separator = window1->addSeparator();
    m_windowItems << separator;
    const DocumentWindow *active = activeDocument();
    int number = 1;
    for (DocumentWindow *form : forms) {
        QString caption = form->windowTitle();
        caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction *item = window1->addAction(QLatin1Char('&') + QString::number(number++)
                                           + QLatin1Char(' ') + caption);
        item->setCheckable(true);
        item->setChecked(form == active);
        auto *sub = qobject_cast<QMdiSubWindow *>(form->parentWidget());
        connect(item, &QAction::triggered, this, [this, sub] {
            if (sub)
                clientArea->setActiveSubWindow(sub);
        });
        m_windowItems << item;
    }
}

void MainWindow::tile1Click()
{
    // One above the other, each as wide as the document area.
    QList<QMdiSubWindow *> windows;
    for (QMdiSubWindow *sub : clientArea->subWindowList(QMdiArea::CreationOrder))
        if (sub->isVisible() && !sub->isMinimized())
            windows << sub;
    if (windows.isEmpty())
        return;
    const QRect area = clientArea->viewport()->rect();
    const int height = std::max(1, area.height() / static_cast<int>(windows.size()));
    int top = 0;
    for (QMdiSubWindow *sub : windows) {
        sub->showNormal();
        sub->setGeometry(0, top, area.width(), height);
        top += height;
    }
}

void MainWindow::cascade1Click()
{
    clientArea->cascadeSubWindows();
}

void MainWindow::arrangeIcons1Click()
{
    // Minimised windows in a row along the bottom of the document area, left to right.
    const QRect area = clientArea->viewport()->rect();
    int left = 0;
    int bottom = area.bottom() + 1;
    for (QMdiSubWindow *sub : clientArea->subWindowList(QMdiArea::CreationOrder)) {
        if (!sub->isMinimized())
            continue;
        const QSize size = sub->size();
        if (left > 0 && left + size.width() > area.width()) {
            left = 0;
            bottom -= size.height();
        }
        sub->move(left, bottom - size.height());
        left += size.width();
    }
}

} // namespace kinora
