#pragma once

#include <QString>

#include <cstdint>
#include <string_view>

namespace kinora {

// Lenient decimal conversion, as numbers typed into cells and read from the game's text files
// are taken: optional leading blanks, optional sign, digits, an optional "." fraction and an
// optional exponent; "." whatever the locale. The longest well-formed prefix counts; text with
// none (empty text included) gives 0. A magnitude beyond the range of double gives an infinity
// of its sign, one below it a zero of its sign.
double strToFloatLenient(std::string_view text);
double strToFloatLenient(const QString &text);

// Length of the longest well-formed decimal number at the start of text (after leading blanks,
// which are counted too); 0 when there is none.
std::size_t wellFormedNumberLength(std::string_view text);

// Strict whole-number conversion: optional leading blanks, optional sign, then decimal digits or
// "$" and hexadecimal digits, nothing else; the value must fit 32 bits (hexadecimal up to
// $FFFFFFFF, taken as its two's-complement value). Otherwise throws
// "'<text>' is not a valid integer value".
std::int32_t strToIntStrict(std::string_view text);
std::int32_t strToIntStrict(const QString &text);
// The same test without throwing.
bool tryStrToIntStrict(std::string_view text, std::int32_t &value);

} // namespace kinora
