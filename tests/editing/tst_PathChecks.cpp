/*
 * Checks the problems reported for a path: frames outside the level's sectors, values beyond the
 * fixed-point range, bad object names and legs that write no frames. Small levels are built from
 * text-like room tables, checkPath runs over a few vertices, and the results are compared as
 * fields or as the sentences shown to the user. The later tests pass the problems on to
 * problemRuns, which joins neighbouring frames into one line, then to heightFixOf and
 * applyHeightFix, and check the changed path again.
 */
#include "common/Error.h"
#include "editing/PathChecks.h"
#include "editing/ProblemRuns.h"
#include "level/LevelBackdrop.h"

#include "support/LevelText.h"
#include "support/VertexBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kinora;
using namespace kinora::testlevel;

namespace {

using kinora::test::vertexAt;

// Y 0 ... 24 over (0, 0) ... (100, 100).
LevelBackdrop squareLevel()
{
    // Heights in the table have the opposite sign to the path's Y: a floor of 0 and a ceiling of
    // -24 give Y 0 ... 24.
    return readLevel({{"ROOM", 0.0, -24.0, 0, square(0, 0, 100, 100), {}}});
}

// The same square twice: Y 0 ... 24 on layer 0 and Y 40 ... 64 above it on layer 1.
LevelBackdrop stackedLevel()
{
    return readLevel({{"LOW", 0.0, -24.0, 0, square(0, 0, 100, 100), {}},
                      {"HIGH", -40.0, -64.0, 1, square(0, 0, 100, 100), {}}});
}

// Two rooms side by side through an adjoined wall at X 100; the second's floor is 8 higher
// (Y 8 ... 32 against Y 0 ... 24).
LevelBackdrop steppedLevel()
{
    // Each wall triple ends with the index of the sector behind it, or -1 for a solid wall. The
    // shared wall is entered in both rooms, A naming sector 1 and B naming sector 0.
    return readLevel({{"A",
                       0.0,
                       -24.0,
                       0,
                       square(0, 0, 100, 100),
                       {{0, 1, -1}, {1, 2, -1}, {2, 3, 1}, {3, 0, -1}}},
                      {"B",
                       -8.0,
                       -32.0,
                       0,
                       square(100, 0, 200, 100),
                       {{0, 1, 0}, {1, 2, -1}, {2, 3, -1}, {3, 0, -1}}}});
}

std::vector<QString> texts(const std::vector<PathProblem> &problems)
{
    std::vector<QString> out;
    out.reserve(problems.size());
    for (const PathProblem &p : problems)
        out.push_back(problemText(p));
    return out;
}

} // namespace

