// kinora-cli's memory: the peak resident size of a command on a path of one million vertices,
// less that of the same command on a path of two vertices, per vertex. A command that holds the
// path must stay within 100 bytes per vertex (the document itself takes 80); convert, dump and
// info read a native file a block at a time and take next to nothing per vertex.
#include "CliProcess.h"
#include "document/NativeFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#if defined(Q_OS_LINUX)
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <string>
#include <vector>

using namespace kinora;

namespace {

#if defined(Q_OS_LINUX)

constexpr int Vertices = 1'000'000;

struct CliFixture
{
    QTemporaryDir dir;
    QString big = dir.filePath(QStringLiteral("big.knr"));
    QString small = dir.filePath(QStringLiteral("small.knr"));

    // The files are written by a child process: a program's peak size passes to the programs
    // it starts, so this one must never hold the big path itself.
    CliFixture()
    {
        const pid_t pid = fork();
        if (pid == 0) {
            writeFiles();
            _exit(0);
        }
        int status = 0;
        waitpid(pid, &status, 0);
    }

    void writeFiles() const
    {
        PathDocument doc;
        doc.reserve(Vertices);
        for (int i = 0; i < Vertices; ++i) {
            PathVertex v;
            v.x = i * 0.5;
            v.y = -i;
            v.z = i * 0.25;
            v.yaw = i % 360;
            v.scale = 1;
            v.steps = 10;
            v.isBezier = i % 2;
            v.bezierMagnitude = 100;
            doc.append(v);
        }
        writeNativeFile(doc, big);
        PathDocument one;
        one.append(doc.vertex(0));
        one.append(doc.vertex(1)); // one leg, for the commands that need one
        writeNativeFile(one, small);
    }
};

CliFixture &fixture()
{
    static CliFixture f;
    return f;
}

// Peak resident size in bytes of kinora-cli run with the arguments, its output thrown away;
// -1 when it failed.
long long peakResidentBytes(const std::vector<std::string> &arguments)
{
    const bench::CliRun run = bench::runCli(arguments);
    return run.ok ? run.peakResidentBytes : -1;
}

void bmCliBytesPerVertex(benchmark::State &state, const char *command)
{
    CliFixture &f = fixture();
    const std::string out = f.dir.filePath(QStringLiteral("out.knr")).toStdString();
    const auto args = [&](const QString &in) {
        std::vector<std::string> a {command, in.toStdString()};
        if (std::string(command) == "convert")
            a.insert(a.end(), {out, "--force"});
        if (std::string(command) == "retime")
            a.insert(a.end(), {out, "--speed", "50", "--force"});
        return a;
    };
    double perVertex = 0;
    for (auto _ : state) {
        const long long big = peakResidentBytes(args(f.big));
        const long long small = peakResidentBytes(args(f.small));
        if (big < 0 || small < 0) {
            state.SkipWithError("kinora-cli failed");
            return;
        }
        perVertex = double(big - small) / Vertices;
        state.counters["peak_MB"] = double(big) / 1e6;
    }
    state.counters["bytes_per_vertex"] = perVertex;
}
BENCHMARK_CAPTURE(bmCliBytesPerVertex, convert, "convert")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK_CAPTURE(bmCliBytesPerVertex, dump, "dump")->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_CAPTURE(bmCliBytesPerVertex, info, "info")->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_CAPTURE(bmCliBytesPerVertex, retime, "retime")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

#endif

} // namespace
