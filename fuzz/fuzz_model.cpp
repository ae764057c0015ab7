// Feeds arbitrary bytes to the 3DO model reader: every face it keeps names vertices of its object.
#include "common/Error.h"
#include "level/ObjectModel.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    try {
        const kinora::ObjectModel model
            = kinora::readObjectModel(std::string_view(reinterpret_cast<const char *>(data), size));
        for (const kinora::ModelObject &object : model.objects)
            for (const kinora::ModelFace &face : object.faces)
                for (int i = 0; i < face.cornerCount; ++i)
                    if (face.corners[std::size_t(i)] >= object.vertices.size())
                        std::abort();
    } catch (const kinora::Error &) {
        return 0;
    }
    return 0;
}
