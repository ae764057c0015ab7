/*
 * Checks the figures shown about a path: leg distances, differences between leg ends, frame counts
 * and times, and the dialog model that presents them. The free functions are tested on small paths
 * first, then the model is driven through showing, selecting, hiding and switching documents. The
 * model fills its leg list and summary when shown, but reads the vertices for its panels at each
 * selection. Many expectations therefore depend on the order of edits and selections. Texts are
 * compared with their padding, so widths and decimals count too.
 */
#include "common/Error.h"
#include "common/Strings.h"
#include "editing/PathInformation.h"
#include "support/VertexBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace kinora;

namespace {

using kinora::test::vertexAt;

// Vertices keep the order of the list, so leg n runs from vertex n - 1 to vertex n.
PathDocument makePath(const std::vector<PathVertex> &vertices)
{
    PathDocument doc;
    for (const PathVertex &v : vertices)
        doc.append(v);
    return doc;
}

// Turns the texts of a leg into a list, so one expectation can compare them all with a literal
// list.
QStringList texts(const LegValueTexts &values)
{
    return QStringList(values.begin(), values.end());
}

} // namespace

TEST(PointDistance, StraightLineBetweenPositions)
{
    EXPECT_EQ(pointDistance(vertexAt(0, 0, 0).scale(0), vertexAt(3, 4, 0).scale(0)), 5.0);
    EXPECT_EQ(pointDistance(vertexAt(1, 2, 3).scale(0), vertexAt(1, 2, 3).scale(0)), 0.0);
    EXPECT_EQ(pointDistance(vertexAt(-1, -2, -2).scale(0), vertexAt(0, 0, 0).scale(0)), 3.0);
    // Squares of such components would overflow or vanish in double.
    EXPECT_DOUBLE_EQ(pointDistance(vertexAt(0, 0, 0).scale(0), vertexAt(3e200, 4e200, 0).scale(0)),
                     5e200);
    // Squares near 2 to the 1200 exceed the double range, which ends at 2 to the 1024. Scaling by
    // a power of two loses no bits, so this 3-4-5 triangle must come out exact.
    EXPECT_EQ(pointDistance(vertexAt(0, 0, 0).scale(0), vertexAt(0x3p600, 0x4p600, 0).scale(0)),
              0x5p600);
    EXPECT_DOUBLE_EQ(
        pointDistance(vertexAt(0, 0, 0).scale(0), vertexAt(3e-200, 0, 4e-200).scale(0)), 5e-200);
    // A component that is not a number must show in the result, even beside a very large one.
    EXPECT_TRUE(
        std::isnan(pointDistance(vertexAt(NAN, 0, 0).scale(0), vertexAt(0, 1e300, 0).scale(0))));
    // Here the difference itself, 2e308, is beyond the largest double of about 1.8e308, so
    // infinity is the right answer.
    EXPECT_TRUE(
        std::isinf(pointDistance(vertexAt(-1e308, 0, 0).scale(0), vertexAt(1e308, 0, 0).scale(0))));

    // A Bézier leg is measured as the straight line.
    PathVertex a = vertexAt(0, 0, 0).scale(0), b = vertexAt(3, 4, 0).scale(0);
    a.isBezier = true;
    a.bezierMagnitude = 500;
    a.steps = 3;
    EXPECT_EQ(pointDistance(a, b), 5.0);
}

