/*
 * These tests check two ways to a LevelScene and the step that follows it. readLevelScene() parses
 * level text directly, and levelSceneOf() converts a level already read as a backdrop; the last
 * test holds the two against each other. loadLevelArt() then takes the palette and texture names
 * of a scene and looks for the images beside the level, in an archive or a folder. What it cannot
 * load becomes an empty entry and a line in its problems list, not an exception.
 */
#include "level/LevelScene.h"
#include "support/GameImageBytes.h"
#include "support/GobBuilder.h"
#include "support/LevelText.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kinora {
namespace {

// A failed open is recorded with EXPECT_TRUE because the fatal ASSERT macros need a function
// returning void. The caller then goes on with empty bytes.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

TEST(LevelScene, ReadsTexturesPaletteAndSurfacesOfARealLevel)
{
    const QByteArray bytes = readAll(QStringLiteral(KINORA_SHARED_DATA_DIR "/levels/BASICS.LEV"));
    // The scene is read through a pointer into bytes, which has to stay alive and unchanged during
    // the call.
    const LevelScene scene = readLevelScene({bytes.constData(), std::size_t(bytes.size())});
    EXPECT_EQ(scene.palette, "SECBASE.PAL");
    EXPECT_THAT(scene.textures,
                testing::ElementsAre("IPSEC1.BM", "IPSEC3.BM", "ISECBSKY.BM", "IWDSTALL.BM"));
    ASSERT_EQ(scene.sectors.size(), 1u);
    const SceneSector &s = scene.sectors[0];
    EXPECT_EQ(s.ambient, 31);
    // Counting from 0 in the list above, 1 is IPSEC3.BM, 2 is ISECBSKY.BM and the 3 of the wall
    // below is IWDSTALL.BM.
    EXPECT_EQ(s.floor.texture, 1);
    EXPECT_EQ(s.ceiling.texture, 2);
    EXPECT_DOUBLE_EQ(s.ceilingAltitude, -24.0);
    EXPECT_EQ(s.flags, 1u);
    ASSERT_EQ(s.walls.size(), 4u);
    EXPECT_EQ(s.walls[2].mid.texture, 3);
    EXPECT_DOUBLE_EQ(s.walls[2].mid.offsetX, 24.0);
    EXPECT_EQ(s.walls[2].adjoin, -1);
    EXPECT_EQ(s.walls[3].left, 3);
    EXPECT_EQ(s.walls[3].right, 0);
}

TEST(LevelScene, LeavesOutWallsOfVerticesNotInTheTable)
{
    // Vertex 7 does not exist, so the second wall is dropped without an error, where readLevText()
    // would throw. The first wall has far fewer than 26 words, yet its adjoin and flags are found.
    const std::string text
        = "SECTOR 0\n AMBIENT 99\n VERTICES 2\n X: 0 Z: 0\n X: 1 Z: 0\n"
          " WALLS 2\n WALL LEFT: 0 RIGHT: 1 MID: 0 0 0 0 ADJOIN: 4 FLAGS: 5 0 0\n"
          " WALL LEFT: 1 RIGHT: 7 MID: 0 0 0 0\n";
    const LevelScene scene = readLevelScene(text);
    ASSERT_EQ(scene.sectors.size(), 1u);
    EXPECT_EQ(scene.sectors[0].ambient, 31); // clamped
    ASSERT_EQ(scene.sectors[0].walls.size(), 1u);
    EXPECT_EQ(scene.sectors[0].walls[0].adjoin, 4);
    EXPECT_EQ(scene.sectors[0].walls[0].flags, 5u);
}

// The scene has no sectors: loading the art needs just the palette name and the texture list.
LevelScene sceneNaming(const std::vector<std::string> &textures)
{
    LevelScene scene;
    scene.palette = "TEST.PAL";
    scene.textures = textures;
    return scene;
}

// Dividing by 4 maps the indexes 0 to 255 onto levels 0 to 63.
QByteArray greyPalette()
{
    return testimage::palette([](int i) { return std::array<int, 3> {i / 4, i / 4, i / 4}; });
}

TEST(LevelArt, FindsImagesInTheLevelsArchiveAndReportsEachProblemOnce)
{
    QTemporaryDir dir;
    const QString gob = dir.filePath(QStringLiteral("MINE.GOB"));
    QByteArray damaged = testimage::plainBm({{1, 2}, {3, 4}});
    // The four texels start at offset 32, so a cut at 34 leaves two of them. This produces the
    // offsets in the message expected below.
    damaged.truncate(34);
    {
        // The enclosing block destroys the QFile, which closes and flushes the archive before
        // loadLevelArt() opens it.
        QFile f(gob);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(test::gobBytes({{"TEST.PAL", greyPalette()},
                                {"WALL.BM", testimage::plainBm({{1, 2}, {3, 4}})},
                                {"BAD.BM", damaged},
                                {"LEVEL.LEV", QByteArray("LEV 2.1\n")}}));
    }
    // The level's path runs through the archive as if it were a folder. "wall.bm" has to match
    // WALL.BM, and BAD.BM is listed twice to show that it is reported once.
    const LevelArt art = loadLevelArt(sceneNaming({"wall.bm", "BAD.BM", "GONE.BM", "BAD.BM"}),
                                      gob + QStringLiteral("/LEVEL.LEV"));
    ASSERT_TRUE(art.palette);
    EXPECT_FALSE(art.colourMap); // none is no problem
    // There is one entry per name, repeats and failures included, so texture numbers in the scene
    // still fit this list.
    ASSERT_EQ(art.textures.size(), 4u);
    ASSERT_TRUE(art.textures[0]);
    // The first argument selects the inner list and the second the place in it: (1, 0) is the 3 of
    // {3, 4}.
    EXPECT_EQ(art.textures[0]->texel(1, 0), 3);
    EXPECT_FALSE(art.textures[1]);
    EXPECT_FALSE(art.textures[2]);
    EXPECT_FALSE(art.textures[3]);
    const QString where = QDir::toNativeSeparators(gob);
    EXPECT_THAT(
        art.problems,
        testing::ElementsAre(where
                                 + QStringLiteral("/BAD.BM: offset 34: the file ends inside "
                                                  "the texels (4 from offset 32)"),
                             QStringLiteral("GONE.BM: not found in ") + where));
}

TEST(LevelArt, FindsImagesInTheLevelsFolderAnyCase)
{
    QTemporaryDir dir;
    // An ASSERT inside the lambda leaves just the lambda, not the test.
    const auto write = [&](const QString &name, const QByteArray &bytes) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    write(QStringLiteral("test.pal"), greyPalette());
    write(QStringLiteral("Test.cmp"), testimage::colourMap([](int, int i) { return 255 - i; }));
    write(QStringLiteral("wall.bm"), testimage::plainBm({{1, 2}, {3, 4}}));
    // x.lev is not created; its path serves to name the folder to search. Test.cmp is found
    // although the scene names no colour map.
    const LevelArt art
        = loadLevelArt(sceneNaming({"WALL.BM"}), dir.filePath(QStringLiteral("x.lev")));
    EXPECT_TRUE(art.problems.isEmpty()) << art.problems.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(art.palette);
    ASSERT_TRUE(art.colourMap);
    // The map ignores its first argument, so the result is 255 - 10 = 245.
    EXPECT_EQ(art.colourMap->shade(3, 10), 245);
    ASSERT_TRUE(art.textures[0]);

    const LevelArt none = loadLevelArt(sceneNaming({"WALL.BM"}), QStringLiteral("/nowhere/x.lev"));
    EXPECT_FALSE(none.palette);
    // WALL.BM is missing here as well, but without a palette that is the single problem reported.
    ASSERT_EQ(none.problems.size(), 1);
    EXPECT_TRUE(none.problems[0].startsWith(QStringLiteral("TEST.PAL: not found in ")))
        << none.problems[0].toStdString();
}

} // namespace
} // namespace kinora

