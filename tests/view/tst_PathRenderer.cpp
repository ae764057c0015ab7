#include "document/LegGeometry.h"
#include "support/RecordingCanvas.h"
#include "support/VertexBuilder.h"
#include "view/LabelSpace.h"
#include "view/PathRenderer.h"
#include "view/QPainterCanvas.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <set>
#include <utility>
#include <vector>

using namespace kinora;
using Kind = RecordingCanvas::Kind;

namespace {

// Distinct colours, so every call shows which role drew it.
ColourScheme testScheme()
{
    ColourScheme s;
    ColourValues &c = s.colours;
    c.background = 0x000000;
    c.grid = 0x101010;
    c.standardLine = 0x0000FF;
    c.gradiatedLine = 0x00FF00;
    c.text = 0x202020;
    c.vertex = 0xFF0000;
    c.firstVertex = 0x00FFFF;
    c.lastVertex = 0xFF00FF;
    c.selectedVertex = 0xFFFF00;
    c.levelLine = 0x303030;
    c.adjoinedLevelLine = 0x404040;
    s.applyColours();
    return s;
}

using kinora::test::vertexAt;

// A path and the vertex selected in it.
struct SelectedPath
{
    PathDocument path;
    VertexSelection selection;
};

SelectedPath documentOf(const std::vector<PathVertex> &vertices, int selected)
{
    SelectedPath d;
    for (const PathVertex &v : vertices)
        d.path.append(v);
    d.selection = VertexSelection::single(selected);
    return d;
}

struct Fixture
{
    ViewState view;
    ColourScheme scheme = testScheme();
    RecordingCanvas canvas;
    LevelBackdrop backdrop;

    Fixture(int w = 800, int h = 600) { view.resize(w, h); }
    PathRenderer renderer() { return PathRenderer(canvas, view, scheme); }
    void draw(const SelectedPath &d, const RubberBand &band = {})
    {
        renderer().drawView(d.path, d.selection, backdrop, band);
    }
};

std::vector<int> pixelXs(const RecordingCanvas &canvas, std::uint32_t colour)
{
    std::vector<int> xs;
    for (const auto &c : canvas.callsOf(Kind::Pixel))
        if (c.colour == colour)
            xs.push_back(c.x1);
    return xs;
}

} // namespace

TEST(PathRenderer, StraightLegWithSelectedFirstVertex)
{
    Fixture f;
    f.draw(documentOf({vertexAt(0, 77, 0).scale(0), vertexAt(100, 77, 0).scale(0)}, 0));
    const auto &calls = f.canvas.calls();
    const ColourValues &c = f.scheme.colours;
    ASSERT_EQ(calls.size(), 9u);

    // The leg, then each vertex's markers in list order, then the numbers of the first and last
    // vertices over every circle.
    EXPECT_EQ(calls[0].kind, Kind::Line);
    EXPECT_EQ(calls[0].colour, c.standardLine);
    EXPECT_EQ((std::vector<int> {calls[0].x1, calls[0].y1, calls[0].x2, calls[0].y2}),
              (std::vector<int> {400, 300, 500, 300}));

    EXPECT_EQ(calls[1].kind, Kind::Ellipse); // first-vertex dot
    EXPECT_EQ((std::vector<int> {calls[1].x1, calls[1].y1, calls[1].x2, calls[1].y2}),
              (std::vector<int> {397, 297, 403, 303}));
    EXPECT_EQ(calls[1].brushStyle, BrushStyle::Solid);
    EXPECT_EQ(calls[1].brushColour, c.firstVertex);
    EXPECT_EQ(calls[1].colour, c.vertex);

    EXPECT_EQ(calls[2].kind, Kind::Line); // heading tick: 2 wide, 20 long, straight up
    EXPECT_EQ(calls[2].penWidth, 2);
    EXPECT_EQ(calls[2].colour, c.vertex);
    EXPECT_EQ((std::vector<int> {calls[2].x1, calls[2].y1, calls[2].x2, calls[2].y2}),
              (std::vector<int> {400, 300, 400, 280}));

    for (int i : {3, 4}) { // the selected disc, drawn twice
        EXPECT_EQ(calls[i].kind, Kind::Ellipse);
        EXPECT_EQ(calls[i].x1, 394);
        EXPECT_EQ(calls[i].x2, 406);
        EXPECT_EQ(calls[i].penWidth, 1);
        EXPECT_EQ(calls[i].brushStyle, BrushStyle::Solid);
        EXPECT_EQ(calls[i].brushColour, c.selectedVertex);
    }
    EXPECT_EQ(calls[5].kind, Kind::Ellipse); // last-vertex dot
    EXPECT_EQ(calls[5].brushColour, c.lastVertex);
    EXPECT_EQ(calls[5].x1, 497);
    EXPECT_EQ(calls[6].kind, Kind::Ellipse); // hollow circle
    EXPECT_EQ(calls[6].brushStyle, BrushStyle::Clear);
    EXPECT_EQ(calls[6].x1, 494);

    EXPECT_EQ(calls[7].kind, Kind::Text);
    EXPECT_EQ(calls[7].text, QStringLiteral("1"));
    // Beside the circle (radius 6, 2 apart), centred on the vertex's height (13 pixels high).
    EXPECT_EQ(calls[7].x1, 408);
    EXPECT_EQ(calls[7].y1, 294);
    EXPECT_EQ(calls[7].colour, f.scheme.fontColour);
    EXPECT_EQ(calls[8].text, QStringLiteral("2"));

    // The canvas is left in copy mode, width 1, Vertex colour, brush clear.
    EXPECT_EQ(f.canvas.mode(), PenMode::Copy);
    EXPECT_EQ(f.canvas.penWidth(), 1);
    EXPECT_EQ(f.canvas.penColour(), c.vertex);
    EXPECT_EQ(f.canvas.brush(), BrushStyle::Clear);
}

