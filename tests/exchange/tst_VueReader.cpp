/*
 * Feeds small hand-written scripts to the plain VUE reader and compares the resulting vertices
 * exactly. A frame line needs at least 14 words: the keyword, a name, nine matrix numbers and
 * three of position, the last three giving x, z and y in that order. Most tests build lines whose
 * other words do not matter and check the whole vertex through one helper, so a field set by
 * mistake shows as well. A short line must throw and leave the vertices before it in the document.
 */
#include "common/Error.h"
#include "common/NumberText.h"
#include "exchange/VueReader.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using namespace kinora;

namespace {

// Makes a frame line with the unit matrix, some of its zeros negative, and the given words as
// words 12 to 14. The caller has to pass three words, or the line becomes a short one.
std::string frame(const char *position)
{
    return std::string("transform \"ship\" 1 0 -0 0 1 0 0 -0 1 ") + position + "\r\n";
}

// Checks the coordinates one by one for a readable failure, then the whole vertex against a
// default one with Scale 1 and one step. The matrix must therefore leave no trace in the angles.
// Zeros of either sign compare equal here, so a test that cares for the sign checks it itself.
void expectImported(const PathVertex &v, double x, double y, double z)
{
    EXPECT_EQ(v.x, x);
    EXPECT_EQ(v.y, y);
    EXPECT_EQ(v.z, z);
    PathVertex expected;
    expected.x = x;
    expected.y = y;
    expected.z = z;
    expected.scale = 1.0;
    expected.steps = 1;
    EXPECT_EQ(v, expected);
}

} // namespace

TEST(ReadVueText, OneVertexPerFrameLineWithXZYOrder)
{
    PathDocument doc;
    const std::string text = "vue 1\r\n/*****\r\n  Contains 2 vertices\r\n*****/\r\n\r\n"
                             "/*  Leg #1  */\r\n"
        + frame("10.00000 -5.00000 2.00000") + frame("1e1 +3 -0");
    // The first line's 10, -5, 2 becomes x 10, y 2, z -5. The second has an exponent, a plus sign
    // and a negative zero, which lands in y because it is the third number.
    readVueText(doc, text);
    ASSERT_EQ(doc.count(), 2);
    expectImported(doc.vertex(0), 10, 2, -5);
    expectImported(doc.vertex(1), 10, -0.0, 3);
    EXPECT_TRUE(std::signbit(doc.vertex(1).y));
}

TEST(ReadVueText, OnlyTheExactKeywordMakesAFrame)
{
    PathDocument doc;
    const std::string text = "Transform \"a\" 1 2 3 4 5 6 7 8 9 1 1 1\r\n"
                             "TRANSFORM \"a\" 1 2 3 4 5 6 7 8 9 1 1 1\r\n"
                             "transformx \"a\" 1 2 3 4 5 6 7 8 9 1 1 1\r\n"
                             "/* transform \"a\" 1 2 3 4 5 6 7 8 9 1 1 1 */\r\n"
                             "\t   transform\t\"a\" 1 2 3 4 5 6 7 8 9 7 8 9\n"
                             "\n\n  transform \"a\" 1 2 3 4 5 6 7 8 9 4 5 6 extra words";
    // The first four lines fail on case, on a longer word and on a comment mark before the
    // keyword. The last two count in spite of leading blanks, tabs, bare line feeds, extra words
    // and a missing line end.
    readVueText(doc, text);
    ASSERT_EQ(doc.count(), 2);
    expectImported(doc.vertex(0), 7, 9, 8);
    expectImported(doc.vertex(1), 4, 6, 5);
}

TEST(ReadVueText, AShortFrameLineStopsWithTheIndexErrorAndKeepsEarlierVertices)
{
    PathDocument doc;
    // The middle line has 13 words, one too few. The good line after it must not be read either.
    const std::string text
        = frame("1 2 3") + "transform \"a\" 1 2 3 4 5 6 7 8 9 1 2\r\n" + frame("4 5 6");
    try {
        readVueText(doc, text);
        FAIL();
    } catch (const Error &e) {
        EXPECT_STREQ(e.what(), ListIndexOutOfBounds);
    }
    ASSERT_EQ(doc.count(), 1);
    expectImported(doc.vertex(0), 1, 3, 2);

    PathDocument bare;
    EXPECT_THROW(readVueText(bare, "transform\r\n"), Error);
    EXPECT_EQ(bare.count(), 0);
}