TEST(PathChecks, framesAgainstTheLevelsSectors)
{
    const LevelBackdrop square = squareLevel();
    const LevelBackdrop stacked = stackedLevel();
    struct Case
    {
        const char *what;
        const LevelBackdrop *level;
        std::optional<std::int32_t> layer;
        double x, y;
        std::vector<QString> expected;
    };
    // A single vertex gives one frame, reported as frame 0 of leg 0. Between stacked rooms the
    // nearer surface decides: Y 30 is 6 above the low ceiling and 10 below the high floor, so
    // sector 0 is named, while Y 35 is 11 and 5 away, so sector 1 is. A chosen layer removes the
    // other rooms first, which is why Y 50 on layer 0 is above a ceiling though a room exists
    // there.
    const Case cases[] = {
        {"inside", &square, {}, 50, 10, {}},
        {"on the floor and on a wall", &square, {}, 0, 0, {}},
        {"below the floor",
         &square,
         {},
         50,
         -3,
         {QStringLiteral("frame 0, leg 0: below the floor of sector 0 (Y -3.00 < 0.00)")}},
        {"above the ceiling",
         &square,
         {},
         50,
         30.5,
         {QStringLiteral("frame 0, leg 0: above the ceiling of sector 0 (Y 30.50 > 24.00)")}},
        {"outside",
         &square,
         {},
         150,
         10,
         {QStringLiteral("frame 0, leg 0: outside every sector of the level")}},
        {"outside the layer",
         &stacked,
         2,
         50,
         10,
         {QStringLiteral("frame 0, leg 0: outside every sector of layer 2")}},
        {"in the upper room", &stacked, {}, 50, 50, {}},
        {"nearer the lower ceiling",
         &stacked,
         {},
         50,
         30,
         {QStringLiteral("frame 0, leg 0: above the ceiling of sector 0 (Y 30.00 > 24.00)")}},
        {"nearer the upper floor",
         &stacked,
         {},
         50,
         35,
         {QStringLiteral("frame 0, leg 0: below the floor of sector 1 (Y 35.00 < 40.00)")}},
        {"the upper room's layer left out",
         &stacked,
         0,
         50,
         50,
         {QStringLiteral("frame 0, leg 0: above the ceiling of sector 0 (Y 50.00 > 24.00)")}},
        {"only the upper room's layer",
         &stacked,
         1,
         50,
         10,
         {QStringLiteral("frame 0, leg 0: below the floor of sector 1 (Y 10.00 < 40.00)")}},
        {"no level", nullptr, {}, 150, -30, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        PathCheckOptions options;
        options.level = c.level;
        options.layer = c.layer;
        EXPECT_EQ(texts(checkPath({vertexAt(c.x, c.y, 50)}, options)), c.expected);
    }
}

TEST(PathChecks, aStepIntoTheNeighbourReportsTheFramesBeyondTheWall)
{
    const LevelBackdrop level = steppedLevel();
    PathCheckOptions options;
    options.level = &level;
    // Frames every 10 units at Y 4: X 100 lies on the shared wall, in both rooms, and is fine.
    const std::vector<PathProblem> problems
        = checkPath({vertexAt(50, 4, 50).steps(10), vertexAt(150, 4, 50)}, options);
    ASSERT_EQ(problems.size(), 5u);
    for (std::size_t k = 0; k < problems.size(); ++k) {
        const PathProblem &p = problems[k];
        EXPECT_EQ(p.kind, PathProblemKind::BelowFloor);
        // Frame n is at X 50 + 10n. Frame 5 is on the wall at X 100, so the five frames 6 ... 10,
        // at X 110 ... 150, are those under B's floor of 8.
        EXPECT_EQ(p.frame, std::int64_t(6 + k));
        EXPECT_EQ(p.leg, 1);
        EXPECT_EQ(p.sector, 1);
        EXPECT_EQ(p.y, 4.0);
        EXPECT_EQ(p.limit, 8.0);
    }
}

TEST(PathChecks, framesAreNumberedOverThePathAndLegsFromOne)
{
    const LevelBackdrop level = squareLevel();
    PathCheckOptions options;
    options.level = &level;
    // Leg 2 climbs through the ceiling on its last frames.
    const std::vector<PathProblem> problems = checkPath(
        {vertexAt(10, 10, 10).steps(2), vertexAt(20, 10, 10).steps(4), vertexAt(20, 30, 10)},
        options);
    // Leg 1 writes frames 0 ... 2 and leg 2 frames 3 ... 7, at Y 10, 15, 20, 25 and 30; only the
    // last two pass the ceiling of 24.
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problemText(problems[0]),
              QStringLiteral("frame 6, leg 2: above the ceiling of sector 0 (Y 25.00 > 24.00)"));
    EXPECT_EQ(problems[1].frame, 7);
    EXPECT_EQ(problems[1].y, 30.0);

    options.frames.jointsOnce = true; // the joint is written once: one frame fewer before
    EXPECT_EQ(checkPath({vertexAt(10, 10, 10).steps(2), vertexAt(20, 10, 10).steps(4),
                         vertexAt(20, 30, 10)},
                        options)[0]
                  .frame,
              5);
}

