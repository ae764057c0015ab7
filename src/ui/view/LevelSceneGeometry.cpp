/*
 * Builds the geometry of the solid views from the level's file, read again, and falls back to the
 * backdrop's walls when that fails.
 */
#include "ui/view/LevelSceneGeometry.h"

#include "level/GobArchive.h"

#include <exception>
#include <string_view>

namespace kinora {

SceneGeometry levelSceneGeometry(const LevelModel &level, LevelArt &art)
{
    art = LevelArt();
    const LevelBackdrop &backdrop = level.backdrop();
    if (!backdrop.levLoaded)
        return SceneGeometry();
    LevelScene scene;
    try {
        const QByteArray bytes = readGameFileBytes(level.path(), GameFileKind::Level);
        scene = readLevelScene(std::string_view(bytes.constData(), std::size_t(bytes.size())));
        art = loadLevelArt(scene, level.path());
    } catch (const std::exception &e) {
        // Also reached when only loadLevelArt() throws: the scene just read is then replaced as
        // well.
        scene = levelSceneOf(backdrop);
        art = LevelArt();
        art.problems.append(QString::fromStdString(e.what()));
    }
    return SceneGeometry(scene, &art);
}

} // namespace kinora
