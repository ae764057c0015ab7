#include "level/SectorIndex.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <future>
#include <limits>
#include <new>
#include <span>
#include <system_error>
#include <utility>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace kinora {

namespace {

// Cells are widened by this much when walls are binned, so that a wall that does not touch a
// widened cell stays clear of every point of the cell despite rounding, and every wall within
// OnWallTolerance of such a point does touch it.
constexpr double CellMargin = 1e-3;
static_assert(CellMargin > 100 * OnWallTolerance);
constexpr int MaxGridSide = 2048;
// From this many walls on, the walls of the cells are copied on a thread of their own; for fewer,
// on the building one after the sweep of the rows.
constexpr std::size_t FillCellsAsideWalls = std::size_t(1) << 16;

bool crossesRay(double x1, double z1, double x2, double z2, double px, double pz)
{
    if ((z1 > pz) == (z2 > pz))
        return false;
    return x1 + (pz - z1) * (x2 - x1) / (z2 - z1) > px;
}

bool onWall(double x1, double z1, double x2, double z2, double px, double pz)
{
    constexpr double tol = OnWallTolerance;
    if (px < std::min(x1, x2) - tol || px > std::max(x1, x2) + tol || pz < std::min(z1, z2) - tol
        || pz > std::max(z1, z2) + tol)
        return false;
    const double dx = x2 - x1;
    const double dz = z2 - z1;
    const double length2 = dx * dx + dz * dz;
    double t = 0.0;
    if (length2 > 0.0)
        t = std::clamp(((px - x1) * dx + (pz - z1) * dz) / length2, 0.0, 1.0);
    const double ex = x1 + t * dx - px;
    const double ez = z1 + t * dz - pz;
    return ex * ex + ez * ez <= tol * tol;
}

// A wall with an infinite or undefined end crosses no ray and touches no point of the plane.
bool isFinite(const LevelWall &w)
{
    return std::isfinite(w.x1) && std::isfinite(w.z1) && std::isfinite(w.x2) && std::isfinite(w.z2);
}

// The least double above a finite one (std::nextafter towards infinity, without its call).
inline double nextUp(double v)
{
    if (v == 0.0)
        return std::numeric_limits<double>::denorm_min();
    const auto bits = std::bit_cast<std::uint64_t>(v);
    return std::bit_cast<double>(v > 0.0 ? bits + 1 : bits - 1);
}

// Adds the sector if it is absent, else removes it: the parity of its crossings so far.
inline void flip(std::vector<std::uint32_t> &odd, std::uint32_t sector)
{
    const auto it = std::find(odd.begin(), odd.end(), sector);
    if (it == odd.end()) {
        odd.push_back(sector);
    } else {
        *it = odd.back();
        odd.pop_back();
    }
}

// Asks for the cache line that holds the byte (a hint: it neither faults nor waits).
inline void prefetch(const void *byte)
{
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(byte);
#else
    (void)byte;
#endif
}

} // namespace

namespace {

// Lists of a huge page and more are asked for in huge pages, on Linux where it offers them on
// request (transparent huge pages in "madvise" mode): a page fault then maps 2 MB rather than 4 KB,
// and the scattered reads of the queries miss the address cache far less often.
constexpr std::size_t HugePage = std::size_t(2) << 20;
constexpr std::size_t HugeListBytes = HugePage;

} // namespace

void *SectorIndex::allocateList(std::size_t bytes)
{
#if defined(__linux__)
    if (bytes >= HugeListBytes) {
        const std::size_t rounded = (bytes + HugePage - 1) / HugePage * HugePage;
        void *list = std::aligned_alloc(HugePage, rounded);
        if (!list)
            throw std::bad_alloc();
        (void)madvise(list, rounded, MADV_HUGEPAGE); // a hint: without it, small pages
        return list;
    }
#endif
    return ::operator new(bytes);
}

