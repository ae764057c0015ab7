#include "exchange/VueReader.h"

#include "common/Error.h"
#include "common/NumberText.h"
#include "common/TextLineReader.h"

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#include <emmintrin.h>
#define KINORA_VUE_SSE2 1
#endif

#include <bit>
#include <cstdint>
#include <cstring>

namespace kinora {

// The reader makes one pass over the bytes, with the line rules of TextLineReader: a line that is
// not a frame line is skipped to its line break; a frame line is split into blank-separated words
// (blank: space or tab, the only blanks a line can hold) 64 bytes at a time from bit masks, up to
// the end of word 14. Words 12 to 14 are read with an exact fast path where it applies and with
// strToFloatLenient() otherwise, so the values are those of the lenient conversion of each word.

namespace {

constexpr std::string_view FrameKeyword = "transform";
constexpr unsigned char EndOfFileMark = 26;

bool endsLine(unsigned char c)
{
    return c == '\r' || c == '\n' || c == EndOfFileMark;
}

// Before a line: every character up to 32 but the end-of-file mark 26 is passed over.
const char *skipToLine(const char *p, const char *end)
{
    while (p != end && static_cast<unsigned char>(*p) <= 32
           && static_cast<unsigned char>(*p) != EndOfFileMark)
        ++p;
    return p;
}

bool atEnd(const char *p, const char *end)
{
    return p == end || static_cast<unsigned char>(*p) == EndOfFileMark;
}

// A frame line starts with the keyword as a word of its own.
bool startsFrameLine(const char *p, const char *end)
{
    const std::size_t left = static_cast<std::size_t>(end - p);
    return left >= FrameKeyword.size()
        && std::memcmp(p, FrameKeyword.data(), FrameKeyword.size()) == 0
        && (left == FrameKeyword.size() || p[FrameKeyword.size()] == ' '
            || p[FrameKeyword.size()] == '\t'
            || endsLine(static_cast<unsigned char>(p[FrameKeyword.size()])));
}

// Of up to 64 bytes from p: the blanks (space, tab) and the line breaks (CR, LF, 26), one bit per
// byte; the places past the end of the bytes count as line breaks.
struct BlockMasks
{
    std::uint64_t blank = 0;
    std::uint64_t stop = 0;
};

BlockMasks scalarMasks(const char *p, std::size_t n)
{
    BlockMasks m;
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char c = static_cast<unsigned char>(p[i]);
        if (c == ' ' || c == '\t')
            m.blank |= std::uint64_t(1) << i;
        else if (endsLine(c))
            m.stop |= std::uint64_t(1) << i;
    }
    if (n < 64)
        m.stop |= ~std::uint64_t(0) << n;
    return m;
}

BlockMasks masks(const char *p, const char *end)
{
    if (end - p < 64)
        return scalarMasks(p, static_cast<std::size_t>(end - p));
#ifdef KINORA_VUE_SSE2
    // Bytes up to 32 other than spaces are rare in a line; only blocks that hold some need the
    // full classification.
    const __m128i space = _mm_set1_epi8(' ');
    std::uint64_t spaces = 0;
    std::uint64_t low = 0;
    for (std::ptrdiff_t k = 0; k < 4; ++k) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + 16 * k));
        const __m128i isSpace = _mm_cmpeq_epi8(x, space);
        const __m128i isLow = _mm_cmpeq_epi8(_mm_min_epu8(x, space), x);
        spaces |= std::uint64_t(static_cast<unsigned>(_mm_movemask_epi8(isSpace))) << (16 * k);
        low |= std::uint64_t(static_cast<unsigned>(_mm_movemask_epi8(isLow))) << (16 * k);
    }
    if (spaces == low) {
        BlockMasks m;
        m.blank = spaces;
        return m;
    }
    const __m128i tab = _mm_set1_epi8('\t');
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i eof = _mm_set1_epi8(static_cast<char>(EndOfFileMark));
    BlockMasks m;
    for (std::ptrdiff_t k = 0; k < 4; ++k) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p + 16 * k));
        const __m128i b = _mm_or_si128(_mm_cmpeq_epi8(x, space), _mm_cmpeq_epi8(x, tab));
        const __m128i s = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(x, cr), _mm_cmpeq_epi8(x, lf)),
                                       _mm_cmpeq_epi8(x, eof));
        m.blank |= std::uint64_t(static_cast<unsigned>(_mm_movemask_epi8(b))) << (16 * k);
        m.stop |= std::uint64_t(static_cast<unsigned>(_mm_movemask_epi8(s))) << (16 * k);
    }
    return m;
