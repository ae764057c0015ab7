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

void SurfaceInput::pointerMoved(std::int32_t x, std::int32_t y)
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
    viewChanged(bandShown && moved);
}

void SurfaceInput::clicked()
{
    const PathDocument &document = m_editor.document();
    if (document.addMode) {
        m_editor.appendVertexAtPoint(ViewToWorld(m_view), lastMouseX, lastMouseY);
        return;
    }
    const std::vector<PathVertex> &vertices = document.vertexList();
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        if (hits(m_view.worldToScreenX(vertices[i].x), lastMouseX)
            && hits(m_view.worldToScreenY(vertices[i].z), lastMouseY)) {
            m_editor.model().select(static_cast<int>(i));
            return;
        }
    }
}

void SurfaceInput::doubleClicked()
{
    m_view.centreOn(lastMouseX, lastMouseY);
    viewChanged(true);
}

void SurfaceInput::buttonReleased(Qt::MouseButton button, Qt::MouseButtons held,
                                  Qt::KeyboardModifiers modifiers, std::int32_t x, std::int32_t y)
{
    if (button != Qt::LeftButton || (modifiers & KeyModifierMask) != Qt::ControlModifier
        || (held & ~Qt::MouseButtons(Qt::LeftButton)) != Qt::NoButton)
        return;
    if (m_editor.document().isEmpty())
        return;
    const double worldX = m_view.screenToWorldX(x);
    const double worldZ = m_view.screenToWorldZ(y);
    const QString text = VertexEditor::stepText("Move Vertex", m_editor.document().selectedIndex);
    m_editor.model().edit(text, [worldX, worldZ](PathDocument &document) {
        PathVertex &vertex = document.vertex(document.selectedIndex);
        vertex.x = worldX;
        vertex.z = worldZ;
        document.modified = true;
    });
}

void SurfaceInput::keyReleased(int key, Qt::KeyboardModifiers modifiers)
{
    if (!(modifiers & Qt::AltModifier))
        return;
    const bool keypad = modifiers & Qt::KeypadModifier;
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
    case Qt::Key_Plus:
        viewChanged(keypad && m_view.zoomIn());
        break;
    case Qt::Key_Minus:
        viewChanged(keypad && m_view.zoomOut());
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
        break;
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
