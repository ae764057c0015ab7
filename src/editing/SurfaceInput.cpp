#include "editing/SurfaceInput.h"

#include "common/Angles.h"
#include "common/PortableMath.h"
#include "common/Strings.h"
#include "view/PathRenderer.h"
#include "view/VertexHandles.h"

#include <cmath>
#include <cstdlib>

namespace kinora {

namespace {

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

QString twoDecimals(double value)
{
    return formatFixedQ(value, 2);
}

constexpr Qt::KeyboardModifiers KeyModifierMask
    = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

bool hitsPoint(std::int32_t px, std::int32_t py, std::int32_t x, std::int32_t y)
{
    return withinPickSquare(px, py, x, y, SurfaceInput::PickReach);
}

// The heading, in degrees, of a direction given in world units: yaw 0 along +Z, 90 along +X.
// The turn is taken nearest to `from`, so that a drag never makes a yaw jump by whole turns.
double yawToward(double dx, double dz, double from)
{
    const double angle = portable::atan2(dx, dz) * RadiansToDegrees;
    if (!std::isfinite(from))
        return angle;
    return from + std::remainder(angle - from, 360.0);
}

} // namespace

SurfaceInput::SurfaceInput(VertexEditor &editor, ViewState &view, StatusPanels &status,
                           std::function<void()> pictureChanged)
    : m_editor(editor)
    , m_view(view)
    , m_status(status)
    , m_pictureChanged(std::move(pictureChanged))
{ }

void SurfaceInput::viewChanged(bool changed)
{
    if (changed && m_pictureChanged)
        m_pictureChanged();
}

void SurfaceInput::pointerMoved(std::int32_t x, std::int32_t y, Qt::KeyboardModifiers modifiers)
{
    m_status.setPanelText(StatusPanel::X, twoDecimals(m_view.screenToWorldX(x)));
    m_status.setPanelText(StatusPanel::Z, twoDecimals(m_view.screenToWorldZ(y)));

    const PathDocument &document = m_editor.document();
    const bool bandShown = m_editor.model().addMode() && !document.isEmpty();
    m_editor.moveRubberBand(x, y);
    const bool moved = x != lastMouseX || y != lastMouseY;
    lastMouseX = x;
    lastMouseY = y;

    if (!m_status.panelText(StatusPanel::Message).isEmpty())
        m_status.setPanelText(StatusPanel::Message, QString());
    viewChanged(bandShown && moved);

    if (m_press && !m_press->cancelled) {
        if (!m_press->dragged) {
            const std::int64_t travelled = std::abs(static_cast<std::int64_t>(x) - m_press->x)
                + std::abs(static_cast<std::int64_t>(y) - m_press->y);
            if (travelled < dragDistance)
                return;
            startDrag();
        }
        dragTo(x, y, modifiers);
    }
}

void SurfaceInput::buttonPressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers,
                                 std::int32_t x, std::int32_t y)
{
    if (m_press) {
        // A second button during a press ends the drag where it stands.
        if (m_gesture)
            m_gesture->commit();
        m_gesture.reset();
        m_press.reset();
        return;
    }
    Press press;
    press.button = button;
    press.x = x;
    press.y = y;
    if (button == Qt::MiddleButton) {
        press.target = DragTarget::Pan;
        press.horizontal = m_view.horizontalScroll.position;
        press.vertical = m_view.verticalScroll.position;
        m_press = press;
        return;
    }
    const PathDocument &document = m_editor.document();
    if (button != Qt::LeftButton || m_editor.model().addMode() || document.isEmpty()
        || (modifiers & Qt::AltModifier))
        return;
    const int current = m_editor.model().currentIndex();
    const VertexHandles handles = selectedVertexHandles(document, current, m_view, HeadingLength);
    const bool onSelected = handles.valid && hitsPoint(handles.vertexX, handles.vertexY, x, y);
    if (handles.hasBezierHandle && !onSelected
        && hitsPoint(handles.handleX, handles.handleY, x, y)) {
        press.target = DragTarget::BezierHandle;
        press.vertex = current;
    } else if (handles.valid && !onSelected
               && hitsPoint(handles.headingX, handles.headingY, x, y)) {
        press.target = DragTarget::Heading;
        press.vertex = current;
    } else {
        press.vertex = vertexNearestPointer(document, m_view, x, y, PickReach);
        if (press.vertex >= 0)
            press.target = DragTarget::Vertex;
    }
    if (press.target == DragTarget::None)
        return;
    press.start = document.vertex(press.vertex);
    m_press = press;
}

int SurfaceInput::heldVertex() const
{
    if (!m_press || !m_press->dragged || m_press->cancelled || m_press->target == DragTarget::Pan)
        return -1;
    return m_press->vertex;
}

