/*
 * Turns the top view's pointer, wheel and key events into gestures, clicks, nudges and view
 * changes. A button press may yield a GestureTool, held in m_press; moves begin it once they pass
 * dragDistance and then feed it, and the matching release finishes it. Whatever is no gesture goes
 * to the tool that the model's add mode selects at that moment. The last move's position is shared
 * state: clicks, centring and Alt+Insert act there, so a move has to be reported before them.
 */
#include "editing/SurfaceInput.h"

#include "editing/SelectedVertices.h"
#include "editing/tools/PanTool.h"

#include <cmath>
#include <cstdlib>

namespace kinora {

using tools::twoDecimals;

// The two tools are initialised from m_context in the class body, so it must stay declared before
// them.
SurfaceInput::SurfaceInput(VertexEditor &editor, ViewState &view, StatusPanels &status,
                           std::function<void()> pictureChanged)
    : m_editor(editor)
    , m_view(view)
    , m_status(status)
    , m_context {editor, view, status, std::move(pictureChanged)}
{ }

SurfaceTool &SurfaceInput::tool()
{
    if (m_editor.model().addMode())
        return m_addVertex;
    return m_select;
}

PointerEvent SurfaceInput::lastPointer() const
{
    PointerEvent at;
    at.x = lastMouseX;
    at.y = lastMouseY;
    return at;
}

void SurfaceInput::pointerMoved(const PointerEvent &event)
{
    m_status.setPanelText(StatusPanel::X, twoDecimals(m_view.screenToWorldX(event.x)));
    m_status.setPanelText(StatusPanel::Z, twoDecimals(m_view.screenToWorldZ(event.y)));
    lastMouseX = event.x;
    lastMouseY = event.y;
    // Written only when there is text to clear, so an ordinary move leaves the panel alone.
    if (!m_status.panelText(StatusPanel::Message).isEmpty())
        m_status.setPanelText(StatusPanel::Message, QString());
    tool().pointerMoved(event);

    if (m_press && !m_press->cancelled) {
        if (!m_press->dragged) {
            const PointerEvent &from = m_press->tool->press();
            // Widened to 64 bits because the difference of two 32-bit positions can overflow. With
            // a dragDistance of 10, 6 across and 4 down is enough to start the drag; the same
            // event then goes on to dragTo.
            const std::int64_t travelled = std::abs(static_cast<std::int64_t>(event.x) - from.x)
                + std::abs(static_cast<std::int64_t>(event.y) - from.y);
            if (travelled < dragDistance)
                return;
            m_press->dragged = true;
            m_press->tool->begin();
        }
        m_press->tool->dragTo(event);
    }
}

void SurfaceInput::buttonPressed(const PointerEvent &event)
{
    if (m_press) {
        // A second button during a press ends the drag where it stands.
        const std::unique_ptr<GestureTool> tool = std::move(m_press->tool);
        // m_press is emptied before finish() runs, so anything that asks during it already sees no
        // drag. The new button starts no gesture of its own.
        m_press.reset();
        tool->finish();
        return;
    }
    std::unique_ptr<GestureTool> gesture;
    // clicked() receives no event, so the modifiers are kept here for it; other buttons leave them
    // as they were.
    if (event.button == Qt::LeftButton)
        m_clickModifiers = event.modifiers;
    if (event.button == Qt::MiddleButton)
        gesture = std::make_unique<PanTool>(m_context, event);
    else if (event.button == Qt::LeftButton)
        gesture = tool().pressed(event);
    if (gesture)
        m_press = Press {std::move(gesture)};
}

int SurfaceInput::heldVertex() const
{
    if (!m_press || !m_press->dragged || m_press->cancelled)
        return -1;
    return m_press->tool->heldVertex();
}

void SurfaceInput::clicked()
{
    // Both tests read m_press, which buttonReleased empties, so a click must be reported before
    // its release for a drag to be told from a click.
    if (dragging() || (m_press && m_press->cancelled))
        return;
    PointerEvent at = lastPointer();
    at.button = Qt::LeftButton;
    at.modifiers = m_clickModifiers;
    tool().clicked(at);
}

void SurfaceInput::doubleClicked()
{
    m_view.centreOn(lastMouseX, lastMouseY);
    m_context.viewChanged(true);
}

void SurfaceInput::buttonReleased(const PointerEvent &event)
{
    // A release of another button leaves the press running and goes to the tool. finish() is also
    // called for a press that never became a drag, so a gesture can be finished without begin().
    if (m_press && m_press->tool->press().button == event.button) {
        Press press = std::move(*m_press);
        m_press.reset();
        if (!press.cancelled)
            press.tool->finish();
        if (press.dragged || press.cancelled)
            return; // a drag is no click, also not a Ctrl-click
    }
    tool().released(event);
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
        m_context.viewChanged(true);
        break;
    case Qt::Key_Insert:
        m_editor.appendVertexAtPoint(tools::ViewToWorld(m_view), lastMouseX, lastMouseY);
        break;
    case Qt::Key_Delete:
        m_editor.removeSelectedVertex();
        break;
    // The ordinary plus and minus keys zoom as the keypad's do.
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        m_context.viewChanged(m_view.zoomIn());
        break;
    case Qt::Key_Minus:
        m_context.viewChanged(m_view.zoomOut());
        break;
    case Qt::Key_Up:
        m_context.viewChanged(m_view.scrollBy(0, -ArrowScrollStep));
        break;
    case Qt::Key_Left:
        m_context.viewChanged(m_view.scrollBy(-ArrowScrollStep, 0));
        break;
    case Qt::Key_Down:
        m_context.viewChanged(m_view.scrollBy(0, ArrowScrollStep));
        break;
    case Qt::Key_Right:
        m_context.viewChanged(m_view.scrollBy(ArrowScrollStep, 0));
        break;
    default:
        return false;
    }
    return true;
}