TEST(PathRenderer, TheLegsFirstVertexChoosesItsColour)
{
    struct Row
    {
        bool firstGradiated, secondGradiated;
        bool gline;
    } rows[] = {{false, false, false}, {true, false, true}, {false, true, false}};
    for (const Row &r : rows) {
        Fixture f;
        f.draw(documentOf({vertexAt(0, 77, 0).gradiated(r.firstGradiated).scale(0),
                           vertexAt(100, 77, 0).gradiated(r.secondGradiated).scale(0)},
                          0));
        const auto lines = f.canvas.callsOf(Kind::Line);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines[0].colour,
                  r.gline ? f.scheme.colours.gradiatedLine : f.scheme.colours.standardLine);
    }
}

TEST(PathRenderer, BezierLegDotsAndControlPoints)
{
    struct Row
    {
        PathVertex a, b;
        std::vector<int> white; // control-point pixels, surface x (or y when vertical)
        std::vector<int> dots;
        bool vertical;
    } rows[] = {
        // dots at world x 0, 87.5, 175, 225, 200: the curve overshoots B and turns back
        {vertexAt(0, 77, 0).yaw(90).steps(4).bezier(100).scale(0),
         vertexAt(200, 77, 0).yaw(90).bezierMagnitude(100).scale(0),
         {500, 700},
         {400, 488, 575, 625, 600},
         false},
        // B heading the other way: P2 = (100, 0); dots 0, 59.375, 100, 140.625, 200
        {vertexAt(0, 77, 0).yaw(90).steps(4).bezier(100).scale(0),
         vertexAt(200, 77, 0).yaw(270).bezierMagnitude(100).scale(0),
         {500, 500},
         {400, 459, 500, 541, 600},
         false},
        // straight up the surface: world Z 0, 59.375, 100, 140.625, 200
        {vertexAt(0, 77, 0).steps(4).bezier(100).scale(0),
         vertexAt(0, 77, 200).yaw(180).bezierMagnitude(100).scale(0),
         {200, 200},
         {300, 241, 200, 159, 100},
         true},
    };
    for (const Row &r : rows) {
        Fixture f;
        const SelectedPath leg = documentOf({r.a, r.b}, 5);
        f.renderer().drawPath(leg.path, leg.selection);
        std::vector<int> white, dots;
        for (const auto &c : f.canvas.callsOf(Kind::Pixel))
            (c.colour == ControlPointColour ? white : dots).push_back(r.vertical ? c.y1 : c.x1);
        EXPECT_EQ(white, r.white);
        EXPECT_EQ(dots, r.dots);
        // Both white pixels come before the dots.
        const auto &calls = f.canvas.calls();
        EXPECT_EQ(calls[0].colour, ControlPointColour);
        EXPECT_EQ(calls[1].colour, ControlPointColour);
        EXPECT_EQ(calls[2].colour, f.scheme.colours.standardLine);
    }
}

TEST(PathRenderer, BezierLegWithoutStepsShowsOnlyItsControlPoints)
{
    for (int steps : {0, -3}) {
        Fixture f;
        f.draw(documentOf({vertexAt(0, 77, 0).yaw(90).steps(steps).bezier(100).scale(0),
                           vertexAt(200, 77, 0).yaw(90).steps(4).bezier(100).scale(0),
                           vertexAt(300, 77, 0).scale(0)},
                          0));
        EXPECT_EQ(pixelXs(f.canvas, ControlPointColour), (std::vector<int> {500, 700, 700, 700}))
            << steps;
        // The next leg and every marker are still drawn.
        EXPECT_EQ(pixelXs(f.canvas, f.scheme.colours.standardLine).size(), 5u);
        EXPECT_EQ(f.canvas.callsOf(Kind::Text).size(), 3u);
    }
}

