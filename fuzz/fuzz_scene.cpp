// Feeds arbitrary bytes to the scene file reader and the path JSON reader. What either accepts
// must be written again as text that reads back to the same text.
#include "common/Error.h"
#include "document/PathJson.h"
#include "document/SceneFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    try {
        const std::string written = kinora::sceneFileText(kinora::readSceneText(text));
        if (kinora::sceneFileText(kinora::readSceneText(written)) != written)
            std::abort();
    } catch (const kinora::Error &) { }
    try {
        const kinora::PathJson path = kinora::readPathJson(text);
        const std::string written = kinora::pathJsonText(path.selectedIndex, path.vertices);
        const kinora::PathJson again = kinora::readPathJson(written);
        if (kinora::pathJsonText(again.selectedIndex, again.vertices) != written)
            std::abort();
    } catch (const kinora::Error &) { }
    return 0;
}