void SectorIndex::freeList(void *list, std::size_t bytes) noexcept
{
#if defined(__linux__)
    if (bytes >= HugeListBytes) {
        std::free(list);
        return;
    }
#else
    (void)bytes;
#endif
    ::operator delete(list);
}

bool sectorContains(const LevelBackdrop &backdrop, const LevelSector &sector, double x, double z)
{
    bool odd = false;
    for (const SectorWall &sw : sector.walls) {
        if (sw.wall >= backdrop.levItems.size())
            continue;
        const LevelWall &w = backdrop.levItems[sw.wall];
        if (!isFinite(w))
            continue;
        if (onWall(w.x1, w.z1, w.x2, w.z2, x, z))
            return true;
        if (crossesRay(w.x1, w.z1, w.x2, w.z2, x, z))
            odd = !odd;
    }
    return odd;
}

SectorIndex::SectorIndex(const LevelBackdrop &backdrop, std::optional<std::int32_t> layer)
{
    std::size_t walls = 0;
    for (const LevelSector &sector : backdrop.sectors)
        if (!layer || sector.layer == *layer)
            walls += sector.walls.size();
    m_walls.reserve(walls);
    for (std::size_t s = 0; s < backdrop.sectors.size(); ++s) {
        const LevelSector &sector = backdrop.sectors[s];
        if (layer && sector.layer != *layer)
            continue;
        for (const SectorWall &sw : sector.walls) {
            if (sw.wall >= backdrop.levItems.size())
                continue;
            const LevelWall &w = backdrop.levItems[sw.wall];
            if (!isFinite(w))
                continue;
            m_walls.push_back({w.x1, w.z1, w.x2, w.z2, static_cast<std::uint32_t>(s)});
        }
    }
    build();
}