TEST(PathChecks, valuesBeyondTheFixedPointRange)
{
    PathVertex big = vertexAt(0, 0, 0);
    big.x = 32767.99998; // the largest that passes
    EXPECT_TRUE(checkPath({big}, {}).empty());

    struct Case
    {
        const char *what;
        PathVertex vertex;
        FrameValue value;
        // The problem's y holds the offending value whatever it is, an X or a matrix element too,
        // and limit has the sign of the side that was passed.
        double y, limit;
        QString text;
    };
    PathVertex x = vertexAt(40000, 0, 0);
    // The range is symmetric, so -32768 is already beyond it.
    PathVertex z = vertexAt(0, 0, -32768);
    PathVertex scaled = vertexAt(0, 0, 0);
    scaled.scale = -40000; // yaw 0: the first element is the scale
    PathVertex turned = vertexAt(0, 0, 0);
    turned.scale = 40000;
    turned.yaw = 90; // the first element is 0 then; the second is -40000
    // One problem is expected from each row, so each vertex is built to have its first value out
    // of range at the place named. An empty text means that the sentence is not compared.
    const Case cases[] = {
        {"X", x, FrameValue::X, 40000, FixedPointLimit,
         QString::fromUtf8("frame 0, leg 0: X 40000.00 is beyond the game's fixed-point range "
                           "(\u00b132767.99998)")},
        {"Z below", z, FrameValue::Z, -32768, -FixedPointLimit, {}},
        {"scale", scaled, FrameValue::Matrix1, -40000, -FixedPointLimit, {}},
        {"turned", turned, FrameValue::Matrix2, -40000, -FixedPointLimit,
         QString::fromUtf8("frame 0, leg 0: matrix element 2 -40000.00 is beyond the game's "
                           "fixed-point range (\u00b132767.99998)")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<PathProblem> problems = checkPath({c.vertex}, {});
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_EQ(problems[0].kind, PathProblemKind::FixedPointRange);
        EXPECT_EQ(problems[0].value, c.value);
        // A tolerance is needed because the matrix elements come from sines and cosines; the limit
        // is a constant and can be compared exactly.
        EXPECT_NEAR(*problems[0].y, c.y, 1e-9);
        EXPECT_EQ(problems[0].limit, c.limit);
        if (!c.text.isEmpty()) {
            EXPECT_EQ(problemText(problems[0]), c.text);
        }
    }
}

TEST(PathChecks, valuesAreCheckedAsTheExportWritesThem)
{
    // Next to the limit the script's decimals decide: the game reads the rounded text.
    const struct
    {
        // The same value can fall on either side: 32767.99996 becomes 32768.0000 with 4 decimals
        // but stays under the limit with 5. The row with 20 decimals asks for more digits than a
        // double holds and must still pass.
        double x;
        int decimals;
        bool beyond;
    } cases[] = {
        {32767.6, 0, true}, // written as 32768
        {-32767.6, 0, true},     {32767.4, 0, false},    {32767.6, 5, false},
        {32767.99996, 4, true}, // 32768.0000
        {32767.99996, 5, false}, {32767.99999, 5, true}, {32767.99998, 20, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " at " << c.decimals << " decimals");
        PathCheckOptions options;
        options.decimals = c.decimals;
        const std::vector<PathProblem> problems = checkPath({vertexAt(c.x, 0, 0)}, options);
        ASSERT_EQ(problems.size(), c.beyond ? 1u : 0u);
        if (c.beyond) {
            EXPECT_EQ(problems[0].value, FrameValue::X);
            // The rounded text decides whether there is a problem, but the value reported is the
            // path's own, not the rounded one.
            EXPECT_EQ(problems[0].y, c.x);
        }
    }
}

// The game reads the quoted name with sscanf's "%s" into 32 bytes: 29 bytes of name at most, and
// a blank ends it. An empty name and a"b used to pass, and 30 or 31 bytes too.
TEST(PathChecks, objectNames)
{
    // Names are bytes, not text: the Latin-1 byte E9 is accepted. The control character row is
    // split into two literals because a b straight after \x07 would be read as another hex digit.
    struct Row
    {
        QByteArray name;
        const char *problem; // nullptr for a good name
    } rows[] = {
        {"CRATE", nullptr},
        {QByteArray(29, 'a'), nullptr},
        {"caf\xe9", nullptr},
        {"", "it is empty"},
        {"big crate", "it has a blank, where the game stops reading it"},
        {"a\tb", "it has a blank, where the game stops reading it"},
        {"a\"b", "it has a quotation mark"},
        {"a\x07"
         "b",
         "it has a control character (byte 7)"},
        {"a\x7F", "it has a control character (byte 127)"},
        {QByteArray(30, 'a'), "it has 30 bytes, more than the 29 the game reads"},
        {QByteArray(31, 'a') + " \"",
         "it has a blank, where the game stops reading it; it has a quotation mark; it has 33 "
         "bytes, more than the 29 the game reads"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name.toStdString());
        const auto problem = checkObjectName(row.name);
        // Stops the test when a problem is missing or unexpected, so the dereference below has a
        // value.
        ASSERT_EQ(bool(problem), row.problem != nullptr);
        if (!problem)
            continue;
        EXPECT_EQ(problemText(*problem),
                  QStringLiteral("object name \"%1\": %2")
                      .arg(QString::fromLatin1(row.name), QString::fromLatin1(row.problem)));
        // Only a name that is too long carries a limit. The last row breaks three rules and still
        // gives one problem, its reasons joined by semicolons: 31 letters, a blank and a quotation
        // mark make 33 bytes.
        EXPECT_EQ(problem->limit.has_value(), row.name.size() > VueObjectNameLimit);
    }

    // Without a name to check, none is reported.
    EXPECT_TRUE(checkPath({vertexAt(0, 0, 0)}, PathCheckOptions()).empty());

    // The name's problem comes first, once, before those of the frames.
    PathCheckOptions options;
    options.objectName = "a b";
    const std::vector<PathProblem> problems = checkPath({vertexAt(40000, 0, 0)}, options);
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0].kind, PathProblemKind::ObjectName);
    // A name belongs to no frame, so the optional stays empty.
    EXPECT_FALSE(problems[0].frame);
    EXPECT_EQ(problems[1].kind, PathProblemKind::FixedPointRange);
}

