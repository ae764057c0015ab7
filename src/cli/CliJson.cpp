/*
 * Converts 8-bit text to UTF-8, either as a quoted JSON string or as plain text. Both functions go
 * byte by byte through appendLatin1(), so no input is refused and an empty one gives "" in quotes
 * or nothing.
 */
#include "cli/CliJson.h"

#include <cstdio>

namespace kinora::cli {

namespace {

// Bytes from 0x80 up become two: 0xE9 gives 0xC0 | 3 = 0xC3 and 0x80 | 0x29 = 0xA9.
void appendLatin1(std::string &out, unsigned char c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

} // namespace

std::string jsonLatin1String(std::string_view bytes)
{
    std::string out = "\"";
    for (const char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += ch;
        } else if (c < 0x20 || c == 0x7F) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", unsigned(c));
            out += escape;
        } else {
            appendLatin1(out, c);
        }
    }
    out += '"';
    return out;
}

std::string latin1ToUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (const char ch : bytes)
        appendLatin1(out, static_cast<unsigned char>(ch));
    return out;
}

} // namespace kinora::cli
