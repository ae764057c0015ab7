/*
 * Moves vertices between the document model and the system clipboard as text, with each command's
 * body passed through run() so that errors take one route. Changes to the path go through the
 * model's edit(), which gets a step name and a function that alters the path and sets the new
 * selection. Whatever can be refused in a paste is checked before edit() is called.
 */
#include "app/ClipboardCommands.h"

#include "common/Error.h"
#include "document/DocumentModel.h"
#include "editing/SelectedVertices.h"
#include "editing/VertexEditor.h"
#include "ui/CommandGuard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace kinora {

// Only references are kept, so the model, the prompt and the parent widget must outlive this
// object.
ClipboardCommands::ClipboardCommands(DocumentModel &model, UserPrompt &prompt, QWidget &errorParent)
    : m_model(model)
    , m_prompt(prompt)
    , m_errorParent(errorParent)
{ }

void ClipboardCommands::run(const std::function<void()> &command)
{
    runCommand(m_prompt, &m_errorParent, command);
}

void ClipboardCommands::copySelection()
{
    run([this] {
        // With an empty path the clipboard keeps what it held.
        if (m_model.document().isEmpty())
            return;
        const std::string text = clipboardText(m_model.document(), m_model.selection());
        QGuiApplication::clipboard()->setText(QString::fromStdString(text));
    });
}

void ClipboardCommands::cutSelection()
{
    run([this] {
        if (m_model.document().isEmpty())
            return;
        const VertexSelection &chosen = m_model.selection();
        // The text is taken before the edit, while the vertices still exist; if making it throws,
        // nothing has been removed.
        const std::string text = clipboardText(m_model.document(), chosen);
        QGuiApplication::clipboard()->setText(QString::fromStdString(text));
        m_model.edit(selectionStepText("Cut Vertex", "Cut Vertices", chosen),
                     [](PathDocument &path, VertexSelection &selection) {
                         // The selection goes in as the vertices to delete and is replaced by the
                         // one that holds afterwards.
                         selection = deleteSelected(path, selection);
                     });
    });
}

void ClipboardCommands::pasteVertices()
{
    run([this] {
        const QString text = QGuiApplication::clipboard()->text();
        std::vector<PathVertex> vertices;
        try {
            vertices = clipboardVertices(text.toStdString());
        } catch (const Error &error) {
            // Rethrown with the context in front, before the document is touched.
            throw Error(QStringLiteral("The clipboard holds no path to paste: ") + error.message());
        }
        if (vertices.empty())
            throw Error("The clipboard holds a path without vertices: nothing to paste");
        // After the current vertex; into an empty path at its start.
        const int after = m_model.document().isEmpty() ? -1 : m_model.currentIndex();
        // A single vertex is named by the index it will get: pasted after index 4 it passes 5, and
        // into an empty path -1 + 1 = 0. Three vertices give "Paste Vertices (3)".
        const QString step = vertices.size() == 1
            ? vertexStepText("Paste Vertex", after + 1)
            : QStringLiteral("Paste Vertices (%1)").arg(vertices.size());
        m_model.edit(step, [&](PathDocument &path, VertexSelection &selection) {
            selection = insertVerticesAfter(path, after, vertices);
        });
    });
}

// Works within the path alone and leaves the clipboard's contents untouched.
void ClipboardCommands::duplicateSelection()
{
    run([this] {
        if (m_model.document().isEmpty())
            return;
        const VertexSelection &chosen = m_model.selection();
        m_model.edit(selectionStepText("Duplicate Vertex", "Duplicate Vertices", chosen),
                     [](PathDocument &path, VertexSelection &selection) {
                         selection = duplicateSelected(path, selection);
                     });
    });
}

void ClipboardCommands::selectAllVertices()
{
    run([this] { m_model.selectAll(); });
}

} // namespace kinora
