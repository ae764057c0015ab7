// The picture judged on rendered pixels: a QImage painted through QPainterCanvas.
#include "view/SurfaceImage.h"

#include <gtest/gtest.h>

using namespace kinora;

namespace {

ColourScheme PixelScheme()
{
    ColourScheme s;
    ColorValues &c = s.Colors;
    c.Background = 0xFFFFFF;
    c.Grid = 0xC0C0C0;
    c.SLine = 0x0000FF;
    c.GLine = 0x00C000;
    c.Text = 0x800000;
    c.Vertex = 0x000000;
    c.FVertex = 0x00FFFF;
    c.LVertex = 0xFF00FF;
    c.SVertex = 0xFFFF00;
    c.LEVLine = 0x808080;
    c.LEVALine = 0x008080;
    s.ApplyColors();
    return s;
}

QRgb Rgb(std::uint32_t colourRef)
{
    return qRgb(colourRef & 0xFF, (colourRef >> 8) & 0xFF, (colourRef >> 16) & 0xFF);
}

TVUEVertex V(double x, double z, double yaw = 0)
{
    TVUEVertex v;
    v.X = x;
    v.Z = z;
    v.Yaw = yaw;
    return v;
}

struct Scene
{
    ViewState view;
    ColourScheme scheme = PixelScheme();
    PathDocument doc;
    LevelBackdrop backdrop;
    Scene() { view.Resize(800, 600); }
    QImage Render() const { return RenderSurfaceImage(view, scheme, doc, backdrop); }
};

} // namespace

TEST(SurfaceImage, TwoVertexPathPixels)
{
    Scene s;
    s.doc.Append(V(0, 0));
    s.doc.Append(V(100, 0));
    s.doc.SelectedIndex = 0;
    const QImage img = s.Render();
    const ColorValues &c = s.scheme.Colors;

    EXPECT_EQ(img.pixel(450, 300), Rgb(c.SLine)); // the leg
    EXPECT_EQ(img.pixel(450, 301), Rgb(c.Background));
    EXPECT_EQ(img.pixel(397, 297), Rgb(c.SVertex)); // the disc covers the first-vertex dot
    EXPECT_EQ(img.pixel(394, 300), Rgb(c.Vertex)); // its ring
    // The tick: a 2-pixel spoke from the disc up to 20 pixels above the centre.
    EXPECT_TRUE(img.pixel(399, 285) == Rgb(c.Vertex) && img.pixel(400, 285) == Rgb(c.Vertex));
    EXPECT_EQ(img.pixel(400, 278), Rgb(c.Background));
    // Second vertex: a hollow circle around the last-vertex dot.
    EXPECT_EQ(img.pixel(500, 294), Rgb(c.Vertex));
    EXPECT_EQ(img.pixel(500, 295), Rgb(c.Background));
    EXPECT_EQ(img.pixel(497, 299), Rgb(c.Vertex));
    EXPECT_EQ(img.pixel(498, 298), Rgb(c.LVertex));
    // The numbers, top-left at the vertex, in the Text colour.
    int text = 0;
    for (int y = 300; y < 315; ++y)
        for (int x = 500; x < 512; ++x)
            text += img.pixel(x, y) == Rgb(c.Text);
    EXPECT_GT(text, 5);
}

TEST(SurfaceImage, ScrollingMovesThePathButNotTheGrid)
{
    Scene s;
    s.view.ToggleGrid();
    s.doc.Append(V(0, 0));
    s.doc.Append(V(0, -200));
    s.doc.SelectedIndex = -1;
    const QImage before = s.Render();
    EXPECT_EQ(before.pixel(8, 5), Rgb(s.scheme.Colors.Grid));
    EXPECT_EQ(before.pixel(7, 5), Rgb(s.scheme.Colors.Background));
    EXPECT_EQ(before.pixel(400, 450), Rgb(s.scheme.Colors.SLine));

    s.view.ScrollBy(-36, 0); // the path moves 72 pixels right at zoom 2
    s.view.SetZoom(2.0);
    const QImage after = s.Render();
    EXPECT_EQ(after.pixel(8, 5), Rgb(s.scheme.Colors.Grid));
    EXPECT_EQ(after.pixel(472, 450), Rgb(s.scheme.Colors.SLine));
    EXPECT_NE(after.pixel(400, 450), Rgb(s.scheme.Colors.SLine));
}

TEST(SurfaceImage, BezierDotsBackdropAndBackground)
{
    Scene s;
    TVUEVertex a = V(0, 0, 90);
    a.IsBezier = true;
    a.Steps = 4;
    a.BezierMagnitude = 100;
    a.Gradiated = true;
    TVUEVertex b = V(200, 0, 90);
    b.BezierMagnitude = 100;
    s.doc.Append(a);
    s.doc.Append(b);
    s.doc.SelectedIndex = 1;
    s.scheme.Colors.Background = 0x203040;
    s.scheme.ApplyColors();
    s.backdrop.LEVItems = {{-100, 100, 100, 100, true, 0}, {-100, 120, 100, 120, false, 2}};
    s.backdrop.LEVLoaded = s.backdrop.ShowLEV = true;
    const QImage img = s.Render();
    EXPECT_EQ(img.pixel(700, 300), qRgb(255, 255, 255)); // P2's control-point pixel
    for (int x : {488, 575, 625})
        EXPECT_EQ(img.pixel(x, 299 + 1), Rgb(s.scheme.Colors.GLine)) << x;
    EXPECT_EQ(img.pixel(530, 300), Rgb(0x203040)); // dots, not a line
    EXPECT_EQ(img.pixel(450, 200), Rgb(s.scheme.Colors.LEVALine));
    EXPECT_EQ(img.pixel(450, 180), Rgb(0x203040)); // layer 2 is not drawn
}
