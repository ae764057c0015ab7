/*
 * Writes doubles and strings as JSON text, and reads JSON through a cursor that holds the text and
 * one byte offset. Reading is pull style: the caller asks for the token it expects, and the cursor
 * skips white space, checks the token and moves past it, or throws through fail(). skipValue()
 * uses the object and array walkers on itself to pass over a value of unknown shape. The strings
 * written for non-finite doubles are read back by number().
 */
#include "document/JsonText.h"

#include "common/Error.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace kinora {

std::string jsonNumberText(double value)
{
    std::string out;
    appendJsonNumber(out, value);
    return out;
}

void appendJsonNumber(std::string &out, double value)
{
    if (std::isnan(value)) {
        out += "\"nan\"";
        return;
    }
    if (std::isinf(value)) {
        out += value < 0 ? "\"-inf\"" : "\"inf\"";
        return;
    }
    // The shortest form of a double takes at most 24 characters, as in -2.2250738585072014e-308,
    // so to_chars has room and its error code goes unread.
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, res.ptr);
}

void appendJsonString(std::string &out, std::string_view utf8)
{
    out += '"';
    for (const char ch : utf8) {
        // A plain char may be signed: the bytes of multi-byte UTF-8 characters would then be
        // negative and pass for control characters below 0x20.
        const auto c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += ch;
        } else if (c < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", unsigned(c));
            out += escape;
        } else {
            out += ch;
        }
    }
    out += '"';
}

