// Growth of the editing operations with the path length: every whole-path operation, and the
// one-vertex commands that shift the rest of the list, must be linear in the number of vertices.

#include "editing/PathInformation.h"
#include "editing/PathTransforms.h"
#include "editing/VertexEditor.h"

#include <benchmark/benchmark.h>

using namespace kinora;

namespace {

PathDocument MakePath(std::int64_t count)
{
    PathDocument doc;
    doc.Reserve(static_cast<std::size_t>(count));
    for (std::int64_t i = 0; i < count; ++i) {
        TVUEVertex v;
        v.X = static_cast<double>(i % 1000) * 1.5;
        v.Y = static_cast<double>(i % 7);
        v.Z = static_cast<double>(i / 1000) * -2.25;
        v.Yaw = static_cast<double>(i % 360);
        v.Scale = 1;
        v.Steps = 10;
        v.BezierMagnitude = 100;
        doc.Append(v);
    }
    doc.SelectedIndex = 0;
    return doc;
}

class YesPrompt : public QuestionPrompt
{
public:
    bool AskYesNo(const QString &, const QString &) override { return true; }
};

void Growth(benchmark::internal::Benchmark *b)
{
    b->RangeMultiplier(10)->Range(1000, 100000)->Complexity(benchmark::oN);
}

void BM_ComputePathBounds(benchmark::State &state)
{
    const PathDocument doc = MakePath(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(ComputePathBounds(doc));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ComputePathBounds)->Apply(Growth);

void BM_RotatePath(benchmark::State &state)
{
    PathDocument doc = MakePath(state.range(0));
    for (auto _ : state) {
        RotatePath(doc, 10, 20, 30);
        benchmark::ClobberMemory();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RotatePath)->Apply(Growth);

void BM_ScalePath(benchmark::State &state)
{
    PathDocument doc = MakePath(state.range(0));
    for (auto _ : state) {
        ScalePath(doc, 1, 1, 1);
        benchmark::ClobberMemory();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ScalePath)->Apply(Growth);

void BM_TranslatePath(benchmark::State &state)
{
    PathDocument doc = MakePath(state.range(0));
    for (auto _ : state) {
        TranslatePath(doc, 0.5, -0.5, 0.25);
        benchmark::ClobberMemory();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_TranslatePath)->Apply(Growth);

void BM_MirrorPath(benchmark::State &state)
{
    PathDocument doc = MakePath(state.range(0));
    for (auto _ : state) {
        MirrorPath(doc, true, true, true);
        benchmark::ClobberMemory();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_MirrorPath)->Apply(Growth);

void BM_InformationSummary(benchmark::State &state)
{
    const PathDocument doc = MakePath(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(InformationSummary(doc));
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_InformationSummary)->Apply(Growth);

// The Information command: one list line per leg, the summary and the first leg's panels.
void BM_InformationCommand(benchmark::State &state)
{
    const PathDocument doc = MakePath(state.range(0));
    const InfoPathSource source(doc);
    InformationModel info;
    for (auto _ : state) {
        info.Visible = false;
        info.mnuVDInfoClick(source);
        benchmark::DoNotOptimize(info.Lines.size());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_InformationCommand)->Apply(Growth);

// Building a path click by click.
void BM_AppendVertices(benchmark::State &state)
{
    YesPrompt prompt;
    for (auto _ : state) {
        PathDocument doc;
        VertexEditor editor(doc, prompt);
        for (std::int64_t i = 0; i < state.range(0); ++i)
            editor.AppendVertexAtWorld(static_cast<double>(i), static_cast<double>(-i));
        benchmark::DoNotOptimize(doc.Count());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_AppendVertices)->Apply(Growth);

// Insert after the first vertex and remove it again: both shift the rest of the list.
void BM_InsertAndRemoveVertex(benchmark::State &state)
{
    PathDocument doc = MakePath(state.range(0));
    YesPrompt prompt;
    VertexEditor editor(doc, prompt);
    for (auto _ : state) {
        doc.SelectedIndex = 0;
        editor.popInsertClick();
        editor.popRemoveClick();
        benchmark::ClobberMemory();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_InsertAndRemoveVertex)->Apply(Growth);

// The panel's refresh and Accept Changes touch one vertex whatever the path's length.
void BM_RefreshAndAccept(benchmark::State &state)
{
    PathDocument doc = MakePath(state.range(0));
    YesPrompt prompt;
    VertexEditor editor(doc, prompt);
    doc.SelectedIndex = doc.Count() / 2;
    for (auto _ : state) {
        editor.RefreshVertexPanel();
        editor.AcceptChanges();
        benchmark::ClobberMemory();
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RefreshAndAccept)->RangeMultiplier(10)->Range(1000, 100000)->Complexity(benchmark::o1);

} // namespace
