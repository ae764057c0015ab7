#include "common/Error.h"
#include "editing/PathInformation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace kinora;

namespace {

TVUEVertex At(double x, double y, double z)
{
    TVUEVertex v;
    v.X = x;
    v.Y = y;
    v.Z = z;
    return v;
}

PathDocument MakePath(const std::vector<TVUEVertex> &vertices)
{
    PathDocument doc;
    for (const TVUEVertex &v : vertices)
        doc.Append(v);
    return doc;
}

QStringList Texts(const LegValueTexts &values)
{
    return QStringList(values.begin(), values.end());
}

} // namespace

TEST(PointDistance, StraightLineBetweenPositions)
{
    EXPECT_EQ(PointDistance(At(0, 0, 0), At(3, 4, 0)), 5.0);
    EXPECT_EQ(PointDistance(At(1, 2, 3), At(1, 2, 3)), 0.0);
    EXPECT_EQ(PointDistance(At(-1, -2, -2), At(0, 0, 0)), 3.0);
    // Squares of such components would overflow or vanish in double.
    EXPECT_DOUBLE_EQ(PointDistance(At(0, 0, 0), At(3e200, 4e200, 0)), 5e200);
    EXPECT_EQ(PointDistance(At(0, 0, 0), At(0x3p600, 0x4p600, 0)), 0x5p600);
    EXPECT_DOUBLE_EQ(PointDistance(At(0, 0, 0), At(3e-200, 0, 4e-200)), 5e-200);
    EXPECT_TRUE(std::isnan(PointDistance(At(NAN, 0, 0), At(0, 1e300, 0))));
    EXPECT_TRUE(std::isinf(PointDistance(At(-1e308, 0, 0), At(1e308, 0, 0))));

    // A Bézier leg is measured as the straight line.
    TVUEVertex a = At(0, 0, 0), b = At(3, 4, 0);
    a.IsBezier = true;
    a.BezierMagnitude = 500;
    a.Steps = 3;
    EXPECT_EQ(PointDistance(a, b), 5.0);
}

TEST(InformationSummary, TotalInFourteenAndTheLegCount)
{
    struct Row
    {
        std::vector<TVUEVertex> path;
        const char *summary;
    };
    const std::vector<Row> rows {
        {{}, "       0.00000 units traveled in 0 legs"},
        {{At(5, 5, 5)}, "       0.00000 units traveled in 0 legs"},
        {{At(0, 0, 0), At(3, 4, 0)}, "       5.00000 units traveled in 1 legs"},
        {{At(0, 0, 0), At(3, 4, 0), At(3, 4, 12)}, "      17.00000 units traveled in 2 legs"},
        {{At(0, 0, 0), At(123456789.5, 0, 0)}, "123456789.50000 units traveled in 1 legs"},
        {{At(0, 0, 0), At(0, 0, 0.000005)}, "       0.00001 units traveled in 1 legs"},
    };
    for (const Row &row : rows)
        EXPECT_EQ(InformationSummary(MakePath(row.path)), QString::fromLatin1(row.summary));
}

TEST(LegValues, AbsoluteDifferencesInTwelve)
{
    TVUEVertex a = At(10, 0, 0), b = At(4, 4, 0);
    a.Yaw = 350;
    b.Yaw = 10;
    a.Pitch = -90;
    b.Pitch = 90;
    a.Roll = 0.00005;
    a.Scale = 1;
    b.Scale = 2.5;
    EXPECT_EQ(Texts(LegValues(a, b)),
              (QStringList {"      6.0000", "      4.0000", "      0.0000", "    180.0000",
                            "    340.0000", "      0.0001", "      1.5000", "      7.2111"}));
    EXPECT_EQ(LegValueLabel(7), QStringLiteral("Total Distance"));
    EXPECT_EQ(LegValueLabel(0), QStringLiteral("X Difference"));
}

