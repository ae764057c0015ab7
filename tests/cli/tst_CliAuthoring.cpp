/*
 * Runs the command line program on files made for each test, then checks its exit code, its text
 * and the files it leaves. The transform, retime, info, check and convert commands are tried on
 * single paths and on scenes of several named objects. Expected results come from the editing
 * classes, called directly on the same path, or from numbers and texts written out in the tests.
 * The usual course is to write an input, run a command, require exit code 0 and only then read the
 * output back. Many refused runs are also checked for leaving no output, so the name they use must
 * not exist beforehand.
 */
#include "CliRunner.h"
#include "document/NativeFile.h"
#include "document/SceneFile.h"
#include "editing/PathRetime.h"
#include "editing/TransformCommand.h"
#include "level/LevelBackdrop.h"
#include "level/SectorIndex.h"
#include "support/VertexBuilder.h"

#include <gtest/gtest.h>

using namespace kinora;
using namespace kinora::test;

namespace {

// Adds a sample path and a reader to the shared fixture, whose path and writePath place the files
// of a test.
class CliAuthoringTest : public CliTest
{
protected:
    // Four vertices make three legs. The steps of a vertex belong to the leg that starts there,
    // and a leg of n steps gives n + 1 frames: 9 + 6 + 13 = 28 here, while the 3 steps of the last
    // vertex count for nothing. The expected 28, 15 and leg 3 figures further down depend on these
    // values.
    std::vector<PathVertex> sample() const
    {
        std::vector<PathVertex> v {
            test::vertexAt(0, 0, 0).steps(8), test::vertexAt(120.5, 4, 33.25).steps(5),
            test::vertexAt(-40, 2, 300).steps(12), test::vertexAt(10, 0, 10).steps(3)};
        // Vertices 1 and 2 carry Bezier, gradiated and yaw settings, so the comparisons of vertex
        // lists have more than bare positions to work on.
        v[1].isBezier = true;
        v[1].bezierMagnitude = 80;
        v[1].yaw = 33.3;
        v[2].gradiated = true;
        v[2].yaw = -20;
        return v;
    }
    // Reads an output through the library, so that tests compare vertices and not the program's
    // printed text.
    PathDocument read(const QString &file) const
    {
        PathDocument doc;
        readNativeFile(doc, file);
        return doc;
    }
};

} // namespace

