#pragma once

#include "common/Error.h"

#include <QByteArray>
#include <QString>

#include <string_view>

namespace kinora {

// Reads the game's text files (VUE scripts, LEV levels) line by line, the same way for both:
// - before a line, every character of code 32 or less is skipped, except character 26;
// - the end of the text or a character 26 (Ctrl-Z) ends the reading;
// - a line runs up to the next carriage return or line feed; a carriage return and a line feed
//   right after it are consumed together and are not part of the line. A line feed alone ends a
//   line too, so that files with Unix line ends read the same.
// A character 26 inside a line ends that line and the reading.
// The reader does not own the bytes; they must outlive it.
class TextLineReader
{
public:
    explicit TextLineReader(std::string_view bytes)
        : m_pos(bytes.data())
        , m_end(bytes.data() + bytes.size())
    { }

    // The next line, never empty and never beginning with a character of code 32 or less;
    // false at the end of the reading.
    bool nextLine(std::string_view &line);

private:
    const char *m_pos;
    const char *m_end;
    bool m_done = false;
};

// The first carriage return, line feed or character 26 in [p, end), or end when there is none.
const char *findLineBreak(const char *p, const char *end);

// The most a text file may hold: far beyond any level or script, and as much as an export
// writes without being told to write more.
inline constexpr qint64 MaxTextFileSize = 1000000000;

inline constexpr const char *Utf16NotSupported
    = "UTF-16 text is not supported: save the file as 8-bit text";

// The whole content of a file, read to its end whatever the file is (a pipe too). Throws a file
// error naming the path and the reason, also for more than maxSize bytes (an endless device
// among them).
QByteArray readFileBytes(const QString &path, qint64 maxSize = MaxTextFileSize);
// The reason given for a file of more than maxSize bytes.
QString textFileTooLargeReason(qint64 maxSize);

// True for UTF-16 text: a UTF-16 byte-order mark, or a first line whose bytes of one parity are
// (nearly all) NUL while those of the other are not.
bool looksLikeUtf16(std::string_view bytes);
// Refuses bytes that are not 8-bit text with a file error naming the path: UTF-16 text
// (Utf16NotSupported), or other NUL bytes in the first line (binary data).
void checkTextBytes(const QString &path, std::string_view bytes);

// The whole content of a file as 8-bit text: readFileBytes(), then checkTextBytes().
QByteArray readTextFileBytes(const QString &path, qint64 maxSize = MaxTextFileSize);

// The number (from 1) of the line that starts at offset, counting lines as TextLineReader ends
// them.
qint64 lineNumberAt(std::string_view bytes, std::size_t offset);

// An error about one line of a text: what() is the message as it stands, offset() where in the
// text that line starts. Readers of a file turn it into "PATH, line N: message".
class TextLineError : public Error
{
public:
    TextLineError(const std::exception &error, std::size_t offset)
        : Error(error.what())
        , m_offset(offset)
    { }
    std::size_t offset() const { return m_offset; }

private:
    std::size_t m_offset;
};

// "PATH, line N: message" for an error of a line of the file at path, whose text is bytes.
Error lineErrorOfFile(const QString &path, std::string_view bytes, const TextLineError &error);

} // namespace kinora
