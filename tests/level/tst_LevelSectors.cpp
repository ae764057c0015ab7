/*
 * Checks how sectors are read from level text and how they are found again from a point in x and
 * z. Small levels are built from SectorText by readLevel, odd ones are raw text for readLevText,
 * and shared level files go through readLevFile. The expected answer for a point comes from
 * sectorContains, asked of one sector after another in bruteForce. SectorIndex must return that
 * same list in the same order, and SectorCursor must repeat the index's answers while it is moved
 * from point to point. Results are positions in backdrop.sectors, not the sector numbers written
 * in the file.
 */
#include "level/LevelBackdrop.h"
#include "level/LevelHeights.h"
#include "level/SectorIndex.h"

#include "support/LevelText.h"

#include <gtest/gtest.h>
#include <limits>

#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <random>
#include <string>
#include <vector>

using namespace kinora;
using namespace kinora::testlevel;

namespace {

// KINORA_SHARED_DATA_DIR is joined to the text at compile time, so the build has to define it as a
// string literal.
QString level(const char *name)
{
    return QStringLiteral(KINORA_SHARED_DATA_DIR "/levels/") + QString::fromLatin1(name);
}

// Walks the sectors from first to last, so the result is ascending and free of duplicates.
// Comparing it with == therefore checks the order of the index's answer as well as its contents.
std::vector<std::uint32_t> bruteForce(const LevelBackdrop &backdrop, double x, double z)
{
    std::vector<std::uint32_t> found;
    for (std::size_t s = 0; s < backdrop.sectors.size(); ++s)
        if (sectorContains(backdrop, backdrop.sectors[s], x, z))
            found.push_back(std::uint32_t(s));
    return found;
}

// Star-shaped and concave polygons, some with a hole (a second loop), some sharing vertices
// with a neighbour, on a few layers; coordinates on a coarse lattice so that many points fall
// exactly on walls and vertices. Broken levels leave loops open: with `open`, every other
// sector lacks its last wall.
LevelBackdrop randomLevel(std::mt19937 &rng, int round, bool open = false)
{
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<SectorText> sectors;
    // Gives 1 to 12 sectors: round 0 makes one, round 11 makes twelve, and round 12 starts again
    // at one.
    const int count = 1 + round % 12;
    for (int s = 0; s < count; ++s) {
        SectorText sector;
        sector.layer = s % 3;
        // Centres are multiples of 4 from 0 to 156 and radii run from 8 to 44, so vertices stay
        // between -44 and 200. The ranges that the tests draw their points from are chosen to
        // match.
        const double cx = std::floor(unit(rng) * 40) * 4;
        const double cz = std::floor(unit(rng) * 40) * 4;
        const int n = 3 + int(unit(rng) * 9);
        for (int i = 0; i < n; ++i) {
            // The angle grows evenly round the centre whatever the radius does, which keeps the
            // loop star-shaped while uneven radii make it concave. Rounding then puts the vertices
            // on whole numbers.
            const double angle = 2 * std::numbers::pi * i / n;
            const double radius = 8 + std::floor(unit(rng) * 10) * 4;
            sector.vertices.push_back({cx + std::round(radius * std::cos(angle)),
                                       cz + std::round(radius * std::sin(angle))});
        }
        // The wall left out is the one from vertex n - 1 back to 0, in sectors 0, 2, 4 and so on.
        // A pillar added below keeps its closed loop.
        for (int i = 0; i < (open && s % 2 == 0 ? n - 1 : n); ++i)
            sector.walls.push_back({i, (i + 1) % n, -1});
        if (round % 3 == 0) { // a square pillar inside
            // Walls name vertices by their position within the sector, so the pillar's are shifted
            // past the outline. After an outline of 5 vertices they run 5-6, 6-7, 7-8 and 8-5.
            const int b = int(sector.vertices.size());
            for (const Point &p : square(cx - 2, cz - 2, cx + 2, cz + 2))
                sector.vertices.push_back(p);
            for (int i = 0; i < 4; ++i)
                sector.walls.push_back({b + i, b + (i + 1) % 4, -1});
        }
        sectors.push_back(sector);
    }
    return readLevel(sectors);
}

using Found = std::vector<std::uint32_t>;

} // namespace