namespace kinora {
namespace {

TEST(LevelScene, ABackdropGivesTheSameSectorsWallsAndAdjoins)
{
    using testlevel::square;
    // Each wall is given as left vertex, right vertex and adjoin. The second wall of a adjoins
    // sector 1 and the last wall of b adjoins sector 0, so both directions of the link are
    // compared.
    testlevel::SectorText a {"a", 0.0, -24.0, 0, square(0, 0, 64, 64), {}};
    a.walls = {{0, 1, -1}, {1, 2, 1}, {2, 3, -1}, {3, 0, -1}};
    testlevel::SectorText b {"b", -4.0, -16.0, 1, square(0, 64, 64, 128), {}};
    b.walls = {{0, 1, -1}, {1, 2, -1}, {2, 3, -1}, {3, 0, 0}};
    const std::string text = testlevel::levText({a, b});
    const LevelScene read = readLevelScene(text);
    // Both scenes come from the same two sectors, so a difference must arise on the way: parsing
    // the text directly, or reading it as a backdrop and converting that.
    const LevelScene converted = levelSceneOf(testlevel::readLevel({a, b}));
    ASSERT_EQ(converted.sectors.size(), read.sectors.size());
    for (std::size_t i = 0; i < read.sectors.size(); ++i) {
        const SceneSector &r = read.sectors[i], &c = converted.sectors[i];
        EXPECT_EQ(c.index, r.index);
        EXPECT_EQ(c.layer, r.layer);
        EXPECT_DOUBLE_EQ(c.floorAltitude, r.floorAltitude);
        EXPECT_DOUBLE_EQ(c.ceilingAltitude, r.ceilingAltitude);
        // The wall counts must agree before the loop indexes both lists with w.
        ASSERT_EQ(c.walls.size(), r.walls.size());
        for (std::size_t w = 0; w < r.walls.size(); ++w) {
            EXPECT_EQ(c.walls[w].left, r.walls[w].left);
            EXPECT_EQ(c.walls[w].right, r.walls[w].right);
            EXPECT_EQ(c.walls[w].adjoin, r.walls[w].adjoin) << i << " " << w;
        }
    }
}

} // namespace
} // namespace kinora
