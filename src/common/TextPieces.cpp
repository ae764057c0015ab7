/*
 * Hands out a text either from a source read on demand into one reused buffer, or from a byte
 * array held whole; an empty m_read marks the second kind. For a source, next() fills the buffer,
 * cuts it after the last line break and marks that part as taken. The next fill() drops the taken
 * part and moves the unfinished line to the front. A piece is thus a view that must not be used
 * after a later call that refills the buffer.
 */
#include "common/TextPieces.h"

#include "common/TextLineReader.h"

#include <QDir>

#include <algorithm>
#include <cstring>

namespace kinora {

namespace {

constexpr char EndOfFileMark = 26;

// One past the last carriage return or line feed of [p, end), or p when there is none.
const char *afterLastLineBreak(const char *p, const char *end)
{
    // Searching backwards passes over no more than the unfinished last line.
    for (const char *q = end; q != p; --q)
        if (q[-1] == '\n' || q[-1] == '\r')
            return q;
    return p;
}

} // namespace

// A piece size of 0 is raised to 1: with 0, next() would ask for no bytes and take the text for
// ended.
TextPieces::TextPieces(ReadAt read, qint64 size, std::size_t pieceSize)
    : m_read(std::move(read))
    , m_pieceSize(std::max<std::size_t>(pieceSize, 1))
    , m_size(size)
{ }

TextPieces::TextPieces(QByteArray whole)
    : m_whole(std::move(whole))
    , m_size(m_whole.size())
{ }

void TextPieces::fill(std::size_t wanted)
{
    if (!m_read)
        return;
    if (m_taken > 0) {
        // The two ranges may overlap, hence memmove. m_bufferOffset advances by the same amount,
        // so that m_bufferOffset + m_held stays the place of the next read.
        std::memmove(m_buffer.data(), m_buffer.data() + m_taken, m_held - m_taken);
        m_held -= m_taken;
        m_bufferOffset += static_cast<qint64>(m_taken);
        m_taken = 0;
    }
    if (m_buffer.size() < wanted)
        m_buffer.resize(wanted);
    // A short read does not end the source; only a result of 0 or less does.
    while (!m_sourceEnded && m_held < wanted) {
        const qint64 got = m_read(m_bufferOffset + static_cast<qint64>(m_held),
                                  m_buffer.data() + m_held, static_cast<qint64>(wanted - m_held));
        if (got <= 0)
            m_sourceEnded = true;
        m_held += static_cast<std::size_t>(std::max<qint64>(got, 0));
    }
}

// Doubles the buffer until it holds a line feed, so a text without one is read in whole. Nothing
// is marked as taken: the first next() starts again with the same bytes.
std::string_view TextPieces::head(std::size_t atLeast)
{
    if (!m_read)
        return std::string_view(m_whole.constData(), static_cast<std::size_t>(m_whole.size()));
    fill(atLeast);
    while (!m_sourceEnded && std::memchr(m_buffer.data(), '\n', m_held) == nullptr)
        fill(2 * m_buffer.size());
    return std::string_view(m_buffer.data(), m_held);
}

bool TextPieces::next(std::string_view &piece, std::size_t pieces)
{
    const std::size_t wanted = pieces * m_pieceSize;
    if (m_done)
        return false;
    std::string_view text;
    if (!m_read) {
        text = std::string_view(m_whole.constData(), static_cast<std::size_t>(m_whole.size()));
        m_pieceOffset = 0;
        m_done = true;
    } else {
        // A buffer that grew for head() or a long line is filled to its full size from then on.
        fill(std::max(wanted, m_buffer.size()));
        for (;;) {
            const char *const begin = m_buffer.data();
            const char *const end = begin + m_held;
            // A carriage return may end a piece while its line feed opens the next one;
            // TextLineReader skips that line feed as a leading blank.
            const char *cut = m_sourceEnded ? end : afterLastLineBreak(begin, end);
            if (cut != begin || m_held == 0)
                break;
            // With a buffer of 4 bytes and the line "abcdefg\n", the first round finds no break
            // and the second, with 8 bytes, cuts after the line feed.
            fill(2 * m_buffer.size()); // a line longer than the buffer
        }
        const char *const begin = m_buffer.data();
        const char *const cut
            = m_sourceEnded ? begin + m_held : afterLastLineBreak(begin, begin + m_held);
        text = std::string_view(begin, static_cast<std::size_t>(cut - begin));
        m_taken = text.size();
        m_pieceOffset = static_cast<std::size_t>(m_bufferOffset);
        m_done = m_sourceEnded && m_taken == m_held;
    }
    if (const void *mark = std::memchr(text.data(), EndOfFileMark, text.size())) {
        text = text.substr(0,
                           static_cast<std::size_t>(static_cast<const char *>(mark) - text.data()));
        m_done = true;
        m_endedAtMark = true;
    }
    // The check runs ahead of the caller: for the last piece both calls are made before that piece
    // is returned.
    if (!text.empty() && m_check)
        m_check(text, false);
    if (m_done && m_check)
        m_check(std::string_view(), true);
    // Nothing was left, or the piece began with the end mark.
    if (text.empty())
        return false;
    piece = text;
    return true;
}

// Reads into a buffer of its own, so the piece handed out last stays valid. The carriage return
// flag outlives each read, so that a CR LF split between two reads still counts once.
qint64 TextPieces::lineNumberAt(std::size_t offset) const
{
    if (!m_read)
        return kinora::lineNumberAt(
            std::string_view(m_whole.constData(), static_cast<std::size_t>(m_whole.size())),
            offset);
    qint64 line = 1;
    bool afterCarriageReturn = false;
    std::vector<char> buffer(DefaultPieceSize);
    for (std::size_t at = 0; at < offset;) {
        const qint64 got = m_read(static_cast<qint64>(at), buffer.data(),
                                  static_cast<qint64>(std::min(buffer.size(), offset - at)));
        if (got <= 0)
            break;
        for (qint64 i = 0; i < got; ++i) {
            const char c = buffer[static_cast<std::size_t>(i)];
            if (c == '\n' && afterCarriageReturn) {
                afterCarriageReturn = false; // CR LF ends one line
                continue;
            }
            if (c == '\n' || c == '\r')
                ++line;
            afterCarriageReturn = c == '\r';
        }
        at += static_cast<std::size_t>(got);
    }
    return line;
}

Error lineErrorOfFile(const QString &path, const TextPieces &text, const TextLineError &error)
{
    return Error(QDir::toNativeSeparators(path) + QStringLiteral(", line ")
                 + QString::number(text.lineNumberAt(error.offset())) + QStringLiteral(": ")
                 + error.message());
}

} // namespace kinora