// Finds line and column only now, by rescanning the text up to m_at, so that reading pays nothing
// for them. Columns count bytes: a two-byte UTF-8 character moves the column by two.
void JsonCursor::fail(const std::string &what) const
{
    int line = 1;
    int column = 1;
    for (std::size_t i = 0; i < m_at && i < m_text.size(); ++i) {
        if (m_text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    throw Error(what + ", at line " + std::to_string(line) + ", column " + std::to_string(column));
}

void JsonCursor::skipSpace()
{
    while (m_at < m_text.size()
           && (m_text[m_at] == ' ' || m_text[m_at] == '\n' || m_text[m_at] == '\r'
               || m_text[m_at] == '\t'))
        ++m_at;
}

char JsonCursor::peek()
{
    skipSpace();
    return m_at < m_text.size() ? m_text[m_at] : '\0';
}

void JsonCursor::expect(char c)
{
    if (peek() != c)
        fail(std::string("expected '") + c + "'");
    ++m_at;
}

bool JsonCursor::take(char c)
{
    if (peek() != c)
        return false;
    ++m_at;
    return true;
}

std::string_view JsonCursor::stringView()
{
    expect('"');
    const std::size_t start = m_at;
    for (std::size_t i = start; i < m_text.size(); ++i) {
        const char c = m_text[i];
        if (c == '"') {
            m_at = i + 1;
            return m_text.substr(start, i - start);
        }
        if (c == '\\' || static_cast<unsigned char>(c) < 0x20)
            break;
    }
    // An escape, a control character or a missing end quote: steps back onto the opening quote and
    // lets string() read it all again, which decodes the escapes or throws the fitting error.
    --m_at;
    m_buffer = string();
    return m_buffer;
}

std::string JsonCursor::string()
{
    expect('"');
    std::string out;
    while (true) {
        if (m_at >= m_text.size())
            fail("a string is not closed");
        const char c = m_text[m_at++];
        if (c == '"')
            return out;
        if (static_cast<unsigned char>(c) < 0x20)
            fail("a control character in a string");
        if (c != '\\') {
            out += c;
            continue;
        }
        if (m_at >= m_text.size())
            fail("a string is not closed");
        const char e = m_text[m_at++];
        switch (e) {
        case '"':
        case '\\':
        case '/':
            out += e;
            break;
        case 'b':
            out += '\b';
            break;
        case 'f':
            out += '\f';
            break;
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        case 't':
            out += '\t';
            break;
        case 'u': {
            const auto hex = [&]() {
                if (m_at + 4 > m_text.size())
                    fail("a bad \\u escape");
                unsigned value = 0;
                // from_chars stops early at a character that is no hex digit; the pointer check
                // then refuses an escape of fewer than four digits.
                const auto res
                    = std::from_chars(m_text.data() + m_at, m_text.data() + m_at + 4, value, 16);
                if (res.ptr != m_text.data() + m_at + 4)
                    fail("a bad \\u escape");
                m_at += 4;
                return value;
            };
            unsigned code = hex();
            if (code >= 0xD800 && code < 0xDC00) {
                if (m_at + 2 > m_text.size() || m_text[m_at] != '\\' || m_text[m_at + 1] != 'u')
                    fail("a lone surrogate in a \\u escape");
                m_at += 2;
                const unsigned low = hex();
                if (low < 0xDC00 || low >= 0xE000)
                    fail("a lone surrogate in a \\u escape");
                code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
            } else if (code >= 0xDC00 && code < 0xE000) {
                fail("a lone surrogate in a \\u escape");
            }
            const QString text = QString::fromUcs4(reinterpret_cast<const char32_t *>(&code), 1);
            out += text.toUtf8().toStdString();
            break;
        }
        default:
            fail(std::string("a bad escape \\") + e);
        }
    }
}

double JsonCursor::number()
{
    if (peek() == '"') {
        const std::string word = string();
        if (word == "nan")
            return std::numeric_limits<double>::quiet_NaN();
        if (word == "inf")
            return std::numeric_limits<double>::infinity();
        if (word == "-inf")
            return -std::numeric_limits<double>::infinity();
        fail("expected a number, not the string \"" + word + "\"");
    }
    // JSON's grammar: -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
    const std::size_t start = m_at;
    // The grammar is checked by hand because from_chars alone would also take inf, nan and 01.
    // digits() returns how many it passed, so 0 marks a part without digits, as in "1." or "2e+".
    std::size_t i = m_at;
    const auto digits = [&]() {
        const std::size_t from = i;
        while (i < m_text.size() && m_text[i] >= '0' && m_text[i] <= '9')
            ++i;
        return i - from;
    };
    if (i < m_text.size() && m_text[i] == '-')
        ++i;
    const std::size_t integerStart = i;
    const std::size_t whole = digits();
    bool good = whole > 0 && !(whole > 1 && m_text[integerStart] == '0');
    if (good && i < m_text.size() && m_text[i] == '.') {
        ++i;
        good = digits() > 0;
    }
    if (good && i < m_text.size() && (m_text[i] == 'e' || m_text[i] == 'E')) {
        ++i;
        if (i < m_text.size() && (m_text[i] == '+' || m_text[i] == '-'))
            ++i;
        good = digits() > 0;
    }
    if (!good)
        fail("expected a number");
    double value = 0.0;
    const auto res = std::from_chars(m_text.data() + start, m_text.data() + i, value);
    if (res.ptr != m_text.data() + i && res.ec != std::errc::result_out_of_range)
        fail("expected a number");
    if (res.ec == std::errc::result_out_of_range)
        fail("a number beyond the range of double");
    // The offset moves only now, so a malformed number is reported at its first character.
    m_at = i;
    return value;
}

std::int32_t JsonCursor::integer()
{
    const double value = number();
    // The negated range test also catches NaN, and it has to come before the cast, which is
    // undefined for values out of range. 1e3 and 2.0 pass as 1000 and 2; 2.5 is refused.
    if (!(value >= std::numeric_limits<std::int32_t>::min()
          && value <= std::numeric_limits<std::int32_t>::max())
        || value != std::floor(value))
        fail("expected a whole number");
    return static_cast<std::int32_t>(value);
}

bool JsonCursor::boolean()
{
    skipSpace();
    // Matches just the letters: for "truex" this returns true and leaves the x to the next read.
    if (m_text.substr(m_at, 4) == "true") {
        m_at += 4;
        return true;
    }
    if (m_text.substr(m_at, 5) == "false") {
        m_at += 5;
        return false;
    }
    fail("expected true or false");
}

void JsonCursor::skipValue()
{
    switch (peek()) {
    case '{':
        object([&](std::string_view) { skipValue(); });
        return;
    case '[':
        array([&]() { skipValue(); });
        return;
    case '"':
        // Decoded although the result is dropped, so that a malformed string throws here as well.
        string();
        return;
    case 't':
    case 'f':
        boolean();
        return;
    case 'n':
        if (m_text.substr(m_at, 4) == "null") {
            m_at += 4;
            return;
        }
        fail("expected a value");
    default:
        number();
    }
}

void JsonCursor::expectEnd()
{
    // peek() also gives 0 for a NUL byte in the text; the offset tells that from the real end.
    if (peek() != '\0' || m_at < m_text.size())
        fail("unexpected text after the end");
}

} // namespace kinora
