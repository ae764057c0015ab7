// Whole commands of kinora-cli against the plain C programs of reference/, run side by side in
// one run: the ratio of their wall times (the shortest of a few runs of each, in turn) and what
// the command holds per item (its peak resident size less that of the same command on one item).
// A program's peak size passes to the programs it starts: run these alone (--benchmark_filter),
// not after benchmarks that leave this process large.
#include "ProcessRun.h"
#include "document/PathDocument.h"
#include "exchange/VueWriter.h"

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTimeZone>

#include <benchmark/benchmark.h>

#if defined(Q_OS_LINUX)
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <numbers>
#include <string>

using namespace kinora;

namespace {

#if defined(Q_OS_LINUX)

// Writes a file in a child process: a program's peak size passes to the programs it starts, so
// this one must never hold the big texts itself.
template<typename Write> void writeInChild(Write write)
{
    const pid_t pid = fork();
    if (pid == 0) {
        write();
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
}

void writeText(const QString &path, const std::string &text)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(text.data(), qint64(text.size()));
}

// A script of about that many frames, as the export writes it: a leg of Steps 1 writes its two
// ends.
std::string scriptText(int frames)
{
    PathDocument document;
    const int vertices = std::max(frames / 2, 1);
    document.reserve(std::size_t(vertices));
    for (int i = 0; i < vertices; ++i) {
        PathVertex v;
        v.x = i * 0.37;
        v.y = -(i % 1000) * 1.5;
        v.z = (i % 7919) * 2.25;
        v.yaw = i % 360;
        v.pitch = (i % 90) - 45;
        v.scale = 1;
        v.steps = 1;
        document.append(v);
    }
    VueExportOptions options;
    options.objectName = QStringLiteral("ship");
    options.writtenAt = QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5), QTimeZone::utc());
    options.locale = QLocale::c();
    return vueScriptText(document, options);
}

// The frame lines of a script.
long long frameLines(const std::string &text)
{
    long long n = 0;
    for (std::size_t at = text.find("transform"); at != std::string::npos;
         at = text.find("transform", at + 1))
        ++n;
    return n;
}

struct ScriptFile
{
    std::string path;
    long long frames = 0;
};

struct ScriptFiles
{
    QTemporaryDir dir;
    std::map<int, ScriptFile> files; // by the frames asked for

    const ScriptFile &script(int frames)
    {
        auto found = files.find(frames);
        if (found != files.end())
            return found->second;
        const QString path = dir.filePath(QStringLiteral("s%1.vue").arg(frames));
        writeInChild([&] {
            const std::string text = scriptText(frames);
            writeText(path, text);
            writeText(path + QStringLiteral(".frames"), std::to_string(frameLines(text)));
        });
        QFile count(path + QStringLiteral(".frames"));
        ScriptFile file {path.toStdString(), 0};
        if (count.open(QIODevice::ReadOnly))
            file.frames = count.readAll().toLongLong();
        return files[frames] = file;
    }
};

ScriptFiles &scriptFiles()
{
    static ScriptFiles files;
    return files;
}

