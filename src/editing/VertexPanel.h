#pragma once

#include "document/PathDocument.h"

#include <QString>

#include <array>
#include <cstdint>

namespace kinora {

// The contents of a document window's vertex editor panel: the counter, the slider, column 1 of
// the vertex grid, the leg kind's radio group and the Gradiated check box. The widgets show this
// model and write the user's input back into it; only VertexEditor turns it into vertex data.
//
// Column 1 of the grid is a scratch copy of the current vertex: refreshVertexPanel, which every
// change of the vertices or the selection runs, overwrites it, and applying the edits is the only
// way its text reaches the vertex.
class VertexPanel
{
public:
    static constexpr int RowCount = 9;
    static constexpr int StepsRow = 7;

    // Column 0 of the grid: "X", "Y", "Z", "Pitch", "Yaw", "Roll", "Scale", "Steps", "Béz. Mag.".
    static QString rowLabel(int row);
    // Items of the leg kind group: "Normal" (0, straight) and "Bézier Curve" (1).
    static QString kindItem(int index);
    static constexpr int KindItemCount = 2;

    QString counterText; // "s of n"

    // The slider: minimum 0. Like the control, the position stays within 0..maximum; setting
    // either from code is not a move by the user.
    int sliderMaximum() const { return m_sliderMaximum; }
    int sliderPosition() const { return m_sliderPosition; }
    void setSliderMaximum(int maximum);
    void setSliderPosition(int position);

    // Column 1 of row 0..8; another row throws "List index out of bounds".
    const QString &cell(int row) const;
    void setCell(int row, const QString &text);

    LegKind legKind = LegKind::Straight;
    bool gradiated = false;

private:
    int m_sliderMaximum = 0;
    int m_sliderPosition = 0;
    std::array<QString, RowCount> m_cells;
};

// The nine values of the grid's column 1, converted before anything is written.
struct VertexPanelValues
{
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double pitch = 0.0;
    double yaw = 0.0;
    double roll = 0.0;
    double scale = 0.0;
    std::int32_t steps = 0;
    double bezierMagnitude = 0.0;
};

// Shows vertex `current` as stored: counter "s of n", the slider at the vertex, every
// decimal field with three decimals, Steps in plain decimal, the kind and the Gradiated flag.
// An empty path clears the counter and the cells and puts the slider at 0 of 0; the kind and
// the check box then keep what they showed. Writes nothing into the document.
void refreshVertexPanel(const PathDocument &document, int current, VertexPanel &panel);

// Converts column 1 of rows 0..8 in row order: the decimal rows leniently (a malformed or empty
// text gives what its well-formed prefix reads, or 0), the Steps row strictly, which throws
// "'<text>' is not a valid integer value".
VertexPanelValues readVertexPanel(const VertexPanel &panel);

} // namespace kinora
