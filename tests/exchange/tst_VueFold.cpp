// The fold on paths as the editor makes them: positions, angles, scales and handles of any
// double, written at 1 to 8 places, and on round numbers.
#include "exchange/VueImport.h"
#include "exchange/VueWriter.h"

#include <QLocale>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using namespace kinora;

namespace {

VueExportOptions exportOptions(int decimals, bool jointsOnce)
{
    VueExportOptions options;
    options.objectName = QStringLiteral("ship");
    options.decimals = decimals;
    options.jointsOnce = jointsOnce;
    options.writtenAt = QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5), QTimeZone::utc());
    options.locale = QLocale::c();
    return options;
}

VueImportOptions foldOptions()
{
    VueImportOptions options;
    options.keepOrientation = true;
    options.fold = true;
    return options;
}

// The lines of a script: the frame lines of each leg (after its comment) and the header's count.
struct ScriptLines
{
    std::string counts; // "  Contains N vertices, or M legs"
    std::vector<std::vector<std::string>> legs; // the lines before the first comment first
};

ScriptLines linesOf(const std::string &script, bool comments = true)
{
    ScriptLines out;
    out.legs.emplace_back();
    std::istringstream in(script);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("  Contains", 0) == 0)
            out.counts = line;
        else if (comments && line.rfind("/*  Leg", 0) == 0)
            out.legs.emplace_back();
        else if (line.rfind("transform", 0) == 0)
            out.legs.back().push_back(line);
    }
    return out;
}

std::vector<std::string> transformLines(const std::string &script)
{
    std::vector<std::string> all;
    for (const auto &leg : linesOf(script, false).legs)
        all.insert(all.end(), leg.begin(), leg.end());
    return all;
}

std::string withoutComments(const std::string &script)
{
    std::string out;
    std::istringstream in(script);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("/*", 0) != 0)
            out += line + "\n";
    return out;
}

PathDocument documentOf(const std::vector<PathVertex> &vertices)
{
    PathDocument document;
    for (const PathVertex &v : vertices)
        document.append(v);
    return document;
}

enum class Legs { Straight, Bezier, Mixed };

// A path as a user makes it with the mouse and the vertex panel: any doubles (or, round, values
// on a grid of whole units and angles of a quarter degree), Steps mostly short.
std::vector<PathVertex> editorPath(std::mt19937_64 &rng, int vertices, Legs legs, bool round)
{
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const auto pick = [&](double lo, double hi) {
        const double v = lo + (hi - lo) * unit(rng);
        return round ? std::round(v) : v;
    };
    std::vector<PathVertex> path;
    for (int i = 0; i < vertices; ++i) {
        PathVertex v;
        v.x = pick(-4000, 4000);
        v.y = pick(-300, 300);
        v.z = pick(-4000, 4000);
        v.pitch = pick(-720, 720) / 4;
        v.yaw = pick(-1440, 1440) / 4;
        v.roll = pick(-356, 356) / 4;
        v.scale = round ? 1.0 : pick(0.05, 4.0);
        const int longest = rng() % 8 == 0 ? 300 : 40;
        v.steps = 1 + static_cast<int>(rng() % static_cast<unsigned>(longest));
        v.gradiated = rng() % 2 == 0;
        v.isBezier = legs == Legs::Bezier || (legs == Legs::Mixed && rng() % 2 == 0);
        if (v.isBezier && v.steps < 3)
            v.steps += 3;
        v.bezierMagnitude = pick(0, 800);
        path.push_back(v);
    }
    return path;
}

struct Tally
{
    int legs = 0;
    int same = 0;
};

