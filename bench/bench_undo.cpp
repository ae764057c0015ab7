// The undo history on long paths: a step that touches one vertex costs the same whatever the
// path's length, pushing and undoing a whole-path transform grows linearly; and the memory a step
// keeps, per step, on a path of one million vertices.

#include "document/DocumentModel.h"
#include "editing/TransformCommand.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>

using namespace kinora;

namespace {

// Positions as a level's paths have them: thousands of units across, in sixteenths.
PathDocument longPath(std::int64_t count)
{
    PathDocument doc;
    doc.reserve(static_cast<std::size_t>(count));
    for (std::int64_t i = 0; i < count; ++i) {
        PathVertex v;
        // Rounding before dividing by 16 makes x and z exact multiples of 1/16 within 2500 of
        // zero, which a double holds without error: vertex 0 gets x 0 and z 2500.
        v.x = std::round(std::sin(static_cast<double>(i) * 0.001) * 40000.0) / 16.0;
        v.y = static_cast<double>(i % 64) / 4.0;
        v.z = std::round(std::cos(static_cast<double>(i) * 0.0007) * 40000.0) / 16.0;
        v.yaw = static_cast<double>(i % 360);
        v.scale = 1;
        v.steps = 10;
        v.bezierMagnitude = 100;
        doc.append(v);
    }
    return doc;
}

void growth(benchmark::internal::Benchmark *b)
{
    // The range runs from 2,048 to 1,048,576 vertices. Complexity without an argument lets the
    // library pick the best fitting curve, which works only if each benchmark using this also
    // calls SetComplexityN.
    b->RangeMultiplier(8)->Range(1 << 11, 1 << 20)->Complexity();
}

void moveOne(DocumentModel &model, std::int64_t i)
{
    // The counter may run past the end of the path, so it wraps: on 2,048 vertices, step 2,050
    // edits vertex 2. The document must not be empty, since the count is the divisor.
    const int index = static_cast<int>(i % model.document().count());
    model.edit(QStringLiteral("Move Vertex"),
               [index, i](PathDocument &d) { d.vertex(index).x = static_cast<double>(i); });
}

std::unique_ptr<TransformCommand> rotation(std::int64_t i)
{
    // The first value cycles through 1 to 50 and the second through 2 to 100, so neither is ever
    // zero.
    const double a = 1.0 + static_cast<double>(i % 50);
    return std::make_unique<TransformCommand>(TransformKind::Rotate, TransformValues {a, 2 * a, 3});
}

void bmPushSingleVertexStep(benchmark::State &state)
{
    DocumentModel model(longPath(state.range(0)));
    std::int64_t i = 0;
    // One model serves the whole loop, so every push lands on the document and history left by the
    // previous ones.
    for (auto _ : state)
        moveOne(model, i++);
    state.SetComplexityN(state.range(0));
}
BENCHMARK(bmPushSingleVertexStep)->Apply(growth);

void bmUndoRedoSingleVertexStep(benchmark::State &state)
{
    DocumentModel model(longPath(state.range(0)));
    // One step is pushed before timing starts, so undo has something to take back. Each undo is
    // paired with a redo, which leaves the next iteration the same starting point; the reported
    // time covers both.
    moveOne(model, 7);
    for (auto _ : state) {
        model.undo();
        model.redo();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(bmUndoRedoSingleVertexStep)->Apply(growth);

void bmPushRotateStep(benchmark::State &state)
{
    DocumentModel model(longPath(state.range(0)));
    std::int64_t i = 0;
    for (auto _ : state)
        model.push(rotation(i++));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(bmPushRotateStep)->Apply(growth)->Unit(benchmark::kMillisecond);

// Pushing a rotation of a million vertices against the rotation itself (the transform of the
// step, keeping nothing), each timed in turn in one run; ratio is their quotient.
void bmPushRotateStepAgainstRotation(benchmark::State &state)
{
    constexpr std::int64_t count = 1'000'000;
    DocumentModel model(longPath(count));
    PathDocument plain = longPath(count);
    double pushing = 0;
    double rotating = 0;
    std::int64_t i = 0;
    for (auto _ : state) {
        const auto a = std::chrono::steady_clock::now();
        model.push(rotation(i));
        const auto b = std::chrono::steady_clock::now();
        rotation(i)->transform(plain);
        const auto c = std::chrono::steady_clock::now();
        ++i;
        pushing += std::chrono::duration<double>(b - a).count();
        rotating += std::chrono::duration<double>(c - b).count();
    }
    state.counters["push_ms"] = pushing * 1e3 / double(i);
    state.counters["rotation_ms"] = rotating * 1e3 / double(i);
    state.counters["ratio"] = pushing / rotating;
}
BENCHMARK(bmPushRotateStepAgainstRotation)->Unit(benchmark::kMillisecond);

void bmUndoRedoRotateStep(benchmark::State &state)
{
    DocumentModel model(longPath(state.range(0)));
    model.push(rotation(3));
    for (auto _ : state) {
        model.undo();
        model.redo();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(bmUndoRedoRotateStep)->Apply(growth)->Unit(benchmark::kMillisecond);

// The bytes one step keeps on a path of a million vertices, for each kind of step; and how many
// rotations the default limit holds.
void bmBytesPerStepAtOneMillion(benchmark::State &state)
{
    constexpr std::int64_t count = 1 << 20;
    const PathDocument start = longPath(count);
    const auto kind = state.range(0);
    std::size_t bytes = 0;
    for (auto _ : state) {
        // A fresh model each time means the history holds just the one step pushed below, so its
        // total size is that step's size. The time reported includes building the model.
        DocumentModel model(start);
        switch (kind) {
        case 0:
            moveOne(model, 5);
            break;
        case 1:
            model.push(rotation(17));
            break;
        case 2:
            model.push(std::make_unique<TransformCommand>(TransformKind::Scale,
                                                          TransformValues {1.5, 0.25, 3}));
            break;
        case 3:
            model.push(std::make_unique<TransformCommand>(TransformKind::Translate,
                                                          TransformValues {12.5, -3, 100.0625}));
            break;
        // Kind 4, the mirror, lands here. The cases, the names array and DenseRange must change
        // together, because kind also indexes names.
        default:
            model.push(std::make_unique<TransformCommand>(MirrorAxes {true, false, true}));
            break;
        }
        bytes = model.history().byteSize();
    }
    static const char *const names[] = {"move vertex", "rotate", "scale", "translate", "mirror"};
    state.SetLabel(names[kind]);
    state.counters["bytesPerStep"] = static_cast<double>(bytes);
    state.counters["bytesPerVertex"] = static_cast<double>(bytes) / count;
    // The division is done in doubles to keep fractions of a step. The 256 in the counter's name
    // is fixed text and does not follow DefaultByteLimit.
    state.counters["stepsIn256MB"]
        = static_cast<double>(UndoHistory::DefaultByteLimit) / static_cast<double>(bytes);
}
BENCHMARK(bmBytesPerStepAtOneMillion)
    ->DenseRange(0, 4)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace
