#pragma once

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

// The whole content of a file as 8-bit text; throws a file error naming the path and the reason.
QByteArray readTextFileBytes(const QString &path);

} // namespace kinora
