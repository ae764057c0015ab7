/*
 * Turns text into doubles and 32-bit integers without regard to locale. The lenient path first
 * scans for the longest prefix that forms a decimal number, then hands just that span to
 * std::from_chars, and works out infinity or zero itself when the result is out of range. The
 * strict path is a separate hand-written parser that accepts or rejects the whole text; its
 * throwing forms wrap the one that returns a bool. The QString overloads convert to Latin-1 bytes
 * and share the same parsers. No state is kept between calls.
 */
#include "common/NumberText.h"

#include "common/Error.h"
#include "common/Strings.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace kinora {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Positions are offsets into the scanned text, so they are meaningful only together with that same
// text. The sign flags may be set even when no number follows, as in "-x"; test end against begin
// first.
struct NumberShape
{
    std::size_t begin = 0; // first character of the number (its sign, if any)
    std::size_t end = 0; // one past the well-formed prefix; begin when there is none
    bool negative = false;
    bool positiveSign = false;
};

NumberShape scanNumber(std::string_view s)
{
    NumberShape shape;
    std::size_t i = 0;
    while (i < s.size() && isBlank(s[i]))
        ++i;
    shape.begin = i;
    shape.end = i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        shape.negative = s[i] == '-';
        shape.positiveSign = s[i] == '+';
        ++i;
    }
    std::size_t digits = 0;
    while (i < s.size() && isDigit(s[i])) {
        ++i;
        ++digits;
    }
    // The point is taken only with a digit on at least one side: "5." and ".5" pass, while "."
    // alone leaves digits at 0 and so gives no number.
    if (i < s.size() && s[i] == '.') {
        std::size_t j = i + 1;
        std::size_t fraction = 0;
        while (j < s.size() && isDigit(s[j])) {
            ++j;
            ++fraction;
        }
        if (digits + fraction > 0) {
            i = j;
            digits += fraction;
        }
    }
    if (digits == 0)
        return shape;
    shape.end = i;
    // An exponent counts only if it has a digit; otherwise the number ends before the "e", so
    // "2e+" is read as 2.
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            ++j;
        if (j < s.size() && isDigit(s[j])) {
            while (j < s.size() && isDigit(s[j]))
                ++j;
            shape.end = j;
        }
    }
    return shape;
}

// True when the number text (no sign) is non-zero and its decimal exponent is positive, that
// is when an out-of-range result is an overflow rather than an underflow.
bool isOverflow(std::string_view number)
{
    bool seenNonZero = false;
    bool afterPoint = false;
    long long integerDigits = 0;
    long long leadingFractionZeros = 0;
    std::size_t i = 0;
    for (; i < number.size(); ++i) {
        const char c = number[i];
        if (c == '.') {
            afterPoint = true;
            continue;
        }
        if (!isDigit(c))
            break;
        if (!afterPoint) {
            // Leading zeros are not counted: "007" has one integer digit here.
            if (seenNonZero || c != '0') {
                seenNonZero = true;
                ++integerDigits;
            }
        } else if (!seenNonZero) {
            if (c == '0')
                ++leadingFractionZeros;
            else
                seenNonZero = true;
        }
    }
    if (!seenNonZero)
        return false;
    long long exponent = 0;
    if (i < number.size() && (number[i] == 'e' || number[i] == 'E')) {
        ++i;
        bool negative = false;
        if (i < number.size() && (number[i] == '+' || number[i] == '-'))
            negative = number[i++] == '-';
        for (; i < number.size() && isDigit(number[i]); ++i) {
            // The cap stops a long run of exponent digits from overflowing the 64-bit value; the
            // remaining digits are still stepped over.
            if (exponent < 1000000000LL)
                exponent = exponent * 10 + (number[i] - '0');
        }
        if (negative)
            exponent = -exponent;
    }
    // Decimal exponent of the first non-zero digit, relative to the point.
    const long long position
        = (integerDigits > 0 ? integerDigits : -leadingFractionZeros) + exponent;
    // For "0.001e400" this is -2 + 400 = 398, an overflow; for "123e-400" it is 3 - 400 = -397, an
    // underflow.
    return position > 0;
}

} // namespace