TEST(PathRenderer, GridIsAScreenOverlayOfRoundedRunningSums)
{
    Fixture f(100, 50);
    f.view.toggleGrid();
    f.view.zoomIn();
    f.view.scrollBy(300, 300); // neither moves the grid
    f.draw(SelectedPath());
    std::vector<int> xs, ys;
    for (const auto &c : f.canvas.callsOf(Kind::Line)) {
        EXPECT_EQ(c.colour, f.scheme.colours.grid);
        EXPECT_EQ(c.penMode, PenMode::Copy);
        if (c.x1 == c.x2) {
            xs.push_back(c.x1);
            EXPECT_EQ(c.y1, 0);
            EXPECT_EQ(c.y2, 50);
        } else {
            ys.push_back(c.y1);
            EXPECT_EQ(c.x2, 100);
        }
    }
    EXPECT_EQ(xs, (std::vector<int> {8, 16, 24, 32, 40, 48, 56, 64, 72, 80, 88, 96}));
    EXPECT_EQ(ys, (std::vector<int> {8, 16, 24, 32, 40, 48}));

    Fixture g(34, 1);
    g.view.gridSize = 16.0 / 3.0;
    g.renderer().drawGrid();
    xs.clear();
    for (const auto &c : g.canvas.callsOf(Kind::Line))
        xs.push_back(c.x1);
    EXPECT_EQ(xs, (std::vector<int> {5, 11, 16, 21, 27, 32}));
}

TEST(PathRenderer, DrawViewOrderAndBackdropLayer)
{
    Fixture f(200, 200);
    f.view.toggleGrid();
    f.view.gridSize = 150;
    f.backdrop.levItems
        = {{-50, 0, 50, 0, false, 1}, {-50, 10, 50, 10, true, 1}, {-50, 20, 50, 20, false, 0}};
    f.backdrop.levLoaded = true;
    f.backdrop.showLev = true;
    f.backdrop.drawLayer = 1;
    const SelectedPath doc = documentOf({vertexAt(0, 77, 0).scale(0)}, 0);
    f.renderer().drawView(doc.path, doc.selection, f.backdrop);
    const auto &calls = f.canvas.calls();
    // Two grid lines and the two walls of layer 1 come before the path.
    Fixture empty(200, 200);
    empty.view = f.view;
    empty.renderer().drawView(PathDocument(), VertexSelection(), f.backdrop);
    const std::size_t callsBeforePath = empty.canvas.calls().size();
    ASSERT_EQ(callsBeforePath, 4u);
    EXPECT_EQ(calls[0].colour, f.scheme.colours.grid);
    EXPECT_EQ(calls[1].colour, f.scheme.colours.grid);
    EXPECT_EQ(calls[2].colour, f.scheme.colours.levelLine);
    EXPECT_EQ(calls[2].y1, 100);
    EXPECT_EQ(calls[3].colour, f.scheme.colours.adjoinedLevelLine);
    EXPECT_EQ(calls[3].y1, 90);
    EXPECT_GT(calls.size(), callsBeforePath); // the path comes last

    // Not drawn unless both shown and loaded.
    for (auto [show, loaded] : {std::pair {true, false}, std::pair {false, true}}) {
        Fixture g;
        g.backdrop = f.backdrop;
        g.backdrop.showLev = show;
        g.backdrop.levLoaded = loaded;
        g.renderer().drawView(PathDocument(), VertexSelection(), g.backdrop);
        EXPECT_TRUE(g.canvas.calls().empty());
    }
}

TEST(PathRenderer, ShownLayersAreDimmedUnderTheCurrentOne)
{
    Fixture f(200, 200);
    f.scheme.colours.background = 0x204060;
    f.scheme.colours.levelLine = 0xE0C0A1;
    f.scheme.colours.adjoinedLevelLine = 0x10FF00;
    f.scheme.applyColours();
    // Layer 0 is current; -2 and 3 are shown, 1 is not; the current layer listed as shown too
    // is drawn once, bright.
    f.backdrop.levItems = {{-50, 0, 50, 0, false, 0},
                           {-50, 10, 50, 10, false, 1},
                           {-50, 20, 50, 20, false, -2},
                           {-50, 30, 50, 30, true, 3},
                           {-50, 40, 50, 40, true, 0}};
    f.backdrop.levLoaded = true;
    f.backdrop.showLev = true;
    f.backdrop.drawLayer = 0;
    f.backdrop.shownLayers = {-2, 0, 3};
    f.renderer().drawBackdrop(f.backdrop);
    std::vector<std::pair<int, std::uint32_t>> lines;
    for (const auto &c : f.canvas.calls())
        lines.emplace_back(c.y1, c.colour);
    // Halfway between each channel and the background's (rounded up).
    const std::uint32_t dimPlain = 0x808081; // (E0+20+1)/2, (C0+40+1)/2, (A1+60+1)/2
    const std::uint32_t dimAdjoined = 0x18A030; // (10+20+1)/2, (FF+40+1)/2, (00+60+1)/2
    EXPECT_EQ(halfwayColour(0xE0C0A1, 0x204060), dimPlain);
    EXPECT_EQ(halfwayColour(0x10FF00, 0x204060), dimAdjoined);
    const std::vector<std::pair<int, std::uint32_t>> expected {
        {80, dimPlain}, {70, dimAdjoined}, {100, 0xE0C0A1}, {60, 0x10FF00}};
    EXPECT_EQ(lines, expected);
}