void SectorIndex::build()
{
    if (m_walls.empty())
        return;
    double minX = m_walls[0].x1, maxX = minX, minZ = m_walls[0].z1, maxZ = minZ;
    for (const Wall &w : m_walls) {
        minX = std::min({minX, w.x1, w.x2});
        maxX = std::max({maxX, w.x1, w.x2});
        minZ = std::min({minZ, w.z1, w.z2});
        maxZ = std::max({maxZ, w.z1, w.z2});
    }
    m_x0 = minX - CellMargin;
    m_x1 = maxX + CellMargin;
    m_z0 = minZ - CellMargin;
    m_z1 = maxZ + CellMargin;
    const double width = m_x1 - m_x0;
    const double height = m_z1 - m_z0;
    // About one cell per two walls, shaped like the level: a few walls per cell, and a cell size
    // that seldom lines up with the round numbers walls are drawn at. Finer cells make a single
    // query a little cheaper, but a walk along a path (SectorCursor) then leaves its cell more
    // often, which costs more: it is the path check's frames that query the most.
    const double target = 0.5 * double(m_walls.size());
    m_cols = static_cast<int>(
        std::clamp(std::round(std::sqrt(target * width / height)), 1.0, double(MaxGridSide)));
    m_rows = static_cast<int>(std::clamp(std::ceil(target / m_cols), 1.0, double(MaxGridSide)));
    m_cellW = width / m_cols;
    m_cellH = height / m_rows;
    m_perCellW = 1.0 / m_cellW;
    m_perCellH = 1.0 / m_cellH;
    // Where each column and row begins, as cellOf tells them apart; the last ends where the
    // walls' box does (x <= m_x1, m_z0 <= z <= m_z1), as a point beyond it finds no sector.
    constexpr double up = std::numeric_limits<double>::infinity();
    m_columnStarts.resize(std::size_t(m_cols) + 1);
    for (int c = 0; c <= m_cols; ++c)
        m_columnStarts[std::size_t(c)] = firstOfIndex(c, m_x0, m_perCellW, m_cellW, m_cols);
    m_columnStarts.back() = std::nextafter(m_x1, up);
    m_rowStarts.resize(std::size_t(m_rows) + 1);
    for (int r = 0; r <= m_rows; ++r)
        m_rowStarts[std::size_t(r)] = firstOfIndex(r, m_z0, m_perCellH, m_cellH, m_rows);
    m_rowStarts.front() = m_z0;
    m_rowStarts.back() = std::nextafter(m_z1, up);
    const std::size_t cells = std::size_t(m_cols) * std::size_t(m_rows);

    // Which cells each wall touches: the rows it touches and, in each, the columns from the first
    // to the last it touches there. Walked twice, to count and then to fill, so that no list of
    // the touches is kept.
    const auto visitTouches = [this](const Wall &w, auto &&visit) {
        const double lowZ = std::min(w.z1, w.z2);
        const double highZ = std::max(w.z1, w.z2);
        const int r0 = clampedIndex((lowZ - CellMargin - m_z0) / m_cellH, m_rows);
        const int r1 = clampedIndex((highZ + CellMargin - m_z0) / m_cellH, m_rows);
        for (int r = r0; r <= r1; ++r) {
            const double bandLow = m_z0 + r * m_cellH - CellMargin;
            const double bandHigh = m_z0 + (r + 1) * m_cellH + CellMargin;
            double a = std::min(w.x1, w.x2);
            double b = std::max(w.x1, w.x2);
            if (w.z1 != w.z2) {
                const double ta = (bandLow - w.z1) / (w.z2 - w.z1);
                const double tb = (bandHigh - w.z1) / (w.z2 - w.z1);
                const double lo = std::max(0.0, std::min(ta, tb));
                const double hi = std::min(1.0, std::max(ta, tb));
                if (lo > hi)
                    continue;
                const double xa = w.x1 + lo * (w.x2 - w.x1);
                const double xb = w.x1 + hi * (w.x2 - w.x1);
                a = std::min(xa, xb);
                b = std::max(xa, xb);
            } else if (w.z1 < bandLow || w.z1 > bandHigh) {
                continue;
            }
            visit(r, clampedIndex((a - CellMargin - m_x0) / m_cellW, m_cols),
                  clampedIndex((b + CellMargin - m_x0) / m_cellW, m_cols));
        }
    };
    // The walls touching each cell, in wall order, copied so that a query reads them in a row;
    // and per row, the walls that can cross a ray (a level wall along X never does), each with
    // the first column it touches there.
    m_cellStart.assign(cells + 1, CellStart {0, 0});
    std::vector<std::uint32_t> rowStart(std::size_t(m_rows) + 1, 0);
    for (const Wall &w : m_walls) {
        const bool spansZ = w.z1 != w.z2;
        visitTouches(w, [&](int r, int c0, int c1) {
            for (int c = c0; c <= c1; ++c)
                ++m_cellStart[std::size_t(r) * std::size_t(m_cols) + std::size_t(c) + 1].local;
            if (spansZ)
                ++rowStart[std::size_t(r) + 1];
        });
    }
    for (std::size_t k = 0; k < cells; ++k)
        m_cellStart[k + 1].local += m_cellStart[k].local;
    for (std::size_t r = 0; r < std::size_t(m_rows); ++r)
        rowStart[r + 1] += rowStart[r];
    // The copies for the cells are made on a thread of their own for a large level, while this
    // one lists the walls of each row and sweeps the rows: the two read the same walls and
    // counts and write apart.
    const auto fillCells = [this, cells, &visitTouches] {
        m_local.resize(m_cellStart[cells].local);
        std::vector<std::uint32_t> fill(cells);
        for (std::size_t k = 0; k < cells; ++k)
            fill[k] = m_cellStart[k].local;
        for (const Wall &w : m_walls)
            visitTouches(w, [&](int r, int c0, int c1) {
                for (int c = c0; c <= c1; ++c)
                    m_local[fill[std::size_t(r) * std::size_t(m_cols) + std::size_t(c)]++] = w;
            });
    };
    std::future<void> filling;
    try {
        filling = std::async(m_walls.size() >= FillCellsAsideWalls ? std::launch::async
                                                                   : std::launch::deferred,
                             fillCells);
    } catch (const std::system_error &) {
        // No thread to be had: they are filled when waited for.
        filling = std::async(std::launch::deferred, fillCells);
    }
    struct RowWall
    {
        std::uint32_t wall;
        int firstColumn;
    };
    List<RowWall> rowWalls(rowStart.back());
    {
        std::vector<std::uint32_t> rowFill(rowStart.begin(), rowStart.end() - 1);
        for (std::uint32_t i = 0; i < m_walls.size(); ++i) {
            const Wall &w = m_walls[i];
            if (w.z1 == w.z2)
                continue;
            visitTouches(w, [&](int r, int c0, int) {
                rowWalls[rowFill[std::size_t(r)]++] = {i, c0};
            });
        }
    }

    // Per row, sweep the cells from the right: a wall belongs to the cells left of the first one
    // it touches once the sweep has passed that cell. Its crossing of a ray from a point of such
    // a cell is then whether the point's Z lies in [lowZ, highZ), which is its parity at the
    // band's bottom, changed at lowZ and again at highZ when they lie inside the band.
    // The parity at the bottom is kept as changes at minus infinity ahead of the others, so that
    // a query reads one list. A row's cells are swept right to left and kept in that order until
    // the row is done.
    constexpr double below = -std::numeric_limits<double>::infinity();
    std::vector<std::pair<std::size_t, std::size_t>> rowCells(static_cast<std::size_t>(m_cols));
    std::vector<Change> rowChanges;
    std::vector<std::uint32_t> odd;
    std::vector<Change> changes; // ordered by height, then sector
    const auto before = [](const Change &p, const Change &q) {
        return p.z < q.z || (p.z == q.z && p.sector < q.sector);
    };
    for (int r = 0; r < m_rows; ++r) {
        const auto walls = std::span(rowWalls).subspan(
            rowStart[std::size_t(r)], rowStart[std::size_t(r) + 1] - rowStart[std::size_t(r)]);
        std::sort(walls.begin(), walls.end(),
                  [](const RowWall &p, const RowWall &q) { return p.firstColumn > q.firstColumn; });
        const double bandLow = m_z0 + r * m_cellH - CellMargin;
        const double bandHigh = m_z0 + (r + 1) * m_cellH + CellMargin;
        odd.clear();
        changes.clear();
        rowChanges.clear();
        const auto toggleChange = [&](double z, std::uint32_t sector) {
            const Change key {z, sector};
            const auto it = std::lower_bound(changes.begin(), changes.end(), key, before);
            if (it != changes.end() && it->z == z && it->sector == sector)
                changes.erase(it);
            else
                changes.insert(it, key);
        };
        std::size_t next = 0;
        for (int c = m_cols - 1; c >= 0; --c) {
            for (; next < walls.size() && walls[next].firstColumn > c; ++next) {
                const Wall &w = m_walls[walls[next].wall];
                const double lowZ = std::min(w.z1, w.z2);
                const double highZ = std::max(w.z1, w.z2);
                if (lowZ <= bandLow && bandLow < highZ)
                    flip(odd, w.sector);
                if (lowZ > bandLow && lowZ <= bandHigh)
                    toggleChange(lowZ, w.sector);
                if (highZ > bandLow && highZ <= bandHigh)
                    toggleChange(highZ, w.sector);
            }
            auto &[first, last] = rowCells[std::size_t(c)];
            first = rowChanges.size();
            for (const std::uint32_t sector : odd)
                rowChanges.push_back({below, sector});
            std::sort(rowChanges.begin() + std::ptrdiff_t(first), rowChanges.end(), before);
            rowChanges.insert(rowChanges.end(), changes.begin(), changes.end());
            last = rowChanges.size();
        }
        for (std::size_t c = 0; c < rowCells.size(); ++c) {
            const auto [first, last] = rowCells[c];
            m_cellStart[std::size_t(r) * std::size_t(m_cols) + c].change
                = std::uint32_t(m_changes.size());
            m_changes.insert(m_changes.end(), rowChanges.begin() + std::ptrdiff_t(first),
                             rowChanges.begin() + std::ptrdiff_t(last));
        }
    }
    m_cellStart[cells].change = std::uint32_t(m_changes.size());
    filling.get();
}

