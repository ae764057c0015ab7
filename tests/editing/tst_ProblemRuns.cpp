/*
 * Checks how problems of a path in a level are found, merged into runs of frames, worded and
 * corrected. A path goes through checkPath(), the problems through problemRuns(), and a run then
 * becomes a line of text or, where its leg can fit the sector, a height fix for applyHeightFix().
 * The expected frame numbers rest on a leg with Steps n writing n + 1 frames, so that Steps -1
 * writes none.
 */
#include "common/Error.h"
#include "editing/PathChecks.h"
#include "editing/ProblemRuns.h"
#include "level/LevelBackdrop.h"

#include "support/LevelText.h"

#include <gtest/gtest.h>

#include <vector>

using namespace kinora;
using namespace kinora::testlevel;

namespace {

PathVertex at(double x, double y, double z, int steps = 0)
{
    PathVertex v;
    v.x = x;
    v.y = y;
    v.z = z;
    v.scale = 1.0;
    v.steps = steps;
    return v;
}

// Room A (Y 0 ... 24) at X 0 ... 100 and room B (Y 8 ... 32) at X 100 ... 200.
LevelBackdrop steppedLevel()
{
    // Floor and ceiling are given with the sign reversed: -8.0 and -32.0 make a room from Y 8 to Y
    // 32.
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

// Leg 1 steps from A into B at Y 4 (frames 6-10 under B's floor); leg 2 writes no frames; leg 3
// climbs in B through its ceiling (frames 13-15); leg 4 lies wholly above it, taller than B.
PathDocument problemPath()
{
    // Legs 1, 3 and 4 write 11, 5 and 3 frames: 0-10, 11-15 and 16-18. In leg 3 Y runs 30, 32, 34,
    // 36, 38, and frame 12, exactly at the ceiling of 32, is no problem.
    PathDocument doc;
    for (const PathVertex &v : {at(50, 4, 50, 10), at(150, 4, 50, -1), at(120, 30, 50, 4),
                                at(180, 38, 50, 2), at(190, 100, 50)})
        doc.append(v);
    return doc;
}

std::vector<QString> runTexts(const PathDocument &doc, const LevelBackdrop &level)
{
    PathCheckOptions options;
    // The options hold a pointer, so the level must outlive the checkPath() call.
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
    // Leg 1 writes two frames: Y 33 is 1 above the ceiling at 32, Y 20 is inside. A single frame
    // is worded without a range and without "up to".
    doc.append(at(150, 33, 50, 1));
    doc.append(at(150, 20, 50));
    const std::vector<QString> one = runTexts(doc, level);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0], QStringLiteral("frame 0, leg 1: above the ceiling of sector 1 by 1.00"));
}

TEST(ProblemRuns, EmptyLegsAreReportedInLegOrder)
{
    PathDocument doc;
    for (const PathVertex &v : {at(0, 0, 0, -1), at(1, 0, 0, 2), at(2, 0, 0, -3), at(3, 0, 0)})
        doc.append(v);
    // No level is set here, so empty legs are found from the steps alone.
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

    const auto lift = heightFixOf(runs[0]);
    ASSERT_TRUE(lift);
    EXPECT_EQ(heightFixText(*lift), QStringLiteral("Lift leg 1 by 4.00"));
    const auto lower = heightFixOf(runs[2]);
    ASSERT_TRUE(lower);
    EXPECT_EQ(heightFixText(*lower), QStringLiteral("Lower leg 3 by 6.00"));
    // No fix for an empty leg, nor for frames taller than the room.
    EXPECT_FALSE(heightFixOf(runs[1]));
    EXPECT_FALSE(heightFixOf(runs[3]));

    // Leg 3 joins vertex indices 2 and 3, so both go down by 6: 30 to 24 and 38 to 32, just
    // touching the ceiling. The lift worked out earlier still holds afterwards, because legs 1 and
    // 3 share no vertex.
    applyHeightFix(doc, *lower);
    EXPECT_EQ(doc.vertex(2).y, 24.0);
    EXPECT_EQ(doc.vertex(3).y, 32.0);
    const std::vector<QString> after = runTexts(doc, level);
    for (const QString &text : after)
        EXPECT_FALSE(text.contains(QStringLiteral("leg 3:"))) << text.toStdString();
    applyHeightFix(doc, *lift);
    // front() needs a list that is not empty; the run for the empty leg 2 is still there.
    EXPECT_FALSE(runTexts(doc, level).front().contains(QStringLiteral("leg 1:")));

    const PathDocument before = doc;
    // Five vertices make four legs, so leg 5 is refused, and the path must stay as it was.
    EXPECT_THROW(applyHeightFix(doc, {5, 1.0}), Error);
    EXPECT_EQ(doc.vertexList(), before.vertexList());
}