TEST(PathRenderer, MarkersForOneVertexAndForABadSelection)
{
    Fixture f;
    f.draw(documentOf({vertexAt(0, 77, 0).scale(0)}, 0));
    const auto ellipses = f.canvas.callsOf(Kind::Ellipse);
    ASSERT_EQ(ellipses.size(), 4u); // F dot, L dot, selected disc twice (after the tick)
    EXPECT_EQ(ellipses[1].brushColour, f.scheme.colours.lastVertex);
    EXPECT_EQ(f.canvas.callsOf(Kind::Text).at(0).text, QStringLiteral("1"));

    for (int selected : {-1, 3}) {
        Fixture g;
        g.draw(documentOf({vertexAt(0, 77, 0).scale(0), vertexAt(10, 77, 10).scale(0),
                           vertexAt(20, 77, 0).scale(0)},
                          selected));
        EXPECT_EQ(g.canvas.callsOf(Kind::Line).size(), 2u) << "no heading tick";
        for (const auto &e : g.canvas.callsOf(Kind::Ellipse))
            EXPECT_FALSE(e.brushStyle == BrushStyle::Solid
                         && e.brushColour == g.scheme.colours.selectedVertex);
        std::vector<QString> numbers;
        for (const auto &t : g.canvas.callsOf(Kind::Text))
            numbers.push_back(t.text);
        // The first and last numbers come last, over every circle.
        EXPECT_EQ(numbers, (std::vector<QString> {"2", "1", "3"}));
    }
}

// Every chosen vertex is filled in the selected colour; only the current one has the tick.
TEST(PathRenderer, EveryChosenVertexIsFilled)
{
    Fixture f;
    SelectedPath d = documentOf({vertexAt(0, 77, 0).scale(0), vertexAt(10, 77, 10).scale(0),
                                 vertexAt(20, 77, 0).scale(0), vertexAt(30, 77, 10).scale(0),
                                 vertexAt(40, 77, 0).scale(0)},
                                0);
    d.selection = VertexSelection({1, 3, 4});
    d.selection.setCurrent(3);
    f.draw(d);
    std::vector<int> filled; // the centres' surface X of the filled circles
    for (const auto &e : f.canvas.callsOf(Kind::Ellipse))
        if (e.brushStyle == BrushStyle::Solid && e.brushColour == f.scheme.colours.selectedVertex
            && e.x2 - e.x1 == 2 * VertexRadius)
            filled.push_back((e.x1 + e.x2) / 2);
    EXPECT_EQ(filled, (std::vector<int> {410, 430, 430, 440})); // the current one twice
    EXPECT_EQ(f.canvas.callsOf(Kind::Line).size(), 5u); // four legs and one heading tick
}

TEST(PathRenderer, HeadingTurnsClockwiseFromUp)
{
    struct Row
    {
        double yaw;
        int dx, dy;
    } rows[] = {{0, 0, -20}, {90, 20, 0}, {180, 0, 20}, {270, -20, 0}, {45, 14, -14}};
    for (const Row &r : rows) {
        Fixture f;
        f.renderer().drawHeading(100, 100, r.yaw, HeadingLength);
        const auto lines = f.canvas.callsOf(Kind::Line);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].x2 - 100, r.dx) << r.yaw;
        EXPECT_EQ(lines[0].y2 - 100, r.dy) << r.yaw;
        EXPECT_EQ(f.canvas.penWidth(), 1);
    }
}

// A heading of a Yaw that is not finite (or so large that its angle is not) has no direction:
// the NaN end point used to pass the checks (std::min and std::max drop it) and was cast to int.
TEST(PathRenderer, HeadingOfAYawThatIsNotFiniteIsNotDrawn)
{
    for (const double yaw : {std::nan(""), std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(), 1e308}) {
        Fixture f;
        f.draw(documentOf({vertexAt(0, 77, 0).yaw(yaw).scale(0)}, 0));
        EXPECT_TRUE(f.canvas.callsOf(Kind::Line).empty()) << yaw;
        EXPECT_EQ(f.canvas.callsOf(Kind::Ellipse).size(), 4u) << yaw; // markers still drawn
    }
}

namespace {

using PixelSet = std::set<std::pair<int, int>>;

PixelSet legPixels(const PathVertex &a, const PathVertex &b, double zoom = 1.0)
{
    Fixture f;
    f.view.setZoom(zoom);
    f.renderer().drawBezierLeg(a, b);
    PixelSet pixels;
    for (const auto &c : f.canvas.callsOf(Kind::Pixel))
        if (c.colour != ControlPointColour)
            pixels.insert({c.x1, c.y1});
    return pixels;
}

// Pixels of `of` that have no pixel of `in` within one pixel.
std::size_t strayPixels(const PixelSet &of, const PixelSet &in)
{
    std::size_t stray = 0;
    for (const auto &[x, y] : of) {
        bool near = false;
        for (int dx = -1; dx <= 1 && !near; ++dx)
            for (int dy = -1; dy <= 1 && !near; ++dy)
                near = in.count({x + dx, y + dy}) != 0;
        stray += near ? 0 : 1;
    }
    return stray;
}

} // namespace