std::size_t wellFormedNumberLength(std::string_view text)
{
    const NumberShape shape = scanNumber(text);
    return shape.end == shape.begin ? 0 : shape.end;
}

double strToFloatLenient(std::string_view text)
{
    const NumberShape shape = scanNumber(text);
    // Text without digits stops here, so "inf" and "nan", which from_chars would accept, give 0.
    if (shape.end == shape.begin)
        return 0.0;
    // from_chars takes a leading "-" but not "+".
    const std::size_t from = shape.begin + (shape.positiveSign ? 1 : 0);
    double value = 0.0;
    const char *first = text.data() + from;
    const char *last = text.data() + shape.end;
    const auto res = std::from_chars(first, last, value, std::chars_format::general);
    // from_chars reports the same error for too large and too small and leaves value unchanged, so
    // the digits decide: "-1e400" becomes minus infinity and "-1e-400" becomes -0.0.
    if (res.ec == std::errc::result_out_of_range) {
        const std::size_t signLength = shape.negative || shape.positiveSign ? 1 : 0;
        const std::string_view digits(text.data() + shape.begin + signLength,
                                      shape.end - shape.begin - signLength);
        value = isOverflow(digits) ? std::numeric_limits<double>::infinity() : 0.0;
        return shape.negative ? -value : value;
    }
    if (res.ec != std::errc())
        return 0.0;
    return value;
}

double strToFloatLenient(const QString &text)
{
    // The bytes need a named local because the view passed on only points into them.
    const QByteArray bytes = text.toLatin1();
    return strToFloatLenient(
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

// On failure value is left as it was. Trailing blanks are rejected like any other stray character.
bool tryStrToIntStrict(std::string_view s, std::int32_t &value)
{
    std::size_t i = 0;
    while (i < s.size() && isBlank(s[i]))
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        negative = s[i++] == '-';
    if (i == s.size())
        return false;

    std::uint64_t magnitude = 0;
    if (s[i] == '$') {
        ++i;
        if (i == s.size())
            return false;
        for (; i < s.size(); ++i) {
            const char c = s[i];
            int digit;
            if (isDigit(c))
                digit = c - '0';
            else if (c >= 'a' && c <= 'f')
                digit = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                digit = c - 'A' + 10;
            else
                return false;
            magnitude = magnitude * 16 + std::uint64_t(digit);
            // Checking after each digit keeps magnitude far below the 64-bit limit however long
            // the text is, and leading zeros do no harm.
            if (magnitude > 0xFFFFFFFFull)
                return false;
        }
        // Hexadecimal text gives the 32-bit pattern.
        std::uint32_t bits = static_cast<std::uint32_t>(magnitude);
        // Unsigned negation wraps, so "-$1" gives the pattern FFFFFFFF, which is -1, the same as
        // "$FFFFFFFF".
        if (negative)
            bits = 0u - bits;
        value = static_cast<std::int32_t>(bits);
        return true;
    }
    for (; i < s.size(); ++i) {
        if (!isDigit(s[i]))
            return false;
        magnitude = magnitude * 10 + std::uint64_t(s[i] - '0');
        // The limit is one above the largest positive value so that "-2147483648" gets through;
        // the check after the loop turns away the same digits without a minus.
        if (magnitude > 0x80000000ull)
            return false;
    }
    if (!negative && magnitude > 0x7FFFFFFFull)
        return false;
    // Negated in 64 bits, since 2147483648 itself does not fit std::int32_t.
    value = negative ? static_cast<std::int32_t>(-static_cast<std::int64_t>(magnitude))
                     : static_cast<std::int32_t>(magnitude);
    return true;
}

std::int32_t strToIntStrict(std::string_view text)
{
    std::int32_t value = 0;
    if (!tryStrToIntStrict(text, value))
        throw Error(quotedWord(text) + " is not a valid integer value");
    return value;
}

std::int32_t strToIntStrict(const QString &text)
{
    std::int32_t value = 0;
    const QByteArray bytes = text.toLatin1();
    // Parsing uses the Latin-1 bytes, but the message quotes the original QString, so characters
    // outside Latin-1 still show as typed.
    if (!tryStrToIntStrict(
            std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), value))
        throw Error(quotedWord(text) + QStringLiteral(" is not a valid integer value"));
    return value;
}

} // namespace kinora
