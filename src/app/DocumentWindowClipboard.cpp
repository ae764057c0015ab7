// The selection and clipboard commands of a document window, in the Edit menu: Copy, Cut, Paste,
// Duplicate, Select All and Insert Vertex. The clipboard holds the selected vertices as the path
// JSON that kinora-cli dump prints, so that paths paste between windows and into text. All their
// actions are built here, in one block, with their keys as the clipboard preference gives them.
#include "app/DocumentWindow.h"

#include "app/ActionTips.h"
#include "common/Error.h"
#include "editing/SelectedVertices.h"
#include "settings/Preferences.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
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

void DocumentWindow::buildClipboardActions()
{
    // Above the separator of Preferences: Undo, Redo, then these.
    QAction *beforePreferences
        = m_editMenu->actions().value(m_editMenu->actions().indexOf(m_preferencesAction) - 1);
    const auto item = [this](const char *name, const QString &caption) {
        auto *action = new QAction(caption, this);
        action->setObjectName(QLatin1String(name));
        return action;
    };
    m_copyAction = item("copyAction", QStringLiteral("&Copy"));
    m_cutAction = item("cutAction", QStringLiteral("Cu&t"));
    m_pasteAction = item("pasteAction", QStringLiteral("&Paste"));
    m_duplicateAction = item("duplicateAction", QStringLiteral("&Duplicate"));
    m_selectAllAction = item("selectAllAction", QStringLiteral("Select &All"));
    m_selectAllAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    auto *separator = new QAction(this);
    separator->setSeparator(true);
    // The one Insert Vertex, also in the surface's menu.
    const QList<QAction *> block {separator,           m_copyAction,      m_cutAction,
                                  m_pasteAction,       m_duplicateAction, m_selectAllAction,
                                  m_insertVertexAction};
    m_editMenu->insertActions(beforePreferences, block);

    connect(m_copyAction, &QAction::triggered, this, &DocumentWindow::copySelection);
    connect(m_cutAction, &QAction::triggered, this, &DocumentWindow::cutSelection);
    connect(m_pasteAction, &QAction::triggered, this, &DocumentWindow::pasteVertices);
    connect(m_duplicateAction, &QAction::triggered, this, &DocumentWindow::duplicateSelection);
    connect(m_selectAllAction, &QAction::triggered, this, &DocumentWindow::selectAllVertices);
    connect(m_editMenu, &QMenu::aboutToShow, this,
            [this] { m_insertVertexAction->setEnabled(m_editor->canInsertAfterSelection()); });
}

void DocumentWindow::applyClipboardKeys(bool standardClipboardKeys)
{
    const CommandKeys keys = commandKeys(standardClipboardKeys);
    if (standardClipboardKeys) {
        m_copyAction->setShortcuts(keysOf(keys.copyAlternative, keys.copy));
        m_cutAction->setShortcuts(keysOf(keys.cutAlternative, keys.cut));
        m_pasteAction->setShortcuts(keysOf(keys.pasteAlternative, keys.paste));
    } else {
        m_copyAction->setShortcuts(keysOf(keys.copy, keys.copyAlternative));
        m_cutAction->setShortcuts(keysOf(keys.cut, keys.cutAlternative));
        m_pasteAction->setShortcuts(keysOf(keys.paste, keys.pasteAlternative));
    }
    m_duplicateAction->setShortcut(keyOf(keys.duplicate));
    describeActions(
        {m_copyAction, m_cutAction, m_pasteAction, m_duplicateAction, m_selectAllAction});
}

void DocumentWindow::copySelection()
{
    runEditing([this] {
        if (document().isEmpty())
            return;
        const std::string text = clipboardText(document(), m_model->selection());
        QGuiApplication::clipboard()->setText(QString::fromStdString(text));
    });
}

void DocumentWindow::cutSelection()
{
    runEditing([this] {
        if (document().isEmpty())
            return;
        const VertexSelection &chosen = m_model->selection();
        const std::string text = clipboardText(document(), chosen);
        QGuiApplication::clipboard()->setText(QString::fromStdString(text));
        m_model->edit(selectionStepText("Cut Vertex", "Cut Vertices", chosen),
                      [](PathDocument &path, VertexSelection &selection) {
                          selection = deleteSelected(path, selection);
                      });
    });
}

void DocumentWindow::pasteVertices()
{
    runEditing([this] {
        const QString text = QGuiApplication::clipboard()->text();
        std::vector<PathVertex> vertices;
        try {
            vertices = clipboardVertices(text.toStdString());
        } catch (const Error &error) {
            throw Error(QStringLiteral("The clipboard holds no path to paste: ") + error.message());
        }
        if (vertices.empty())
            throw Error("The clipboard holds a path without vertices: nothing to paste");
        // After the current vertex; into an empty path at its start.
        const int after = document().isEmpty() ? -1 : m_model->currentIndex();
        const QString step = vertices.size() == 1
            ? vertexStepText("Paste Vertex", after + 1)
            : QStringLiteral("Paste Vertices (%1)").arg(vertices.size());
        m_model->edit(step, [&](PathDocument &path, VertexSelection &selection) {
            selection = insertVerticesAfter(path, after, vertices);
        });
    });
}

void DocumentWindow::duplicateSelection()
{
    runEditing([this] {
        if (document().isEmpty())
            return;
        const VertexSelection &chosen = m_model->selection();
        m_model->edit(selectionStepText("Duplicate Vertex", "Duplicate Vertices", chosen),
                      [](PathDocument &path, VertexSelection &selection) {
                          selection = duplicateSelected(path, selection);
                      });
    });
}

void DocumentWindow::selectAllVertices()
{
    runEditing([this] { m_model->selectAll(); });
}

} // namespace kinora