// Each row pairs command line arguments with the editor operation that must give the same
// vertices. Both sides start from in.knr as read back, and the resulting lists are compared
// without a tolerance.
TEST_F(CliAuthoringTest, TransformWithOrientationRunsTheEditorsCommand)
{
    const QString in = writePath("in.knr", sample());
    PathDocument source = read(in);
    struct Row
    {
        QStringList args;
        std::function<void(PathDocument &)> apply;
    };
    const std::vector<Row> rows {
        {{"--rotate", "0", "31.5", "0", "--with-orientation"},
         [](PathDocument &d) {
             TransformScope s;
             s.withOrientation = true;
             TransformCommand(TransformKind::Rotate, {0, 31.5, 0}, s).transform(d);
         }},
        {{"--mirror", "z", "--with-orientation", "--centre", "bounds", "--selection-only", "1-2"},
         [](PathDocument &d) {
             TransformScope s;
             s.withOrientation = true;
             s.centre = TransformCentre::PathBounds;
             // The range 1-2 includes both ends and counts from 0, so it means the second and
             // third of the four vertices.
             s.vertices = std::vector<int> {1, 2};
             TransformCommand(MirrorAxes {false, false, true}, s).transform(d);
         }},
        {{"--scale", "2", "1", "0.5", "--with-orientation", "--selection-only", "3,0"},
         [](PathDocument &d) {
             TransformScope s;
             s.withOrientation = true;
             // The option says 3,0 and the scope holds 0, 3: the order in which the vertices are
             // named must not change the result.
             s.vertices = std::vector<int> {0, 3};
             TransformCommand(TransformKind::Scale, {2, 1, 0.5}, s).transform(d);
         }},
        {{"--height", "-12.5", "--selection-only", "2"},
         [](PathDocument &d) {
             // --height sets Y outright and does not shift it: vertex 2 goes from 2 to -12.5. The
             // minus sign must also be taken as part of the value and not as the start of an
             // option.
             d.vertex(2).y = -12.5;
         }},
    };
    int n = 0;
    for (const Row &row : rows) {
        // A new name for each row (out.knr0, out.knr1 and so on), because transform refuses to
        // replace an existing file without --force.
        const QString out = path("out.knr") + QString::number(n++);
        const auto r = runCli(QStringList {QStringLiteral("transform"), in, out} + row.args);
        ASSERT_EQ(r.exitCode, 0) << row.args.join(' ').toStdString() << r.err.toStdString();
        // A fresh copy per row keeps the edits of one row out of the next.
        PathDocument expected = source;
        row.apply(expected);
        EXPECT_EQ(read(out).vertexList(), expected.vertexList())
            << row.args.join(' ').toStdString();
    }

    // A non-zero code could come from some other check, so each row also names part of its own
    // message. In 2-9 the 9 is past vertex 3, the last of four. The test creates no L.LEV, yet the
    // last row expects the complaint to be about 'x' and not about the level.
    const struct
    {
        QStringList args;
        const char *message;
    } bad[] = {
        {{"--rotate", "5", "0", "0", "--with-orientation"}, "takes a turn about Y only"},
        {{"--mirror", "x", "--centre", "middle"}, "--centre takes bounds, selection or origin"},
        {{"--mirror", "x", "--selection-only", "2-9"}, "the path has no vertex 9 (it has 4)"},
        {{"--mirror", "x", "--selection-only", "3-1"}, "runs backwards"},
        {{"--floor", "8"}, "--floor needs the level"},
        {{"--height", "1", "--with-orientation"}, "apply to the transforms"},
        {{"--ceiling", "x", "--lev", "L.LEV"}, "--ceiling takes a number, not 'x'"},
    };
    for (const auto &b : bad) {
        const auto r
            = runCli(QStringList {QStringLiteral("transform"), in, path("bad.knr")} + b.args);
        EXPECT_NE(r.exitCode, 0) << b.args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromLatin1(b.message))) << r.err.toStdString();
        // All rows share this name because none may create it; a file left by one row would make
        // the later ones fail here too.
        EXPECT_FALSE(QFile::exists(path("bad.knr")));
    }
}

TEST_F(CliAuthoringTest, FloorAndCeilingOverARealLevel)
{
    const QString level = QStringLiteral(KINORA_SHARED_DATA_DIR "/levels/BASICS.LEV");
    // A vertex in the level (where the check finds its sector) and one far outside.
    const QString in = writePath(
        "in.knr", {test::vertexAt(0, 0, 0).steps(4), test::vertexAt(1e7, 0, 0).steps(4)});
    // One vertex without a sector is enough to refuse the whole command, so the vertex that does
    // have one is not written either.
    const auto outside
        = runCli({QStringLiteral("transform"), in, path("out.knr"), QStringLiteral("--floor"),
                  QStringLiteral("2"), QStringLiteral("--lev"), level});
    EXPECT_EQ(outside.exitCode, 1);
    EXPECT_TRUE(outside.err.contains(QStringLiteral("lies in no sector")))
        << outside.err.toStdString();
    EXPECT_FALSE(QFile::exists(path("out.knr")));

    // A point inside one sector: its floor and ceiling give the heights.
    LevelBackdrop backdrop;
    readLevFile(backdrop, level);
    const SectorIndex index(backdrop);
    const LevelWall &wall = backdrop.levItems.front();
    // Holds a pointer into backdrop.sectors, so backdrop must stay alive and unchanged until the
    // heights have been compared.
    std::optional<std::pair<PathVertex, const LevelSector *>> inside;
    // Walks away from the middle of the wall along its normal, 0.002 of the wall's length at a
    // time and 199 * 0.002 = 0.398 at most. For a wall 10 units long the first tries are 0.02 off
    // and the last ones 3.98. The break leaves only the inner loop; !inside ends the outer one.
    for (int i = 1; i < 200 && !inside; ++i) {
        for (const double side : {1.0, -1.0}) {
            // Just off the middle of the first wall, on either side.
            const double nx = -(wall.z2 - wall.z1), nz = wall.x2 - wall.x1;
            const double x = (wall.x1 + wall.x2) / 2 + side * nx * 0.002 * i;
            const double z = (wall.z1 + wall.z2) / 2 + side * nz * 0.002 * i;
            const auto found = index.sectorsAt(x, z);
            // Exactly one sector is wanted. With none there is no floor to compare with, and with
            // several it would be unclear whose floor and ceiling count.
            if (found.size() == 1) {
                inside.emplace(test::vertexAt(x, 1000, z).steps(4),
                               &backdrop.sectors[found.front()]);
                break;
            }
        }
    }
    ASSERT_TRUE(inside);
    const QString one = writePath("one.knr", {inside->first});
    // Sector altitudes have the opposite sign to a path's Y, hence the minus. The distance is
    // measured inwards from either surface: with a floor altitude of -8 and a ceiling altitude of
    // -20, --floor 2.5 gives Y 10.5 and --ceiling 2.5 gives Y 17.5.
    for (const auto &[option, expected] :
         {std::pair {"--floor", -inside->second->floorAltitude + 2.5},
          std::pair {"--ceiling", -inside->second->ceilingAltitude - 2.5}}) {
        // The option doubles as the file name, which keeps the two outputs apart.
        const QString out = path(option);
        const auto r = runCli({QStringLiteral("transform"), one, out, QString::fromLatin1(option),
                               QStringLiteral("2.5"), QStringLiteral("--lev"), level});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_EQ(read(out).vertex(0).y, expected) << option;
    }
}