TEST(LevelSectors, OneSquareSectorIsReadWithItsHeightsAndContainsItsEdges)
{
    // No walls are listed here, so readLevel has to close the loop itself: the checks below expect
    // four, the last from vertex 3 back to 0.
    const LevelBackdrop backdrop = readLevel({{"room", 2.0, -22.5, 1, square(0, 0, 64, 32), {}}});
    ASSERT_EQ(backdrop.sectors.size(), 1u);
    const LevelSector &s = backdrop.sectors[0];
    EXPECT_EQ(s.index, 0);
    EXPECT_EQ(s.name, "room");
    EXPECT_EQ(s.floorAltitude, 2.0);
    EXPECT_EQ(s.ceilingAltitude, -22.5);
    EXPECT_EQ(s.layer, 1);
    ASSERT_EQ(s.vertices.size(), 4u);
    EXPECT_EQ(s.vertices[2].x, 64.0);
    EXPECT_EQ(s.vertices[2].z, 32.0);
    ASSERT_EQ(s.walls.size(), 4u);
    EXPECT_EQ(s.walls[3].left, 3);
    EXPECT_EQ(s.walls[3].right, 0);
    EXPECT_EQ(s.walls[3].adjoin, -1);
    EXPECT_EQ(s.walls[3].wall, 3u);
    EXPECT_EQ(backdrop.levItems.size(), 4u);
    // Altitudes grow downwards; Y grows upwards.
    EXPECT_EQ(sectorFloorY(s), -2.0);
    EXPECT_EQ(sectorCeilingY(s), 22.5);
    // -0.0 compares equal to 0.0, so EXPECT_EQ would miss a plain negation of zero; the sign bit
    // has to be looked at directly.
    EXPECT_FALSE(std::signbit(altitudeToY(0.0)));

    const SectorIndex index(backdrop);
    // Edges and corners belong to the sector. Beyond them come near misses, points far away, a
    // coordinate whose square overflows a double, NaN and the infinities, which must give false or
    // an empty list. The last two rows bracket the tolerance: half of it past the wall is still
    // inside, twice is outside.
    const struct
    {
        double x, z;
        bool inside;
    } rows[] = {
        {32, 16, true},
        {0, 16, true},
        {64, 16, true},
        {32, 0, true},
        {32, 32, true},
        {0, 0, true},
        {64, 32, true},
        {64, 0, true},
        {-0.001, 16, false},
        {64.001, 16, false},
        {32, -0.5, false},
        {32, 32.5, false},
        {-1e9, 16, false},
        {1e9, 16, false},
        {32, 1e300, false},
        {std::numeric_limits<double>::quiet_NaN(), 16, false},
        {32, std::numeric_limits<double>::quiet_NaN(), false},
        {-std::numeric_limits<double>::infinity(), 16, false},
        {std::numeric_limits<double>::infinity(), 0, false},
        {64 + 0.5 * OnWallTolerance, 16, true},
        {64 + 2 * OnWallTolerance, 16, false},
    };
    for (const auto &r : rows) {
        EXPECT_EQ(sectorContains(backdrop, s, r.x, r.z), r.inside) << r.x << ", " << r.z;
        EXPECT_EQ(index.sectorsAt(r.x, r.z), r.inside ? Found {0} : Found {}) << r.x << ", " << r.z;
    }
}

