#pragma once

#include "level/LevelBackdrop.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace kinora {

// How far from a wall a point still counts as lying on it, in level units. Walls are stored as
// doubles, so a point on a slanted wall is on it only up to rounding.
inline constexpr double OnWallTolerance = 1e-6;

// The rule of a point (X, Z) inside a sector: it lies on one of the sector's walls (within
// OnWallTolerance), or a ray from it towards +X crosses the sector's walls an odd number of
// times (even-odd rule). A wall crosses the ray when one of its ends lies above the point's Z and
// the other does not, and the wall meets the point's Z to the right of the point. Every wall of
// the sector takes part, so rooms with pillars (several loops) work as the game draws them.
// This looks at each wall of the sector; SectorIndex gives the same answers quickly.
bool sectorContains(const LevelBackdrop &backdrop, const LevelSector &sector, double x, double z);

// Finds every sector that contains a point, by the rule of sectorContains, in time that depends
// on the walls near the point rather than on the size of the level. Overlapping sectors (other
// layers, rooms stacked above each other) are all found.
//
// The level's walls are binned in a uniform grid. For a point, the walls of its cell are tested
// directly; each wall that does not touch the cell lies wholly to its left or right within the
// cell's row, so its crossing of the point's ray depends only on whether the point's Z lies
// between the wall's ends. Per cell, the parity those walls give is stored at the cell's bottom
// together with the heights at which it changes, so a query costs the walls of one cell and a
// few stored changes.
class SectorIndex
{
public:
    SectorIndex() = default;
    // The sectors of the backdrop, or only those of one layer. The index copies what it needs;
    // it does not refer to the backdrop afterwards.
    explicit SectorIndex(const LevelBackdrop &backdrop,
                         std::optional<std::int32_t> layer = std::nullopt);

    // Positions in the backdrop's sectors of those that contain (x, z), in file order. The
    // vector is cleared first; reusing it avoids allocations.
    void sectorsAt(double x, double z, std::vector<std::uint32_t> &out) const;
    std::vector<std::uint32_t> sectorsAt(double x, double z) const;

    std::size_t wallCount() const { return m_walls.size(); }

private:
    struct Wall
    {
        double x1, z1, x2, z2;
        std::uint32_t sector;
    };
    struct Change
    {
        double z;
        std::uint32_t sector;
    };

    void build();
    std::size_t cellOf(double x, double z) const;

    std::vector<Wall> m_walls;
    double m_x0 = 0.0, m_z0 = 0.0, m_x1 = 0.0, m_z1 = 0.0; // the grid's box
    double m_cellW = 1.0, m_cellH = 1.0;
    double m_perCellW = 1.0, m_perCellH = 1.0;
    int m_cols = 0, m_rows = 0;
    // Where each cell's lists begin in the arrays below; cell k's end where cell k + 1's begin.
    struct CellStart
    {
        std::uint32_t local; // copies of the walls touching the cell
        std::uint32_t base; // sectors of odd parity at the cell's bottom
        std::uint32_t change; // heights where that parity changes, ascending
    };
    std::vector<CellStart> m_cellStart;
    std::vector<Wall> m_local;
    std::vector<std::uint32_t> m_base;
    std::vector<Change> m_changes;
};

} // namespace kinora