void SectorIndex::collect(double x, double z, std::size_t cell, std::vector<std::uint32_t> &out,
                          SameAnswerBox *box) const
{
    out.clear();
    const CellStart &begin = m_cellStart[cell];
    const CellStart &end = m_cellStart[cell + 1];
    for (std::uint32_t i = begin.change; i < end.change; ++i) {
        const Change &change = m_changes[i];
        if (change.z > z) {
            if (box)
                box->zHigh = std::min(box->zHigh, change.z);
            break;
        }
        if (box)
            box->zLow = std::max(box->zLow, change.z);
        flip(out, change.sector);
    }
    // Sectors whose wall passes through the point contain it whatever their parity.
    std::uint32_t onWallOf[8];
    std::size_t onWallCount = 0;
    std::vector<std::uint32_t> moreOnWall;
    constexpr double tol = OnWallTolerance;
    for (std::uint32_t i = begin.local; i < end.local; ++i) {
        const Wall &w = m_local[i];
        const double lowZ = std::min(w.z1, w.z2);
        const double highZ = std::max(w.z1, w.z2);
        // Shortcuts that give what the full tests would: a wall whose Z range (widened by the
        // tolerance) misses the point's Z neither crosses its ray nor passes through it; one
        // wholly left of it does neither; one wholly right of it crosses the ray exactly when
        // it spans the point's Z. The box keeps the point on the same side of what decided;
        // moving beside a wall along Z or X from there never changes what the wall gives.
        if (z < lowZ - tol) {
            if (box)
                box->zHigh = std::min(box->zHigh, lowZ - tol);
            continue;
        }
        if (z > highZ + tol) {
            if (box)
                box->zLow = std::max(box->zLow, nextUp(highZ + tol));
            continue;
        }
        if (x > std::max(w.x1, w.x2) + tol) {
            if (box)
                box->xLow = std::max(box->xLow, nextUp(std::max(w.x1, w.x2) + tol));
            continue;
        }
        if (x < std::min(w.x1, w.x2) - tol) {
            // (z1 > z) != (z2 > z) holds exactly for lowZ <= z < highZ.
            if (box) {
                box->xHigh = std::min(box->xHigh, std::min(w.x1, w.x2) - tol);
                if (z < lowZ) {
                    box->zHigh = std::min(box->zHigh, lowZ);
                } else if (z >= highZ) {
                    box->zLow = std::max(box->zLow, highZ);
                } else {
                    box->zLow = std::max(box->zLow, lowZ);
                    box->zHigh = std::min(box->zHigh, highZ);
                }
            }
            if ((w.z1 > z) != (w.z2 > z))
                flip(out, w.sector);
            continue;
        }
        if (box)
            box->usable = false;
        if (onWall(w.x1, w.z1, w.x2, w.z2, x, z)) {
            if (onWallCount < std::size(onWallOf))
                onWallOf[onWallCount++] = w.sector;
            else
                moreOnWall.push_back(w.sector);
        } else if (crossesRay(w.x1, w.z1, w.x2, w.z2, x, z)) {
            flip(out, w.sector);
        }
    }
    const auto addOnWall = [&out](std::uint32_t sector) {
        if (std::find(out.begin(), out.end(), sector) == out.end())
            out.push_back(sector);
    };
    for (std::size_t i = 0; i < onWallCount; ++i)
        addOnWall(onWallOf[i]);
    for (std::uint32_t sector : moreOnWall)
        addOnWall(sector);
    if (out.size() > 1)
        std::sort(out.begin(), out.end());
}

