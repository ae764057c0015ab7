// Game file exchange: formatFixed() against snprintf, VUE export against a writer that calls
// snprintf once per number, VUE import against one sscanf per line and a bare memchr line scan,
// and LEV reading of a large generated level.

#include "common/Strings.h"
#include "document/LegGeometry.h"
#include "exchange/VueImport.h"
#include "exchange/VueReader.h"
#include "exchange/VueWriter.h"
#include "level/LevelBackdrop.h"

#include <QIODevice>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

using namespace kinora;

namespace {

// Numbers as a script holds them: matrix elements in -1..1, positions in the thousands.
const std::vector<double> &sampleValues()
{
    // Made on the first call and kept. The fixed seed gives both formatting benchmarks the same
    // numbers in every run.
    static const std::vector<double> values = [] {
        std::mt19937_64 rng(42);
        std::uniform_real_distribution<double> unit(-1.0, 1.0);
        std::uniform_real_distribution<double> world(-8000.0, 8000.0);
        std::vector<double> v(4096);
        // Every fourth value is a position, as at indexes 3, 7 and 11: 1,024 positions among 3,072
        // matrix elements.
        for (std::size_t i = 0; i < v.size(); ++i)
            v[i] = i % 4 == 3 ? world(rng) : unit(rng);
        return v;
    }();
    return values;
}

// The string is cleared and not made anew, so it keeps its capacity and the loop times the
// formatting without an allocation for each number.
void formattingFixedFivePlaces(benchmark::State &state)
{
    const auto &values = sampleValues();
    std::string out;
    for (auto _ : state) {
        for (const double v : values) {
            out.clear();
            appendFormatFixed(out, v, 5);
            benchmark::DoNotOptimize(out.data());
        }
    }
    // Counts numbers, not passes, so the rate can be set directly beside that of
    // snprintfFivePlaces.
    state.SetItemsProcessed(state.iterations() * std::int64_t(values.size()));
}
BENCHMARK(formattingFixedFivePlaces);

void snprintfFivePlaces(benchmark::State &state)
{
    const auto &values = sampleValues();
    // Ample for these samples: the longest, such as -8000.00000, takes 11 characters and the
    // terminator.
    char buf[64];
    for (auto _ : state) {
        for (const double v : values) {
            benchmark::DoNotOptimize(std::snprintf(buf, sizeof buf, "%.5f", v));
            benchmark::DoNotOptimize(buf);
        }
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(values.size()));
}
BENCHMARK(snprintfFivePlaces);

// A device that counts and drops what is written.
class NullDevice : public QIODevice
{
public:
    // Opened here because QIODevice refuses to write to a device that is not open.
    NullDevice() { open(QIODevice::WriteOnly); }
    qint64 written = 0;

protected:
    qint64 readData(char *, qint64) override { return -1; }
    // Reports the whole size as taken; a smaller number would mean a partial write to the caller.
    qint64 writeData(const char *, qint64 size) override
    {
        written += size;
        return size;
    }
};

// 1,000 legs of 1,000 steps: about a million frames, every leg kind in turn.
const PathDocument &exportPath()
{
    // Made once and shared by the exports and, through importText(), by the imports. The draws
    // follow one another in a fixed order, so adding or moving one changes every later value and
    // with it what all these benchmarks measure.
    static const PathDocument doc = [] {
        PathDocument d;
        std::mt19937_64 rng(7);
        std::uniform_real_distribution<double> world(-8000.0, 8000.0);
        std::uniform_real_distribution<double> angle(0.0, 360.0);
        // Runs to 1000 inclusive: 1,001 vertices are needed for 1,000 legs.
        for (int i = 0; i <= 1000; ++i) {
            PathVertex v;
            v.x = world(rng);
            v.y = world(rng) / 10.0;
            v.z = world(rng);
            v.pitch = angle(rng) / 8;
            v.yaw = angle(rng);
            v.roll = angle(rng) / 8;
            v.scale = 1.0;
            // A leg has one frame more than its steps, so 999 gives 1,000 frames a leg and
            // 1,000,000 in all.
            v.steps = 999;
            // With the next line the kinds repeat every four vertices: 0 is plain, 1 Bézier, 2
            // gradiated and 3 both.
            v.isBezier = i % 2 == 1;
            v.gradiated = i % 4 >= 2;
            v.bezierMagnitude = 200;
            d.append(v);
        }
        return d;
    }();
    return doc;
}

// Each vertex but the last starts a leg and holds its steps, so the last one's steps do not count.
// A path of no vertices or one has no frames.
std::int64_t frameCount(const PathDocument &doc)
{
    std::int64_t frames = 0;
    for (int i = 0; i + 1 < doc.count(); ++i)
        frames += doc.vertex(i).steps + 1;
    return frames;
}

// The fixed time and the C locale keep the clock and the user's language settings out of the
// script. The object's name must match the one that SnprintfVueWriter writes, or the two exports
// would differ in length.
VueExportOptions benchOptions()
{
    VueExportOptions o;
    o.objectName = QStringLiteral("ship");
    o.writtenAt = QDateTime::fromSecsSinceEpoch(0);
    o.locale = QLocale::c();
    return o;
}

void exportingVue(benchmark::State &state)
{
    const PathDocument &doc = exportPath();
    for (auto _ : state) {
        NullDevice sink;
        // The check is inside the timed loop, so its cost counts as part of the export.
        checkVueExport(doc, benchOptions());
        VueWriter writer(benchOptions(), &sink);
        writer.writeDocument(doc);
        // Flushed before the count is read, so that the sink has received what the writer still
        // held.
        writer.flush();
        benchmark::DoNotOptimize(sink.written);
    }
    state.SetItemsProcessed(state.iterations() * frameCount(doc));
}
BENCHMARK(exportingVue)->Unit(benchmark::kMillisecond)->Iterations(3);

// The size the export dialog and kinora-cli check before writing the same script: a fixed number
// of frames measured, whatever the script's length.
void estimatingVueSize(benchmark::State &state)
{
    const PathDocument &doc = exportPath();
    for (auto _ : state)
        benchmark::DoNotOptimize(estimateVueScriptSize(doc, benchOptions()));
    // Credits all the frames of the script although only some are measured, which puts the rate on
    // the same scale as that of exportingVue.
    state.SetItemsProcessed(state.iterations() * frameCount(doc));
}
BENCHMARK(estimatingVueSize)->Unit(benchmark::kMillisecond);

// The same script written the plain way: the same sampling, snprintf for every number.
class SnprintfVueWriter
{
public:
    // Keeps only a pointer: the caller owns the sink, and it must outlive the writer.
    explicit SnprintfVueWriter(QIODevice *sink)
        : m_sink(sink)
    { }

