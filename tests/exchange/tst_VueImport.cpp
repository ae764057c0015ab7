/*
 * Checks that Vue scripts become path documents whose export writes the same frames again. Small
 * helpers build options, documents and matrix texts. The script tests pass text to readVueScript
 * and look at the vertices and the report, and the fold tests first export a path with
 * vueScriptText, read it back, export the result and compare the frame lines as text. Other tests
 * give single matrices to fitOrientation or nearestScaledRotation without a script. The random
 * tests take fixed seeds and draw from one generator in order, so an extra draw changes every
 * value after it.
 */
#include "common/Error.h"
#include "common/NumberText.h"
#include "common/Strings.h"
#include "common/TextLineReader.h"
#include "exchange/VueImport.h"
#include "exchange/VueReader.h"
#include "exchange/VueWriter.h"

#include <QLocale>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using namespace kinora;

namespace {

// The defaults, five places and joints written twice, are what the tests use that call this
// without arguments. An export made for comparison must get the same places as the first, or the
// texts differ although the path is right.
VueExportOptions exportOptions(int decimals = 5, bool jointsOnce = false)
{
    VueExportOptions options;
    options.objectName = QStringLiteral("ship");
    options.decimals = decimals;
    options.jointsOnce = jointsOnce;
    // A fixed moment and the C locale keep the script text independent of the clock and of the
    // machine's settings.
    options.writtenAt = QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5), QTimeZone::utc());
    options.locale = QLocale::c();
    return options;
}

// The frame lines of a script, without the header and the comments.
std::vector<std::string> transformLines(const std::string &script)
{
    std::vector<std::string> lines;
    std::istringstream in(script);
    // getline cuts at the line feed only, so a carriage return before it stays in the line and is
    // compared too.
    for (std::string line; std::getline(in, line);)
        if (line.rfind("transform", 0) == 0)
            lines.push_back(line);
    return lines;
}

// Leaves a script whose legs can be told from the frames alone. Only lines that begin with the
// comment mark are dropped, and each remaining line is ended with a line feed again.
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

// The matrix text of an orientation as the export writes it, read back as the import reads it.
WrittenMatrix writtenMatrixOf(const FrameOrientation &o, int decimals)
{
    WrittenMatrix m;
    const auto values = transformMatrix(o.pitch, o.yaw, o.roll, o.scale);
    for (std::size_t k = 0; k < 9; ++k) {
        // The view points into the text that formatFixed has just returned, which lives until the
        // end of this statement, so the number has to be read here and the view must not be
        // stored.
        m.values[k] = strToFloatLenient(std::string_view(formatFixed(values[k], decimals)));
        // The places are kept for each element in 8 bits; the tests here go up to 15.
        m.decimals[k] = static_cast<std::int8_t>(decimals);
    }
    return m;
}

// Two orientations count as equal when they write the same digits, even if their angles differ.
// Each element is followed by a space, the last one too, so a literal compared with this text must
// end in a space.
std::string matrixText(const FrameOrientation &o, int decimals)
{
    std::string text;
    for (const double v : transformMatrix(o.pitch, o.yaw, o.roll, o.scale))
        text += formatFixed(v, decimals) + " ";
    return text;
}

// The object is inserted as it stands, so a caller that wants quotes passes them. The position is
// given in the script's order x, z, y: "1 2 3" is read as x 1, z 2, y 3.
std::string frameLine(const char *object, const char *position)
{
    return std::string("transform ") + object + " 1 0 -0 0 1 0 0 -0 1 " + position + "\r\n";
}

} // namespace

