// Growth of the editing operations with the path length: every whole-path operation, and the
// one-vertex commands that shift the rest of the list, must be linear in the number of vertices.

#include "editing/FrameSpeeds.h"
#include "editing/PathInformation.h"
#include "editing/PathRetime.h"
#include "editing/PathTransforms.h"
#include "editing/VertexEditor.h"

#include <benchmark/benchmark.h>

using namespace kinora;

namespace {

// Lays the vertices out in rows of 1,000, which keeps the coordinates moderate at any length.
// Vertex 2,500 gets x = 500 * 1.5 = 750, z = 2 * -2.25 = -4.5, y = 1 and yaw = 340.
PathDocument makePath(std::int64_t count)
{
    PathDocument doc;
    doc.reserve(static_cast<std::size_t>(count));
    for (std::int64_t i = 0; i < count; ++i) {
        PathVertex v;
        v.x = static_cast<double>(i % 1000) * 1.5;
        v.y = static_cast<double>(i % 7);
        const std::int64_t row = i / 1000;
        v.z = static_cast<double>(row) * -2.25;
        v.yaw = static_cast<double>(i % 360);
        v.scale = 1;
        v.steps = 10;
        v.bezierMagnitude = 100;
        doc.append(v);
    }
    return doc;
}

// Answers yes at once, so that an editor's question can neither stop a benchmark nor cancel the
// operation being measured.
class YesPrompt : public QuestionPrompt
{
public:
    bool askYesNo(const QString &, const QString &) override { return true; }
};

// Gives the sizes 1,000, 10,000 and 100,000 and fits the times to a straight line. The fit needs
// SetComplexityN in each benchmark this is applied to.
void growth(benchmark::internal::Benchmark *b)
{
    b->RangeMultiplier(10)->Range(1000, 100000)->Complexity(benchmark::oN);
}

void computingPathBounds(benchmark::State &state)
{
    const PathDocument doc = makePath(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(computePathBounds(doc));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(computingPathBounds)->Apply(growth);

// Turns the same document again and again: the values change from pass to pass but the number of
// vertices does not, so no copy is needed. The other transforms below work the same way.
void rotatingPath(benchmark::State &state)
{
    PathDocument doc = makePath(state.range(0));
    for (auto _ : state) {
        rotatePath(doc, 10, 20, 30);
        // Makes the compiler treat the document's memory as read here, so the writes of the
        // rotation cannot be dropped as unused.
        benchmark::ClobberMemory();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(rotatingPath)->Apply(growth);

void scalingPath(benchmark::State &state)
{
    PathDocument doc = makePath(state.range(0));
    for (auto _ : state) {
        scalePath(doc, 1, 1, 1);
        benchmark::ClobberMemory();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(scalingPath)->Apply(growth);

void translatingPath(benchmark::State &state)
{
    PathDocument doc = makePath(state.range(0));
    for (auto _ : state) {
        translatePath(doc, 0.5, -0.5, 0.25);
        benchmark::ClobberMemory();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(translatingPath)->Apply(growth);

void mirroringPath(benchmark::State &state)
{
    PathDocument doc = makePath(state.range(0));
    for (auto _ : state) {
        mirrorPath(doc, true, true, true);
        benchmark::ClobberMemory();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(mirroringPath)->Apply(growth);

void summarisingPathInformation(benchmark::State &state)
{
    const PathDocument doc = makePath(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(informationSummary(doc));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(summarisingPathInformation)->Apply(growth);

// The Information command: one list line per leg, the summary and the first leg's panels.
void showingPathInformation(benchmark::State &state)
{
    const DocumentModel source(makePath(state.range(0)));
    PathInfoModel info;
    for (auto _ : state) {
        // Hidden first, so that each pass shows the information from the closed state and not over
        // that of the pass before.
        info.hide();
        info.showFor(source);
        benchmark::DoNotOptimize(info.lines().size());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(showingPathInformation)->Apply(growth);

// Building a path click by click.
void appendingVertices(benchmark::State &state)
{
    YesPrompt prompt;
    for (auto _ : state) {
        // The document and its editor are made anew in each pass, so every pass grows a path from
        // nothing to range(0) vertices. The time is that of all the clicks together: a linear fit
        // means that one click costs the same on average however long the path has become.
        DocumentModel doc;
        VertexEditor editor(doc, prompt);
        for (std::int64_t i = 0; i < state.range(0); ++i)
            editor.appendVertexAtWorld(static_cast<double>(i), static_cast<double>(-i));
        benchmark::DoNotOptimize(doc.document().count());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(appendingVertices)->Apply(growth);

// Insert after the first vertex and remove it again: both shift the rest of the list.
void insertingAndRemovingVertex(benchmark::State &state)
{
    DocumentModel doc(makePath(state.range(0)));
    YesPrompt prompt;
    VertexEditor editor(doc, prompt);
    for (auto _ : state) {
        // Selected again in each pass because the insertion and the removal may leave another
        // vertex selected. The pair leaves the length as it was, so n holds for every pass.
        doc.select(0);
        editor.insertVertexAfterSelection();
        editor.removeSelectedVertex();
        benchmark::ClobberMemory();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(insertingAndRemovingVertex)->Apply(growth);

// The panel's refresh and Accept Changes touch one vertex whatever the path's length.
void refreshingAndApplyingVertexEdits(benchmark::State &state)
{
    DocumentModel doc(makePath(state.range(0)));
    YesPrompt prompt;
    VertexEditor editor(doc, prompt);
    // Selected once, outside the timing: index 500 of 1,000 or 50,000 of 100,000.
    doc.select(doc.document().count() / 2);
    for (auto _ : state) {
        editor.refreshVertexPanel();
        editor.applyVertexEdits();
        benchmark::ClobberMemory();
    }
    state.SetComplexityN(state.range(0));
}
// Registered without growth() because the fit here is to a constant; the sizes are the same.
BENCHMARK(refreshingAndApplyingVertexEdits)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Complexity(benchmark::o1);

} // namespace

namespace {

// The side view's strip of speed, found again after a change of the path, against the frame
// speeds it is made of; then its columns, found at every paint.
void visitingFrameSpeeds(benchmark::State &state)
{
    const PathDocument doc = makePath(state.range(0));
    for (auto _ : state) {
        // Adding up the speeds uses each value, so the visit cannot be optimised away. Every
        // vertex has 10 steps, so the frames grow in proportion to the vertices and the fit
        // against the vertex count stays meaningful.
        double sum = 0.0;
        visitFrameSpeeds(doc.vertexList(), FrameRate(), {},
                         [&](std::int64_t, double speed) { sum += speed; });
        benchmark::DoNotOptimize(sum);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(visitingFrameSpeeds)->Apply(growth);

// Takes the same arguments as visitingFrameSpeeds, so the difference between the two is what
// making the strip costs beyond finding the speeds.
void buildingSpeedStrip(benchmark::State &state)
{
    const PathDocument doc = makePath(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(frameSpeedStrip(doc.vertexList(), FrameRate(), {}));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(buildingSpeedStrip)->Apply(growth);

// The strip, the leg lengths and the layout are made before the loop, leaving only the columns in
// the time. The width stays at 1200, so only the length of the path varies.
void layingOutSpeedStrip(benchmark::State &state)
{
    const PathDocument doc = makePath(state.range(0));
    const SpeedStrip strip = frameSpeedStrip(doc.vertexList(), FrameRate(), {});
    const std::vector<double> lengths = legLengths(doc);
    const SideViewLayout layout(doc.vertexList(), lengths);
    SideViewScale scale;
    scale.width = 1200;
    for (auto _ : state)
        benchmark::DoNotOptimize(strip.columns(scale, layout));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(layingOutSpeedStrip)->Apply(growth);

} // namespace
