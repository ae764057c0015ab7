#pragma once

#include "level/LevelModel.h"
#include "level/LevelScene.h"
#include "view/SceneRenderer.h"

namespace kinora {

// The level of a window as the solid views draw it: its file read again for what the backdrop
// does not keep (textures, light), with the palette, colour map and textures that loadLevelArt()
// finds beside it, kept in art (which the geometry refers to). When the file cannot be read now,
// the backdrop's walls in flat colours, the reason in art.problems. Empty without a level.
SceneGeometry levelSceneGeometry(const LevelModel &level, LevelArt &art);

} // namespace kinora