// Steps of 2^31 - 1 used to compute every dot (50 s a repaint). Dots closer than a pixel are
// drawn as the curve they form: the same picture as a leg of as many steps as it has pixels.
TEST(PathRenderer, HugeStepsDrawTheCurveTheDotsForm)
{
    const int huge = std::numeric_limits<std::int32_t>::max();
    struct Row
    {
        const char *name;
        PathVertex a, b;
    } rows[] = {
        {"an S", vertexAt(-200, 77, -100).bezier(300).scale(0),
         vertexAt(200, 77, 100).bezierMagnitude(300).scale(0)},
        {"a loop", vertexAt(0, 77, 0).yaw(90).bezier(900).scale(0),
         vertexAt(100, 77, 0).yaw(270).bezierMagnitude(900).scale(0)},
        {"a straight", vertexAt(-300, 77, 0).yaw(90).bezier(0).scale(0),
         vertexAt(300, 77, 0).scale(0)},
    };
    for (Row &r : rows) {
        SCOPED_TRACE(r.name);
        r.a.steps = 4000; // dots well under a pixel apart, drawn one by one
        const PixelSet dots = legPixels(r.a, r.b);
        for (const int steps : {100000, huge}) {
            r.a.steps = steps;
            const PixelSet curve = legPixels(r.a, r.b);
            EXPECT_EQ(strayPixels(dots, curve), 0u) << steps;
            EXPECT_EQ(strayPixels(curve, dots), 0u) << steps;
            // A line of about as many pixels (dense dots also take some a curve only touches).
            EXPECT_LE(curve.size(), dots.size() + dots.size() / 10) << steps;
            EXPECT_GE(curve.size(), dots.size() - dots.size() / 10) << steps;
        }
    }
}

// However far the leg reaches and however many steps it has, only what the surface shows is
// drawn, each pixel about once.
TEST(PathRenderer, HugeStepsCostAboutThePixelsCovered)
{
    const int huge = std::numeric_limits<std::int32_t>::max();
    struct Row
    {
        const char *name;
        PathVertex a, b;
        double zoom;
    } rows[] = {
        {"on the surface", vertexAt(-300, 77, -200).steps(huge).bezier(500).scale(0),
         vertexAt(300, 77, 200).bezierMagnitude(500).scale(0), 1.0},
        {"zoomed far in", vertexAt(-1e6, 77, 0).yaw(10).steps(huge).bezier(1e6).scale(0),
         vertexAt(1e6, 77, 0).yaw(170).scale(0), 1000.0},
        {"values of a random file",
         vertexAt(-1e289, 77, -3e288).yaw(45).steps(huge).bezier(1e289).scale(0),
         vertexAt(2e289, 77, 1e289).yaw(30).bezierMagnitude(1e289).scale(0), 1.0},
        {"sparse dots far out", vertexAt(-4e9, 77, 0).yaw(90).steps(5000000).bezier(0).scale(0),
         vertexAt(4e9, 77, 0).scale(0), 1.0},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        Fixture f;
        f.view.setZoom(r.zoom);
        f.renderer().drawBezierLeg(r.a, r.b);
        const auto pixels = f.canvas.callsOf(Kind::Pixel);
        EXPECT_LE(pixels.size(), 4u * (800 + 600));
        for (const auto &c : pixels) {
            EXPECT_TRUE(c.x1 >= 0 && c.x1 < 800 && c.y1 >= 0 && c.y1 < 600);
        }
    }
}

TEST(PathRenderer, WhatLiesOutsideTheSurfaceIsSkipped)
{
    Fixture f(200, 100);
    // Vertices far outside, a straight leg between two of them that crosses the surface, and a
    // Bézier leg wholly outside.
    f.draw(documentOf({vertexAt(-1e9, 77, 0).scale(0), vertexAt(1e9, 77, 0).scale(0),
                       vertexAt(5000, 77, 5000).steps(1000).bezier(50).scale(0),
                       vertexAt(6000, 77, 5000).scale(0)},
                      1));
    EXPECT_TRUE(f.canvas.callsOf(Kind::Ellipse).empty());
    EXPECT_TRUE(f.canvas.callsOf(Kind::Text).empty());
    EXPECT_TRUE(f.canvas.callsOf(Kind::Pixel).empty());
    const auto lines = f.canvas.callsOf(Kind::Line);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].y1, 50);
    EXPECT_LE(lines[0].x1, 0);
    EXPECT_GE(lines[0].x1, -8);
    EXPECT_GE(lines[0].x2, 200);
    EXPECT_LE(lines[0].x2, 208);

    // At the largest zoom a vertex near the centre is still drawn, nothing overflows.
    Fixture g(200, 100);
    g.view.setZoom(ViewState::MaxZoom);
    g.draw(documentOf({vertexAt(0.01, 77, 0).scale(0), vertexAt(3e6, 77, -2e6).scale(0)}, 0));
    for (const auto &c : g.canvas.calls()) {
        EXPECT_LT(std::abs(c.x1), 10000);
        EXPECT_LT(std::abs(c.x2), 10000);
    }
    EXPECT_EQ(g.canvas.callsOf(Kind::Text).size(), 1u);
}