// Retimes by total duration, then by speed, and last reads the timing columns of info. The order
// matters: twelve.knr from the first run is the existing file that the second run must refuse to
// replace.
TEST_F(CliAuthoringTest, RetimeAndTheTimingOfInfo)
{
    const QString in = writePath("in.knr", sample());
    const QString out = path("twelve.knr");
    const auto r = runCli(
        {QStringLiteral("retime"), in, out, QStringLiteral("--duration"), QStringLiteral("12")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const PathDocument retimed = read(out);
    // Steps are whole numbers, so a duration can be met only to the nearest frame; the expected
    // count is rounded for that reason.
    EXPECT_EQ(FrameSampler(retimed.vertexList()).frameCount(),
              std::llround(12 * FrameRate().framesPerSecond()));
    // The same again only with --force.
    const auto again
        = runCli({QStringLiteral("retime"), in, out, QStringLiteral("--speed"),
                  QStringLiteral("50"), QStringLiteral("--rate"), QStringLiteral("20")});
    EXPECT_EQ(again.exitCode, 1);
    const auto forced = runCli({QStringLiteral("retime"), in, out, QStringLiteral("--speed"),
                                QStringLiteral("50"), QStringLiteral("--rate"),
                                QStringLiteral("20"), QStringLiteral("--force")});
    ASSERT_EQ(forced.exitCode, 0) << forced.err.toStdString();
    const PathDocument bySpeed = read(out);
    // Must agree with the --rate 20 given above, since steps become seconds through the frame
    // rate.
    const FrameRate rate = FrameRate::fromScriptRate(20);
    for (int leg = 1; leg <= bySpeed.legCount(); ++leg) {
        const double speed = legTravelLength(bySpeed.vertex(leg - 1), bySpeed.vertex(leg))
            / legTravelSeconds(bySpeed, leg, rate);
        // Rounding to whole steps moves a leg's time by up to half a step, so the speed of a leg
        // of n steps may be off by a share of 0.5 / n. With 10 steps that allows 50 * 0.5 / 10 =
        // 2.5, with a single step 25.
        EXPECT_NEAR(speed, 50, 50 * 0.5 / bySpeed.vertex(leg - 1).steps) << leg;
    }
    // No mode, both modes, a negative speed, a word for a number and a rate of zero are bad usage
    // with code 2, unlike the code 1 for an output that already exists.
    for (const QStringList &bad : {QStringList {},
                                   {"--speed", "1", "--duration", "2"},
                                   {"--speed", "-1"},
                                   {"--duration", "abc"},
                                   {"--speed", "5", "--rate", "0"}}) {
        const auto b = runCli(QStringList {QStringLiteral("retime"), in, path("bad.knr")} + bad);
        EXPECT_EQ(b.exitCode, 2) << bad.join(' ').toStdString();
        EXPECT_FALSE(QFile::exists(path("bad.knr")));
    }

    const auto info = runCli({QStringLiteral("info"), in, QStringLiteral("--timing")});
    ASSERT_EQ(info.exitCode, 0) << info.err.toStdString();
    const QStringList lines = info.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // One line with the total and one for each of the three legs, so lines[3] is leg 3.
    ASSERT_EQ(lines.size(), 4);
    // Leg 3: 12 steps, 13 frames; its length (50, 2, 290) and speed at the game's rate (12 steps
    // of 9 ticks of 145.65 Hz).
    const QStringList leg3 = lines[3].split(QLatin1Char('\t'));
    ASSERT_EQ(leg3.size(), 13);
    EXPECT_EQ(leg3[9].trimmed(), QStringLiteral("13"));
    // The root of 2500 + 4 + 84100. Divided by 12 * 9 / 145.65 = 0.7415 seconds it gives the speed
    // in the next column.
    EXPECT_EQ(leg3[11].trimmed(), QStringLiteral("294.2856"));
    EXPECT_EQ(leg3[12].trimmed(), QStringLiteral("396.8768"));
    // Without --timing the lines are as they were.
    EXPECT_EQ(runCli({QStringLiteral("info"), in})
                  .out.split(QLatin1Char('\n'))[3]
                  .count(QLatin1Char('\t')),
              8);
}

// Leg 1 has frames 0 to 4 at X 0, 15000, 30000, 45000 and 60000. Frames 3 and 4 pass the limit and
// share a line that gives the larger excess, 60000 - 32767.99998 = 27232.00. Steps of -1 mean -1 +
// 1 = 0 frames, so leg 2 is a run of its own without frame numbers: 3 problems in 2 runs.
TEST_F(CliAuthoringTest, CheckRunsGroupsTheFrames)
{
    // Steps -1 on leg 2: it writes no frames.
    std::vector<PathVertex> v {test::vertexAt(0, 0, 0).steps(4),
                               test::vertexAt(60000, 0, 0).steps(-1),
                               test::vertexAt(0, 0, 0).steps(1), test::vertexAt(1, 0, 0).steps(0)};
    const QString in = writePath("in.knr", v);
    const auto r = runCli({QStringLiteral("check"), in, QStringLiteral("--runs")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(
        r.out.toStdString(),
        "frames 3\u20134, leg 1: X beyond the game's fixed-point range (\u00b132767.99998) by "
        "up to 27232.00\n"
        "leg 2: writes no frames (Steps -1)\n"
        "3 problems in 2 runs\n");
    // With no frame to point at, the JSON gives null for it but still names the leg.
    const auto json = runCli({QStringLiteral("check"), in, QStringLiteral("--json")});
    EXPECT_TRUE(json.out.contains(
        QStringLiteral("{\"frame\": null, \"leg\": 2, \"kind\": \"empty-leg\", \"sector\": null")))
        << json.out.toStdString();
}

TEST_F(CliAuthoringTest, ConvertReadsAndWritesScenes)
{
    const QProcessEnvironment env = fixedEnvironment();
    std::vector<PathVertex> second = sample();
    for (PathVertex &p : second)
        p.x += 17.5;
    // Three vertices leave two legs, 9 + 6 = 15 frames, so the two objects differ in length as
    // well as in X.
    second.resize(3);
    const QString a = writePath("a.knr", sample());
    const QString b = writePath("b.knr", second);
    // Two one-object scenes made into one by hand, as an editor would hold it.
    SceneDocument scene = readSceneFile([&] {
        const auto r = runCli({QStringLiteral("convert"), a, path("a.kns"),
                               QStringLiteral("--name"), QStringLiteral("FIRST")},
                              env);
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        return path("a.kns");
    }());
    SceneObject other;
    other.name = QStringLiteral("SECOND");
    PathDocument second2;
    // The vertices as read back from b.knr fill the second object and later serve as the yardstick
    // for --object.
    readNativeFile(second2, b);
    other.vertices = second2.vertexList();
    scene.objects.push_back(other);
    writeSceneFile(scene, path("two.kns"));

    auto r = runCli({QStringLiteral("convert"), path("two.kns"), path("two.vue")}, env);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The script holds frames and the scene holds vertices, yet both must report the same counts
    // for the same objects.
    r = runCli({QStringLiteral("objects"), path("two.vue")}, env);
    EXPECT_EQ(r.out, QStringLiteral("FIRST\t28\nSECOND\t15\n"));
    r = runCli({QStringLiteral("objects"), path("two.kns")}, env);
    EXPECT_EQ(r.out, QStringLiteral("FIRST\t28\nSECOND\t15\n"));

    // Script to scene and back: the same frames.
    r = runCli({QStringLiteral("convert"), path("two.vue"), path("back.kns"),
                QStringLiteral("--keep-orientation"), QStringLiteral("--fold")},
               env);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    r = runCli({QStringLiteral("convert"), path("back.kns"), path("back.vue")}, env);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Keeps only the lines that start with transform, so other lines of the scripts may differ
    // without failing the test.
    const auto frames = [](const QByteArray &script) {
        QByteArrayList lines;
        for (const QByteArray &line : script.split('\n'))
            if (line.startsWith("transform "))
                lines << line;
        return lines;
    };
    EXPECT_EQ(frames(readAll(path("back.vue"))), frames(readAll(path("two.vue"))));

    // One object of a scene as a path; a scene of two is no one path.
    r = runCli({QStringLiteral("convert"), path("two.kns"), path("second.knr"),
                QStringLiteral("--object"), QStringLiteral("second")},
               env);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // --object second found the object SECOND, so the case of the letters does not matter.
    EXPECT_EQ(read(path("second.knr")).vertexList(), second2.vertexList());
    r = runCli({QStringLiteral("convert"), path("two.kns"), path("both.knr")}, env);
    // Leaving the object open is bad usage, code 2, while dump below fails on the same scene with
    // code 1.
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.err.contains(QStringLiteral("--object NAME"))) << r.err.toStdString();
    r = runCli({QStringLiteral("dump"), path("two.kns")}, env);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("is a scene of several paths")));

    // A scene of a version to come is refused, and nothing is written.
    QByteArray text = readAll(path("two.kns"));
    // Changes the version in the written text. If the writer spaced this differently, nothing
    // would be replaced, the convert would succeed and the exit code below would show it.
    text.replace("\"version\": 1", "\"version\": 7");
    writeBytes(path("future.kns"), text);
    r = runCli({QStringLiteral("convert"), path("future.kns"), path("future.vue")}, env);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("a scene of version 7; this Kinora reads version 1 "
                                              "only")))
        << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(path("future.vue")));
}

