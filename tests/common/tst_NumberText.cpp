/*
 * Pins down two ways of reading numbers from text with tables of cases. The lenient reader takes
 * the longest well-formed prefix and yields 0 when there is none; the strict one accepts a
 * complete 32-bit integer or fails, by return value or by exception. Each table row runs as a test
 * of its own, and the QString overloads get a short check beside the tables.
 */
#include "common/Error.h"
#include "common/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace kinora;

namespace {

struct LenientCase
{
    const char *text;
    double value;
    // Counted from the start of the text, leading blanks included, so "  -3" gives 4. It is 0 when
    // no number follows the blanks.
    std::size_t length; // of the well-formed prefix
};

class LenientTest : public ::testing::TestWithParam<LenientCase>
{
};

} // namespace

TEST_P(LenientTest, Value)
{
    const LenientCase c = GetParam();
    const double v = strToFloatLenient(std::string_view(c.text));
    EXPECT_EQ(v, c.value) << c.text;
    // 0.0 and -0.0 compare equal, so the sign needs its own check: "-0" and the underflowing
    // "-1e-400" must keep theirs.
    EXPECT_EQ(std::signbit(v), std::signbit(c.value)) << c.text;
    EXPECT_EQ(wellFormedNumberLength(c.text), c.length) << c.text;
}

// An exponent counts only if digits follow it: "1e+" is 1 with length 1. Overflow gives infinity,
// yet the words nan and inf are not read as numbers.
INSTANTIATE_TEST_SUITE_P(
    Cases, LenientTest,
    ::testing::Values(
        LenientCase {"12.5", 12.5, 4}, LenientCase {"  -3", -3.0, 4}, LenientCase {"\t+7", 7.0, 3},
        LenientCase {"-0", -0.0, 2}, LenientCase {"1e3", 1000.0, 3},
        LenientCase {"2.5E-1", 0.25, 6}, LenientCase {".5", 0.5, 2}, LenientCase {"5.", 5.0, 2},
        LenientCase {"1.5.7", 1.5, 3}, LenientCase {"1e", 1.0, 1}, LenientCase {"1e+", 1.0, 1},
        LenientCase {"3,5", 3.0, 1}, LenientCase {"12abc", 12.0, 2}, LenientCase {"", 0.0, 0},
        LenientCase {"   ", 0.0, 0}, LenientCase {"abc", 0.0, 0}, LenientCase {".", 0.0, 0},
        LenientCase {"-", 0.0, 0}, LenientCase {"+-1", 0.0, 0}, LenientCase {"0.1", 0.1, 3},
        LenientCase {"1e400", std::numeric_limits<double>::infinity(), 5},
        LenientCase {"-1e400", -std::numeric_limits<double>::infinity(), 6},
        LenientCase {"1e-400", 0.0, 6}, LenientCase {"-1e-400", -0.0, 7},
        LenientCase {"0.000e999", 0.0, 9}, LenientCase {"nan", 0.0, 0},
        LenientCase {"inf", 0.0, 0}));

TEST(StrToFloatLenient, QStringOverloadReadsTheSame)
{
    EXPECT_EQ(strToFloatLenient(QStringLiteral(" -12.25x")), -12.25);
}

namespace {

struct StrictCase
{
    const char *text;
    bool valid;
    // Not looked at when valid is false; those rows hold 0 as a filler.
    std::int32_t value;
};

class StrictTest : public ::testing::TestWithParam<StrictCase>
{
};

} // namespace

TEST_P(StrictTest, Value)
{
    const StrictCase c = GetParam();
    // Starts at a value that no row expects, so a success that stored nothing would show.
    std::int32_t v = 12345;
    EXPECT_EQ(tryStrToIntStrict(c.text, v), c.valid) << c.text;
    if (c.valid) {
        EXPECT_EQ(v, c.value) << c.text;
        EXPECT_EQ(strToIntStrict(std::string_view(c.text)), c.value);
    } else {
        try {
            strToIntStrict(std::string_view(c.text));
            ADD_FAILURE() << c.text << " accepted";
        } catch (const Error &e) {
            EXPECT_EQ(std::string(e.what()),
                      std::string("'") + c.text + "' is not a valid integer value");
        }
    }
}

// Hexadecimal digits may fill all 32 bits, so $FFFFFFFF is -1, while a positive decimal ends at
// 2147483647. Blanks may lead but not trail.
INSTANTIATE_TEST_SUITE_P(
    Cases, StrictTest,
    ::testing::Values(StrictCase {"0", true, 0}, StrictCase {"-1", true, -1},
                      StrictCase {"+12", true, 12}, StrictCase {"  42", true, 42},
                      StrictCase {"2147483647", true, 2147483647},
                      StrictCase {"-2147483648", true, std::numeric_limits<std::int32_t>::min()},
                      StrictCase {"2147483648", false, 0}, StrictCase {"-2147483649", false, 0},
                      StrictCase {"99999999999999999999", false, 0}, StrictCase {"$1F", true, 31},
                      StrictCase {"$ff", true, 255}, StrictCase {"$FFFFFFFF", true, -1},
                      StrictCase {"$100000000", false, 0}, StrictCase {"-$10", true, -16},
                      StrictCase {"$", false, 0}, StrictCase {"", false, 0},
                      StrictCase {"-", false, 0}, StrictCase {"1.0", false, 0},
                      StrictCase {"12 ", false, 0}, StrictCase {"1e3", false, 0},
                      StrictCase {"0x10", false, 0}, StrictCase {"abc", false, 0}));

TEST(StrToIntStrict, QStringOverloadThrowsWithTheText)
{
    EXPECT_EQ(strToIntStrict(QStringLiteral("-7")), -7);
    try {
        strToIntStrict(QStringLiteral("x1"));
        FAIL();
    } catch (const Error &e) {
        EXPECT_STREQ(e.what(), "'x1' is not a valid integer value");
    }
}
