#pragma once

#include "common/TextPieces.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kinora {

// One sector vertex while a level is read; not kept afterwards.
struct LevelVertex
{
    double x = 0.0;
    double z = 0.0;
};

// One wall of a level, with copies of its two vertices' coordinates.
struct LevelWall
{
    double x1 = 0.0;
    double z1 = 0.0;
    double x2 = 0.0;
    double z2 = 0.0;
    bool adjoined = false;
    std::int32_t layer = 0;
};

// One wall as its sector lists it.
struct SectorWall
{
    std::int32_t left = 0; // vertex indexes into the sector's vertex table
    std::int32_t right = 0;
    // The neighbour's sector number; -1 when there is none or the word is not a number (whether
    // the wall counts as adjoined is its LevelWall's flag).
    std::int32_t adjoin = -1;
    std::size_t wall = 0; // the same wall in the backdrop's levItems
};

// One sector of a level. Its floor and ceiling are kept as the file gives them: the game's
// altitudes grow downwards (see LevelHeights.h for what they mean in Y).
struct LevelSector
{
    std::int32_t index = 0; // the number of its SECTOR line
    std::string name;
    double floorAltitude = 0.0;
    double ceilingAltitude = 0.0;
    std::int32_t layer = 0;
    std::vector<LevelVertex> vertices; // its vertex table as read
    std::vector<SectorWall> walls; // in file order
};

// The walls of a LEV level drawn behind a document window's path. Never saved; changing it does
// not mark the document as modified.
struct LevelBackdrop
{
    std::vector<LevelWall> levItems; // in file order
    std::vector<LevelSector> sectors; // in file order, read in the same pass as the walls
    bool levLoaded = false;
    bool showLev = false;
    std::int32_t drawLayer = 0; // the current layer, drawn in the level's colours
    // Further layers drawn dimmed under the current one, ascending, each once; a new level
    // starts with none.
    std::vector<std::int32_t> shownLayers;
};

// Replaces the backdrop's walls and sectors by those of the level file (a path inside a GOB
// archive, "ARCHIVE.GOB/ENTRY", reads that entry). On an error the walls read before
// the failing line stay and levLoaded keeps its previous value.
// A file that cannot be read, or that is not a level (see checkGameFileBytes(): "PATH: not a
// level: it looks like a VUE script"), throws a file error naming the path; the backdrop is then
// empty. A malformed line throws: an integer word that is not an integer ("'x' is not a valid
// integer value"), a WALL index outside the current vertex table ("wall 3 of sector 12 joins
// vertex 9, but the vertex table holds 4 vertices (0 to 3)") or a line with fewer words than
// its test reads ("expected the X and Z of vertex 2 of sector 12 (X: x Z: z), found only 2 words
// and the end of the file"), and so does a text that ends before the vertices or walls its
// last VERTICES or WALLS line announced ("expected the 4 vertices of sector 12, found 2 and the
// end of the file"). The message then names the file and the line: "PATH, line N: expected ...".
void readLevFile(LevelBackdrop &backdrop, const QString &path);
// Reads the lines of a level's text into the backdrop as readLevFile() does after opening the file:
// walls are appended to levItems as they are read, and levLoaded becomes true at the end.
// Sectors are appended as their SECTOR lines are read; a line that names a sector's NAME, FLOOR
// ALTITUDE, CEILING ALTITUDE or LAYER, and the vertices and walls read after it, belong to the
// last sector begun. Sector lines never stop the reading: a SECTOR line without a number takes
// the sector's position, a missing name is empty, a missing altitude stays 0. A
// malformed line throws a TextLineError that tells where the line starts.
void readLevText(LevelBackdrop &backdrop, std::string_view bytes);
// The same for a text read in pieces; the offset of a line error is that in the whole text.
void readLevText(LevelBackdrop &backdrop, TextPieces &text);
// The layers the level's sectors lie on, ascending, each once.
std::vector<std::int32_t> sectorLayers(const LevelBackdrop &backdrop);
// Releases every wall and their storage; levLoaded is not changed.
void freeLevelBackdrop(LevelBackdrop &backdrop);

} // namespace kinora
