#pragma once

#include "editing/tools/SurfaceTool.h"

#include <optional>

namespace kinora {

// A drag that changes one vertex: the vertex taken hold of is the selected one while it moves,
// and the whole drag is one step of the document ("Move Vertex N", ...).
class VertexDragTool : public GestureTool
{
public:
    VertexDragTool(const ToolContext &context, const PointerEvent &press, int vertex,
                   const char *stepName);

    void begin() override;
    void finish() override;
    void cancel() override;
    int heldVertex() const override { return m_vertex; }

protected:
    // Writes what `change` does to the held vertex into the running step.
    void editHeld(const std::function<void(PathVertex &)> &change);

    int m_vertex;
    PathVertex m_start; // the vertex as it was at the press
    const char *m_stepName;
    std::optional<GestureGuard> m_gesture;
};

// Select/move: the vertex follows the pointer; Shift keeps it on the axis it has moved along
// most, Ctrl puts it on whole world units.
class MoveVertexTool : public VertexDragTool
{
public:
    MoveVertexTool(const ToolContext &context, const PointerEvent &press, int vertex)
        : VertexDragTool(context, press, vertex, "Move Vertex")
    { }
    DragTarget target() const override { return DragTarget::Vertex; }
    void dragTo(const PointerEvent &to) override;
};

// The selected vertex's Bézier handle end: the handle's length is the magnitude, its direction
// the heading; Ctrl puts both on whole units and degrees.
class BezierHandleTool : public VertexDragTool
{
public:
    BezierHandleTool(const ToolContext &context, const PointerEvent &press, int vertex)
        : VertexDragTool(context, press, vertex, "Move Handle of Vertex")
    { }
    DragTarget target() const override { return DragTarget::BezierHandle; }
    void dragTo(const PointerEvent &to) override;
};

// The selected vertex's heading tick end: the vertex turns toward the pointer; Ctrl puts the
// heading on whole degrees.
class HeadingTool : public VertexDragTool
{
public:
    HeadingTool(const ToolContext &context, const PointerEvent &press, int vertex)
        : VertexDragTool(context, press, vertex, "Turn Vertex")
    { }
    DragTarget target() const override { return DragTarget::Heading; }
    void dragTo(const PointerEvent &to) override;
};

} // namespace kinora
