/*
 * Checks how a line is split into words, how a word is quoted in messages, how leading spaces are
 * trimmed, and how a double is written with a fixed number of decimals. Most tests compare results
 * with texts worked out by hand. The two randomised ones build their own answer instead: splitting
 * is checked against a loop over single characters, and formatting against exact decimal
 * arithmetic done digit by digit. Both use fixed seeds. In the splitter tests, index 0 is the
 * whole line and the words start at 1, so count() is one more than the number of words.
 */
#include "common/Error.h"
#include "common/NumberText.h"
#include "common/Strings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

using namespace kinora;

namespace {

// Gathers every entry up to count(), so the result starts with the line itself: "four" gives
// {"four", "four"}.
std::vector<std::string> items(const WordSplitter &p)
{
    std::vector<std::string> items;
    items.reserve(static_cast<std::size_t>(p.count()));
    for (int i = 0; i < p.count(); ++i)
        items.emplace_back(p[i]);
    return items;
}

} // namespace

// Even with no words, entry 0 exists and is the empty line; index 1 is already out of range and
// throws.
TEST(WordSplitter, EmptyLineHoldsOnlyTheLine)
{
    const WordSplitter p("");
    EXPECT_EQ(p.count(), 1);
    EXPECT_EQ(p[0], "");
    EXPECT_THROW(p[1], Error);
}

TEST(WordSplitter, SplitsOnTheFourBlanksOnly)
{
    // Blanks at either end and runs of blanks make no empty words, while entry 0 keeps the line
    // untrimmed.
    const std::string line = "  X:  12.5\tZ: -3  ";
    const WordSplitter p(line);
    EXPECT_EQ(items(p), (std::vector<std::string> {line, "X:", "12.5", "Z:", "-3"}));

    // Vertical tab, form feed and quotation marks belong to words.
    const WordSplitter q("a\vb\fc \"my ship\"\r\nd");
    EXPECT_EQ(
        items(q),
        (std::vector<std::string> {"a\vb\fc \"my ship\"\r\nd", "a\vb\fc", "\"my", "ship\"", "d"}));
}

TEST(WordSplitter, ReadingPastTheLastWordThrowsTheListIndexError)
{
    const WordSplitter p("transform \"x\" 1 2");
    // Four words and the line make five entries, so 4 is the last valid index and 5 the first that
    // throws.
    EXPECT_EQ(p.count(), 5);
    EXPECT_EQ(p[4], "2");
    try {
        (void)p[5];
        FAIL() << "no error";
    } catch (const Error &e) {
        EXPECT_STREQ(e.what(), ListIndexOutOfBounds);
    }
    EXPECT_THROW(p[-1], Error);
}

TEST(WordSplitter, AssignReplacesTheWordsAndCopiesKeepTheirOwnLine)
{
    WordSplitter p("one two three");
    // Taken before p gets its new line, so the copy must go on reading "one two three" whatever p
    // does next.
    WordSplitter copy(p);
    p.assign("four");
    EXPECT_EQ(items(p), (std::vector<std::string> {"four", "four"}));
    EXPECT_EQ(copy.count(), 4);
    EXPECT_EQ(copy[3], "three");
    copy = p;
    EXPECT_EQ(items(copy), items(p));
}

// A reader that uses only its first words keeps only those: a 100 MB line of words used to cost
// gigabytes of views. The count stays that of every word, and any word can still be read.
TEST(WordSplitter, KeepsOnlyTheWordsItsReaderUses)
{
    // "WALL" and "L:" are words 1 and 2, so w0 is word 3 and w99999 is word 100002. With entry 0
    // that makes a count of 100003.
    std::string line = "WALL L:";
    for (int i = 0; i < 100000; ++i)
        line += " w" + std::to_string(i);
    WordSplitter copied;
    copied.assign(line, 3);
    WordSplitter viewed;
    // Refers to the caller's text, so line must outlive this splitter and stay unchanged while it
    // is read.
    viewed.assignView(line, 3);
    for (const WordSplitter *p : {&copied, &viewed}) {
        EXPECT_EQ(p->count(), 100003);
        EXPECT_EQ((*p)[1], "WALL");
        EXPECT_EQ((*p)[3], "w0");
        EXPECT_EQ((*p)[100002], "w99999");
        EXPECT_EQ((*p)[0], line);
        EXPECT_THROW((*p)[100003], Error);
    }
    EXPECT_EQ(viewed[0].data(), line.data()); // the caller's text, not a copy
    EXPECT_NE(copied[0].data(), line.data());
    // The copy must also reach words past the three that were asked for.
    WordSplitter copy(copied);
    EXPECT_EQ(copy[100002], "w99999");
}

