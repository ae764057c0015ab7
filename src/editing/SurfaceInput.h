#pragma once

#include "editing/PointerEvent.h"
#include "editing/StatusPanels.h"
#include "editing/VertexEditor.h"
#include "editing/tools/AddVertexTool.h"
#include "editing/tools/SelectTool.h"
#include "editing/tools/SurfaceTool.h"
#include "view/PathRenderer.h"
#include "view/ViewState.h"

#include <Qt>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace kinora {

// Pointer and key handling of one document window's top view, as a plain object: the view
// forwards its events here as PointerEvents. It chooses the tool (SelectTool, or AddVertexTool
// while Add Vertex is on) and runs the gesture a press starts (editing/tools/: moving a vertex,
// its Bézier handle or its heading, panning), and keeps what is no gesture: the pointer's world
// position in the status bar, the wheel's zoom, the double click's centring, the arrow keys'
// nudges and the window's Alt keys. Every change goes through the window's VertexEditor (whose
// model announces it); a change of the picture that is no change of the document is told through
// `pictureChanged`. Scroll positions changed by a handler are in the ViewState; the view shows
// them afterwards.
class SurfaceInput
{
public:
    static constexpr std::int32_t PickReach = tools::PickReach;
    static constexpr std::int32_t ArrowScrollStep = 8; // Alt+arrow keys

    SurfaceInput(VertexEditor &editor, ViewState &view, StatusPanels &status,
                 std::function<void()> pictureChanged);

    static constexpr double NudgeStep = 1.0; // arrow keys move the selected vertex by this
    static constexpr double LargeNudgeStep = 10.0; // with Shift
    static constexpr double WheelStep = 120.0; // angle delta of one notch of the wheel
    static constexpr double FineWheelZoomFactor = 1.0466351393921056; // 1.2 ^ (1/4), Ctrl+wheel

    using DragTarget = kinora::DragTarget;

    // Surface position of the last pointer move over the surface; clicks and keys act there.
    std::int32_t lastMouseX = 0;
    std::int32_t lastMouseY = 0;
    // How far (Manhattan length, pixels) the pointer must move with a button held before a press
    // becomes a drag; the view sets the platform's value.
    std::int32_t dragDistance = 10;

    // The pointer moved: the world position in the X and Z panels with two decimals, the hint
    // panel cleared, the tool told. While a press holds something, the move drags it (once
    // beyond dragDistance).
    void pointerMoved(const PointerEvent &event);
    // A button pressed: the middle button starts panning, the left one what the tool takes hold
    // of. A second button during a press ends its drag where it stands.
    void buttonPressed(const PointerEvent &event);
    // What the press holds, and whether it has become a drag (then its release is no click).
    DragTarget dragTarget() const { return m_press ? m_press->tool->target() : DragTarget::None; }
    bool dragging() const { return m_press && m_press->dragged; }
    // The vertex a running drag moves (its handle and heading too), or -1.
    int heldVertex() const;
    // A left click at the last pointer position, with the modifiers of its press: the tool's (a
    // press that became a drag is no click).
    void clicked();
    // Centres the view on the pointer. The click handler has already run for the first click.
    void doubleClicked();
    // A button released. It ends the drag of its press as one step; otherwise the tool hears of
    // it (a Ctrl-click moves the selected vertex to the pointer).
    void buttonReleased(const PointerEvent &event);
    // A key pressed while the window has the focus (outside its vertex panel); true when it was
    // handled. Only with Alt held: C (Shift+C also zooms by 3.6), Insert, Delete, plus and minus
    // (the keypad's or the ordinary ones), and the four arrows. They act when the key goes down,
    // so Alt may be let go before the key is.
    bool windowKeyPressed(int key, Qt::KeyboardModifiers modifiers);
    // A key pressed while the surface has the focus; true when it was handled. Esc puts a dragged
    // mark back (no step remains), else the tool has it (Esc and Enter leave Add Vertex); the
    // arrows without Alt move the selected vertices by NudgeStep (Shift: LargeNudgeStep), each
    // press one step; Delete removes them (after the question).
    bool keyPressed(int key, Qt::KeyboardModifiers modifiers);
    // The surface's menu is asked for (a right click); true when the tool took the request (it
    // ends Add Vertex), false when the menu opens.
    bool menuRequested() { return tool().menuRequested(); }
    // The wheel turned by `angleDelta` (WheelStep a notch, up positive) over the event's position:
    // zooms by the zoom commands' factors per notch about the pointer, finer with Ctrl.
    void wheelTurned(int angleDelta, const PointerEvent &event);

    // The band the repaint draws.
    RubberBand band() const;
    // The box of a box selection while its drag runs.
    std::optional<SurfaceBox> selectionBox() const
    {
        if (!m_press || !m_press->dragged || m_press->cancelled)
            return std::nullopt;
        return m_press->tool->selectionBox();
    }

private:
    struct Press
    {
        std::unique_ptr<GestureTool> tool;
        bool dragged = false; // moved beyond dragDistance: the gesture runs
        bool cancelled = false; // Esc put the mark back; the rest of the press does nothing
    };

    // The tool for what the document is in now.
    SurfaceTool &tool();
    void nudge(double dx, double dz);
    PointerEvent lastPointer() const;

    VertexEditor &m_editor;
    ViewState &m_view;
    StatusPanels &m_status;
    ToolContext m_context;
    SelectTool m_select {m_context};
    AddVertexTool m_addVertex {m_context};
    std::optional<Press> m_press;
    Qt::KeyboardModifiers m_clickModifiers; // of the last left press, for its click
    double m_wheelRest = 0.0; // part of a notch not yet zoomed (fine-grained wheels)
};

} // namespace kinora