TEST(ReadVueText, CtrlZEndsTheReadingAndMalformedNumbersAreLenient)
{
    PathDocument doc;
    // Words that start like no number give 0, and "2.5.1" is read up to its second point. As the
    // second position number it becomes z.
    const std::string text = frame("abc 2.5.1 -") + "\x1a" + frame("4 5 6");
    readVueText(doc, text);
    ASSERT_EQ(doc.count(), 1);
    expectImported(doc.vertex(0), 0, 0, 2.5);
}

TEST(ReadVueText, AQuotedNameWithABlankShiftsThePosition)
{
    PathDocument doc;
    // Words are split at blanks whatever the quotes say, so the name takes up words 2 and 3. Word
    // 12 is then the last matrix number, 0.5, followed by 10 and 20; the 30 is an extra word.
    readVueText(doc, "transform \"my ship\" 1 0 0 0 1 0 0 0 0.5 10 20 30\r\n");
    ASSERT_EQ(doc.count(), 1);
    expectImported(doc.vertex(0), 0.5, 20, 10);
}

TEST(ReadVueFile, AppendsToTheDocumentAndKeepsItsState)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.vue"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("vue 1\r\n");
    f.close();

    PathDocument doc;
    doc.fileName = path;
    // A script with a header and no frame lines is no error: it adds nothing and leaves the file
    // name alone.
    readVueFile(doc, path);
    EXPECT_EQ(doc.count(), 0);
    EXPECT_EQ(doc.fileName, path);

    EXPECT_THROW(readVueFile(doc, dir.filePath(QStringLiteral("missing.vue"))), Error);
}

namespace {

// One word as it stands in a script and the double it must give, to the last bit and with its
// sign.
struct NumberWordCase
{
    const char *word;
    double value;
};

class VueNumberWordTest : public ::testing::TestWithParam<NumberWordCase>
{
};

} // namespace

// Words 12 to 14 take a short exact path where it applies; every word must read as the lenient
// conversion reads it, whichever path it takes.
TEST_P(VueNumberWordTest, ReadsAsTheLenientConversion)
{
    const NumberWordCase c = GetParam();
    const std::string word = c.word;
    PathDocument doc;
    // The word fills all three position places, so a reader that treated one of them differently
    // would be caught.
    readVueText(doc, frame((word + " " + word + " " + word).c_str()));
    ASSERT_EQ(doc.count(), 1);
    for (const double v : {doc.vertex(0).x, doc.vertex(0).y, doc.vertex(0).z}) {
        EXPECT_EQ(v, c.value) << c.word;
        // Needed beside the comparison above, for which -0.0 and 0.0 are equal.
        EXPECT_EQ(std::signbit(v), std::signbit(c.value)) << c.word;
        EXPECT_EQ(v, strToFloatLenient(word)) << c.word;
    }
}

