#pragma once

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QString>

namespace kinora {

// Appends an action named `name` (its objectName, by which tests find it) with `caption` and an
// optional shortcut to `menu`.
inline QAction *addMenuItem(QMenu *menu, const char *name, const QString &caption,
                            const QKeySequence &shortcut = {})
{
    auto *action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    if (!shortcut.isEmpty())
        action->setShortcut(shortcut);
    return action;
}

} // namespace kinora