bool SurfaceInput::keyPressed(int key, Qt::KeyboardModifiers modifiers)
{
    // The press is marked and kept, not dropped: until its button goes up, further moves, the
    // click and the release find it cancelled and do nothing.
    if (key == Qt::Key_Escape && m_press && m_press->dragged && !m_press->cancelled) {
        m_press->cancelled = true;
        m_press->tool->cancel();
        return true;
    }
    if (tool().keyPressed(key, modifiers))
        return true;
    if (key == Qt::Key_Escape)
        return false;
    // The keypad flag is masked out so that the keypad's Delete counts too; Delete with any other
    // modifier is not taken here. While a button is held the key is swallowed without removing
    // anything.
    if (key == Qt::Key_Delete && !(modifiers & ~Qt::KeyboardModifiers(Qt::KeypadModifier))) {
        if (!m_press)
            m_editor.removeSelectedVertex();
        return true;
    }
    if (modifiers & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier))
        return false; // Alt+arrows are the window's keys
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

// Does nothing while a button is held, so a nudge never mixes with a gesture's edits. All the
// selected vertices move, but the panels show the current one's new position.
void SurfaceInput::nudge(double dx, double dz)
{
    const PathDocument &document = m_editor.document();
    if (m_press || document.isEmpty())
        return;
    DocumentModel &model = m_editor.model();
    const VertexSelection &chosen = model.selection();
    const int index = model.currentIndex();
    document.vertex(index); // checked before the edit
    chosen.check(document.count());
    model.edit(selectionStepText("Move Vertex", "Move Vertices", chosen),
               [&chosen, dx, dz](PathDocument &path) { moveSelected(path, chosen, dx, 0.0, dz); });
    const PathVertex &moved = document.vertex(index);
    m_status.setPanelText(StatusPanel::X, twoDecimals(moved.x));
    m_status.setPanelText(StatusPanel::Z, twoDecimals(moved.z));
}

void SurfaceInput::wheelTurned(int angleDelta, const PointerEvent &event)
{
    // Small deltas add up until they make a whole notch: three turns of 50 give 150, which zooms
    // one notch and leaves 30. trunc rounds towards zero, so turning back behaves alike, -150
    // giving one notch out and leaving -30.
    m_wheelRest += angleDelta;
    const double notches = std::trunc(m_wheelRest / WheelStep);
    if (notches == 0.0)
        return;
    m_wheelRest -= notches * WheelStep;
    // With Ctrl a negative count of notches gives the reciprocal by itself. Without it each
    // direction has its own factor, so the count is made positive.
    const double factor = (event.modifiers & Qt::ControlModifier)
        ? std::pow(FineWheelZoomFactor, notches)
        : std::pow(notches > 0 ? ViewState::ZoomInFactor : ViewState::ZoomOutFactor,
                   std::abs(notches));
    m_context.viewChanged(m_view.zoomAbout(factor, event.x, event.y));
}

RubberBand SurfaceInput::band() const
{
    return m_editor.currentRubberBand();
}

} // namespace kinora
