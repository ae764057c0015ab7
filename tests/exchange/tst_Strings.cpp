/*
 * Checks how a line is split into words, how leading spaces are trimmed and how numbers are
 * written with a fixed number of decimals. A TStringParser holds the whole line as item 0 and the
 * words from 1 on, so Count is one more than the number of words. The number tests run a table of
 * cases through both FormatFixed and AppendFormatFixed, which have to agree, and then try huge
 * values and decimals out of range.
 */
#include "common/Error.h"
#include "exchange/Strings.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

using namespace kinora;

namespace {

std::vector<std::string> Items(const TStringParser &p)
{
    std::vector<std::string> items;
    for (int i = 0; i < p.Count(); ++i)
        items.emplace_back(p[i]);
    return items;
}

} // namespace

TEST(TStringParser, EmptyLineHoldsOnlyTheLine)
{
    // Item 0 exists even for an empty line, so Count does not fall below 1 here and index 1 is
    // already past the end.
    const TStringParser p("");
    EXPECT_EQ(p.Count(), 1);
    EXPECT_EQ(p[0], "");
    EXPECT_THROW(p[1], Error);
}

TEST(TStringParser, SplitsOnTheFourBlanksOnly)
{
    const std::string line = "  X:  12.5\tZ: -3  ";
    // Item 0 keeps the blanks at both ends; the words lose them, and a run of blanks does not make
    // empty words.
    const TStringParser p(line);
    EXPECT_EQ(Items(p), (std::vector<std::string>{line, "X:", "12.5", "Z:", "-3"}));

    // Vertical tab, form feed and quotation marks belong to words.
    const TStringParser q("a\vb\fc \"my ship\"\r\nd");
    EXPECT_EQ(Items(q), (std::vector<std::string>{"a\vb\fc \"my ship\"\r\nd", "a\vb\fc", "\"my",
                                                  "ship\"", "d"}));
}

TEST(TStringParser, ReadingPastTheLastWordThrowsTheListIndexError)
{
    // Four words and the line itself make 5 items, so 4 is the last valid index.
    const TStringParser p("transform \"x\" 1 2");
    EXPECT_EQ(p.Count(), 5);
    EXPECT_EQ(p[4], "2");
    try {
        (void)p[5];
        FAIL() << "no error";
    } catch (const Error &e) {
        EXPECT_STREQ(e.what(), ListIndexOutOfBounds);
    }
    EXPECT_THROW(p[-1], Error);
}

TEST(TStringParser, AssignReplacesTheWordsAndCopiesKeepTheirOwnLine)
{
    TStringParser p("one two three");
    TStringParser copy(p);
    // The copy was made before this call. If its words still referred to the line of p, they would
    // change or dangle now.
    p.Assign("four");
    EXPECT_EQ(Items(p), (std::vector<std::string>{"four", "four"}));
    EXPECT_EQ(copy.Count(), 4);
    EXPECT_EQ(copy[3], "three");
    copy = p;
    EXPECT_EQ(Items(copy), Items(p));
}

TEST(TrimLeadingSpaces, OnlySpacesAreRemovedAndTheResultIsCut)
{
    EXPECT_EQ(TrimLeadingSpaces("   12.5 "), "12.5 ");
    EXPECT_EQ(TrimLeadingSpaces("\t1"), "\t1");
    // Trimming stops at the first character that is not a space, so the tab stays, and so would
    // spaces behind it.
    EXPECT_EQ(TrimLeadingSpaces(" \t1"), "\t1");
    EXPECT_EQ(TrimLeadingSpaces("     "), "");
    EXPECT_EQ(TrimLeadingSpaces(""), "");
    EXPECT_EQ(TrimLeadingSpaces(std::string(1200, 'x')).size(), 999u);
    // The limit of 999 characters applies after trimming: the two spaces do not use up any of it.
    EXPECT_EQ(TrimLeadingSpaces("  " + std::string(1200, 'y')), std::string(999, 'y'));
}