// The cases sit on the edges of exact conversion. 9007199254740993 is 2^53 + 1, which no double
// holds, so it rounds to the even neighbour ending in 992; 1e22 is the last power of ten that a
// double holds exactly. Beyond the range, values become infinite or a signed zero. Malformed words
// give their longest valid beginning, or 0 without one. One literal is split so that its hex
// escape does not swallow the 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, VueNumberWordTest,
    ::testing::Values(NumberWordCase {"-1234.56789", -1234.56789},
                      NumberWordCase {"12345678.12345678", 12345678.12345678},
                      NumberWordCase {"-0.00000", -0.0}, NumberWordCase {"+0.5", 0.5},
                      NumberWordCase {".5", 0.5}, NumberWordCase {"5.", 5.0},
                      NumberWordCase {"0.1", 0.1}, NumberWordCase {"123456789.5", 123456789.5},
                      NumberWordCase {"0.123456789", 0.123456789},
                      NumberWordCase {"9007199254740992", 9007199254740992.0},
                      NumberWordCase {"9007199254740993", 9007199254740992.0},
                      NumberWordCase {"12345678901234567890", 12345678901234567890.0},
                      NumberWordCase {"1.2345678901234567890", 1.2345678901234567890},
                      NumberWordCase {"1e22", 1e22}, NumberWordCase {"1e23", 1e23},
                      NumberWordCase {"1e-22", 1e-22}, NumberWordCase {"3e-23", 3e-23},
                      NumberWordCase {"2.5E-1", 0.25}, NumberWordCase {"1e0001", 10.0},
                      NumberWordCase {"1e400", std::numeric_limits<double>::infinity()},
                      NumberWordCase {"-1e400", -std::numeric_limits<double>::infinity()},
                      NumberWordCase {"-1e-400", -0.0}, NumberWordCase {"4.9e-324", 4.9e-324},
                      NumberWordCase {"1.7976931348623157e308", 1.7976931348623157e308},
                      NumberWordCase {"1e", 1.0}, NumberWordCase {"1e+", 1.0},
                      NumberWordCase {"1.5abc", 1.5}, NumberWordCase {"1..2", 1.0},
                      NumberWordCase {"1.2.3", 1.2}, NumberWordCase {"--1", 0.0},
                      NumberWordCase {"-", 0.0}, NumberWordCase {".", 0.0},
                      NumberWordCase {"abc", 0.0}, NumberWordCase {"1,5", 1.0},
                      NumberWordCase {"1\x01"
                                      "2",
                                      1.0},
                      NumberWordCase {"7\xe9", 7.0}));

// Word and line boundaries at every place relative to the 64-byte blocks the reader scans.
TEST(ReadVueText, WordsAreFoundWhereverTheyFallInTheText)
{
    // The name grows by one byte a round, moving the words behind it along. With 141 lengths, more
    // than two blocks' worth, each of them passes every place in a block.
    for (int pad = 0; pad <= 140; ++pad) {
        const std::string name(static_cast<std::size_t>(pad), 'n');
        const std::string tabs
            = "transform\t\"" + name + "\"\t1\t0\t0\t0\t1\t0\t0\t0\t1\t-1.25\t2.5\t3e1";
        const std::string spaces
            = "transform \"" + name + "\"  1 0 0 0 1 0 0 0 1   4  5.5   -6 extra";
        PathDocument doc;
        readVueText(doc, tabs + "\r\n" + spaces + "\n" + tabs); // the last one without a line end
        ASSERT_EQ(doc.count(), 3) << pad;
        expectImported(doc.vertex(0), -1.25, 30, 2.5);
        expectImported(doc.vertex(1), 4, -6, 5.5);
        expectImported(doc.vertex(2), -1.25, 30, 2.5);

        // Exactly 13 words stop the reading at that line, wherever it ends.
        const std::string thirteen = "transform \"" + name + "\" 1 0 0 0 1 0 0 0 1 1 2";
        // The short line ends with the text, with a line break and with a Ctrl-Z. In the last two
        // a full line follows, whose words must not make up for the missing one.
        for (const std::string &text :
             {spaces + "\r\n" + thirteen, spaces + "\r\n" + thirteen + "\r\n" + spaces,
              spaces + "\r\n" + thirteen + "\x1a" + spaces}) {
            PathDocument shortDoc;
            try {
                readVueText(shortDoc, text);
                ADD_FAILURE() << pad;
            } catch (const Error &e) {
                EXPECT_STREQ(e.what(), ListIndexOutOfBounds);
            }
            ASSERT_EQ(shortDoc.count(), 1) << pad;
        }
    }
}

TEST(ReadVueText, TheKeywordAloneOrBeforeABreakIsAShortFrameLine)
{
    for (const char *text :
         {"transform", "transform\x1a", "transform\r", "transform\n", "transform \t"}) {
        PathDocument doc;
        EXPECT_THROW(readVueText(doc, text), Error) << text;
    }
    // A control character right after the keyword makes another first word.
    PathDocument doc;
    // This text must not throw: the altered keyword makes no frame, and the bare keyword, which
    // would be a short line, stands behind a Ctrl-Z.
    readVueText(doc, "transform\x01 \"a\" 1 0 0 0 1 0 0 0 1 1 2 3\r\n\x1atransform");
    EXPECT_EQ(doc.count(), 0);
}