TEST(LevelSectors, StackedSectorsOnTwoLayersAreBothFound)
{
    // Altitudes turn into Y by a change of sign, so the lower room spans Y 0 to 16 and the upper
    // one 32 to 48. They overlap only in x and z, which is what the index looks at.
    const LevelBackdrop backdrop = readLevel({
        {"lower", 0.0, -16.0, 0, square(0, 0, 100, 100), {}},
        {"upper", -32.0, -48.0, 1, square(20, 20, 80, 80), {}},
    });
    ASSERT_EQ(backdrop.sectors.size(), 2u);
    EXPECT_EQ(backdrop.sectors[1].layer, 1);
    // The sectors share one list of walls: the lower one fills items 0 to 3, so item 4 is the
    // upper one's first.
    EXPECT_EQ(backdrop.levItems[4].layer, 1);
    EXPECT_EQ(sectorFloorY(backdrop.sectors[1]), 32.0);
    EXPECT_EQ(sectorCeilingY(backdrop.sectors[1]), 48.0);
    EXPECT_EQ(backdrop.sectors[1].walls[0].wall, 4u);

    const SectorIndex all(backdrop);
    EXPECT_EQ(all.sectorsAt(50, 50), (Found {0, 1}));
    EXPECT_EQ(all.sectorsAt(10, 50), (Found {0}));
    EXPECT_EQ(all.sectorsAt(20, 50), (Found {0, 1}));
    // Choosing a layer narrows what is found but does not renumber it: the answer is 1, the
    // position in the backdrop, although the index holds a single sector.
    EXPECT_EQ(SectorIndex(backdrop, 1).sectorsAt(50, 50), (Found {1}));
    EXPECT_EQ(SectorIndex(backdrop, 0).sectorsAt(50, 50), (Found {0}));
    EXPECT_EQ(SectorIndex(backdrop, 2).sectorsAt(50, 50), (Found {}));
    EXPECT_EQ(SectorIndex(backdrop, 1).wallCount(), 4u);
}

TEST(LevelSectors, AnAdjoinedPairWithAStepSharesItsWall)
{
    // Two rooms side by side; the right one's floor is 4 units higher.
    const LevelBackdrop backdrop = readLevel({
        {"low",
         0.0,
         -24.0,
         0,
         square(0, 0, 50, 40),
         {{0, 1, -1}, {1, 2, 1}, {2, 3, -1}, {3, 0, -1}}},
        {"high",
         -4.0,
         -24.0,
         0,
         {{50, 40}, {50, 0}, {90, 0}, {90, 40}},
         {{0, 1, 0}, {1, 2, -1}, {2, 3, -1}, {3, 0, -1}}},
    });
    ASSERT_EQ(backdrop.sectors.size(), 2u);
    // The adjoin is kept twice, as a sector number on the SectorWall and as a flag on the
    // LevelWall. Item 4 is the first wall of "high", which names sector 0; item 5 names none, so
    // its flag stays false.
    EXPECT_EQ(backdrop.sectors[0].walls[1].adjoin, 1);
    EXPECT_TRUE(backdrop.levItems[1].adjoined);
    EXPECT_EQ(backdrop.sectors[1].walls[0].adjoin, 0);
    EXPECT_TRUE(backdrop.levItems[4].adjoined);
    EXPECT_FALSE(backdrop.levItems[5].adjoined);
    // The altitudes are 0 and -4, so the Y values are 0 and 4: the smaller altitude is the higher
    // floor.
    EXPECT_EQ(sectorFloorY(backdrop.sectors[1]) - sectorFloorY(backdrop.sectors[0]), 4.0);

    const SectorIndex index(backdrop);
    EXPECT_EQ(index.sectorsAt(25, 20), (Found {0}));
    EXPECT_EQ(index.sectorsAt(70, 20), (Found {1}));
    EXPECT_EQ(index.sectorsAt(50, 20), (Found {0, 1})); // on the shared wall
    EXPECT_EQ(index.sectorsAt(50, 40), (Found {0, 1})); // on the shared corner
    EXPECT_EQ(index.sectorsAt(95, 20), (Found {}));
}