struct FixedCase
{
    double value;
    int decimals;
    const char *text;
};

class FormatFixedTest : public ::testing::TestWithParam<FixedCase>
{};

TEST_P(FormatFixedTest, Text)
{
    const FixedCase c = GetParam();
    EXPECT_EQ(FormatFixed(c.value, c.decimals), c.text) << c.value << " @" << c.decimals;
    std::string appended = "x";
    // The return value is the number of characters added, not the new length: for 2.5 with 0
    // decimals it is 1, while the string becomes x3.
    EXPECT_EQ(AppendFormatFixed(appended, c.value, c.decimals), std::string(c.text).size());
    EXPECT_EQ(appended, std::string("x") + c.text);
}

// A carry may lengthen the number, as 9.9996 with 3 decimals gives 10.000, and a negative value
// keeps its sign when it rounds to zero, as -0.4 with 0 decimals gives -0.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatFixedTest,
    ::testing::Values(
        // Exact binary ties round half away from zero, not to even.
        FixedCase{2.5, 0, "3"}, FixedCase{-2.5, 0, "-3"}, FixedCase{0.5, 0, "1"},
        FixedCase{0.125, 2, "0.13"}, FixedCase{-0.125, 2, "-0.13"},
        // Values just below a tie whose 18 digits already round up to it.
        FixedCase{0.015, 2, "0.02"}, FixedCase{0.00015, 4, "0.0002"},
        // ... and ones whose 18 digits stay below it.
        FixedCase{1775.4395, 3, "1775.439"}, FixedCase{2.675, 2, "2.67"},
        FixedCase{1.0005, 3, "1.000"},
        // Padding, carries, zeros and signs.
        FixedCase{1234.5, 3, "1234.500"}, FixedCase{0.0004, 3, "0.000"},
        FixedCase{-0.0004, 3, "-0.000"}, FixedCase{-0.0, 5, "-0.00000"},
        FixedCase{0.0, 5, "0.00000"}, FixedCase{9.9996, 3, "10.000"},
        FixedCase{99.5, 0, "100"}, FixedCase{-0.4, 0, "-0"}, FixedCase{0.86603, 0, "1"},
        FixedCase{1.5, 0, "2"}, FixedCase{0.86602540378443865, 5, "0.86603"},
        FixedCase{1.0 / 3.0, 20, "0.33333333333333331000"},
        FixedCase{0.1, 20, "0.10000000000000001000"},
        FixedCase{123456789.125, 20, "123456789.12500000000000000000"},
        FixedCase{1e20, 0, "100000000000000000000"},
        FixedCase{123456789012345678901234.0, 1, "123456789012345686000000.0"},
        FixedCase{5e-324, 20, "0.00000000000000000000"},
        // Not finite.
        FixedCase{std::numeric_limits<double>::infinity(), 2, "INF"},
        FixedCase{-std::numeric_limits<double>::infinity(), 2, "-INF"},
        FixedCase{std::numeric_limits<double>::quiet_NaN(), 2, "NAN"}));

TEST(FormatFixed, HugeMagnitudesKeepEighteenDigitsThenZeros)
{
    // The largest double has 309 digits before the point: 18 from the value and 291 zeros.
    EXPECT_EQ(FormatFixed(std::numeric_limits<double>::max(), 2),
              "179769313486231571" + std::string(291, '0') + ".00");
    EXPECT_EQ(FormatFixed(-1e36, 0), "-100000000000000004" + std::string(19, '0'));
}

TEST(FormatFixed, DecimalsOutsideTheRangeAreBroughtIntoIt)
{
    // Negative decimals count as 0 and more than 20 count as 20. The last check is a tie, since
    // 1.25 is exact in binary, and goes away from zero to -1.3.
    EXPECT_EQ(FormatFixed(1.25, -3), "1");
    EXPECT_EQ(FormatFixed(1.25, 25), FormatFixed(1.25, 20));
    EXPECT_EQ(FormatFixedQ(-1.25, 1), QStringLiteral("-1.3"));
}
