#include "common/Strings.h"

#include "common/Error.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#include <emmintrin.h>
#define KINORA_WORDS_SSE2 1
#endif

namespace kinora {

void WordSplitter::assign(std::string_view line, int keptWords)
{
    m_line.assign(line.data(), line.size());
    split(std::string_view(m_line), keptWords);
}

void WordSplitter::assignView(std::string_view line, int keptWords)
{
    split(line, keptWords);
}

void WordSplitter::assignViewOfFirstWords(std::string_view line, int keptWords)
{
    split(line, keptWords, false);
}

void WordSplitter::split(std::string_view text, int keptWords, bool countAll)
{
    m_keptWords = keptWords;
    m_items.clear();
    m_items.push_back(text);
    // Counted in 64 bits: a line of more than 2^31 words has more items than Count() can say,
    // and all of those beyond are out of reach anyway.
    std::int64_t words = 0;
    const std::size_t n = text.size();
    std::size_t start = 0; // of the word under way
    bool inWord = false;
    // Takes the word that ends at end; false once no more words need counting.
    const auto take = [&](std::size_t end) {
        if (keptWords < 0 || words < keptWords)
            m_items.push_back(text.substr(start, end - start));
        ++words;
        return countAll || keptWords < 0 || words <= keptWords;
    };
    std::size_t i = 0;
    bool more = true;
#ifdef KINORA_WORDS_SSE2
    // Sixteen bytes at a time: the places where a word begins or ends, from the mask of blanks.
    const __m128i space = _mm_set1_epi8(' ');
    const __m128i tab = _mm_set1_epi8('\t');
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    for (; more && i + 16 <= n; i += 16) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i *>(text.data() + i));
        const __m128i blank
            = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(x, space), _mm_cmpeq_epi8(x, tab)),
                           _mm_or_si128(_mm_cmpeq_epi8(x, lf), _mm_cmpeq_epi8(x, cr)));
        const unsigned inWords = ~static_cast<unsigned>(_mm_movemask_epi8(blank)) & 0xFFFFu;
        const unsigned before = ((inWords << 1) | (inWord ? 1u : 0u)) & 0xFFFFu;
        // Begins and ends alternate, starting with whichever the state before calls for.
        for (unsigned changes = inWords ^ before; changes != 0; changes &= changes - 1) {
            const std::size_t at = i + static_cast<std::size_t>(std::countr_zero(changes));
            if (!inWord) {
                start = at;
                inWord = true;
            } else {
                inWord = false;
                if (!take(at)) {
                    more = false;
                    break;
                }
            }
        }
    }
#endif
    for (; more && i < n; ++i) {
        const bool isBlankHere = isBlank(text[i]);
        if (!inWord && !isBlankHere) {
            start = i;
            inWord = true;
        } else if (inWord && isBlankHere) {
            inWord = false;
            more = take(i);
        }
    }
    if (more && inWord)
        take(n);
    m_count = static_cast<int>(std::min<std::int64_t>(words + 1, std::numeric_limits<int>::max()));
}

std::string_view WordSplitter::item(int index) const
{
    if (index < 0 || index >= count())
        throw Error(ListIndexOutOfBounds);
    if (static_cast<std::size_t>(index) < m_items.size())
        return m_items[static_cast<std::size_t>(index)];
    const std::string_view text = line();
    std::size_t i = 0;
    for (int word = 1;; ++word) {
        while (i < text.size() && isBlank(text[i]))
            ++i;
        const std::size_t start = i;
        while (i < text.size() && !isBlank(text[i]))
            ++i;
        if (word == index)
            return text.substr(start, i - start);
    }
}

std::string quotedWord(std::string_view word)
{
    std::size_t end = 0;
    int characters = 0;
    while (end < word.size() && characters < QuotedWordLength) {
        ++end;
        ++characters;
        // Continuation bytes of a UTF-8 sequence belong to the character before.
        while (end < word.size() && (static_cast<unsigned char>(word[end]) & 0xC0) == 0x80)
            ++end;
    }
    std::string out = "'";
    out.append(word.substr(0, end));
    if (end < word.size())
        out.append("\xE2\x80\xA6"); // …
    out.push_back('\'');
    return out;
}

QString quotedWord(const QString &word)
{
    qsizetype end = 0;
    for (int characters = 0; end < word.size() && characters < QuotedWordLength; ++characters)
        end += word.at(end).isHighSurrogate() && end + 1 < word.size() ? 2 : 1;
    QString out = QLatin1Char('\'') + word.left(end);
    if (end < word.size())
        out += QChar(0x2026);
    return out + QLatin1Char('\'');
}

std::string trimLeadingSpaces(std::string_view s)
{
    std::size_t i = 0;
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

// Takes |value| (finite) to its 18 leading digits as formatFixed()'s rule says.
void makeDigits(double magnitude, DigitString &out)
{
    char buf[64];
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
    std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), res.ptr, exponent);
    // magnitude = 0.mantissa * 10^(exponent + 1)
    out.intDigits = exponent + 1;
    out.length = 0;
    for (int i = 0; i < m; ++i)
        out.digits[out.length++] = mantissa[i];
    while (out.length < out.intDigits)
        out.digits[out.length++] = '0';
}

#if defined(__SIZEOF_INT128__)
#define KINORA_FORMAT_FIXED_FAST 1

