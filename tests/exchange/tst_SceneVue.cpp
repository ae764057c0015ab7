/*
 * Checks that a scene of several objects exports to one script with the objects' frames
 * interleaved, reads back into a scene that exports the same frame lines, and is refused when it
 * is empty, has clashing names or holds a leg of 0 steps. The scenes come from seeded random
 * paths, and the expected lines from exporting each object alone, so no coordinates are spelled
 * out. Scripts are compared by their "transform" lines only.
 */
#include "common/Error.h"
#include "exchange/SceneVue.h"
#include "exchange/VueWriter.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include <random>
#include <sstream>

using namespace kinora;

namespace {

const QDateTime Moment = QDateTime::fromSecsSinceEpoch(1700000000, QTimeZone::utc());

// The seed fixes the path only within one standard library, as the distributions' algorithms are
// left to the implementation; compare results with each other, not with literals. Steps run from 3
// to 19, so no leg has the 0 steps the export refuses. Six vertices cover all four pairings of
// gradiated and isBezier: 0 is Bezier only, 1 gradiated only, 2 neither, 3 both.
std::vector<PathVertex> randomPath(std::uint64_t seed, int count)
{
    std::mt19937_64 rng(seed);
    std::uniform_real_distribution<double> position(-2000.0, 2000.0);
    std::uniform_real_distribution<double> angle(-180.0, 180.0);
    std::vector<PathVertex> path;
    for (int i = 0; i < count; ++i) {
        PathVertex v;
        v.x = position(rng);
        v.y = position(rng) / 20.0;
        v.z = position(rng);
        v.pitch = angle(rng) / 4.0;
        v.yaw = angle(rng);
        v.roll = angle(rng) / 4.0;
        v.scale = 1.0;
        v.steps = 3 + static_cast<int>(rng() % 17);
        v.gradiated = i % 2 == 1;
        v.isBezier = i % 3 == 0;
        v.bezierMagnitude = 100.0 + position(rng) / 10.0;
        path.push_back(v);
    }
    return path;
}

SceneDocument twoObjects()
{
    SceneDocument scene;
    SceneObject a;
    a.name = QStringLiteral("ELEVATOR");
    a.vertices = randomPath(11, 6);
    SceneObject b;
    b.name = QStringLiteral("probe");
    b.vertices = randomPath(12, 3);
    scene.objects = {a, b};
    return scene;
}

// Splits at the line feed, so a carriage return stays on each line, alike on both sides of a
// comparison.
std::vector<std::string> frameLines(const std::string &script)
{
    std::vector<std::string> lines;
    std::istringstream in(script);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("transform ", 0) == 0)
            lines.push_back(line);
    return lines;
}

// The closing quote belongs to the prefix, so a name does not match a longer one that begins with
// it.
std::vector<std::string> linesOf(const std::vector<std::string> &lines, const std::string &name)
{
    std::vector<std::string> out;
    for (const std::string &line : lines)
        if (line.rfind("transform \"" + name + "\"", 0) == 0)
            out.push_back(line);
    return out;
}

} // namespace

TEST(SceneVue, EveryObjectsFramesFrameByFrame)
{
    const SceneDocument scene = twoObjects();
    const std::vector<std::string> lines = frameLines(sceneVueText(scene, Moment));
    // Each object's lines are those its export alone writes.
    std::vector<std::vector<std::string>> alone;
    for (const SceneObject &o : scene.objects) {
        PathDocument document;
        document.mutableVertexList() = o.vertices;
        VueExportOptions options;
        options.objectName = o.name;
        options.writtenAt = Moment;
        alone.push_back(frameLines(vueScriptText(document, options)));
        EXPECT_EQ(linesOf(lines, o.name.toStdString()), alone.back());
    }
    // Frame k of each object in the scene's order, then frame k + 1; the longer goes on alone.
    ASSERT_GT(alone[0].size(), alone[1].size());
    // Must stop the test on failure, since the loop below indexes up to twice the shorter object's
    // frame count.
    ASSERT_EQ(lines.size(), alone[0].size() + alone[1].size());
    for (std::size_t k = 0; k < alone[1].size(); ++k) {
        EXPECT_EQ(lines[2 * k], alone[0][k]) << k;
        EXPECT_EQ(lines[2 * k + 1], alone[1][k]) << k;
    }
    // The longer object's other remaining lines are covered by the linesOf comparison above.
    EXPECT_EQ(lines.back(), alone[0].back());
}

TEST(SceneVue, ATwoObjectScriptBecomesASceneAndTheSameScriptAgain)
{
    const std::string script = sceneVueText(twoObjects(), Moment);
    VueImportOptions options;
    options.keepOrientation = true;
    options.fold = true;
    VueImportReport report;
    const SceneDocument scene = readVueScene(script, options, &report);
    ASSERT_EQ(scene.objects.size(), 2u);
    EXPECT_EQ(scene.objects[0].name, QStringLiteral("ELEVATOR"));
    EXPECT_EQ(scene.objects[1].name, QStringLiteral("probe"));
    EXPECT_NE(scene.objects[0].colour, scene.objects[1].colour);
    EXPECT_EQ(report.framesNotReproduced, 0);
    EXPECT_EQ(frameLines(sceneVueText(scene, Moment)), frameLines(script));
}

TEST(SceneVue, RefusesWhatTheGameCouldNotTellApart)
{
    SceneDocument scene = twoObjects();
    // Differs from "ELEVATOR" in case alone, which is enough to be refused.
    scene.objects[1].name = QStringLiteral("Elevator");
    EXPECT_THROW(sceneVueText(scene, Moment), Error);
    // Clears the name clash, so that the error below comes from the leg and its message names the
    // object.
    scene.objects[1].name = QStringLiteral("B");
    scene.objects[1].vertices[0].steps = 0;
    try {
        sceneVueText(scene, Moment);
        ADD_FAILURE() << "a leg of 0 steps was exported";
    } catch (const Error &e) {
        EXPECT_EQ(std::string(e.what()).rfind("Object \"B\": ", 0), 0u) << e.what();
    }
    EXPECT_THROW(sceneVueText(SceneDocument(), Moment), Error);
}
