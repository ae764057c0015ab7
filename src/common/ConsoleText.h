#pragma once

#include <cstdio>
#include <string_view>

namespace kinora {

// Writes UTF-8 text to a standard stream: to a Windows console as UTF-16, which shows every
// character whatever the console's code page; to a file or pipe (and on other systems) as the
// UTF-8 bytes themselves. Returns whether all of it was written.
bool writeConsoleText(std::FILE *stream, std::string_view utf8);

} // namespace kinora