// Names that differ only in quotes or case are one object, listed under the spelling met first:
// "ship", SHIP and "Ship" give one entry with 3 frames. The empty name is an object of its own.
TEST(VueObjects, NamedWithoutQuotesAndCaseInOrderOfFirstAppearance)
{
    const std::string script = "vue 1\r\n" + frameLine("\"ship\"", "1 2 3")
        + frameLine("\"CAMERA\"", "4 5 6") + frameLine("SHIP", "7 8 9")
        + frameLine("\"Ship\"", "10 11 12") + frameLine("\"\"", "0 0 0");
    const std::vector<VueObject> objects = vueScriptObjects(script);
    // Stops the test here if the count is wrong, since the lines below index the list.
    ASSERT_EQ(objects.size(), 3u);
    EXPECT_EQ(objects[0].name, QByteArray("ship"));
    EXPECT_EQ(objects[0].frames, 3);
    EXPECT_EQ(objects[1].name, QByteArray("CAMERA"));
    EXPECT_EQ(objects[1].frames, 1);
    EXPECT_EQ(objects[2].name, QByteArray(""));
    EXPECT_EQ(objects[2].frames, 1);

    VueImportOptions options;
    options.object = "sHiP";
    PathDocument ship;
    EXPECT_EQ(readVueScript(ship, script, options).frames, 3);
    ASSERT_EQ(ship.count(), 3);
    // The second frame of the ship is the SHIP line, third among the frames of the script, so the
    // camera's frame between them was left out.
    EXPECT_EQ(ship.vertexList()[1].x, 7.0);
    // y is the last of the three written numbers: 10 11 12 gives 12.
    EXPECT_EQ(ship.vertexList()[2].y, 12.0);

    options.object = "camera";
    PathDocument camera;
    readVueScript(camera, script, options);
    ASSERT_EQ(camera.count(), 1);
    EXPECT_EQ(camera.vertexList()[0].z, 5.0);

    // All objects, as written: exactly the plain import.
    PathDocument all;
    PathDocument plain;
    readVueScript(all, script, VueImportOptions());
    readVueText(plain, script);
    EXPECT_EQ(all.vertexList(), plain.vertexList());
    // Five frames, the one with the empty name included; without this check two empty lists would
    // also pass as equal.
    EXPECT_EQ(all.count(), 5);

    // A name that the script does not have is no error: the report counts no frames and the
    // document stays empty.
    options.object = "nobody";
    PathDocument none;
    EXPECT_EQ(readVueScript(none, script, options).frames, 0);
    EXPECT_TRUE(none.isEmpty());
}

// The bad line belongs to b and has 3 of the 12 numbers a frame needs. Reading must fail although
// only a is asked for, so lines of other objects are checked as well.
TEST(VueObjects, ShortFrameLineOfAnyObjectFailsWithItsLine)
{
    const std::string script = frameLine("a", "1 2 3") + "transform b 1 0 0\r\n";
    EXPECT_THROW(vueScriptObjects(script), TextLineError);
    VueImportOptions options;
    options.object = "a";
    PathDocument document;
    EXPECT_THROW(readVueScript(document, script, options), TextLineError);
    EXPECT_EQ(document.count(), 1); // what was read before the bad line stays
}

// The angles themselves are not compared, because several orientations write one matrix: 180, 180,
// 180 must come back with a roll from -90 to 90 and so with other angles. What counts is the text
// written from them.
TEST(KeepOrientation, ExportingTheFittedFrameAgainWritesTheSameMatrix)
{
    const FrameOrientation table[] = {
        {0, 0, 0, 1},         {10, 20, 30, 1},       {-45.5, 170.25, -60, 2.5},
        {0, 0, 90, 1},        {30, 40, 90, 1},       {-75, 15, -90, 0.75},
        {12, 200, 45, -1},    {-170, -95, 30, -0.5}, {359, 721, 89.999, 3},
        {0.001, 0, 0, 0.001}, {90, 0, 0, 1},         {180, 180, 180, 1},
        {33, -33, 60, 0.07},  {1, 2, 3, 12345.678},  {-0.0, -0.0, -0.0, 1},
    };
    // At 2 places the scale 0.001 rounds all nine elements to zero, so the table also covers a
    // matrix that no longer shows its angles.
    for (const int decimals : {2, 5, 9}) {
        for (const FrameOrientation &o : table) {
            SCOPED_TRACE(::testing::Message() << o.pitch << " " << o.yaw << " " << o.roll << " "
                                              << o.scale << " at " << decimals);
            const WrittenMatrix written = writtenMatrixOf(o, decimals);
            const OrientationFit fit = fitOrientation(written, {0, 0, 0, 1});
            EXPECT_TRUE(fit.reproduced);
            // The flag is the fit's own statement; this comparison proves it by writing the matrix
            // again.
            EXPECT_EQ(matrixText(fit.orientation, decimals), matrixText(o, decimals));
            EXPECT_GE(fit.orientation.roll, -90.0);
            EXPECT_LE(fit.orientation.roll, 90.0);
        }
    }
}

TEST(KeepOrientation, FramesWhoseIntervalsBarelyMeetWriteTheSameMatrix)
{
    // Frames of a long exported path where the nine intervals of the written elements leave only
    // a thin sliver of orientations that write them again, and locked gimbals at many places
    // whose zeros' signs ask for another quadrant of yaw than the previous frame's.
    struct Case
    {
        FrameOrientation o;
        int decimals;
    };
    const Case table[] = {
        {{13.53442465482582, 263.26173634228803, 32.733443588855408, 1}, 5},
        {{30.199003971246196, 87.400600905641767, 14.912400212591503, 1}, 5},
        {{25.690758246411349, 118.76466308533332, 5.761379003198229, 1}, 5},
        {{4.4851709847439052, 238.01527510336061, 21.969725530550939, 1}, 5},
        {{30, 200, 90, 1}, 12},
        {{-40, 130, -90, 2.5}, 12},
        {{10, -100, 90, -1}, 15},
        {{95, 275, -90, 0.5}, 9},
    };
    for (const Case &c : table) {
        SCOPED_TRACE(::testing::Message() << c.o.pitch << " " << c.o.yaw << " " << c.o.roll << " "
                                          << c.o.scale << " at " << c.decimals);
        // The previous frame is given as unturned in all cases, so a locked gimbal whose yaw lies
        // in another quadrant cannot be solved by just keeping the previous yaw.
        const OrientationFit fit = fitOrientation(writtenMatrixOf(c.o, c.decimals), {0, 0, 0, 1});
        EXPECT_TRUE(fit.reproduced);
        EXPECT_EQ(matrixText(fit.orientation, c.decimals), matrixText(c.o, c.decimals));
    }
}

TEST(KeepOrientation, AnglesComeBackWhereTheyAreUnique)
{
    // Away from the lock, within the branch the inverse gives, the angles themselves return.
    const FrameOrientation o {-45.5, 170.25, -60, -2.5};
    // With 15 places the rounding of the elements is far below the tolerances, so a larger
    // difference comes from the fit. The roll of -60 lies between -90 and 90, and the negative
    // scale has to return with its sign.
    const WrittenMatrix written = writtenMatrixOf(o, 15);
    const OrientationFit fit = fitOrientation(written, {});
    EXPECT_NEAR(fit.orientation.pitch, o.pitch, 1e-9);
    EXPECT_NEAR(fit.orientation.yaw, o.yaw, 1e-9);
    EXPECT_NEAR(fit.orientation.roll, o.roll, 1e-9);
    EXPECT_NEAR(fit.orientation.scale, o.scale, 1e-12);
}

// At a roll of 90 pitch and yaw turn about the same axis, so the matrix fixes only their
// combination and one of them can be chosen. Yaw is taken from the previous frame, and pitch has
// to make up the rest.
TEST(KeepOrientation, GimbalLockKeepsThePreviousYaw)
{
    const WrittenMatrix written = writtenMatrixOf({70, 25, 90, 1}, 12);
    // Only the yaw of the previous frame agrees with the written one; its pitch of 0 and roll of 0
    // must not get into the result.
    const OrientationFit fit = fitOrientation(written, {0, 25, 0, 1});
    EXPECT_TRUE(fit.reproduced);
    EXPECT_DOUBLE_EQ(fit.orientation.roll, 90.0);
    EXPECT_NEAR(fit.orientation.yaw, 25.0, 1e-9);
    EXPECT_NEAR(fit.orientation.pitch, 70.0, 1e-6);
}

