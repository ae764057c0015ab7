/*
 * Drags that change vertices, and the box that selects them. A vertex drag opens a model gesture
 * in begin, edits through the model on each dragTo, and ends with finish committing the gesture or
 * cancel taking it back. Positions and turns are worked out from the vertex as taken at the press,
 * not from the previous move, so rounding does not build up. The box selection opens no gesture:
 * it only keeps its corners while dragging and sets the selection at the end.
 */
#include "editing/tools/VertexDragTools.h"

#include "common/PortableMath.h"

#include <cmath>

namespace kinora {

using tools::twoDecimals;
using tools::yawToward;

VertexDragTool::VertexDragTool(const ToolContext &context, const PointerEvent &press, int vertex,
                               const char *stepName)
    : GestureTool(context, press)
    , m_vertex(vertex)
    , m_start(context.document().vertex(vertex))
    , m_stepName(stepName)
{ }

void VertexDragTool::begin()
{
    DocumentModel &model = m_context.model();
    // Opened before the selection changes, so that change and the edits that follow all happen
    // while the gesture is open.
    m_gesture.emplace(model, vertexStepText(m_stepName, m_vertex));
    // A vertex of the selection becomes the current one and the others stay chosen (turning
    // the current vertex's heading keeps the selection); another is selected alone.
    if (model.selection().contains(m_vertex))
        model.setCurrent(m_vertex);
    else
        model.select(m_vertex);
}

void VertexDragTool::finish()
{
    // Empty when the press never became a drag; then finish and cancel do nothing. The reset makes
    // a second call harmless too.
    if (m_gesture)
        m_gesture->commit();
    m_gesture.reset();
}

void VertexDragTool::cancel()
{
    if (m_gesture)
        m_gesture->cancel();
    m_gesture.reset();
}

void VertexDragTool::editHeld(const std::function<void(PathVertex &)> &change)
{
    const int index = m_vertex;
    // `change` is captured by reference and is valid only while this call runs.
    m_context.model().edit(
        vertexStepText(m_stepName, index),
        [index, &change](PathDocument &document) { change(document.vertex(index)); });
}

MoveVertexTool::MoveVertexTool(const ToolContext &context, const PointerEvent &press, int vertex)
    : VertexDragTool(context, press, vertex, "Move Vertex")
{ }

void MoveVertexTool::begin()
{
    DocumentModel &model = m_context.model();
    const VertexSelection &selection = model.selection();
    // In this case m_together stays empty, which is how dragTo tells a single vertex from several.
    if (selection.size() < 2 || !selection.contains(m_vertex)) {
        VertexDragTool::begin();
        return;
    }
    const PathDocument &document = m_context.document();
    selection.check(document.count());
    m_together.reserve(selection.indexes().size());
    // Each vertex's X and Z at the press are kept, so every move can start again from them.
    for (const int i : selection.indexes()) {
        const PathVertex &v = document.vertex(i);
        m_together.push_back({i, v.x, v.z});
    }
    m_gesture.emplace(model, selectionStepText("Move Vertex", "Move Vertices", selection));
    model.setCurrent(m_vertex);
}

void MoveVertexTool::dragTo(const PointerEvent &to)
{
    const double zoom = m_context.view.zoom;
    // At zoom 2, 10 pixels to the right are 5 world units. The next line subtracts the other way
    // round, because surface Y grows downwards and world Z upwards.
    double dx = (static_cast<double>(to.x) - m_press.x) / zoom;
    double dz = (static_cast<double>(m_press.y) - to.y) / zoom;
    if (to.modifiers & Qt::ShiftModifier) {
        // Shift keeps the axis with the longer way; on a tie X stays.
        if (std::abs(dx) >= std::abs(dz))
            dz = 0.0;
        else
            dx = 0.0;
    }
    double newX = m_start.x + dx;
    double newZ = m_start.z + dz;
    if (to.modifiers & Qt::ControlModifier) {
        // The position is rounded, not the offset: 10.3 moved by 2.4 gives 12.7 and lands on 13.
        newX = roundHalfEven(newX);
        newZ = roundHalfEven(newZ);
    }
    if (m_together.empty()) {
        editHeld([newX, newZ](PathVertex &vertex) {
            vertex.x = newX;
            vertex.z = newZ;
        });
    } else {
        // The offset after Shift and rounding, 2.7 in that example. The other vertices move by it
        // and keep their distances, so they need not land on whole units.
        const double moveX = newX - m_start.x;
        const double moveZ = newZ - m_start.z;
        m_context.model().edit(QStringLiteral("Move Vertices"), [&](PathDocument &document) {
            for (const Start &start : m_together) {
                PathVertex &vertex = document.vertex(start.index);
                // The held vertex takes the target itself, since adding the difference back to its
                // start can miss it by a rounding error.
                vertex.x = start.index == m_vertex ? newX : start.x + moveX;
                vertex.z = start.index == m_vertex ? newZ : start.z + moveZ;
            }
        });
    }
    m_context.status.setPanelText(StatusPanel::X, twoDecimals(newX));
    m_context.status.setPanelText(StatusPanel::Z, twoDecimals(newZ));
}

void BezierHandleTool::dragTo(const PointerEvent &to)
{
    const ViewState &view = m_context.view;
    // Measured from the vertex to the pointer, not from the press, so the handle's end goes to
    // where the pointer is.
    const double dx = view.screenToWorldX(to.x) - m_start.x;
    const double dz = view.screenToWorldZ(to.y) - m_start.z;
    double magnitude = portable::hypot(dx, dz);
    // A pointer exactly on the vertex gives no direction; the magnitude becomes 0 and the yaw of
    // the press is kept.
    double yaw = magnitude > 0.0 ? yawToward(dx, dz, m_start.yaw) : m_start.yaw;
    if (to.modifiers & Qt::ControlModifier) {
        magnitude = roundHalfEven(magnitude);
        yaw = roundHalfEven(yaw);
    }
    editHeld([magnitude, yaw](PathVertex &vertex) {
        vertex.bezierMagnitude = magnitude;
        vertex.yaw = yaw;
    });
    m_context.status.setPanelText(StatusPanel::Message,
                                  QStringLiteral("The handle lies along the heading: Yaw ")
                                      + twoDecimals(yaw) + QStringLiteral(", B\u00e9z. Mag. ")
                                      + twoDecimals(magnitude));
}

void HeadingTool::dragTo(const PointerEvent &to)
{
    // Surface Y grows downwards, world Z upwards.
    const ViewState &view = m_context.view;
    // Only the direction matters, so pixel differences do without the zoom.
    const double dx = static_cast<double>(to.x) - view.worldToScreenX(m_start.x);
    const double dz = static_cast<double>(view.worldToScreenY(m_start.z)) - to.y;
    // Without a direction the yaw stays as the last move left it.
    if (dx == 0.0 && dz == 0.0)
        return;
    double yaw = yawToward(dx, dz, m_start.yaw);
    if (to.modifiers & Qt::ControlModifier)
        yaw = roundHalfEven(yaw);
    editHeld([yaw](PathVertex &vertex) { vertex.yaw = yaw; });
    m_context.status.setPanelText(StatusPanel::Message, QStringLiteral("Yaw ") + twoDecimals(yaw));
}

} // namespace kinora

