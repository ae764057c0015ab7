#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace kinora {

// One sector vertex while a level is read; not kept afterwards.
struct TLEVVertex
{
    double X = 0.0;
    double Z = 0.0;
};

// One wall of a level, with copies of its two vertices' coordinates.
struct TLEVWall
{
    double X1 = 0.0;
    double Z1 = 0.0;
    double X2 = 0.0;
    double Z2 = 0.0;
    bool Adjoined = false;
    std::int32_t Layer = 0;
};

// The walls of a LEV level drawn behind a document window's path. Never saved; changing it does
// not mark the document as modified.
struct LevelBackdrop
{
    std::vector<TLEVWall> LEVItems; // in file order
    bool LEVLoaded = false;
    bool ShowLEV = false;
    std::int32_t DrawLayer = 0; // -4 ... 4
};

// Replaces the backdrop's walls by those of the level file. On an error the walls read before
// the failing line stay and LEVLoaded keeps its previous value.
void ReadLEVFile(LevelBackdrop &backdrop, const QString &path);
// Releases every wall; LEVLoaded is not changed. Always succeeds.
bool FreeLevelBackdrop(LevelBackdrop &backdrop);

} // namespace kinora