// Export, fold, export: the frame lines come back; with the comments each leg comes back with
// its Steps and text. Counts the legs of each kind that come back whole.
void roundTrip(const PathDocument &original, int decimals, bool jointsOnce, bool comments,
               Tally &straight, Tally &bezier)
{
    const VueExportOptions options = exportOptions(decimals, jointsOnce);
    const std::string script = vueScriptText(original, options);
    PathDocument folded;
    const VueImportReport report
        = readVueScript(folded, comments ? script : withoutComments(script), foldOptions());
    for (const PathVertex &v : folded.vertexList())
        ASSERT_GE(v.steps, 1);
    EXPECT_EQ(report.framesNotReproduced, 0);
    const VueExportOptions again = exportOptions(decimals, report.jointsOnce);
    const std::string back = vueScriptText(folded, again);
    EXPECT_EQ(transformLines(back), transformLines(script));
    if (!comments) {
        EXPECT_LE(folded.count(), original.count());
        return;
    }
    const ScriptLines before = linesOf(script);
    const ScriptLines after = linesOf(back);
    EXPECT_EQ(after.counts, before.counts);
    const auto &list = original.vertexList();
    for (std::size_t leg = 0; leg + 1 < list.size(); ++leg) {
        Tally &tally = list[leg].isBezier ? bezier : straight;
        ++tally.legs;
        const bool same = leg < folded.vertexList().size()
            && folded.vertexList()[leg].steps == list[leg].steps && leg + 1 < after.legs.size()
            && after.legs[leg + 1] == before.legs[leg + 1];
        tally.same += same ? 1 : 0;
    }
}

} // namespace

TEST(FoldEditorPaths, LegsComeBackWithTheirStepsAndText)
{
    std::mt19937_64 rng(2027);
    Tally straight, bezier;
    int paths = 0;
    for (const Legs legs : {Legs::Straight, Legs::Bezier, Legs::Mixed}) {
        for (int decimals = 1; decimals <= 8; ++decimals) {
            for (const bool jointsOnce : {false, true}) {
                for (const bool round : {false, true}) {
                    const PathDocument original
                        = documentOf(editorPath(rng, 2 + static_cast<int>(rng() % 6), legs, round));
                    for (const bool comments : {true, false}) {
                        SCOPED_TRACE(::testing::Message()
                                     << "path " << paths << " decimals " << decimals
                                     << " joints once " << jointsOnce << " round " << round
                                     << " comments " << comments);
                        roundTrip(original, decimals, jointsOnce, comments, straight, bezier);
                    }
                    ++paths;
                }
            }
        }
    }
    std::printf("straight legs back whole: %d of %d; Bezier legs: %d of %d\n", straight.same,
                straight.legs, bezier.same, bezier.legs);
    EXPECT_EQ(straight.same, straight.legs);
    EXPECT_GE(bezier.same * 100, bezier.legs * 99);
}

TEST(FoldDebug, One)
{
    std::mt19937_64 rng(5);
    int shown = 0;
    for (int round = 0; round < 400 && shown < 3; ++round) {
        const int decimals = 1 + round % 3;
        const bool once = round % 2 == 0;
        std::vector<PathVertex> p = editorPath(rng, 3, Legs::Straight, false);
        const PathDocument original = documentOf(p);
        const std::string script = vueScriptText(original, exportOptions(decimals, once));
        PathDocument folded;
        const VueImportReport report = readVueScript(folded, script, foldOptions());
        if (folded.count() == original.count() && report.framesNotReproduced == 0)
            continue;
        ++shown;
        std::printf("decimals %d once %d: back %d vertices, not reproduced %lld, once %d\n", decimals, once, folded.count(), (long long)report.framesNotReproduced, report.jointsOnce);
        for (const PathVertex &v : p)
            std::printf("  orig steps %d grad %d  %.6g %.6g %.6g  o %.6g %.6g %.6g %.6g\n", v.steps, v.gradiated, v.x, v.y, v.z, v.pitch, v.yaw, v.roll, v.scale);
        for (const PathVertex &v : folded.vertexList())
            std::printf("  back steps %d grad %d bez %d %.6g %.6g %.6g  o %.6g %.6g %.6g %.6g\n", v.steps, v.gradiated, v.isBezier, v.x, v.y, v.z, v.pitch, v.yaw, v.roll, v.scale);
    }
}