TEST(LevelSectors, SectorLinesNeverStopTheReadingAndLeaveTheWallsAsTheyWere)
{
    // The count says 2 but three vertices follow, and the test expects three per sector, so
    // reading must not stop at the stated count.
    const std::string walls = " VERTICES 2\r\n X: 0 Z: 0\r\n X: 5 Z: 0\r\n X: 5 Z: 5\r\n"
                              "  WALL LEFT: 0 RIGHT: 1 MID: 3 0.00 0.00 0 TOP: 0 0.00 0.00 0 "
                              "BOT: 0 0.00 0.00 0 SIGN: -1 0.00 0.00 ADJOIN: -01 MIRROR: -1\r\n"
                              "  WALL LEFT: 1 RIGHT: 2 MID: 3 0.00 0.00 0 TOP: 0 0.00 0.00 0 "
                              "BOT: 0 0.00 0.00 0 SIGN: -1 0.00 0.00 ADJOIN: x MIRROR: -1\r\n";
    LevelBackdrop plain;
    readLevText(plain, "LAYER 2\r\n" + walls);
    // Without a SECTOR line there is no sector to hold the walls, yet they still reach levItems,
    // where they serve as the pattern for the comparison below.
    EXPECT_TRUE(plain.sectors.empty());

    LevelBackdrop odd;
    // The same two walls appear three times: ahead of any SECTOR line, under one without a number,
    // and under SECTOR 7. That makes six items, with item i matching plain item i % 2. The
    // lower-case "sector 9" must not open a sector, as two are expected.
    readLevText(odd,
                "LAYER 2\r\n" + walls
                    + "SECTOR\r\n NAME\r\n FLOOR ALTITUDE\r\n"
                      " CEILING ALTITUDE x\r\n sector 9\r\n"
                    + walls + "SECTOR 7 extra\r\n NAME a b\r\n FLOOR ALTITUDE 1e1\r\n" + walls);
    ASSERT_EQ(odd.levItems.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(odd.levItems[i].x1, plain.levItems[i % 2].x1);
        EXPECT_EQ(odd.levItems[i].z2, plain.levItems[i % 2].z2);
        EXPECT_EQ(odd.levItems[i].adjoined, plain.levItems[i % 2].adjoined);
        EXPECT_EQ(odd.levItems[i].layer, 2);
    }
    ASSERT_EQ(odd.sectors.size(), 2u);
    EXPECT_EQ(odd.sectors[0].index, 0); // no number: its position
    EXPECT_EQ(odd.sectors[0].name, "");
    EXPECT_EQ(odd.sectors[0].floorAltitude, 0.0);
    EXPECT_EQ(odd.sectors[0].ceilingAltitude, 0.0); // read leniently
    EXPECT_EQ(odd.sectors[0].layer, 2); // the layer in effect
    ASSERT_EQ(odd.sectors[0].walls.size(), 2u);
    EXPECT_EQ(odd.sectors[0].walls[0].adjoin, -1); // "-01": no number to follow, yet adjoined
    EXPECT_TRUE(odd.levItems[odd.sectors[0].walls[0].wall].adjoined);
    EXPECT_EQ(odd.sectors[0].walls[1].adjoin, -1);
    // Items 0 and 1 came before the first SECTOR line, so this sector's walls are items 2 and 3.
    EXPECT_EQ(odd.sectors[0].walls[1].wall, 3u);
    EXPECT_EQ(odd.sectors[0].vertices.size(), 3u);
    EXPECT_EQ(odd.sectors[1].index, 7);
    // The name ends at the first blank, so "a b" gives "a"; the altitude 1e1 is read with its
    // exponent as 10.
    EXPECT_EQ(odd.sectors[1].name, "a");
    EXPECT_EQ(odd.sectors[1].floorAltitude, 10.0);
}

