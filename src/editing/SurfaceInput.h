#pragma once

#include "editing/VertexEditor.h"
#include "view/PathRenderer.h"
#include "view/ViewState.h"

#include <QString>
#include <Qt>

#include <cstdint>
#include <functional>
#include <optional>

namespace kinora {

// The three panels of the main frame's status bar: world X (0), world Z (1) and the hint text (2).
// The panels of the frame's status bar, left to right: the pointer's world X and Z, and the
// message panel.
enum class StatusPanel { X, Z, Message };
inline constexpr int StatusPanelCount = 3;

class StatusPanels
{
public:
    virtual ~StatusPanels() = default;
    virtual QString panelText(StatusPanel panel) const = 0;
    virtual void setPanelText(StatusPanel panel, const QString &text) = 0;
};

// Pointer and key handling of one document window's drawing surface, as a plain object: the
// surface widget forwards its events here, and every handler works on the window's document
// (through its VertexEditor, whose model announces the changes) and view. A change of the picture
// that is no change of the document (the view moved, the rubber band followed the pointer) is
// told through `pictureChanged`; a repaint also draws the rubber band of Add Vertex, so the band
// survives repaints. Scroll positions changed by a handler are in the ViewState; the window shows
// them afterwards.
class SurfaceInput
{
public:
    static constexpr std::int32_t PickReach = 8; // a vertex is hit within -7 ... +7 pixels
    static constexpr std::int32_t ArrowScrollStep = 8; // Alt+arrow keys

    SurfaceInput(VertexEditor &editor, ViewState &view, StatusPanels &status,
                 std::function<void()> pictureChanged);

    static constexpr double NudgeStep = 1.0; // arrow keys move the selected vertex by this
    static constexpr double LargeNudgeStep = 10.0; // with Shift
    static constexpr double WheelStep = 120.0; // angle delta of one notch of the wheel
    static constexpr double FineWheelZoomFactor = 1.0466351393921056; // 1.2 ^ (1/4), Ctrl+wheel

    // What a press of the left button took hold of; the middle button pans.
    enum class DragTarget { None, Vertex, BezierHandle, Heading, Pan };

    // Surface position of the last pointer move over the surface; clicks and keys act there.
    std::int32_t lastMouseX = 0;
    std::int32_t lastMouseY = 0;
    // How far (Manhattan length, pixels) the pointer must move with a button held before a press
    // becomes a drag; the surface sets the platform's value.
    std::int32_t dragDistance = 10;

    // The pointer moved to (x, y): the world position in panels 0 and 1 with two decimals, the
    // hint panel cleared, the rubber band following while addMode is set. While a press holds a
    // vertex, handle or heading, the move drags it (once beyond dragDistance): Shift keeps a
    // vertex on the axis it has moved along most, Ctrl puts it on whole world units (a handle
    // and heading on whole units and degrees). A middle-button press pans the view.
    void pointerMoved(std::int32_t x, std::int32_t y,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // A button pressed at (x, y): the left button takes hold of the selected vertex's Bézier
    // handle end or heading tick end, or else of the vertex nearest the pointer within the pick
    // square (nothing in add mode); the middle button starts panning.
    void buttonPressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, std::int32_t x,
                       std::int32_t y);
    // What the press holds, and whether it has become a drag (then its release is no click).
    DragTarget dragTarget() const { return m_press ? m_press->target : DragTarget::None; }
    bool dragging() const { return m_press && m_press->dragged; }
    // The vertex a running drag moves (its handle and heading too), or -1.
    int heldVertex() const;
    // A left click: picks the vertex nearest the pointer within the pick square, or, in add
    // mode, appends a vertex at the pointer. A press that became a drag is no click.
    void clicked();
    // Centres the view on the pointer. The click handler has already run for the first click.
    void doubleClicked();
    // A button released at (x, y). It ends the drag of its press as one step. Otherwise exactly
    // Ctrl with the left button, and no other button still held, moves the selected vertex to
    // the pointer (its Y and everything else stay).
    void buttonReleased(Qt::MouseButton button, Qt::MouseButtons held,
                        Qt::KeyboardModifiers modifiers, std::int32_t x, std::int32_t y);
    // A key pressed while the window has the focus (outside its vertex panel); true when it was
    // handled. Only with Alt held: C (Shift+C also zooms by 3.6), Insert, Delete, plus and minus
    // (the keypad's or the ordinary ones), and the four arrows. They act when the key goes down,
    // so Alt may be let go before the key is.
    bool windowKeyPressed(int key, Qt::KeyboardModifiers modifiers);
    // A key pressed while the surface has the focus; true when it was handled. Esc puts a dragged
    // mark back (no step remains) or leaves Add Vertex, as Enter does; the arrows without Alt move
    // the selected vertex by NudgeStep (Shift: LargeNudgeStep), each press one step.
    bool keyPressed(int key, Qt::KeyboardModifiers modifiers);
    // The wheel turned by `angleDelta` (WheelStep a notch, up positive) over (x, y): zooms by the
    // zoom commands' factors per notch about the pointer, finer with Ctrl.
    void wheelTurned(int angleDelta, Qt::KeyboardModifiers modifiers, std::int32_t x,
                     std::int32_t y);

    // The band the repaint draws.
    RubberBand band() const;

private:
    struct Press
    {
        DragTarget target = DragTarget::None;
        Qt::MouseButton button = Qt::NoButton;
        std::int32_t x = 0; // where the press was
        std::int32_t y = 0;
        int vertex = -1; // the vertex held
        PathVertex start; // the vertex as it was at the press
        std::int64_t horizontal = 0; // scroll positions at the press (panning)
        std::int64_t vertical = 0;
        bool dragged = false; // moved beyond dragDistance: a gesture runs
        bool cancelled = false; // Esc put the mark back; the rest of the press does nothing
    };

    // Tells of a view change when `changed` is true.
    void viewChanged(bool changed);
    void startDrag();
    void dragTo(std::int32_t x, std::int32_t y, Qt::KeyboardModifiers modifiers);
    void nudge(double dx, double dz);

    VertexEditor &m_editor;
    ViewState &m_view;
    StatusPanels &m_status;
    std::function<void()> m_pictureChanged;
    std::optional<Press> m_press;
    std::optional<GestureGuard> m_gesture; // while a drag moves a mark
    double m_wheelRest = 0.0; // part of a notch not yet zoomed (fine-grained wheels)
};

} // namespace kinora
