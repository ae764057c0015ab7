#pragma once

#include "editing/tools/SurfaceTool.h"

#include <optional>
#include <vector>

namespace kinora {

// A drag that changes one vertex: the vertex taken hold of is the current one while it moves
// (the selection stays when it holds that vertex), and the whole drag is one step of the
// document ("Move Vertex N", ...).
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
// most, Ctrl puts it on whole world units. A vertex of several selected becomes the current one
// and the others move with it by as much, all in one step.
class MoveVertexTool : public VertexDragTool
{
public:
    MoveVertexTool(const ToolContext &context, const PointerEvent &press, int vertex);
    DragTarget target() const override { return DragTarget::Vertex; }
    void begin() override;
    void dragTo(const PointerEvent &to) override;
    // With several vertices moving the whole path is drawn afresh, so no vertex is held apart.
    int heldVertex() const override { return m_together.empty() ? m_vertex : -1; }

private:
    struct Start
    {
        int index;
        double x;
        double z;
    };
    std::vector<Start> m_together; // the selected vertices as the press found them, when several
};

// A drag on empty space: the box from the press to the pointer is drawn, and on release the
// vertices in it become the selection (with Shift or Ctrl at the press they are added to it).
// The current vertex stays current when it is in the box, else the box's first vertex is.
class BoxSelectTool : public GestureTool
{
public:
    using GestureTool::GestureTool;
    DragTarget target() const override { return DragTarget::Box; }
    void dragTo(const PointerEvent &to) override;
    void finish() override;
    void cancel() override;
    std::optional<SurfaceBox> selectionBox() const override { return m_box; }

private:
    std::optional<SurfaceBox> m_box;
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