TEST(QuotedWord, LongWordsAreCutToFortyCharactersWithAnEllipsis)
{
    const std::string forty(40, 'a');
    // Forty characters still fit; the forty-first is replaced by the ellipsis, which is three
    // bytes in UTF-8.
    EXPECT_EQ(quotedWord(std::string_view("abc")), "'abc'");
    EXPECT_EQ(quotedWord(std::string_view(forty)), "'" + forty + "'");
    EXPECT_EQ(quotedWord(std::string_view(forty + "b")), "'" + forty + "\xE2\x80\xA6'");
    // A UTF-8 sequence counts as one character and is not split.
    std::string accents;
    for (int i = 0; i < 41; ++i)
        accents += "\xC3\xA9";
    // Each accented letter takes two bytes, so the forty that are kept fill 80 bytes. A limit
    // counted in bytes would stop after twenty.
    EXPECT_EQ(quotedWord(std::string_view(accents)), "'" + accents.substr(0, 80) + "\xE2\x80\xA6'");
    EXPECT_EQ(quotedWord(QString(100, QLatin1Char('x'))),
              QLatin1Char('\'') + QString(40, QLatin1Char('x')) + QChar(0x2026)
                  + QLatin1Char('\''));
    // The number reader's message quotes this way.
    try {
        strToIntStrict(std::string_view(std::string(1000000, '7') + "x"));
        FAIL();
    } catch (const Error &e) {
        EXPECT_EQ(std::string(e.what()),
                  "'" + std::string(40, '7') + "\xE2\x80\xA6' is not a valid integer value");
    }
}

TEST(TrimLeadingSpaces, OnlySpacesAreRemovedAndTheResultIsCut)
{
    EXPECT_EQ(trimLeadingSpaces("   12.5 "), "12.5 ");
    EXPECT_EQ(trimLeadingSpaces("\t1"), "\t1");
    EXPECT_EQ(trimLeadingSpaces(" \t1"), "\t1");
    EXPECT_EQ(trimLeadingSpaces("     "), "");
    EXPECT_EQ(trimLeadingSpaces(""), "");
    EXPECT_EQ(trimLeadingSpaces(std::string(1200, 'x')).size(), 999u);
    // The spaces go first and the cut to 999 comes after; the other order would leave only 997
    // letters.
    EXPECT_EQ(trimLeadingSpaces("  " + std::string(1200, 'y')), std::string(999, 'y'));
}

struct FixedCase
{
    double value;
    int decimals;
    const char *text;
};

// Empty because it only ties the FixedCase parameter to the tests declared with TEST_P.
class FormatFixedTest : public ::testing::TestWithParam<FixedCase>
{
};

TEST_P(FormatFixedTest, Text)
{
    const FixedCase c = GetParam();
    EXPECT_EQ(formatFixed(c.value, c.decimals), c.text) << c.value << " @" << c.decimals;
    std::string appended = "x";
    // The return value counts the characters added, not the whole string: the "x" already there
    // must be kept but not counted.
    EXPECT_EQ(appendFormatFixed(appended, c.value, c.decimals), std::string(c.text).size());
    EXPECT_EQ(appended, std::string("x") + c.text);
}