TEST(PointDistance, LongLegsAreTheDoubleNearestTheirTrueLength)
{
    // Positions of about 1e11 typed at four decimals: the plain double computation rounds the
    // differences and the sum of squares and ends a unit away (…2638, …3102, …3273 in the
    // information text).
    const struct
    {
        // The length is written in hexadecimal to fix every bit. Between 2 to the 39 and 2 to the
        // 40, where the first two lengths lie, neighbouring doubles are about 0.00012 apart, so an
        // error of one unit already shows in the fourth decimal.
        PathVertex a, b;
        double length;
        const char *text;
    } rows[] = {
        {vertexAt(-148287069355.1188, -464917480126.5259, 585618165105.5012).scale(0),
         vertexAt(-569262621394.0435, 176994818417.7656, 10117395367.3750).scale(0),
         0x1.bec2eb8c86870p+39, "959412815427.2637"},
        {vertexAt(192254971328.7885, -120872216481.8106, -211714877021.9375).scale(0),
         vertexAt(-546805299508.5332, -383427512655.9320, -52734660915.4940).scale(0),
         0x1.74a6b982c49ecp+39, "800262504802.3101"},
        {vertexAt(300593479745.5202, 533073812423.3611, 347311775023.2249).scale(0),
         vertexAt(222439968561.3798, 185417046054.5007, 467223954090.4268).scale(0),
         0x1.5e25d139614f4p+38, "375968255576.3274"},
    };
    for (const auto &row : rows) {
        EXPECT_EQ(pointDistance(row.a, row.b), row.length) << row.text;
        // Swapping the ends only changes the signs of the differences, so the result must be the
        // same to the last bit.
        EXPECT_EQ(pointDistance(row.b, row.a), row.length) << row.text;
        EXPECT_EQ(formatFixedQ(pointDistance(row.a, row.b), 4), QString::fromLatin1(row.text));
    }
}

TEST(InformationSummary, TotalInFourteenAndTheLegCount)
{
    struct Row
    {
        std::vector<PathVertex> path;
        const char *summary;
    };
    // The total is padded to 14 characters with five decimals, but a longer one is not cut:
    // 123456789.50000 takes 15. Legs add up, as in 5 + 12 = 17, and paths of no vertex or one
    // vertex have no legs. The word "legs" stays plural even for one.
    const std::vector<Row> rows {
        {{}, "       0.00000 units traveled in 0 legs"},
        {{vertexAt(5, 5, 5).scale(0)}, "       0.00000 units traveled in 0 legs"},
        {{vertexAt(0, 0, 0).scale(0), vertexAt(3, 4, 0).scale(0)},
         "       5.00000 units traveled in 1 legs"},
        {{vertexAt(0, 0, 0).scale(0), vertexAt(3, 4, 0).scale(0), vertexAt(3, 4, 12).scale(0)},
         "      17.00000 units traveled in 2 legs"},
        {{vertexAt(0, 0, 0).scale(0), vertexAt(123456789.5, 0, 0).scale(0)},
         "123456789.50000 units traveled in 1 legs"},
        {{vertexAt(0, 0, 0).scale(0), vertexAt(0, 0, 0.000005).scale(0)},
         "       0.00001 units traveled in 1 legs"},
    };
    for (const Row &row : rows)
        EXPECT_EQ(informationSummary(makePath(row.path)), QString::fromLatin1(row.summary));
}

TEST(LegValues, AbsoluteDifferencesInTwelve)
{
    PathVertex a = vertexAt(10, 0, 0).scale(0), b = vertexAt(4, 4, 0).scale(0);
    a.yaw = 350;
    b.yaw = 10;
    a.pitch = -90;
    b.pitch = 90;
    a.roll = 0.00005;
    a.scale = 1;
    b.scale = 2.5;
    // Angles are subtracted without wrapping, so yaws of 350 and 10 give 340 and not 20. The order
    // is X, Y, Z, pitch, yaw, roll, scale, distance; the last is the root of 36 + 16, or 7.2111.
    EXPECT_EQ(texts(legValues(a, b)),
              (QStringList {"      6.0000", "      4.0000", "      0.0000", "    180.0000",
                            "    340.0000", "      0.0001", "      1.5000", "      7.2111"}));
    EXPECT_EQ(legValueLabel(7), QStringLiteral("Total Distance"));
    EXPECT_EQ(legValueLabel(0), QStringLiteral("X Difference"));
}