TEST(KeepOrientation, ScriptStartingWithShortWordsIsReadWithinItsBytes)
{
    // The first matrix words end within 16 bytes of the start: the quick number reading must
    // not look before the script (the sanitizer build tells).
    const std::string script = "transform a 1 0 0 0 -1 0 0 0 -1 7 8 9";
    VueImportOptions options;
    options.keepOrientation = true;
    PathDocument document;
    readVueScript(document, std::string_view(script), options);
    ASSERT_EQ(document.count(), 1);
    const PathVertex &v = document.vertexList()[0];
    EXPECT_EQ(v.x, 7.0);
    // The second number of the position is z and the third is y.
    EXPECT_EQ(v.z, 8.0);
    EXPECT_EQ(v.y, 9.0);
    EXPECT_EQ(matrixText({v.pitch, v.yaw, v.roll, v.scale}, 0), "1 0 0 0 -1 0 0 0 -1 ");
}

// With a scale of 0 every element is zero and no angle can be read from the matrix. The angles are
// carried over, not computed, hence the exact comparisons, and the frame is both degenerate and
// reproduced because scale 0 writes the zeros again.
TEST(KeepOrientation, DegenerateMatrixKeepsThePreviousAngles)
{
    const FrameOrientation previous {10, 20, 30, 1};
    const WrittenMatrix written = writtenMatrixOf({10, 20, 30, 0}, 5);
    const OrientationFit fit = fitOrientation(written, previous);
    EXPECT_TRUE(fit.degenerate);
    EXPECT_TRUE(fit.reproduced);
    EXPECT_EQ(fit.orientation.pitch, 10.0);
    EXPECT_EQ(fit.orientation.yaw, 20.0);
    EXPECT_EQ(fit.orientation.roll, 30.0);
    EXPECT_EQ(fit.orientation.scale, 0.0);
}

TEST(PolarDecomposition, StretchedRotationGivesItsRotationAndMeanStretch)
{
    // A = R P with P symmetric positive: the nearest rotation is R, the best scale trace(P) / 3.
    const FrameOrientation o {20, -35, 50, 1};
    const auto r = transformMatrix(o.pitch, o.yaw, o.roll, 1.0);
    // Stored by rows and symmetric; its diagonal gives the expected scale, (1.3 + 0.9 + 0.8) / 3 =
    // 1.
    const double p[9] = {1.3, 0.1, 0.0, 0.1, 0.9, 0.05, 0.0, 0.05, 0.8};
    // Negating A must change only the scale, from 1 to -1. The rotation stays the same, because a
    // rotation with the sign taken in would have determinant -1 and be a mirroring.
    for (const double sign : {1.0, -1.0}) {
        // Has to start from zeros for each sign, since the loops below add up the products.
        std::array<double, 9> a {};
        for (std::size_t i = 0; i < 3; ++i)
            for (std::size_t j = 0; j < 3; ++j)
                for (std::size_t k = 0; k < 3; ++k)
                    a[3 * i + j] += sign * r[3 * i + k] * p[3 * k + j];
        const ScaledRotation nearest = nearestScaledRotation(a);
        for (std::size_t k = 0; k < 9; ++k)
            EXPECT_NEAR(nearest.rotation[k], r[k], 1e-12);
        EXPECT_NEAR(nearest.scale, sign * 1.0, 1e-12);
    }
    // Rank one: still a proper rotation.
    const ScaledRotation flat = nearestScaledRotation({1, 0, 0, 0, 0, 0, 0, 0, 0});
    const auto &q = flat.rotation;
    // Expanded along the first row. A rotation has determinant 1 and a mirroring -1, which tests
    // of length and right angles alone would not tell apart.
    const double det = q[0] * (q[4] * q[8] - q[5] * q[7]) - q[1] * (q[3] * q[8] - q[5] * q[6])
        + q[2] * (q[3] * q[7] - q[4] * q[6]);
    EXPECT_NEAR(det, 1.0, 1e-12);
    // The stretches are 1, 0 and 0, so their mean is a third.
    EXPECT_NEAR(flat.scale, 1.0 / 3.0, 1e-12);
}

