// Feeds arbitrary bytes to the colour map reader.
#include "common/Error.h"
#include "level/GameImages.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    try {
        const kinora::ColourMap map
            = kinora::readColourMap(std::string_view(reinterpret_cast<const char *>(data), size));
        // Every light level owns 256 consecutive entries, so the size must match exactly.
        if (map.tables.size() != std::size_t(kinora::ColourMap::LightLevels) * 256)
            std::abort();
    } catch (const kinora::Error &) {
        // Only kinora::Error counts as a refusal; another exception type escapes and ends the run.
        return 0;
    }
    return 0;
}
