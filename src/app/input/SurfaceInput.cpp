/*
 * Turns pointer and key events of the drawing surface into changes of the document, the selection
 * and the view. Handlers share the last pointer position, which only a mouse move records here, so
 * clicks, double clicks and key commands act on the place of the latest move. The view converts
 * between surface pixels and world X and Z, with surface y standing for world Z.
 */
#include "app/input/SurfaceInput.h"

#include "exchange/Strings.h"

namespace kinora {

namespace {

// Lets the editor convert surface points through the SurfaceToWorld interface without knowing the
// view.
class ViewToWorld : public SurfaceToWorld
{
public:
    explicit ViewToWorld(const ViewState &view)
        : m_view(view)
    { }
    double ScreenToWorldX(std::int32_t x) const override { return m_view.ScreenToWorldX(x); }
    double ScreenToWorldZ(std::int32_t y) const override { return m_view.ScreenToWorldZ(y); }

private:
    // A reference, so the view must outlive this object. The handlers pass a temporary that lasts
    // just for the call.
    const ViewState &m_view;
};

QString TwoDecimals(double value)
{
    return FormatFixedQ(value, 2);
}

// Within the pick square: strictly less than PickReach pixels from the point on both axes. The
// differences are taken in 64 bits, so saturated surface coordinates cannot overflow.
bool Hits(std::int32_t point, std::int32_t pointer)
{
    const std::int64_t d = static_cast<std::int64_t>(pointer) - point;
    return d > -SurfaceInput::PickReach && d < SurfaceInput::PickReach;
}

// Masks out flags such as KeypadModifier, so that they do not spoil an exact comparison of the
// modifiers.
constexpr Qt::KeyboardModifiers KeyModifierMask
    = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;

} // namespace

SurfaceInput::SurfaceInput(VertexEditor &editor, ViewState &view, StatusPanels &status)
    : m_editor(editor)
    , m_view(view)
    , m_status(status)
{ }

bool SurfaceInput::PaintBox1MouseMove(std::int32_t x, std::int32_t y)
{
    m_status.SetPanelText(0, TwoDecimals(m_view.ScreenToWorldX(x)));
    m_status.SetPanelText(1, TwoDecimals(m_view.ScreenToWorldZ(y)));

    const PathDocument &document = m_editor.Document();
    const bool bandShown = document.AddMode && !document.IsEmpty();
    m_editor.MoveRubberBand(x, y);
    // The comparison must come before the two assignments below, or no move would ever be seen.
    const bool moved = x != LastMouseX || y != LastMouseY;
    LastMouseX = x;
    LastMouseY = y;

    if (!m_status.PanelText(2).isEmpty())
        m_status.SetPanelText(2, QString());
    return bandShown && moved;
}

// In add mode a click appends a vertex. Otherwise it selects the first vertex whose pick square
// holds the pointer, so of overlapping vertices the lowest index wins. A miss returns false and
// leaves the selection as it was.
bool SurfaceInput::PaintBox1Click()
{
    PathDocument &document = m_editor.Document();
    if (document.AddMode)
        return m_editor.AppendVertexAtPoint(ViewToWorld(m_view), LastMouseX, LastMouseY);
    const std::vector<TVUEVertex> &vertices = document.VertexList();
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        if (Hits(m_view.WorldToScreenX(vertices[i].X), LastMouseX)
            && Hits(m_view.WorldToScreenY(vertices[i].Z), LastMouseY)) {
            document.SelectedIndex = static_cast<std::int32_t>(i);
            return true;
        }
    }
    return false;
}

bool SurfaceInput::PaintBox1DblClick()
{
    m_view.CentreOn(LastMouseX, LastMouseY);
    return true;
}

// Moves the selected vertex to the release point. This needs the left button with Ctrl alone, so
// Ctrl+Shift does nothing, and no other button may still be held.
bool SurfaceInput::PaintBox1MouseUp(Qt::MouseButton button, Qt::MouseButtons held,
                                    Qt::KeyboardModifiers modifiers, std::int32_t x, std::int32_t y)
{
    if (button != Qt::LeftButton || (modifiers & KeyModifierMask) != Qt::ControlModifier
        || (held & ~Qt::MouseButtons(Qt::LeftButton)) != Qt::NoButton)
        return false;
    // An empty document has no vertex for SelectedIndex to name, so it is turned away before the
    // lookup.
    PathDocument &document = m_editor.Document();
    if (document.IsEmpty())
        return false;
    TVUEVertex &vertex = document.Vertex(document.SelectedIndex);
    vertex.X = m_view.ScreenToWorldX(x);
    vertex.Z = m_view.ScreenToWorldZ(y);
    document.Modified = true;
    return true;
}

// Every command here needs Alt. The result is false for an unknown key and otherwise comes from
// the view or editor, except for C, which always reports true.
bool SurfaceInput::FormKeyUp(int key, Qt::KeyboardModifiers modifiers)
{
    if (!(modifiers & Qt::AltModifier))
        return false;
    const bool keypad = modifiers & Qt::KeypadModifier;
    switch (key) {
    case Qt::Key_C:
        m_view.CentreOn(LastMouseX, LastMouseY);
        if (modifiers & Qt::ShiftModifier)
            m_view.ZoomForCentre();
        return true;
    case Qt::Key_Insert:
        return m_editor.AppendVertexAtPoint(ViewToWorld(m_view), LastMouseX, LastMouseY);
    case Qt::Key_Delete:
        return m_editor.popRemoveClick();
    case Qt::Key_Plus:
        // The test of the keypad flag comes first, so the plus key of the main block returns false
        // without zooming.
        return keypad && m_view.ZoomIn();
    case Qt::Key_Minus:
        return keypad && m_view.ZoomOut();
    case Qt::Key_Up:
        return m_view.ScrollBy(0, -ArrowScrollStep);
    case Qt::Key_Left:
        return m_view.ScrollBy(-ArrowScrollStep, 0);
    case Qt::Key_Down:
        return m_view.ScrollBy(0, ArrowScrollStep);
    case Qt::Key_Right:
        return m_view.ScrollBy(ArrowScrollStep, 0);
    default:
        return false;
    }
}

RubberBand SurfaceInput::Band() const
{
    const AddVertexBand band = m_editor.CurrentRubberBand();
    RubberBand drawn;
    drawn.Active = band.Active;
    drawn.PointerX = band.PointerX;
    drawn.PointerY = band.PointerY;
    return drawn;
}

} // namespace kinora
