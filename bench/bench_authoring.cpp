// Authoring: selection operations grow linearly with the path; the clipboard's JSON of 100,000
// vertices is written and read against the time kinora-cli dump takes on the same path.
#include "document/NativeFile.h"
#include "editing/SelectedVertices.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#if defined(Q_OS_LINUX)
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#endif

#include <string>
#include <vector>

extern char **environ;

using namespace kinora;

namespace {

// Builds the path from the index alone, without random numbers, so that every benchmark and every
// run works on the same vertices.
PathDocument pathOf(int count)
{
    PathDocument doc;
    doc.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        PathVertex v;
        v.x = i * 0.37 - 5000.0;
        v.y = (i % 97) * 1.5;
        v.z = (i % 1013) * 3.25;
        // Runs from 0.125 to 359.625 and starts again at index 720, so it stays within one turn.
        v.yaw = (i % 720) * 0.5 + 0.125;
        v.scale = 1;
        v.steps = 10;
        // With the next line this gives every mix of the two flags within six vertices: 0 has
        // both, 1 and 5 neither, 2 and 4 Bézier only, 3 gradiated only.
        v.isBezier = i % 2 == 0;
        v.gradiated = i % 3 == 0;
        v.bezierMagnitude = 100.0 / 3.0;
        doc.append(v);
    }
    return doc;
}

// Every other vertex.
VertexSelection half(int count)
{
    // The indexes come out ascending and without duplicates; an odd count rounds up, so 5 vertices
    // give 0, 2 and 4.
    std::vector<int> indexes;
    for (int i = 0; i < count; i += 2)
        indexes.push_back(i);
    return VertexSelection(std::move(indexes));
}

void bmSelectInBox(benchmark::State &state)
{
    const PathDocument doc = pathOf(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(VertexSelection::inWorldBox(doc, -4000, 0, 100000, 2000));
    state.SetComplexityN(state.range(0));
}

// Deleting shortens the document, so each pass needs a fresh copy; the copy is made with the clock
// stopped, to keep its own linear cost out of the result.
void bmDeleteHalf(benchmark::State &state)
{
    const PathDocument source = pathOf(int(state.range(0)));
    const VertexSelection selection = half(source.count());
    for (auto _ : state) {
        state.PauseTiming();
        PathDocument doc = source;
        state.ResumeTiming();
        deleteSelected(doc, selection);
        benchmark::DoNotOptimize(doc.count());
    }
    state.SetComplexityN(state.range(0));
}

// Moving keeps the number of vertices, so one document serves all passes and merely drifts by the
// same offset each time.
void bmMoveHalf(benchmark::State &state)
{
    PathDocument doc = pathOf(int(state.range(0)));
    const VertexSelection selection = half(doc.count());
    for (auto _ : state)
        moveSelected(doc, selection, 0.5, 0, -0.5);
    state.SetComplexityN(state.range(0));
}

// Copies the source anew as the deletion does, so that each pass starts from range(0) vertices and
// not from the last pass's result.
void bmDuplicateHalf(benchmark::State &state)
{
    const PathDocument source = pathOf(int(state.range(0)));
    const VertexSelection selection = half(source.count());
    for (auto _ : state) {
        state.PauseTiming();
        PathDocument doc = source;
        state.ResumeTiming();
        benchmark::DoNotOptimize(duplicateSelected(doc, selection));
    }
    state.SetComplexityN(state.range(0));
}

// Begins with an arrow because it is chained straight onto BENCHMARK(...). The linear fit takes
// its n from SetComplexityN, which each benchmark registered with these sizes must therefore call.
#define KINORA_SIZES ->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Complexity(benchmark::oN)
BENCHMARK(bmSelectInBox) KINORA_SIZES->Unit(benchmark::kMillisecond);
BENCHMARK(bmDeleteHalf) KINORA_SIZES->Unit(benchmark::kMillisecond);
BENCHMARK(bmMoveHalf) KINORA_SIZES->Unit(benchmark::kMillisecond);
BENCHMARK(bmDuplicateHalf) KINORA_SIZES->Unit(benchmark::kMillisecond);

// Shared by the clipboard benchmarks and the kinora-cli baseline: their times compare only while
// both use the same length.
constexpr int ClipboardVertices = 100'000;

// Copy and paste of a whole path of 100,000 vertices: its JSON written, then read back.
void bmClipboardRoundTrip(benchmark::State &state)
{
    const PathDocument doc = pathOf(ClipboardVertices);
    const VertexSelection all = VertexSelection::all(doc.count());
    for (auto _ : state) {
        const std::string text = clipboardText(doc, all);
        benchmark::DoNotOptimize(clipboardVertices(text));
    }
}
BENCHMARK(bmClipboardRoundTrip)->Unit(benchmark::kMillisecond);

#if defined(Q_OS_LINUX)

// The baseline: kinora-cli dump of the same path, its output thrown away.
void bmCliDump(benchmark::State &state)
{
    // Removes the directory with its file when the function returns, so it has to outlive the loop
    // that runs the command on it.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("path.knr"));
    writeNativeFile(pathOf(ClipboardVertices), file);
    std::vector<std::string> words {KINORA_CLI_PATH, "dump", file.toStdString()};
    // Holds pointers into words, which must not change from here on.
    std::vector<char *> argv;
    argv.reserve(words.size() + 1);
    for (std::string &w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    for (auto _ : state) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        int status = 0;
        // The order matters: the child is waited for only if it was spawned, and its exit code is
        // read only once it is known to have exited normally.
        if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)
            || WEXITSTATUS(status) != 0) {
            state.SkipWithError("kinora-cli dump failed");
            return;
        }
    }
}
BENCHMARK(bmCliDump)->Unit(benchmark::kMillisecond);

#endif

} // namespace

namespace {

// The two halves of the round trip.
void bmClipboardWrite(benchmark::State &state)
{
    const PathDocument doc = pathOf(ClipboardVertices);
    const VertexSelection all = VertexSelection::all(doc.count());
    for (auto _ : state)
        benchmark::DoNotOptimize(clipboardText(doc, all));
}
BENCHMARK(bmClipboardWrite)->Unit(benchmark::kMillisecond);

void bmClipboardRead(benchmark::State &state)
{
    const PathDocument doc = pathOf(ClipboardVertices);
    // Written once before the loop, so that only the reading is timed.
    const std::string text = clipboardText(doc, VertexSelection::all(doc.count()));
    for (auto _ : state)
        benchmark::DoNotOptimize(clipboardVertices(text));
}
BENCHMARK(bmClipboardRead)->Unit(benchmark::kMillisecond);

} // namespace