TEST(LevelSectors, TheRealLevelsReadTheirSectorsOverTheSameWalls)
{
    for (const char *name : {"BASICS.LEV", "dispense.LEV"}) {
        LevelBackdrop backdrop;
        readLevFile(backdrop, level(name));
        // Every wall belongs to exactly one sector, in file order.
        std::size_t next = 0;
        for (const LevelSector &s : backdrop.sectors) {
            // The address difference is the sector's position, so this demands that the numbers in
            // the file count up from 0 without gaps.
            EXPECT_EQ(s.index, int(&s - backdrop.sectors.data())) << name;
            for (const SectorWall &w : s.walls) {
                // next carries on from one sector to the following one, and gtest evaluates the
                // argument once, so it moves by one per wall.
                ASSERT_EQ(w.wall, next++) << name;
                const LevelWall &wall = backdrop.levItems[w.wall];
                // at() throws on a vertex number past the end, and a negative one becomes a huge
                // size_t and throws too, so a bad reference fails the test instead of reading
                // stray memory.
                EXPECT_EQ(wall.x1, s.vertices.at(std::size_t(w.left)).x);
                EXPECT_EQ(wall.z2, s.vertices.at(std::size_t(w.right)).z);
                EXPECT_EQ(wall.layer, s.layer);
                EXPECT_EQ(wall.adjoined, w.adjoin != -1);
                if (w.adjoin != -1) { // an adjoin names a sector of the level
                    // The conversion to size_t also catches negative numbers other than -1, which
                    // turn into values far above the sector count.
                    EXPECT_LT(std::size_t(w.adjoin), backdrop.sectors.size());
                }
            }
            // The ceilings of real levels are negative altitudes and lie above their floors.
            EXPECT_LT(s.ceilingAltitude, 0.0) << name << " " << s.name;
            EXPECT_LT(sectorFloorY(s), sectorCeilingY(s)) << name << " " << s.name;
            EXPECT_EQ(sectorCeilingY(s), -s.ceilingAltitude);
        }
        // Reaching the end of the list shows that no wall was left outside the sectors.
        EXPECT_EQ(next, backdrop.levItems.size()) << name;
    }

    LevelBackdrop basics;
    readLevFile(basics, level("BASICS.LEV"));
    ASSERT_EQ(basics.sectors.size(), 1u);
    EXPECT_EQ(sectorFloorY(basics.sectors[0]), 0.0);
    EXPECT_EQ(sectorCeilingY(basics.sectors[0]), 24.0);
    EXPECT_EQ(SectorIndex(basics).sectorsAt(256, 300), (Found {0}));

    LevelBackdrop dispense;
    readLevFile(dispense, level("dispense.LEV"));
    ASSERT_EQ(dispense.sectors.size(), 20u);
    EXPECT_EQ(dispense.sectors[0].name, "start");
    EXPECT_EQ(dispense.sectors[8].name, "batt1");
    EXPECT_EQ(dispense.sectors[8].layer, -1);
    EXPECT_EQ(sectorFloorY(dispense.sectors[8]), 3.0);
    EXPECT_EQ(sectorCeilingY(dispense.sectors[8]), 8.0);
    EXPECT_EQ(dispense.sectors[19].name, "chute");
    // The index agrees with the rule everywhere over the level, on a grid that runs along its
    // walls (whole and half units).
    const SectorIndex index(dispense);
    // Halving 300 to 900 gives 150 to 450 in steps of 0.5, which is 601 by 601 points.
    for (int i = 300; i <= 900; ++i)
        for (int k = 300; k <= 900; ++k) {
            const double x = i * 0.5;
            const double z = k * 0.5;
            ASSERT_EQ(index.sectorsAt(x, z), bruteForce(dispense, x, z)) << x << ", " << z;
        }
}

