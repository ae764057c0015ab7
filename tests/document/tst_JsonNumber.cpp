/*
 * Holds jsonNumberText to the text std::to_chars gives for the same double, character for
 * character. A fixed list of edge values comes first, and each mismatch in it is reported. Then
 * 200000 rounds of generated values follow, in hundredths, in tenths and with arbitrary digits,
 * and the first mismatch there ends the test.
 */
#include "document/JsonText.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <string>

using namespace kinora;

namespace {

std::string shortest(double value)
{
    // The longest shortest form of a double has 24 characters, as in -1.7976931348623157e+308, so
    // the call can't run out of room. std::to_chars writes no terminator; the returned end pointer
    // bounds the string.
    char buf[32];
    return std::string(buf, std::to_chars(buf, buf + sizeof buf, value).ptr);
}

// Numbers are written as std::to_chars writes them, whether they take the short way of values
// of two decimals or not: the edges of that way, and many values on either side of it.
TEST(JsonNumber, WrittenAsTheShortestDigitsThatReadBack)
{
    for (const double value : {0.0,
                               -0.0,
                               1.0,
                               -1.0,
                               0.5,
                               -0.5,
                               0.01,
                               -0.01,
                               0.1,
                               0.05,
                               1.05,
                               2.675,
                               10.0,
                               100.0,
                               1000.0,
                               10000.0,
                               20000.0,
                               99999.99,
                               -99999.99,
                               100000.0,
                               100000.5,
                               1e5 - 1e-9,
                               0.001,
                               0.004,
                               0.015,
                               1e-300,
                               1e300,
                               123.456,
                               3.5,
                               -3.75,
                               12345.67,
                               0.1 + 0.2,
                               std::nextafter(1.05, 2.0),
                               std::numeric_limits<double>::denorm_min(),
                               std::numeric_limits<double>::max()})
        EXPECT_EQ(jsonNumberText(value), shortest(value)) << shortest(value);
    // A fixed seed, so a failing value comes up again on the next run.
    std::mt19937_64 random(27);
    // Divided by 100 this spans -200000.00 to 200000.00, well past the values around 100000 in the
    // list above.
    std::uniform_int_distribution<long long> hundredths(-20'000'000, 20'000'000);
    std::uniform_real_distribution<double> any(-200000.0, 200000.0);
    for (int i = 0; i < 200000; ++i) {
        const double nearHundredths = double(hundredths(random)) / 100.0;
        ASSERT_EQ(jsonNumberText(nearHundredths), shortest(nearHundredths));
        // Integer division drops the last digit: 12345 becomes 1234 and then 123.4.
        const auto wholeTenths = hundredths(random) / 10;
        const double tenths = double(wholeTenths) / 10.0;
        ASSERT_EQ(jsonNumberText(tenths), shortest(tenths));
        const double other = any(random);
        ASSERT_EQ(jsonNumberText(other), shortest(other));
    }
}

} // namespace
