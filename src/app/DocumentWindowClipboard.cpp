// The selection and clipboard commands of a document window, in the Edit menu (their actions are
// in EditorActionsClipboard.cpp): Copy, Cut, Paste, Duplicate and Select All. The clipboard holds
// the selected vertices as the path JSON that kinora-cli dump prints, so that paths paste between
// windows and into text.
#include "app/DocumentWindow.h"

#include "common/Error.h"
#include "editing/SelectedVertices.h"

#include <QClipboard>
#include <QGuiApplication>

namespace kinora {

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
