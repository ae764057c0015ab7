/*
 * Turns a press, moves and a release on the side view into one change of a vertex's Y. A press
 * that hits a vertex opens a gesture, moves edit the document inside it, and a release commits it
 * only if some move changed the height. m_vertex is -1 while nothing is held, and move, release
 * and cancel then do nothing.
 */
#include "editing/SideViewInput.h"

#include "editing/VertexEditor.h"

#include <cmath>

namespace kinora {

QString SideViewInput::dragText(int index)
{
    return vertexStepText("Move Vertex", index) + QStringLiteral(" Height");
}

bool SideViewInput::press(const SideViewScale &scale, const SideViewLayout &layout,
                          const PointerEvent &at)
{
    cancel();
    const int hit = sideViewVertexAt(scale, m_model.document(), layout, at.x, at.y);
    if (hit < 0)
        return false;
    m_model.select(hit);
    m_vertex = hit;
    // Keeps the offset between vertex and pointer so the vertex does not jump on the first move:
    // with Y 10 grabbed at 9 the offset is 1, and a pointer at 12 gives 13.
    m_grab = m_model.document().vertex(hit).y - scale.yAt(at.y);
    m_moved = false;
    m_gesture.emplace(m_model, dragText(hit));
    return true;
}

bool SideViewInput::move(const SideViewScale &scale, const PointerEvent &to)
{
    if (m_vertex < 0 || m_vertex >= m_model.document().count())
        return false;
    double height = scale.yAt(to.y) + m_grab;
    if (to.modifiers & Qt::ControlModifier)
        height = std::round(height);
    if (!std::isfinite(height) || height == m_model.document().vertex(m_vertex).y)
        return false;
    const int index = m_vertex;
    m_model.edit(dragText(index), [index, height](PathDocument &document) {
        PathVertex v = document.vertex(index);
        v.y = height;
        document.setVertex(index, v);
    });
    m_moved = true;
    return true;
}

void SideViewInput::release()
{
    if (m_vertex < 0)
        return;
    m_vertex = -1;
    if (m_moved && m_gesture)
        m_gesture->commit();
    m_gesture.reset();
}

void SideViewInput::cancel()
{
    if (m_vertex < 0)
        return;
    m_vertex = -1;
    m_gesture.reset();
}

} // namespace kinora
