#include "common/Error.h"
#include "editing/PathTransforms.h"
#include "editing/TransformForms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace kinora;

namespace {

struct P
{
    double x, y, z;
};

PathDocument MakePath(const std::vector<P> &points)
{
    PathDocument doc;
    int i = 0;
    for (const P &p : points) {
        TVUEVertex v;
        v.X = p.x;
        v.Y = p.y;
        v.Z = p.z;
        v.Pitch = 1 + i;
        v.Yaw = 2 + i;
        v.Roll = 3 + i;
        v.Scale = 4 + i;
        v.Steps = 5 + i;
        v.Gradiated = i % 2;
        v.IsBezier = true;
        v.BezierMagnitude = 6 + i;
        doc.Append(v);
        ++i;
    }
    return doc;
}

void ExpectNear(const PathDocument &doc, const std::vector<P> &expected)
{
    ASSERT_EQ(doc.Count(), static_cast<int>(expected.size()));
    for (int i = 0; i < doc.Count(); ++i) {
        EXPECT_NEAR(doc.Vertex(i).X, expected[i].x, 1e-12) << i;
        EXPECT_NEAR(doc.Vertex(i).Y, expected[i].y, 1e-12) << i;
        EXPECT_NEAR(doc.Vertex(i).Z, expected[i].z, 1e-12) << i;
    }
}

// Everything but the position is as before.
void ExpectOnlyPositionsChanged(const PathDocument &before, const PathDocument &after)
{
    ASSERT_EQ(before.Count(), after.Count());
    for (int i = 0; i < before.Count(); ++i) {
        TVUEVertex a = before.Vertex(i);
        const TVUEVertex &b = after.Vertex(i);
        a.X = b.X;
        a.Y = b.Y;
        a.Z = b.Z;
        EXPECT_EQ(a, b) << i;
    }
}

} // namespace

TEST(PathBounds, StartsAtPlusMinus999999)
{
    const PathBounds empty = ComputePathBounds(PathDocument());
    EXPECT_EQ(empty.MaxX, -999999.0);
    EXPECT_EQ(empty.MinZ, 999999.0);

    const PathBounds b = ComputePathBounds(MakePath({{1, -2, 3}, {-4, 5, 7}, {2, 0, -1}}));
    EXPECT_EQ(b.MinX, -4);
    EXPECT_EQ(b.MaxX, 2);
    EXPECT_EQ(b.MinY, -2);
    EXPECT_EQ(b.MaxY, 5);
    EXPECT_EQ(b.MinZ, -1);
    EXPECT_EQ(b.MaxZ, 7);
    EXPECT_EQ(b.CentreX(), -1);

    // A path wholly beyond the starting value keeps it on that side.
    const PathBounds far = ComputePathBounds(MakePath({{-2e6, 0, 0}, {-3e6, 0, 0}}));
    EXPECT_EQ(far.MaxX, -999999.0);
    EXPECT_EQ(far.MinX, -3e6);
    EXPECT_EQ(far.CentreX(), (-3e6 + -999999.0) * 0.5);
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
        PathDocument doc = MakePath(row.path);
        const PathDocument before = doc;
        PathBounds bounds;
        RotatePath(doc, row.ax, row.ay, row.az, &bounds);
        ExpectNear(doc, row.expected);
        ExpectOnlyPositionsChanged(before, doc);
        EXPECT_TRUE(doc.Modified);
        EXPECT_EQ(bounds.MaxX, ComputePathBounds(before).MaxX);
    }
}

