#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <functional>
#include <memory>
#include <new>
#include <string_view>
#include <vector>

namespace kinora {

class Error;
class TextLineError;

// A text handed out in pieces of whole lines, so that a reader never holds the whole of it: a
// piece ends just after a carriage return or line feed (the last piece where the text ends), and
// the text ends at its first character 26 (Ctrl-Z), as TextLineReader ends it. A line longer than
// a piece makes the piece grow to hold it.
class TextPieces
{
public:
    // Fills buffer with up to size bytes of the source from offset; returns how many, 0 at the
    // end. Throws when the source cannot be read.
    using ReadAt = std::function<qint64(qint64 offset, char *buffer, qint64 size)>;

    // A source that can be read anywhere (a file, an entry of an archive) of size bytes, in
    // pieces of about pieceSize bytes.
    TextPieces(ReadAt read, qint64 size, std::size_t pieceSize = DefaultPieceSize);
    // A text held whole (read from a pipe, made in memory).
    explicit TextPieces(QByteArray whole);

    // Bytes the text holds.
    qint64 size() const { return m_size; }

    // The first bytes of the text, before any piece is taken: at least atLeast of them (all when
    // the text is shorter) and up to its first line feed, whatever follows a character 26.
    std::string_view head(std::size_t atLeast);

    // The next piece, of about pieces times the piece size or more; false at the end of the
    // text.
    bool next(std::string_view &piece, std::size_t pieces = 1);
    // Where the last piece starts in the text.
    std::size_t offset() const { return m_pieceOffset; }
    // True when the last piece ends where the text does (not at a character 26 before it).
    bool pieceEndsText() const { return m_done && !m_endedAtMark; }

    // Called with each piece before it is handed out, and once more with an empty piece at the
    // end of the text (before next() returns false); a check that throws stops the reading.
    void setPieceCheck(std::function<void(std::string_view piece, bool end)> check)
    {
        m_check = std::move(check);
    }

    // The number (from 1) of the line that starts at offset, as lineNumberAt() counts it; a
    // source read piecewise is read again up to there.
    qint64 lineNumberAt(std::size_t offset) const;

    static constexpr std::size_t DefaultPieceSize = std::size_t(512) << 10;

private:
    // Reads more after the bytes held until they hold at least wanted or the source ends.
    void fill(std::size_t wanted);

    ReadAt m_read;
    std::size_t m_pieceSize = DefaultPieceSize;
    QByteArray m_whole;
    qint64 m_size = 0;
    // Bytes left as the system gives them when the buffer grows: those the text never fills
    // (all but a few of a short text's) are never touched.
    template<typename T> struct LeftAsGiven : std::allocator<T>
    {
        template<typename U> void construct(U *p) noexcept { ::new (static_cast<void *>(p)) U; }
    };

    std::vector<char, LeftAsGiven<char>> m_buffer;
    std::size_t m_held = 0; // bytes of m_buffer that hold text
    std::size_t m_taken = 0; // of those, the bytes handed out already
    qint64 m_bufferOffset = 0; // where m_buffer starts in the text
    bool m_sourceEnded = false;
    bool m_done = false;
    bool m_endedAtMark = false;
    std::size_t m_pieceOffset = 0;
    std::function<void(std::string_view, bool)> m_check;
};

// "PATH, line N: message" for an error of a line of the file at path, read as text.
Error lineErrorOfFile(const QString &path, const TextPieces &text, const TextLineError &error);

} // namespace kinora
