#include "editing/VertexPanel.h"

#include "common/Error.h"
#include "common/NumberText.h"
#include "common/Strings.h"

#include <algorithm>

namespace kinora {

namespace {

void checkRow(int row)
{
    if (row < 0 || row >= VertexPanel::RowCount)
        throw Error(ListIndexOutOfBounds);
}

QString threeDecimals(double value)
{
    // formatFixedQ writes no blanks, so the text is already what the cell shows after its
    // leading blanks are stripped.
    return formatFixedQ(value, 3);
}

} // namespace

QString VertexPanel::rowLabel(int row)
{
    checkRow(row);
    static const std::array<QString, RowCount> labels {
        QStringLiteral("X"),     QStringLiteral("Y"),     QStringLiteral("Z"),
        QStringLiteral("Pitch"), QStringLiteral("Yaw"),   QStringLiteral("Roll"),
        QStringLiteral("Scale"), QStringLiteral("Steps"), QStringLiteral("B\u00e9z. Mag.")};
    return labels[static_cast<std::size_t>(row)];
}

QString VertexPanel::kindItem(int index)
{
    if (index == 0)
        return QStringLiteral("Normal");
    if (index == 1)
        return QStringLiteral("B\u00e9zier Curve");
    throw Error(ListIndexOutOfBounds);
}

void VertexPanel::setSliderMaximum(int maximum)
{
    m_sliderMaximum = std::max(0, maximum);
    m_sliderPosition = std::clamp(m_sliderPosition, 0, m_sliderMaximum);
}

void VertexPanel::setSliderPosition(int position)
{
    m_sliderPosition = std::clamp(position, 0, m_sliderMaximum);
}

const QString &VertexPanel::cell(int row) const
{
    checkRow(row);
    return m_cells[static_cast<std::size_t>(row)];
}

void VertexPanel::setCell(int row, const QString &text)
{
    checkRow(row);
    m_cells[static_cast<std::size_t>(row)] = text;
}

void refreshVertexPanel(const PathDocument &document, VertexPanel &panel)
{
    if (document.isEmpty()) {
        panel.setSliderMaximum(0);
        panel.setSliderPosition(0);
        panel.counterText.clear();
        for (int row = 0; row < VertexPanel::RowCount; ++row)
            panel.setCell(row, QString());
        return;
    }

    const int s = document.selectedIndex;
    const PathVertex &v = document.vertex(s);
    panel.counterText
        = QString::number(s + 1) + QStringLiteral(" of ") + QString::number(document.count());
    panel.setSliderMaximum(document.count() - 1);
    panel.setSliderPosition(s);

    panel.setCell(0, threeDecimals(v.x));
    panel.setCell(1, threeDecimals(v.y));
    panel.setCell(2, threeDecimals(v.z));
    panel.setCell(3, threeDecimals(v.pitch));
    panel.setCell(4, threeDecimals(v.yaw));
    panel.setCell(5, threeDecimals(v.roll));
    panel.setCell(6, threeDecimals(v.scale));
    panel.setCell(VertexPanel::StepsRow, QString::number(v.steps));
    panel.setCell(8, threeDecimals(v.bezierMagnitude));

    panel.gradiated = v.gradiated;
    panel.legKind = v.isBezier ? LegKind::Bezier : LegKind::Straight;
}

VertexPanelValues readVertexPanel(const VertexPanel &panel)
{
    VertexPanelValues values;
    values.x = strToFloatLenient(panel.cell(0));
    values.y = strToFloatLenient(panel.cell(1));
    values.z = strToFloatLenient(panel.cell(2));
    values.pitch = strToFloatLenient(panel.cell(3));
    values.yaw = strToFloatLenient(panel.cell(4));
    values.roll = strToFloatLenient(panel.cell(5));
    values.scale = strToFloatLenient(panel.cell(6));
    values.steps = strToIntStrict(panel.cell(VertexPanel::StepsRow));
    values.bezierMagnitude = strToFloatLenient(panel.cell(8));
    return values;
}

} // namespace kinora
