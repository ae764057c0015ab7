#include "editing/VertexPanel.h"

#include "common/Error.h"
#include "exchange/NumberText.h"
#include "exchange/Strings.h"

#include <algorithm>

namespace kinora {

namespace {

void CheckRow(int row)
{
    if (row < 0 || row >= VertexPanel::RowCount)
        throw Error(ListIndexOutOfBounds);
}

QString ThreeDecimals(double value)
{
    // FormatFixed writes no blanks, so the text is already what the cell shows after its
    // leading blanks are stripped.
    return FormatFixedQ(value, 3);
}

} // namespace

QString VertexPanel::RowLabel(int row)
{
    CheckRow(row);
    static const std::array<QString, RowCount> labels {
        QStringLiteral("X"),     QStringLiteral("Y"),     QStringLiteral("Z"),
        QStringLiteral("Pitch"), QStringLiteral("Yaw"),   QStringLiteral("Roll"),
        QStringLiteral("Scale"), QStringLiteral("Steps"), QStringLiteral("B\u00e9z. Mag.")};
    return labels[static_cast<std::size_t>(row)];
}

QString VertexPanel::KindItem(int index)
{
    if (index == 0)
        return QStringLiteral("Normal");
    if (index == 1)
        return QStringLiteral("B\u00e9zier Curve");
    throw Error(ListIndexOutOfBounds);
}

void VertexPanel::SetSliderMaximum(int maximum)
{
    m_sliderMaximum = std::max(0, maximum);
    m_sliderPosition = std::clamp(m_sliderPosition, 0, m_sliderMaximum);
}

void VertexPanel::SetSliderPosition(int position)
{
    m_sliderPosition = std::clamp(position, 0, m_sliderMaximum);
}

const QString &VertexPanel::Cell(int row) const
{
    CheckRow(row);
    return m_cells[static_cast<std::size_t>(row)];
}

void VertexPanel::SetCell(int row, const QString &text)
{
    CheckRow(row);
    m_cells[static_cast<std::size_t>(row)] = text;
}

void RefreshVertexPanel(const PathDocument &document, VertexPanel &panel)
{
    if (document.IsEmpty()) {
        panel.SetSliderMaximum(0);
        panel.SetSliderPosition(0);
        panel.CounterText.clear();
        for (int row = 0; row < VertexPanel::RowCount; ++row)
            panel.SetCell(row, QString());
        return;
    }

    const int s = document.SelectedIndex;
    const TVUEVertex &v = document.Vertex(s);
    panel.CounterText
        = QString::number(s + 1) + QStringLiteral(" of ") + QString::number(document.Count());
    panel.SetSliderMaximum(document.Count() - 1);
    panel.SetSliderPosition(s);

    panel.SetCell(0, ThreeDecimals(v.X));
    panel.SetCell(1, ThreeDecimals(v.Y));
    panel.SetCell(2, ThreeDecimals(v.Z));
    panel.SetCell(3, ThreeDecimals(v.Pitch));
    panel.SetCell(4, ThreeDecimals(v.Yaw));
    panel.SetCell(5, ThreeDecimals(v.Roll));
    panel.SetCell(6, ThreeDecimals(v.Scale));
    panel.SetCell(VertexPanel::StepsRow, QString::number(v.Steps));
    panel.SetCell(8, ThreeDecimals(v.BezierMagnitude));

    panel.Gradiated = v.Gradiated;
    panel.KindIndex = v.IsBezier ? 1 : 0;
}

VertexPanelValues ReadVertexPanel(const VertexPanel &panel)
{
    VertexPanelValues values;
    values.X = StrToFloatLenient(panel.Cell(0));
    values.Y = StrToFloatLenient(panel.Cell(1));
    values.Z = StrToFloatLenient(panel.Cell(2));
    values.Pitch = StrToFloatLenient(panel.Cell(3));
    values.Yaw = StrToFloatLenient(panel.Cell(4));
    values.Roll = StrToFloatLenient(panel.Cell(5));
    values.Scale = StrToFloatLenient(panel.Cell(6));
    values.Steps = StrToIntStrict(panel.Cell(VertexPanel::StepsRow));
    values.BezierMagnitude = StrToFloatLenient(panel.Cell(8));
    return values;
}

} // namespace kinora
