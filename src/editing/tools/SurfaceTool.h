#pragma once

#include "editing/PointerEvent.h"
#include "editing/StatusPanels.h"
#include "editing/VertexEditor.h"
#include "view/ViewState.h"

#include <QString>
#include <Qt>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace kinora {

// What a press of a button on the top view took hold of: the selected vertex's Bézier handle or
// heading, a vertex, (the middle button) the view itself, or empty space, where a drag draws the
// box that selects the vertices in it.
enum class DragTarget { None, Vertex, BezierHandle, Heading, Pan, Box };

// The box of a box selection in surface pixels, from the press to the pointer.
struct SurfaceBox
{
    std::int32_t x1 = 0;
    std::int32_t y1 = 0;
    std::int32_t x2 = 0;
    std::int32_t y2 = 0;
};

// What the top view's tools work on: the window's vertex editor (and through it its model), its
// view and the frame's status bar. A change of the picture that is no change of the document (the
// view moved, the rubber band followed the pointer) is told through `pictureChanged`.
struct ToolContext
{
    VertexEditor &editor;
    ViewState &view;
    StatusPanels &status;
    std::function<void()> pictureChanged;

    DocumentModel &model() const { return editor.model(); }
    const PathDocument &document() const { return editor.document(); }
    // Tells of a change of the picture when `changed` is true.
    void viewChanged(bool changed) const
    {
        if (changed && pictureChanged)
            pictureChanged();
    }
};

// One press of a button held and dragged over the top view: it begins once the pointer moved
// beyond the drag distance, follows the pointer, and ends as one step on release or goes back on
// Esc.
class GestureTool
{
public:
    GestureTool(const ToolContext &context, const PointerEvent &press)
        : m_context(context)
        , m_press(press)
    { }
    virtual ~GestureTool() = default;
    GestureTool(const GestureTool &) = delete;
    GestureTool &operator=(const GestureTool &) = delete;

    virtual DragTarget target() const = 0;
    // The press became a drag.
    virtual void begin() { }
    // The pointer at `to` while the drag runs.
    virtual void dragTo(const PointerEvent &to) = 0;
    // The button went up (or a second one down): what the drag did stays, as one step.
    virtual void finish() { }
    // Esc: what the drag changed goes back to how the press found it.
    virtual void cancel() { }
    // The vertex the drag moves (its handle and heading too), or -1.
    virtual int heldVertex() const { return -1; }
    // The box a box selection draws while it runs.
    virtual std::optional<SurfaceBox> selectionBox() const { return std::nullopt; }

    const PointerEvent &press() const { return m_press; }

protected:
    const ToolContext &m_context;
    PointerEvent m_press;
};

// The tool chosen while no gesture runs: what a press starts, what a click and a release do.
class SurfaceTool
{
public:
    explicit SurfaceTool(const ToolContext &context)
        : m_context(context)
    { }
    virtual ~SurfaceTool() = default;
    SurfaceTool(const SurfaceTool &) = delete;
    SurfaceTool &operator=(const SurfaceTool &) = delete;

    virtual void pointerMoved(const PointerEvent &) { }
    // The gesture a left-button press at `at` starts, if any.
    virtual std::unique_ptr<GestureTool> pressed(const PointerEvent &) { return nullptr; }
    // A left click (press and release, no drag) with the pointer last at `at`.
    virtual void clicked(const PointerEvent &at) = 0;
    // A button released that ended no drag.
    virtual void released(const PointerEvent &) { }
    // A key pressed while the surface has the focus; true when handled.
    virtual bool keyPressed(int, Qt::KeyboardModifiers) { return false; }
    // The view's menu is asked for; true when the tool takes the request instead of the menu.
    virtual bool menuRequested() { return false; }

protected:
    const ToolContext &m_context;
};

namespace tools {

inline constexpr std::int32_t PickReach = 8; // a vertex is hit within -7 ... +7 pixels

QString twoDecimals(double value);
// The heading, in degrees, of a direction given in world units: yaw 0 along +Z, 90 along +X.
// The turn is taken nearest to `from`, so that a drag never makes a yaw jump by whole turns.
double yawToward(double dx, double dz, double from);
// Surface positions as world X and Z of a view.
class ViewToWorld : public SurfaceToWorld
{
public:
    explicit ViewToWorld(const ViewState &view)
        : m_view(view)
    { }
    double screenToWorldX(std::int32_t x) const override { return m_view.screenToWorldX(x); }
    double screenToWorldZ(std::int32_t y) const override { return m_view.screenToWorldZ(y); }

private:
    const ViewState &m_view;
};
// Exactly Ctrl with the left button released, and no other button still held, moves the
// current vertex to the pointer (its Y and everything else stay).
void moveSelectedOnCtrlRelease(const ToolContext &context, const PointerEvent &release);

} // namespace tools

} // namespace kinora
