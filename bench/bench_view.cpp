// Painting benchmarks: the renderer on a QImage against the same picture drawn with one QPainter
// call per primitive, and the growth of a paint with the number of vertices.
#include "document/LegGeometry.h"
#include "view/PathRenderer.h"
#include "view/QPainterCanvas.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <random>

using namespace kinora;

namespace {

constexpr int SurfaceW = 1024;
constexpr int SurfaceH = 768;

void EnsureGuiApplication()
{
    if (QGuiApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "kinora-bench";
    static char *argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
}

ColourScheme BenchScheme()
{
    ColourScheme s;
    ColorValues &c = s.Colors;
    c.Background = 0x000000;
    c.Grid = 0x303030;
    c.SLine = 0x00FFFF;
    c.GLine = 0x00FF00;
    c.Text = 0xFFFFFF;
    c.Vertex = 0xFF8080;
    c.FVertex = 0x0000FF;
    c.LVertex = 0xFF0000;
    c.SVertex = 0x00FFFF;
    c.LEVLine = 0x808080;
    c.LEVALine = 0x008080;
    s.ApplyColors();
    return s;
}

// A path of Bézier legs wandering over the visible part of the world, and level walls spread
// over the same area. extent is half the side of the square they fill, in world units.
struct BenchScene
{
    ViewState view;
    ColourScheme scheme = BenchScheme();
    PathDocument doc;
    LevelBackdrop backdrop;

    BenchScene(int vertices, int steps, int walls, double extent = 360.0)
    {
        view.Resize(SurfaceW, SurfaceH);
        view.ToggleGrid();
        std::mt19937 rng(12345);
        std::uniform_real_distribution<double> pos(-extent, extent);
        std::uniform_real_distribution<double> yaw(0.0, 360.0);
        doc.Reserve(vertices);
        for (int i = 0; i < vertices; ++i) {
            TVUEVertex v;
            v.X = pos(rng);
            v.Z = pos(rng);
            v.Yaw = yaw(rng);
            v.IsBezier = true;
            v.Steps = steps;
            v.BezierMagnitude = 40.0;
            v.Gradiated = (i % 3) == 0;
            doc.Append(v);
        }
        doc.SelectedIndex = vertices - 1;
        for (int i = 0; i < walls; ++i) {
            const double x = pos(rng), z = pos(rng);
            backdrop.LEVItems.push_back(
                {x, z, x + pos(rng) * 0.1, z + pos(rng) * 0.1, i % 2 == 0, 0});
        }
        backdrop.LEVLoaded = backdrop.ShowLEV = true;
    }
};

QImage NewSurface(const ColourScheme &scheme)
{
    QImage image(SurfaceW, SurfaceH, QImage::Format_RGB32);
    image.fill(ToQColor(scheme.PanelColour));
    return image;
}

void PaintWithRenderer(QImage &image, const BenchScene &s)
{
    image.fill(ToQColor(s.scheme.PanelColour));
    QPainter painter(&image);
    QPainterCanvas canvas(painter);
    PathRenderer(canvas, s.view, s.scheme).DrawView(s.doc, s.backdrop);
}

// The same picture with one QPainter call per primitive: no culling, no batching.
void PaintPerPrimitive(QImage &image, const BenchScene &s)
{
    image.fill(ToQColor(s.scheme.PanelColour));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QFont font = QPainterCanvas::SurfaceFont();
    p.setFont(font);
    const int ascent = QFontMetrics(font).ascent();
    const ColorValues &c = s.scheme.Colors;
    const ViewState &v = s.view;
    auto pen = [&](std::uint32_t colour, int width = 1) {
        QPen q(ToQColor(colour));
        q.setWidth(width);
        q.setCosmetic(width == 1);
        q.setCapStyle(Qt::FlatCap);
        q.setJoinStyle(Qt::MiterJoin);
        p.setPen(q);
    };
    auto line = [&](int x1, int y1, int x2, int y2) {
        if (x1 != x2 || y1 != y2)
            p.drawLine(x1, y1, x2, y2);
    };

    pen(c.Grid);
    for (double x = v.GridSize; RoundHalfEven(x) < SurfaceW; x += v.GridSize)
        line(int(RoundHalfEven(x)), 0, int(RoundHalfEven(x)), SurfaceH);
    for (double y = v.GridSize; RoundHalfEven(y) < SurfaceH; y += v.GridSize)
        line(0, int(RoundHalfEven(y)), SurfaceW, int(RoundHalfEven(y)));

    for (const TLEVWall &w : s.backdrop.LEVItems) {
        pen(w.Adjoined ? c.LEVALine : c.LEVLine);
        line(v.WorldToScreenX(w.X1), v.WorldToScreenY(w.Z1), v.WorldToScreenX(w.X2),
             v.WorldToScreenY(w.Z2));
    }

    const auto &vs = s.doc.VertexList();
    const int n = s.doc.Count();
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i + 1 < n; ++i) {
        const TVUEVertex &a = vs[i];
        const TVUEVertex &b = vs[i + 1];
        const std::uint32_t legColour = a.Gradiated ? c.GLine : c.SLine;
        if (!a.IsBezier) {
            pen(legColour);
            line(v.WorldToScreenX(a.X), v.WorldToScreenY(a.Z), v.WorldToScreenX(b.X),
                 v.WorldToScreenY(b.Z));
            continue;
        }
        const BezierControlPoints cp = BezierLegControlPoints(a, b);
        pen(0xFFFFFF);
        p.drawPoint(v.WorldToScreenX(cp.P1.X), v.WorldToScreenY(cp.P1.Z));
        p.drawPoint(v.WorldToScreenX(cp.P2.X), v.WorldToScreenY(cp.P2.Z));
        if (a.Steps <= 0)
            continue;
        pen(legColour);
        BezierParameter t(a.Steps);
        for (int k = 0; k <= a.Steps; ++k) {
            const WorldPoint q = BezierPointAt(cp, t.t());
            p.drawPoint(v.WorldToScreenX(q.X), v.WorldToScreenY(q.Z));
            t.advance();
        }
    }

    const QColor vertex = ToQColor(c.Vertex);
    const QColor text = ToQColor(s.scheme.FontColour);
    for (int i = 0; i < n; ++i) {
        const int sx = v.WorldToScreenX(vs[i].X);
        const int sy = v.WorldToScreenY(vs[i].Z);
        pen(c.Vertex);
        if (i == 0) {
            p.setBrush(ToQColor(c.FVertex));
            p.drawEllipse(QRect(sx - 3, sy - 3, 5, 5));
            p.setBrush(Qt::NoBrush);
        }
        if (i == n - 1) {
            p.setBrush(ToQColor(c.LVertex));
            p.drawEllipse(QRect(sx - 3, sy - 3, 5, 5));
            p.setBrush(Qt::NoBrush);
        }
        if (i == s.doc.SelectedIndex) {
            p.setBrush(ToQColor(c.SVertex));
            pen(c.Vertex, 2);
            const double a = (vs[i].Yaw - 90.0) * std::numbers::pi * (1.0 / 180.0);
            line(sx, sy, sx + int(RoundHalfEven(std::cos(a) * 20)),
                 sy + int(RoundHalfEven(std::sin(a) * 20)));
            pen(c.Vertex);
            p.drawEllipse(QRect(sx - 6, sy - 6, 11, 11));
        }
        p.drawEllipse(QRect(sx - 6, sy - 6, 11, 11));
        p.setBrush(Qt::NoBrush);
        p.setPen(text);
        p.drawText(QPoint(sx, sy + ascent), QString::number(i + 1));
        (void)vertex;
    }
}

// 5,000 vertices, Bézier legs of 100 steps, 10,000 walls.
const BenchScene &BigScene()
{
    static const BenchScene scene(5000, 100, 10000);
    return scene;
}

void BM_PaintBigScene(benchmark::State &state)
{
    EnsureGuiApplication();
    const BenchScene &s = BigScene();
    QImage image = NewSurface(s.scheme);
    for (auto _ : state) {
        PaintWithRenderer(image, s);
        benchmark::DoNotOptimize(image.constBits());
    }
    // The baseline must paint the very same picture for the ratio to mean anything.
    QImage baseline = NewSurface(s.scheme);
    PaintPerPrimitive(baseline, s);
    if (baseline != image)
        state.SkipWithError("the per-primitive baseline paints a different picture");
}
BENCHMARK(BM_PaintBigScene)->Unit(benchmark::kMillisecond);

void BM_PaintBigScenePerPrimitive(benchmark::State &state)
{
    EnsureGuiApplication();
    const BenchScene &s = BigScene();
    QImage image = NewSurface(s.scheme);
    for (auto _ : state) {
        PaintPerPrimitive(image, s);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_PaintBigScenePerPrimitive)->Unit(benchmark::kMillisecond);

// The big scene zoomed in 30x about the centre: most of it lies outside the surface.
void BM_PaintBigSceneMostlyOutside(benchmark::State &state)
{
    EnsureGuiApplication();
    static BenchScene s(5000, 100, 10000);
    s.view.SetZoom(30.0);
    QImage image = NewSurface(s.scheme);
    for (auto _ : state) {
        PaintWithRenderer(image, s);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_PaintBigSceneMostlyOutside)->Unit(benchmark::kMillisecond);

// Growth: paths of 1k, 10k and 100k vertices with Bézier legs of 10 steps, no walls, spread
// all of it on the surface.
void BM_PaintPathGrowth(benchmark::State &state)
{
    EnsureGuiApplication();
    const int n = static_cast<int>(state.range(0));
    BenchScene s(n, 10, 0);
    QImage image = NewSurface(s.scheme);
    for (auto _ : state) {
        PaintWithRenderer(image, s);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_PaintPathGrowth)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace
