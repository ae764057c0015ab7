/*
 * Checks that reading a LEV level, from a file or from text, fills a LevelBackdrop with the right
 * walls. Wall and Square build level text, and ErrorOf turns a thrown Error into a string to
 * compare. LAYER sets the layer of the walls that follow, VERTICES begins a new vertex table, X
 * lines fill it and WALL lines look up their two ends in it. The order of lines in a test text
 * therefore matters. A bad line ends the read, with the earlier walls still in the backdrop.
 */
#include "common/Error.h"
#include "exchange/LevelBackdrop.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace kinora;

namespace {

QString Level(const char *name)
{
    // The macro has to expand to a string literal, because it is joined to the folder name at
    // compile time.
    return QStringLiteral(KINORA_SHARED_DATA_DIR "/levels/") + QString::fromLatin1(name);
}

// A WALL line from vertex a to vertex b with word 26 (the adjoin) as given.
std::string Wall(const char *a, const char *b, const char *adjoin = "-1")
{
    // Counted from 1, WALL is word 1, a is word 3, b is word 5 and adjoin is word 26. The filler
    // between them must keep its number of words, or another word would be read as the adjoin.
    return std::string("  WALL LEFT: ") + a + " RIGHT: " + b
        + " MID: 3 0.00 0.00 0 TOP: 0 0.00 0.00 0 BOT: 0 0.00 0.00 0 SIGN: -1 0.00 0.00 "
          "ADJOIN: "
        + adjoin + " MIRROR: -1 WALK: -1 FLAGS: 0 0 0 LIGHT: 0\r\n";
}

// Announces 3 but lists 4 vertices: the table takes one line more than the number says, so indexes
// 0 to 3 are all valid.
const std::string Square = " VERTICES 3\r\n"
                           "  X: 0.00 Z: 0.00 #  0\r\n"
                           "  X: 10.00 Z: 0.00 #  1\r\n"
                           "  X: 10.00 Z: 20.00 #  2\r\n"
                           "  X: -5.5 Z: 20.00 #  3\r\n";

// The backdrop belongs to the caller, so a test can still look at the walls read before the error.
// A read that does not throw gives the word read, which differs from the error messages expected
// here.
std::string ErrorOf(LevelBackdrop &backdrop, const std::string &text)
{
    try {
        ReadLEVText(backdrop, text);
    } catch (const Error &e) {
        return e.what();
    }
    return "read";
}

} // namespace

TEST(ReadLEVFile, BasicsLevelHasFourPlainWallsOnLayerZero)
{
    LevelBackdrop backdrop;
    ReadLEVFile(backdrop, Level("BASICS.LEV"));
    EXPECT_TRUE(backdrop.LEVLoaded);
    ASSERT_EQ(backdrop.LEVItems.size(), 4u);
    const TLEVWall &w = backdrop.LEVItems[0];
    EXPECT_EQ(w.X1, 224.0);
    EXPECT_EQ(w.Z1, 272.0);
    EXPECT_EQ(w.X2, 224.0);
    EXPECT_EQ(w.Z2, 336.0);
    EXPECT_FALSE(w.Adjoined);
    EXPECT_EQ(w.Layer, 0);
    const TLEVWall &last = backdrop.LEVItems[3];
    EXPECT_EQ(last.X1, 288.0);
    EXPECT_EQ(last.Z2, 272.0);
}