// The whole convert of a script to a native file against the memchr scan of the script: into a
// new file (the one of the run before removed first, outside the time) and over the file of the
// run before (--force), where the system frees that file's blocks as well. The memory is that of
// the first.
void vueImportAgainstMemchrScan(benchmark::State &state)
{
    const int frames = static_cast<int>(state.range(0));
    const ScriptFile &bigFile = scriptFiles().script(frames);
    const std::string &big = bigFile.path;
    const std::string &small = scriptFiles().script(1).path;
    const QString outPath = scriptFiles().dir.filePath(QStringLiteral("out.knr"));
    const std::string out = outPath.toStdString();
    const std::string replaced
        = scriptFiles().dir.filePath(QStringLiteral("replaced.knr")).toStdString();
    // The file the replacing runs replace is as large from the first run.
    bench::runProcess({KINORA_CLI_PATH, "convert", big, replaced, "--force"});
    for (auto _ : state) {
        // The import as convert makes it, the native file it writes included.
        const std::vector<bench::ProcessRun> runs
            = bench::fastestRuns({{KINORA_CLI_PATH, "convert", big, out},
                                  {KINORA_MEMCHR_LINES_PATH, big},
                                  {KINORA_CLI_PATH, "convert", small, out},
                                  {KINORA_CLI_PATH, "convert", big, replaced, "--force"}},
                                 3, [&](std::size_t) { QFile::remove(outPath); });
        if (runs.empty()) {
            state.SkipWithError("a program failed");
            return;
        }
        state.counters["ratio"] = runs[0].seconds / runs[1].seconds;
        state.counters["ratio_replacing"] = runs[3].seconds / runs[1].seconds;
        state.counters["import_ms"] = runs[0].seconds * 1e3;
        state.counters["replacing_ms"] = runs[3].seconds * 1e3;
        state.counters["memchr_ms"] = runs[1].seconds * 1e3;
        state.counters["bytes_per_frame"]
            = double(runs[0].peakBytes - runs[2].peakBytes) / double(bigFile.frames);
        state.counters["frames"] = double(bigFile.frames);
    }
}
BENCHMARK(vueImportAgainstMemchrScan)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Arg(2'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// A level of that many walls: sectors of 8 vertices and 8 walls each, on layers -4 ... 4.
std::string levelText(int walls)
{
    std::string t = "LEV 2.1\r\nLEVELNAME BENCH\r\n";
    const int sectors = std::max(walls / 8, 1);
    t += "NUMSECTORS " + std::to_string(sectors) + "\r\n";
    for (int s = 0; s < sectors; ++s) {
        t += "SECTOR " + std::to_string(s) + "\r\n NAME\r\n AMBIENT 31\r\n FLOOR ALTITUDE 0.00\r\n";
        t += " LAYER " + std::to_string(s % 9 - 4) + "\r\n VERTICES 8\r\n";
        for (int v = 0; v < 8; ++v)
            t += "  X: " + std::to_string(s * 10 + v) + ".00 Z: -" + std::to_string(v * 3)
                + ".50 #  " + std::to_string(v) + "\r\n";
        t += " WALLS 8\r\n";
        for (int w = 0; w < 8; ++w)
            t += "  WALL LEFT:  " + std::to_string(w) + " RIGHT:  " + std::to_string((w + 1) % 8)
                + " MID:   3  0.00  0.00 0 TOP:   0  0.00  0.00 0 BOT:   0  0.00  0.00 0 "
                  "SIGN: -1 0.00 0.00 ADJOIN: "
                + (w % 3 == 0 ? std::to_string(s + 1) : std::string("-1"))
                + " MIRROR: -1 WALK: -1 FLAGS: 0 0 0 LIGHT: 0\r\n";
    }
    return t;
}

void levReadingAgainstMemchrScan(benchmark::State &state)
{
    const int walls = static_cast<int>(state.range(0));
    ScriptFiles &files = scriptFiles();
    const QString big = files.dir.filePath(QStringLiteral("big.lev"));
    const QString small = files.dir.filePath(QStringLiteral("small.lev"));
    writeInChild([&] {
        writeText(big, levelText(walls));
        writeText(small, levelText(8));
    });
    for (auto _ : state) {
        const std::vector<bench::ProcessRun> runs
            = bench::fastestRuns({{KINORA_CLI_PATH, "lev", big.toStdString()},
                                  {KINORA_MEMCHR_LINES_PATH, big.toStdString()},
                                  {KINORA_CLI_PATH, "lev", small.toStdString()}},
                                 3);
        if (runs.empty()) {
            state.SkipWithError("a program failed");
            return;
        }
        state.counters["ratio"] = runs[0].seconds / runs[1].seconds;
        state.counters["lev_ms"] = runs[0].seconds * 1e3;
        state.counters["memchr_ms"] = runs[1].seconds * 1e3;
        state.counters["bytes_per_wall"]
            = double(runs[0].peakBytes - runs[2].peakBytes) / double(walls - 8);
    }
}
BENCHMARK(levReadingAgainstMemchrScan)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// A level of that many walls in octagons of 8, side by side in a square on layer 0, floors at
// 0 and ceilings at 100; the side of the square in octagons.
int octagonLevelText(int walls, std::string &t)
{
    const int sectors = std::max(walls / 8, 1);
    const int side = static_cast<int>(std::ceil(std::sqrt(double(sectors))));
    t = "LEV 2.1\r\nLEVELNAME BENCH\r\nNUMSECTORS " + std::to_string(sectors) + "\r\n";
    char line[96];
    for (int s = 0; s < sectors; ++s) {
        const int row = s / side;
        t += "SECTOR " + std::to_string(s)
            + "\r\n NAME\r\n AMBIENT 31\r\n FLOOR ALTITUDE 0.00\r\n CEILING ALTITUDE -100.00\r\n"
              " LAYER 0\r\n VERTICES 8\r\n";
        for (int v = 0; v < 8; ++v) {
            const double a = v * std::numbers::pi / 4;
            std::snprintf(line, sizeof line, "  X: %.2f Z: %.2f #  %d\r\n",
                          (s % side) * 20 + 9 * std::cos(a), row * 20 + 9 * std::sin(a), v);
            t += line;
        }
        t += " WALLS 8\r\n";
        for (int w = 0; w < 8; ++w)
            t += "  WALL LEFT:  " + std::to_string(w) + " RIGHT:  " + std::to_string((w + 1) % 8)
                + " MID:   3  0.00  0.00 0 TOP:   0  0.00  0.00 0 BOT:   0  0.00  0.00 0 "
                  "SIGN: -1 0.00 0.00 ADJOIN: -1 MIRROR: -1 WALK: -1 FLAGS: 0 0 0 LIGHT: 0\r\n";
    }
    return side;
}

// A script of that many transform lines, each inside one of the octagons, between its floor and
// ceiling, the octagons taken in a scattered order.
std::string octagonScriptText(int lines, int octagons, int side)
{
    std::string t = "vue 1\r\n";
    char line[160];
    for (int i = 0; i < lines; ++i) {
        const int s = int((std::int64_t(i) * 7919) % octagons);
        const int row = s / side;
        std::snprintf(line, sizeof line,
                      "transform \"ship\" 1.0000 0.0000 0.0000 0.0000 1.0000 0.0000 0.0000 0.0000 "
                      "1.0000 %.4f %.4f 10.0000\r\n",
                      double((s % side) * 20 + i % 7 - 3), double(row * 20 + i % 5 - 2));
        t += line;
    }
    return t;
}

// check --lev of a script in a level of 1M walls, against the plain C checker of reference/ (one
// fgets and sscanf per line, a uniform grid of the sectors), which reads the same two files and
// tests the point of each transform line against the sectors of its cell. Every frame lies in a
// sector, so check prints no problem; it samples two frames per line (each leg's two ends).
void checkAgainstGridChecker(benchmark::State &state)
{
    const int count = static_cast<int>(state.range(0));
    ScriptFiles &files = scriptFiles();
    const QString scriptPath = files.dir.filePath(QStringLiteral("check.vue"));
    const std::string script = scriptPath.toStdString();
    const QString level = files.dir.filePath(QStringLiteral("check.lev"));
    writeInChild([&] {
        std::string text;
        const int side = octagonLevelText(count, text);
        writeText(level, text);
        writeText(scriptPath, octagonScriptText(count, std::max(count / 8, 1), side));
    });
    for (auto _ : state) {
        const std::vector<bench::ProcessRun> runs
            = bench::fastestRuns({{KINORA_CLI_PATH, "check", script, "--lev", level.toStdString()},
                                  {KINORA_GRID_CHECKER_PATH, script, level.toStdString()}},
                                 3);
        if (runs.empty()) {
            state.SkipWithError("a program failed");
            return;
        }
        state.counters["ratio"] = runs[0].seconds / runs[1].seconds;
        state.counters["check_ms"] = runs[0].seconds * 1e3;
        state.counters["grid_checker_ms"] = runs[1].seconds * 1e3;
    }
}
BENCHMARK(checkAgainstGridChecker)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->Iterations(1);

// An archive of one entry of 64 MB, copied out by gob extract and by cp (the whole archive, 8
// bytes header and 25 of directory more), and by cp followed by sync of the copy.
void gobExtractAgainstCp(benchmark::State &state)
{
    ScriptFiles &files = scriptFiles();
    const QString archive = files.dir.filePath(QStringLiteral("big.gob"));
    constexpr std::uint32_t size = 64u << 20;
    {
        QFile file(archive);
        file.open(QIODevice::WriteOnly);
        const auto u32 = [](std::uint32_t v) {
            const char b[4] = {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
            return QByteArray(b, 4);
        };
        file.write("GOB\n" + u32(8 + size));
        QByteArray piece(1 << 20, '\0');
        for (int i = 0; i < piece.size(); ++i)
            piece[i] = char('a' + i % 26);
        for (std::uint32_t k = 0; k < size / piece.size(); ++k)
            file.write(piece);
        QByteArray name("BIG.DAT");
        name.resize(13, '\0');
        file.write(u32(1) + u32(8) + u32(size) + name);
    }
    const std::string in = archive.toStdString();
    const std::string out = files.dir.filePath(QStringLiteral("out.dat")).toStdString();
    const std::string copy = files.dir.filePath(QStringLiteral("copy.dat")).toStdString();
    for (auto _ : state) {
        const std::vector<bench::ProcessRun> runs = bench::fastestRuns(
            {{KINORA_CLI_PATH, "gob", "extract", in, "BIG.DAT", out, "--force"},
             {"/bin/cp", in, copy},
             {"/bin/sh", "-c", "cp \"$0\" \"$1\" && sync \"$1\"", in, copy}},
            3);
        if (runs.empty()) {
            state.SkipWithError("a program failed");
            return;
        }
        state.counters["ratio"] = runs[0].seconds / runs[1].seconds;
        state.counters["extract_ms"] = runs[0].seconds * 1e3;
        state.counters["cp_ms"] = runs[1].seconds * 1e3;
        // gob extract has the system store the data before it replaces the file; cp does not.
        state.counters["ratio_to_cp_and_sync"] = runs[0].seconds / runs[2].seconds;
        state.counters["extract_peak_MB"] = double(runs[0].peakBytes) / 1e6;
    }
}
BENCHMARK(gobExtractAgainstCp)->Unit(benchmark::kMillisecond)->Iterations(1);

#endif

} // namespace
