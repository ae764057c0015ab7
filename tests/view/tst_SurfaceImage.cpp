// The picture judged on rendered pixels: a QImage painted through QPainterCanvas.
#include "support/VertexBuilder.h"
#include "view/SurfaceImage.h"

#include <gtest/gtest.h>

using namespace kinora;

namespace {

// Each part of the picture gets a colour of its own, so one pixel tells which part painted it.
ColourScheme pixelScheme()
{
    ColourScheme s;
    ColourValues &c = s.colours;
    c.background = 0xFFFFFF;
    c.grid = 0xC0C0C0;
    c.standardLine = 0x0000FF;
    c.gradiatedLine = 0x00C000;
    c.text = 0x800000;
    c.vertex = 0x000000;
    c.firstVertex = 0x00FFFF;
    c.lastVertex = 0xFF00FF;
    c.selectedVertex = 0xFFFF00;
    c.levelLine = 0x808080;
    c.adjoinedLevelLine = 0x008080;
    s.applyColours();
    return s;
}

// Turns a colour with red in the low byte into Qt's order: 0x00C000 becomes green 192, and
// 0x800000 becomes blue 128.
QRgb rgb(std::uint32_t colourRef)
{
    return qRgb(int(colourRef & 0xFF), int((colourRef >> 8) & 0xFF), int((colourRef >> 16) & 0xFF));
}

using kinora::test::vertexAt;

// With the 800 by 600 view at its starting zoom, the world origin falls on pixel (400, 300) and
// one unit is one pixel. The pixel positions in the tests rest on this.
struct Scene
{
    ViewState view;
    ColourScheme scheme = pixelScheme();
    PathDocument doc;
    VertexSelection selection;
    LevelBackdrop backdrop;
    Scene() { view.resize(800, 600); }
    QImage render() const { return renderSurfaceImage(view, scheme, doc, selection, backdrop); }
};

} // namespace

TEST(SurfaceImage, TwoVertexPathPixels)
{
    Scene s;
    s.doc.append(vertexAt(0, 0, 0).scale(0));
    s.doc.append(vertexAt(100, 0, 0).scale(0));
    s.selection = VertexSelection::single(0);
    const QImage img = s.render();
    const ColourValues &c = s.scheme.colours;

    // The vertices fall on x 400 and 500, so this is the middle of the leg; the background just
    // below shows that it is thin.
    EXPECT_EQ(img.pixel(450, 300), rgb(c.standardLine)); // the leg
    EXPECT_EQ(img.pixel(450, 301), rgb(c.background));
    EXPECT_EQ(img.pixel(397, 297), rgb(c.selectedVertex)); // the disc covers the first-vertex dot
    EXPECT_EQ(img.pixel(394, 300), rgb(c.vertex)); // its ring
    // The tick: a 2-pixel spoke from the disc up to 20 pixels above the centre.
    EXPECT_TRUE(img.pixel(399, 285) == rgb(c.vertex) && img.pixel(400, 285) == rgb(c.vertex));
    EXPECT_EQ(img.pixel(400, 278), rgb(c.background));
    // Second vertex: a hollow circle around the last-vertex dot.
    EXPECT_EQ(img.pixel(500, 294), rgb(c.vertex));
    EXPECT_EQ(img.pixel(500, 295), rgb(c.background));
    // Three pixels left of the centre lies the dot's dark outline; the next check reads its fill.
    EXPECT_EQ(img.pixel(497, 299), rgb(c.vertex));
    EXPECT_EQ(img.pixel(498, 298), rgb(c.lastVertex));
    // The numbers, right of the circle, in the Text colour.
    int text = 0;
    // Counting over an area instead of testing fixed pixels keeps the check independent of the
    // glyphs' exact shapes.
    for (int y = 290; y < 310; ++y)
        for (int x = 508; x < 520; ++x)
            text += img.pixel(x, y) == rgb(c.text);
    EXPECT_GT(text, 5);
}

TEST(SurfaceImage, ScrollingMovesThePathButNotTheGrid)
{
    Scene s;
    s.view.toggleGrid();
    s.doc.append(vertexAt(0, 0, 0).scale(0));
    s.doc.append(vertexAt(0, 0, -200).scale(0));
    s.selection = VertexSelection::single(-1);
    const QImage before = s.render();
    EXPECT_EQ(before.pixel(8, 5), rgb(s.scheme.colours.grid));
    EXPECT_EQ(before.pixel(7, 5), rgb(s.scheme.colours.background));
    // The leg runs down from y 300 to 500 in column 400, because a negative z lies lower on the
    // screen.
    EXPECT_EQ(before.pixel(400, 450), rgb(s.scheme.colours.standardLine));

    s.view.scrollBy(-36, 0); // the path moves 72 pixels right at zoom 2
    s.view.setZoom(2.0);
    const QImage after = s.render();
    EXPECT_EQ(after.pixel(8, 5), rgb(s.scheme.colours.grid));
    // At zoom 2 the leg reaches from y 300 to 700, so row 450 still crosses it, now in column 400
    // + 72.
    EXPECT_EQ(after.pixel(472, 450), rgb(s.scheme.colours.standardLine));
    EXPECT_NE(after.pixel(400, 450), rgb(s.scheme.colours.standardLine));
}

TEST(SurfaceImage, BezierDotsBackdropAndBackground)
{
    Scene s;
    PathVertex a = vertexAt(0, 0, 0).yaw(90).scale(0);
    a.isBezier = true;
    // Four steps leave three dots between the end points.
    a.steps = 4;
    a.bezierMagnitude = 100;
    a.gradiated = true;
    PathVertex b = vertexAt(200, 0, 0).yaw(90).scale(0);
    b.bezierMagnitude = 100;
    s.doc.append(a);
    s.doc.append(b);
    s.selection = VertexSelection::single(1);
    // The control point is drawn as a white pixel, which could not be told from the scheme's white
    // background.
    s.scheme.colours.background = 0x203040;
    s.scheme.applyColours();
    // World y 100 falls on row 200 and y 120 on row 180, both read at the end.
    s.backdrop.levItems = {{-100, 100, 100, 100, true, 0}, {-100, 120, 100, 120, false, 2}};
    s.backdrop.levLoaded = s.backdrop.showLev = true;
    const QImage img = s.render();
    EXPECT_EQ(img.pixel(700, 300), qRgb(255, 255, 255)); // P2's control-point pixel
    // The curve's x values are 0, 100, 300 and 200. A quarter of the way along, (27*100 + 9*300 +
    // 200) / 64 = 87.5, hence column 488; the half and three-quarter points give 175 and 225.
    for (int x : {488, 575, 625})
        EXPECT_EQ(img.pixel(x, 299 + 1), rgb(s.scheme.colours.gradiatedLine)) << x;
    EXPECT_EQ(img.pixel(530, 300), rgb(0x203040)); // dots, not a line
    EXPECT_EQ(img.pixel(450, 200), rgb(s.scheme.colours.adjoinedLevelLine));
    EXPECT_EQ(img.pixel(450, 180), rgb(0x203040)); // layer 2 is not drawn
}