TEST(ReadLEVFile, DispenseLevelWallsPerLayerAndASecondImportReplacesTheFirst)
{
    LevelBackdrop backdrop;
    backdrop.ShowLEV = true;
    backdrop.DrawLayer = -2;
    ReadLEVFile(backdrop, Level("BASICS.LEV"));
    ReadLEVFile(backdrop, Level("dispense.LEV"));
    // Had the second import added to the first, there would be 103 walls, the 4 of BASICS.LEV
    // among them.
    ASSERT_EQ(backdrop.LEVItems.size(), 99u);
    std::map<std::pair<int, bool>, int> counts;
    for (const TLEVWall &w : backdrop.LEVItems)
        ++counts[{w.Layer, w.Adjoined}];
    // The counts add up to the 99 walls: 4 on each of the layers -4 to -1, and 54 plain plus 29
    // adjoined on layer 0. Comparing whole maps also fails on a layer that should not be there.
    const std::map<std::pair<int, bool>, int> expected
        = {{{-4, false}, 4}, {{-3, false}, 4}, {{-2, false}, 4},
           {{-1, false}, 4}, {{0, false}, 54}, {{0, true}, 29}};
    EXPECT_EQ(counts, expected);
    EXPECT_EQ(backdrop.LEVItems.front().X1, 372.0);
    EXPECT_EQ(backdrop.LEVItems.front().Z2, 272.0);
    EXPECT_EQ(backdrop.LEVItems.back().X2, 284.0);
    EXPECT_EQ(backdrop.LEVItems.back().Z2, 334.0);
    // The view's settings survive an import.
    EXPECT_TRUE(backdrop.ShowLEV);
    EXPECT_EQ(backdrop.DrawLayer, -2);
}

TEST(ReadLEVText, LayersVertexTablesAndAdjoins)
{
    LevelBackdrop backdrop;
    const std::string text = Wall("0", "0") // before any VERTICES: one vertex is taken
        + "LAYER 3 extra\r\n" + "LAYERS 2\r\n" + "  LAYER $2\n" + Square + Wall("0", "1")
        + Wall("1", "3", "5") + Wall("3", "2", "-01") + Wall("2", "0", "0") + "LAYER -7\r\n"
        + " VERTICES 0\r\n  X: 1 Z: 2\r\n  X: 3 Z: 4\r\n" + Wall("0", "0");
    // The first line's vertex does not exist yet.
    EXPECT_EQ(ErrorOf(backdrop, text), ListIndexOutOfBounds);
    EXPECT_TRUE(backdrop.LEVItems.empty());

    LevelBackdrop ok;
    // With a vertex in front, the same text reads to its end, and the first wall finds index 0 at
    // (7, 8).
    ReadLEVText(ok, "X: 7 Z: 8\r\n" + text);
    // One wall before Square, four after it and one on layer -7.
    ASSERT_EQ(ok.LEVItems.size(), 6u);
    EXPECT_EQ(ok.LEVItems[0].X1, 7.0);
    EXPECT_EQ(ok.LEVItems[0].Z2, 8.0);
    EXPECT_EQ(ok.LEVItems[0].Layer, 0);
    const TLEVWall &w1 = ok.LEVItems[1];
    EXPECT_EQ(w1.Layer, 2);
    EXPECT_EQ(w1.X1, 0.0);
    EXPECT_EQ(w1.X2, 10.0);
    EXPECT_FALSE(w1.Adjoined);
    const TLEVWall &w2 = ok.LEVItems[2];
    EXPECT_EQ(w2.X2, -5.5); // index 3: the announced size plus one
    EXPECT_EQ(w2.Z2, 20.0);
    EXPECT_TRUE(w2.Adjoined);
    // The adjoin here is -01, which has the value -1 but still counts as adjoined: the word is
    // compared as text, not as a number.
    EXPECT_TRUE(ok.LEVItems[3].Adjoined);
    EXPECT_TRUE(ok.LEVItems[4].Adjoined);
    const TLEVWall &w5 = ok.LEVItems[5];
    EXPECT_EQ(w5.Layer, -7);
    EXPECT_EQ(w5.X1, 1.0); // VERTICES 0 still takes one line, not the second
    EXPECT_TRUE(ok.LEVLoaded);
}

TEST(ReadLEVText, ExtraXLinesAreIgnored)
{
    LevelBackdrop backdrop;
    ReadLEVText(backdrop, " VERTICES 0\r\nX: 1 Z: 1\r\nX: 2 Z: 2\r\n" + Wall("0", "0"));
    ASSERT_EQ(backdrop.LEVItems.size(), 1u);
    EXPECT_EQ(backdrop.LEVItems[0].X1, 1.0);
    // The second X line was dropped rather than stored past the limit, so index 1 is out of range.
    LevelBackdrop second;
    EXPECT_EQ(ErrorOf(second, " VERTICES 0\r\nX: 1 Z: 1\r\nX: 2 Z: 2\r\n" + Wall("0", "1")),
              ListIndexOutOfBounds);
}