TEST(PathChecks, kindNames)
{
    // The names are C strings, so the contents must be compared; EXPECT_EQ would compare pointers.
    EXPECT_STREQ(problemKindName(PathProblemKind::BelowFloor), "below-floor");
    EXPECT_STREQ(problemKindName(PathProblemKind::AboveCeiling), "above-ceiling");
    EXPECT_STREQ(problemKindName(PathProblemKind::OutsideLevel), "outside-level");
    EXPECT_STREQ(problemKindName(PathProblemKind::FixedPointRange), "fixed-point-range");
    EXPECT_STREQ(problemKindName(PathProblemKind::ObjectName), "object-name");
}

namespace {

// Leg 1 steps from A into B at Y 4 (frames 6-10 under B's floor); leg 2 writes no frames; leg 3
// climbs in B through its ceiling (frames 13-15); leg 4 lies wholly above it, taller than B.
PathDocument problemPath()
{
    // Leg 1 writes frames 0 ... 10. Leg 3 writes 11 ... 15 at Y 30, 32, 34, 36 and 38; frame 12
    // lies exactly on B's ceiling of 32 and is fine. Leg 4 writes 16 ... 18 at Y 38, 69 and 100, a
    // span of 62 in a room 24 high.
    PathDocument doc;
    for (const PathVertex v :
         {vertexAt(50, 4, 50).steps(10), vertexAt(150, 4, 50).steps(-1),
          vertexAt(120, 30, 50).steps(4), vertexAt(180, 38, 50).steps(2), vertexAt(190, 100, 50)})
        doc.append(v);
    return doc;
}

std::vector<QString> runTexts(const PathDocument &doc, const LevelBackdrop &level)
{
    PathCheckOptions options;
    options.level = &level;
    std::vector<QString> texts;
    for (const ProblemRun &run : problemRuns(checkPath(doc.vertexList(), options)))
        texts.push_back(problemRunText(run));
    return texts;
}

} // namespace

