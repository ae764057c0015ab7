/*
 * Checks a view that maps world X and Z to screen pixels and back. As the numbers below show,
 * horizontal position h puts originX at h - 5000 and vertical position v puts originZ at 5000 - v;
 * a point then lands at centre + (x - originX) * zoom across and centre - (z - originZ) * zoom
 * down, rounded to whole pixels. Scrolling, zooming, fitting and resizing are therefore tested by
 * where known points end up. Each test starts from a fresh view that has been given a size,
 * because the centre comes from the size.
 */
#include "view/ViewState.h"

#include "document/LegGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace kinora;

namespace {

// The default 800 x 600 puts the centre at (400, 300), which the literal pixel positions below
// rely on.
ViewState newView(int width = 800, int height = 600)
{
    ViewState view;
    view.resize(width, height);
    return view;
}

struct Pt
{
    int x, y;
    // The defaulted comparison lets one EXPECT_EQ check both coordinates of a point.
    bool operator==(const Pt &) const = default;
};

// World Z goes in as the second argument and comes out as screen Y, which grows downwards, so a
// larger z gives a smaller y.
Pt screen(const ViewState &v, double x, double z)
{
    return {v.worldToScreenX(x), v.worldToScreenY(z)};
}

} // namespace

TEST(ViewState, NewWindowProjectsTopViewAboutTheCentre)
{
    const ViewState view = newView();
    EXPECT_EQ(view.viewCentreX, 400);
    EXPECT_EQ(view.viewCentreY, 300);
    EXPECT_EQ(screen(view, 0, 0), (Pt {400, 300}));
    EXPECT_EQ(screen(view, 100, 100), (Pt {500, 200})); // Z up the screen
    EXPECT_EQ(view.originX, 0);
    EXPECT_EQ(view.originZ, 0);
    EXPECT_FALSE(view.gridOn);
    EXPECT_EQ(view.gridSize, 8.0);
    EXPECT_EQ(view.zoom, 1.0);
}

TEST(ViewState, ZoomScalesAboutTheCentre)
{
    ViewState view = newView();
    EXPECT_TRUE(view.zoomIn());
    // One step multiplies the zoom by 1.2: 400 + 100 * 1.2 = 520 and 300 - 100 * 1.2 = 180.
    EXPECT_EQ(screen(view, 100, 100), (Pt {520, 180}));
    EXPECT_EQ(view.screenToWorldX(view.viewCentreX), 0.0);
    EXPECT_TRUE(view.zoomOut());
    // Scaling by 1.2 and back may leave an error in the last bits, so the zoom is not compared
    // exactly.
    EXPECT_NEAR(view.zoom, 1.0, 1e-15);
    EXPECT_TRUE(view.zoomForCentre());
    EXPECT_NEAR(view.zoom, 3.6, 1e-14);
}

TEST(ViewState, ScreenToWorldInvertsWithoutRounding)
{
    ViewState view = newView();
    view.setScrollPositions(5100, 4900); // origin (100, 100)
    EXPECT_EQ(view.screenToWorldX(view.viewCentreX), view.originX);
    EXPECT_EQ(view.screenToWorldZ(view.viewCentreY), view.originZ);
    EXPECT_EQ(view.screenToWorldZ(view.viewCentreY - 10), view.originZ + 10.0);
    // At zoom 4 one pixel is a quarter of a world unit. Both 4 and 0.25 are exact in binary, so
    // the results can be compared without a tolerance.
    view.setZoom(4.0);
    EXPECT_EQ(view.screenToWorldX(view.viewCentreX + 1), 100.25);
    EXPECT_EQ(view.screenToWorldZ(view.viewCentreY + 1), 99.75);
}