TEST(ReadLEVText, MalformedLinesStopAndKeepTheWallsBefore)
{
    struct Row
    {
        const char *name;
        std::string line;
        std::string message;
    };
    const Row rows[] = {
        {"layer not an integer", "LAYER 1.5\r\n", "'1.5' is not a valid integer value"},
        {"vertices alone", "VERTICES\r\n", ListIndexOutOfBounds},
        {"vertices not an integer", "VERTICES four\r\n", "'four' is not a valid integer value"},
        {"short X line", "X: 1 Z:\r\n", ListIndexOutOfBounds},
        {"wall index not an integer", Wall("0", "1.0"), "'1.0' is not a valid integer value"},
        {"wall index beyond the table", Wall("0", "4"), ListIndexOutOfBounds},
        {"negative wall index", Wall("-1", "0"), ListIndexOutOfBounds},
        {"both indexes are converted first", Wall("7", "x"), "'x' is not a valid integer value"},
        {"short wall line", "WALL LEFT: 0 RIGHT: 1 MID: 3\r\n", ListIndexOutOfBounds},
    };
    for (const Row &r : rows) {
        LevelBackdrop backdrop;
        // VERTICES 9 leaves room after the four X lines, so the short X line is still read instead
        // of ignored as an extra one. The range of a wall index comes from the vertices read, not
        // from the number announced: index 4 fails here.
        const std::string text = " VERTICES 9\r\n X: 0 Z: 0\r\n X: 1 Z: 1\r\n X: 2 Z: 2\r\n"
                                 " X: 3 Z: 3\r\n"
            + Wall("0", "1") + r.line + Wall("1", "2");
        EXPECT_EQ(ErrorOf(backdrop, text), r.message) << r.name;
        // One wall and not two: the good wall after the bad line is not reached.
        EXPECT_EQ(backdrop.LEVItems.size(), 1u) << r.name;
        EXPECT_FALSE(backdrop.LEVLoaded) << r.name;
    }
}

TEST(ReadLEVText, AMalformedDecimalIsLenientAndUnixLineEndsRead)
{
    LevelBackdrop backdrop;
    // Reading a coordinate does not throw: abc gives 0, 2.5.5 gives the 2.5 in front of the second
    // point, and 1e1 is 10. The WALL line uses numbers as filler to bring -1 to word 26.
    ReadLEVText(backdrop,
                "VERTICES 1\nX: abc Z: 2.5.5\nX: 1e1 Z: -3\n"
                "WALL a 0 b 1 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 -1\n");
    ASSERT_EQ(backdrop.LEVItems.size(), 1u);
    EXPECT_EQ(backdrop.LEVItems[0].X1, 0.0);
    EXPECT_EQ(backdrop.LEVItems[0].Z1, 2.5);
    EXPECT_EQ(backdrop.LEVItems[0].X2, 10.0);
    EXPECT_EQ(backdrop.LEVItems[0].Z2, -3.0);
    EXPECT_FALSE(backdrop.LEVItems[0].Adjoined);
}

TEST(ReadLEVFile, AFileThatCannotBeOpenedLeavesAnEmptyBackdrop)
{
    LevelBackdrop backdrop;
    ReadLEVFile(backdrop, Level("BASICS.LEV"));
    QTemporaryDir dir;
    EXPECT_THROW(ReadLEVFile(backdrop, dir.filePath(QStringLiteral("none.lev"))), Error);
    // The walls of the first import are gone although the new file could not be opened, while
    // LEVLoaded keeps its value from that import. The flag alone does not tell whether there are
    // walls.
    EXPECT_TRUE(backdrop.LEVItems.empty());
    EXPECT_TRUE(backdrop.LEVLoaded);
    EXPECT_TRUE(FreeLevelBackdrop(backdrop));
    EXPECT_TRUE(backdrop.LEVLoaded);
}