// Two roundings decide these texts. The double nearest 0.015 is slightly less than 0.015, but at
// 17 places it becomes 0.01500000000000000, which then rounds up to 0.02. The double for 2.675 is
// 2.67499999999999982 at 17 places, still below the tie, and gives 2.67.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatFixedTest,
    ::testing::Values(
        // Exact binary ties round half away from zero, not to even.
        FixedCase {2.5, 0, "3"}, FixedCase {-2.5, 0, "-3"}, FixedCase {0.5, 0, "1"},
        FixedCase {0.125, 2, "0.13"}, FixedCase {-0.125, 2, "-0.13"},
        // Values just below a tie whose 18 digits already round up to it.
        FixedCase {0.015, 2, "0.02"}, FixedCase {0.00015, 4, "0.0002"},
        // ... and ones whose 18 digits stay below it.
        FixedCase {1775.4395, 3, "1775.439"}, FixedCase {2.675, 2, "2.67"},
        FixedCase {1.0005, 3, "1.000"},
        // Padding, carries, zeros and signs.
        FixedCase {1234.5, 3, "1234.500"}, FixedCase {0.0004, 3, "0.000"},
        FixedCase {-0.0004, 3, "-0.000"}, FixedCase {-0.0, 5, "-0.00000"},
        FixedCase {0.0, 5, "0.00000"}, FixedCase {9.9996, 3, "10.000"}, FixedCase {99.5, 0, "100"},
        FixedCase {-0.4, 0, "-0"}, FixedCase {0.86603, 0, "1"}, FixedCase {1.5, 0, "2"},
        FixedCase {0.86602540378443865, 5, "0.86603"},
        FixedCase {1.0 / 3.0, 20, "0.33333333333333331000"},
        FixedCase {0.1, 20, "0.10000000000000001000"},
        FixedCase {123456789.125, 20, "123456789.12500000000000000000"},
        FixedCase {1e20, 0, "100000000000000000000"},
        FixedCase {123456789012345678901234.0, 1, "123456789012345686000000.0"},
        FixedCase {5e-324, 20, "0.00000000000000000000"},
        // Not finite.
        FixedCase {std::numeric_limits<double>::infinity(), 2, "INF"},
        FixedCase {-std::numeric_limits<double>::infinity(), 2, "-INF"},
        FixedCase {std::numeric_limits<double>::quiet_NaN(), 2, "NAN"}));

TEST(FormatFixed, HugeMagnitudesKeepEighteenDigitsThenZeros)
{
    // The largest double has 309 digits before the point: 18 are kept and 291 zeros fill the rest.
    EXPECT_EQ(formatFixed(std::numeric_limits<double>::max(), 2),
              "179769313486231571" + std::string(291, '0') + ".00");
    EXPECT_EQ(formatFixed(-1e36, 0), "-100000000000000004" + std::string(19, '0'));
}

TEST(FormatFixed, DecimalsOutsideTheRangeAreBroughtIntoIt)
{
    // A negative count acts as 0 and one above 20 acts as 20.
    EXPECT_EQ(formatFixed(1.25, -3), "1");
    EXPECT_EQ(formatFixed(1.25, 25), formatFixed(1.25, 20));
    EXPECT_EQ(formatFixedQ(-1.25, 1), QStringLiteral("-1.3"));
}

