// Feeds arbitrary bytes to the VUE script reader.
#include "common/Error.h"
#include "exchange/VueReader.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    kinora::PathDocument document;
    try {
        kinora::ReadVUEText(document, std::string_view(reinterpret_cast<const char *>(data), size));
    } catch (const kinora::Error &) {
        // A short frame line: the vertices read before it stay.
    }
    return 0;
}
