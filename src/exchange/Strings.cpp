/*
 * Splits text lines into words and writes doubles with a fixed number of decimals. The parser
 * keeps its own copy of the line and hands out views into it. Formatting works on decimal digits
 * instead of arithmetic: MakeDigits turns the magnitude into a digit string with a known point
 * position, and AppendFormatFixed rounds that string, then writes sign, integer part and decimals.
 * The other formatting functions wrap this one.
 */
#include "exchange/Strings.h"

#include "common/Error.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace kinora {

// Item 0 is the whole line and the words count from 1: "X: 1.5 Z: 2" gives "X:" as item 1 and "2"
// as item 4. The views point into m_line, so they last only until the next call.
void TStringParser::Assign(std::string_view line)
{
    m_line.assign(line.data(), line.size());
    m_items.clear();
    const std::string_view text(m_line);
    m_items.push_back(text);
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        while (i < n && IsBlank(text[i]))
            ++i;
        // Trailing blanks end here; going on would add an empty word.
        if (i == n)
            break;
        const std::size_t start = i;
        while (i < n && !IsBlank(text[i]))
            ++i;
        m_items.push_back(text.substr(start, i - start));
    }
}

std::string_view TStringParser::Item(int index) const
{
    if (index < 0 || index >= Count())
        throw Error(ListIndexOutOfBounds);
    return m_items[static_cast<std::size_t>(index)];
}

std::string TrimLeadingSpaces(std::string_view s)
{
    std::size_t i = 0;
    // Only the space character is skipped, so a leading tab stays. At most 999 characters are
    // returned, and a string of spaces gives an empty result.
    while (i < s.size() && s[i] == ' ')
        ++i;
    return std::string(s.substr(i, 999));
}

namespace {

// Digits of the magnitude: intDigits integer digits followed by the fraction digits.
struct DigitString
{
    char digits[320]; // up to 309 integer digits and a carry
    int length = 0;
    int intDigits = 0;
};

// Takes |value| (finite) to its 18 leading digits as FormatFixed's rule says.
void MakeDigits(double magnitude, DigitString &out)
{
    char buf[64];
    // Below 10 the count is by places, not by significant digits: 1.25 becomes "125" and fifteen
    // zeros, with intDigits 1. For 0.125 the leading 0 is stored as a digit too.
    if (magnitude < 10.0) {
        // d.ddddddddddddddddd, or 10.000... when rounding carries.
        auto res = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::fixed, 17);
        out.length = 0;
        out.intDigits = 0;
        for (char *p = buf; p != res.ptr; ++p) {
            if (*p == '.') {
                out.intDigits = out.length;
                continue;
            }
            out.digits[out.length++] = *p;
        }
        return;
    }
    // d.ddddddddddddddddde+XX: 18 significant digits, correctly rounded.
    auto res = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, 17);
    char mantissa[18];
    int m = 0;
    char *p = buf;
    for (; p != res.ptr && *p != 'e'; ++p) {
        if (*p != '.')
            mantissa[m++] = *p;
    }
    int exponent = 0;
    // from_chars does not accept a plus sign, so it is stepped over.
    std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), res.ptr, exponent);
    // magnitude = 0.mantissa * 10^(exponent + 1)
    out.intDigits = exponent + 1;
    out.length = 0;
    for (int i = 0; i < m; ++i)
        out.digits[out.length++] = mantissa[i];
    // Zeros fill the integer part beyond the 18 digits: 1e20 needs 21, so three are added.
    while (out.length < out.intDigits)
        out.digits[out.length++] = '0';
}

} // namespace

std::size_t AppendFormatFixed(std::string &out, double value, int decimals)
{
    const std::size_t start = out.size();
    decimals = std::clamp(decimals, 0, 20);
    // The sign is taken before rounding, so -0.001 with two decimals gives "-0.00". NaN is written
    // without a sign.
    const bool negative = std::signbit(value);
    if (std::isnan(value)) {
        out += "NAN";
        return out.size() - start;
    }
    if (negative)
        out += '-';
    const double magnitude = std::fabs(value);
    if (std::isinf(magnitude)) {
        out += "INF";
        return out.size() - start;
    }

    DigitString d;
    MakeDigits(magnitude, d);

    // Round half away from zero at the requested place.
    const int keep = d.intDigits + decimals; // digits kept
    // For 0.125 with two decimals, keep is 3 and the digit there is 5, so 0125 becomes 013 and the
    // result is "0.13". When keep reaches the length there is nothing to round.
    if (keep < d.length && d.digits[keep] >= '5') {
        int i = keep - 1;
        // Nines turn to zero until a digit can take the carry. For 9.96 with one decimal both kept
        // digits are nines, so i ends at -1 and the result becomes "10.0".
        while (i >= 0 && d.digits[i] == '9') {
            d.digits[i] = '0';
            --i;
        }
        if (i >= 0) {
            ++d.digits[i];
        } else {
            // Carry out of the highest place adds an integer digit.
            std::copy_backward(d.digits, d.digits + keep, d.digits + keep + 1);
            d.digits[0] = '1';
            ++d.intDigits;
            ++d.length;
        }
    }

    // Integer part without leading zeros, "0" when below 1.
    int first = 0;
    while (first < d.intDigits - 1 && d.digits[first] == '0')
        ++first;
    if (d.intDigits == 0)
        out += '0';
    else
        out.append(d.digits + first, static_cast<std::size_t>(d.intDigits - first));
    if (decimals > 0) {
        out += '.';
        // Decimals beyond the stored digits are filled with zeros: 0.5 with 20 decimals has 17
        // stored and gets three more.
        const int available = std::max(0, std::min(decimals, d.length - d.intDigits));
        out.append(d.digits + d.intDigits, static_cast<std::size_t>(available));
        out.append(static_cast<std::size_t>(decimals - available), '0');
    }
    // Counts only the characters added here, not what out held before.
    return out.size() - start;
}

std::string FormatFixed(double value, int decimals)
{
    std::string out;
    out.reserve(32);
    AppendFormatFixed(out, value, decimals);
    return out;
}

QString FormatFixedQ(double value, int decimals)
{
    return QString::fromLatin1(FormatFixed(value, decimals));
}

} // namespace kinora
