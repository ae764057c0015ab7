/*
 * Checks setting vertex heights relative to the floors and ceilings of a real level, and to a
 * fixed value. Sample points are picked so that each lies in exactly one sector, which leaves a
 * single correct altitude to compare with. The points become vertices in the same order, so vertex
 * i is checked against the sector of point i. Refused requests must leave the path exactly as it
 * was.
 */
#include "common/Error.h"
#include "editing/PathHeights.h"
#include "level/LevelHeights.h"
#include "level/SectorIndex.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace kinora;

namespace {

// The sector pointer refers into the level's own sector list, so the level must outlive the point
// and keep that list unchanged.
struct Found
{
    double x, z;
    const LevelSector *sector;
};

// Points of the level that lie in exactly one sector, from a grid over its walls, one per sector.
std::vector<Found> pointsInOneSector(const LevelBackdrop &level, std::size_t wanted)
{
    // The box starts inside out, so the first wall replaces all four bounds.
    double x0 = 1e300, x1 = -1e300, z0 = 1e300, z1 = -1e300;
    for (const LevelWall &w : level.levItems) {
        x0 = std::min({x0, w.x1, w.x2});
        x1 = std::max({x1, w.x1, w.x2});
        z0 = std::min({z0, w.z1, w.z2});
        z1 = std::max({z1, w.z1, w.z2});
    }
    const SectorIndex index(level);
    std::vector<Found> found;
    std::vector<bool> taken(level.sectors.size(), false);
    // The steps run from 1.3137/98 to about 96.31/98 of the width, so no point falls on the edge
    // of the box.
    for (int i = 1; i < 97 && found.size() < wanted; ++i) {
        for (int j = 1; j < 97 && found.size() < wanted; ++j) {
            // Off the grid of whole units, as a mouse puts them.
            const double x = x0 + (x1 - x0) * (i + 0.3137) / 98.0;
            const double z = z0 + (z1 - z0) * (j + 0.7071) / 98.0;
            const auto sectors = index.sectorsAt(x, z);
            // Where sectors overlap the expected altitude would be ambiguous, so such points are
            // skipped, as are further points of a sector already taken.
            if (sectors.size() == 1 && !taken[sectors.front()]) {
                taken[sectors.front()] = true;
                found.push_back({x, z, &level.sectors[sectors.front()]});
            }
        }
    }
    return found;
}

} // namespace

TEST(PathHeights, AboveTheFloorBelowTheCeilingOrFixedOverARealLevel)
{
    LevelBackdrop level;
    readLevFile(level, QStringLiteral(KINORA_SHARED_DATA_DIR "/levels/dispense.LEV"));
    const std::vector<Found> points = pointsInOneSector(level, 40);
    ASSERT_GE(points.size(), 6u);
    PathDocument doc;
    for (const Found &p : points) {
        PathVertex v;
        v.x = p.x;
        v.y = 1234.5; // wherever it was
        v.z = p.z;
        doc.append(v);
    }
    // Every other vertex.
    std::vector<int> chosen;
    for (int i = 0; i < doc.count(); i += 2)
        chosen.push_back(i);

    HeightSetting floor {HeightReference::AboveFloor, 6.25, &level, std::nullopt};
    PathDocument above = doc;
    setVertexHeights(above, chosen, floor);
    HeightSetting ceiling {HeightReference::BelowCeiling, 2.5, &level, std::nullopt};
    PathDocument below = doc;
    setVertexHeights(below, chosen, ceiling);
    PathDocument fixed = doc;
    // A fixed height measures nothing, so it has to work with a null level.
    setVertexHeights(fixed, chosen, {HeightReference::Fixed, -17.75, nullptr, std::nullopt});
    bool differentFloors = false;
    for (int i = 0; i < doc.count(); ++i) {
        const LevelSector &s = *points[std::size_t(i)].sector;
        const bool moved = i % 2 == 0;
        // Altitudes in the level have the opposite sign to Y: a floorAltitude of -10 puts the
        // vertex at 10 + 6.25 = 16.25.
        EXPECT_EQ(above.vertex(i).y, moved ? -s.floorAltitude + 6.25 : 1234.5) << i;
        EXPECT_EQ(below.vertex(i).y, moved ? -s.ceilingAltitude - 2.5 : 1234.5) << i;
        EXPECT_EQ(fixed.vertex(i).y, moved ? -17.75 : 1234.5) << i;
        EXPECT_EQ(above.vertex(i).x, doc.vertex(i).x);
        differentFloors |= s.floorAltitude != points.front().sector->floorAltitude;
    }
    EXPECT_TRUE(differentFloors) << "the points should cover sectors of several heights";
}

TEST(PathHeights, RefusesWhatItCannotMeasureAndChangesNothing)
{
    LevelBackdrop level;
    readLevFile(level, QStringLiteral(KINORA_SHARED_DATA_DIR "/levels/dispense.LEV"));
    const Found inside = pointsInOneSector(level, 1).front();
    PathDocument doc;
    PathVertex v;
    v.x = inside.x;
    v.z = inside.z;
    doc.append(v);
    v.x = 1e7; // far outside the level
    doc.append(v);
    const PathDocument before = doc;
    try {
        // Vertex 0 could be measured, but vertex 1 cannot. The comparison at the end of the test
        // fails if vertex 0 was written before the refusal.
        setVertexHeights(doc, {0, 1}, {HeightReference::AboveFloor, 0, &level, std::nullopt});
        ADD_FAILURE() << "a vertex outside the level was given a height";
    } catch (const Error &e) {
        EXPECT_STREQ(e.what(), "vertex 1 lies in no sector of the level");
    }
    EXPECT_THROW(setVertexHeights(doc, {0}, {HeightReference::BelowCeiling, 0, nullptr, {}}),
                 Error);
    // The path has vertices 0 and 1, so index 2 is out of range.
    EXPECT_THROW(setVertexHeights(doc, {0, 2}, {}), Error);
    EXPECT_EQ(doc.vertexList(), before.vertexList());
}