TEST(SectorIndex, AgreesWithTheRuleOnRandomLevels)
{
    // The fixed seed repeats the same levels from run to run with the same standard library, so
    // the round and point in a failure message can be reproduced.
    std::mt19937 rng(20261224);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int round = 0; round < 30; ++round) {
        const LevelBackdrop backdrop = randomLevel(rng, round);
        const SectorIndex index(backdrop);
        const SectorIndex layerOne(backdrop, 1);
        std::vector<std::uint32_t> found;
        const auto check = [&](double x, double z) {
            // found still holds the previous answer when it is passed in, so the call has to
            // replace the contents; appending to them would fail the comparison.
            index.sectorsAt(x, z, found);
            const Found expected = bruteForce(backdrop, x, z);
            // ASSERT_EQ returns from the lambda alone, so after a mismatch the remaining points
            // are still checked and reported.
            ASSERT_EQ(found, expected) << "round " << round << " at " << x << ", " << z;
            Found onLayerOne;
            for (std::uint32_t s : expected)
                if (backdrop.sectors[s].layer == 1)
                    onLayerOne.push_back(s);
            ASSERT_EQ(layerOne.sectorsAt(x, z), onLayerOne) << "round " << round;
        };
        for (int k = 0; k < 3000; ++k)
            check(-40 + unit(rng) * 240, -40 + unit(rng) * 240);
        // Vertices are whole numbers, so whole coordinates often hit corners and axis-parallel
        // walls exactly, which the free draws above hardly ever do.
        for (int k = 0; k < 2000; ++k)
            check(std::floor(-40 + unit(rng) * 240), std::floor(-40 + unit(rng) * 240));
        for (const LevelWall &w : backdrop.levItems) {
            check(w.x1, w.z1);
            check((w.x1 + w.x2) / 2, (w.z1 + w.z2) / 2);
            // A step of 1e-9 off a vertex is where the index and the rule would part if they
            // rounded or applied the tolerance differently.
            check(w.x1 + 1e-9, w.z1);
            check(w.x1, w.z1 - 1e-9);
        }
    }
}

// A level large enough that the index copies its walls into the cells on a second thread.
TEST(SectorIndex, AgreesWithTheRuleOnALargeLevel)
{
    std::mt19937 rng(1995);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<SectorText> sectors;
    for (int s = 0; s < 9000; ++s) {
        SectorText sector;
        sector.layer = s % 2;
        // Centres run from 0 to 1592 in steps of 8 and radii from 4 to 16, so neighbours overlap
        // heavily and one point can lie in many sectors.
        const double cx = std::floor(unit(rng) * 200) * 8;
        const double cz = std::floor(unit(rng) * 200) * 8;
        for (int i = 0; i < 8; ++i) {
            const double angle = 2 * std::numbers::pi * i / 8;
            const double radius = 4 + std::floor(unit(rng) * 4) * 4;
            sector.vertices.push_back({cx + std::round(radius * std::cos(angle)),
                                       cz + std::round(radius * std::sin(angle))});
        }
        sectors.push_back(sector);
    }
    const LevelBackdrop backdrop = readLevel(sectors);
    const SectorIndex index(backdrop);
    // 9000 sectors of 8 walls each; the layers alternate, so the index for layer 1 holds half of
    // them.
    ASSERT_EQ(index.wallCount(), 72000u);
    const SectorIndex layerOne(backdrop, 1);
    const auto check = [&](double x, double z) {
        const Found expected = bruteForce(backdrop, x, z);
        ASSERT_EQ(index.sectorsAt(x, z), expected) << x << ", " << z;
        Found onLayerOne;
        for (std::uint32_t s : expected)
            if (backdrop.sectors[s].layer == 1)
                onLayerOne.push_back(s);
        ASSERT_EQ(layerOne.sectorsAt(x, z), onLayerOne) << x << ", " << z;
    };
    // Few points are drawn because bruteForce goes through 9000 sectors for each one.
    for (int k = 0; k < 150; ++k)
        check(-20 + unit(rng) * 1640, -20 + unit(rng) * 1640);
    for (int k = 0; k < 150; ++k) {
        // The draw is below 1, so the subscript ends at 71999, the last wall.
        const LevelWall &w = backdrop.levItems[std::size_t(unit(rng) * 72000)];
        check(w.x1, w.z1);
        check((w.x1 + w.x2) / 2, (w.z1 + w.z2) / 2);
    }
}

TEST(SectorIndex, AnEmptyLevelHasNoSectorsAnywhere)
{
    // Braces make this an object; with parentheses the line would declare a function.
    const SectorIndex empty {LevelBackdrop()};
    EXPECT_TRUE(empty.sectorsAt(0, 0).empty());
    EXPECT_EQ(empty.wallCount(), 0u);
}