// The three frames fall into three classes: stretched, exact and all zeros. Only the first counts
// as approximated and only the last as degenerate, so the two counters do not overlap.
TEST(PolarDecomposition, ImportCountsTheApproximatedFramesAndTheirDeviation)
{
    const std::string script = "transform \"a\" 1.30000 0.00000 0.00000 0.00000 1.00000 0.00000 "
                               "0.00000 0.00000 0.70000 1 2 3\r\n"
                               "transform \"a\" 1.00000 0.00000 -0.00000 0.00000 1.00000 0.00000 "
                               "0.00000 -0.00000 1.00000 1 2 3\r\n"
                               "transform \"a\" 0 0 0 0 0 0 0 0 0 1 2 3\r\n";
    VueImportOptions options;
    options.keepOrientation = true;
    PathDocument document;
    const VueImportReport report = readVueScript(document, script, options);
    EXPECT_EQ(report.frames, 3);
    EXPECT_EQ(report.approximatedFrames, 1);
    // The nearest scaled rotation to the diagonal 1.3, 1, 0.7 is the unturned one with scale (1.3
    // + 1 + 0.7) / 3 = 1. The elements then miss by 0.3, 0 and 0.3, and the largest is reported.
    EXPECT_NEAR(report.largestDeviation, 0.3, 1e-9);
    EXPECT_EQ(report.degenerateFrames, 1);
    ASSERT_EQ(document.count(), 3);
    EXPECT_NEAR(document.vertexList()[0].scale, 1.0, 1e-9);
    EXPECT_NEAR(document.vertexList()[0].pitch, 0.0, 1e-6);
    EXPECT_NEAR(document.vertexList()[1].scale, 1.0, 1e-9);
    EXPECT_EQ(document.vertexList()[2].scale, 0.0);
    EXPECT_FALSE(report.summary(options).isEmpty());
}

namespace {

// Straight legs, plain and gradiated, with any Steps from 1 on; values a user types (positions
// on the script's grid, angles and scales of two places).
std::vector<PathVertex> straightPath(std::mt19937_64 &rng, int vertices, int maxSteps)
{
    // Both ends can be drawn: whole(-2, 2) takes the remainder by 5, so a draw of 7 gives -2 + 2 =
    // 0. hi must not be below lo; hi = lo - 1 would divide by zero. The standard fixes the numbers
    // of mt19937_64 but not those of its distributions, so a seed gives the same path with every
    // library.
    const auto whole = [&](std::int64_t lo, std::int64_t hi) {
        return lo + static_cast<std::int64_t>(rng() % static_cast<std::uint64_t>(hi - lo + 1));
    };
    std::vector<PathVertex> path;
    for (int i = 0; i < vertices; ++i) {
        PathVertex v;
        v.x = static_cast<double>(whole(-200000, 200000)) / 100.0;
        v.y = static_cast<double>(whole(-5000, 5000)) / 100.0;
        v.z = static_cast<double>(whole(-200000, 200000)) / 100.0;
        v.pitch = static_cast<double>(whole(-18000, 18000)) / 100.0;
        v.yaw = static_cast<double>(whole(-36000, 36000)) / 100.0;
        // Ends at 89 degrees on either side, so no vertex of these paths lies in the gimbal lock
        // itself.
        v.roll = static_cast<double>(whole(-8900, 8900)) / 100.0;
        v.scale = static_cast<double>(whole(10, 400)) / 100.0;
        v.steps = static_cast<int>(whole(1, maxSteps));
        v.gradiated = whole(0, 1) == 1;
        path.push_back(v);
    }
    return path;
}

// The fold tests ask for both: orientations fitted to the written matrices, and frames gathered
// into legs.
VueImportOptions foldOptions()
{
    VueImportOptions options;
    options.keepOrientation = true;
    options.fold = true;
    return options;
}

} // namespace

