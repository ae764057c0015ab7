#include "common/Error.h"
#include "exchange/VueReader.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace kinora;

namespace {

std::string Frame(const char *position)
{
    return std::string("transform \"ship\" 1 0 -0 0 1 0 0 -0 1 ") + position + "\r\n";
}

void ExpectImported(const TVUEVertex &v, double x, double y, double z)
{
    EXPECT_EQ(v.X, x);
    EXPECT_EQ(v.Y, y);
    EXPECT_EQ(v.Z, z);
    TVUEVertex expected;
    expected.X = x;
    expected.Y = y;
    expected.Z = z;
    expected.Scale = 1.0;
    expected.Steps = 1;
    EXPECT_EQ(v, expected);
}

} // namespace

TEST(ReadVUEText, OneVertexPerFrameLineWithXZYOrder)
{
    PathDocument doc;
    const std::string text = "vue 1\r\n/*****\r\n  Contains 2 vertices\r\n*****/\r\n\r\n"
                             "/*  Leg #1  */\r\n"
        + Frame("10.00000 -5.00000 2.00000") + Frame("1e1 +3 -0");
    ReadVUEText(doc, text);
    ASSERT_EQ(doc.Count(), 2);
    ExpectImported(doc.Vertex(0), 10, 2, -5);
    ExpectImported(doc.Vertex(1), 10, -0.0, 3);
    EXPECT_TRUE(std::signbit(doc.Vertex(1).Y));
}

TEST(ReadVUEText, OnlyTheExactKeywordMakesAFrame)
{
    PathDocument doc;
    const std::string text = "Transform \"a\" 1 2 3 4 5 6 7 8 9 1 1 1\r\n"
                             "TRANSFORM \"a\" 1 2 3 4 5 6 7 8 9 1 1 1\r\n"
                             "transformx \"a\" 1 2 3 4 5 6 7 8 9 1 1 1\r\n"
                             "/* transform \"a\" 1 2 3 4 5 6 7 8 9 1 1 1 */\r\n"
                             "\t   transform\t\"a\" 1 2 3 4 5 6 7 8 9 7 8 9\n"
                             "\n\n  transform \"a\" 1 2 3 4 5 6 7 8 9 4 5 6 extra words";
    ReadVUEText(doc, text);
    ASSERT_EQ(doc.Count(), 2);
    ExpectImported(doc.Vertex(0), 7, 9, 8);
    ExpectImported(doc.Vertex(1), 4, 6, 5);
}

TEST(ReadVUEText, AShortFrameLineStopsWithTheIndexErrorAndKeepsEarlierVertices)
{
    PathDocument doc;
    const std::string text
        = Frame("1 2 3") + "transform \"a\" 1 2 3 4 5 6 7 8 9 1 2\r\n" + Frame("4 5 6");
    try {
        ReadVUEText(doc, text);
        FAIL();
    } catch (const Error &e) {
        EXPECT_STREQ(e.what(), ListIndexOutOfBounds);
    }
    ASSERT_EQ(doc.Count(), 1);
    ExpectImported(doc.Vertex(0), 1, 3, 2);

    PathDocument bare;
    EXPECT_THROW(ReadVUEText(bare, "transform\r\n"), Error);
    EXPECT_EQ(bare.Count(), 0);
}

TEST(ReadVUEText, CtrlZEndsTheReadingAndMalformedNumbersAreLenient)
{
    PathDocument doc;
    const std::string text = Frame("abc 2.5.1 -") + "\x1a" + Frame("4 5 6");
    ReadVUEText(doc, text);
    ASSERT_EQ(doc.Count(), 1);
    ExpectImported(doc.Vertex(0), 0, 0, 2.5);
}

TEST(ReadVUEText, AQuotedNameWithABlankShiftsThePosition)
{
    PathDocument doc;
    ReadVUEText(doc, "transform \"my ship\" 1 0 0 0 1 0 0 0 0.5 10 20 30\r\n");
    ASSERT_EQ(doc.Count(), 1);
    ExpectImported(doc.Vertex(0), 0.5, 20, 10);
}

TEST(ReadVUEFile, AppendsToTheDocumentAndKeepsItsState)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.vue"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("vue 1\r\n");
    f.close();

    PathDocument doc;
    doc.FileName = path;
    ReadVUEFile(doc, path);
    EXPECT_EQ(doc.Count(), 0);
    EXPECT_EQ(doc.FileName, path);
    EXPECT_FALSE(doc.Modified);
    EXPECT_EQ(doc.SelectedIndex, 0);

    EXPECT_THROW(ReadVUEFile(doc, dir.filePath(QStringLiteral("missing.vue"))), Error);
}
