// Frame sampling: random access to frame i of a path through the prefix sum of the legs' frame
// counts, against finding the leg by walking the legs; and one playback step of a preview (sample
// a frame, put the marker over the cached picture) against a full repaint of the big scene.
#include "document/FrameSampler.h"
#include "view/PathRenderer.h"
#include "view/PreviewOverlay.h"
#include "view/QPainterCanvas.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

using namespace kinora;

namespace {

// Legs of every kind with step counts from 1 to 4,000, half of them Bézier legs (whose
// parameter is the costly part of a random frame).
std::vector<PathVertex> benchPath(int legs)
{
    std::mt19937_64 rng(42);
    std::vector<PathVertex> path;
    path.reserve(static_cast<std::size_t>(legs) + 1);
    for (int i = 0; i <= legs; ++i) {
        PathVertex v;
        v.x = static_cast<double>(rng() % 20000) - 10000.0;
        v.y = static_cast<double>(rng() % 200);
        v.z = static_cast<double>(rng() % 20000) - 10000.0;
        v.yaw = static_cast<double>(rng() % 3600) / 10.0;
        v.scale = 1.0;
        v.steps = 1 + static_cast<int>(rng() % 4000);
        v.isBezier = rng() % 2 == 0;
        v.gradiated = rng() % 2 == 0;
        v.bezierMagnitude = static_cast<double>(rng() % 500);
        path.push_back(v);
    }
    return path;
}

// Frame indexes spread over the whole path, in an order that defeats the caches.
struct IndexStream
{
    std::uint64_t state = 0x9E3779B97F4A7C15ull;
    std::int64_t next(std::int64_t count)
    {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return static_cast<std::int64_t>(state % static_cast<std::uint64_t>(count));
    }
};

void bmFrameAt(benchmark::State &state)
{
    const int legs = static_cast<int>(state.range(0));
    const std::vector<PathVertex> path = benchPath(legs);
    const FrameSampler sampler(path);
    const std::int64_t count = sampler.frameCount();
    IndexStream indexes;
    for (auto _ : state) {
        const PathFrame f = sampler.frame(indexes.next(count));
        benchmark::DoNotOptimize(f);
    }
    state.SetComplexityN(legs);
    state.counters["frames"] = static_cast<double>(count);
}
BENCHMARK(bmFrameAt)->RangeMultiplier(10)->Range(1000, 100000)->Complexity();

// The baseline a frame list or a plain scan would give: the leg found by adding up the legs'
// frame counts from the start.
void bmFrameAtByWalkingLegs(benchmark::State &state)
{
    const int legs = static_cast<int>(state.range(0));
    const std::vector<PathVertex> path = benchPath(legs);
    const std::int64_t count = FrameSampler(path).frameCount();
    IndexStream indexes;
    for (auto _ : state) {
        std::int64_t i = indexes.next(count);
        int leg = 1;
        for (;; ++leg) {
            const std::int64_t frames = FrameSampler::legFrameCount(path, leg, {});
            if (i < frames)
                break;
            i -= frames;
        }
        const LegSampler sampler(path[leg - 1], path[leg]);
        const FramePosition p = sampler.position(static_cast<int>(i));
        benchmark::DoNotOptimize(p);
    }
    state.SetComplexityN(legs);
}
BENCHMARK(bmFrameAtByWalkingLegs)->RangeMultiplier(10)->Range(1000, 100000)->Complexity();

// --- One playback step on the big scene ---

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

// 5,000 vertices with Bézier legs of 200 steps (about a million frames) and 10,000 walls, all
// on the surface.
struct PreviewScene
{
    ViewState view;
    ColourScheme scheme;
    PathDocument doc;
    VertexSelection selection;
    LevelBackdrop backdrop;