// Each path is folded twice, with the leg comments and without them, and must write the same
// frames both times. The number of vertices may differ, since a leg can come back in pieces, so it
// is only counted and judged at the end.
TEST(FoldRoundTrip, StraightLegsWriteTheSameFramesAgain)
{
    std::mt19937_64 rng(15);
    int paths = 0;
    int folds = 0;
    int sameCount = 0;
    for (const bool jointsOnce : {false, true}) {
        for (const int decimals : {5, 4}) {
            for (int round = 0; round < 12; ++round, ++paths) {
                // Gives 2 to 7 vertices. The first six rounds have at most 4 Steps, where a leg
                // has few frames to be recognised by, and the last six up to 80.
                const PathDocument original
                    = documentOf(straightPath(rng, 2 + round % 6, round < 6 ? 4 : 80));
                const VueExportOptions options = exportOptions(decimals, jointsOnce);
                const std::string script = vueScriptText(original, options);
                for (const bool comments : {true, false}) {
                    SCOPED_TRACE(::testing::Message()
                                 << "path " << paths << " joints once " << jointsOnce
                                 << " decimals " << decimals << " comments " << comments);
                    PathDocument folded;
                    const VueImportReport report = readVueScript(
                        folded, comments ? script : withoutComments(script), foldOptions());
                    // A leg that no ends write whole comes back in smaller legs: no frame is
                    // lost.
                    EXPECT_EQ(report.framesNotReproduced, 0);
                    // With two vertices there is one leg and no joint between legs, so the script
                    // cannot show how joints are written. A path that came back in pieces has
                    // joints that the original did not have.
                    if (original.count() > 2 && folded.count() == original.count()) {
                        EXPECT_EQ(report.jointsOnce, jointsOnce);
                    }
                    // The fold tells how the frames are written again.
                    EXPECT_EQ(transformLines(vueScriptText(
                                  folded, exportOptions(decimals, report.jointsOnce))),
                              transformLines(script));
                    // Where the written places cannot tell a leg's ends exactly (a roll next to
                    // 90 degrees), a leg may come back in pieces that write the same frames.
                    ++folds;
                    if (folded.count() == original.count())
                        ++sameCount;
                }
            }
        }
    }
    std::printf("folded paths with the original number of vertices: %d of %d\n", sameCount, folds);
    // At least nine in ten, compared in whole numbers: of the 96 folds 87 are enough (870 against
    // 864) and 86 are not.
    EXPECT_GE(sameCount * 10, folds * 9);
}

// A path of one vertex has no leg, so the fold has nothing to join and must still give back the
// vertex and its frame.
TEST(FoldRoundTrip, OneVertexAndOneFrameLegs)
{
    PathVertex v;
    v.x = 1;
    v.scale = 1;
    v.steps = 1;
    const PathDocument single = documentOf({v});
    const std::string script = vueScriptText(single, exportOptions());
    PathDocument folded;
    readVueScript(folded, script, foldOptions());
    EXPECT_EQ(folded.count(), 1);
    EXPECT_EQ(transformLines(vueScriptText(folded, exportOptions())), transformLines(script));
}

