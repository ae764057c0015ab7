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
// 4,096 records' worth of bytes, so the raw benchmarks move whole records in each full block.
constexpr qint64 Block = qint64(4096) * NativeRecordSize;

// One path of a million vertices, both in memory as the source for writing and on disk as the
// source for reading. The directory is declared first, so it exists before the constructor body
// asks it for a path.
struct NativeFixture
{
    QTemporaryDir dir;
    QString path;
    PathDocument document;

    NativeFixture()
    {
        path = dir.filePath(QStringLiteral("bench.knr"));
        document.reserve(Records);
        for (int i = 0; i < Records; ++i) {
            PathVertex v;
            v.x = i * 0.5;
            v.y = -i;
            v.z = i * 0.25;
            v.yaw = i % 360;
            v.scale = 1;
            v.steps = 10;
            v.isBezier = i % 2;
            v.bezierMagnitude = 100;
            document.append(v);
        }
        writeNativeFile(document, path);
    }
};

// Built by the first benchmark that asks, before its timing loop, and shared by the later ones.
// They must leave the document and bench.knr as they are, so output goes to other names in the
// same directory.
NativeFixture &fixture()
{
    static NativeFixture fixture;
    return fixture;
}

struct CountingProgress : ProgressSink
{
    int last = 0;
    void setMaximum(int) override { }
    void setPosition(int p) override { last = p; }
    void show() override { }
    void hide() override { }
};

void readingNativeFile(benchmark::State &state)
{
    NativeFixture &f = fixture();
    CountingProgress progress;
    for (auto _ : state) {
        // A new document for each pass, so allocating and freeing its storage is part of the
        // measured time.
        PathDocument doc;
        readNativeFile(doc, f.path, &progress);
        benchmark::DoNotOptimize(doc.count());
    }
    // The size comes from the record count, not from the file. The raw benchmarks report the same
    // number of bytes, which makes the rates comparable.
    state.SetBytesProcessed(state.iterations() * qint64(Records) * NativeRecordSize);
}

void readingRawBytes(benchmark::State &state)
{
    NativeFixture &f = fixture();
    // Allocated once and reused, so after the first pass the reads land in memory that is already
    // mapped.
    std::vector<char> block(Block);
    for (auto _ : state) {
        QFile file(f.path);
        if (!file.open(QIODevice::ReadOnly))
            state.SkipWithError("open");
        qint64 total = 0;
        qint64 got;
        // read() gives 0 at the end of the file and -1 on an error; both end the loop.
        while ((got = file.read(block.data(), Block)) > 0)
            total += got;
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(state.iterations() * qint64(Records) * NativeRecordSize);
}

// The same bytes read into fresh memory of the file's size, as any loader must hold them.
void readingRawBytesIntoFreshMemory(benchmark::State &state)
{
    NativeFixture &f = fixture();
    for (auto _ : state) {
        QFile file(f.path);
        if (!file.open(QIODevice::ReadOnly))
            state.SkipWithError("open");
        // new char[] without an initialiser leaves the bytes unset. std::make_unique would zero
        // them first and add a pass over the memory that is not reading.
        std::unique_ptr<char[]> memory(new char[std::size_t(file.size())]);
        qint64 total = 0;
        qint64 got;
        // Once everything is read the request is for 0 bytes, which returns 0 and ends the loop.
        while ((got = file.read(memory.get() + total, std::min(Block, file.size() - total))) > 0)
            total += got;
        benchmark::DoNotOptimize(memory.get());
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(state.iterations() * qint64(Records) * NativeRecordSize);
}

void writingNativeFile(benchmark::State &state)
{
    NativeFixture &f = fixture();
    const QString out = f.dir.filePath(QStringLiteral("out.knr"));
    CountingProgress progress;
    for (auto _ : state)
        writeNativeFile(f.document, out, &progress);
    state.SetBytesProcessed(state.iterations() * qint64(Records) * NativeRecordSize);
}

void writingRawBytes(benchmark::State &state)
{
    NativeFixture &f = fixture();
    const QString out = f.dir.filePath(QStringLiteral("raw.knr"));
    std::vector<char> block(Block, 1);
    const qint64 total = qint64(Records) * NativeRecordSize;
    for (auto _ : state) {
        // QSaveFile writes to a temporary file and puts it in place of the target only on
        // commit().
        QSaveFile file(out);
        if (!file.open(QIODevice::WriteOnly))
            state.SkipWithError("open");
        // The last block is cut to what is left: 1,000,000 records are 244 full blocks and one of
        // 576 records.
        for (qint64 done = 0; done < total; done += Block)
            file.write(block.data(), std::min(Block, total - done));
        file.commit();
    }
    state.SetBytesProcessed(state.iterations() * total);
}

// A million-vertex document: bytes per vertex held in memory.
void documentMemoryPerVertex(benchmark::State &state)
{
    NativeFixture &f = fixture();
    // Declared outside the loop because the counter below is taken from the document after the
    // last pass.
    PathDocument doc;
    for (auto _ : state) {
        readNativeFile(doc, f.path);
        benchmark::DoNotOptimize(doc.count());
    }
    // Capacity is used instead of the count, so that storage reserved but not filled is charged to
    // the vertices as well.
    state.counters["bytes_per_vertex"]
        = double(doc.vertexList().capacity() * sizeof(PathVertex) + sizeof(PathDocument))
        / doc.count();
}

} // namespace

BENCHMARK(readingNativeFile)->Unit(benchmark::kMillisecond);
BENCHMARK(readingRawBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(readingRawBytesIntoFreshMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(writingNativeFile)->Unit(benchmark::kMillisecond);
BENCHMARK(writingRawBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(documentMemoryPerVertex)->Unit(benchmark::kMillisecond)->Iterations(1);