TEST(PathRenderer, LegsBetweenFarAwayVerticesStillCrossTheSurface)
{
    // Each leg passes through the world origin, the centre of a 200 x 100 surface; its end
    // points lie so far out that a parametric clip cannot resolve the visible part.
    struct Row
    {
        double x1, z1, x2, z2;
        int scroll; // vertical scroll from the middle: the centre shows world Z -scroll
        int y; // where the leg crosses the centre column (x 100)
    } rows[] = {
        {-1e20, -1e20, 1e20, 1e20, 0, 50},
        {-1e20, -3e20, 1e20, 3e20, 0, 50},
        {-1e20, 0, 3e20, 0, 0, 50},
        {-1e308, 0, 1e308, 0, 0, 50},
        {-1.5e308, -1e308, 1.5e308, 1e308, 0, 50},
        {-1e300, -1e300, 3e300, 3e300, -20, 70},
        {-1e20, -2e20, 3e20, 6e20, 30, 20},
        {-1e16, -1e16, 3e16, 3e16, 0, 50},
    };
    for (const Row &r : rows) {
        Fixture f(200, 100);
        f.view.scrollBy(0, r.scroll);
        f.draw(
            documentOf({vertexAt(r.x1, 77, r.z1).scale(0), vertexAt(r.x2, 77, r.z2).scale(0)}, 5));
        const auto lines = f.canvas.callsOf(Kind::Line);
        ASSERT_EQ(lines.size(), 1u) << r.x1 << " " << r.z1;
        const auto &l = lines[0];
        for (int c : {l.x1, l.y1, l.x2, l.y2}) {
            EXPECT_GE(c, -8) << r.x1;
            EXPECT_LE(c, 208) << r.x1;
        }
        // The clipped line keeps its direction and runs through (100, y).
        EXPECT_LT(l.x1, l.x2) << r.x1;
        ASSERT_NE(l.x1, l.x2);
        const double slope = double(l.y2 - l.y1) / (l.x2 - l.x1);
        EXPECT_NEAR(l.y1 + slope * (100 - l.x1), r.y, 1.0) << r.x1 << " " << r.z1;
    }
}

TEST(PathRenderer, RubberBandIsDrawnLastWithTheInvertingPen)
{
    struct Row
    {
        std::uint32_t background;
        PenMode mode;
    } rows[] = {{0xC0C0C0, PenMode::NotXor},
                {0xFFFFFF, PenMode::NotXor},
                {0xC0C0BF, PenMode::Xor},
                {0x000000, PenMode::Xor},
                {0x80000005, PenMode::Xor}};
    for (const Row &r : rows) {
        EXPECT_EQ(rubberBandPenMode(r.background), r.mode) << std::hex << r.background;
        Fixture f;
        f.scheme.colours.background = r.background;
        f.draw(documentOf({vertexAt(0, 77, 0).scale(0), vertexAt(50, 77, 0).scale(0)}, 0),
               RubberBand {true, 600, 100});
        const auto &last = f.canvas.calls().back();
        EXPECT_EQ(last.kind, Kind::Line);
        EXPECT_EQ(last.penMode, r.mode);
        EXPECT_EQ(last.colour, f.scheme.colours.standardLine);
        EXPECT_EQ((std::vector<int> {last.x1, last.y1, last.x2, last.y2}),
                  (std::vector<int> {450, 300, 600, 100}));
        EXPECT_EQ(f.canvas.mode(), PenMode::Copy);
    }
    Fixture empty;
    empty.draw(SelectedPath(), RubberBand {true, 10, 10});
    EXPECT_TRUE(empty.canvas.calls().empty());
}

TEST(PathRenderer, FrameMarkerIsTheSelectedVertexMarkerInThePreviewColour)
{
    Fixture f;
    f.scheme.colours.preview = 0x123456;
    PathFrame frame;
    frame.position = {50, 77, -20}; // the height plays no part
    frame.orientation.yaw = 90;
    f.renderer().drawFrameMarker(frame);
    const auto &calls = f.canvas.calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].kind, Kind::Line); // the heading tick, along +X
    EXPECT_EQ(calls[0].penWidth, 2);
    EXPECT_EQ(calls[0].colour, 0x123456u);
    EXPECT_EQ((std::vector<int> {calls[0].x1, calls[0].y1, calls[0].x2, calls[0].y2}),
              (std::vector<int> {450, 320, 470, 320}));
    EXPECT_EQ(calls[1].kind, Kind::Ellipse);
    EXPECT_EQ((std::vector<int> {calls[1].x1, calls[1].y1, calls[1].x2, calls[1].y2}),
              (std::vector<int> {444, 314, 456, 326}));
    EXPECT_EQ(calls[1].brushStyle, BrushStyle::Solid);
    EXPECT_EQ(calls[1].brushColour, 0x123456u);
    EXPECT_EQ(calls[1].colour, 0x123456u);
    EXPECT_EQ(f.canvas.brush(), BrushStyle::Clear);
    EXPECT_EQ(f.canvas.penWidth(), 1);

    // Off the surface, or nowhere at all: nothing is drawn.
    f.canvas.clear();
    frame.position.x = 1e6;
    f.renderer().drawFrameMarker(frame);
    frame.position.x = std::nan("");
    f.renderer().drawFrameMarker(frame);
    EXPECT_TRUE(f.canvas.calls().empty());
}