TEST(ProblemRuns, FramesThatSayTheSameAreOneLine)
{
    const LevelBackdrop level = steppedLevel();
    // Frames 15 and 16 follow each other above the same ceiling, yet make two lines because their
    // legs differ. "Up to" gives the worst frame of the run: 38 - 32 = 6 and 100 - 32 = 68. The
    // empty leg stands between the others, in leg order.
    EXPECT_EQ(runTexts(problemPath(), level),
              (std::vector<QString> {
                  QStringLiteral("frames 6\u201310, leg 1: below the floor of sector 1 by up to "
                                 "4.00"),
                  QStringLiteral("leg 2: writes no frames (Steps -1)"),
                  QStringLiteral("frames 13\u201315, leg 3: above the ceiling of sector 1 by up "
                                 "to 6.00"),
                  QStringLiteral("frames 16\u201318, leg 4: above the ceiling of sector 1 by up "
                                 "to 68.00"),
              }));

    // A run of one frame, and a run broken where the frames stop following each other.
    PathDocument doc;
    doc.append(vertexAt(150, 33, 50).steps(1));
    doc.append(vertexAt(150, 20, 50));
    // Frame 0 at Y 33 is 1 above the ceiling and frame 1 at Y 20 is inside, so the run has one
    // frame and its text drops "up to".
    const std::vector<QString> one = runTexts(doc, level);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0], QStringLiteral("frame 0, leg 1: above the ceiling of sector 1 by 1.00"));
}

TEST(ProblemRuns, EmptyLegsAreReportedInLegOrder)
{
    PathDocument doc;
    for (const PathVertex v : {vertexAt(0, 0, 0).steps(-1), vertexAt(1, 0, 0).steps(2),
                               vertexAt(2, 0, 0).steps(-3), vertexAt(3, 0, 0)})
        doc.append(v);
    // No level is set, which shows that empty legs are found without one. Leg 2 has steps and is
    // passed over.
    const std::vector<PathProblem> problems = checkPath(doc.vertexList(), PathCheckOptions());
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0].kind, PathProblemKind::EmptyLeg);
    EXPECT_EQ(problems[0].leg, 1);
    EXPECT_EQ(problems[1].leg, 3);
    EXPECT_EQ(problemText(problems[1]), QStringLiteral("leg 3: writes no frames (Steps -3)"));
    EXPECT_STREQ(problemKindName(PathProblemKind::EmptyLeg), "empty-leg");
}

TEST(ProblemRuns, AFixMovesTheLegIntoTheSectorsSpanWhereItFits)
{
    const LevelBackdrop level = steppedLevel();
    PathDocument doc = problemPath();
    PathCheckOptions options;
    options.level = &level;
    const std::vector<ProblemRun> runs = problemRuns(checkPath(doc.vertexList(), options));
    ASSERT_EQ(runs.size(), 4u);

    // The shift is the worst excess of the run: 8 - 4 = 4 upwards for leg 1, 38 - 32 = 6 downwards
    // for leg 3.
    const auto lift = heightFixOf(runs[0]);
    ASSERT_TRUE(lift);
    EXPECT_EQ(heightFixText(*lift), QStringLiteral("Lift leg 1 by 4.00"));
    const auto lower = heightFixOf(runs[2]);
    ASSERT_TRUE(lower);
    EXPECT_EQ(heightFixText(*lower), QStringLiteral("Lower leg 3 by 6.00"));
    // No fix for an empty leg, nor for frames taller than the room.
    EXPECT_FALSE(heightFixOf(runs[1]));
    EXPECT_FALSE(heightFixOf(runs[3]));

    // Leg n runs from vertex n - 1 to vertex n, and a fix moves both ends by the same amount to
    // keep the leg's slope. Leg 3 goes from Y 30 ... 38 to 24 ... 32, just under the ceiling, and
    // leg 4 now starts lower too.
    applyHeightFix(doc, *lower);
    EXPECT_EQ(doc.vertex(2).y, 24.0);
    EXPECT_EQ(doc.vertex(3).y, 32.0);
    const std::vector<QString> after = runTexts(doc, level);
    for (const QString &text : after)
        EXPECT_FALSE(text.contains(QStringLiteral("leg 3:"))) << text.toStdString();
    // This fix was worked out before the other was applied and still holds, as leg 1 uses vertices
    // 0 and 1 and leg 3 uses 2 and 3. Calling front() is possible because leg 2 still writes no
    // frames and keeps its line.
    applyHeightFix(doc, *lift);
    EXPECT_FALSE(runTexts(doc, level).front().contains(QStringLiteral("leg 1:")));

    const PathDocument before = doc;
    // Five vertices make four legs, so leg 5 does not exist. The copy taken before proves that a
    // refused fix leaves the path as it was.
    EXPECT_THROW(applyHeightFix(doc, {5, 1.0}), Error);
    EXPECT_EQ(doc.vertexList(), before.vertexList());
}