namespace {

// FormatFixed built on exact decimal arithmetic: the exact decimal expansion of the double,
// rounded (ties to even) to 17 places below 10 or 18 significant digits from 10 on, then
// rounded half away from zero at the place asked for.
std::string exactFormatFixed(double value, int decimals)
{
    // Read from the sign bit, since -0.0 < 0 is false and the minus of "-0.00" would be lost.
    const bool negative = std::signbit(value);
    const double magnitude = std::fabs(value);
    int exponent = 0;
    const double fraction = std::frexp(magnitude, &exponent); // magnitude = fraction * 2^exponent
    // frexp gives a fraction from 0.5 up to 1, or 0 for zero. A double has at most 53 significant
    // bits, so scaling by 2^53 gives a whole number and the cast drops nothing. The value must be
    // finite.
    std::uint64_t mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    exponent -= 53;
    // Exact value = digits (a decimal integer, most significant first) / 10^scale.
    std::vector<int> digits;
    for (std::uint64_t m = mantissa; m != 0; m /= 10)
        digits.insert(digits.begin(), int(m % 10));
    if (digits.empty())
        digits.push_back(0);
    int scale = 0;
    // Long multiplication in place, from the last digit to the first, with the remaining carry put
    // in front: 25 times 5 gives 5 carry 2, then 2 carry 1, so 125.
    const auto multiply = [&](int factor) {
        int carry = 0;
        for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
            const int v = *it * factor + carry;
            *it = v % 10;
            carry = v / 10;
        }
        while (carry != 0) {
            digits.insert(digits.begin(), carry % 10);
            carry /= 10;
        }
    };
    for (; exponent > 0; --exponent)
        multiply(2);
    // Halving is done as times 5 over 10, which keeps the digits whole: 1/2 becomes digit 5 with
    // scale 1.
    for (; exponent < 0; ++exponent) {
        multiply(5);
        ++scale;
    }
    // Integer digits of the exact value.
    const int intDigits = int(digits.size()) - scale;
    std::vector<int> all = digits; // with intDigits possibly <= 0: pad in front
    int lead = 0;
    // Zeros in front leave exactly one digit before the point. For 0.015 intDigits is -1, so two
    // zeros are added and the digits read 0 0 1 5.
    if (intDigits <= 0) {
        lead = 1 - intDigits;
        all.insert(all.begin(), std::size_t(lead), 0);
    }
    const int points = int(all.size()) - scale; // digits before the point
    int firstNonZero = 0;
    while (firstNonZero < int(all.size()) - 1 && all[std::size_t(firstNonZero)] == 0)
        ++firstNonZero;
    // Below 10 there is one digit before the point and the zeros after it use up places, so 0.015
    // keeps 17 places rather than 18 significant digits.
    const int keep = magnitude < 10.0 ? points + 17 : firstNonZero + 18;
    // Cuts d to kept digits and rounds the last. A carry out of the first digit makes d one longer
    // than kept, which is how the calls below learn that the point has moved. When there is
    // nothing to cut, d stays as it is.
    const auto roundAt = [](std::vector<int> &d, int kept, bool halfEven) {
        if (kept >= int(d.size()))
            return;
        bool up;
        const int next = d[std::size_t(kept)];
        bool restZero = true;
        for (std::size_t i = std::size_t(kept) + 1; i < d.size(); ++i)
            restZero = restZero && d[i] == 0;
        // Half away from zero needs only the next digit. Half to even treats a 5 as a tie only if
        // nothing but zeros follow; the last kept digit then goes up if it is odd.
        if (!halfEven)
            up = next >= 5;
        else if (next != 5)
            up = next > 5;
        else
            up = !restZero || (kept > 0 && d[std::size_t(kept - 1)] % 2 == 1);
        d.resize(std::size_t(kept));
        // A 9 turns to 0 and passes the carry on, any other digit absorbs it. If up is still set
        // afterwards, every kept digit was a 9.
        for (int i = kept - 1; up && i >= 0; --i) {
            if (++d[std::size_t(i)] == 10)
                d[std::size_t(i)] = 0;
            else
                up = false;
        }
        if (up)
            d.insert(d.begin(), 1);
    };
    std::vector<int> rounded = all;
    int pointAt = points;
    roundAt(rounded, keep, true);
    pointAt += int(rounded.size()) - std::min(int(all.size()), keep);
    // Puts zeros back for whole digits the first rounding removed; 1e20 has 21 digits, of which 18
    // were kept. Without them the point would lie beyond the end.
    rounded.resize(std::max<std::size_t>(rounded.size(), std::size_t(pointAt)), 0);
    const std::size_t before = rounded.size();
    const int cut = pointAt + decimals;
    roundAt(rounded, cut, false);
    // Longer than the cut means a carry added a digit. For 9.9996 at 3 decimals, 9999 becomes
    // 10000, five digits against a cut of four, so the point moves from 1 to 2 and the text is
    // 10.000.
    if (rounded.size() > std::min<std::size_t>(before, std::size_t(cut)))
        pointAt += int(rounded.size()) - int(std::min<std::size_t>(before, std::size_t(cut)));
    const int end = pointAt + decimals;
    // Fills the places past the kept digits with zeros, as for 1/3 at 20 decimals, which ends in
    // 000.
    rounded.resize(std::size_t(end), 0);
    std::string out = negative ? "-" : "";
    int i = 0;
    while (i < pointAt - 1 && rounded[std::size_t(i)] == 0)
        ++i;
    for (; i < pointAt; ++i)
        out += char('0' + rounded[std::size_t(i)]);
    if (decimals > 0) {
        out += '.';
        for (int k = pointAt; k < end; ++k)
            out += char('0' + rounded[std::size_t(k)]);
    }
    return out;
}

} // namespace

