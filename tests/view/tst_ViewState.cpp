#include "view/ViewState.h"

#include "document/LegGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace kinora;

namespace {

ViewState NewView(int width = 800, int height = 600)
{
    ViewState view;
    view.Resize(width, height);
    return view;
}

struct Pt
{
    int x, y;
    bool operator==(const Pt &) const = default;
};

Pt Screen(const ViewState &v, double x, double z)
{
    return {v.WorldToScreenX(x), v.WorldToScreenY(z)};
}

} // namespace

TEST(ViewState, NewWindowProjectsTopViewAboutTheCentre)
{
    const ViewState view = NewView();
    EXPECT_EQ(view.ViewCentreX, 400);
    EXPECT_EQ(view.ViewCentreY, 300);
    EXPECT_EQ(Screen(view, 0, 0), (Pt {400, 300}));
    EXPECT_EQ(Screen(view, 100, 100), (Pt {500, 200})); // Z up the screen
    EXPECT_EQ(view.OriginX, 0);
    EXPECT_EQ(view.OriginZ, 0);
    EXPECT_FALSE(view.GridOn);
    EXPECT_EQ(view.GridSize, 8.0);
    EXPECT_EQ(view.Zoom, 1.0);
}

TEST(ViewState, ZoomScalesAboutTheCentre)
{
    ViewState view = NewView();
    EXPECT_TRUE(view.ZoomIn());
    EXPECT_EQ(Screen(view, 100, 100), (Pt {520, 180}));
    EXPECT_EQ(view.ScreenToWorldX(view.ViewCentreX), 0.0);
    EXPECT_TRUE(view.ZoomOut());
    EXPECT_NEAR(view.Zoom, 1.0, 1e-15);
    EXPECT_TRUE(view.ZoomForCentre());
    EXPECT_NEAR(view.Zoom, 3.6, 1e-14);
}

TEST(ViewState, ScreenToWorldInvertsWithoutRounding)
{
    ViewState view = NewView();
    view.SetScrollPositions(5100, 4900); // origin (100, 100)
    EXPECT_EQ(view.ScreenToWorldX(view.ViewCentreX), view.OriginX);
    EXPECT_EQ(view.ScreenToWorldZ(view.ViewCentreY), view.OriginZ);
    EXPECT_EQ(view.ScreenToWorldZ(view.ViewCentreY - 10), view.OriginZ + 10.0);
    view.SetZoom(4.0);
    EXPECT_EQ(view.ScreenToWorldX(view.ViewCentreX + 1), 100.25);
    EXPECT_EQ(view.ScreenToWorldZ(view.ViewCentreY + 1), 99.75);
}

TEST(ViewState, ConversionsRoundHalfToEven)
{
    ViewState view = NewView();
    view.SetZoom(0.5);
    struct Row
    {
        double world;
        int screenX; // 400 + world / 2
        int screenY; // 300 - world / 2
    } rows[] = {{1, 400, 300}, {3, 402, 298}, {-1, 400, 300}, {-3, 398, 302}, {0.9, 400, 300}};
    for (const Row &r : rows) {
        EXPECT_EQ(view.WorldToScreenX(r.world), r.screenX) << r.world;
        EXPECT_EQ(view.WorldToScreenY(r.world), r.screenY) << r.world;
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
        ViewState view = NewView();
        view.SetZoom(r.zoom);
        const Pt before = Screen(view, 37, -12);
        view.ScrollBy(r.dh, r.dv);
        const Pt after = Screen(view, 37, -12);
        EXPECT_EQ(after.x - before.x, r.dx) << r.zoom;
        EXPECT_EQ(after.y - before.y, r.dy) << r.zoom;
    }
}

TEST(ViewState, OriginFollowsClampedScrollPositions)
{
    ViewState view = NewView();
    view.SetScrollPositions(0, 0);
    EXPECT_EQ(view.OriginX, -5000);
    EXPECT_EQ(view.OriginZ, 5000);
    view.SetScrollPositions(20000, -7);
    EXPECT_EQ(view.HorizontalScroll.Position, 10000);
    EXPECT_EQ(view.VerticalScroll.Position, 0);
    EXPECT_EQ(view.OriginX, 5000);
    EXPECT_EQ(view.OriginZ, 5000);
}

