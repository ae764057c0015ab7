/*
 * Passes pointer moves and clicks on to the vertex editor, which keeps the rubber band and appends
 * the vertices, and turns add mode off in the model.
 */
#include "editing/tools/AddVertexTool.h"

namespace kinora {

void AddVertexTool::pointerMoved(const PointerEvent &at)
{
    VertexEditor &editor = m_context.editor;
    // Copied before the move, so the old pointer can be compared: only an active band whose end
    // moved needs a new picture.
    const RubberBand before = editor.currentRubberBand();
    editor.moveRubberBand(at.x, at.y);
    m_context.viewChanged(before.active && (before.pointerX != at.x || before.pointerY != at.y));
}

void AddVertexTool::clicked(const PointerEvent &at)
{
    m_context.editor.appendVertexAtPoint(tools::ViewToWorld(m_context.view), at.x, at.y);
}

void AddVertexTool::released(const PointerEvent &release)
{
    tools::moveSelectedOnCtrlRelease(m_context, release);
}

bool AddVertexTool::keyPressed(int key, Qt::KeyboardModifiers)
{
    if (key != Qt::Key_Escape && key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    m_context.model().setAddMode(false);
    return true;
}

bool AddVertexTool::menuRequested()
{
    m_context.model().setAddMode(false);
    return true;
}

} // namespace kinora
