#include "editing/VertexEditor.h"

#include "common/Error.h"

namespace kinora {

namespace {

constexpr double NewScale = 1.0;
constexpr std::int32_t NewSteps = 100;
constexpr double AppendedBezierMagnitude = 100.0;

double halfway(double here, double next)
{
    return (next - here) * 0.5 + here;
}

} // namespace

VertexEditor::VertexEditor(PathDocument &document, QuestionPrompt &prompt)
    : m_document(document)
    , m_prompt(prompt)
{ }

void VertexEditor::selectAndShow(int index)
{
    m_document.selectedIndex = index;
    m_panel.setSliderMaximum(m_document.count() - 1);
    m_panel.setSliderPosition(index);
}

bool VertexEditor::appendVertexAtPoint(const SurfaceToWorld &view, std::int32_t x, std::int32_t y)
{
    return appendVertexAtWorld(view.screenToWorldX(x), view.screenToWorldZ(y));
}

bool VertexEditor::appendVertexAtWorld(double worldX, double worldZ)
{
    PathVertex v;
    v.x = worldX;
    v.z = worldZ;
    if (!m_document.isEmpty()) {
        const PathVertex &last = m_document.vertex(m_document.count() - 1);
        v.y = last.y;
        v.pitch = last.pitch;
        v.yaw = last.yaw;
        v.roll = last.roll;
    }
    v.scale = NewScale;
    v.steps = NewSteps;
    v.gradiated = false;
    v.isBezier = false;
    v.bezierMagnitude = AppendedBezierMagnitude;
    m_document.append(v);

    m_document.addMode = false;
    m_document.modified = true;
    selectAndShow(m_document.count() - 1);
    return true;
}

bool VertexEditor::popAddClick(std::int32_t lastMouseX, std::int32_t lastMouseY)
{
    if (!m_document.ready)
        return false;
    m_document.addMode = true;
    m_pointerX = lastMouseX;
    m_pointerY = lastMouseY;
    return currentRubberBand().active;
}

AddVertexBand VertexEditor::currentRubberBand() const
{
    AddVertexBand band;
    band.pointerX = m_pointerX;
    band.pointerY = m_pointerY;
    if (m_document.addMode && !m_document.isEmpty()) {
        const PathVertex &last = m_document.vertex(m_document.count() - 1);
        band.active = true;
        band.startX = last.x;
        band.startZ = last.z;
    }
    return band;
}

AddVertexBand VertexEditor::moveRubberBand(std::int32_t pointerX, std::int32_t pointerY)
{
    const AddVertexBand before = currentRubberBand();
    m_pointerX = pointerX;
    m_pointerY = pointerY;
    return before;
}

bool VertexEditor::popInsertClick()
{
    const int s = m_document.selectedIndex;
    // Both reads are checked before anything changes.
    const PathVertex here = m_document.vertex(s);
    const PathVertex &next = m_document.vertex(s + 1);

    PathVertex v;
    v.x = halfway(here.x, next.x);
    v.z = halfway(here.z, next.z);
    v.pitch = halfway(here.pitch, next.pitch);
    v.yaw = halfway(here.yaw, next.yaw);
    v.roll = halfway(here.roll, next.roll);
    v.y = 0.0;
    v.bezierMagnitude = 0.0;
    v.scale = NewScale;
    v.steps = NewSteps;
    v.gradiated = false;
    v.isBezier = false;
    m_document.insert(s + 1, v);

    m_document.addMode = false;
    m_document.modified = true;
    selectAndShow(s + 1);
    return true;
}

bool VertexEditor::popRemoveClick()
{
    if (m_document.isEmpty())
        return false;
    if (!m_prompt.askYesNo(QString::fromLatin1(PromptCaption),
                           QString::fromLatin1(DeleteVertexQuestion)))
        return false;

    m_document.remove(m_document.selectedIndex);
    if (m_document.selectedIndex != 0)
        --m_document.selectedIndex;
    if (!m_document.isEmpty()) {
        m_panel.setSliderMaximum(m_document.count() - 1);
        m_panel.setSliderPosition(m_document.selectedIndex);
    } else {
        m_panel.setSliderMaximum(0);
        m_panel.setSliderPosition(0);
    }
    m_document.modified = true;
    return true;
}

PopupEnabling VertexEditor::popupMenu1Popup() const
{
    PopupEnabling enabling;
    enabling.popInsert
        = m_document.count() >= 2 && m_document.count() - 1 != m_document.selectedIndex;
    return enabling;
}

bool VertexEditor::trackBar1Change(int position)
{
    m_panel.setSliderPosition(position);
    if (!m_document.ready)
        return false;
    if (m_document.count() >= 2) {
        // The slider's range is kept at 0..Count-1; a stale range is refused by the check.
        m_document.vertex(m_panel.sliderPosition());
        m_document.selectedIndex = m_panel.sliderPosition();
    }
    return true;
}

bool VertexEditor::vueKindBoxClick(int index)
{
    m_panel.kindIndex = index;
    if (m_document.isEmpty())
        return false;
    PathVertex &v = m_document.vertex(m_document.selectedIndex);
    if (index == 0)
        v.isBezier = false;
    else if (index == 1)
        v.isBezier = true;
    else
        return false;
    m_document.modified = true;
    return true;
}

bool VertexEditor::cbGradClick(bool checked)
{
    m_panel.gradiated = checked;
    if (m_document.isEmpty())
        return false;
    m_document.vertex(m_document.selectedIndex).gradiated = checked;
    m_document.modified = true;
    return true;
}

bool VertexEditor::vertStringKeyPress(char16_t key)
{
    if (key != 13)
        return false;
    return acceptChanges();
}

bool VertexEditor::acceptChanges()
{
    if (m_document.isEmpty())
        return false;
    // Every cell is converted, and the target checked, before the first write.
    const VertexPanelValues values = readVertexPanel(m_panel);
    PathVertex &v = m_document.vertex(m_document.selectedIndex);
    v.x = values.x;
    v.y = values.y;
    v.z = values.z;
    v.pitch = values.pitch;
    v.yaw = values.yaw;
    v.roll = values.roll;
    v.scale = values.scale;
    v.steps = values.steps;
    v.bezierMagnitude = values.bezierMagnitude;
    m_document.modified = true;
    return true;
}

bool VertexEditor::undoChanges()
{
    refreshVertexPanel();
    return true;
}

void VertexEditor::refreshVertexPanel()
{
    kinora::refreshVertexPanel(m_document, m_panel);
}

} // namespace kinora