#else
    return scalarMasks(p, 64);
#endif
}

// Set bits of x; std::popcount becomes a library call without a popcnt instruction flag.
int countBits(std::uint64_t x)
{
    x = x - ((x >> 1) & 0x5555555555555555ull);
    x = (x & 0x3333333333333333ull) + ((x >> 2) & 0x3333333333333333ull);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Full;
    return static_cast<int>((x * 0x0101010101010101ull) >> 56);
}

constexpr double ExactPowersOfTen[]
    = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
       1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// A word that is wholly a decimal number with a mantissa of at most 19 digits below 2^53 and a
// decimal exponent within +-22: both are exact doubles, so one multiplication or division gives
// the correctly rounded value, the one strToFloatLenient() gives. False for any other word.
bool readExactNumber(const char *p, const char *end, double &value)
{
    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = *p == '-';
        ++p;
    }
    std::uint64_t mantissa = 0;
    int digits = 0;
    int exponent = 0;
    while (p != end && static_cast<unsigned>(*p - '0') <= 9) {
        mantissa = mantissa * 10 + static_cast<unsigned>(*p - '0');
        ++digits;
        ++p;
        if (digits > 19)
            return false;
    }
    if (p != end && *p == '.') {
        ++p;
        while (p != end && static_cast<unsigned>(*p - '0') <= 9) {
            mantissa = mantissa * 10 + static_cast<unsigned>(*p - '0');
            ++digits;
            --exponent;
            ++p;
            if (digits > 19)
                return false;
        }
    }
    if (digits == 0)
        return false;
    if (p != end && (*p == 'e' || *p == 'E')) {
        ++p;
        bool negativeExponent = false;
        if (p != end && (*p == '+' || *p == '-')) {
            negativeExponent = *p == '-';
            ++p;
        }
        int e = 0;
        int exponentDigits = 0;
        while (p != end && static_cast<unsigned>(*p - '0') <= 9) {
            e = e * 10 + (*p - '0');
            ++p;
            if (++exponentDigits > 3)
                return false;
        }
        if (exponentDigits == 0)
            return false;
        exponent += negativeExponent ? -e : e;
    }
    if (p != end || mantissa > (std::uint64_t(1) << 53) || exponent < -22 || exponent > 22)
        return false;
    double v = static_cast<double>(mantissa);
    v = exponent >= 0 ? v * ExactPowersOfTen[exponent] : v / ExactPowersOfTen[-exponent];
    value = negative ? -v : v;
    return true;
}

#ifdef KINORA_VUE_SSE2
std::uint64_t load8(const char *p)
{
    std::uint64_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// The value of the k (0..8) characters just before p when all of them are digits.
bool readDigitsBefore(const char *p, int k, std::uint64_t &value)
{
    if (k == 0) {
        value = 0;
        return true;
    }
    std::uint64_t v = load8(p - 8); // the first character in the lowest byte
    const std::uint64_t keep = ~std::uint64_t(0) << (8 * (8 - k));
    v = (v & keep) | (0x3030303030303030ull & ~keep); // leading zeros in place of the rest
    if (((v & 0xF0F0F0F0F0F0F0F0ull) | (((v + 0x0606060606060606ull) & 0xF0F0F0F0F0F0F0F0ull) >> 4))
        != 0x3333333333333333ull)
        return false;
    v -= 0x3030303030303030ull;
    v = v * 10 + (v >> 8);
    v = (((v & 0x000000FF000000FFull) * (100 + (1000000ull << 32)))
         + (((v >> 16) & 0x000000FF000000FFull) * (1 + (10000ull << 32))))
        >> 32;
    value = static_cast<std::uint32_t>(v);
    return true;
}

constexpr std::uint64_t PowersOfTenInt[]
    = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};