TEST(InformationModel, ListsLegsAndSelectsTheFirstWhenShown)
{
    PathDocument doc = MakePath({At(0, 0, 0), At(3, 4, 0)});
    const InfoPathSource source(doc);
    InformationModel info;
    info.mnuVDInfoClick(source);
    EXPECT_TRUE(info.Visible);
    EXPECT_EQ(info.Lines, QStringList {QStringLiteral("Leg Number 1")});
    EXPECT_EQ(info.Summary, QStringLiteral("       5.00000 units traveled in 1 legs"));
    EXPECT_EQ(info.SelectedLine, 0);
    EXPECT_EQ(Texts(info.Values),
              (QStringList {"      3.0000", "      4.0000", "      0.0000", "      0.0000",
                            "      0.0000", "      0.0000", "      0.0000", "      5.0000"}));

    // The panels read the vertices as they are at the click.
    doc.Vertex(1).X = 13;
    info.ListBox1Click(0);
    EXPECT_EQ(info.Values[0], QStringLiteral("     13.0000"));
    EXPECT_EQ(info.Summary, QStringLiteral("       5.00000 units traveled in 1 legs"));
    EXPECT_THROW(info.ListBox1Click(1), Error);
}

TEST(InformationModel, AVisibleDialogSwitchesDocumentsWithoutSelecting)
{
    const PathDocument first = MakePath({At(0, 0, 0), At(3, 4, 0)});
    const PathDocument second = MakePath({At(0, 0, 0), At(1, 0, 0), At(1, 2, 0), At(1, 2, 5)});
    const InfoPathSource firstSource(first), secondSource(second);
    InformationModel info;
    info.mnuVDInfoClick(firstSource);
    const LegValueTexts shown = info.Values;

    info.mnuVDInfoClick(secondSource);
    EXPECT_EQ(info.InfoPath(), &second);
    EXPECT_EQ(info.Lines.size(), 3);
    EXPECT_EQ(info.Lines[2], QStringLiteral("Leg Number 3"));
    EXPECT_EQ(info.SelectedLine, -1);
    EXPECT_EQ(info.Values, shown);
    info.ListBox1Click(2);
    EXPECT_EQ(info.Values[7], QStringLiteral("      5.0000"));

    // Hidden by OK and shown again: line 0 is selected again.
    info.BitBtn1Click();
    EXPECT_FALSE(info.Visible);
    EXPECT_EQ(info.Lines.size(), 3);
    info.mnuVDInfoClick(firstSource);
    EXPECT_EQ(info.SelectedLine, 0);
    EXPECT_EQ(info.Values[7], QStringLiteral("      5.0000"));

    // A path without legs when shown leaves the panels as they were.
    const PathDocument single = MakePath({At(1, 1, 1)});
    const InfoPathSource singleSource(single);
    info.BitBtn1Click();
    info.mnuVDInfoClick(singleSource);
    EXPECT_TRUE(info.Lines.isEmpty());
    EXPECT_EQ(info.SelectedLine, -1);
    EXPECT_EQ(info.Values[7], QStringLiteral("      5.0000"));
}

TEST(InformationModel, LostLegsAndClosedDocumentsGiveEmptyPanels)
{
    InformationModel info;
    auto doc = std::make_unique<PathDocument>(MakePath({At(0, 0, 0), At(1, 0, 0), At(2, 0, 0)}));
    auto source = std::make_unique<InfoPathSource>(*doc);
    info.mnuVDInfoClick(*source);
    ASSERT_EQ(info.Lines.size(), 2);

    doc->Remove(2);
    info.ListBox1Click(1);
    EXPECT_EQ(info.SelectedLine, 1);
    EXPECT_EQ(info.Values, LegValueTexts());
    info.ListBox1Click(0);
    EXPECT_EQ(info.Values[0], QStringLiteral("      1.0000"));

    // The window closes: its source goes first, then its document.
    source.reset();
    doc.reset();
    EXPECT_EQ(info.InfoPath(), nullptr);
    info.ListBox1Click(1);
    EXPECT_EQ(info.Values, LegValueTexts());
    EXPECT_EQ(info.Lines.size(), 2);
}