TEST(ViewState, CentreOnShiftsByThePixelOffsetAsWorldUnits)
{
    ViewState view = NewView();
    view.CentreOn(450, 280); // 50 right, 20 up
    EXPECT_EQ(view.HorizontalScroll.Position, 5050);
    EXPECT_EQ(view.VerticalScroll.Position, 4980);
    EXPECT_EQ(Screen(view, 50, 20), (Pt {400, 300})); // exact at zoom 1

    view = NewView();
    view.SetZoom(2.0);
    view.CentreOn(500, 300); // the point is 50 world units right; the view moves 100
    EXPECT_EQ(view.OriginX, 100);

    view = NewView();
    view.SetScrollPositions(9990, 10);
    view.CentreOn(std::numeric_limits<std::int32_t>::max(),
                  std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(view.OriginX, 5000); // only as far as the bar's end allows
    EXPECT_EQ(view.OriginZ, 5000);
}

TEST(ViewState, ResetDisplayKeepsTheGridSwitch)
{
    ViewState view = NewView();
    view.ToggleGrid();
    view.ZoomIn();
    view.GridInc();
    view.SetScrollPositions(100, 9000);
    EXPECT_TRUE(view.ResetDisplay());
    EXPECT_TRUE(view.GridOn);
    EXPECT_EQ(view.GridSize, 8.0);
    EXPECT_EQ(view.Zoom, 1.0);
    EXPECT_EQ(view.OriginX, 0);
    EXPECT_EQ(view.OriginZ, 0);
    EXPECT_EQ(view.HorizontalScroll.Position, 5000);
}

TEST(ViewState, ResizeKeepsTheCentresWorldPoint)
{
    ViewState view = NewView();
    view.SetScrollPositions(5123, 4877);
    view.ZoomIn();
    view.Resize(301, 157);
    EXPECT_EQ(view.ViewCentreX, 150);
    EXPECT_EQ(view.ViewCentreY, 78);
    EXPECT_EQ(view.ScreenToWorldX(150), 123.0);
    EXPECT_EQ(view.ScreenToWorldZ(78), 123.0);
}

TEST(ViewState, GridSizeCommandsRepaintOnlyWhileTheGridIsOn)
{
    ViewState view = NewView();
    EXPECT_FALSE(view.GridInc());
    EXPECT_FALSE(view.GridInc());
    EXPECT_FALSE(view.GridInc());
    EXPECT_EQ(view.GridSize, 27.0);
    EXPECT_TRUE(view.ToggleGrid());
    EXPECT_TRUE(view.GridOn);
    EXPECT_TRUE(view.GridDec());
    EXPECT_NEAR(view.GridSize, 18.0, 1e-12);
    view.ToggleGrid();
    EXPECT_FALSE(view.GridOn);
}

TEST(ViewState, ZoomAndGridSizeStayInTheirBounds)
{
    ViewState view = NewView();
    for (int i = 0; i < 200; ++i)
        view.ZoomIn();
    EXPECT_EQ(view.Zoom, ViewState::MaxZoom);
    for (int i = 0; i < 400; ++i)
        view.ZoomOut();
    EXPECT_EQ(view.Zoom, ViewState::MinZoom);
    for (int i = 0; i < 50; ++i)
        view.GridDec();
    EXPECT_EQ(view.GridSize, ViewState::MinGridSize);
    for (int i = 0; i < 50; ++i)
        view.GridInc();
    EXPECT_EQ(view.GridSize, ViewState::MaxGridSize);
    EXPECT_FALSE(view.SetZoom(0.0));
    EXPECT_FALSE(view.SetZoom(std::nan("")));
    EXPECT_EQ(view.Zoom, ViewState::MinZoom);
}

TEST(ViewState, ConversionsSaturateInsteadOfOverflowing)
{
    ViewState view = NewView();
    view.SetZoom(ViewState::MaxZoom);
    constexpr auto hi = std::numeric_limits<std::int32_t>::max();
    constexpr auto lo = std::numeric_limits<std::int32_t>::min();
    EXPECT_EQ(view.WorldToScreenX(1e300), hi);
    EXPECT_EQ(view.WorldToScreenX(-1e300), lo);
    EXPECT_EQ(view.WorldToScreenY(1e300), lo);
    EXPECT_EQ(view.WorldToScreenX(std::nan("")), lo);
    // Within a million units of the origin everything still fits exactly.
    EXPECT_EQ(view.WorldToScreenX(1e6), 1'000'000'400);
    EXPECT_EQ(view.WorldToScreenY(1e6), -999'999'700);
}

TEST(ViewState, CoordinateRoundingIsHalfToEven)
{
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
        EXPECT_EQ(ViewState::RoundCoordinate(v), RoundHalfEven(v)) << v;
    EXPECT_TRUE(std::isnan(ViewState::RoundCoordinate(std::nan(""))));
}
