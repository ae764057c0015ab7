#pragma once

#include "level/LevelBackdrop.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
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

    // Starts fetching from memory what a query at (x, z) will read, so that a query made a little
    // later need not wait for it: prefetchCell the cell's place in the lists, and some queries
    // after it, once that has arrived, prefetchLists the lists themselves. Neither changes an
    // answer; a point beyond the walls' box reads nothing.
    void prefetchCell(double x, double z) const;
    void prefetchLists(double x, double z) const;

private:
    friend class SectorCursor;

    // Around the point of a query, the box [xLow, xHigh) x [zLow, zHigh) in which every point of
    // the same cell has the same answer; not usable when the point lies so close to a wall that
    // only the full wall test tells.
    struct SameAnswerBox
    {
        double xLow, xHigh, zLow, zHigh;
        bool usable;
    };

    struct Wall
    {
        double x1, z1, x2, z2;
        std::uint32_t sector;
    };
    // The allocator of the index's lists, which grow large with the level. It leaves the
    // elements a list grows by uninitialised, for lists that are filled right after: their memory
    // is then written once rather than zeroed first. Large lists are asked for in huge pages where
    // the system offers them (see allocateList), which the queries' scattered reads favour.
    static void *allocateList(std::size_t bytes);
    static void freeList(void *list, std::size_t bytes) noexcept;
    template<typename T> struct ListAllocator
    {
        using value_type = T;
        using is_always_equal = std::true_type;
        ListAllocator() = default;
        template<typename U> ListAllocator(const ListAllocator<U> &) noexcept { }
        T *allocate(std::size_t n) { return static_cast<T *>(allocateList(n * sizeof(T))); }
        void deallocate(T *p, std::size_t n) noexcept { freeList(p, n * sizeof(T)); }
        template<typename U> void construct(U *p) noexcept { ::new (static_cast<void *>(p)) U; }
        template<typename U, typename... Args> void construct(U *p, Args &&...args)
        {
            ::new (static_cast<void *>(p)) U(std::forward<Args>(args)...);
        }
        friend bool operator==(const ListAllocator &, const ListAllocator &) { return true; }
    };
    template<typename T> using List = std::vector<T, ListAllocator<T>>;
    struct Change
    {
        double z;
        std::uint32_t sector;
    };

    void build();
    // The cell of a point that is not beyond the walls' box.
    std::size_t cellOf(double x, double z) const
    {
        return std::size_t(rowOf(z)) * std::size_t(m_cols) + std::size_t(columnOf(x));
    }
    int columnOf(double x) const { return clampedIndex((x - m_x0) * m_perCellW, m_cols); }
    int rowOf(double z) const { return clampedIndex((z - m_z0) * m_perCellH, m_rows); }
    // Beyond the walls' box on the right, above or below, no wall meets the point's ray or lies
    // near it; on the left the first column answers exactly.
    bool beyondWalls(double x, double z) const
    {
        return m_cols == 0 || std::isnan(x) || !(z >= m_z0 && z <= m_z1) || x > m_x1;
    }
    static int clampedIndex(double position, int count)
    {
        // Compared in double first: a point far outside (or infinite) must not overflow the
        // conversion, which truncates, as floor would for what is left.
        if (!(position >= 0.0))
            return 0;
        if (position >= double(count))
            return count - 1;
        return static_cast<int>(position);
    }
    void collect(double x, double z, std::size_t cell, std::vector<std::uint32_t> &out,
                 SameAnswerBox *box) const;
    static double firstOfIndex(int index, double origin, double perCell, double size, int count);
    // The points of a cell that are not beyond the walls' box.
    SameAnswerBox cellBox(int column, int row) const;

    List<Wall> m_walls;
    double m_x0 = 0.0, m_z0 = 0.0, m_x1 = 0.0, m_z1 = 0.0; // the grid's box
    double m_cellW = 1.0, m_cellH = 1.0;
    double m_perCellW = 1.0, m_perCellH = 1.0;
    int m_cols = 0, m_rows = 0;
    // Where each cell's lists begin in the arrays below; cell k's end where cell k + 1's begin.
    struct CellStart
    {
        std::uint32_t local; // copies of the walls touching the cell
        // the sectors of odd parity at the cell's bottom (at minus infinity), then the heights
        // where that parity changes, ascending
        std::uint32_t change;
    };
    List<CellStart> m_cellStart;
    // The least X of each column and the least Z of each row (NaN where it was not found), then
    // the least X and Z beyond the walls' box.
    std::vector<double> m_columnStarts;
    std::vector<double> m_rowStarts;
    List<Wall> m_local;
    List<Change> m_changes;
};

// The answers of a SectorIndex for points that follow each other closely, such as the frames of a
// path. Each answer is the one SectorIndex::sectorsAt gives; the cursor reuses the last one while
// the point stays in a box around the last point that lies in the same cell of the index and that
// no wall of the cell, nor any height where the cell's parities change, passes through.
class SectorCursor
{
public:
    // The index must outlive the cursor.
    explicit SectorCursor(const SectorIndex &index)
        : m_index(&index)
    { }

    // The same sectors as SectorIndex::sectorsAt(x, z); valid until the next call.
    const std::vector<std::uint32_t> &sectorsAt(double x, double z)
    {
        m_reused = m_box.usable && x >= m_box.xLow && x < m_box.xHigh && z >= m_box.zLow
            && z < m_box.zHigh;
        if (!m_reused)
            findAnew(x, z);
        return m_found;
    }
    // Whether the last call gave the answer of the call before it without working it out.
    bool reused() const { return m_reused; }

private:
    void findAnew(double x, double z);

    const SectorIndex *m_index;
    std::vector<std::uint32_t> m_found;
    SectorIndex::SameAnswerBox m_box {0.0, 0.0, 0.0, 0.0, false};
    bool m_reused = false;
};

} // namespace kinora