TEST(SectorIndex, ACursorGivesTheIndexAnswersAlongWalks)
{
    std::mt19937 rng(1224);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    // Summed over the rounds for the check at the end. A cursor that handed its queries straight
    // to the index would pass the comparisons, so the sum is what shows that answers were reused.
    std::int64_t reused = 0;
    for (int round = 0; round < 30; ++round) {
        // Four rounds cover the combinations: 0 is closed with all layers, 1 closed with layer 1,
        // 2 open with all layers, 3 open with layer 1.
        const LevelBackdrop backdrop = randomLevel(rng, round, round % 4 >= 2);
        const SectorIndex index(backdrop,
                                round % 2 ? std::optional<std::int32_t>(1) : std::nullopt);
        // One cursor serves the whole round, so it also meets the jumps from the end of one walk
        // to the start of the next.
        SectorCursor cursor(index);
        std::vector<std::uint32_t> expected;
        const auto check = [&](double x, double z) {
            index.sectorsAt(x, z, expected);
            ASSERT_EQ(cursor.sectorsAt(x, z), expected)
                << "round " << round << " at " << x << ", " << z;
            reused += cursor.reused();
        };
        // Wandering walks with steps from far below the wall tolerance to several units, in
        // and out of the level.
        for (const double step : {1e-7, 1e-3, 0.37, 3.1}) {
            double x = -40 + unit(rng) * 240, z = -40 + unit(rng) * 240;
            double heading = unit(rng) * 2 * std::numbers::pi;
            // 2000 steps of 1e-7 cover just 0.0002, while steps of 3.1 can cross the level many
            // times. The heading turns by at most 0.15 radians a step, so the path bends gently.
            for (int k = 0; k < 2000; ++k) {
                check(x, z);
                heading += (unit(rng) - 0.5) * 0.3;
                x += step * std::cos(heading);
                z += step * std::sin(heading);
                if (x < -40 || x > 200 || z < -40 || z > 200)
                    heading += std::numbers::pi;
            }
        }
        // Along and across every wall, through its ends, and along lattice lines that run on
        // walls.
        for (const LevelWall &w : backdrop.levItems) {
            // t runs from -0.1 to 1.1, so the walk starts before the wall and leaves past its
            // other end.
            for (int k = -5; k <= 55; ++k) {
                const double t = k / 50.0;
                check(w.x1 + t * (w.x2 - w.x1), w.z1 + t * (w.z2 - w.z1));
            }
            for (const double d : {-1e-6, -1e-9, 0.0, 1e-9, 1e-6})
                check(w.x1 + d, w.z1 - d);
            // Short walks through the tolerance around its ends, beside them and at a distance.
            for (const double across : {-3.0, -2e-6, -1e-6, 0.0, 1e-6, 2e-6, 3.0}) {
                // Goes from -3e-6 to 3e-6 in steps of 2e-7, first along z past the wall's start,
                // then along x past its end.
                for (int k = -15; k <= 15; ++k)
                    check(w.x1 + across, w.z1 + k * 2e-7);
                for (int k = -15; k <= 15; ++k)
                    check(w.x2 + k * 2e-7, w.z2 + across);
            }
        }
        // Lines lie 4 apart from -8 to 168, like the sector centres, with points every 0.25 along
        // them. Successive calls alternate between a line along x and one along z, so the cursor
        // also jumps back and forth.
        for (int i = -2; i <= 42; ++i)
            for (int k = -32; k <= 672; ++k) {
                check(k * 0.25, i * 4.0);
                check(i * 4.0, k * 0.25);
            }
        // The order matters: the cursor has to get from NaN and infinity back to the ordinary
        // point (80, 80) and then out to infinity again without keeping a stale answer.
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double inf = std::numeric_limits<double>::infinity();
        for (const auto &[x, z] : {std::pair {nan, 10.0},
                                   {10.0, nan},
                                   {-inf, 80.0},
                                   {inf, 80.0},
                                   {80.0, -inf},
                                   {80.0, 80.0},
                                   {-inf, 80.0}})
            check(x, z);
    }
    // Most points of the walks follow their neighbours closely.
    EXPECT_GT(reused, 100000);
}
