#pragma once

#include <QKeySequence>
#include <QString>

class QAction;
class QMenu;
class QWidget;

namespace kinora {

// Menus and their items, each with an objectName by which tests find it.
QMenu *makeMenu(QWidget *owner, const char *name, const QString &caption);
QMenu *makeSubmenu(QMenu *menu, const char *name, const QString &caption);
// Appends an action named `name` with `caption` and an optional shortcut to `menu`.
QAction *addMenuItem(QMenu *menu, const char *name, const QString &caption,
                     const QKeySequence &shortcut = {});
// The same, checkable and checked or not.
QAction *addCheckItem(QMenu *menu, const char *name, const QString &caption, bool checked);

} // namespace kinora
