#pragma once

#include <QString>

#include <cstdint>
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

// The walls of a LEV level drawn behind a document window's path. Never saved; changing it does
// not mark the document as modified.
struct LevelBackdrop
{
    std::vector<LevelWall> levItems; // in file order
    bool levLoaded = false;
    bool showLev = false;
    std::int32_t drawLayer = 0; // -4 ... 4
};

// Replaces the backdrop's walls by those of the level file. On an error the walls read before
// the failing line stay and levLoaded keeps its previous value.
// A file that cannot be read throws a file error naming the path; the backdrop is then empty.
// A malformed line throws: an integer word that is not an integer ("'x' is not a valid integer
// value"), a WALL index outside the current vertex table or a line with fewer words than its
// test reads ("List index out of bounds").
void readLevFile(LevelBackdrop &backdrop, const QString &path);
// Reads the lines of a level's text into the backdrop as readLevFile() does after opening the file:
// walls are appended to levItems as they are read, and levLoaded becomes true at the end.
void readLevText(LevelBackdrop &backdrop, std::string_view bytes);
// Releases every wall and their storage; levLoaded is not changed.
void freeLevelBackdrop(LevelBackdrop &backdrop);

} // namespace kinora
