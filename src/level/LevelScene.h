#pragma once

#include "level/GameImages.h"
#include "level/LevelBackdrop.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kinora {

// A texture laid on a surface: its position in the level's TEXTURES list (-1 for none) and how
// far it is shifted, in level units.
struct SurfaceTexture
{
    std::int32_t texture = -1;
    double offsetX = 0.0;
    double offsetY = 0.0;
};

// What the game's wall flags say about drawing.
enum WallDrawFlag : std::uint32_t {
    WallShowsMidOnAdjoin = 0x1, // an adjoined wall draws its MID texture (a fence, a window)
    WallFlipsHorizontally = 0x4,
};

// A wall as it is drawn: its vertices, its three textures, its neighbour and its flags.
struct SceneWall
{
    std::int32_t left = 0; // indexes into its sector's vertices
    std::int32_t right = 0;
    SurfaceTexture mid;
    SurfaceTexture top;
    SurfaceTexture bottom;
    std::int32_t adjoin = -1; // a sector number, -1 for none
    std::int32_t light = 0; // added to the sector's light
    std::uint32_t flags = 0; // the first FLAGS word
};

// What the game's sector flags say about drawing.
enum SectorDrawFlag : std::uint32_t {
    SectorExterior = 0x1, // its ceiling is the sky
    SectorPit = 0x80, // its floor is the void
};

struct SceneSector
{
    std::int32_t index = 0;
    std::int32_t ambient = 31; // light, 0 (dark) ... 31 (full)
    double floorAltitude = 0.0; // the game's altitudes, growing downwards (see LevelHeights.h)
    double ceilingAltitude = 0.0;
    SurfaceTexture floor;
    SurfaceTexture ceiling;
    std::uint32_t flags = 0;
    std::int32_t layer = 0;
    std::vector<LevelVertex> vertices;
    std::vector<SceneWall> walls;
};

// What a LEV level gives for drawing it in 3D: the palette it names, its textures and its
// sectors with their surfaces. Read leniently: the level's walls are checked by readLevText(),
// which the views read first; here a word that is not a number counts as 0, and a wall whose
// vertex is not in its sector's table is left out.
struct LevelScene
{
    std::string palette; // as the PALETTE line names it
    std::vector<std::string> textures; // the TEXTURES list, in order
    std::vector<SceneSector> sectors;
};

LevelScene readLevelScene(std::string_view text);

// The scene of a level read into a backdrop: its sectors, vertices, walls and adjoins, in full
// light and without textures (a backdrop keeps no more).
LevelScene levelSceneOf(const LevelBackdrop &backdrop);

// The images a level's scene is drawn with, where they could be read.
struct LevelArt
{
    std::optional<GamePalette> palette;
    std::optional<ColourMap> colourMap;
    std::vector<std::optional<GameTexture>> textures; // one per entry of the TEXTURES list
    // Each file that is missing or damaged, once: the file and what is wrong.
    QStringList problems;
    bool empty() const { return !palette; }
};

// Finds the scene's palette, colour map (the palette's name with ".CMP") and textures beside the
// level: in the archive it came from when its path is "ARCHIVE.GOB/NAME.LEV", else in its folder
// (names compared without regard to case). Without a palette no texture is read: the level is
// then drawn in flat colours. A missing colour map is no problem; the textures are lit by the
// sector's light without one.
LevelArt loadLevelArt(const LevelScene &scene, const QString &levelPath);

} // namespace kinora