TEST(ViewState, ConversionsRoundHalfToEven)
{
    ViewState view = newView();
    // Zoom 0.5 puts odd world values exactly between two pixels. World 1 gives 400.5, which goes
    // down to 400, while 3 gives 401.5, which goes up to 402; in both cases the even neighbour
    // wins. The 0.9 row is no tie: 400.45 and 299.55 simply go to the nearest pixel.
    view.setZoom(0.5);
    struct Row
    {
        double world;
        int screenX; // 400 + world / 2
        int screenY; // 300 - world / 2
    } rows[] = {{1, 400, 300}, {3, 402, 298}, {-1, 400, 300}, {-3, 398, 302}, {0.9, 400, 300}};
    for (const Row &r : rows) {
        EXPECT_EQ(view.worldToScreenX(r.world), r.screenX) << r.world;
        EXPECT_EQ(view.worldToScreenY(r.world), r.screenY) << r.world;
    }
}

TEST(ViewState, ScrollingMovesInWorldUnits)
{
    struct Row
    {
        double zoom;
        int dh, dv; // scroll position change
        int dx, dy; // expected movement of every vertex on the surface
    } rows[] = {
        {1.0, ScrollPosition::SmallChange, 0, -8, 0}, // right arrow
        {2.0, ScrollPosition::SmallChange, 0, -16, 0},
        {1.0, 0, ScrollPosition::SmallChange, 0, -8}, // down arrow: the path moves up
        {1.0, ScrollPosition::LargeChange, 0, -100, 0},
    };
    for (const Row &r : rows) {
        // A new view for each row keeps scroll offsets from adding up. The expected shift is minus
        // the scroll change times the zoom, so 8 units at zoom 2 move the path 16 pixels left.
        ViewState view = newView();
        view.setZoom(r.zoom);
        const Pt before = screen(view, 37, -12);
        view.scrollBy(r.dh, r.dv);
        const Pt after = screen(view, 37, -12);
        EXPECT_EQ(after.x - before.x, r.dx) << r.zoom;
        EXPECT_EQ(after.y - before.y, r.dy) << r.zoom;
    }
}

TEST(ViewState, OriginFollowsClampedScrollPositions)
{
    ViewState view = newView();
    view.setScrollPositions(0, 0);
    EXPECT_EQ(view.originX, -5000);
    EXPECT_EQ(view.originZ, 5000);
    // Out-of-range positions stop at the ends, 10000 and 0, and the origin is taken from the
    // clamped values, not from the requested ones.
    view.setScrollPositions(20000, -7);
    EXPECT_EQ(view.horizontalScroll.position, 10000);
    EXPECT_EQ(view.verticalScroll.position, 0);
    EXPECT_EQ(view.originX, 5000);
    EXPECT_EQ(view.originZ, 5000);
}