    PreviewScene()
    {
        view.resize(SurfaceW, SurfaceH);
        view.toggleGrid();
        ColourValues &c = scheme.colours;
        c = ColourValues::filled(0x000000);
        c.grid = 0x303030;
        c.standardLine = 0x00FFFF;
        c.gradiatedLine = 0x00FF00;
        c.text = 0xFFFFFF;
        c.vertex = 0xFF8080;
        c.selectedVertex = 0x00FFFF;
        c.levelLine = 0x808080;
        c.adjoinedLevelLine = 0x008080;
        c.preview = 0x0080FF;
        scheme.applyColours();
        std::mt19937_64 rng(12345);
        const auto pos = [&] {
            return static_cast<double>(rng() % 7200) / 10.0 - 360.0;
        };
        doc.reserve(5000);
        for (int i = 0; i < 5000; ++i) {
            PathVertex v;
            v.x = pos();
            v.z = pos();
            v.yaw = static_cast<double>(rng() % 360);
            v.scale = 1.0;
            v.isBezier = true;
            v.steps = 200;
            v.bezierMagnitude = 40.0;
            v.gradiated = i % 3 == 0;
            doc.append(v);
        }
        selection = VertexSelection::single(4999);
        for (int i = 0; i < 10000; ++i) {
            const double x = pos(), z = pos();
            backdrop.levItems.push_back({x, z, x + pos() * 0.1, z + pos() * 0.1, i % 2 == 0, 0});
        }
        backdrop.levLoaded = backdrop.showLev = true;
    }

    void paint(QImage &image) const
    {
        image.fill(toQColor(scheme.panelColour));
        QPainter painter(&image);
        QPainterCanvas canvas(painter);
        PathRenderer(canvas, view, scheme).drawView(doc, selection, backdrop);
    }
};

const PreviewScene &previewScene()
{
    static const PreviewScene scene;
    return scene;
}

void bmPreviewFullRepaint(benchmark::State &state)
{
    ensureGuiApplication();
    const PreviewScene &s = previewScene();
    QImage image(SurfaceW, SurfaceH, QImage::Format_RGB32);
    for (auto _ : state) {
        s.paint(image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(bmPreviewFullRepaint)->Unit(benchmark::kMicrosecond);

// Sample the next frame, put the cached picture back where the last marker was, draw the marker.
void bmPreviewStep(benchmark::State &state)
{
    ensureGuiApplication();
    const PreviewScene &s = previewScene();
    QImage cached(SurfaceW, SurfaceH, QImage::Format_RGB32);
    s.paint(cached);
    QImage image = cached.copy();
    const FrameSampler sampler(s.doc.vertexList());
    const std::int64_t count = sampler.frameCount();
    const int reach = HeadingLength + 3;
    QRect last;
    std::int64_t index = 0;
    for (auto _ : state) {
        const PathFrame frame = sampler.frame(index);
        index = (index + 1) % count;
        QPainter painter(&image);
        if (!last.isNull())
            painter.drawImage(last, cached, last);
        QPainterCanvas canvas(painter);
        PathRenderer(canvas, s.view, s.scheme).drawFrameMarker(frame);
        const int sx = static_cast<int>(s.view.screenXExact(frame.position.x));
        const int sy = static_cast<int>(s.view.screenYExact(frame.position.z));
        last = QRect(sx - reach, sy - reach, 2 * reach + 1, 2 * reach + 1);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["frames"] = static_cast<double>(count);
}
BENCHMARK(bmPreviewStep)->Unit(benchmark::kMicrosecond);

// The step as the document window takes it: the frame with its trail, the cached picture put
// back over where they were and are, the trail and the marker drawn.
void bmPreviewStepWithTrail(benchmark::State &state)
{
    ensureGuiApplication();
    const PreviewScene &s = previewScene();
    QImage cached(SurfaceW, SurfaceH, QImage::Format_RGB32);
    s.paint(cached);
    QImage image = cached.copy();
    const FrameSampler sampler(s.doc.vertexList());
    const std::int64_t count = sampler.frameCount();
    QRect last;
    std::int64_t index = 0;
    for (auto _ : state) {
        const std::vector<PathFrame> frames = previewFrames(sampler, index);
        index = (index + 1) % count;
        const QRect bounds = previewOverlayBounds(s.view, frames);
        const QRect area = last.united(bounds);
        QPainter painter(&image);
        painter.setClipRect(area);
        painter.drawImage(area.topLeft(), cached, area);
        paintPreviewOverlay(painter, s.view, s.scheme, frames);
        last = bounds;
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["frames"] = static_cast<double>(count);
}
BENCHMARK(bmPreviewStepWithTrail)->Unit(benchmark::kMicrosecond);

} // namespace