TEST(PathInfoModel, ListsLegsAndSelectsTheFirstWhenShown)
{
    DocumentModel source(makePath({vertexAt(0, 0, 0).scale(0), vertexAt(3, 4, 0).scale(0)}));
    PathInfoModel info;
    info.showFor(source);
    EXPECT_TRUE(info.isVisible());
    EXPECT_EQ(info.lines(), QStringList {QStringLiteral("Leg Number 1")});
    EXPECT_EQ(info.summary(), QStringLiteral("       5.00000 units traveled in 1 legs"));
    EXPECT_EQ(info.selectedLine(), 0);
    EXPECT_EQ(texts(info.values()),
              (QStringList {"      3.0000", "      4.0000", "      0.0000", "      0.0000",
                            "      0.0000", "      0.0000", "      0.0000", "      5.0000"}));

    // The panels read the vertices as they are at the click.
    source.editWithoutHistory([](PathDocument &doc) { doc.vertex(1).x = 13; });
    // Selecting again recomputes the leg values, giving 13 - 0 for X. The summary keeps the total
    // taken when the dialog was shown.
    info.selectLeg(0);
    EXPECT_EQ(info.values()[0], QStringLiteral("     13.0000"));
    EXPECT_EQ(info.summary(), QStringLiteral("       5.00000 units traveled in 1 legs"));
    // Lines count from 0 although their texts count from 1, so the only line here is 0.
    EXPECT_THROW(info.selectLeg(1), Error);
}

TEST(PathInfoModel, AVisibleDialogSwitchesDocumentsWithoutSelecting)
{
    const DocumentModel firstSource(
        makePath({vertexAt(0, 0, 0).scale(0), vertexAt(3, 4, 0).scale(0)}));
    const DocumentModel secondSource(
        makePath({vertexAt(0, 0, 0).scale(0), vertexAt(1, 0, 0).scale(0),
                  vertexAt(1, 2, 0).scale(0), vertexAt(1, 2, 5).scale(0)}));
    PathInfoModel info;
    info.showFor(firstSource);
    const LegValueTexts shown = info.values();

    // The dialog is still visible, so the list is replaced and the selection dropped, while the
    // panels keep the first document's values until a leg is selected.
    info.showFor(secondSource);
    EXPECT_EQ(info.infoPath(), &secondSource.document());
    EXPECT_EQ(info.lines().size(), 3);
    EXPECT_EQ(info.lines()[2], QStringLiteral("Leg Number 3"));
    EXPECT_EQ(info.selectedLine(), -1);
    EXPECT_EQ(info.values(), shown);
    info.selectLeg(2);
    EXPECT_EQ(info.values()[7], QStringLiteral("      5.0000"));

    // Hidden by OK and shown again: line 0 is selected again.
    info.hide();
    EXPECT_FALSE(info.isVisible());
    EXPECT_EQ(info.lines().size(), 3);
    info.showFor(firstSource);
    EXPECT_EQ(info.selectedLine(), 0);
    EXPECT_EQ(info.values()[7], QStringLiteral("      5.0000"));

    // A path without legs when shown leaves the panels as they were.
    const DocumentModel singleSource(makePath({vertexAt(1, 1, 1).scale(0)}));
    info.hide();
    info.showFor(singleSource);
    EXPECT_TRUE(info.lines().isEmpty());
    EXPECT_EQ(info.selectedLine(), -1);
    EXPECT_EQ(info.values()[7], QStringLiteral("      5.0000"));
}

TEST(PathInfoModel, LostLegsAndClosedDocumentsGiveEmptyPanels)
{
    PathInfoModel info;
    // Held by pointer so that the document can be destroyed while the dialog model lives on.
    auto source = std::make_unique<DocumentModel>(makePath(
        {vertexAt(0, 0, 0).scale(0), vertexAt(1, 0, 0).scale(0), vertexAt(2, 0, 0).scale(0)}));
    info.showFor(*source);
    ASSERT_EQ(info.lines().size(), 2);

    source->editWithoutHistory([](PathDocument &doc) { doc.remove(2); });
    info.selectLeg(1);
    EXPECT_EQ(info.selectedLine(), 1);
    EXPECT_EQ(info.values(), LegValueTexts());
    info.selectLeg(0);
    EXPECT_EQ(info.values()[0], QStringLiteral("      1.0000"));

    // The window closes, and its document with it.
    source.reset();
    // The model must notice that its document is gone and not keep a dangling pointer. The old
    // lines remain and can still be selected.
    EXPECT_EQ(info.infoPath(), nullptr);
    info.selectLeg(1);
    EXPECT_EQ(info.values(), LegValueTexts());
    EXPECT_EQ(info.lines().size(), 2);
}

namespace {

QStringList timingTexts(const LegTimingTexts &values)
{
    return QStringList(values.begin(), values.end());
}

} // namespace

