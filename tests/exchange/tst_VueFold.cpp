// The fold on paths as the editor makes them: positions, angles, scales and handles of any
// double, written at 1 to 8 places, and on round numbers.
#include "document/NativeFile.h"
#include "exchange/VueImport.h"
#include "exchange/VueWriter.h"

#include <QLocale>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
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
        const int longest = rng() % 8 == 0 ? 120 : 24;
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

// Folds whose frames all come back, of all folds.
struct Folds
{
    int all = 0;
    int back = 0;
};

// Export, fold, export: the frame lines come back; with the comments each leg comes back with
// its Steps and text. Counts the legs of each kind that come back whole.
void roundTrip(const PathDocument &original, int decimals, bool jointsOnce, bool comments,
               Tally &straight, Tally &bezier, Folds &folds)
{
    const VueExportOptions options = exportOptions(decimals, jointsOnce);
    const std::string script = vueScriptText(original, options);
    PathDocument folded;
    const VueImportReport report
        = readVueScript(folded, comments ? script : withoutComments(script), foldOptions());
    for (const PathVertex &v : folded.vertexList())
        ASSERT_GE(v.steps, 1);
    const VueExportOptions again = exportOptions(decimals, report.jointsOnce);
    const std::string back = vueScriptText(folded, again);
    ++folds.all;
    const bool framesBack = transformLines(back) == transformLines(script);
    // What the fold reports is what its export gives.
    EXPECT_EQ(framesBack, report.framesNotReproduced == 0);
    folds.back += framesBack ? 1 : 0;
    if (!comments)
        return;
    // A leg is back when the fold has a leg from the same frame with its Steps, its kind, its
    // gradiation and its frame lines: a leg split before it does not hide the legs after.
    const ScriptLines before = linesOf(script);
    const ScriptLines after = linesOf(back);
    const auto &list = original.vertexList();
    const auto &foldedList = folded.vertexList();
    std::map<std::size_t, std::size_t> foldedLegAt; // first line of each folded leg
    for (std::size_t leg = 0, line = 0; leg + 1 < after.legs.size(); ++leg) {
        foldedLegAt[line] = leg;
        line += after.legs[leg + 1].size();
    }
    for (std::size_t leg = 0, line = 0; leg + 1 < list.size(); ++leg) {
        Tally &tally = list[leg].isBezier ? bezier : straight;
        ++tally.legs;
        const auto found = foldedLegAt.find(line);
        if (found != foldedLegAt.end() && found->second < foldedList.size()) {
            const PathVertex &a = list[leg];
            const PathVertex &b = foldedList[found->second];
            // One frame (a leg of one step, each joint written once) does not show gradiation.
            const bool oneFrame = before.legs[leg + 1].size() == 1;
            const bool same = a.steps == b.steps && a.isBezier == b.isBezier
                && (a.gradiated == b.gradiated || oneFrame)
                && after.legs[found->second + 1] == before.legs[leg + 1];
            tally.same += same ? 1 : 0;
        }
        line += before.legs[leg + 1].size();
    }
}

} // namespace

TEST(FoldEditorPaths, LegsComeBackWithTheirStepsAndText)
{
    std::mt19937_64 rng(2027);
    Tally straight, bezier;
    Folds folds;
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
                        roundTrip(original, decimals, jointsOnce, comments, straight, bezier,
                                  folds);
                    }
                    ++paths;
                }
            }
        }
    }
    std::printf("folds writing every frame again: %d of %d; straight legs back whole: %d of "
                "%d; Bezier legs: %d of %d\n",
                folds.back, folds.all, straight.same, straight.legs, bezier.same, bezier.legs);
    // Every fold writes every frame again, every straight leg comes back whole and at least
    // 99 % of the Bezier legs do (on this table all of them).
    EXPECT_EQ(folds.back, folds.all);
    EXPECT_EQ(straight.same, straight.legs);
    EXPECT_GE(bezier.same * 100, bezier.legs * 99);
}

TEST(FoldEditorPaths, TheDemoPathFoldsIntoItsLegs)
{
    // Its gradiated leg once folded into legs of Steps 1, -1, 1, -1, ...: legs that write
    // nothing where the script has frames.
    PathDocument demo;
    readNativeFile(demo, QStringLiteral(KINORA_SOURCE_DIR "/data/demo.knr"));
    ASSERT_GT(demo.count(), 2);
    for (const bool jointsOnce : {false, true}) {
        SCOPED_TRACE(jointsOnce);
        const std::string script = vueScriptText(demo, exportOptions(5, jointsOnce));
        PathDocument folded;
        const VueImportReport report = readVueScript(folded, script, foldOptions());
        for (const PathVertex &v : folded.vertexList())
            EXPECT_GE(v.steps, 1);
        EXPECT_EQ(report.framesNotReproduced, 0);
        EXPECT_EQ(folded.count(), demo.count());
        EXPECT_EQ(report.jointsOnce, jointsOnce);
        EXPECT_EQ(transformLines(vueScriptText(folded, exportOptions(5, jointsOnce))),
                  transformLines(script));
    }
}
