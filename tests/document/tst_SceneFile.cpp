/*
 * Writes scenes and paths as JSON text, reads them back and demands the same bits, then gives the
 * readers faulty text and expects an Error for it. The sample scene serves both sides: it goes
 * through a file for the round trip, and its text is altered in one place at a time to make most
 * of the refused inputs. Doubles are compared as bit patterns, since ordinary equality would miss
 * a lost sign of zero.
 */
#include "common/Error.h"
#include "document/PathJson.h"
#include "document/SceneFile.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <random>

using namespace kinora;

namespace {

// Vertices of any doubles, the awkward ones included: they must come back bit for bit.
std::vector<PathVertex> randomVertices(std::uint64_t seed, int count)
{
    // A fixed seed gives the same vertices on each run with the same library, so a failure can be
    // repeated.
    std::mt19937_64 rng(seed);
    std::uniform_real_distribution<double> any(-1e6, 1e6);
    std::vector<PathVertex> vertices;
    for (int i = 0; i < count; ++i) {
        PathVertex v;
        v.x = any(rng);
        // At most 1e6 * 1e-300 = 1e-294 in size, which a fixed number of decimals would turn into
        // zero.
        v.y = any(rng) * 1e-300;
        v.z = any(rng) / 3.0;
        v.pitch = -0.0;
        v.yaw = any(rng);
        // Small multiples of the smallest positive double. A reader that flushes subnormal numbers
        // to zero would lose them.
        v.roll = std::numeric_limits<double>::denorm_min() * (i + 1);
        v.scale = 0.1 * (i + 1);
        // The range is -5 to 1994, so negative step counts are covered too.
        v.steps = static_cast<std::int32_t>(rng() % 2000) - 5;
        // The two flags take their four combinations within the first four vertices: both at 0,
        // neither at 1, gradiated alone at 2, Bezier alone at 3.
        v.gradiated = i % 2 == 0;
        v.isBezier = i % 3 == 0;
        // Only the third vertex gets an infinity, so a list needs at least three vertices to cover
        // it. JSON numbers have no form for infinity.
        v.bezierMagnitude = i == 2 ? std::numeric_limits<double>::infinity() : any(rng);
        vertices.push_back(v);
    }
    return vertices;
}

SceneDocument sampleScene()
{
    SceneDocument scene;
    scene.level = QStringLiteral("DARK.GOB/SECBASE.LEV");
    // The quotes within the author must be escaped in the text. The refusal test looks for the 3
    // as "decimals": 3, so the two must change together.
    scene.exportSettings = {3, QStringLiteral("Ann \"the\" Author"), QStringLiteral("a@b.c")};
    SceneObject probe;
    probe.name = QStringLiteral("PROBE");
    probe.model = QStringLiteral("PROBE.3DO");
    // 65408 in decimal, which is how the refusal test finds it in the text.
    probe.colour = 0x00FF80;
    probe.jointsOnce = true;
    probe.vertices = randomVertices(1, 7);
    SceneObject door;
    // A letter outside ASCII and a tab, which JSON allows in a string only when escaped.
    door.name = QStringLiteral("Tür\ttab");
    door.visible = false;
    door.vertices = randomVertices(2, 1);
    // An object without vertices must survive as an object and not be dropped.
    SceneObject empty;
    empty.name = QStringLiteral("NOTHING");
    scene.objects = {probe, door, empty};
    return scene;
}

// Compares as equal only lists of the same length with the same bits: +0 and -0 differ, while a
// NaN equals a NaN of the same pattern.
bool sameBits(const std::vector<PathVertex> &a, const std::vector<PathVertex> &b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const double x[] = {a[i].x,   a[i].y,    a[i].z,     a[i].pitch,
                            a[i].yaw, a[i].roll, a[i].scale, a[i].bezierMagnitude};
        const double y[] = {b[i].x,   b[i].y,    b[i].z,     b[i].pitch,
                            b[i].yaw, b[i].roll, b[i].scale, b[i].bezierMagnitude};
        for (int k = 0; k < 8; ++k)
            if (std::bit_cast<std::uint64_t>(x[k]) != std::bit_cast<std::uint64_t>(y[k]))
                return false;
        if (a[i].steps != b[i].steps || a[i].gradiated != b[i].gradiated
            || a[i].isBezier != b[i].isBezier)
            return false;
    }
    return true;
}

} // namespace

TEST(SceneFile, RoundTripKeepsEverythingBitForBit)
{
    const SceneDocument scene = sampleScene();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("scene.kns"));
    writeSceneFile(scene, path);
    const SceneDocument back = readSceneFile(path);
    EXPECT_EQ(back.level, scene.level);
    EXPECT_EQ(back.exportSettings, scene.exportSettings);
    // Stops the test on a different count, since the loop below indexes both lists by the size of
    // the first.
    ASSERT_EQ(back.objects.size(), scene.objects.size());
    for (std::size_t i = 0; i < scene.objects.size(); ++i) {
        EXPECT_EQ(back.objects[i].name, scene.objects[i].name);
        EXPECT_EQ(back.objects[i].model, scene.objects[i].model);
        EXPECT_EQ(back.objects[i].colour, scene.objects[i].colour);
        EXPECT_EQ(back.objects[i].visible, scene.objects[i].visible);
        EXPECT_EQ(back.objects[i].jointsOnce, scene.objects[i].jointsOnce);
        EXPECT_TRUE(sameBits(back.objects[i].vertices, scene.objects[i].vertices)) << i;
    }
    // The format and its version come first.
    EXPECT_EQ(sceneFileText(scene).rfind("{\"format\": \"kinora-scene\", \"version\": 1,", 0), 0u);
    // Writing what was read gives the same text again, so saving a scene unchanged does not alter
    // it.
    EXPECT_EQ(sceneFileText(back), sceneFileText(scene));
}