// The common shape "[sign] d{0,8} [. d{0,8}]" without loops over the characters. Needs the 16
// bytes before end and the 8 before begin to be readable.
bool readShortNumber(const char *begin, const char *end, double &value, int &places)
{
    const bool negative = *begin == '-';
    if (*begin == '+' || *begin == '-')
        ++begin;
    const std::ptrdiff_t length = end - begin;
    if (length <= 0 || length > 16)
        return false;
    const __m128i window = _mm_loadu_si128(reinterpret_cast<const __m128i *>(end - 16));
    const unsigned dots
        = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(window, _mm_set1_epi8('.'))))
        >> (16 - length);
    const char *dot = dots != 0 ? begin + std::countr_zero(dots) : end;
    const int integerDigits = static_cast<int>(dot - begin);
    const int fractionDigits = dots != 0 ? static_cast<int>(end - dot - 1) : 0;
    if (integerDigits > 8 || fractionDigits > 8 || integerDigits + fractionDigits == 0)
        return false;
    std::uint64_t integer;
    std::uint64_t fraction;
    if (!readDigitsBefore(dot, integerDigits, integer)
        || !readDigitsBefore(end, fractionDigits, fraction))
        return false;
    const double v = static_cast<double>(integer * PowersOfTenInt[fractionDigits] + fraction)
        / ExactPowersOfTen[fractionDigits];
    value = negative ? -v : v;
    places = fractionDigits;
    return true;
}

bool readShortNumber(const char *begin, const char *end, double &value)
{
    int places;
    return readShortNumber(begin, end, value, places);
}
#endif

} // namespace

namespace {

// readVueNumber() for a word with at least 16 bytes of the script before its end and 8 before its
// beginning, as every position word of a frame line has.
double readNumber(const char *begin, const char *end)
{
    double value;
#ifdef KINORA_VUE_SSE2
    if (std::endian::native == std::endian::little && readShortNumber(begin, end, value))
        return value;
#endif
    if (readExactNumber(begin, end, value))
        return value;
    return strToFloatLenient(std::string_view(begin, static_cast<std::size_t>(end - begin)));
}

// The quick reading looks at the 16 bytes before a word's end and the 8 before its beginning.
bool roomForQuickReading(std::string_view script, const char *begin, const char *end)
{
    return end - script.data() >= 16 && begin - script.data() >= 8;
}

} // namespace

double readVueNumber(std::string_view script, std::string_view word)
{
    const char *const begin = word.data();
    const char *const end = begin + word.size();
    if (roomForQuickReading(script, begin, end))
        return readNumber(begin, end);
    double value;
    if (readExactNumber(begin, end, value))
        return value;
    return strToFloatLenient(word);
}

bool readShortVueNumber(std::string_view script, std::string_view word, double &value, int &places)
{
#ifdef KINORA_VUE_SSE2
    const char *const begin = word.data();
    const char *const end = begin + word.size();
    return std::endian::native == std::endian::little && roomForQuickReading(script, begin, end)
        && readShortNumber(begin, end, value, places);
#else
    (void)script;
    (void)word;
    (void)value;
    (void)places;
    return false;
#endif
}

namespace {

// Finds words FirstWord ... 14 of the frame line at p (its first word is the keyword) and
// returns the end of word 14. Throws "List index out of bounds" when the line has fewer than 14
// words.
template<int FirstWord>
const char *findFrameWords(const char *p, const char *end, const char *(&wordBegin)[15 - FirstWord],
                           const char *(&wordEnd)[15 - FirstWord])
{
    constexpr int firstWord = FirstWord;
    constexpr int lastWord = 14;
    int started = 0; // words begun so far
    int ended = 0; // words ended so far
    std::uint64_t carry = 0; // 1 when the byte before the block belongs to a word
    for (const char *q = p;; q += 64) {
        const BlockMasks m = masks(q, end);
        const std::uint64_t inLine = m.stop != 0 ? (m.stop & (0 - m.stop)) - 1 : ~std::uint64_t(0);
        const std::uint64_t word = ~m.blank & inLine;
        const std::uint64_t before = (word << 1) | carry;
        std::uint64_t begins = word & ~before;
        std::uint64_t ends = ~word & before;
        const int beginCount = countBits(begins);
        if (started + beginCount < firstWord) {
            started += beginCount;
        } else {
            for (; begins != 0 && started < lastWord; begins &= begins - 1) {
                if (++started >= firstWord)
                    wordBegin[started - firstWord] = q + std::countr_zero(begins);
            }
        }
        const int endCount = countBits(ends);
        if (ended + endCount < firstWord) {
            ended += endCount;
        } else {
            for (; ends != 0 && ended < lastWord; ends &= ends - 1) {
                if (++ended >= firstWord)
                    wordEnd[ended - firstWord] = q + std::countr_zero(ends);
            }
        }
        if (ended == lastWord || m.stop != 0) {
            if (ended < lastWord)
                throw Error(ListIndexOutOfBounds);
            break;
        }
        carry = word >> 63;
    }
    return wordEnd[lastWord - firstWord];
}

// Reads the frame line at p (its first word is the keyword) into vertex and returns its line
// break (or end). Throws "List index out of bounds" when the line has fewer than 14 words.
const char *readFrameLine(const char *p, const char *end, PathVertex &vertex)
{
    const char *wordBegin[3] = {};
    const char *wordEnd[3] = {};
    const char *last = findFrameWords<12>(p, end, wordBegin, wordEnd);
    vertex.x = readNumber(wordBegin[0], wordEnd[0]);
    vertex.z = readNumber(wordBegin[1], wordEnd[1]);
    vertex.y = readNumber(wordBegin[2], wordEnd[2]);
    return findLineBreak(last, end);
}

} // namespace