TEST(FormatFixed, AgreesWithExactDecimalArithmetic)
{
    // The reference is held to known texts first, since agreement with a wrong reference would
    // prove nothing.
    EXPECT_EQ(exactFormatFixed(1775.4395, 3), "1775.439");
    EXPECT_EQ(exactFormatFixed(0.015, 2), "0.02");
    EXPECT_EQ(exactFormatFixed(9.9996, 3), "10.000");
    EXPECT_EQ(exactFormatFixed(-0.0, 2), "-0.00");
    std::mt19937_64 rng(2024);
    std::uniform_int_distribution<int> decimalsOf(0, 20);
    std::uniform_int_distribution<int> exponentOf(-70, 70);
    std::uniform_int_distribution<std::uint64_t> bitsOf;
    for (int n = 0; n < 20000; ++n) {
        double v;
        switch (n % 4) {
        case 0: // any mantissa, exponent near the useful range
            // The shift leaves 53 random bits and the divisor is 2^53, so the fraction is exact
            // and lies in [0, 1).
            v = std::ldexp(double(bitsOf(rng) >> 11) / 9007199254740992.0, exponentOf(rng));
            break;
        case 1: // ties and near-ties of decimal fractions
            // Here n % 12 is 1, 5 or 9, so values are multiples of 1/16, 1/256 or 1/4096, which
            // doubles hold exactly. 0.0625 at 3 decimals is a true tie.
            v = double(bitsOf(rng) % 2000001) / 8.0 / double(1 << (n % 12));
            break;
        case 2: // short decimals as typed
            v = double(std::int64_t(bitsOf(rng) % 20000001) - 10000000) / 1000.0;
            break;
        default: // the neighbours of those
            v = std::nextafter(double(bitsOf(rng) % 100000) / 1000.0, n % 8 < 4 ? 0.0 : 1e9);
        }
        // Five shares no factor with four, so each of the four kinds gets negative values, and a
        // zero becomes -0.0.
        if (n % 5 == 0)
            v = -v;
        const int d = decimalsOf(rng);
        ASSERT_EQ(formatFixed(v, d), exactFormatFixed(v, d))
            << std::hexfloat << v << std::defaultfloat << " (" << v << ") at " << d;
    }
}

// Lines of every length and mix of blanks, split sixteen bytes at a time, give the words one at
// a time would; a reader of the first words gets them and a count that says whether more follow.
TEST(WordSplitter, SplitsAnyLineAsWordByWord)
{
    std::mt19937 rng(11);
    // The four blanks come first because half of the draws below are limited to the first four
    // entries. About three characters in four are therefore blank, which gives long runs as well
    // as words.
    const char pieces[] = {' ', '\t', '\n', '\r', 'a', 'b', '-', '7'};
    for (int round = 0; round < 2000; ++round) {
        std::string line;
        // Lengths from 0 to 69 cover the empty line, lines shorter than one sixteen-byte step, and
        // several steps with a remainder.
        const int length = static_cast<int>(rng() % 70);
        for (int k = 0; k < length; ++k)
            line += pieces[rng() % (rng() % 2 == 0 ? 4 : 8)];
        std::vector<std::string> expected;
        std::string word;
        // The added blank ends a word that reaches the end of the line, so nothing is left over
        // after the loop.
        for (const char c : line + " ") {
            if (!isBlank(c)) {
                word += c;
            } else if (!word.empty()) {
                expected.push_back(word);
                word.clear();
            }
        }
        WordSplitter all;
        all.assignView(line);
        // wordCount() leaves out the line itself, unlike count().
        ASSERT_EQ(all.wordCount(), static_cast<int>(expected.size())) << line;
        for (std::size_t k = 0; k < expected.size(); ++k)
            ASSERT_EQ(all[static_cast<int>(k + 1)], expected[k]) << line;
        WordSplitter first;
        first.assignViewOfFirstWords(line, 3);
        // Asked for three words, the count stops at four, which means that more follow: two words
        // give 2, three give 3, ten give 4. Only the first three are then read.
        ASSERT_EQ(first.wordCount(), std::min<int>(static_cast<int>(expected.size()), 4)) << line;
        for (std::size_t k = 0; k < std::min<std::size_t>(expected.size(), 3); ++k)
            ASSERT_EQ(first[static_cast<int>(k + 1)], expected[k]) << line;
    }
}
