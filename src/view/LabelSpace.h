#pragma once

#include <cstdint>
#include <vector>

namespace kinora {

// Where on the surface labels stand already, in cells of CellSize pixels: a label is drawn only
// where it overlaps none drawn before it. Parts beyond the surface take no room.
class LabelSpace
{
public:
    static constexpr int CellSize = 2;

    LabelSpace(int width, int height);

    // Takes the box (left, top) to (right, bottom), right and bottom excluded, when none of its
    // cells is taken; false (and nothing taken) otherwise.
    bool take(int left, int top, int right, int bottom);

private:
    int m_columns;
    int m_rows;
    int m_wordsPerRow;
    std::vector<std::uint64_t> m_taken; // a bit per cell, rows of whole words
};

} // namespace kinora
