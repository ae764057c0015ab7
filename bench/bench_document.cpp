// Native file reading and writing against raw buffered I/O of the same bytes.

#include "document/NativeFile.h"

#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using namespace kinora;

namespace {

constexpr int Records = 1'000'000;
constexpr qint64 Block = 4096 * NativeRecordSize;

struct NativeFixture
{
    QTemporaryDir dir;
    QString path;
    PathDocument document;

    NativeFixture()
    {
        path = dir.filePath(QStringLiteral("bench.knr"));
        document.Reserve(Records);
        for (int i = 0; i < Records; ++i) {
            TVUEVertex v;
            v.X = i * 0.5;
            v.Y = -i;
            v.Z = i * 0.25;
            v.Yaw = i % 360;
            v.Scale = 1;
            v.Steps = 10;
            v.IsBezier = i % 2;
            v.BezierMagnitude = 100;
            document.Append(v);
        }
        WriteNativeFile(document, path);
    }
};

NativeFixture &Fixture()
{
    static NativeFixture fixture;
    return fixture;
}

struct CountingProgress : ProgressSink
{
    int last = 0;
    void setMaximum(int) override {}
    void setPosition(int p) override { last = p; }
    void show() override {}
    void hide() override {}
};

void BM_NativeRead(benchmark::State &state)
{
    NativeFixture &f = Fixture();
    CountingProgress progress;
    for (auto _ : state) {
        PathDocument doc;
        ReadNativeFile(doc, f.path, &progress);
        benchmark::DoNotOptimize(doc.Count());
    }
    state.SetBytesProcessed(state.iterations() * qint64(Records) * NativeRecordSize);
}

void BM_RawBufferedRead(benchmark::State &state)
{
    NativeFixture &f = Fixture();
    std::vector<char> block(Block);
    for (auto _ : state) {
        QFile file(f.path);
        if (!file.open(QIODevice::ReadOnly))
            state.SkipWithError("open");
        qint64 total = 0;
        qint64 got;
        while ((got = file.read(block.data(), Block)) > 0)
            total += got;
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(state.iterations() * qint64(Records) * NativeRecordSize);
}

// The same bytes read into fresh memory of the file's size, as any loader must hold them.
void BM_RawBufferedReadIntoFreshMemory(benchmark::State &state)
{
    NativeFixture &f = Fixture();
    for (auto _ : state) {
        QFile file(f.path);
        if (!file.open(QIODevice::ReadOnly))
            state.SkipWithError("open");
        std::unique_ptr<char[]> memory(new char[std::size_t(file.size())]);
        qint64 total = 0;
        qint64 got;
        while ((got = file.read(memory.get() + total, std::min(Block, file.size() - total))) > 0)
            total += got;
        benchmark::DoNotOptimize(memory.get());
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(state.iterations() * qint64(Records) * NativeRecordSize);
}

void BM_NativeWrite(benchmark::State &state)
{
    NativeFixture &f = Fixture();
    const QString out = f.dir.filePath(QStringLiteral("out.knr"));
    CountingProgress progress;
    for (auto _ : state)
        WriteNativeFile(f.document, out, &progress);
    state.SetBytesProcessed(state.iterations() * qint64(Records) * NativeRecordSize);
}

void BM_RawBufferedWrite(benchmark::State &state)
{
    NativeFixture &f = Fixture();
    const QString out = f.dir.filePath(QStringLiteral("raw.knr"));
    std::vector<char> block(Block, 1);
    const qint64 total = qint64(Records) * NativeRecordSize;
    for (auto _ : state) {
        QSaveFile file(out);
        if (!file.open(QIODevice::WriteOnly))
            state.SkipWithError("open");
        for (qint64 done = 0; done < total; done += Block)
            file.write(block.data(), std::min(Block, total - done));
        file.commit();
    }
    state.SetBytesProcessed(state.iterations() * total);
}

// A million-vertex document: bytes per vertex held in memory.
void BM_DocumentMemoryPerVertex(benchmark::State &state)
{
    NativeFixture &f = Fixture();
    PathDocument doc;
    for (auto _ : state) {
        ReadNativeFile(doc, f.path);
        benchmark::DoNotOptimize(doc.Count());
    }
    state.counters["bytes_per_vertex"] = double(doc.VertexList().capacity() * sizeof(TVUEVertex)
                                                + sizeof(PathDocument))
                                         / doc.Count();
}

} // namespace

BENCHMARK(BM_NativeRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawBufferedRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawBufferedReadIntoFreshMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NativeWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawBufferedWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DocumentMemoryPerVertex)->Unit(benchmark::kMillisecond)->Iterations(1);
