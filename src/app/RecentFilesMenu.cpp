/*
 * Keeps a block of menu entries equal to a list of recent files. Adding a path, loading and taking
 * over another list each change m_files and then call rebuild(), which removes the old entries and
 * makes new ones. An empty list leaves neither entries nor separator.
 */
#include "app/RecentFilesMenu.h"

#include <QAction>
#include <QDir>
#include <QMenu>

namespace kinora {

RecentFilesMenu::RecentFilesMenu(QMenu &menu, QAction &before, QObject *parent)
    : QObject(parent)
    , m_menu(menu)
    , m_before(before)
{
    rebuild();
}

void RecentFilesMenu::add(const QString &path)
{
    m_files.add(path);
    rebuild();
}

void RecentFilesMenu::load(RegistryHive &hive)
{
    m_files.load(hive);
    rebuild();
}

void RecentFilesMenu::save(RegistryHive &hive) const
{
    m_files.save(hive);
}

void RecentFilesMenu::show(const RecentFileList &files)
{
    m_files = files;
    rebuild();
}

void RecentFilesMenu::rebuild()
{
    for (QAction *item : m_items) {
        m_menu.removeAction(item);
        // Deleted later because a listener of fileChosen may add the path and so rebuild the menu
        // while this very action is still emitting.
        item->deleteLater();
    }
    m_items.clear();
    if (m_separator) {
        m_menu.removeAction(m_separator);
        m_separator->deleteLater();
        m_separator = nullptr;
    }
    if (m_files.isEmpty())
        return;

    m_separator = new QAction(this);
    m_separator->setSeparator(true);
    m_menu.insertAction(&m_before, m_separator);
    for (qsizetype i = 0; i < m_files.size(); ++i) {
        const QString path = m_files.at(i);
        QString shown = QDir::toNativeSeparators(path);
        // A single & would mark a shortcut letter: "R&D" is written "R&&D" to show as "R&D". The
        // action's data keeps the plain path.
        shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
        auto *item = new QAction(
            QLatin1Char('&') + QString::number(i + 1) + QLatin1Char(' ') + shown, this);
        item->setObjectName(QStringLiteral("recentFile%1").arg(i + 1));
        item->setData(path);
        item->setStatusTip(QStringLiteral("Opens ") + QDir::toNativeSeparators(path));
        connect(item, &QAction::triggered, this, [this, path] { emit fileChosen(path); });
        m_menu.insertAction(&m_before, item);
        m_items.push_back(item);
    }
}

} // namespace kinora
