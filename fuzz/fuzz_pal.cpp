// Feeds arbitrary bytes to the palette reader.
#include "common/Error.h"
#include "level/GameImages.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    try {
        const kinora::GamePalette p
            = kinora::readGamePalette(std::string_view(reinterpret_cast<const char *>(data), size));
        // The top byte must be full: 0xff102030 shifted right by 24 gives 0xff and passes, while
        // 0x00102030 gives 0 and aborts.
        for (const std::uint32_t c : p.colours)
            if ((c >> 24) != 0xff)
                std::abort();
    } catch (const kinora::Error &) {
        return 0;
    }
    return 0;
}
