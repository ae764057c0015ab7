/*
 * Keeps labels apart with a grid of flags: take() checks all cells of a box before marking any, so
 * earlier callers win.
 */
#include "view/LabelSpace.h"

#include <algorithm>

namespace kinora {

// Rounded up so that a partial cell at the edge counts: a width of 5 gives 3 columns.
LabelSpace::LabelSpace(int width, int height)
    : m_columns(std::max(0, (width + CellSize - 1) / CellSize))
    , m_rows(std::max(0, (height + CellSize - 1) / CellSize))
    , m_taken(static_cast<std::size_t>(m_columns) * static_cast<std::size_t>(m_rows), 0)
{ }

bool LabelSpace::take(int left, int top, int right, int bottom)
{
    if (right <= left || bottom <= top)
        return true;
    // Cells are found by flooring; a box wholly off the surface takes nothing and is free.
    const auto cell = [](int v) {
        // Plain division rounds towards zero and would put -1 into cell 0; this gives -1.
        return v >= 0 ? v / CellSize : -((-v + CellSize - 1) / CellSize);
    };
    const int c0 = std::max(0, cell(left));
    // The right edge is excluded, so a box from 0 to 4 covers cells 0 and 1.
    const int c1 = std::min(m_columns - 1, cell(right - 1));
    const int r0 = std::max(0, cell(top));
    const int r1 = std::min(m_rows - 1, cell(bottom - 1));
    if (c0 > c1 || r0 > r1)
        return true;
    for (int r = r0; r <= r1; ++r) {
        const std::uint8_t *row = m_taken.data() + static_cast<std::size_t>(r) * m_columns;
        for (int c = c0; c <= c1; ++c)
            if (row[c])
                return false;
    }
    for (int r = r0; r <= r1; ++r)
        std::fill_n(m_taken.begin() + static_cast<std::ptrdiff_t>(r) * m_columns + c0, c1 - c0 + 1,
                    std::uint8_t(1));
    return true;
}

} // namespace kinora