// GCC and Clang only (MSVC takes the to_chars path); __extension__ keeps -Wpedantic quiet.
__extension__ typedef unsigned __int128 UInt128;

constexpr std::uint64_t PowersOfTen[] = {1ull,
                                         10ull,
                                         100ull,
                                         1000ull,
                                         10000ull,
                                         100000ull,
                                         1000000ull,
                                         10000000ull,
                                         100000000ull,
                                         1000000000ull,
                                         10000000000ull,
                                         100000000000ull,
                                         1000000000000ull,
                                         10000000000000ull,
                                         100000000000000ull,
                                         1000000000000000ull,
                                         10000000000000000ull,
                                         100000000000000000ull,
                                         1000000000000000000ull};

// Appends the decimal digits of v (at least one).
void appendUnsigned(std::string &out, std::uint64_t v)
{
    char buf[24];
    char *end = buf + sizeof buf;
    char *p = end;
    do {
        *--p = char('0' + v % 10);
        v /= 10;
    } while (v != 0);
    out.append(p, static_cast<std::size_t>(end - p));
}

// Appends exactly count digits of v, with leading zeros.
void appendPadded(std::string &out, std::uint64_t v, int count)
{
    char buf[24];
    for (int i = count - 1; i >= 0; --i) {
        buf[i] = char('0' + v % 10);
        v /= 10;
    }
    out.append(buf, static_cast<std::size_t>(count));
}

// The same digits as MakeDigits and the same rounding, in exact integer arithmetic, for
// magnitudes below 1e17: the 18-digit string is the integer D = round(magnitude * 10^j) with j
// fraction digits (j = 17 below 10, else 18 minus the number of integer digits), rounded to
// nearest with ties to even exactly as the shortest-digit conversion rounds. Returns false when
// the magnitude is outside that range.
bool appendFixedFast(std::string &out, double magnitude, int decimals)
{
    if (!(magnitude < 1e17))
        return false;
    int j = 17;
    if (magnitude >= 10.0) {
        int k = 2; // integer digits: 10^(k-1) <= magnitude < 10^k
        while (magnitude >= static_cast<double>(PowersOfTen[k]))
            ++k;
        j = 18 - k;
    }
    std::uint64_t d = 0;
    if (magnitude != 0.0) {
        const std::uint64_t bits = std::bit_cast<std::uint64_t>(magnitude);
        const int biased = static_cast<int>(bits >> 52);
        std::uint64_t mantissa = bits & ((1ull << 52) - 1);
        int exponent;
        if (biased == 0) {
            exponent = -1074;
        } else {
            mantissa |= 1ull << 52;
            exponent = biased - 1075;
        }
        // magnitude * 10^j = mantissa * 5^j * 2^(exponent + j)
        std::uint64_t five = 1;
        for (int i = 0; i < j; ++i)
            five *= 5;
        const UInt128 x = static_cast<UInt128>(mantissa) * five;
        const int shift = exponent + j;
        if (shift >= 0) {
            d = static_cast<std::uint64_t>(x << shift); // below 10^18: fits
        } else if (-shift < 127) {
            const int s = -shift;
            const UInt128 q = x >> s;
            const UInt128 rem = x - (q << s);
            const UInt128 half = static_cast<UInt128>(1) << (s - 1);
            d = static_cast<std::uint64_t>(q);
            if (rem > half || (rem == half && (d & 1) != 0))
                ++d;
        }
    }
    // D / 10^j is the 18-digit value; round it half away from zero at the place asked for.
    std::uint64_t integer;
    std::uint64_t fraction;
    int fractionDigits;
    if (decimals >= j) {
        integer = d / PowersOfTen[j];
        fraction = d % PowersOfTen[j];
        fractionDigits = j;
    } else {
        const std::uint64_t p = PowersOfTen[j - decimals];
        std::uint64_t q = d / p;
        if ((d % p) * 2 >= p)
            ++q;
        integer = q / PowersOfTen[decimals];
        fraction = q % PowersOfTen[decimals];
        fractionDigits = decimals;
    }
    appendUnsigned(out, integer);
    if (decimals > 0) {
        out += '.';
        appendPadded(out, fraction, fractionDigits);
        out.append(static_cast<std::size_t>(decimals - fractionDigits), '0');
    }
    return true;
}
#endif

} // namespace

std::size_t appendFormatFixed(std::string &out, double value, int decimals)
{
    const std::size_t start = out.size();
    decimals = std::clamp(decimals, 0, 20);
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

#ifdef KINORA_FORMAT_FIXED_FAST
    if (appendFixedFast(out, magnitude, decimals))
        return out.size() - start;
#endif
    DigitString d;
    makeDigits(magnitude, d);

    // Round half away from zero at the requested place.
    const int keep = d.intDigits + decimals; // digits kept
    if (keep < d.length && d.digits[keep] >= '5') {
        int i = keep - 1;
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
        const int available = std::max(0, std::min(decimals, d.length - d.intDigits));
        out.append(d.digits + d.intDigits, static_cast<std::size_t>(available));
        out.append(static_cast<std::size_t>(decimals - available), '0');
    }
    return out.size() - start;
}

std::string formatFixed(double value, int decimals)
{
    std::string out;
    out.reserve(32);
    appendFormatFixed(out, value, decimals);
    return out;
}

QString formatFixedQ(double value, int decimals)
{
    return QString::fromLatin1(formatFixed(value, decimals));
}

} // namespace kinora
