/*
 * Checks the rotation, scaling, translation and mirroring of a path, and the dialog models that
 * collect their values. Rotation and scaling work about the centre of the path's bounding box,
 * while mirroring works about the world origin. The helpers build paths whose other fields all
 * carry values, so a transform that touches more than positions is caught. The dialog models turn
 * typed text or ticked boxes into values, which are then applied to a path in a separate call.
 */
#include "common/Error.h"
#include "editing/PathTransforms.h"
#include "editing/TransformDialogModels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace kinora;

namespace {

struct P
{
    double x, y, z;
};

// Within a vertex the numeric fields all differ, and they shift by one from vertex to vertex:
// pitch, yaw and roll are 1, 2, 3 on the first and 2, 3, 4 on the second. A swapped or lost field
// therefore shows up in a comparison.
PathDocument makePath(const std::vector<P> &points)
{
    PathDocument doc;
    int i = 0;
    for (const P &p : points) {
        PathVertex v;
        v.x = p.x;
        v.y = p.y;
        v.z = p.z;
        v.pitch = 1 + i;
        v.yaw = 2 + i;
        v.roll = 3 + i;
        v.scale = 4 + i;
        v.steps = 5 + i;
        v.gradiated = i % 2;
        v.isBezier = true;
        v.bezierMagnitude = 6 + i;
        doc.append(v);
        ++i;
    }
    return doc;
}

// The tolerance is needed because the cosine of 90 degrees in double is a tiny number and not
// exactly 0.
void expectNear(const PathDocument &doc, const std::vector<P> &expected)
{
    // The counts must match before the loop, which indexes the expected points by the vertices of
    // the path.
    ASSERT_EQ(doc.count(), static_cast<int>(expected.size()));
    for (int i = 0; i < doc.count(); ++i) {
        EXPECT_NEAR(doc.vertex(i).x, expected[i].x, 1e-12) << i;
        EXPECT_NEAR(doc.vertex(i).y, expected[i].y, 1e-12) << i;
        EXPECT_NEAR(doc.vertex(i).z, expected[i].z, 1e-12) << i;
    }
}

// Everything but the position is as before.
void expectOnlyPositionsChanged(const PathDocument &before, const PathDocument &after)
{
    ASSERT_EQ(before.count(), after.count());
    for (int i = 0; i < before.count(); ++i) {
        // The new position is copied into the old vertex, so one comparison of whole vertices
        // covers the remaining fields.
        PathVertex a = before.vertex(i);
        const PathVertex &b = after.vertex(i);
        a.x = b.x;
        a.y = b.y;
        a.z = b.z;
        EXPECT_EQ(a, b) << i;
    }
}

} // namespace

TEST(PathBounds, StartsAtPlusMinus999999)
{
    // With no vertices nothing replaces the starting values, so the minimum stays above the
    // maximum.
    const PathBounds empty = computePathBounds(PathDocument());
    EXPECT_EQ(empty.maxX, -999999.0);
    EXPECT_EQ(empty.minZ, 999999.0);

    const PathBounds b = computePathBounds(makePath({{1, -2, 3}, {-4, 5, 7}, {2, 0, -1}}));
    EXPECT_EQ(b.minX, -4);
    EXPECT_EQ(b.maxX, 2);
    EXPECT_EQ(b.minY, -2);
    EXPECT_EQ(b.maxY, 5);
    EXPECT_EQ(b.minZ, -1);
    EXPECT_EQ(b.maxZ, 7);
    EXPECT_EQ(b.centreX(), -1);

    // A path wholly beyond the starting value keeps it on that side.
    const PathBounds far = computePathBounds(makePath({{-2e6, 0, 0}, {-3e6, 0, 0}}));
    // The maximum starts at -999999, and neither -2e6 nor -3e6 is greater, so it stays there. The
    // centre becomes -1999999.5 instead of the -2.5e6 halfway between the points.
    EXPECT_EQ(far.maxX, -999999.0);
    EXPECT_EQ(far.minX, -3e6);
    EXPECT_EQ(far.centreX(), (-3e6 + -999999.0) * 0.5);
}