TEST(FoldRoundTrip, BezierLegsFoldBackOnRandomPaths)
{
    std::mt19937_64 rng(1995);
    const auto whole = [&](std::int64_t lo, std::int64_t hi) {
        return lo + static_cast<std::int64_t>(rng() % static_cast<std::uint64_t>(hi - lo + 1));
    };
    int legs = 0;
    int folded = 0;
    int identical = 0;
    for (int round = 0; round < 40; ++round) {
        std::vector<PathVertex> path;
        // 2 to 6 vertices, which makes 1 to 5 legs, as the last vertex starts none.
        const int count = 2 + static_cast<int>(whole(0, 4));
        for (int i = 0; i < count; ++i) {
            PathVertex v;
            v.x = static_cast<double>(whole(-2000, 2000));
            v.y = static_cast<double>(whole(-50, 50));
            v.z = static_cast<double>(whole(-2000, 2000));
            v.yaw = static_cast<double>(whole(-18000, 18000)) / 100.0;
            v.pitch = static_cast<double>(whole(-9000, 9000)) / 100.0;
            v.roll = static_cast<double>(whole(-4500, 4500)) / 100.0;
            v.scale = 1.0;
            v.steps = static_cast<int>(whole(3, 60));
            v.isBezier = true;
            v.gradiated = whole(0, 1) == 1;
            v.bezierMagnitude = static_cast<double>(whole(0, 800));
            path.push_back(v);
        }
        const PathDocument original = documentOf(path);
        // Every second path writes its joints once, so both forms are folded with the same kind of
        // legs.
        const bool jointsOnce = round % 2 == 1;
        const std::string script = vueScriptText(original, exportOptions(5, jointsOnce));
        PathDocument back;
        const VueImportReport report = readVueScript(back, script, foldOptions());
        legs += count - 1;
        folded += report.bezierLegs;
        // Whatever folds, the frames are written again as they were.
        const bool same = transformLines(vueScriptText(back, exportOptions(5, jointsOnce)))
            == transformLines(script);
        identical += same ? 1 : 0;
        // A leg that came back as several Bezier legs could push the count above the original one
        // and hide others that did not fold; this check keeps the sum below meaningful.
        EXPECT_LE(report.bezierLegs, count - 1);
    }
    std::printf("Bezier legs folded back: %d of %d; paths written again identically: %d of 40\n",
                folded, legs, identical);
    // At least seven in ten legs over all paths have to come back as Bezier legs; a single path
    // may do worse.
    EXPECT_GE(folded * 10, legs * 7);
}

TEST(KeepOrientation, RandomFramesWriteTheSameMatrixAlmostAlways)
{
    // Angles of any value (not only those a user types): the orientation that writes the same
    // rounded elements is found for all but one in ten thousand or so, and those miss by a last
    // place.
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> angle(-400.0, 400.0);
    std::uniform_real_distribution<double> scale(0.05, 5.0);
    int failed = 0;
    for (int i = 0; i < 20000; ++i) {
        // Values in braces are evaluated from left to right, so the draws go to pitch, yaw, roll
        // and scale in that order. A quarter of the angle gives rolls up to 100 on either side, a
        // little past the lock at 90.
        const FrameOrientation o {angle(rng), angle(rng), angle(rng) / 4, scale(rng)};
        // Goes through 3 to 8 places in turn.
        const int decimals = 3 + i % 6;
        const WrittenMatrix written = writtenMatrixOf(o, decimals);
        const OrientationFit fit = fitOrientation(written, {});
        if (fit.reproduced)
            continue;
        ++failed;
        // The bound follows the written places: at 3 places an element may miss by 0.0015, one
        // unit of the last place and half a unit more.
        EXPECT_LE(fit.deviation, 1.5 * std::pow(10.0, -decimals));
    }
    std::printf("random frames not written again exactly: %d of 20000\n", failed);
    // Up to 4 misses in 20000 pass.
    EXPECT_LT(failed, 5);
}

