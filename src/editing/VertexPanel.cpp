#include "editing/VertexPanel.h"

#include "common/Error.h"
#include "common/NumberText.h"
#include "common/Strings.h"

#include <algorithm>
#include <cmath>

namespace kinora {

namespace {

// Runs before the row is cast to std::size_t: a row of -1 would otherwise turn into a huge index,
// which std::array's operator[] does not check.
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
    // A negative maximum counts as 0. Lowering the maximum pulls the position along: position 5
    // under a new maximum of 3 becomes 3.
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

void refreshVertexPanel(const PathDocument &document, int current, VertexPanel &panel)
{
    if (document.isEmpty()) {
        panel.setSliderMaximum(0);
        panel.setSliderPosition(0);
        panel.counterText.clear();
        for (int row = 0; row < VertexPanel::RowCount; ++row)
            panel.setCell(row, QString());
        return;
    }

    const int s = current;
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
    // Letters read as 0, as they always have; a number beyond double ("1e400") reads as an
    // infinity, which no vertex may hold: it would reach the information texts and the files.
    const auto number = [&panel](int row) {
        // The error carries the row's label, so a bad value in row 3 is reported as "Pitch is not
        // a finite number".
        const double value = strToFloatLenient(panel.cell(row));
        if (!std::isfinite(value))
            throw Error(VertexPanel::rowLabel(row) + QStringLiteral(" is not a finite number"));
        return value;
    };
    // Filled locally and returned only when all rows have converted; a throw from one row leaves
    // the caller without a half-read set. With several bad rows, the first in row order is the one
    // reported.
    VertexPanelValues values;
    values.x = number(0);
    values.y = number(1);
    values.z = number(2);
    values.pitch = number(3);
    values.yaw = number(4);
    values.roll = number(5);
    values.scale = number(6);
    values.steps = strToIntStrict(panel.cell(VertexPanel::StepsRow));
    values.bezierMagnitude = number(8);
    return values;
}

} // namespace kinora