void SurfaceInput::startDrag()
{
    if (!m_press)
        return;
    m_press->dragged = true;
    DocumentModel &model = m_editor.model();
    switch (m_press->target) {
    case DragTarget::Vertex:
        m_gesture.emplace(model, vertexStepText("Move Vertex", m_press->vertex));
        break;
    case DragTarget::BezierHandle:
        m_gesture.emplace(model, vertexStepText("Move Handle of Vertex", m_press->vertex));
        break;
    case DragTarget::Heading:
        m_gesture.emplace(model, vertexStepText("Turn Vertex", m_press->vertex));
        break;
    case DragTarget::Pan:
    case DragTarget::None:
        return;
    }
    // The vertex taken hold of is the selected one while it moves.
    const int index = m_press->vertex;
    model.select(index);
}

void SurfaceInput::dragTo(std::int32_t x, std::int32_t y, Qt::KeyboardModifiers modifiers)
{
    if (!m_press)
        return;
    Press &press = *m_press;
    const double zoom = m_view.zoom;
    const bool whole = modifiers & Qt::ControlModifier;
    const int index = press.vertex;
    switch (press.target) {
    case DragTarget::Pan: {
        // From the scroll positions of the press, so that rounding never accumulates.
        const auto dh
            = static_cast<std::int64_t>(roundHalfEven((static_cast<double>(x) - press.x) / zoom));
        const auto dv
            = static_cast<std::int64_t>(roundHalfEven((static_cast<double>(y) - press.y) / zoom));
        viewChanged(m_view.setScrollPositions(press.horizontal - dh, press.vertical - dv));
        return;
    }
    case DragTarget::Vertex: {
        double dx = (static_cast<double>(x) - press.x) / zoom;
        double dz = (static_cast<double>(press.y) - y) / zoom;
        if (modifiers & Qt::ShiftModifier) {
            if (std::abs(dx) >= std::abs(dz))
                dz = 0.0;
            else
                dx = 0.0;
        }
        double newX = press.start.x + dx;
        double newZ = press.start.z + dz;
        if (whole) {
            newX = roundHalfEven(newX);
            newZ = roundHalfEven(newZ);
        }
        m_editor.model().edit(vertexStepText("Move Vertex", index),
                              [index, newX, newZ](PathDocument &document) {
                                  PathVertex &vertex = document.vertex(index);
                                  vertex.x = newX;
                                  vertex.z = newZ;
                              });
        m_status.setPanelText(StatusPanel::X, twoDecimals(newX));
        m_status.setPanelText(StatusPanel::Z, twoDecimals(newZ));
        return;
    }
    case DragTarget::BezierHandle: {
        const double dx = m_view.screenToWorldX(x) - press.start.x;
        const double dz = m_view.screenToWorldZ(y) - press.start.z;
        double magnitude = portable::hypot(dx, dz);
        double yaw = magnitude > 0.0 ? yawToward(dx, dz, press.start.yaw) : press.start.yaw;
        if (whole) {
            magnitude = roundHalfEven(magnitude);
            yaw = roundHalfEven(yaw);
        }
        m_editor.model().edit(vertexStepText("Move Handle of Vertex", index),
                              [index, magnitude, yaw](PathDocument &document) {
                                  PathVertex &vertex = document.vertex(index);
                                  vertex.bezierMagnitude = magnitude;
                                  vertex.yaw = yaw;
                              });
        m_status.setPanelText(StatusPanel::Message,
                              QStringLiteral("The handle lies along the heading: Yaw ")
                                  + twoDecimals(yaw) + QStringLiteral(", B\u00e9z. Mag. ")
                                  + twoDecimals(magnitude));
        return;
    }
    case DragTarget::Heading: {
        // Surface Y grows downwards, world Z upwards.
        const double dx = static_cast<double>(x) - m_view.worldToScreenX(press.start.x);
        const double dz = static_cast<double>(m_view.worldToScreenY(press.start.z)) - y;
        if (dx == 0.0 && dz == 0.0)
            return;
        double yaw = yawToward(dx, dz, press.start.yaw);
        if (whole)
            yaw = roundHalfEven(yaw);
        m_editor.model().edit(
            vertexStepText("Turn Vertex", index),
            [index, yaw](PathDocument &document) { document.vertex(index).yaw = yaw; });
        m_status.setPanelText(StatusPanel::Message, QStringLiteral("Yaw ") + twoDecimals(yaw));
        return;
    }
    case DragTarget::None:
        return;
    }
}

void SurfaceInput::clicked()
{
    if (dragging() || (m_press && m_press->cancelled))
        return;
    const PathDocument &document = m_editor.document();
    if (m_editor.model().addMode()) {
        m_editor.appendVertexAtPoint(ViewToWorld(m_view), lastMouseX, lastMouseY);
        return;
    }
    const int hit = vertexNearestPointer(document, m_view, lastMouseX, lastMouseY, PickReach);
    if (hit >= 0)
        m_editor.model().select(hit);
}

void SurfaceInput::doubleClicked()
{
    m_view.centreOn(lastMouseX, lastMouseY);
    viewChanged(true);
}

