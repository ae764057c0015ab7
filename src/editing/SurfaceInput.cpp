#include "editing/SurfaceInput.h"

#include "common/Strings.h"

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

// Within the pick square: strictly less than PickReach pixels from the point on both axes. The
// differences are taken in 64 bits, so saturated surface coordinates cannot overflow.
bool hits(std::int32_t point, std::int32_t pointer)
{
    const std::int64_t d = static_cast<std::int64_t>(pointer) - point;
    return d > -SurfaceInput::PickReach && d < SurfaceInput::PickReach;
}

constexpr Qt::KeyboardModifiers KeyModifierMask
    = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

} // namespace

SurfaceInput::SurfaceInput(VertexEditor &editor, ViewState &view, StatusPanels &status)
    : m_editor(editor)
    , m_view(view)
    , m_status(status)
{ }

bool SurfaceInput::paintBox1MouseMove(std::int32_t x, std::int32_t y)
{
    m_status.setPanelText(0, twoDecimals(m_view.screenToWorldX(x)));
    m_status.setPanelText(1, twoDecimals(m_view.screenToWorldZ(y)));

    const PathDocument &document = m_editor.document();
    const bool bandShown = document.addMode && !document.isEmpty();
    m_editor.moveRubberBand(x, y);
    const bool moved = x != lastMouseX || y != lastMouseY;
    lastMouseX = x;
    lastMouseY = y;

    if (!m_status.panelText(2).isEmpty())
        m_status.setPanelText(2, QString());
    return bandShown && moved;
}

bool SurfaceInput::paintBox1Click()
{
    PathDocument &document = m_editor.document();
    if (document.addMode)
        return m_editor.appendVertexAtPoint(ViewToWorld(m_view), lastMouseX, lastMouseY);
    const std::vector<PathVertex> &vertices = document.vertexList();
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        if (hits(m_view.worldToScreenX(vertices[i].x), lastMouseX)
            && hits(m_view.worldToScreenY(vertices[i].z), lastMouseY)) {
            document.selectedIndex = static_cast<std::int32_t>(i);
            return true;
        }
    }
    return false;
}

bool SurfaceInput::paintBox1DblClick()
{
    m_view.centreOn(lastMouseX, lastMouseY);
    return true;
}

bool SurfaceInput::paintBox1MouseUp(Qt::MouseButton button, Qt::MouseButtons held,
                                    Qt::KeyboardModifiers modifiers, std::int32_t x, std::int32_t y)
{
    if (button != Qt::LeftButton || (modifiers & KeyModifierMask) != Qt::ControlModifier
        || (held & ~Qt::MouseButtons(Qt::LeftButton)) != Qt::NoButton)
        return false;
    PathDocument &document = m_editor.document();
    if (document.isEmpty())
        return false;
    PathVertex &vertex = document.vertex(document.selectedIndex);
    vertex.x = m_view.screenToWorldX(x);
    vertex.z = m_view.screenToWorldZ(y);
    document.modified = true;
    return true;
}

bool SurfaceInput::formKeyUp(int key, Qt::KeyboardModifiers modifiers)
{
    if (!(modifiers & Qt::AltModifier))
        return false;
    const bool keypad = modifiers & Qt::KeypadModifier;
    switch (key) {
    case Qt::Key_C:
        m_view.centreOn(lastMouseX, lastMouseY);
        if (modifiers & Qt::ShiftModifier)
            m_view.zoomForCentre();
        return true;
    case Qt::Key_Insert:
        return m_editor.appendVertexAtPoint(ViewToWorld(m_view), lastMouseX, lastMouseY);
    case Qt::Key_Delete:
        return m_editor.popRemoveClick();
    case Qt::Key_Plus:
        return keypad && m_view.zoomIn();
    case Qt::Key_Minus:
        return keypad && m_view.zoomOut();
    case Qt::Key_Up:
        return m_view.scrollBy(0, -ArrowScrollStep);
    case Qt::Key_Left:
        return m_view.scrollBy(-ArrowScrollStep, 0);
    case Qt::Key_Down:
        return m_view.scrollBy(0, ArrowScrollStep);
    case Qt::Key_Right:
        return m_view.scrollBy(ArrowScrollStep, 0);
    default:
        return false;
    }
}

RubberBand SurfaceInput::band() const
{
    const AddVertexBand band = m_editor.currentRubberBand();
    RubberBand drawn;
    drawn.active = band.active;
    drawn.pointerX = band.pointerX;
    drawn.pointerY = band.pointerY;
    return drawn;
}

} // namespace kinora