TEST(PathTransforms, RotateIsBitExactInTheStatedOrder)
{
    PathDocument doc = MakePath({{3.25, -1.5, 7.125}, {-2.0, 4.75, 0.5}, {1e-3, 2.0, -6.0}});
    const PathDocument before = doc;
    RotatePath(doc, 17.5, -33.0, 101.25);

    const double cx = (-2.0 + 3.25) * 0.5, cy = (-1.5 + 4.75) * 0.5, cz = (-6.0 + 7.125) * 0.5;
    const double r = 0.017453292519943295;
    for (int i = 0; i < doc.Count(); ++i) {
        double x = before.Vertex(i).X - cx, y = before.Vertex(i).Y - cy,
               z = before.Vertex(i).Z - cz;
        double a = 101.25 * r;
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
        EXPECT_EQ(doc.Vertex(i).X, nx + cx) << i;
        EXPECT_EQ(doc.Vertex(i).Y, y + cy) << i;
        EXPECT_EQ(doc.Vertex(i).Z, nz + cz) << i;
    }
}

TEST(PathTransforms, ScaleTranslateMirror)
{
    PathDocument doc = MakePath({{0, 0, 0}, {10, 0, 0}});
    PathDocument before = doc;
    ScalePath(doc, 2, 1, 1);
    ExpectNear(doc, {{-5, 0, 0}, {15, 0, 0}});
    ExpectOnlyPositionsChanged(before, doc);

    // Accepting the dialog untouched scales by 0: everything moves to the centre.
    doc = MakePath({{1, 2, 3}, {5, -6, 9}, {3, 0, 0}});
    ScalePath(doc, 0, 0, 0);
    ExpectNear(doc, {{3, -2, 4.5}, {3, -2, 4.5}, {3, -2, 4.5}});

    doc = MakePath({{1, 2, 3}, {-0.5, 0, 1e300}});
    before = doc;
    TranslatePath(doc, 0.25, -2, 1);
    EXPECT_EQ(doc.Vertex(0).X, 1.25);
    EXPECT_EQ(doc.Vertex(0).Y, 0.0);
    EXPECT_EQ(doc.Vertex(1).Z, 1e300 + 1);
    ExpectOnlyPositionsChanged(before, doc);

    // Mirroring goes through the world origin, whatever the rest of the path.
    doc = MakePath({{3, 4, 5}, {100, 100, 100}});
    MirrorPath(doc, true, false, false);
    EXPECT_EQ(doc.Vertex(0).X, -3);
    EXPECT_EQ(doc.Vertex(0).Y, 4);
    EXPECT_EQ(doc.Vertex(0).Z, 5);
    MirrorPath(doc, false, true, true);
    EXPECT_EQ(doc.Vertex(1).X, -100); // flipped by the first mirror only
    EXPECT_EQ(doc.Vertex(1).Y, -100);
    EXPECT_EQ(doc.Vertex(1).Z, -100);
}

TEST(PathTransforms, EveryTransformMarksModifiedEvenWhenNothingMoves)
{
    const auto check = [](auto transform) {
        PathDocument empty;
        transform(empty);
        EXPECT_TRUE(empty.Modified);
        PathDocument doc = MakePath({{1, 2, 3}});
        const PathDocument before = doc;
        transform(doc);
        EXPECT_TRUE(doc.Modified);
    };
    check([](PathDocument &d) { RotatePath(d, 0, 0, 0); });
    check([](PathDocument &d) { ScalePath(d, 1, 1, 1); });
    check([](PathDocument &d) { TranslatePath(d, 0, 0, 0); });
    check([](PathDocument &d) { MirrorPath(d, false, false, false); });
}

TEST(XYZForm, ValuesFollowTheLenientConversionOfTheirTexts)
{
    XYZFormModel form;
    form.ValueX = 7;
    form.FormShow();
    EXPECT_EQ(form.ValueX, 0.0);
    EXPECT_EQ(form.EditText(0), QStringLiteral("0"));
    EXPECT_EQ(form.EditText(2), QStringLiteral("0"));

    struct Row
    {
        const char *text;
        double value;
    };
    for (const Row row : {Row {"", 0.0}, Row {"  -12.5", -12.5}, Row {"1e3", 1000.0},
                          Row {"12,5", 12.0}, Row {"abc", 0.0}, Row {"+.25e-1x", 0.025},
                          Row {"0.1234567890123456789", 0.1234567890123456789},
                          Row {"1.7e38", 1.7e38}, Row {"-1.7e38", -1.7e38}}) {
        form.Edit2Change(QString::fromLatin1(row.text));
        EXPECT_EQ(form.ValueY, row.value) << row.text;
    }
}

