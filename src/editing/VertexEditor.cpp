#include "editing/VertexEditor.h"

#include "common/Error.h"

namespace kinora {

namespace {

constexpr double NewScale = 1.0;
constexpr std::int32_t NewSteps = 100;
constexpr double AppendedBezierMagnitude = 100.0;

double Halfway(double here, double next)
{
    return (next - here) * 0.5 + here;
}

} // namespace

VertexEditor::VertexEditor(PathDocument &document, QuestionPrompt &prompt)
    : m_document(document)
    , m_prompt(prompt)
{ }

void VertexEditor::SelectAndShow(int index)
{
    m_document.SelectedIndex = index;
    m_panel.SetSliderMaximum(m_document.Count() - 1);
    m_panel.SetSliderPosition(index);
}

bool VertexEditor::AppendVertexAtPoint(const SurfaceToWorld &view, std::int32_t x, std::int32_t y)
{
    return AppendVertexAtWorld(view.ScreenToWorldX(x), view.ScreenToWorldZ(y));
}

bool VertexEditor::AppendVertexAtWorld(double worldX, double worldZ)
{
    TVUEVertex v;
    v.X = worldX;
    v.Z = worldZ;
    if (!m_document.IsEmpty()) {
        const TVUEVertex &last = m_document.Vertex(m_document.Count() - 1);
        v.Y = last.Y;
        v.Pitch = last.Pitch;
        v.Yaw = last.Yaw;
        v.Roll = last.Roll;
    }
    v.Scale = NewScale;
    v.Steps = NewSteps;
    v.Gradiated = false;
    v.IsBezier = false;
    v.BezierMagnitude = AppendedBezierMagnitude;
    m_document.Append(v);

    m_document.AddMode = false;
    m_document.Modified = true;
    SelectAndShow(m_document.Count() - 1);
    return true;
}

bool VertexEditor::popAddClick(std::int32_t lastMouseX, std::int32_t lastMouseY)
{
    if (!m_document.Ready)
        return false;
    m_document.AddMode = true;
    m_pointerX = lastMouseX;
    m_pointerY = lastMouseY;
    return CurrentRubberBand().Active;
}

AddVertexBand VertexEditor::CurrentRubberBand() const
{
    AddVertexBand band;
    band.PointerX = m_pointerX;
    band.PointerY = m_pointerY;
    if (m_document.AddMode && !m_document.IsEmpty()) {
        const TVUEVertex &last = m_document.Vertex(m_document.Count() - 1);
        band.Active = true;
        band.StartX = last.X;
        band.StartZ = last.Z;
    }
    return band;
}

AddVertexBand VertexEditor::MoveRubberBand(std::int32_t pointerX, std::int32_t pointerY)
{
    const AddVertexBand before = CurrentRubberBand();
    m_pointerX = pointerX;
    m_pointerY = pointerY;
    return before;
}

bool VertexEditor::popInsertClick()
{
    const int s = m_document.SelectedIndex;
    // Both reads are checked before anything changes.
    const TVUEVertex here = m_document.Vertex(s);
    const TVUEVertex &next = m_document.Vertex(s + 1);

    TVUEVertex v;
    v.X = Halfway(here.X, next.X);
    v.Z = Halfway(here.Z, next.Z);
    v.Pitch = Halfway(here.Pitch, next.Pitch);
    v.Yaw = Halfway(here.Yaw, next.Yaw);
    v.Roll = Halfway(here.Roll, next.Roll);
    v.Y = 0.0;
    v.BezierMagnitude = 0.0;
    v.Scale = NewScale;
    v.Steps = NewSteps;
    v.Gradiated = false;
    v.IsBezier = false;
    m_document.Insert(s + 1, v);

    m_document.AddMode = false;
    m_document.Modified = true;
    SelectAndShow(s + 1);
    return true;
}

bool VertexEditor::popRemoveClick()
{
    if (m_document.IsEmpty())
        return false;
    if (!m_prompt.AskYesNo(QString::fromLatin1(PromptCaption),
                           QString::fromLatin1(DeleteVertexQuestion)))
        return false;

    m_document.Remove(m_document.SelectedIndex);
    if (m_document.SelectedIndex != 0)
        --m_document.SelectedIndex;
    if (!m_document.IsEmpty()) {
        m_panel.SetSliderMaximum(m_document.Count() - 1);
        m_panel.SetSliderPosition(m_document.SelectedIndex);
    } else {
        m_panel.SetSliderMaximum(0);
        m_panel.SetSliderPosition(0);
    }
    m_document.Modified = true;
    return true;
}

PopupEnabling VertexEditor::PopupMenu1Popup() const
{
    PopupEnabling enabling;
    enabling.popInsert
        = m_document.Count() >= 2 && m_document.Count() - 1 != m_document.SelectedIndex;
    return enabling;
}

bool VertexEditor::TrackBar1Change(int position)
{
    m_panel.SetSliderPosition(position);
    if (!m_document.Ready)
        return false;
    if (m_document.Count() >= 2) {
        // The slider's range is kept at 0..Count-1; a stale range is refused by the check.
        m_document.Vertex(m_panel.SliderPosition());
        m_document.SelectedIndex = m_panel.SliderPosition();
    }
    return true;
}

bool VertexEditor::VUEKindBoxClick(int index)
{
    m_panel.KindIndex = index;
    if (m_document.IsEmpty())
        return false;
    TVUEVertex &v = m_document.Vertex(m_document.SelectedIndex);
    if (index == 0)
        v.IsBezier = false;
    else if (index == 1)
        v.IsBezier = true;
    else
        return false;
    m_document.Modified = true;
    return true;
}

bool VertexEditor::cbGradClick(bool checked)
{
    m_panel.Gradiated = checked;
    if (m_document.IsEmpty())
        return false;
    m_document.Vertex(m_document.SelectedIndex).Gradiated = checked;
    m_document.Modified = true;
    return true;
}

bool VertexEditor::VertStringKeyPress(char16_t key)
{
    if (key != 13)
        return false;
    return AcceptChanges();
}

bool VertexEditor::AcceptChanges()
{
    if (m_document.IsEmpty())
        return false;
    // Every cell is converted, and the target checked, before the first write.
    const VertexPanelValues values = ReadVertexPanel(m_panel);
    TVUEVertex &v = m_document.Vertex(m_document.SelectedIndex);
    v.X = values.X;
    v.Y = values.Y;
    v.Z = values.Z;
    v.Pitch = values.Pitch;
    v.Yaw = values.Yaw;
    v.Roll = values.Roll;
    v.Scale = values.Scale;
    v.Steps = values.Steps;
    v.BezierMagnitude = values.BezierMagnitude;
    m_document.Modified = true;
    return true;
}

bool VertexEditor::UndoChanges()
{
    RefreshVertexPanel();
    return true;
}

void VertexEditor::RefreshVertexPanel()
{
    kinora::RefreshVertexPanel(m_document, m_panel);
}

} // namespace kinora
