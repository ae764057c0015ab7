// Painting benchmarks: the renderer on a QImage against the same picture drawn with one QPainter
// call per primitive, and the growth of a paint with the number of vertices.
#include "WanderingPath.h"
#include "document/LegGeometry.h"
#include "view/LabelSpace.h"
#include "view/PathRenderer.h"
#include "view/QPainterCanvas.h"
#include "view/SurfaceLayers.h"
#include "view/WorldExtent.h"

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

void ensureGuiApplication()
{
    if (QGuiApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "kinora-bench";
    static char *argv[] = {name, nullptr};
    // Never destroyed: a static application is torn down after Qt's thread storage at exit,
    // where removing the application fonts the canvas added crashed.
    static auto *app = new QGuiApplication(argc, argv);
    Q_UNUSED(app);
}

ColourScheme benchScheme()
{
    ColourScheme s;
    ColourValues &c = s.colours;
    c.background = 0x000000;
    c.grid = 0x303030;
    c.standardLine = 0x00FFFF;
    c.gradiatedLine = 0x00FF00;
    c.text = 0xFFFFFF;
    c.vertex = 0xFF8080;
    c.firstVertex = 0x0000FF;
    c.lastVertex = 0xFF0000;
    c.selectedVertex = 0x00FFFF;
    c.levelLine = 0x808080;
    c.adjoinedLevelLine = 0x008080;
    s.applyColours();
    return s;
}

// A path of Bézier legs wandering over the visible part of the world, and level walls spread
// over the same area. extent is half the side of the square they fill, in world units.
struct BenchScene
{
    ViewState view;
    ColourScheme scheme = benchScheme();
    PathDocument doc;
    VertexSelection selection;
    LevelBackdrop backdrop;

    BenchScene(int vertices, int steps, int walls, double extent = 360.0)
    {
        view.resize(SurfaceW, SurfaceH);
        view.toggleGrid();
        std::mt19937 rng(12345);
        std::uniform_real_distribution<double> pos(-extent, extent);
        std::uniform_real_distribution<double> yaw(0.0, 360.0);
        doc.reserve(vertices);
        for (int i = 0; i < vertices; ++i) {
            PathVertex v;
            v.x = pos(rng);
            v.z = pos(rng);
            v.yaw = yaw(rng);
            v.isBezier = true;
            v.steps = steps;
            v.bezierMagnitude = 40.0;
            v.gradiated = (i % 3) == 0;
            doc.append(v);
        }
        selection = VertexSelection::single(vertices - 1);
        for (int i = 0; i < walls; ++i) {
            const double x = pos(rng), z = pos(rng);
            backdrop.levItems.push_back(
                {x, z, x + pos(rng) * 0.1, z + pos(rng) * 0.1, i % 2 == 0, 0});
        }
        backdrop.levLoaded = backdrop.showLev = true;
    }
};

QImage newSurface(const ColourScheme &scheme)
{
    QImage image(SurfaceW, SurfaceH, QImage::Format_RGB32);
    image.fill(toQColor(scheme.panelColour));
    return image;
}

void paintWithRenderer(QImage &image, const BenchScene &s)
{
    image.fill(toQColor(s.scheme.panelColour));
    QPainter painter(&image);
    QPainterCanvas canvas(painter);
    PathRenderer(canvas, s.view, s.scheme).drawView(s.doc, s.selection, s.backdrop);
}

// The same picture with one QPainter call per primitive: no culling, no batching.
void paintPerPrimitive(QImage &image, const BenchScene &s)
{
    image.fill(toQColor(s.scheme.panelColour));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QFont font = QPainterCanvas::surfaceFont();
    p.setFont(font);
    const int ascent = QFontMetrics(font).ascent();
    const ColourValues &c = s.scheme.colours;
    const ViewState &v = s.view;
    auto pen = [&](std::uint32_t colour, int width = 1) {
        QPen q(toQColor(colour));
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

    pen(c.grid);
    // The renderer adds the cell size up; the baseline places its lines the same way.
    // NOLINTNEXTLINE(bugprone-float-loop-counter)
    for (double x = v.gridSize; roundHalfEven(x) < SurfaceW; x += v.gridSize)
        line(int(roundHalfEven(x)), 0, int(roundHalfEven(x)), SurfaceH);
    // NOLINTNEXTLINE(bugprone-float-loop-counter)
    for (double y = v.gridSize; roundHalfEven(y) < SurfaceH; y += v.gridSize)
        line(0, int(roundHalfEven(y)), SurfaceW, int(roundHalfEven(y)));

    for (const LevelWall &w : s.backdrop.levItems) {
        pen(w.adjoined ? c.adjoinedLevelLine : c.levelLine);
        line(v.worldToScreenX(w.x1), v.worldToScreenY(w.z1), v.worldToScreenX(w.x2),
             v.worldToScreenY(w.z2));
    }

    const auto &vs = s.doc.vertexList();
    const int n = s.doc.count();
    p.setBrush(Qt::NoBrush);
    // The selected vertex's Bézier handle, under the legs.
    const int sel = s.selection.current();
    if (sel >= 0 && sel < n
        && ((sel + 1 < n && vs[sel].isBezier) || (sel > 0 && vs[sel - 1].isBezier))) {
        const WorldPoint h = bezierHandleOffset(vs[sel]);
        const int vx = v.worldToScreenX(vs[sel].x), vy = v.worldToScreenY(vs[sel].z);
        const int hx = v.worldToScreenX(vs[sel].x + h.x), hy = v.worldToScreenY(vs[sel].z + h.z);
        pen(c.selectedVertex);
        line(vx, vy, hx, hy);
        p.setBrush(toQColor(c.selectedVertex));
        p.drawRect(QRect(hx - 3, hy - 3, 6, 6));
        p.setBrush(Qt::NoBrush);
    }
    for (int i = 0; i + 1 < n; ++i) {
        const PathVertex &a = vs[i];
        const PathVertex &b = vs[i + 1];
        const std::uint32_t legColour = a.gradiated ? c.gradiatedLine : c.standardLine;
        if (!a.isBezier) {
            pen(legColour);
            line(v.worldToScreenX(a.x), v.worldToScreenY(a.z), v.worldToScreenX(b.x),
                 v.worldToScreenY(b.z));
            continue;
        }
        const BezierControlPoints cp = bezierLegControlPoints(a, b);
        pen(0xFFFFFF);
        p.drawPoint(v.worldToScreenX(cp.p1.x), v.worldToScreenY(cp.p1.z));
        p.drawPoint(v.worldToScreenX(cp.p2.x), v.worldToScreenY(cp.p2.z));
        if (a.steps <= 0)
            continue;
        pen(legColour);
        BezierParameter t(a.steps);
        for (int k = 0; k <= a.steps; ++k) {
            const WorldPoint q = bezierPointAt(cp, t.t());
            p.drawPoint(v.worldToScreenX(q.x), v.worldToScreenY(q.z));
            t.advance();
        }
    }

    const QColor vertex = toQColor(c.vertex);
    const QColor text = toQColor(s.scheme.fontColour);
    const QFontMetrics metrics(font);
    LabelSpace labels(SurfaceW, SurfaceH);
    // The selected, first and last vertices are always numbered, and take their room first.
    const auto special = [&](int i) {
        return i == sel || i == 0 || i == n - 1;
    };
    for (const int i : {sel, 0, n - 1}) {
        if (i < 0 || i >= n)
            continue;
        const int lx = v.worldToScreenX(vs[i].x) + 8;
        const int ly = v.worldToScreenY(vs[i].z) - metrics.height() / 2;
        labels.take(lx, ly, lx + metrics.horizontalAdvance(QString::number(i + 1)),
                    ly + metrics.height());
    }
    for (int i = 0; i < n; ++i) {
        const int sx = v.worldToScreenX(vs[i].x);
        const int sy = v.worldToScreenY(vs[i].z);
        pen(c.vertex);
        if (i == 0) {
            p.setBrush(toQColor(c.firstVertex));
            p.drawEllipse(QRect(sx - 3, sy - 3, 5, 5));
            p.setBrush(Qt::NoBrush);
        }
        if (i == n - 1) {
            p.setBrush(toQColor(c.lastVertex));
            p.drawEllipse(QRect(sx - 3, sy - 3, 5, 5));
            p.setBrush(Qt::NoBrush);
        }
        if (i == s.selection.current()) {
            p.setBrush(toQColor(c.selectedVertex));
            pen(c.vertex, 2);
            const double a = (vs[i].yaw - 90.0) * std::numbers::pi * (1.0 / 180.0);
            line(sx, sy, sx + int(roundHalfEven(std::cos(a) * 20)),
                 sy + int(roundHalfEven(std::sin(a) * 20)));
            pen(c.vertex);
            p.drawEllipse(QRect(sx - 6, sy - 6, 11, 11));
        }
        p.drawEllipse(QRect(sx - 6, sy - 6, 11, 11));
        p.setBrush(Qt::NoBrush);
        p.setPen(text);
        const QString label = QString::number(i + 1);
        const int lx = sx + 8;
        const int ly = sy - metrics.height() / 2;
        if (!special(i)
            && labels.take(lx, ly, lx + metrics.horizontalAdvance(label), ly + metrics.height()))
            p.drawText(QPoint(lx, ly + ascent), label);
        (void)vertex;
    }
    // The numbers that always show, over every circle.
    p.setPen(text);
    std::vector<int> always {0};
    if (n - 1 != 0)
        always.push_back(n - 1);
    if (sel >= 0 && sel < n && sel != 0 && sel != n - 1)
        always.push_back(sel);
    for (const int i : always) {
        const int lx = v.worldToScreenX(vs[i].x) + 8;
        const int ly = v.worldToScreenY(vs[i].z) - metrics.height() / 2;
        p.drawText(QPoint(lx, ly + ascent), QString::number(i + 1));
    }
}

// 5,000 vertices, Bézier legs of 100 steps, 10,000 walls.
const BenchScene &bigScene()
{
    static const BenchScene scene(5000, 100, 10000);
    return scene;
}

void paintingBigScene(benchmark::State &state)
{
    ensureGuiApplication();
    const BenchScene &s = bigScene();
    QImage image = newSurface(s.scheme);
    for (auto _ : state) {
        paintWithRenderer(image, s);
        benchmark::DoNotOptimize(image.constBits());
    }
    // The baseline must paint the very same picture for the ratio to mean anything.
    QImage baseline = newSurface(s.scheme);
    paintPerPrimitive(baseline, s);
    if (baseline != image)
        state.SkipWithError("the per-primitive baseline paints a different picture");
}
BENCHMARK(paintingBigScene)->Unit(benchmark::kMillisecond);

void paintingBigSceneOneCallPerPrimitive(benchmark::State &state)
{
    ensureGuiApplication();
    const BenchScene &s = bigScene();
    QImage image = newSurface(s.scheme);
    for (auto _ : state) {
        paintPerPrimitive(image, s);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(paintingBigSceneOneCallPerPrimitive)->Unit(benchmark::kMillisecond);

// One frame of a drag over the big scene: the vertex in the middle of the path follows the
// pointer; the kept layer holds everything else, so the frame copies it and draws the held
// vertex with its two legs. Compare with paintingBigScene, the full repaint.
void paintingBigSceneDragFrame(benchmark::State &state)
{
    ensureGuiApplication();
    static BenchScene s(5000, 100, 10000);
    const int held = s.doc.count() / 2;
    s.selection = VertexSelection::single(held);
    QImage image = newSurface(s.scheme);
    SurfaceLayers layers;
    const double x0 = s.doc.vertex(held).x;
    int frame = 0;
    for (auto _ : state) {
        s.doc.vertex(held).x = x0 + (frame++ % 40);
        QPainter painter(&image);
        layers.paint(painter, s.view, s.scheme, s.doc, s.selection, s.backdrop, {}, held);
        benchmark::DoNotOptimize(image.constBits());
    }
    if (layers.baseRenders() != 1)
        state.SkipWithError("the kept layer was rendered again during the drag");
}
BENCHMARK(paintingBigSceneDragFrame)->Unit(benchmark::kMillisecond);

// A repaint after a change of the path outside a drag: the kept grid and level, the whole path.
void paintingBigScenePathOverKeptBackdrop(benchmark::State &state)
{
    ensureGuiApplication();
    const BenchScene &s = bigScene();
    QImage image = newSurface(s.scheme);
    SurfaceLayers layers;
    for (auto _ : state) {
        QPainter painter(&image);
        layers.paint(painter, s.view, s.scheme, s.doc, s.selection, s.backdrop, {}, -1);
        benchmark::DoNotOptimize(image.constBits());
    }
    QImage full = newSurface(s.scheme);
    paintWithRenderer(full, s);
    if (full != image)
        state.SkipWithError("the layered picture differs from the full repaint");
}
BENCHMARK(paintingBigScenePathOverKeptBackdrop)->Unit(benchmark::kMillisecond);

// The big scene zoomed in 30x about the centre: most of it lies outside the surface.
void paintingBigSceneMostlyOutside(benchmark::State &state)
{
    ensureGuiApplication();
    static BenchScene s(5000, 100, 10000);
    s.view.setZoom(30.0);
    QImage image = newSurface(s.scheme);
    for (auto _ : state) {
        paintWithRenderer(image, s);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(paintingBigSceneMostlyOutside)->Unit(benchmark::kMillisecond);

// Growth: paths of 1k, 10k and 100k vertices with Bézier legs of 10 steps, no walls, spread
// all of it on the surface.
void paintingGrowingPath(benchmark::State &state)
{
    ensureGuiApplication();
    const int n = static_cast<int>(state.range(0));
    BenchScene s(n, 10, 0);
    QImage image = newSurface(s.scheme);
    for (auto _ : state) {
        paintWithRenderer(image, s);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetComplexityN(n);
}
BENCHMARK(paintingGrowingPath)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// One Bézier leg across the surface with Steps of 100 (the baseline) and far more: a leg must
// cost about the pixels it covers, whatever its Steps. The whole repaint, and the leg alone.
PathDocument oneBezierLeg(int steps)
{
    PathDocument doc;
    PathVertex a;
    a.x = -400;
    a.z = -250;
    a.isBezier = true;
    a.steps = steps;
    a.bezierMagnitude = 400;
    PathVertex b;
    b.x = 400;
    b.z = 250;
    b.yaw = 180;
    b.bezierMagnitude = 400;
    doc.append(a);
    doc.append(b);
    return doc;
}

void bmPaintOneBezierLeg(benchmark::State &state)
{
    ensureGuiApplication();
    BenchScene s(0, 10, 0);
    s.doc = oneBezierLeg(static_cast<int>(state.range(0)));
    QImage image = newSurface(s.scheme);
    for (auto _ : state) {
        paintWithRenderer(image, s);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(bmPaintOneBezierLeg)
    ->Arg(100)
    ->Arg(100000)
    ->Arg(2147483647)
    ->Unit(benchmark::kMicrosecond);

void bmDrawOneBezierLegAlone(benchmark::State &state)
{
    ensureGuiApplication();
    BenchScene s(0, 10, 0);
    const PathDocument doc = oneBezierLeg(static_cast<int>(state.range(0)));
    QImage image = newSurface(s.scheme);
    QPainter painter(&image);
    QPainterCanvas canvas(painter);
    PathRenderer renderer(canvas, s.view, s.scheme);
    for (auto _ : state) {
        renderer.drawBezierLeg(doc.vertex(0), doc.vertex(1));
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(bmDrawOneBezierLegAlone)
    ->Arg(100)
    ->Arg(100000)
    ->Arg(2147483647)
    ->Unit(benchmark::kMicrosecond);

// The picture an opened path gets in a document window of 1000 x 700 pixels: the path fitted to
// the surface and painted once through the window's layers (grid on, no level). A path of one
// million vertices against one of three.
void paintingOpenedPath(benchmark::State &state)
{
    ensureGuiApplication();
    const int n = static_cast<int>(state.range(0));
    const PathDocument doc = wanderingPath(n);
    const ColourScheme scheme = benchScheme();
    const LevelBackdrop backdrop;
    QImage image(1000, 700, QImage::Format_RGB32);
    for (auto _ : state) {
        ViewState view;
        view.resize(image.width(), image.height());
        view.toggleGrid();
        view.fitTo(pathExtent(doc));
        SurfaceLayers layers;
        QPainter painter(&image);
        layers.paint(painter, view, scheme, doc, VertexSelection::single(0), backdrop, {}, -1);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(paintingOpenedPath)->Arg(3)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

} // namespace
