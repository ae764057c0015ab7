/*
 * Loads a file up to a size limit, refuses content that is not 8-bit text, and cuts accepted bytes
 * into lines without copying them. Loading and checking work on the whole content first; the line
 * cutter then hands out views into the caller's bytes. Line numbers are not tracked while reading:
 * they are counted from the start of the text when an error message needs one.
 */
#include "common/TextLineReader.h"

#include "common/Error.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cstring>

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#include <emmintrin.h>
#define KINORA_LINE_BREAK_SSE2 1
#endif

#include <bit>

namespace kinora {

namespace {

constexpr unsigned char EndOfFileMark = 26;

bool isLineBreak(unsigned char c)
{
    return c == '\r' || c == '\n' || c == EndOfFileMark;
}

} // namespace

// Compares 16 bytes at a time with the three line enders where SSE2 is available. The plain loop
// then covers the last 0 to 15 bytes, or the whole search on other platforms.
const char *findLineBreak(const char *p, const char *end)
{
#ifdef KINORA_LINE_BREAK_SSE2
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i eof = _mm_set1_epi8(static_cast<char>(EndOfFileMark));
    // The load reads all 16 bytes, so that many must remain before end.
    while (end - p >= 16) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        const __m128i hit = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(x, cr), _mm_cmpeq_epi8(x, lf)),
                                         _mm_cmpeq_epi8(x, eof));
        // Bit i of the mask stands for byte i, so the lowest set bit is the first hit: for text
        // beginning "ab\r\n" bits 2 and 3 are set and p + 2 is returned.
        const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(hit));
        if (mask != 0)
            return p + std::countr_zero(mask);
        p += 16;
    }
#endif
    while (p != end && !isLineBreak(static_cast<unsigned char>(*p)))
        ++p;
    return p;
}

bool TextLineReader::nextLine(std::string_view &line)
{
    if (m_done)
        return false;
    const char *p = m_pos;
    // Empty lines and indentation vanish here. Without the cast to unsigned, bytes from 128 up
    // could be negative and pass for blanks.
    while (p != m_end && static_cast<unsigned char>(*p) <= 32
           && static_cast<unsigned char>(*p) != EndOfFileMark)
        ++p;
    if (p == m_end || static_cast<unsigned char>(*p) == EndOfFileMark) {
        m_pos = p;
        m_done = true;
        return false;
    }
    const char *start = p;
    p = findLineBreak(p, m_end);
    // The last line needs no line end; the next call finds nothing left and returns false.
    if (p == m_end) {
        line = std::string_view(start, static_cast<std::size_t>(p - start));
        m_pos = p;
        return true;
    }
    line = std::string_view(start, static_cast<std::size_t>(p - start));
    const unsigned char c = static_cast<unsigned char>(*p);
    if (c == EndOfFileMark) {
        m_done = true;
    } else {
        ++p;
        if (c == '\r' && p != m_end && *p == '\n')
            ++p;
    }
    m_pos = p;
    return true;
}

QString textFileTooLargeReason(qint64 maxSize)
{
    return QStringLiteral("the file is larger than %1 bytes, more than a text file may hold")
        .arg(maxSize);
}

QByteArray readFileBytes(const QString &path, qint64 maxSize)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error::file(path, file.errorString());
    const auto tooLarge = [&] {
        return Error::file(path, textFileTooLargeReason(maxSize));
    };
    // Refuses a file of known size before reading any of it; the test in the loop covers
    // sequential sources and a file that grows meanwhile.
    if (!file.isSequential() && file.size() > maxSize)
        throw tooLarge();
    // Read in pieces up to the end: a pipe or a device has no size, and an endless one must
    // stop at the limit instead of exhausting the memory.
    QByteArray bytes;
    if (!file.isSequential())
        bytes.reserve(file.size());
    constexpr qint64 pieceSize = 1 << 20;
    for (;;) {
        const qsizetype at = bytes.size();
        // One byte beyond the limit is asked for, so that a file of exactly maxSize bytes passes
        // and a longer one shows itself. With maxSize 10 and 10 bytes held, want is 1: getting 0
        // is the end, getting 1 is too large.
        const qint64 want = std::min<qint64>(pieceSize, maxSize + 1 - at);
        bytes.resize(at + want);
        const qint64 got = file.read(bytes.data() + at, want);
        if (got < 0)
            throw Error::file(path, file.errorString());
        // A short read leaves unused room at the end; it is cut off so that the next piece follows
        // directly.
        bytes.resize(at + got);
        if (bytes.size() > maxSize)
            throw tooLarge();
        if (got == 0)
            break;
    }
    return bytes;
}

namespace {

// The bytes before the first line feed.
std::string_view firstLineOf(std::string_view bytes)
{
    // Without a line feed find() gives npos, the largest value, and min() takes the whole text.
    const std::size_t end = std::min<std::size_t>(bytes.find('\n'), bytes.size());
    return bytes.substr(0, end);
}

} // namespace

bool looksLikeUtf16(std::string_view bytes)
{
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF"))
        return true;
    // ASCII text in UTF-16 has a NUL as every other byte; look at up to 128 characters.
    const std::string_view head
        = bytes.substr(0, std::min<std::size_t>(bytes.size(), 256) & ~std::size_t(1));
    if (head.size() < 2)
        return false;
    // NULs are counted apart for even and odd positions, as the byte order decides which of them
    // holds the zero half of an ASCII character.
    std::size_t nuls[2] = {0, 0};
    for (std::size_t i = 0; i < head.size(); ++i)
        nuls[i % 2] += head[i] == '\0' ? 1 : 0;
    const std::size_t half = head.size() / 2;
    // One parity must be free of NULs and the other at least three quarters NUL: "A\0B\0" gives
    // counts 0 and 2 with half 2, and 2 * 4 >= 2 * 3 holds. A run of nothing but NULs fails, as
    // neither parity is free of them.
    for (int parity = 0; parity < 2; ++parity)
        if (nuls[1 - parity] == 0 && nuls[parity] * 4 >= half * 3)
            return true;
    return false;
}

void checkTextBytes(const QString &path, std::string_view bytes)
{
    // Tested first, because UTF-16 text can have NULs in its first line too and would then be
    // reported as binary data.
    if (looksLikeUtf16(bytes))
        throw Error::file(path, QString::fromLatin1(Utf16NotSupported));
    if (firstLineOf(bytes).find('\0') != std::string_view::npos)
        throw Error::file(path, QStringLiteral("the file holds binary data, not text"));
}

QByteArray readTextFileBytes(const QString &path, qint64 maxSize)
{
    QByteArray bytes = readFileBytes(path, maxSize);
    checkTextBytes(path, std::string_view(bytes.constData(), std::size_t(bytes.size())));
    return bytes;
}

qint64 lineNumberAt(std::string_view bytes, std::size_t offset)
{
    offset = std::min(offset, bytes.size());
    qint64 line = 1;
    for (std::size_t i = 0; i < offset; ++i) {
        if (bytes[i] == '\n') {
            ++line;
        } else if (bytes[i] == '\r') {
            ++line;
            if (i + 1 < offset && bytes[i + 1] == '\n')
                ++i; // CR LF ends one line
        }
    }
    return line;
}

Error lineErrorOfFile(const QString &path, std::string_view bytes, const TextLineError &error)
{
    return Error(QDir::toNativeSeparators(path) + QStringLiteral(", line ")
                 + QString::number(lineNumberAt(bytes, error.offset())) + QStringLiteral(": ")
                 + error.message());
}

} // namespace kinora