// GOOD has no fault and adds no line. BAD ONE has two, the blank in its name and the steps of -1
// on its leg 1. The name in front of each line is needed because leg numbers start again in every
// object.
TEST_F(CliAuthoringTest, CheckOfASceneChecksEveryObjectUnderItsName)
{
    SceneDocument scene;
    SceneObject good;
    good.name = QStringLiteral("GOOD");
    good.vertices = {test::vertexAt(0, 0, 0).steps(2), test::vertexAt(1, 0, 0).steps(0)};
    SceneObject bad;
    bad.name = QStringLiteral("BAD ONE");
    bad.vertices = {test::vertexAt(0, 0, 0).steps(-1), test::vertexAt(1, 0, 0).steps(0)};
    scene.objects = {good, bad};
    writeSceneFile(scene, path("scene.kns"));
    const auto r = runCli({QStringLiteral("check"), path("scene.kns")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out.toStdString(),
              "BAD ONE: object name \"BAD ONE\": it has a blank, where the game stops reading it\n"
              "BAD ONE: leg 1: writes no frames (Steps -1)\n"
              "2 problems\n");
    const auto json
        = runCli({QStringLiteral("check"), path("scene.kns"), QStringLiteral("--json")});
    EXPECT_TRUE(json.out.contains(QStringLiteral("{\"object\": \"BAD ONE\", \"frame\": null, "
                                                 "\"leg\": 1, \"kind\": \"empty-leg\"")))
        << json.out.toStdString();
    // The objects of a scene bring their own names, so --name is refused here as bad usage.
    const auto named = runCli({QStringLiteral("check"), path("scene.kns"), QStringLiteral("--name"),
                               QStringLiteral("X")});
    EXPECT_EQ(named.exitCode, 2);
}