void SurfaceInput::buttonReleased(Qt::MouseButton button, Qt::MouseButtons held,
                                  Qt::KeyboardModifiers modifiers, std::int32_t x, std::int32_t y)
{
    if (m_press && m_press->button == button) {
        const Press press = *m_press;
        m_press.reset();
        if (m_gesture)
            m_gesture->commit();
        m_gesture.reset();
        if (press.dragged || press.cancelled)
            return; // a drag is no click, also not a Ctrl-click
    }
    if (button != Qt::LeftButton || (modifiers & KeyModifierMask) != Qt::ControlModifier
        || (held & ~Qt::MouseButtons(Qt::LeftButton)) != Qt::NoButton)
        return;
    if (m_editor.document().isEmpty())
        return;
    const double worldX = m_view.screenToWorldX(x);
    const double worldZ = m_view.screenToWorldZ(y);
    const int current = m_editor.model().currentIndex();
    const QString text = vertexStepText("Move Vertex", current);
    m_editor.model().edit(text, [worldX, worldZ, current](PathDocument &document) {
        PathVertex &vertex = document.vertex(current);
        vertex.x = worldX;
        vertex.z = worldZ;
    });
}

bool SurfaceInput::windowKeyPressed(int key, Qt::KeyboardModifiers modifiers)
{
    if (!(modifiers & Qt::AltModifier))
        return false;
    switch (key) {
    case Qt::Key_C:
        m_view.centreOn(lastMouseX, lastMouseY);
        if (modifiers & Qt::ShiftModifier)
            m_view.zoomForCentre();
        viewChanged(true);
        break;
    case Qt::Key_Insert:
        m_editor.appendVertexAtPoint(ViewToWorld(m_view), lastMouseX, lastMouseY);
        break;
    case Qt::Key_Delete:
        m_editor.removeSelectedVertex();
        break;
    // The ordinary plus and minus keys zoom as the keypad's do.
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        viewChanged(m_view.zoomIn());
        break;
    case Qt::Key_Minus:
        viewChanged(m_view.zoomOut());
        break;
    case Qt::Key_Up:
        viewChanged(m_view.scrollBy(0, -ArrowScrollStep));
        break;
    case Qt::Key_Left:
        viewChanged(m_view.scrollBy(-ArrowScrollStep, 0));
        break;
    case Qt::Key_Down:
        viewChanged(m_view.scrollBy(0, ArrowScrollStep));
        break;
    case Qt::Key_Right:
        viewChanged(m_view.scrollBy(ArrowScrollStep, 0));
        break;
    default:
        return false;
    }
    return true;
}

bool SurfaceInput::keyPressed(int key, Qt::KeyboardModifiers modifiers)
{
    if (key == Qt::Key_Escape) {
        if (m_press && m_press->dragged && !m_press->cancelled) {
            m_press->cancelled = true;
            if (m_press->target == DragTarget::Pan)
                viewChanged(m_view.setScrollPositions(m_press->horizontal, m_press->vertical));
            else if (m_gesture)
                m_gesture->cancel();
            m_gesture.reset();
            return true;
        }
        if (m_editor.model().addMode()) {
            m_editor.model().setAddMode(false);
            return true;
        }
        return false;
    }
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_editor.model().addMode()) {
        m_editor.model().setAddMode(false);
        return true;
    }
    if (modifiers & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier))
        return false; // Alt+arrows scroll when released
    const double step = (modifiers & Qt::ShiftModifier) ? LargeNudgeStep : NudgeStep;
    switch (key) {
    case Qt::Key_Left:
        nudge(-step, 0.0);
        return true;
    case Qt::Key_Right:
        nudge(step, 0.0);
        return true;
    case Qt::Key_Up:
        nudge(0.0, step);
        return true;
    case Qt::Key_Down:
        nudge(0.0, -step);
        return true;
    default:
        return false;
    }
}

void SurfaceInput::nudge(double dx, double dz)
{
    const PathDocument &document = m_editor.document();
    if (m_press || document.isEmpty())
        return;
    const int index = m_editor.model().currentIndex();
    document.vertex(index); // checked before the edit
    m_editor.model().edit(vertexStepText("Move Vertex", index),
                          [index, dx, dz](PathDocument &path) {
                              PathVertex &vertex = path.vertex(index);
                              vertex.x += dx;
                              vertex.z += dz;
                          });
    const PathVertex &moved = document.vertex(index);
    m_status.setPanelText(StatusPanel::X, twoDecimals(moved.x));
    m_status.setPanelText(StatusPanel::Z, twoDecimals(moved.z));
}

void SurfaceInput::wheelTurned(int angleDelta, Qt::KeyboardModifiers modifiers, std::int32_t x,
                               std::int32_t y)
{
    m_wheelRest += angleDelta;
    const double notches = std::trunc(m_wheelRest / WheelStep);
    if (notches == 0.0)
        return;
    m_wheelRest -= notches * WheelStep;
    const double factor = (modifiers & Qt::ControlModifier)
        ? std::pow(FineWheelZoomFactor, notches)
        : std::pow(notches > 0 ? ViewState::ZoomInFactor : ViewState::ZoomOutFactor,
                   std::abs(notches));
    viewChanged(m_view.zoomAbout(factor, x, y));
}

RubberBand SurfaceInput::band() const
{
    return m_editor.currentRubberBand();
}

} // namespace kinora
