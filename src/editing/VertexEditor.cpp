#include "editing/VertexEditor.h"

#include "common/Error.h"
#include "editing/SelectedVertices.h"

#include <array>
#include <utility>

namespace kinora {

namespace {

constexpr double NewScale = 1.0;
constexpr std::int32_t NewSteps = 100;
constexpr double AppendedBezierMagnitude = 100.0;

} // namespace

VertexEditor::VertexEditor(DocumentModel &model, QuestionPrompt &prompt)
    : m_model(model)
    , m_prompt(prompt)
{
    // The panel follows each change as it is announced (so that a panel held by reference shows
    // it afterwards); panel() brings it up to date for whoever hears of the change first.
    const auto follow = [this] {
        std::as_const(*this).panel();
    };
    m_listening[0] = QObject::connect(&m_model, &DocumentModel::verticesChanged, follow);
    m_listening[1] = QObject::connect(&m_model, &DocumentModel::selectionChanged, follow);
    // Text typed for the vertex being left is kept, as Enter would keep it.
    m_model.setBeforeSelectionMoves([this] {
        if (hasPendingEdits())
            applyVertexEdits();
    });
}

VertexEditor::~VertexEditor()
{
    for (const QMetaObject::Connection &connection : m_listening)
        QObject::disconnect(connection);
    m_model.setBeforeSelectionMoves(nullptr);
}

const VertexPanel &VertexEditor::panel() const
{
    // What the panel held before the vertices or the selection changed is overwritten, as the
    // change always has overwritten it.
    if (m_shownRevision != m_model.revision()) {
        kinora::refreshVertexPanel(document(), m_model.currentIndex(), m_panel);
        m_shownRevision = m_model.revision();
    }
    return m_panel;
}

VertexPanel &VertexEditor::panel()
{
    std::as_const(*this).panel();
    return m_panel;
}

bool VertexEditor::hasPendingEdits() const
{
    // A panel not shown since the last change holds nothing typed for the vertex shown now.
    if (m_shownRevision != m_model.revision() || document().isEmpty())
        return false;
    VertexPanel stored;
    kinora::refreshVertexPanel(document(), m_model.currentIndex(), stored);
    for (int row = 0; row < VertexPanel::RowCount; ++row) {
        if (m_panel.cell(row) != stored.cell(row))
            return true;
    }
    return false;
}

void VertexEditor::appendVertexAtPoint(const SurfaceToWorld &view, std::int32_t x, std::int32_t y)
{
    appendVertexAtWorld(view.screenToWorldX(x), view.screenToWorldZ(y));
}

QString vertexStepText(const char *what, int index)
{
    return QLatin1String(what) + QLatin1Char(' ') + QString::number(index + 1);
}

QString selectionStepText(const char *one, const char *several, const VertexSelection &selection)
{
    if (selection.size() <= 1)
        return vertexStepText(one, selection.current());
    return QLatin1String(several) + QStringLiteral(" (") + QString::number(selection.size())
        + QLatin1Char(')');
}

void VertexEditor::appendVertexAtWorld(double worldX, double worldZ)
{
    m_model.edit(vertexStepText("Add Vertex", document().count()),
                 [&](PathDocument &document, VertexSelection &selection) {
                     PathVertex v;
                     v.x = worldX;
                     v.z = worldZ;
                     if (!document.isEmpty()) {
                         const PathVertex &last = document.vertex(document.count() - 1);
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
                     document.append(v);
                     selection.selectOnly(document.count() - 1);
                 });
}

void VertexEditor::startAddingVertex(std::int32_t lastMouseX, std::int32_t lastMouseY)
{
    m_pointerX = lastMouseX;
    m_pointerY = lastMouseY;
    m_model.setAddMode(true);
}

RubberBand VertexEditor::currentRubberBand() const
{
    RubberBand band;
    band.active = m_model.addMode() && !document().isEmpty();
    band.pointerX = m_pointerX;
    band.pointerY = m_pointerY;
    return band;
}

void VertexEditor::moveRubberBand(std::int32_t pointerX, std::int32_t pointerY)
{
    m_pointerX = pointerX;
    m_pointerY = pointerY;
}

void VertexEditor::insertVertexAfterSelection()
{
    const int s = m_model.currentIndex();
    m_model.edit(vertexStepText("Insert Vertex", s + 1),
                 [this, s](PathDocument &document, VertexSelection &selection) {
                     selection.selectOnly(insertVertexAtLegMiddle(document, s));
                     m_model.setAddMode(false);
                 });
}

void VertexEditor::removeSelectedVertex()
{
    if (document().isEmpty())
        return;
    if (!m_prompt.askYesNo(QString::fromLatin1(PromptCaption),
                           QString::fromLatin1(DeleteVertexQuestion)))
        return;

    const VertexSelection &chosen = m_model.selection();
    m_model.edit(selectionStepText("Remove Vertex", "Remove Vertices", chosen),
                 [](PathDocument &document, VertexSelection &selection) {
                     selection = deleteSelected(document, selection);
                 });
}

bool VertexEditor::canInsertAfterSelection() const
{
    const PathDocument &path = document();
    const int s = m_model.currentIndex();
    return s >= 0 && s + 1 < path.count() && path.vertex(s).steps >= 2;
}

void VertexEditor::selectVertex(int position)
{
    panel().setSliderPosition(position);
    if (document().count() < 2)
        return;
    // The slider's range is kept at 0..Count-1; a stale range is refused by the check.
    m_model.select(m_panel.sliderPosition());
}

void VertexEditor::setLegKind(LegKind kind)
{
    panel().legKind = kind;
    if (document().isEmpty())
        return;
    const VertexSelection &chosen = m_model.selection();
    m_model.edit(selectionStepText("Set Leg Kind of Vertex", "Set Leg Kind of Vertices", chosen),
                 [kind, &chosen](PathDocument &document) {
                     changeSelected(document, chosen, [kind](PathVertex &v) {
                         v.isBezier = kind == LegKind::Bezier;
                     });
                 });
}

void VertexEditor::setLegGradiated(bool gradiated)
{
    panel().gradiated = gradiated;
    if (document().isEmpty())
        return;
    const VertexSelection &chosen = m_model.selection();
    m_model.edit(selectionStepText("Set Gradiated of Vertex", "Set Gradiated of Vertices", chosen),
                 [gradiated, &chosen](PathDocument &document) {
                     changeSelected(document, chosen,
                                    [gradiated](PathVertex &v) { v.gradiated = gradiated; });
                 });
}

void VertexEditor::handleGridKey(char16_t key)
{
    // 13 is the carriage return that the Enter key sends.
    if (key == 13)
        applyVertexEdits();
}

void VertexEditor::applyVertexEdits()
{
    if (document().isEmpty())
        return;
    // Every cell is converted, and the targets checked, before the first write.
    const VertexPanelValues values = readVertexPanel(panel());
    const int s = m_model.currentIndex();
    document().vertex(s);
    const VertexSelection &chosen = m_model.selection();
    chosen.check(document().count());
    // The rows typed: their text differs from the current vertex as stored.
    std::array<bool, VertexPanel::RowCount> typed {};
    if (chosen.size() > 1) {
        VertexPanel stored;
        kinora::refreshVertexPanel(document(), s, stored);
        for (int row = 0; row < VertexPanel::RowCount; ++row)
            typed[static_cast<std::size_t>(row)] = m_panel.cell(row) != stored.cell(row);
    }
    const auto write
        = [&values](PathVertex &v, const std::array<bool, VertexPanel::RowCount> &rows) {
              double *const fields[] = {&v.x,    &v.y,     &v.z,    &v.pitch,          &v.yaw,
                                        &v.roll, &v.scale, nullptr, &v.bezierMagnitude};
              const double given[]
                  = {values.x,    values.y,     values.z, values.pitch,          values.yaw,
                     values.roll, values.scale, 0.0,      values.bezierMagnitude};
              for (int row = 0; row < VertexPanel::RowCount; ++row) {
                  if (!rows[static_cast<std::size_t>(row)])
                      continue;
                  if (row == VertexPanel::StepsRow)
                      v.steps = values.steps;
                  else
                      *fields[row] = given[row];
              }
          };
    std::array<bool, VertexPanel::RowCount> everyRow;
    everyRow.fill(true);
    m_model.edit(selectionStepText("Change Vertex", "Change Vertices", chosen),
                 [&](PathDocument &document) {
                     if (chosen.size() > 1)
                         changeSelected(document, chosen, [&](PathVertex &v) { write(v, typed); });
                     write(document.vertex(s), everyRow);
                 });
}

void VertexEditor::revertVertexEdits()
{
    // Refilling the panel from the document drops whatever was typed but not applied.
    refreshVertexPanel();
}

void VertexEditor::refreshVertexPanel()
{
    kinora::refreshVertexPanel(document(), m_model.currentIndex(), m_panel);
    m_shownRevision = m_model.revision();
}

} // namespace kinora