// The least coordinate whose cell index (as SectorIndex::cellOf works it out from the grid's
// origin and the cell size's inverse) is at least `index`: minus infinity for the first cell,
// infinity past the last. The index grows with the coordinate (every step of its working is
// monotonic), so the coordinates of one cell form the range from one such value up to the next;
// the value lies within a few units in the last place of origin + index * size. NaN when it
// is not found there.
double SectorIndex::firstOfIndex(int index, double origin, double perCell, double size, int count)
{
    constexpr double up = std::numeric_limits<double>::infinity();
    if (index <= 0)
        return -up;
    if (index >= count)
        return up;
    const auto indexOf = [&](double v) {
        return clampedIndex((v - origin) * perCell, count);
    };
    double v = origin + index * size;
    constexpr int maxSteps = 64;
    int steps = 0;
    while (indexOf(v) < index) {
        if (++steps > maxSteps)
            return std::numeric_limits<double>::quiet_NaN();
        v = std::nextafter(v, up);
    }
    while (indexOf(std::nextafter(v, -up)) >= index) {
        if (++steps > maxSteps)
            return std::numeric_limits<double>::quiet_NaN();
        v = std::nextafter(v, -up);
    }
    return v;
}

SectorIndex::SameAnswerBox SectorIndex::cellBox(int column, int row) const
{
    const SameAnswerBox box {m_columnStarts[std::size_t(column)],
                             m_columnStarts[std::size_t(column) + 1], m_rowStarts[std::size_t(row)],
                             m_rowStarts[std::size_t(row) + 1], true};
    if (std::isnan(box.xLow) || std::isnan(box.xHigh) || std::isnan(box.zLow)
        || std::isnan(box.zHigh))
        return {0.0, 0.0, 0.0, 0.0, false};
    return box;
}

