// Game file exchange: FormatFixed against snprintf, VUE export against a writer that calls
// snprintf once per number, VUE import against one sscanf per line and a bare memchr line scan,
// and LEV reading of a large generated level.

#include "document/LegGeometry.h"
#include "exchange/LevelBackdrop.h"
#include "exchange/Strings.h"
#include "exchange/VueReader.h"
#include "exchange/VueWriter.h"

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
const std::vector<double> &SampleValues()
{
    static const std::vector<double> values = [] {
        std::mt19937_64 rng(42);
        std::uniform_real_distribution<double> unit(-1.0, 1.0);
        std::uniform_real_distribution<double> world(-8000.0, 8000.0);
        std::vector<double> v(4096);
        for (std::size_t i = 0; i < v.size(); ++i)
            v[i] = i % 4 == 3 ? world(rng) : unit(rng);
        return v;
    }();
    return values;
}

void BM_FormatFixed5(benchmark::State &state)
{
    const auto &values = SampleValues();
    std::string out;
    for (auto _ : state) {
        for (const double v : values) {
            out.clear();
            AppendFormatFixed(out, v, 5);
            benchmark::DoNotOptimize(out.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(values.size()));
}
BENCHMARK(BM_FormatFixed5);

void BM_Snprintf5(benchmark::State &state)
{
    const auto &values = SampleValues();
    char buf[64];
    for (auto _ : state) {
        for (const double v : values) {
            benchmark::DoNotOptimize(std::snprintf(buf, sizeof buf, "%.5f", v));
            benchmark::DoNotOptimize(buf);
        }
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(values.size()));
}
BENCHMARK(BM_Snprintf5);

// A device that counts and drops what is written.
class NullDevice : public QIODevice
{
public:
    NullDevice() { open(QIODevice::WriteOnly); }
    qint64 written = 0;

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *, qint64 size) override
    {
        written += size;
        return size;
    }
};

// 1,000 legs of 1,000 steps: about a million frames, every leg kind in turn.
const PathDocument &ExportPath()
{
    static const PathDocument doc = [] {
        PathDocument d;
        std::mt19937_64 rng(7);
        std::uniform_real_distribution<double> world(-8000.0, 8000.0);
        std::uniform_real_distribution<double> angle(0.0, 360.0);
        for (int i = 0; i <= 1000; ++i) {
            TVUEVertex v;
            v.X = world(rng);
            v.Y = world(rng) / 10;
            v.Z = world(rng);
            v.Pitch = angle(rng) / 8;
            v.Yaw = angle(rng);
            v.Roll = angle(rng) / 8;
            v.Scale = 1.0;
            v.Steps = 999;
            v.IsBezier = i % 2 == 1;
            v.Gradiated = i % 4 >= 2;
            v.BezierMagnitude = 200;
            d.Append(v);
        }
        return d;
    }();
    return doc;
}

std::int64_t FrameCount(const PathDocument &doc)
{
    std::int64_t frames = 0;
    for (int i = 0; i + 1 < doc.Count(); ++i)
        frames += doc.Vertex(i).Steps + 1;
    return frames;
}

VueExportOptions BenchOptions()
{
    VueExportOptions o;
    o.ObjectName = QStringLiteral("ship");
    o.WrittenAt = QDateTime::fromSecsSinceEpoch(0);
    o.Locale = QLocale::c();
    return o;
}

void BM_VueExport(benchmark::State &state)
{
    const PathDocument &doc = ExportPath();
    for (auto _ : state) {
        NullDevice sink;
        CheckVUEExport(doc, BenchOptions());
        VueWriter writer(BenchOptions(), &sink);
        writer.WriteDocument(doc);
        writer.Flush();
        benchmark::DoNotOptimize(sink.written);
    }
    state.SetItemsProcessed(state.iterations() * FrameCount(doc));
}
BENCHMARK(BM_VueExport)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same script written the plain way: the same sampling, snprintf for every number.
class SnprintfVueWriter
{
public:
    explicit SnprintfVueWriter(QIODevice *sink)
        : m_sink(sink)
    { }

    void Frame(double pitch, double yaw, double roll, double scale, double x, double z, double y)
    {
        const auto m = TransformMatrix(pitch, yaw, roll, scale);
        Append("transform \"ship\"");
        for (const double e : m)
            Number(e);
        Number(x);
        Number(z);
        Number(y);
        Append("\r\n");
        if (m_buf.size() > (1 << 20)) {
            m_sink->write(m_buf.data(), qint64(m_buf.size()));
            m_buf.clear();
        }
    }

    void Leg(const TVUEVertex &a, const TVUEVertex &b)
    {
        const int n = a.Steps;
        const LegStep x(a.X, b.X, n), y(a.Y, b.Y, n), z(a.Z, b.Z, n);
        const LegStep p(a.Pitch, b.Pitch, n), w(a.Yaw, b.Yaw, n), r(a.Roll, b.Roll, n),
            s(a.Scale, b.Scale, n);
        const BezierControlPoints cp = BezierLegControlPoints(a, b);
        BezierParameter t(n);
        for (int c = 0; c <= n; ++c) {
            double fx = x.at(c), fz = z.at(c);
            if (a.IsBezier) {
                const WorldPoint q = BezierPointAt(cp, t.t());
                fx = q.X;
                fz = q.Z;
            }
            if (a.Gradiated)
                Frame(p.at(c), w.at(c), r.at(c), s.at(c), fx, fz, y.at(c));
            else
                Frame(a.Pitch, a.Yaw, a.Roll, a.Scale, fx, fz, y.at(c));
            t.advance();
        }
    }

    void Finish() { m_sink->write(m_buf.data(), qint64(m_buf.size())); }

private:
    void Append(const char *text) { m_buf += text; }
    void Number(double v)
    {
        char buf[400];
        const int n = std::snprintf(buf, sizeof buf, " %.5f", v);
        m_buf.append(buf, std::size_t(n));
    }

    QIODevice *m_sink;
    std::string m_buf;
};

void BM_VueExportSnprintf(benchmark::State &state)
{
    const PathDocument &doc = ExportPath();
    for (auto _ : state) {
        NullDevice sink;
        SnprintfVueWriter writer(&sink);
        for (int i = 0; i + 1 < doc.Count(); ++i)
            writer.Leg(doc.Vertex(i), doc.Vertex(i + 1));
        writer.Finish();
        benchmark::DoNotOptimize(sink.written);
    }
    state.SetItemsProcessed(state.iterations() * FrameCount(doc));
}
BENCHMARK(BM_VueExportSnprintf)->Unit(benchmark::kMillisecond)->Iterations(3);

// The script of ExportPath as text, about a million frame lines.
const std::string &ImportText()
{
    static const std::string text = VUEScriptText(ExportPath(), BenchOptions());
    return text;
}

void BM_VueImport(benchmark::State &state)
{
    const std::string &text = ImportText();
    for (auto _ : state) {
        PathDocument doc;
        ReadVUEText(doc, text);
        benchmark::DoNotOptimize(doc.Count());
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(text.size()));
}
BENCHMARK(BM_VueImport)->Unit(benchmark::kMillisecond);

// One sscanf per line, as game engines read frames (each line copied out and terminated first,
// since sscanf measures the whole remaining string).
void BM_VueImportSscanf(benchmark::State &state)
{
    const std::string &text = ImportText();
    for (auto _ : state) {
        std::vector<TVUEVertex> vertices;
        const char *p = text.data();
        const char *end = p + text.size();
        char line[512];
        while (p < end) {
            const char *nl = static_cast<const char *>(std::memchr(p, '\n', std::size_t(end - p)));
            const char *stop = nl ? nl : end;
            const std::size_t len = std::min<std::size_t>(std::size_t(stop - p), sizeof line - 1);
            std::memcpy(line, p, len);
            line[len] = 0;
            TVUEVertex v;
            if (std::sscanf(line,
                            "transform \"%*[^\"]\" %*f %*f %*f %*f %*f %*f %*f %*f %*f %lf %lf %lf",
                            &v.X, &v.Z, &v.Y)
                == 3) {
                v.Scale = 1;
                v.Steps = 1;
                vertices.push_back(v);
            }
            p = stop + 1;
        }
        benchmark::DoNotOptimize(vertices.size());
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(text.size()));
}
BENCHMARK(BM_VueImportSscanf)->Unit(benchmark::kMillisecond);

void BM_VueImportMemchrScan(benchmark::State &state)
{
    const std::string &text = ImportText();
    for (auto _ : state) {
        std::size_t lines = 0;
        const char *p = text.data();
        const char *end = p + text.size();
        while (p < end) {
            const char *nl = static_cast<const char *>(std::memchr(p, '\n', std::size_t(end - p)));
            ++lines;
            if (!nl)
                break;
            p = nl + 1;
        }
        benchmark::DoNotOptimize(lines);
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(text.size()));
}
BENCHMARK(BM_VueImportMemchrScan)->Unit(benchmark::kMillisecond);

// What the import cannot go below: storing as many vertices in a new document, without reading.
void BM_VueImportVertexStore(benchmark::State &state)
{
    PathDocument read;
    ReadVUEText(read, ImportText());
    const int count = read.Count();
    for (auto _ : state) {
        PathDocument doc;
        doc.Reserve(static_cast<std::size_t>(count));
        TVUEVertex v;
        v.Scale = 1.0;
        v.Steps = 1;
        for (int i = 0; i < count; ++i) {
            v.X = i;
            doc.Append(v);
        }
        benchmark::DoNotOptimize(doc.Count());
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(ImportText().size()));
}
BENCHMARK(BM_VueImportVertexStore)->Unit(benchmark::kMillisecond);

// 20,000 sectors of 8 vertices and 8 walls each, on layers -4 ... 4.
const std::string &LevelText()
{
    static const std::string text = [] {
        std::string t = "LEV 2.1\r\nLEVELNAME BENCH\r\nNUMSECTORS 20000\r\n";
        for (int s = 0; s < 20000; ++s) {
            t += "SECTOR " + std::to_string(s)
                + "\r\n NAME\r\n AMBIENT 31\r\n FLOOR ALTITUDE 0.00\r\n";
            t += " LAYER " + std::to_string(s % 9 - 4) + "\r\n VERTICES 8\r\n";
            for (int v = 0; v < 8; ++v)
                t += "  X: " + FormatFixed(s * 10.0 + v, 2) + " Z: " + FormatFixed(v * -3.5, 2)
                    + " #  " + std::to_string(v) + "\r\n";
            t += " WALLS 8\r\n";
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

void BM_LevRead(benchmark::State &state)
{
    const std::string &text = LevelText();
    for (auto _ : state) {
        LevelBackdrop backdrop;
        ReadLEVText(backdrop, text);
        benchmark::DoNotOptimize(backdrop.LEVItems.size());
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(text.size()));
    state.SetItemsProcessed(state.iterations() * 160000);
}
BENCHMARK(BM_LevRead)->Unit(benchmark::kMillisecond);

} // namespace
