// Feeds arbitrary bytes to the LEV level reader.
#include "common/Error.h"
#include "level/LevelBackdrop.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    kinora::LevelBackdrop backdrop;
    try {
        kinora::readLevText(backdrop, std::string_view(reinterpret_cast<const char *>(data), size));
    } catch (const kinora::Error &) {
        // A malformed line: the walls read before it stay.
        return 0;
    }
    return 0;
}