TEST(FrameSummary, FramesAndTimeAtTheRate)
{
    // A leg writes one frame more than its steps, so 4 and 2 steps give 5 + 3 = 8 frames. Writing
    // joints once drops the shared frame, leaving 7. At 16.18 frames per second, 8 frames last
    // 0.49 seconds.
    PathVertex a = vertexAt(0, 0, 0).scale(0), b = vertexAt(8, 0, 0).scale(0),
               c = vertexAt(12, 0, 0).scale(0);
    a.steps = 4;
    b.steps = 2;
    const PathDocument doc = makePath({a, b, c});
    EXPECT_EQ(frameSummary(doc, FrameRate()),
              QStringLiteral("8 frames, 0.49 seconds at 16.18 fps"));
    EXPECT_EQ(frameSummary(doc, FrameRate(), {true}),
              QStringLiteral("7 frames, 0.43 seconds at 16.18 fps"));
    // The requested rate of 10 becomes 10.40, which is the 145.65 Hz clock divided by 14 whole
    // ticks.
    EXPECT_EQ(frameSummary(doc, FrameRate::fromScriptRate(10)),
              QStringLiteral("8 frames, 0.77 seconds at 10.40 fps"));
    EXPECT_EQ(frameSummary(makePath({}), FrameRate()),
              QStringLiteral("0 frames, 0.00 seconds at 16.18 fps"));
    // Without a leg the steps of the vertex do not count, and the single position is one frame.
    EXPECT_EQ(frameSummary(makePath({a}), FrameRate()),
              QStringLiteral("1 frames, 0.06 seconds at 16.18 fps"));

    EXPECT_EQ(timingTexts(legTiming(doc, 1, FrameRate())),
              (QStringList {"           5", "      0.3090"}));
    EXPECT_EQ(timingTexts(legTiming(doc, 1, FrameRate(), {true})),
              (QStringList {"           4", "      0.2472"}));
    EXPECT_EQ(timingTexts(legTiming(doc, 2, FrameRate())),
              (QStringList {"           3", "      0.1854"}));
    // Legs count from 1 here, unlike the lines of the dialog model, and this path has only two.
    EXPECT_THROW(legTiming(doc, 3, FrameRate()), Error);
    EXPECT_EQ(legTimingLabel(0), QStringLiteral("Frames"));
    EXPECT_EQ(legTimingLabel(1), QStringLiteral("Seconds"));
    EXPECT_THROW(legTimingLabel(2), Error);
}

TEST(PathInfoModel, FramesAndTimeGoBelowTheExistingTexts)
{
    // The legs are 5 and 1 units long. The first writes 5 frames and the second only 1, so the
    // whole path has 6.
    PathVertex a = vertexAt(0, 0, 0).scale(0), b = vertexAt(3, 4, 0).scale(0);
    a.steps = 4;
    DocumentModel source(makePath({a, b, vertexAt(3, 4, 1).scale(0)}));
    PathInfoModel info;
    info.showFor(source);
    EXPECT_EQ(info.summary(), QStringLiteral("       6.00000 units traveled in 2 legs"));
    EXPECT_EQ(info.framesLine(), QStringLiteral("6 frames, 0.37 seconds at 16.18 fps"));
    EXPECT_EQ(timingTexts(info.timing()), (QStringList {"           5", "      0.3090"}));
    EXPECT_EQ(info.values()[7], QStringLiteral("      5.0000"));

    // At another rate and with joints once, from the next selection on.
    info.setRate(FrameRate::fromScriptRate(10));
    info.setFrameOptions({true});
    // The new rate and option show in the panels only after this selection: 4 frames at 10.40 per
    // second last 0.3845 seconds.
    info.selectLeg(0);
    EXPECT_EQ(timingTexts(info.timing()), (QStringList {"           4", "      0.3845"}));
    // 5 units in 4 steps of 14 ticks of the 145.65 Hz clock.
    EXPECT_EQ(info.motion()[0], QStringLiteral("      5.0000"));
    EXPECT_EQ(info.motion()[1], QStringLiteral("     13.0045"));

    // A leg that is gone shows no timing either.
    source.editWithoutHistory([](PathDocument &document) { document.remove(2); });
    info.selectLeg(1);
    EXPECT_EQ(info.timing(), LegTimingTexts());
    EXPECT_EQ(info.motion(), LegMotionTexts());
}
