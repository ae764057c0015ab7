/*
 * Turns 8-bit text, read byte by byte as Latin-1, into UTF-8 for JSON strings and listings. The
 * public functions differ in what they escape and write each character through shared helpers.
 */
#include "cli/CliJson.h"

#include <cstdio>

namespace kinora::cli {

namespace {

void appendLatin1(std::string &out, unsigned char c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else {
        // A Latin-1 code from 0x80 up takes two UTF-8 bytes: 0xE9 gives 0xC0 | 3 = 0xC3, then 0x80
        // | 0x29 = 0xA9.
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

void appendEscape(std::string &out, unsigned char c)
{
    // Six characters and the terminating null fit.
    char escape[8];
    std::snprintf(escape, sizeof escape, "\\u%04x", unsigned(c));
    out += escape;
}

} // namespace

std::string jsonLatin1String(std::string_view bytes)
{
    std::string out = "\"";
    for (const char ch : bytes) {
        // Where char is signed, a byte such as 0xE9 would be negative and pass for a control
        // character below 0x20.
        const auto c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += ch;
        } else if (c < 0x20 || c == 0x7F) {
            appendEscape(out, c);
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

std::string printableLatin1(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (const char ch : bytes) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '\\')
            out += "\\\\";
        else if (c < 0x20 || (c >= 0x7F && c < 0xA0))
            appendEscape(out, c);
        else
            appendLatin1(out, c);
    }
    return out;
}

} // namespace kinora::cli