TEST(ViewState, CentreOnBringsThePointToTheCentreAtEveryZoom)
{
    ViewState view = newView();
    // The arguments are screen pixels. Their distance from the centre is divided by the zoom and
    // added to the scroll: 450 - 400 = 50 gives 5050, and 280 - 300 = -20 gives 4980.
    view.centreOn(450, 280); // 50 right, 20 up
    EXPECT_EQ(view.horizontalScroll.position, 5050);
    EXPECT_EQ(view.verticalScroll.position, 4980);
    EXPECT_EQ(screen(view, 50, 20), (Pt {400, 300})); // exact at zoom 1

    view = newView();
    view.setZoom(2.0);
    view.centreOn(500, 300); // the point is 50 world units right
    EXPECT_EQ(view.originX, 50);
    EXPECT_EQ(screen(view, 50, 0), (Pt {400, 300}));

    view = newView();
    view.setZoom(0.5);
    // 100 pixels left and 50 down, divided by 0.5, are 200 and 100 world units.
    view.centreOn(300, 350); // 200 world units left, 100 down
    EXPECT_EQ(screen(view, -200, -100), (Pt {400, 300}));

    view = newView();
    view.setScrollPositions(9990, 10);
    // The lowest int minus the centre's 300 does not fit in 32 bits, so the offset has to be
    // computed in a wider type before it is clamped.
    view.centreOn(std::numeric_limits<std::int32_t>::max(),
                  std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(view.originX, 5000); // only as far as the bar's end allows
    EXPECT_EQ(view.originZ, 5000);
}

TEST(ViewState, ResetDisplayKeepsTheGridSwitch)
{
    ViewState view = newView();
    view.toggleGrid();
    view.zoomIn();
    view.increaseGridSpacing();
    // Grid switch, grid size, zoom and both scroll positions now all differ from their defaults,
    // so the reset has something to restore in each and the switch is seen to survive it.
    view.setScrollPositions(100, 9000);
    EXPECT_TRUE(view.resetView());
    EXPECT_TRUE(view.gridOn);
    EXPECT_EQ(view.gridSize, 8.0);
    EXPECT_EQ(view.zoom, 1.0);
    EXPECT_EQ(view.originX, 0);
    EXPECT_EQ(view.originZ, 0);
    EXPECT_EQ(view.horizontalScroll.position, 5000);
}

TEST(ViewState, ResizeKeepsTheCentresWorldPoint)
{
    ViewState view = newView();
    view.setScrollPositions(5123, 4877);
    view.zoomIn();
    // Odd sizes halve downwards: 301 gives 150 and 157 gives 78. At the centre pixel the offset is
    // zero, so the zoom of 1.2 drops out and the world point is exactly the origin, 5123 - 5000 =
    // 123 and 5000 - 4877 = 123.
    view.resize(301, 157);
    EXPECT_EQ(view.viewCentreX, 150);
    EXPECT_EQ(view.viewCentreY, 78);
    EXPECT_EQ(view.screenToWorldX(150), 123.0);
    EXPECT_EQ(view.screenToWorldZ(78), 123.0);
}

TEST(ViewState, GridSizeCommandsRepaintOnlyWhileTheGridIsOn)
{
    ViewState view = newView();
    // The result says whether a repaint is needed, not whether the size changed. With the grid off
    // the size still grows by 1.5 each time: 8, 12, 18, 27.
    EXPECT_FALSE(view.increaseGridSpacing());
    EXPECT_FALSE(view.increaseGridSpacing());
    EXPECT_FALSE(view.increaseGridSpacing());
    EXPECT_EQ(view.gridSize, 27.0);
    EXPECT_TRUE(view.toggleGrid());
    EXPECT_TRUE(view.gridOn);
    EXPECT_TRUE(view.decreaseGridSpacing());
    EXPECT_NEAR(view.gridSize, 18.0, 1e-12);
    view.toggleGrid();
    EXPECT_FALSE(view.gridOn);
}

TEST(ViewState, ZoomAndGridSizeStayInTheirBounds)
{
    ViewState view = newView();
    // Far more steps than needed to reach the limit. The exact comparison afterwards holds only if
    // the zoom is set to the limit itself rather than stopping at the last step below it.
    for (int i = 0; i < 200; ++i)
        view.zoomIn();
    EXPECT_EQ(view.zoom, ViewState::MaxZoom);
    for (int i = 0; i < 400; ++i)
        view.zoomOut();
    EXPECT_EQ(view.zoom, ViewState::MinZoom);
    for (int i = 0; i < 50; ++i)
        view.decreaseGridSpacing();
    EXPECT_EQ(view.gridSize, ViewState::MinGridSize);
    for (int i = 0; i < 50; ++i)
        view.increaseGridSpacing();
    EXPECT_EQ(view.gridSize, ViewState::MaxGridSize);
    EXPECT_FALSE(view.setZoom(0.0));
    // NaN compares false with both limits, so clamping alone would let it through; it has to be
    // refused explicitly, leaving the zoom untouched.
    EXPECT_FALSE(view.setZoom(std::nan("")));
    EXPECT_EQ(view.zoom, ViewState::MinZoom);
}

TEST(ViewState, ConversionsSaturateInsteadOfOverflowing)
{
    ViewState view = newView();
    view.setZoom(ViewState::MaxZoom);
    constexpr auto hi = std::numeric_limits<std::int32_t>::max();
    constexpr auto lo = std::numeric_limits<std::int32_t>::min();
    // Converting a double outside the int range is undefined in C++, so the value must be limited
    // first. Y is mirrored, hence a huge positive Z gives the lowest int; NaN is mapped to the
    // lowest int as well.
    EXPECT_EQ(view.worldToScreenX(1e300), hi);
    EXPECT_EQ(view.worldToScreenX(-1e300), lo);
    EXPECT_EQ(view.worldToScreenY(1e300), lo);
    EXPECT_EQ(view.worldToScreenX(std::nan("")), lo);
    // Within a million units of the origin everything still fits exactly.
    EXPECT_EQ(view.worldToScreenX(1e6), 1'000'000'400);
    // 300 - 1e6 * 1000 = -999,999,700, well inside the 32-bit range.
    EXPECT_EQ(view.worldToScreenY(1e6), -999'999'700);
}

TEST(ViewState, CoordinateRoundingIsHalfToEven)
{
    // Values where common shortcuts fail. 0.49999999999999994 is the largest double below 0.5, and
    // adding 0.5 before taking the floor would turn it into 1. 4503599627370495.5 is the last half
    // below 2^52; from there on doubles have no fraction left to round.
    const double values[] = {0.5,
                             1.5,
                             2.5,
                             -0.5,
                             -1.5,
                             -2.5,
                             0.49999999999999994,
                             -0.49999999999999994,
                             2.5000000000000004,
                             1e15 + 0.5,
                             4503599627370495.5,
                             4503599627370497.0,
                             -4503599627370495.5,
                             1e300,
                             -7.25,
                             123456.75,
                             0.0,
                             -0.0};
    for (double v : values)
        EXPECT_EQ(ViewState::roundCoordinate(v), roundHalfEven(v)) << v;
    // NaN is not equal to itself, so it cannot go through the comparison loop.
    EXPECT_TRUE(std::isnan(ViewState::roundCoordinate(std::nan(""))));
}

TEST(ViewState, ScrollRangeGrowsToTheExtentOnly)
{
    ViewState view = newView();
    WorldBounds small;
    small.add(-100, -100);
    small.add(100, 100);
    view.setScrollExtent(small); // inside -5000 ... 5000: the bars keep 0 ... 10000
    EXPECT_EQ(view.horizontalScroll.minimum, 0);
    EXPECT_EQ(view.horizontalScroll.maximum, 10000);
    EXPECT_EQ(view.verticalScroll.maximum, 10000);

    WorldBounds far;
    far.add(-20000, -9000);
    far.add(30000, 12000);
    // The margin is 1000 units. The top edge, Z 12000, gives the smallest vertical position, 5000
    // - 13000 = -8000, and the bottom edge, Z -9000, the largest, 5000 + 10000 = 15000.
    view.setScrollExtent(far);
    // X from -20000 - margin to 30000 + margin; Z up is position down.
    EXPECT_EQ(view.horizontalScroll.minimum, 5000 - 21000);
    EXPECT_EQ(view.horizontalScroll.maximum, 5000 + 31000);
    EXPECT_EQ(view.verticalScroll.minimum, 5000 - 13000);
    EXPECT_EQ(view.verticalScroll.maximum, 5000 + 10000);
    view.scrollToWorld(30000, -9000);
    EXPECT_EQ(screen(view, 30000, -9000), (Pt {400, 300}));
    EXPECT_EQ(view.horizontalScroll.position, 35000);

    // Back to a small extent: the positions are clamped into the range again.
    view.setScrollExtent(small);
    // Position 35000 is now past the end, and the origin must follow it back, to 10000 - 5000 =
    // 5000.
    EXPECT_EQ(view.horizontalScroll.position, 10000);
    EXPECT_EQ(view.originX, 5000);
}

TEST(ViewState, FitFillsTheSurfaceLessTheMargin)
{
    struct Row
    {
        double minX, minZ, maxX, maxZ;
        double zoom;
    };
    // 800 x 600 less 24 pixels each side leaves 752 x 552.
    const Row rows[] = {
        {0, 0, 752, 10, 1.0}, // width decides
        {-10, -100, 10, 100, 552.0 / 200.0}, // height decides
        {5000, 5000, 5000, 5000 + 552 * 4, 0.25}, // a vertical line: only its height counts
        {1e6, 1e6, 1e6 + 1e-9, 1e6, ViewState::MaxZoom}, // clamped
    };
    for (const Row &r : rows) {
        ViewState view = newView();
        WorldBounds b;
        b.add(r.minX, r.minZ);
        b.add(r.maxX, r.maxZ);
        // The extent has to be set before fitting. The centres of the last two rows lie beyond
        // 5000, where the default scroll range would stop the view short of them.
        view.setScrollExtent(b);
        EXPECT_TRUE(view.fitTo(b));
        EXPECT_DOUBLE_EQ(view.zoom, r.zoom) << r.minX;
        const Pt low = screen(view, r.minX, r.minZ);
        const Pt high = screen(view, r.maxX, r.maxZ);
        // The tolerance is one world unit expressed in pixels, which leaves room for whole-unit
        // scrolling and pixel rounding.
        EXPECT_NEAR((low.x + high.x) / 2.0, 400, r.zoom) << r.minX;
        EXPECT_NEAR((low.y + high.y) / 2.0, 300, r.zoom) << r.minX;
        EXPECT_GE(low.x, 24 - r.zoom);
        EXPECT_LE(high.x, 776 + r.zoom);
    }
    ViewState view = newView();
    view.setZoom(3.0);
    WorldBounds point;
    point.add(10, 20);
    EXPECT_TRUE(view.fitTo(point));
    EXPECT_EQ(view.zoom, 3.0); // a single point keeps the zoom
    EXPECT_EQ(screen(view, 10, 20), (Pt {400, 300}));
    // Bounds to which no point was added have nothing to show, so the fit is refused.
    EXPECT_FALSE(view.fitTo(WorldBounds {}));
}

TEST(ViewState, ZoomAboutKeepsThePointUnderThePointer)
{
    for (const double factor : {1.2, 1.0 / 1.2, 1.05}) {
        ViewState view = newView();
        view.setScrollPositions(5100, 4900);
        const int sx = 650;
        const int sy = 120;
        const double worldX = view.screenToWorldX(sx);
        const double worldZ = view.screenToWorldZ(sy);
        // Each step may round the scroll position by up to half a unit, and the errors can add up
        // over five steps, which gives the 0.5 * 5 below.
        for (int step = 0; step < 5; ++step)
            EXPECT_TRUE(view.zoomAbout(factor, sx, sy));
        EXPECT_NEAR(view.zoom, std::pow(factor, 5), 1e-12);
        // Whole-unit scroll positions: the point stays within half a unit at the new zoom.
        EXPECT_NEAR(view.screenToWorldX(sx), worldX, 0.5 * 5 + 1e-9) << factor;
        EXPECT_NEAR(view.screenToWorldZ(sy), worldZ, 0.5 * 5 + 1e-9) << factor;
        // The same drift in pixels is multiplied by the zoom: for factor 1.2 the zoom ends at
        // about 2.49, allowing about 6.2 pixels.
        EXPECT_NEAR(view.unroundedX(worldX), sx, 0.5 * 5 * view.zoom + 1e-9);
    }
    ViewState view = newView();
    EXPECT_FALSE(view.zoomAbout(0.0, 1, 1));
    EXPECT_FALSE(view.zoomAbout(std::nan(""), 1, 1));
    EXPECT_EQ(view.zoom, 1.0);
}