namespace kinora {

void BoxSelectTool::dragTo(const PointerEvent &to)
{
    m_box = SurfaceBox {m_press.x, m_press.y, to.x, to.y};
    m_context.viewChanged(true);
}

void BoxSelectTool::finish()
{
    // No dragTo has set a box, so the selection stays as it is.
    if (!m_box)
        return;
    const SurfaceBox box = *m_box;
    // Cleared before the picture is told of the change, so that it is drawn without the box.
    m_box.reset();
    m_context.viewChanged(true);
    const ViewState &view = m_context.view;
    DocumentModel &model = m_context.model();
    // The corners may come in any order, as inWorldBox sorts them; going down the surface means a
    // falling Z.
    VertexSelection inside = VertexSelection::inWorldBox(
        m_context.document(), view.screenToWorldX(box.x1), view.screenToWorldZ(box.y1),
        view.screenToWorldX(box.x2), view.screenToWorldZ(box.y2));
    const int current = model.currentIndex();
    // The modifiers of the press decide, not those at the release. The box only adds: vertices
    // already chosen stay chosen.
    if (m_press.modifiers & (Qt::ShiftModifier | Qt::ControlModifier)) {
        VertexSelection added = model.selection();
        for (const int i : inside.indexes())
            added.add(i);
        model.setSelection(added);
        return;
    }
    // An empty box leaves just the current vertex selected, and first() below needs an entry.
    if (inside.isEmpty()) {
        model.select(current);
        return;
    }
    // The current vertex stays current if it is inside; otherwise the lowest position in the box
    // takes over.
    inside.setCurrent(inside.contains(current) ? current : inside.first());
    model.setSelection(inside);
}

void BoxSelectTool::cancel()
{
    m_box.reset();
    m_context.viewChanged(true);
}

} // namespace kinora
