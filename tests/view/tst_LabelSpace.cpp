#include "view/LabelSpace.h"

#include <QRect>

#include <gtest/gtest.h>

#include <random>
#include <vector>

using namespace kinora;

namespace {

// The cells of LabelSpace::CellSize pixels a box covers on a surface of width x height.
QRect cellsOf(int left, int top, int right, int bottom, int width, int height)
{
    const auto floorCell = [](int v) {
        return v >= 0 ? v / LabelSpace::CellSize
                      : -((-v + LabelSpace::CellSize - 1) / LabelSpace::CellSize);
    };
    const QRect cells(QPoint(floorCell(left), floorCell(top)),
                      QPoint(floorCell(right - 1), floorCell(bottom - 1)));
    const int columns = (width + LabelSpace::CellSize - 1) / LabelSpace::CellSize;
    const int rows = (height + LabelSpace::CellSize - 1) / LabelSpace::CellSize;
    return cells.intersected(QRect(0, 0, columns, rows));
}

} // namespace

TEST(LabelSpace, ABoxIsTakenExactlyWhenItsCellsAreFree)
{
    // Boxes of label sizes (up to 20 digits) at any place, partly off the surface too, on a
    // surface whose rows are several words of cells wide.
    constexpr int width = 1003, height = 307;
    std::mt19937 rng(99);
    std::uniform_int_distribution<int> x(-200, width + 20), y(-30, height + 10);
    std::uniform_int_distribution<int> w(1, 165), h(1, 16);
    LabelSpace space(width, height);
    std::vector<QRect> taken;
    int accepted = 0;
    for (int i = 0; i < 20000; ++i) {
        const int left = x(rng), top = y(rng);
        const int right = left + w(rng), bottom = top + h(rng);
        const QRect cells = cellsOf(left, top, right, bottom, width, height);
        bool free = true;
        for (const QRect &t : taken)
            free = free && !t.intersects(cells);
        ASSERT_EQ(space.take(left, top, right, bottom), free) << i;
        if (free && !cells.isEmpty())
            taken.push_back(cells);
        accepted += free;
    }
    EXPECT_GT(taken.size(), 100u);
    EXPECT_LT(accepted, 20000);
    // An empty box takes nothing and is always free.
    EXPECT_TRUE(space.take(10, 10, 10, 30));
}
