// Feeds arbitrary bytes to the scene file reader and the path JSON reader. What either accepts
// must be written again as text that reads back to the same text.
#include "common/Error.h"
#include "document/PathJson.h"
#include "document/SceneFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// What the scene reader accepts is written again as text that reads back to the same text.
void sceneRoundTrip(std::string_view text)
{
    std::string written;
    try {
        written = kinora::sceneFileText(kinora::readSceneText(text));
    } catch (const kinora::Error &) {
        return; // refused with the code's own message
    }
    if (kinora::sceneFileText(kinora::readSceneText(written)) != written)
        std::abort();
}

void pathRoundTrip(std::string_view text)
{
    kinora::PathJson path;
    try {
        path = kinora::readPathJson(text);
    } catch (const kinora::Error &) {
        return;
    }
    const std::string written = kinora::pathJsonText(path.selectedIndex, path.vertices);
    const kinora::PathJson again = kinora::readPathJson(written);
    if (kinora::pathJsonText(again.selectedIndex, again.vertices) != written)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    sceneRoundTrip(text);
    pathRoundTrip(text);
    return 0;
}
