#pragma once

#include <string>
#include <string_view>

namespace kinora::cli {

// A JSON string of 8-bit game text (names in archives and levels): the bytes are read as
// Latin-1 and written as UTF-8; quotes, backslashes and control characters are escaped.
std::string jsonLatin1String(std::string_view bytes);

// The same bytes as UTF-8 text for a plain listing.
std::string latin1ToUtf8(std::string_view bytes);
// The same, with what a terminal would take for a command escaped as JSON escapes it: control
// characters (C0, DEL and C1) as \u00XX, and the backslash doubled, so that the listing reads
// back unambiguously.
std::string printableLatin1(std::string_view bytes);

} // namespace kinora::cli
