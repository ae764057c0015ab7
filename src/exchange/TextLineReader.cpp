/*
 * Walks a text buffer line by line without copying, each call resuming where the last one stopped,
 * and separately loads a whole file as bytes. Lines are views into the buffer, so they last only
 * as long as it does.
 */
#include "exchange/TextLineReader.h"

#include "common/Error.h"

#include <QFile>

namespace kinora {

namespace {

constexpr unsigned char EndOfFileMark = 26;

} // namespace

bool TextLineReader::NextLine(std::string_view &line)
{
    if (m_done)
        return false;
    const char *p = m_pos;
    // Line ends count as blanks here, so empty lines are skipped and indentation is dropped;
    // trailing blanks stay.
    while (p != m_end && static_cast<unsigned char>(*p) <= 32
           && static_cast<unsigned char>(*p) != EndOfFileMark)
        ++p;
    if (p == m_end || static_cast<unsigned char>(*p) == EndOfFileMark) {
        m_pos = p;
        m_done = true;
        return false;
    }
    const char *start = p;
    for (;;) {
        // Every character above 26 belongs to the line; only CR, LF and 26 end it.
        while (p != m_end && static_cast<unsigned char>(*p) > EndOfFileMark)
            ++p;
        // m_done stays unset; the next call finds nothing left and sets it.
        if (p == m_end) {
            line = std::string_view(start, static_cast<std::size_t>(p - start));
            m_pos = p;
            return true;
        }
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c == '\r' || c == '\n' || c == EndOfFileMark)
            break;
        ++p;
    }
    line = std::string_view(start, static_cast<std::size_t>(p - start));
    const unsigned char c = static_cast<unsigned char>(*p);
    // Text before the mark still counts: "ab", 26, "cd" yields "ab", then false.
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

QByteArray ReadTextFileBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error::file(path, file.errorString());
    QByteArray bytes = file.readAll();
    // readAll returns no status, so only this check catches a partial read.
    if (file.error() != QFileDevice::NoError)
        throw Error::file(path, file.errorString());
    return bytes;
}

} // namespace kinora