    // Takes and writes the position as x, z, y, not x, y, z; the sscanf reading below expects the
    // same order.
    void frame(double pitch, double yaw, double roll, double scale, double x, double z, double y)
    {
        const auto m = transformMatrix(pitch, yaw, roll, scale);
        append("transform \"ship\"");
        for (const double e : m)
            number(e);
        number(x);
        number(z);
        number(y);
        append("\r\n");
        // Past 1,048,576 characters the text goes to the sink in one write, and the string keeps
        // its capacity for the next block. What remains below that waits for finish().
        if (m_buf.size() > (1 << 20)) {
            m_sink->write(m_buf.data(), qint64(m_buf.size()));
            m_buf.clear();
        }
    }

    // Writes the leg from a to b, whose kind and steps are those of a. The loop takes both ends,
    // so n steps give n + 1 frames.
    void leg(const PathVertex &a, const PathVertex &b)
    {
        const int n = a.steps;
        const LegStep x(a.x, b.x, n), y(a.y, b.y, n), z(a.z, b.z, n);
        const LegStep p(a.pitch, b.pitch, n), w(a.yaw, b.yaw, n), r(a.roll, b.roll, n),
            s(a.scale, b.scale, n);
        const BezierControlPoints cp = bezierLegControlPoints(a, b);
        BezierParameter t(n);
        for (int c = 0; c <= n; ++c) {
            double fx = x.at(c), fz = z.at(c);
            // The curve replaces only x and z; the height still comes from its own steps between
            // the two vertices.
            if (a.isBezier) {
                const WorldPoint q = bezierPointAt(cp, t.t());
                fx = q.x;
                fz = q.z;
            }
            // A leg that is not gradiated keeps the angles and the scale of its first vertex in
            // every frame; only its position moves.
            if (a.gradiated)
                frame(p.at(c), w.at(c), r.at(c), s.at(c), fx, fz, y.at(c));
            else
                frame(a.pitch, a.yaw, a.roll, a.scale, fx, fz, y.at(c));
            // Advanced once a frame whatever the kind of leg, so that the parameter stays in step
            // with c.
            t.advance();
        }
    }

    // To be called after the last leg, or the text still in the buffer never reaches the sink.
    void finish() { m_sink->write(m_buf.data(), qint64(m_buf.size())); }

private:
    void append(const char *text) { m_buf += text; }
    void number(double v)
    {
        // Room for any finite double: the largest has 309 digits before the point, which with the
        // space, sign, point, five decimals and terminator makes 318. So n stays below the size
        // and the append reads only what was written.
        char buf[400];
        const int n = std::snprintf(buf, sizeof buf, " %.5f", v);
        m_buf.append(buf, std::size_t(n));
    }

