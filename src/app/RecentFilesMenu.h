#pragma once

#include "settings/RecentFileList.h"

#include <QObject>

#include <vector>

class QAction;
class QMenu;

namespace kinora {

class RegistryHive;

// The recent-file list as it shows in a menu: its entries stand directly in `menu`, above the
// separator `before` and after a separator of their own, most recent first, captioned "&1 path"
// and so on. Choosing one emits fileChosen with the entry's path; the entry stays where it is.
class RecentFilesMenu : public QObject
{
    Q_OBJECT

public:
    RecentFilesMenu(QMenu &menu, QAction &before, QObject *parent = nullptr);

    const RecentFileList &files() const { return m_files; }
    void add(const QString &path);
    // Shows `files` as they are (another menu's list, say).
    void show(const RecentFileList &files);
    void load(RegistryHive &hive);
    void save(RegistryHive &hive) const;

signals:
    void fileChosen(const QString &path);

private:
    void rebuild();

    QMenu &m_menu;
    QAction &m_before;
    RecentFileList m_files;
    QAction *m_separator = nullptr;
    std::vector<QAction *> m_items;
};

} // namespace kinora
