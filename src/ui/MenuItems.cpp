/*
 * Creates menus and their entries, naming each object as it is made. Qt parents own the results:
 * the given widget owns a menu, and a menu owns its submenus and actions.
 */
#include "ui/MenuItems.h"

#include <QAction>
#include <QMenu>

namespace kinora {

QMenu *makeMenu(QWidget *owner, const char *name, const QString &caption)
{
    auto *menu = new QMenu(caption, owner);
    menu->setObjectName(QLatin1String(name));
    return menu;
}

QMenu *makeSubmenu(QMenu *menu, const char *name, const QString &caption)
{
    QMenu *submenu = menu->addMenu(caption);
    submenu->setObjectName(QLatin1String(name));
    return submenu;
}

QAction *addMenuItem(QMenu *menu, const char *name, const QString &caption,
                     const QKeySequence &shortcut)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    return action;
}

// The state is set before the action is returned, so the caller's own toggled() handlers do not
// see this first change.
QAction *addCheckItem(QMenu *menu, const char *name, const QString &caption, bool checked)
{
    QAction *action = addMenuItem(menu, name, caption);
    action->setCheckable(true);
    action->setChecked(checked);
    return action;
}

} // namespace kinora