    QIODevice *m_sink;
    std::string m_buf;
};

void exportingVueWithSnprintf(benchmark::State &state)
{
    const PathDocument &doc = exportPath();
    for (auto _ : state) {
        NullDevice sink;
        SnprintfVueWriter writer(&sink);
        for (int i = 0; i + 1 < doc.count(); ++i)
            writer.leg(doc.vertex(i), doc.vertex(i + 1));
        writer.finish();
        benchmark::DoNotOptimize(sink.written);
    }
    state.SetItemsProcessed(state.iterations() * frameCount(doc));
}
BENCHMARK(exportingVueWithSnprintf)->Unit(benchmark::kMillisecond)->Iterations(3);

// The script of exportPath() as text, about a million frame lines.
const std::string &importText()
{
    // Callers fetch it before their loops, so the export that makes it on the first call is not
    // timed.
    static const std::string text = vueScriptText(exportPath(), benchOptions());
    return text;
}

// Reports bytes of the same text as the other import benchmarks, so their rates can be compared
// directly. The document is new in each pass, since reading into the last one could start from its
// contents.
void importingVue(benchmark::State &state)
{
    const std::string &text = importText();
    for (auto _ : state) {
        PathDocument doc;
        readVueText(doc, text);
        benchmark::DoNotOptimize(doc.count());
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(text.size()));
}
BENCHMARK(importingVue)->Unit(benchmark::kMillisecond);

// The same script with every frame's matrix turned back into Pitch, Yaw, Roll and Scale, on as
// many threads as the import takes (the argument: 0) or on the calling thread only (1).
void importingVueKeepingOrientation(benchmark::State &state)
{
    const std::string &text = importText();
    VueImportOptions options;
    options.keepOrientation = true;
    options.threads = static_cast<int>(state.range(0));
    std::int64_t approximated = 0;
    for (auto _ : state) {
        PathDocument doc;
        // Overwritten and not added up, so the counter shows the frames of one pass whatever the
        // number of passes.
        approximated = readVueScript(doc, text, options).approximatedFrames;
        benchmark::DoNotOptimize(doc.count());
    }
    state.counters["approximated"] = static_cast<double>(approximated);
    state.SetBytesProcessed(state.iterations() * std::int64_t(text.size()));
}
// Timed by the real clock because the CPU time covers the calling thread alone, and work handed to
// other threads would seem to cost nothing.
BENCHMARK(importingVueKeepingOrientation)
    ->ArgName("threads")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Folding back the script of importingVue (a million frames of legs of every kind whose values
// are any doubles): to be compared with importingVue in the same run.
void importingVueFolded(benchmark::State &state)
{
    const std::string &text = importText();
    VueImportOptions options;
    options.fold = true;
    for (auto _ : state) {
        PathDocument doc;
        const VueImportReport report = readVueScript(doc, text, options);
        benchmark::DoNotOptimize(doc.count());
        // The counters show what the folding found, so that a change in speed can be told from a
        // change in result.
        state.counters["legs"]
            = static_cast<double>(report.straightLegs + report.gradiatedLegs + report.bezierLegs);
        state.counters["bezier"] = static_cast<double>(report.bezierLegs);
        state.counters["off"] = static_cast<double>(report.framesNotReproduced);
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(text.size()));
}
BENCHMARK(importingVueFolded)->Unit(benchmark::kMillisecond);

// One sscanf per line, as game engines read frames (each line copied out and terminated first,
// since sscanf measures the whole remaining string).
void importingVueWithSscanf(benchmark::State &state)
{
    const std::string &text = importText();
    for (auto _ : state) {
        std::vector<PathVertex> vertices;
        const char *p = text.data();
        const char *end = p + text.size();
        char line[512];
        while (p < end) {
            const char *nl = static_cast<const char *>(std::memchr(p, '\n', std::size_t(end - p)));
            const char *stop = nl ? nl : end;
            // A longer line is cut to 511 characters, which leaves room for the terminator.
            const std::size_t len = std::min<std::size_t>(std::size_t(stop - p), sizeof line - 1);
            std::memcpy(line, p, len);
            line[len] = 0;
            // The format matches and drops the quoted name and nine matrix numbers, then stores x,
            // z and y. Fields with %* are not counted, so a full match returns 3; a line of any
            // other shape adds no vertex.
            PathVertex v;
            // The plain reading that the reader is measured against.
            // NOLINTNEXTLINE(bugprone-unchecked-string-to-number-conversion)
            if (std::sscanf(line,
                            "transform \"%*[^\"]\" %*f %*f %*f %*f %*f %*f %*f %*f %*f %lf %lf %lf",
                            &v.x, &v.z, &v.y)
                == 3) {
                v.scale = 1;
                v.steps = 1;
                vertices.push_back(v);
            }
            p = stop + 1;
        }
        benchmark::DoNotOptimize(vertices.size());
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(text.size()));
}
BENCHMARK(importingVueWithSscanf)->Unit(benchmark::kMillisecond);

// Only finds the line ends and reads no numbers, which shows how much of an import's time the scan
// alone would take.
void scanningVueLinesWithMemchr(benchmark::State &state)
{
    const std::string &text = importText();
    for (auto _ : state) {
        std::size_t lines = 0;
        const char *p = text.data();
        const char *end = p + text.size();
        while (p < end) {
            const char *nl = static_cast<const char *>(std::memchr(p, '\n', std::size_t(end - p)));
            // Counted before the test for a line end, so a last line without one counts too:
            // "a\nb" gives 2 and "a\n" gives 1.
            ++lines;
            if (!nl)
                break;
            p = nl + 1;
        }
        benchmark::DoNotOptimize(lines);
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(text.size()));
}
BENCHMARK(scanningVueLinesWithMemchr)->Unit(benchmark::kMillisecond);

// What the import cannot go below: storing as many vertices in a new document, without reading.
void storingImportedVertices(benchmark::State &state)
{
    // Read once, outside the timing, only to learn how many vertices the script gives.
    PathDocument read;
    readVueText(read, importText());
    const int count = read.count();
    for (auto _ : state) {
        PathDocument doc;
        // Reserved at once, so that the loop does not pay for growing the list.
        doc.reserve(static_cast<std::size_t>(count));
        PathVertex v;
        v.scale = 1.0;
        v.steps = 1;
        for (int i = 0; i < count; ++i) {
            v.x = i;
            doc.append(v);
        }
        benchmark::DoNotOptimize(doc.count());
    }
    // Uses the size of the script although none of it is read here, so the rate can stand beside
    // those of the imports.
    state.SetBytesProcessed(state.iterations() * std::int64_t(importText().size()));
}
BENCHMARK(storingImportedVertices)->Unit(benchmark::kMillisecond);

// 20,000 sectors of 8 vertices and 8 walls each, on layers -4 ... 4.
const std::string &levelText()
{
    static const std::string text = [] {
        std::string t = "LEV 2.1\r\nLEVELNAME BENCH\r\nNUMSECTORS 20000\r\n";
        for (int s = 0; s < 20000; ++s) {
            t += "SECTOR " + std::to_string(s)
                + "\r\n NAME\r\n AMBIENT 31\r\n FLOOR ALTITUDE 0.00\r\n";
            // Cycles through nine layers: sector 0 is on -4, sector 8 on 4 and sector 9 on -4
            // again.
            t += " LAYER " + std::to_string(s % 9 - 4) + "\r\n VERTICES 8\r\n";
            // Sectors start 10 units apart in X: vertex 3 of sector 2 is at X 23.00, Z -10.50.
            for (int v = 0; v < 8; ++v)
                t += "  X: " + formatFixed(s * 10.0 + v, 2) + " Z: " + formatFixed(v * -3.5, 2)
                    + " #  " + std::to_string(v) + "\r\n";
            t += " WALLS 8\r\n";
            // The remainder closes the ring, as wall 7 runs from vertex 7 back to vertex 0. Walls
            // 0, 3 and 6 adjoin another sector; the others have -1.
            for (int w = 0; w < 8; ++w)
                t += "  WALL LEFT:  " + std::to_string(w)
                    + " RIGHT:  " + std::to_string((w + 1) % 8)
                    + " MID:   3  0.00  0.00 0 TOP:   0  0.00  0.00 0 BOT:   0  0.00  0.00 0 "
                      "SIGN: -1 0.00 0.00 ADJOIN: "
                    + (w % 3 == 0 ? std::to_string(s + 1) : std::string("-1"))
                    + " MIRROR: -1 WALK: -1 FLAGS: 0 0 0 LIGHT: 0\r\n";
        }
        return t;
    }();
    return text;
}

void readingLevel(benchmark::State &state)
{
    const std::string &text = levelText();
    for (auto _ : state) {
        LevelBackdrop backdrop;
        readLevText(backdrop, text);
        benchmark::DoNotOptimize(backdrop.levItems.size());
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(text.size()));
    // 20,000 sectors times 8, so this must follow any change to the counts in levelText().
    state.SetItemsProcessed(state.iterations() * 160000);
}
BENCHMARK(readingLevel)->Unit(benchmark::kMillisecond);

} // namespace
