/*
 * Asks Windows whether the stream is a console and, if so, writes converted text past the stream's
 * buffer; otherwise hands the bytes to fwrite and flushes.
 */
#include "common/ConsoleText.h"

#include <algorithm>

#ifdef _WIN32
#include <io.h>
#include <windows.h>

#include <string>
#endif

namespace kinora {

bool writeConsoleText(std::FILE *stream, std::string_view utf8)
{
#ifdef _WIN32
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
    DWORD mode = 0;
    // GetConsoleMode fails for files and pipes, which therefore fall through to fwrite.
    if (handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode)) {
        // Text already buffered must go out first, or the direct console write would overtake it.
        std::fflush(stream);
        if (utf8.empty())
            return true;
        const int length
            = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), nullptr, 0);
        std::wstring text(std::size_t(length), L'\0');
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), int(utf8.size()), text.data(), length);
        // A console takes a limited amount at a time.
        for (std::size_t done = 0; done < text.size();) {
            const DWORD chunk = DWORD(std::min<std::size_t>(text.size() - done, 8192));
            DWORD written = 0;
            if (!WriteConsoleW(handle, text.data() + done, chunk, &written, nullptr)
                || written == 0)
                return false;
            // Advances by what was really written, which may be less than the chunk.
            done += written;
        }
        return true;
    }
#endif
    return std::fwrite(utf8.data(), 1, utf8.size(), stream) == utf8.size()
        && std::fflush(stream) == 0;
}

} // namespace kinora