TEST(SceneFile, RefusesWhatItDoesNotKnow)
{
    const std::string good = sceneFileText(sampleScene());
    // Changes the first occurrence only. If the text sought is absent, find returns npos and
    // replace throws std::out_of_range, so a row that no longer fits the sample ends the test
    // instead of passing unnoticed.
    const auto replaced = [&](const std::string &from, const std::string &to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    // Each message is a part of the expected error. The "Steps" row puts 1.5 in front and leaves
    // the old number to a made-up member "Foo", so the text stays well formed up to the fault. The
    // row with "probe" clashes with PROBE, which shows that names are compared without regard to
    // case.
    const struct
    {
        std::string text;
        const char *message;
    } rows[] = {
        {replaced("\"version\": 1", "\"version\": 2"),
         "the file is a scene of version 2; this Kinora reads version 1 only"},
        {replaced("\"version\": 1", "\"version\": 1.5"), "scene of version 1.5"},
        {replaced("kinora-scene", "tiled-map"),
         "not a Kinora scene file (its format is \"tiled-map\", not \"kinora-scene\")"},
        {"{\"version\": 1, \"format\": \"kinora-scene\", \"objects\": []}",
         "not a Kinora scene file (it does not begin with its format name)"},
        {"[1, 2]", "not a Kinora scene file (it is no JSON object)"},
        {"", "not a Kinora scene file"},
        {"{\"format\": \"kinora-scene\"}", "no format name and version"},
        {replaced("\"level\"", "\"levels\""), "a scene has no member \"levels\", at line 2"},
        {replaced("\"Steps\": ", "\"Steps\": 1.5, \"Foo\": "), "expected a whole number"},
        {replaced("\"model\"", "\"modle\""), "an object has no member \"modle\""},
        {replaced("\"colour\": 65408", "\"colour\": -1"), "a colour must be a whole number"},
        {replaced("\"NOTHING\"", "\"probe\""), "two objects are named \"probe\""},
        {replaced("\"decimals\": 3", "\"decimals\": 21"), "decimals must be from 0 to 20"},
        {good + "x", "unexpected text after the end"},
        {good.substr(0, good.size() / 2), ", at line "},
    };
    for (const auto &row : rows) {
        try {
            readSceneText(row.text);
            ADD_FAILURE() << "read: " << row.message;
        } catch (const Error &e) {
            EXPECT_NE(std::string(e.what()).find(row.message), std::string::npos)
                << e.what() << " / " << row.message;
        }
    }
}

TEST(PathJson, ReadsWhatDumpWritesAndRefusesTheRest)
{
    const std::vector<PathVertex> vertices = randomVertices(3, 9);
    const std::string text = pathJsonText(4, vertices);
    const PathJson back = readPathJson(text);
    EXPECT_EQ(back.selectedIndex, 4);
    EXPECT_TRUE(sameBits(back.vertices, vertices));
    // No selection is written as -1, and the text ends with a line break even for an empty path.
    EXPECT_EQ(pathJsonText(-1, {}), "{\"SelectedIndex\": -1, \"vertices\": []}\n");
    // Members in any order, left out ones zero, white space anywhere.
    const PathJson loose = readPathJson(" {\"vertices\":[{\"Steps\":3,\"X\":-0.0,\"Yaw\":\"-inf\"}"
                                        "\n,{}]}\r\n");
    ASSERT_EQ(loose.vertices.size(), 2u);
    EXPECT_EQ(loose.vertices[0].steps, 3);
    // -0.0 == 0.0 holds, so only the sign bit shows that the minus was kept.
    EXPECT_TRUE(std::signbit(loose.vertices[0].x));
    EXPECT_EQ(loose.vertices[0].yaw, -std::numeric_limits<double>::infinity());
    EXPECT_EQ(loose.vertices[1], PathVertex());
    // Among them are a repeated member, number forms JSON forbids (01 and +1), a double that
    // overflows, and 3000000000 steps, above the 32-bit limit of 2147483647. The text without
    // "vertices" is refused, although the one above without "SelectedIndex" was read.
    for (const char *bad :
         {"{\"vertices\": [{\"X\": 1, \"X\": 2}]}", "{\"vertices\": [{\"X\": 01}]}",
          "{\"vertices\": [{\"X\": +1}]}", "{\"vertices\": [{\"X\": 1e999}]}",
          "{\"vertices\": [{\"Steps\": 3000000000}]}", "{\"vertices\": [{\"Gradiated\": 1}]}",
          "{\"SelectedIndex\": 0}", "{\"vertices\": [], \"extra\": 1}", "{\"vertices\": [}",
          "nonsense"})
        EXPECT_THROW(readPathJson(bad), Error) << bad;
}