TEST(PathRenderer, NumbersThatWouldOverlapAreLeftOut)
{
    // Vertices 4 pixels apart: "1" is 8 wide, so every second number has room, but the first
    // and last vertices' numbers take their room first (and are drawn over every circle).
    Fixture f;
    std::vector<PathVertex> row;
    row.reserve(6);
    for (int i = 0; i < 6; ++i)
        row.push_back(vertexAt(i * 4.0, 77, 0).scale(0));
    f.draw(documentOf(row, 0));
    std::vector<QString> numbers;
    for (const auto &t : f.canvas.callsOf(Kind::Text))
        numbers.push_back(t.text);
    EXPECT_EQ(numbers, (std::vector<QString> {"3", "1", "6"}));
    EXPECT_EQ(f.canvas.callsOf(Kind::Ellipse).size(), 6u + 3u); // every circle still drawn
}

TEST(PathRenderer, SelectedBezierVertexShowsItsHandle)
{
    // Leg 0 is a Bezier curve; vertex 0 has its handle 50 units along yaw 90, +X.
    Fixture f;
    f.draw(documentOf(
        {vertexAt(0, 77, 0).yaw(90).steps(100).bezier(50).scale(0), vertexAt(200, 77, 0).scale(0)},
        0));
    const auto squares = f.canvas.callsOf(Kind::Rectangle);
    ASSERT_EQ(squares.size(), 1u);
    EXPECT_EQ((std::vector<int> {squares[0].x1, squares[0].y1, squares[0].x2, squares[0].y2}),
              (std::vector<int> {447, 297, 454, 304}));
    EXPECT_EQ(squares[0].brushColour, f.scheme.colours.selectedVertex);

    Fixture g; // a straight path has none
    g.draw(documentOf({vertexAt(0, 77, 0).scale(0), vertexAt(200, 77, 0).scale(0)}, 1));
    EXPECT_TRUE(g.canvas.callsOf(Kind::Rectangle).empty());
}

namespace {

// 20,000 vertices of random doubles in clusters of five within a few units of each other, a
// third of the legs Bézier curves with random magnitudes and Steps (none to 20).
SelectedPath denseRandomPath(int selected)
{
    std::mt19937_64 rng(2027);
    std::uniform_real_distribution<double> centre(-5000.0, 5000.0);
    std::uniform_real_distribution<double> jitter(-3.0, 3.0);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    SelectedPath d;
    double cx = 0.0, cz = 0.0;
    for (int i = 0; i < 20000; ++i) {
        if (i % 5 == 0) {
            cx = centre(rng);
            cz = centre(rng);
        }
        const double magnitude = unit(rng) * 30.0;
        const int steps = static_cast<int>(unit(rng) * 21.0);
        const double yaw = unit(rng) * 360.0;
        const double z = cz + jitter(rng);
        const double x = cx + jitter(rng);
        PathVertex v = vertexAt(x, 77, z)
                           .yaw(yaw)
                           .steps(steps)
                           .bezierMagnitude(magnitude)
                           .gradiated(i % 4 == 0)
                           .scale(0);
        v.isBezier = i % 3 == 0;
        d.path.append(v);
    }
    d.selection = VertexSelection::single(selected);
    return d;
}

// The picture drawn with one QPainter call per primitive, every circle and every dot: the
// drawing the renderer's shortcuts must reproduce (no selected vertex).
QImage paintedPrimitiveByPrimitive(const PathDocument &d, const ViewState &v,
                                   const ColourScheme &scheme)
{
    QImage image(v.surfaceWidth, v.surfaceHeight, QImage::Format_RGB32);
    image.fill(toQColor(scheme.panelColour));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QFont font = QPainterCanvas::surfaceFont();
    const QFontMetrics metrics(font);
    p.setFont(font);
    const auto pen = [&](std::uint32_t colour) {
        QPen q(toQColor(colour));
        q.setWidth(1);
        q.setCosmetic(true);
        q.setCapStyle(Qt::FlatCap);
        q.setJoinStyle(Qt::MiterJoin);
        p.setPen(q);
    };
    const ColourValues &c = scheme.colours;
    const auto &vs = d.vertexList();
    const int n = d.count();
    const auto at = [&](double x, double z) {
        return QPoint(v.worldToScreenX(x), v.worldToScreenY(z));
    };
    for (int i = 0; i + 1 < n; ++i) {
        const std::uint32_t legColour = vs[i].gradiated ? c.gradiatedLine : c.standardLine;
        if (!vs[i].isBezier) {
            pen(legColour);
            if (at(vs[i].x, vs[i].z) != at(vs[i + 1].x, vs[i + 1].z))
                p.drawLine(at(vs[i].x, vs[i].z), at(vs[i + 1].x, vs[i + 1].z));
            continue;
        }
        const BezierControlPoints cp = bezierLegControlPoints(vs[i], vs[i + 1]);
        pen(ControlPointColour);
        p.drawPoint(at(cp.p1.x, cp.p1.z));
        p.drawPoint(at(cp.p2.x, cp.p2.z));
        if (vs[i].steps <= 0)
            continue;
        pen(legColour);
        BezierParameter t(vs[i].steps);
        for (int k = 0; k <= vs[i].steps; ++k, t.advance()) {
            const WorldPoint q = bezierPointAt(cp, t.t());
            p.drawPoint(at(q.x, q.z));
        }
    }
    const int r = vertexRadiusAtZoom(v.zoom);
    const int dot = endDotRadiusFor(r);
    LabelSpace labels(v.surfaceWidth, v.surfaceHeight);
    const auto labelBox = [&](int i) {
        const QPoint s = at(vs[i].x, vs[i].z);
        const int lx = s.x() + r + LabelGap, ly = s.y() - metrics.height() / 2;
        return QRect(lx, ly, metrics.horizontalAdvance(QString::number(i + 1)), metrics.height());
    };
    for (const int i : {0, n - 1})
        labels.take(labelBox(i).left(), labelBox(i).top(), labelBox(i).right() + 1,
                    labelBox(i).bottom() + 1);
    for (int i = 0; i < n; ++i) {
        const QPoint s = at(vs[i].x, vs[i].z);
        pen(c.vertex);
        for (const auto &[end, colour] : {std::pair(0, c.firstVertex), {n - 1, c.lastVertex}})
            if (i == end) {
                p.setBrush(toQColor(colour));
                p.drawEllipse(QRect(s.x() - dot, s.y() - dot, 2 * dot - 1, 2 * dot - 1));
            }
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRect(s.x() - r, s.y() - r, 2 * r - 1, 2 * r - 1));
        const QRect box = labelBox(i);
        if (i != 0 && i != n - 1
            && labels.take(box.left(), box.top(), box.right() + 1, box.bottom() + 1)) {
            p.setPen(toQColor(scheme.fontColour));
            p.drawText(QPoint(box.left(), box.top() + metrics.ascent()), QString::number(i + 1));
        }
    }
    // The first and last numbers over every circle.
    p.setPen(toQColor(scheme.fontColour));
    for (const int i : {0, n - 1})
        p.drawText(QPoint(labelBox(i).left(), labelBox(i).top() + metrics.ascent()),
                   QString::number(i + 1));
    return image;
}

} // namespace