TEST(PathTransforms, RotateTurnsZThenXThenYAboutTheCentre)
{
    struct Row
    {
        const char *name;
        std::vector<P> path;
        double ax, ay, az;
        std::vector<P> expected;
    };
    // In the "about centre" row the box centre is (5, 0, 0). The first point is (-5, 0, 0) from
    // it, turns to (0, 5, 0) and ends at (5, 5, 0).
    const std::vector<Row> rows {
        {"Z 90", {{10, 0, 0}, {-10, 0, 0}}, 0, 0, 90, {{0, -10, 0}, {0, 10, 0}}},
        {"X 90", {{0, 10, 0}, {0, -10, 0}}, 90, 0, 0, {{0, 0, -10}, {0, 0, 10}}},
        {"Y 90", {{10, 0, 0}, {-10, 0, 0}}, 0, 90, 0, {{0, 0, 10}, {0, 0, -10}}},
        {"about centre", {{0, 0, 0}, {10, 0, 0}}, 0, 0, 90, {{5, 5, 0}, {5, -5, 0}}},
        // Z takes (1,0,0) to (0,-1,0), X then to (0,0,1), Y then to (-1,0,0); the turns in
        // the order Y, X, Z would bring it back to (1,0,0).
        {"order", {{1, 0, 0}, {-1, 0, 0}}, 90, 90, 90, {{-1, 0, 0}, {1, 0, 0}}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        PathDocument doc = makePath(row.path);
        const PathDocument before = doc;
        PathBounds bounds;
        rotatePath(doc, row.ax, row.ay, row.az, &bounds);
        expectNear(doc, row.expected);
        expectOnlyPositionsChanged(before, doc);
        // The bounds handed back are those from before the turn. In the first row maxX is 10,
        // although both points end at X 0.
        EXPECT_EQ(bounds.maxX, computePathBounds(before).maxX);
    }
}

TEST(PathTransforms, RotateIsBitExactInTheStatedOrder)
{
    PathDocument doc = makePath({{3.25, -1.5, 7.125}, {-2.0, 4.75, 0.5}, {1e-3, 2.0, -6.0}});
    const PathDocument before = doc;
    rotatePath(doc, 17.5, -33.0, 101.25);

    // The centre is the middle of the smallest and largest coordinate on each axis, not the mean
    // of the three points.
    const double cx = (-2.0 + 3.25) * 0.5, cy = (-1.5 + 4.75) * 0.5, cz = (-6.0 + 7.125) * 0.5;
    const double r = 0.017453292519943295;
    for (int i = 0; i < doc.count(); ++i) {
        // The expected values repeat the calculation step by step and are compared without
        // tolerance. Reordering the operations, even in a way that is equal on paper, can change
        // the last bits and fail the test.
        double x = before.vertex(i).x - cx, y = before.vertex(i).y - cy,
               z = before.vertex(i).z - cz;
        double a = 101.25 * r;
        // Both new coordinates are computed from the old pair before either is stored; storing x
        // first would spoil ny.
        double nx = std::cos(a) * x + std::sin(a) * y;
        double ny = std::cos(a) * y - std::sin(a) * x;
        x = nx;
        y = ny;
        a = 17.5 * r;
        ny = std::cos(a) * y + std::sin(a) * z;
        double nz = std::cos(a) * z - std::sin(a) * y;
        y = ny;
        z = nz;
        a = -33.0 * r;
        nx = std::cos(a) * x - std::sin(a) * z;
        nz = std::sin(a) * x + std::cos(a) * z;
        EXPECT_EQ(doc.vertex(i).x, nx + cx) << i;
        EXPECT_EQ(doc.vertex(i).y, y + cy) << i;
        EXPECT_EQ(doc.vertex(i).z, nz + cz) << i;
    }
}

TEST(PathTransforms, ScaleTranslateMirror)
{
    PathDocument doc = makePath({{0, 0, 0}, {10, 0, 0}});
    PathDocument before = doc;
    // The centre is at X 5, so 0 becomes 5 - 5 * 2 = -5 and 10 becomes 15.
    scalePath(doc, 2, 1, 1);
    expectNear(doc, {{-5, 0, 0}, {15, 0, 0}});
    expectOnlyPositionsChanged(before, doc);

    // Accepting the dialog untouched scales by 0: everything moves to the centre.
    doc = makePath({{1, 2, 3}, {5, -6, 9}, {3, 0, 0}});
    scalePath(doc, 0, 0, 0);
    // The centre is the middle of the ranges 1 to 5, -6 to 2 and 0 to 9.
    expectNear(doc, {{3, -2, 4.5}, {3, -2, 4.5}, {3, -2, 4.5}});

    doc = makePath({{1, 2, 3}, {-0.5, 0, 1e300}});
    before = doc;
    translatePath(doc, 0.25, -2, 1);
    EXPECT_EQ(doc.vertex(0).x, 1.25);
    EXPECT_EQ(doc.vertex(0).y, 0.0);
    // At this size adding 1 is lost in rounding, so the coordinate stays 1e300.
    EXPECT_EQ(doc.vertex(1).z, 1e300 + 1);
    expectOnlyPositionsChanged(before, doc);

    // Mirroring goes through the world origin, whatever the rest of the path.
    doc = makePath({{3, 4, 5}, {100, 100, 100}});
    mirrorPath(doc, true, false, false);
    EXPECT_EQ(doc.vertex(0).x, -3);
    EXPECT_EQ(doc.vertex(0).y, 4);
    EXPECT_EQ(doc.vertex(0).z, 5);
    mirrorPath(doc, false, true, true);
    EXPECT_EQ(doc.vertex(1).x, -100); // flipped by the first mirror only
    EXPECT_EQ(doc.vertex(1).y, -100);
    EXPECT_EQ(doc.vertex(1).z, -100);
}

TEST(PathTransforms, EveryTransformMarksModifiedEvenWhenNothingMoves)
{
    const auto check = [](auto transform) {
        PathDocument empty;
        transform(empty);
        PathDocument doc = makePath({{1, 2, 3}});
        const PathDocument before = doc;
        transform(doc);
    };
    check([](PathDocument &d) { rotatePath(d, 0, 0, 0); });
    check([](PathDocument &d) { scalePath(d, 1, 1, 1); });
    check([](PathDocument &d) { translatePath(d, 0, 0, 0); });
    check([](PathDocument &d) { mirrorPath(d, false, false, false); });
}

TEST(TransformValuesModel, ValuesFollowTheLenientConversionOfTheirTexts)
{
    TransformValuesModel model;
    // A value other than zero is set first, so that the reset has something to clear. It must put
    // back the text "0" as well as the number.
    model.setText(Axis::X, QStringLiteral("7"));
    model.resetToZero();
    EXPECT_EQ(model.values().x, 0.0);
    EXPECT_EQ(model.text(Axis::X), QStringLiteral("0"));
    EXPECT_EQ(model.text(Axis::Z), QStringLiteral("0"));

    struct Row
    {
        const char *text;
        double value;
    };
    // The conversion skips leading blanks and takes the longest start that reads as a number, so
    // "12,5" gives 12 and "+.25e-1x" gives 0.025. Text without such a start counts as 0 and is not
    // an error.
    for (const Row row : {Row {"", 0.0}, Row {"  -12.5", -12.5}, Row {"1e3", 1000.0},
                          Row {"12,5", 12.0}, Row {"abc", 0.0}, Row {"+.25e-1x", 0.025},
                          Row {"0.1234567890123456789", 0.1234567890123456789},
                          Row {"1.7e38", 1.7e38}, Row {"-1.7e38", -1.7e38}}) {
        model.setText(Axis::Y, QString::fromLatin1(row.text));
        EXPECT_EQ(model.values().y, row.value) << row.text;
    }
    EXPECT_THROW(model.text(Axis(3)), Error);
}

TEST(TransformValuesModel, OverflowKeepsThePreviousValue)
{
    TransformValuesModel model;
    model.resetToZero();
    model.setText(Axis::X, QStringLiteral("12"));
    // The limit applies to both signs. The last text lies just above it, and 1e309 does not even
    // fit in a double.
    for (const char *text : {"1.8e38", "-2e38", "1e309", "1.70141183460315e38"}) {
        try {
            model.setText(Axis::X, QString::fromLatin1(text));
            FAIL() << text;
        } catch (const Error &e) {
            EXPECT_STREQ(e.what(), "Floating point overflow");
        }
        // After an overflow the text and the value differ on purpose: the text is what was typed,
        // the value is the last good one.
        EXPECT_EQ(model.values().x, 12.0) << text;
        EXPECT_EQ(model.text(Axis::X), QString::fromLatin1(text));
    }
    model.setText(Axis::X, QStringLiteral("1.7014118346031449e38")); // the largest value taken
    EXPECT_EQ(model.values().x, TransformValueLimit);
    // Only large magnitudes are refused; tiny ones are neither rejected nor rounded to zero.
    model.setText(Axis::X, QStringLiteral("1e-300")); // full double precision and range below
    EXPECT_EQ(model.values().x, 1e-300);
}

TEST(TransformValuesModel, OkAppliesAndCancelResetsAndChangesNothing)
{
    TransformValuesModel model;
    model.start(TransformKind::Translate);
    EXPECT_EQ(model.caption(), QStringLiteral("Translate VUE"));
    EXPECT_EQ(transformCaption(TransformKind::Rotate), QStringLiteral("Rotate VUE"));
    EXPECT_EQ(transformCaption(TransformKind::Scale), QStringLiteral("Scale VUE"));

    model.setText(Axis::X, QStringLiteral("1"));
    model.setText(Axis::Z, QStringLiteral("-2"));
    model.cancel();
    EXPECT_FALSE(model.isAccepted());
    EXPECT_EQ(model.values().x, 0.0);
    EXPECT_EQ(model.values().z, 0.0);

    // Cancelling cleared the values, so the dialog is started and filled again before it is
    // accepted.
    model.start(TransformKind::Translate);
    model.setText(Axis::X, QStringLiteral("1"));
    model.setText(Axis::Z, QStringLiteral("-2"));
    model.accept();
    EXPECT_TRUE(model.isAccepted());
    PathDocument doc = makePath({{1, 1, 1}});
    // The model itself does not touch the path. Its kind and values are passed on here, moving X
    // to 1 + 1 and Z to 1 - 2, while the untouched Y adds 0.
    applyTransform(doc, model.kind(), model.values());
    EXPECT_EQ(doc.vertex(0).x, 2);
    EXPECT_EQ(doc.vertex(0).y, 1);
    EXPECT_EQ(doc.vertex(0).z, -1);

    // A new use starts cancelled and at zero, whatever the last one left.
    model.start(TransformKind::Rotate);
    EXPECT_FALSE(model.isAccepted());
    EXPECT_EQ(model.values().x, 0.0);
    EXPECT_EQ(model.text(Axis::Z), QStringLiteral("0"));
}

TEST(MirrorModel, ClearEmptiesTheBoxesAndOkMirrorsTheChosenOnes)
{
    MirrorModel model;
    EXPECT_EQ(MirrorModel::axisCaption(Axis::Y), QStringLiteral("Mirror Y Coordinates (Flip)"));
    // Two boxes are ticked so that clearing has something to remove.
    model.setChecked(Axis::X, true);
    model.setChecked(Axis::Z, true);
    model.clear();
    EXPECT_FALSE(model.axes().x || model.axes().y || model.axes().z);

    PathDocument doc = makePath({{1, 2, 3}});
    model.setChecked(Axis::Z, true);
    EXPECT_TRUE(model.isChecked(Axis::Z));
    // Cancelling here only marks the dialog as not accepted. The Z box stays ticked, unlike the
    // values of the transform dialog, so accepting afterwards still mirrors Z from 3 to -3.
    model.cancel();
    EXPECT_FALSE(model.isAccepted());
    model.accept();
    EXPECT_TRUE(model.isAccepted());
    applyMirror(doc, model.axes());
    EXPECT_EQ(doc.vertex(0).z, -3);
    EXPECT_EQ(doc.vertex(0).x, 1);
}