void readVueText(PathDocument &document, std::string_view bytes)
{
    const char *p = bytes.data();
    const char *const end = p + bytes.size();
    PathVertex vertex;
    vertex.scale = 1.0;
    vertex.steps = 1;
    bool reserved = false;
    for (;;) {
        p = skipToLine(p, end);
        if (atEnd(p, end))
            return;
        const bool frame = startsFrameLine(p, end);
        if (frame) {
            const char *const start = p;
            try {
                p = readFrameLine(p, end, vertex);
            } catch (const Error &e) {
                throw TextLineError(e, static_cast<std::size_t>(start - bytes.data()));
            }
            if (!reserved) {
                // Room for as many more frames as lines like this one would fill the rest.
                reserved = true;
                const std::size_t length = static_cast<std::size_t>(p - start) + 2;
                document.reserve(static_cast<std::size_t>(document.count()) + 1
                                 + static_cast<std::size_t>(end - p) / length);
            }
            document.append(vertex);
        } else {
            p = findLineBreak(p, end);
        }
        if (atEnd(p, end))
            return;
        ++p; // the CR or LF; the blanks loop takes a LF after a CR
    }
}

void scanVueFrames(std::string_view bytes, const std::function<void(const VueFrameWords &)> &visit)
{
    bool legComment = false;
    scanVueFrames(bytes, visit, legComment);
}

void scanVueFrames(std::string_view bytes, const std::function<void(const VueFrameWords &)> &visit,
                   bool &legComment)
{
    const char *p = bytes.data();
    const char *const end = p + bytes.size();
    VueFrameWords frame;
    for (;;) {
        p = skipToLine(p, end);
        if (atEnd(p, end))
            return;
        const bool isFrame = startsFrameLine(p, end);
        if (isFrame) {
            const char *const start = p;
            const char *wordBegin[13] = {};
            const char *wordEnd[13] = {};
            try {
                p = findLineBreak(findFrameWords<2>(p, end, wordBegin, wordEnd), end);
            } catch (const Error &e) {
                throw TextLineError(e, static_cast<std::size_t>(start - bytes.data()));
            }
            frame.lineStart = static_cast<std::size_t>(start - bytes.data());
            frame.legStarts = legComment;
            legComment = false;
            for (std::size_t k = 0; k < 13; ++k)
                frame.words[k] = std::string_view(
                    wordBegin[k], static_cast<std::size_t>(wordEnd[k] - wordBegin[k]));
            visit(frame);
        } else {
            const char *const start = p;
            p = findLineBreak(p, end);
            // The export's "/*  Leg #k  */" before the first frame of each leg.
            if (*start == '/' && p - start >= 2 && start[1] == '*'
                && std::string_view(start, static_cast<std::size_t>(p - start)).find("Leg #")
                    != std::string_view::npos)
                legComment = true;
        }
        if (atEnd(p, end))
            return;
        ++p;
    }
}

void visitVueObjectWords(std::string_view bytes, const std::function<void(std::string_view)> &visit)
{
    const char *p = bytes.data();
    const char *const end = p + bytes.size();
    for (;;) {
        p = skipToLine(p, end);
        if (atEnd(p, end))
            return;
        if (startsFrameLine(p, end)) {
            p += FrameKeyword.size();
            while (p != end && (*p == ' ' || *p == '\t'))
                ++p;
            const char *const word = p;
            while (p != end && *p != ' ' && *p != '\t' && !endsLine(static_cast<unsigned char>(*p)))
                ++p;
            visit(std::string_view(word, static_cast<std::size_t>(p - word)));
        }
        p = findLineBreak(p, end);
        if (atEnd(p, end))
            return;
        ++p;
    }
}

void readVueFile(PathDocument &document, const QString &path)
{
    const QByteArray bytes = readTextFileBytes(path);
    const std::string_view text(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    try {
        readVueText(document, text);
    } catch (const TextLineError &e) {
        throw lineErrorOfFile(path, text, e);
    }
}

} // namespace kinora
