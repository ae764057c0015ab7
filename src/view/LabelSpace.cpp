/*
 * Keeps a bitmap of the surface in which each bit is one cell, packed 64 columns to a word. A box
 * is rounded outwards to whole cells, cut to the surface, tested against the bitmap and only then
 * marked, so earlier callers win the room.
 */
#include "view/LabelSpace.h"

#include <algorithm>

namespace kinora {

LabelSpace::LabelSpace(int width, int height)
    : m_columns(std::max(0, (width + CellSize - 1) / CellSize))
    , m_rows(std::max(0, (height + CellSize - 1) / CellSize))
    , m_wordsPerRow((m_columns + 63) / 64)
    , m_taken(static_cast<std::size_t>(m_wordsPerRow) * static_cast<std::size_t>(m_rows), 0)
{ }

bool LabelSpace::take(int left, int top, int right, int bottom)
{
    if (right <= left || bottom <= top)
        return true;
    // Cells are found by flooring; a box wholly off the surface takes nothing and is free.
    const auto cell = [](int v) {
        // Plain division would round -1 to cell 0, and a box ending at the left edge (right = 0)
        // would take column 0.
        return v >= 0 ? v / CellSize : -((-v + CellSize - 1) / CellSize);
    };
    const int c0 = std::max(0, cell(left));
    const int c1 = std::min(m_columns - 1, cell(right - 1));
    const int r0 = std::max(0, cell(top));
    const int r1 = std::min(m_rows - 1, cell(bottom - 1));
    if (c0 > c1 || r0 > r1)
        return true;
    // The bits of columns c0 ... c1 in each word of a row they reach.
    const int w0 = c0 / 64;
    const int w1 = c1 / 64;
    const auto bitsOf = [&](int w) {
        const int from = w == w0 ? c0 % 64 : 0;
        const int to = w == w1 ? c1 % 64 : 63;
        // Shifting a 64-bit value by 64 is undefined, hence the case for 63. Columns 3 to 5 give
        // 0b111111 without 0b111, so 0b111000.
        const std::uint64_t upTo
            = to == 63 ? ~std::uint64_t(0) : (std::uint64_t(1) << (to + 1)) - 1;
        return upTo & ~((std::uint64_t(1) << from) - 1);
    };
    for (int r = r0; r <= r1; ++r) {
        const std::uint64_t *row = m_taken.data() + static_cast<std::size_t>(r) * m_wordsPerRow;
        for (int w = w0; w <= w1; ++w)
            if (row[w] & bitsOf(w))
                return false;
    }
    // Marking waits until every row has passed, so a refused box leaves no bits behind.
    for (int r = r0; r <= r1; ++r) {
        std::uint64_t *row = m_taken.data() + static_cast<std::size_t>(r) * m_wordsPerRow;
        for (int w = w0; w <= w1; ++w)
            row[w] |= bitsOf(w);
    }
    return true;
}

} // namespace kinora