TEST(PathRenderer, DensePathFarOutHasSmallCirclesAndNumbersThatNeverOverlap)
{
    // Zoomed out to 1/20, the 20,000 vertices fill 500 x 500 pixels.
    Fixture f;
    f.view.setZoom(0.05);
    const SelectedPath d = denseRandomPath(777);
    f.draw(d);
    const int r = vertexRadiusAtZoom(0.05);
    EXPECT_LT(r, VertexRadius);
    EXPECT_GE(r, MinVertexRadius);
    std::size_t plain = 0;
    for (const auto &e : f.canvas.callsOf(Kind::Ellipse)) {
        if (e.brushStyle == BrushStyle::Solid)
            continue; // end dots and the selected disc
        EXPECT_EQ(e.x2 - e.x1, 2 * r);
        ++plain;
    }
    EXPECT_GT(plain, 4000u); // one per pixel: circles on one another are drawn once
    std::vector<QRect> boxes;
    std::set<QString> numbered;
    for (const auto &t : f.canvas.callsOf(Kind::Text)) {
        boxes.emplace_back(t.x1, t.y1, 8 * static_cast<int>(t.text.size()), 13);
        numbered.insert(t.text);
    }
    EXPECT_GT(boxes.size(), 200u);
    EXPECT_LT(boxes.size(), 5000u);
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t j = i + 1; j < boxes.size(); ++j)
            ASSERT_FALSE(boxes[i].intersects(boxes[j])) << i << " and " << j;
    for (const char *always : {"1", "778", "20000"})
        EXPECT_EQ(numbered.count(QString::fromLatin1(always)), 1u) << always;

    // At today's zooms the circles keep their size.
    for (const double zoom : {0.25, 1.0, 7.0})
        EXPECT_EQ(vertexRadiusAtZoom(zoom), VertexRadius) << zoom;
    EXPECT_EQ(vertexRadiusAtZoom(ViewState::MinZoom), MinVertexRadius);
    EXPECT_EQ(endDotRadiusFor(VertexRadius), EndDotRadius);
}

TEST(PathRenderer, DensePathPicturesAreThoseOfEveryPrimitiveDrawn)
{
    // Far out (circles on one another, Bézier legs within a pixel) and at the usual zoom.
    const SelectedPath d = denseRandomPath(-1);
    for (const double zoom : {0.004, 0.05, 1.0}) {
        Fixture f;
        f.view.setZoom(zoom);
        QImage image(f.view.surfaceWidth, f.view.surfaceHeight, QImage::Format_RGB32);
        image.fill(toQColor(f.scheme.panelColour));
        {
            QPainter painter(&image);
            QPainterCanvas canvas(painter);
            PathRenderer(canvas, f.view, f.scheme).drawPath(d.path, d.selection);
        }
        const QImage reference = paintedPrimitiveByPrimitive(d.path, f.view, f.scheme);
        ASSERT_EQ(image.size(), reference.size());
        int differing = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                differing += image.pixel(x, y) != reference.pixel(x, y);
        EXPECT_EQ(differing, 0) << "zoom " << zoom;
    }
}
