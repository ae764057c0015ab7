// Level benchmarks: GOB archives (listing and reading one entry, whatever the size of the other
// entries) and finding the sectors that contain a point in a level of 10,000 walls.
#include "level/GobArchive.h"
#include "level/LevelBackdrop.h"
#include "level/SectorIndex.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <random>
#include <string>

using namespace kinora;

namespace {

constexpr int GobEntries = 10000;
constexpr std::uint32_t ReadEntrySize = 1024;

void putU32(char *p, std::uint32_t v)
{
    for (int k = 0; k < 4; ++k)
        p[k] = static_cast<char>((v >> (8 * k)) & 0xFF);
}

// An archive of 10,000 entries of entrySize bytes each, but the one in the middle, which holds
// ReadEntrySize bytes. The entries' bytes are left as a hole in the file (sparse where the file
// system allows), so a gigabyte of entries costs no disk.
QString gobArchive(std::uint32_t entrySize)
{
    static QTemporaryDir dir;
    static std::map<std::uint32_t, QString> made;
    if (const auto it = made.find(entrySize); it != made.end())
        return it->second;
    QString path = dir.filePath(QStringLiteral("E%1.GOB").arg(entrySize));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return path;
    std::vector<char> directory(4 + 21 * std::size_t(GobEntries), '\0');
    putU32(directory.data(), GobEntries);
    qint64 offset = 8;
    QByteArray middle(ReadEntrySize, 'm');
    qint64 middleAt = 0;
    for (int i = 0; i < GobEntries; ++i) {
        char *record = directory.data() + 4 + 21 * std::size_t(i);
        const std::uint32_t size = i == GobEntries / 2 ? ReadEntrySize : entrySize;
        if (i == GobEntries / 2)
            middleAt = offset;
        putU32(record, std::uint32_t(offset));
        putU32(record + 4, size);
        const std::string name = "E" + std::to_string(i) + ".LEV";
        std::copy(name.begin(), name.end(), record + 8);
        offset += size;
    }
    char header[8] = {'G', 'O', 'B', '\n'};
    putU32(header + 4, std::uint32_t(offset));
    file.write(header, 8);
    file.seek(middleAt);
    file.write(middle);
    file.seek(offset);
    file.write(directory.data(), qint64(directory.size()));
    file.close();
    made[entrySize] = path;
    return path;
}

// Opening the archive and walking its directory: the header, the count and 21 bytes per entry.
void gobList(benchmark::State &state)
{
    const QString path = gobArchive(std::uint32_t(state.range(0)));
    std::uint64_t total = 0;
    for (auto _ : state) {
        const GobArchive archive(path);
        for (const GobEntry &e : archive.entries())
            total += e.size + e.name.size();
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * GobEntries);
    state.SetLabel("entries of " + std::to_string(state.range(0)) + " bytes");
}
BENCHMARK(gobList)->Arg(16)->Arg(std::int64_t {100} * 1024)->Unit(benchmark::kMicrosecond);

// The baseline: the directory's bytes read raw from the file.
void readRawDirectory(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    char header[8];
    file.read(header, 8);
    const auto at = std::uint32_t(static_cast<unsigned char>(header[4]))
        | std::uint32_t(static_cast<unsigned char>(header[5])) << 8
        | std::uint32_t(static_cast<unsigned char>(header[6])) << 16
        | std::uint32_t(static_cast<unsigned char>(header[7])) << 24;
    file.seek(at);
    benchmark::DoNotOptimize(file.read(4 + 21 * qint64(GobEntries)));
}

void gobListRawDirectoryRead(benchmark::State &state)
{
    const QString path = gobArchive(16);
    for (auto _ : state)
        readRawDirectory(path);
    state.SetItemsProcessed(state.iterations() * GobEntries);
}
BENCHMARK(gobListRawDirectoryRead)->Unit(benchmark::kMicrosecond);

// The listing and its baseline in turn, in one run: the ratio of the shortest times of each.
void gobListAgainstRawDirectoryRead(benchmark::State &state)
{
    const QString path = gobArchive(16);
    using Clock = std::chrono::steady_clock;
    const auto shortest = [](auto work) {
        double best = 1e9;
        for (int k = 0; k < 200; ++k) {
            const auto start = Clock::now();
            work();
            best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
        }
        return best;
    };
    for (auto _ : state) {
        double list = 1e9;
        double raw = 1e9;
        for (int turn = 0; turn < 5; ++turn) {
            list = std::min(list, shortest([&] {
                                const GobArchive archive(path);
                                std::uint64_t total = 0;
                                for (const GobEntry &e : archive.entries())
                                    total += e.size + e.name.size();
                                benchmark::DoNotOptimize(total);
                            }));
            raw = std::min(raw, shortest([&] { readRawDirectory(path); }));
        }
        state.counters["ratio"] = list / raw;
        state.counters["list_us"] = list * 1e6;
        state.counters["raw_us"] = raw * 1e6;
    }
}
BENCHMARK(gobListAgainstRawDirectoryRead)->Unit(benchmark::kMillisecond)->Iterations(1);

// Reading one 1 KB entry of an open archive by name.
void gobReadOneEntry(benchmark::State &state)
{
    const GobArchive archive(gobArchive(std::uint32_t(state.range(0))));
    const std::string name = "e" + std::to_string(GobEntries / 2) + ".lev";
    for (auto _ : state)
        benchmark::DoNotOptimize(archive.read(name));
    state.SetBytesProcessed(state.iterations() * ReadEntrySize);
    state.SetLabel("others of " + std::to_string(state.range(0)) + " bytes");
}
BENCHMARK(gobReadOneEntry)->Arg(16)->Arg(std::int64_t {100} * 1024)->Unit(benchmark::kMicrosecond);

// A path into an archive, as every command reads it: find the archive, open it, read the entry.
void gobReadGameFile(benchmark::State &state)
{
    const QString path = gobArchive(std::uint32_t(state.range(0)))
        + QStringLiteral("/E%1.LEV").arg(GobEntries / 2);
    for (auto _ : state)
        benchmark::DoNotOptimize(readGameFileBytes(path));
    state.SetLabel("others of " + std::to_string(state.range(0)) + " bytes");
}
BENCHMARK(gobReadGameFile)->Arg(16)->Arg(std::int64_t {100} * 1024)->Unit(benchmark::kMicrosecond);

std::string wallLine(int a, int b, int adjoin)
{
    return "  WALL LEFT: " + std::to_string(a) + " RIGHT: " + std::to_string(b)
        + " MID: 3 0.00 0.00 0 TOP: 0 0.00 0.00 0 BOT: 0 0.00 0.00 0 SIGN: -1 0.00 0.00 ADJOIN: "
        + std::to_string(adjoin) + " MIRROR: -1 WALK: -1 FLAGS: 0 0 0 LIGHT: 0\r\n";
}

std::string vertexLine(double x, double z)
{
    return "  X: " + std::to_string(x) + " Z: " + std::to_string(z) + "\r\n";
}

// 10,000 walls: a 50 x 50 block of square rooms on two layers (range 0), or 100 round rooms of
// 100 walls each with overlapping neighbours (range 1).
const LevelBackdrop &benchLevel(int kind)
{
    static std::map<int, std::unique_ptr<LevelBackdrop>> made;
    auto &slot = made[kind];
    if (slot)
        return *slot;
    std::string text = "LEV 2.1\r\n";
    int sector = 0;
    if (kind == 0) {
        for (int i = 0; i < 50; ++i)
            for (int j = 0; j < 50; ++j, ++sector) {
                const double x = i * 32.0, z = j * 32.0;
                text += "SECTOR " + std::to_string(sector) + "\r\n LAYER "
                    + std::to_string((i + j) % 2) + "\r\n VERTICES 4\r\n" + vertexLine(x, z)
                    + vertexLine(x, z + 32) + vertexLine(x + 32, z + 32) + vertexLine(x + 32, z)
                    + " WALLS 4\r\n" + wallLine(0, 1, i ? sector - 50 : -1)
                    + wallLine(1, 2, j < 49 ? sector + 1 : -1)
                    + wallLine(2, 3, i < 49 ? sector + 50 : -1)
                    + wallLine(3, 0, j ? sector - 1 : -1);
            }
    } else {
        for (int i = 0; i < 10; ++i)
            for (int j = 0; j < 10; ++j, ++sector) {
                const double cx = i * 160.0, cz = j * 160.0;
                text += "SECTOR " + std::to_string(sector) + "\r\n LAYER 0\r\n VERTICES 100\r\n";
                for (int k = 0; k < 100; ++k) {
                    const double a = 2 * std::numbers::pi * k / 100;
                    const double r = 100 + 20 * std::sin(7 * a);
                    text += vertexLine(cx + r * std::cos(a), cz + r * std::sin(a));
                }
                text += " WALLS 100\r\n";
                for (int k = 0; k < 100; ++k)
                    text += wallLine(k, (k + 1) % 100, -1);
            }
    }
    slot = std::make_unique<LevelBackdrop>();
    readLevText(*slot, text);
    return *slot;
}

std::vector<std::pair<double, double>> queryPoints(std::size_t count)
{
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> coordinate(-100.0, 1700.0);
    std::vector<std::pair<double, double>> points(count);
    for (auto &p : points)
        p = {coordinate(rng), coordinate(rng)};
    return points;
}

// Points as a path's frames come: each a small step from the one before, turning slowly.
std::vector<std::pair<double, double>> pathPoints(std::size_t count)
{
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> turn(-0.05, 0.05);
    std::vector<std::pair<double, double>> points(count);
    double x = 800, z = 800, heading = 0;
    for (auto &p : points) {
        heading += turn(rng);
        x += 0.8 * std::cos(heading);
        z += 0.8 * std::sin(heading);
        if (x < -50 || x > 1650 || z < -50 || z > 1650)
            heading += std::numbers::pi;
        p = {x, z};
    }
    return points;
}

void sectorIndexBuild(benchmark::State &state)
{
    const LevelBackdrop &level = benchLevel(int(state.range(0)));
    for (auto _ : state) {
        SectorIndex index(level);
        benchmark::DoNotOptimize(index.wallCount());
    }
    state.SetLabel(std::to_string(level.levItems.size()) + " walls");
}
BENCHMARK(sectorIndexBuild)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A million points against the level of 10,000 walls: scattered at random (range 1 = 0) or
// along a path (range 1 = 1).
void sectorIndexMillionPoints(benchmark::State &state)
{
    const LevelBackdrop &level = benchLevel(int(state.range(0)));
    const SectorIndex index(level);
    const auto points = state.range(1) ? pathPoints(1000000) : queryPoints(1000000);
    std::vector<std::uint32_t> found;
    std::size_t hits = 0;
    for (auto _ : state) {
        for (const auto &[x, z] : points) {
            index.sectorsAt(x, z, found);
            hits += found.size();
        }
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(points.size()));
    state.SetLabel(std::to_string(level.levItems.size()) + " walls, "
                   + (state.range(1) ? "along a path" : "scattered"));
}
BENCHMARK(sectorIndexMillionPoints)
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond);

// The baseline: the rule applied to every sector of the level, on 10,000 points.
void sectorBruteForce(benchmark::State &state)
{
    const LevelBackdrop &level = benchLevel(int(state.range(0)));
    const auto points = queryPoints(10000);
    std::size_t hits = 0;
    for (auto _ : state) {
        for (const auto &[x, z] : points)
            for (const LevelSector &s : level.sectors)
                hits += sectorContains(level, s, x, z) ? 1 : 0;
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(points.size()));
    state.SetLabel(std::to_string(level.levItems.size()) + " walls");
}
BENCHMARK(sectorBruteForce)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