// The three legs are straight, gradiated and Bezier in this order, and the fourth vertex only ends
// the last one. One leg of each kind together with 4 vertices shows that none of the 999-step legs
// was cut into pieces.
TEST(FoldRoundTrip, LongLegsOfEachKindFoldWhole)
{
    std::vector<PathVertex> path;
    const double values[][6] = {{-5000, 10, 3000, 12.5, 250.25, 30.125},
                                {7000, -300, -2000, 40.75, 10.5, 5.25},
                                {100, 50, 6000, 3.125, 300.75, 44.875},
                                {-2500, 0, 0, 20, 90, 10}};
    for (int i = 0; i < 4; ++i) {
        PathVertex v;
        v.x = values[i][0];
        v.y = values[i][1];
        v.z = values[i][2];
        v.pitch = values[i][3];
        v.yaw = values[i][4];
        v.roll = values[i][5];
        v.scale = 1.0;
        v.steps = 999;
        // The kind of a leg is set at the vertex where it starts, so these two lines shape the
        // second and the third leg.
        v.gradiated = i == 1;
        v.isBezier = i == 2;
        v.bezierMagnitude = 200;
        path.push_back(v);
    }
    const PathDocument original = documentOf(path);
    const std::string script = vueScriptText(original, exportOptions());
    PathDocument folded;
    const VueImportReport report = readVueScript(folded, script, foldOptions());
    EXPECT_EQ(report.straightLegs, 1);
    EXPECT_EQ(report.gradiatedLegs, 1);
    EXPECT_EQ(report.bezierLegs, 1);
    EXPECT_EQ(folded.count(), 4);
    EXPECT_EQ(transformLines(vueScriptText(folded, exportOptions())), transformLines(script));
}

TEST(KeepOrientation, EveryFrameWrittenAtALockedGimbalComesBack)
{
    // Roll +-90 with pitch, yaw and scale of any double, at 1 to 8 places: the matrix the export
    // wrote is a rotation, and an orientation that writes it again is found.
    std::mt19937_64 rng(90);
    std::uniform_real_distribution<double> angle(-400.0, 400.0);
    std::uniform_real_distribution<double> scale(0.05, 5.0);
    int failed = 0;
    int frames = 0;
    for (int i = 0; i < 4000; ++i, ++frames) {
        // The roll changes sign with each frame and every third scale is negative, so all four
        // pairs of signs occur within six frames.
        const FrameOrientation o {angle(rng), angle(rng), i % 2 == 0 ? 90.0 : -90.0,
                                  (i % 3 == 0 ? -1.0 : 1.0) * scale(rng)};
        const int decimals = 1 + i % 8;
        const OrientationFit fit = fitOrientation(writtenMatrixOf(o, decimals), {0, 0, 0, 1});
        // Both are needed: a fit that reports success but writes another text counts as failed.
        if (fit.reproduced && matrixText(fit.orientation, decimals) == matrixText(o, decimals))
            continue;
        ++failed;
        // Only the first five failures are printed, so that a broken fit does not flood the log.
        // 17 digits are enough to give back the exact double and repeat the case.
        if (failed <= 5)
            ADD_FAILURE() << std::setprecision(17) << o.pitch << " " << o.yaw << " " << o.roll
                          << " " << o.scale << " at " << decimals << ": "
                          << matrixText(o, decimals);
    }
    EXPECT_EQ(failed, 0) << "of " << frames;
}

TEST(KeepOrientation, ZerosOfEitherSignAreNoApproximation)
{
    // Other programs write an unturned frame as "1 0 0 0 1 0 0 0 1": no orientation writes those
    // zeros with these signs, but the matrix is a rotation and no frame is reported.
    std::string script;
    // The position moves by one in x from frame to frame while the matrix stays the same, so the
    // result for one frame serves as the previous orientation of an equal one.
    for (int i = 0; i < 20; ++i)
        script += "transform \"a\" 1 0 0 0 1 0 0 0 1 " + std::to_string(i) + " 0 0\r\n";
    VueImportOptions options;
    options.keepOrientation = true;
    PathDocument document;
    const VueImportReport report = readVueScript(document, script, options);
    EXPECT_EQ(report.approximatedFrames, 0);
    // An empty summary means that there is nothing to tell the user, the opposite of the import
    // above with its approximated and degenerate frames.
    EXPECT_TRUE(report.summary(options).isEmpty());
    ASSERT_EQ(document.count(), 20);
    EXPECT_EQ(document.vertexList()[3].scale, 1.0);
    // A pitch of -0 would pass as well, since the two zeros compare equal.
    EXPECT_EQ(document.vertexList()[3].pitch, 0.0);
}