TEST(XYZForm, OverflowKeepsThePreviousValue)
{
    XYZFormModel form;
    form.FormShow();
    form.Edit1Change(QStringLiteral("12"));
    for (const char *text : {"1.8e38", "-2e38", "1e309", "1.70141183460315e38"}) {
        try {
            form.Edit1Change(QString::fromLatin1(text));
            FAIL() << text;
        } catch (const Error &e) {
            EXPECT_STREQ(e.what(), "Floating point overflow");
        }
        EXPECT_EQ(form.ValueX, 12.0) << text;
        EXPECT_EQ(form.EditText(0), QString::fromLatin1(text));
    }
    form.Edit1Change(QStringLiteral("1.7014118346031449e38")); // the largest value taken
    EXPECT_EQ(form.ValueX, XYZValueLimit);
    form.Edit1Change(QStringLiteral("1e-300")); // full double precision and range below
    EXPECT_EQ(form.ValueX, 1e-300);
}

TEST(XYZForm, OkAppliesAndCancelResetsAndChangesNothing)
{
    XYZFormModel form;
    form.Caption = XYZCaption(XYZCommand::Translate);
    EXPECT_EQ(form.Caption, QStringLiteral("Translate VUE"));
    EXPECT_EQ(XYZCaption(XYZCommand::Rotate), QStringLiteral("Rotate VUE"));
    EXPECT_EQ(XYZCaption(XYZCommand::Scale), QStringLiteral("Scale VUE"));

    form.FormShow();
    form.Edit1Change(QStringLiteral("1"));
    form.Edit3Change(QStringLiteral("-2"));
    form.Button2Click();
    EXPECT_FALSE(form.Accepted);
    EXPECT_EQ(form.ValueX, 0.0);
    EXPECT_EQ(form.ValueZ, 0.0);
    PathDocument doc = MakePath({{1, 1, 1}});
    EXPECT_FALSE(ApplyXYZCommand(doc, XYZCommand::Translate, form));
    EXPECT_FALSE(doc.Modified);
    EXPECT_EQ(doc.Vertex(0).X, 1);

    form.FormShow();
    form.Edit1Change(QStringLiteral("1"));
    form.Edit3Change(QStringLiteral("-2"));
    form.Button1Click();
    EXPECT_TRUE(ApplyXYZCommand(doc, XYZCommand::Translate, form));
    EXPECT_TRUE(doc.Modified);
    EXPECT_EQ(doc.Vertex(0).X, 2);
    EXPECT_EQ(doc.Vertex(0).Y, 1);
    EXPECT_EQ(doc.Vertex(0).Z, -1);
}

TEST(MirrorForm, ShowClearsBoxesAndOnlyOkMirrors)
{
    MirrorFormModel form;
    EXPECT_EQ(MirrorFormModel::BoxCaption(1), QStringLiteral("Mirror Y Coordinates (Flip)"));
    form.X = form.Z = true;
    form.FormShow();
    EXPECT_FALSE(form.X || form.Y || form.Z);

    PathDocument doc = MakePath({{1, 2, 3}});
    form.Z = true;
    form.CancelClick();
    EXPECT_FALSE(ApplyMirrorCommand(doc, form));
    EXPECT_FALSE(doc.Modified);
    form.OKbClick();
    EXPECT_TRUE(ApplyMirrorCommand(doc, form));
    EXPECT_EQ(doc.Vertex(0).Z, -3);
    EXPECT_EQ(doc.Vertex(0).X, 1);
    EXPECT_TRUE(doc.Modified);
}
