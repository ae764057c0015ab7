#include "common/Error.h"
#include "document/PathDocument.h"

#include <gtest/gtest.h>

using namespace kinora;

namespace {

TVUEVertex At(double x)
{
    TVUEVertex v;
    v.X = x;
    return v;
}

} // namespace

TEST(PathDocument, NewDocumentState)
{
    const PathDocument doc;
    EXPECT_EQ(doc.Count(), 0);
    EXPECT_EQ(doc.SelectedIndex, 0);
    EXPECT_EQ(doc.FileName, QStringLiteral("Untitled.knr"));
    EXPECT_TRUE(doc.IsUntitled());
    EXPECT_FALSE(doc.Modified);
    EXPECT_TRUE(doc.Ready);
    EXPECT_FALSE(doc.AddMode);
    EXPECT_EQ(doc.LegCount(), 0);
}

TEST(PathDocument, NewVertexIsAllZero)
{
    const TVUEVertex v;
    EXPECT_EQ(v, TVUEVertex{});
    EXPECT_EQ(v.X + v.Y + v.Z + v.Pitch + v.Yaw + v.Roll + v.Scale + v.BezierMagnitude, 0.0);
    EXPECT_EQ(v.Steps, 0);
    EXPECT_FALSE(v.Gradiated);
    EXPECT_FALSE(v.IsBezier);
}

TEST(PathDocument, LegsAreOneFewerThanVertices)
{
    PathDocument doc;
    doc.Append(At(1));
    EXPECT_EQ(doc.LegCount(), 0);
    doc.Append(At(2));
    doc.Append(At(3));
    EXPECT_EQ(doc.LegCount(), 2);
}

TEST(PathDocument, ListPrimitivesKeepOrder)
{
    PathDocument doc;
    doc.Append(At(1));
    doc.Append(At(3));
    doc.Insert(1, At(2));
    doc.Insert(3, At(4)); // one past the end appends
    ASSERT_EQ(doc.Count(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(doc.Vertex(i).X, i + 1);
    doc.Remove(0);
    EXPECT_EQ(doc.Vertex(0).X, 2);
    doc.SetVertex(2, At(9));
    EXPECT_EQ(doc.Vertex(2).X, 9);
}

TEST(PathDocument, OutOfRangeAccessThrowsAndChangesNothing)
{
    PathDocument doc;
    doc.Append(At(1));
    doc.Append(At(2));
    const auto before = doc.VertexList();

    const auto expectOutOfBounds = [](auto &&operation) {
        try {
            operation();
            ADD_FAILURE() << "no error";
        } catch (const Error &e) {
            EXPECT_STREQ(e.what(), "List index out of bounds");
        }
    };
    expectOutOfBounds([&] { (void)doc.Vertex(2); });
    expectOutOfBounds([&] { (void)doc.Vertex(-1); });
    expectOutOfBounds([&] { doc.SetVertex(2, At(5)); });
    expectOutOfBounds([&] { doc.Insert(3, At(5)); });
    expectOutOfBounds([&] { doc.Insert(-1, At(5)); });
    expectOutOfBounds([&] { doc.Remove(2); });
    expectOutOfBounds([&] { (void)std::as_const(doc).Vertex(7); });
    EXPECT_EQ(doc.VertexList(), before);
}

TEST(PathDocument, ClearDocumentResetsStateButKeepsFileName)
{
    PathDocument doc;
    doc.Append(At(1));
    doc.Append(At(2));
    doc.SelectedIndex = 1;
    doc.Modified = true;
    doc.AddMode = true;
    doc.Ready = false;
    doc.FileName = QStringLiteral("/tmp/path.knr");

    doc.ClearDocument();
    EXPECT_EQ(doc.Count(), 0);
    EXPECT_EQ(doc.SelectedIndex, 0);
    EXPECT_FALSE(doc.Modified);
    EXPECT_FALSE(doc.AddMode);
    EXPECT_TRUE(doc.Ready);
    EXPECT_EQ(doc.FileName, QStringLiteral("/tmp/path.knr"));
    EXPECT_TRUE(doc.FreeVertexList());
}
