// Feeds arbitrary bytes to the reader of a level's surfaces: every wall it keeps names vertices
// of its sector.
#include "level/LevelScene.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const kinora::LevelScene scene
        = kinora::readLevelScene(std::string_view(reinterpret_cast<const char *>(data), size));
    for (const kinora::SceneSector &sector : scene.sectors)
        for (const kinora::SceneWall &wall : sector.walls)
            if (wall.left < 0 || wall.right < 0 || std::size_t(wall.left) >= sector.vertices.size()
                || std::size_t(wall.right) >= sector.vertices.size())
                std::abort();
    return 0;
}