void SectorIndex::prefetchCell(double x, double z) const
{
    if (beyondWalls(x, z))
        return;
    const std::size_t cell = cellOf(x, z);
    // Both ends of the cell's lists: the second may lie on the next line.
    prefetch(&m_cellStart[cell]);
    prefetch(&m_cellStart[cell + 1]);
}

void SectorIndex::prefetchLists(double x, double z) const
{
    if (beyondWalls(x, z))
        return;
    const std::size_t cell = cellOf(x, z);
    const CellStart &begin = m_cellStart[cell];
    const CellStart &end = m_cellStart[cell + 1];
    if (begin.change < end.change)
        prefetch(&m_changes[begin.change]);
    // The walls of a cell lie side by side; a few lines hold those of most cells.
    constexpr std::size_t line = 64;
    constexpr std::size_t lines = 4;
    const char *first = reinterpret_cast<const char *>(m_local.data() + begin.local);
    const char *last = reinterpret_cast<const char *>(m_local.data() + end.local);
    for (std::size_t k = 0; k < lines && first + k * line < last; ++k)
        prefetch(first + k * line);
}

void SectorIndex::sectorsAt(double x, double z, std::vector<std::uint32_t> &out) const
{
    if (beyondWalls(x, z)) {
        out.clear();
        return;
    }
    collect(x, z, cellOf(x, z), out, nullptr);
}

std::vector<std::uint32_t> SectorIndex::sectorsAt(double x, double z) const
{
    std::vector<std::uint32_t> out;
    sectorsAt(x, z, out);
    return out;
}

void SectorCursor::findAnew(double x, double z)
{
    const SectorIndex &index = *m_index;
    if (index.beyondWalls(x, z)) {
        m_box.usable = false;
        m_found.clear();
        return;
    }
    const int column = index.columnOf(x);
    const int row = index.rowOf(z);
    m_box = index.cellBox(column, row);
    index.collect(x, z, std::size_t(row) * std::size_t(index.m_cols) + std::size_t(column), m_found,
                  &m_box);
}

} // namespace kinora
