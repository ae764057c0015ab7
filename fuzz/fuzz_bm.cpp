// Feeds arbitrary bytes to the BM texture reader.
#include "common/Error.h"
#include "level/GameImages.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

// Returning 0 means the input was handled, whether it was read or refused; a broken rule calls
// std::abort(), which ends the run.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    try {
        const kinora::GameTexture t
            = kinora::readGameTexture(std::string_view(reinterpret_cast<const char *>(data), size));
        // Sides are tested first, so a negative one never reaches the unsigned product.
        if (t.width < 1 || t.height < 1
            || t.texels.size() != std::size_t(t.width) * std::size_t(t.height)
            || std::int64_t(t.texels.size()) > kinora::MaxTextureTexels)
            std::abort();
    } catch (const kinora::Error &) {
        return 0; // refused, saying where
    }
    return 0;
}
