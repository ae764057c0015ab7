// The Edit menu's selection and clipboard commands: Copy, Cut, Paste, Duplicate, Select All and
// Insert Vertex (the surface menu's own), above Preferences, with their keys as the clipboard
// preference gives them. Each runs the active document window's
// ClipboardCommands.
#include "app/EditorActions.h"

#include "app/ActionTips.h"
#include "app/ClipboardCommands.h"
#include "app/DocumentWindow.h"
#include "app/MainWindow.h"
#include "settings/Preferences.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>

namespace kinora {

namespace {

QKeySequence keyOf(const QString &portable)
{
    return QKeySequence(portable, QKeySequence::PortableText);
}

// The keys in force first (the menu shows it), then the other one.
QList<QKeySequence> keysOf(const QString &first, const QString &second)
{
    QList<QKeySequence> keys {keyOf(first)};
    if (!second.isEmpty())
        keys << keyOf(second);
    return keys;
}

} // namespace

void EditorActions::buildClipboardActions()
{
    const auto item = [this](const char *name, const QString &caption) {
        auto *action = new QAction(caption, this);
        action->setObjectName(QLatin1String(name));
        return action;
    };
    copyAction = item("copyAction", QStringLiteral("&Copy"));
    cutAction = item("cutAction", QStringLiteral("Cu&t"));
    pasteAction = item("pasteAction", QStringLiteral("&Paste"));
    duplicateAction = item("duplicateAction", QStringLiteral("&Duplicate"));
    selectAllAction = item("selectAllAction", QStringLiteral("Select &All"));
    selectAllAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    auto *separator = new QAction(this);
    separator->setSeparator(true);
    // Above the separator of Preferences: Undo, Redo, then these.
    QAction *beforePreferences
        = m_editMenu->actions().value(m_editMenu->actions().indexOf(preferencesAction) - 1);
    m_editMenu->insertActions(beforePreferences,
                              {separator, copyAction, cutAction, pasteAction, duplicateAction,
                               selectAllAction, insertVertexAction});

    route(copyAction, &ClipboardCommands::copySelection);
    route(cutAction, &ClipboardCommands::cutSelection);
    route(pasteAction, &ClipboardCommands::pasteVertices);
    route(duplicateAction, &ClipboardCommands::duplicateSelection);
    route(selectAllAction, &ClipboardCommands::selectAllVertices);
    // Whether Insert Vertex is offered depends on the selection as the menu opens.
    connect(m_editMenu, &QMenu::aboutToShow, this, [this] { follow(m_frame.activeDocument()); });
}

void EditorActions::applyClipboardKeys(bool standardClipboardKeys)
{
    const CommandKeys keys = commandKeys(standardClipboardKeys);
    if (standardClipboardKeys) {
        copyAction->setShortcuts(keysOf(keys.copyAlternative, keys.copy));
        cutAction->setShortcuts(keysOf(keys.cutAlternative, keys.cut));
        pasteAction->setShortcuts(keysOf(keys.pasteAlternative, keys.paste));
    } else {
        copyAction->setShortcuts(keysOf(keys.copy, keys.copyAlternative));
        cutAction->setShortcuts(keysOf(keys.cut, keys.cutAlternative));
        pasteAction->setShortcuts(keysOf(keys.paste, keys.pasteAlternative));
    }
    duplicateAction->setShortcut(keyOf(keys.duplicate));
    describeActions({copyAction, cutAction, pasteAction, duplicateAction, selectAllAction});
}

} // namespace kinora
