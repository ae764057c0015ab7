/*
 * These tests feed level text to readLevText() and level files to readLevFile(), then check the
 * walls and sectors that land in a LevelBackdrop and the exact wording of errors. Input is mostly
 * assembled in memory from wall() lines and vertex tables, with two real levels from the shared
 * data folder. Walls name vertices by index, so a vertex table has to come before the walls that
 * use it. On an error the walls read so far stay in the backdrop, which is why many tests look at
 * it after the exception. The later tests vary number spelling, blanks, cut-off points and piece
 * size, and expect the same results.
 */
#include "common/Error.h"
#include "common/NumberText.h"
#include "common/TextLineReader.h"
#include "level/LevelBackdrop.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <map>
#include <random>
#include <string>

using namespace kinora;

namespace {

QString level(const char *name)
{
    return QStringLiteral(KINORA_SHARED_DATA_DIR "/levels/") + QString::fromLatin1(name);
}

// A WALL line from vertex a to vertex b with word 26 (the adjoin) as given.
std::string wall(const char *a, const char *b, const char *adjoin = "-1")
{
    // The reader goes by word position: a is word 3, b is word 5 and adjoin is word 26, counting
    // WALL as word 1. Adding or dropping a word ahead of ADJOIN would shift the adjoin and break
    // the tests built on this line.
    return std::string("  WALL LEFT: ") + a + " RIGHT: " + b
        + " MID: 3 0.00 0.00 0 TOP: 0 0.00 0.00 0 BOT: 0 0.00 0.00 0 SIGN: -1 0.00 0.00 "
          "ADJOIN: "
        + adjoin + " MIRROR: -1 WALK: -1 FLAGS: 0 0 0 LIGHT: 0\r\n";
}

// VERTICES 3 is followed by four vertices on purpose, since the reader takes one line more than
// the announced number. Index 3 is therefore valid, and the "holds 4 vertices (0 to 3)" messages
// depend on it.
const std::string Square = " VERTICES 3\r\n"
                           "  X: 0.00 Z: 0.00 #  0\r\n"
                           "  X: 10.00 Z: 0.00 #  1\r\n"
                           "  X: 10.00 Z: 20.00 #  2\r\n"
                           "  X: -5.5 Z: 20.00 #  3\r\n";

// Returns the message of the Error thrown, or "read" when the text is accepted, so one EXPECT_EQ
// covers both outcomes. The backdrop is passed by reference so that the caller can inspect what
// was stored before the error.
std::string errorOf(LevelBackdrop &backdrop, const std::string &text)
{
    try {
        readLevText(backdrop, text);
    } catch (const Error &e) {
        return e.what();
    }
    return "read";
}

} // namespace

TEST(ReadLevFile, BasicsLevelHasFourPlainWallsOnLayerZero)
{
    LevelBackdrop backdrop;
    readLevFile(backdrop, level("BASICS.LEV"));
    EXPECT_TRUE(backdrop.levLoaded);
    // ASSERT rather than EXPECT, because the lines below index into the list and must not run on a
    // shorter one.
    ASSERT_EQ(backdrop.levItems.size(), 4u);
    const LevelWall &w = backdrop.levItems[0];
    EXPECT_EQ(w.x1, 224.0);
    EXPECT_EQ(w.z1, 272.0);
    EXPECT_EQ(w.x2, 224.0);
    EXPECT_EQ(w.z2, 336.0);
    EXPECT_FALSE(w.adjoined);
    EXPECT_EQ(w.layer, 0);
    const LevelWall &last = backdrop.levItems[3];
    EXPECT_EQ(last.x1, 288.0);
    EXPECT_EQ(last.z2, 272.0);
}

// The second file holds 99 walls: four on each of the layers -4 to -1, and 54 + 29 on layer 0. Had
// the four walls of the first import been kept, the size would be 103.
TEST(ReadLevFile, DispenseLevelWallsPerLayerAndASecondImportReplacesTheFirst)
{
    LevelBackdrop backdrop;
    backdrop.showLev = true;
    backdrop.drawLayer = -2;
    readLevFile(backdrop, level("BASICS.LEV"));
    readLevFile(backdrop, level("dispense.LEV"));
    ASSERT_EQ(backdrop.levItems.size(), 99u);
    std::map<std::pair<int, bool>, int> counts;
    for (const LevelWall &w : backdrop.levItems)
        ++counts[{w.layer, w.adjoined}];
    // Comparing whole maps also rules out pairs not listed here, such as an adjoined wall on a
    // layer below 0.
    const std::map<std::pair<int, bool>, int> expected
        = {{{-4, false}, 4}, {{-3, false}, 4}, {{-2, false}, 4},
           {{-1, false}, 4}, {{0, false}, 54}, {{0, true}, 29}};
    EXPECT_EQ(counts, expected);
    EXPECT_EQ(backdrop.levItems.front().x1, 372.0);
    EXPECT_EQ(backdrop.levItems.front().z2, 272.0);
    EXPECT_EQ(backdrop.levItems.back().x2, 284.0);
    EXPECT_EQ(backdrop.levItems.back().z2, 334.0);
    // The view's settings survive an import.
    EXPECT_TRUE(backdrop.showLev);
    EXPECT_EQ(backdrop.drawLayer, -2);
}

// The same text is read twice. Alone, it fails at its first wall, which has no vertex to join;
// with one X line put in front, that wall gets vertex 0 and all six walls are read.
TEST(ReadLevText, LayersVertexTablesAndAdjoins)
{
    LevelBackdrop backdrop;
    // Each piece covers one rule: words after the layer number are ignored, LAYERS does not stop
    // the reading, $2 is hexadecimal, and a line may end in LF alone. Every wall takes the layer
    // in force where it stands, so the walls after Square are on layer 2 and the last one is on
    // layer -7.
    const std::string text = wall("0", "0") // before any VERTICES: one vertex is taken
        + "LAYER 3 extra\r\n" + "LAYERS 2\r\n" + "  LAYER $2\n" + Square + wall("0", "1")
        + wall("1", "3", "5") + wall("3", "2", "-01") + wall("2", "0", "0") + "LAYER -7\r\n"
        + " VERTICES 0\r\n  X: 1 Z: 2\r\n  X: 3 Z: 4\r\n" + wall("0", "0");
    // The first line's vertex does not exist yet.
    EXPECT_EQ(errorOf(backdrop, text),
              "wall 0 joins vertex 0, but the vertex table holds 0 vertices");
    EXPECT_TRUE(backdrop.levItems.empty());

    LevelBackdrop ok;
    // With no VERTICES line before it, this X line still fills one place, so wall 0 runs from (7,
    // 8) to (7, 8). The later VERTICES line starts a new table: wall 1 begins at x 0, not 7.
    readLevText(ok, "X: 7 Z: 8\r\n" + text);
    ASSERT_EQ(ok.levItems.size(), 6u);
    EXPECT_EQ(ok.levItems[0].x1, 7.0);
    EXPECT_EQ(ok.levItems[0].z2, 8.0);
    EXPECT_EQ(ok.levItems[0].layer, 0);
    const LevelWall &w1 = ok.levItems[1];
    EXPECT_EQ(w1.layer, 2);
    EXPECT_EQ(w1.x1, 0.0);
    EXPECT_EQ(w1.x2, 10.0);
    EXPECT_FALSE(w1.adjoined);
    const LevelWall &w2 = ok.levItems[2];
    EXPECT_EQ(w2.x2, -5.5); // index 3: the announced size plus one
    EXPECT_EQ(w2.z2, 20.0);
    EXPECT_TRUE(w2.adjoined);
    // The adjoin word here is "-01". It equals -1 as a number but still counts as adjoined, so the
    // test for "no adjoin" goes by the spelling "-1".
    EXPECT_TRUE(ok.levItems[3].adjoined);
    // Adjoin 0 is a real adjoin; a check for "greater than zero" would lose it.
    EXPECT_TRUE(ok.levItems[4].adjoined);
    const LevelWall &w5 = ok.levItems[5];
    EXPECT_EQ(w5.layer, -7);
    EXPECT_EQ(w5.x1, 1.0); // VERTICES 0 still takes one line, not the second
    EXPECT_TRUE(ok.levLoaded);
}

// VERTICES 0 takes one vertex line and the second is skipped without an error. Joining vertex 1
// then fails, and the message uses the singular "1 vertex".
TEST(ReadLevText, ExtraXLinesAreIgnored)
{
    LevelBackdrop backdrop;
    readLevText(backdrop, " VERTICES 0\r\nX: 1 Z: 1\r\nX: 2 Z: 2\r\n" + wall("0", "0"));
    ASSERT_EQ(backdrop.levItems.size(), 1u);
    EXPECT_EQ(backdrop.levItems[0].x1, 1.0);
    LevelBackdrop second;
    EXPECT_EQ(errorOf(second, " VERTICES 0\r\nX: 1 Z: 1\r\nX: 2 Z: 2\r\n" + wall("0", "1")),
              "wall 0 joins vertex 1, but the vertex table holds 1 vertex (0 to 0)");
}

TEST(ReadLevText, MalformedLinesStopAndKeepTheWallsBefore)
{
    struct Row
    {
        const char *name;
        std::string line;
        std::string message;
    };
    // Each line is placed between two good walls and has to stop the reading with exactly this
    // message. In the row with "7" and "x", index 7 is outside the table, yet the complaint is
    // about "x": both words are converted before either is checked against the table.
    const Row rows[] = {
        {"layer not an integer", "LAYER 1.5\r\n", "'1.5' is not a valid integer value"},
        {"vertices alone", "VERTICES\r\n",
         "expected the number of vertices after VERTICES, found the end of the line"},
        {"vertices not an integer", "VERTICES four\r\n", "'four' is not a valid integer value"},
        {"short X line", "X: 1 Z:\r\n",
         "expected the X and Z of vertex 4 (X: x Z: z), found only 3 words and the end of the "
         "line"},
        {"wall index not an integer", wall("0", "1.0"), "'1.0' is not a valid integer value"},
        {"wall index beyond the table", wall("0", "4"),
         "wall 1 joins vertex 4, but the vertex table holds 4 vertices (0 to 3)"},
        {"negative wall index", wall("-1", "0"),
         "wall 1 joins vertex -1, but the vertex table holds 4 vertices (0 to 3)"},
        {"both indexes are converted first", wall("7", "x"), "'x' is not a valid integer value"},
        {"short wall line", "WALL LEFT: 0 RIGHT: 1 MID: 3\r\n",
         "expected the 26 words of wall 1 (its vertices in words 3 and 5, its adjoin in 26), "
         "found only 7 words and the end of the line"},
    };
    for (const Row &r : rows) {
        LevelBackdrop backdrop;
        // Nine vertices are announced but four are given, so the table is still open when the bad
        // line comes. That is why the short X line is reported as vertex 4 instead of being
        // skipped as an extra line.
        const std::string text = " VERTICES 9\r\n X: 0 Z: 0\r\n X: 1 Z: 1\r\n X: 2 Z: 2\r\n"
                                 " X: 3 Z: 3\r\n"
            + wall("0", "1") + r.line + wall("1", "2");
        EXPECT_EQ(errorOf(backdrop, text), r.message) << r.name;
        // One wall means that the wall before the bad line was kept and the one after it was not
        // read.
        EXPECT_EQ(backdrop.levItems.size(), 1u) << r.name;
        // levLoaded is still false after an error in a fresh backdrop, though it already holds a
        // wall.
        EXPECT_FALSE(backdrop.levLoaded) << r.name;
    }
}

TEST(ReadLevText, AMalformedDecimalIsLenientAndUnixLineEndsRead)
{
    LevelBackdrop backdrop;
    // Coordinates are lenient where indexes and layers are strict: "abc" gives 0, "2.5.5" gives
    // 2.5 and "1e1" gives 10. The wall line has "a" and "b" in place of its labels and is still
    // accepted, since the vertices are taken from words 3 and 5 whatever stands around them.
    readLevText(backdrop,
                "VERTICES 1\nX: abc Z: 2.5.5\nX: 1e1 Z: -3\n"
                "WALL a 0 b 1 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 -1\n");
    ASSERT_EQ(backdrop.levItems.size(), 1u);
    EXPECT_EQ(backdrop.levItems[0].x1, 0.0);
    EXPECT_EQ(backdrop.levItems[0].z1, 2.5);
    EXPECT_EQ(backdrop.levItems[0].x2, 10.0);
    EXPECT_EQ(backdrop.levItems[0].z2, -3.0);
    EXPECT_FALSE(backdrop.levItems[0].adjoined);
}

// Vertex words are read in place, most of them without the general conversion: each value must
// be the very double that strToFloatLenient() gives for its word, whatever its digits.
TEST(ReadLevText, VertexValuesAreThoseOfTheLenientConversionToTheBit)
{
    // The fixed seed gives the same words on every run, so a failure can be repeated.
    std::mt19937 rng(27);
    const auto digits = [&](int n) {
        std::string out;
        for (int i = 0; i < n; ++i)
            out += char('0' + rng() % 10);
        return out;
    };
    // Three of the nine tails are empty, so about a third of the words stay plain decimals. The
    // others add valid exponents, an exponent without digits and trailing characters that do not
    // belong to a number.
    const char *const tails[] = {"", "", "", "e3", "E-2", "e", "x", ".5", "-"};
    // Hand-picked edge cases: signed zero, a missing digit on either side of the point, a sign or
    // point alone, exponents beyond the range of a double, and digit counts around the limit of
    // exact integers. 999999999999999 is below 2^53 and 9999999999999999 is above it.
    std::vector<std::string> words = {"-0.00",
                                      "+0",
                                      "0",
                                      ".5",
                                      "5.",
                                      "-.25",
                                      ".",
                                      "-",
                                      "+",
                                      "1e400",
                                      "-1e-400",
                                      "999999999999999",
                                      "9999999999999999",
                                      "0.1000000000000001",
                                      "000000000000012.5"};
    for (int i = 0; i < 4000; ++i) {
        std::string word = rng() % 3 == 0 ? "-" : rng() % 8 == 0 ? "+" : "";
        word += digits(int(rng() % 10));
        if (rng() % 4 != 0)
            word += "." + digits(int(rng() % 12));
        word += tails[rng() % std::size(tails)];
        // Sign, digits, point and tail can all come out empty. An empty word would vanish between
        // the blanks and move the following words up, so "0" takes its place.
        words.push_back(word.empty() ? "0" : word);
    }
    std::string text = "VERTICES " + std::to_string(words.size()) + "\r\n";
    // Word i is the X of vertex i and the Z of vertex size - 1 - i, so each word is read once in
    // each position.
    for (std::size_t i = 0; i < words.size(); ++i)
        text += "  X: " + words[i] + " Z: " + words[words.size() - 1 - i] + "\r\n";
    // One wall per vertex, starting at vertex i, makes the coordinates visible: levItems[i] holds
    // vertex i in x1 and z1.
    for (std::size_t i = 0; i < words.size(); ++i)
        text += wall(std::to_string(i).c_str(), "0");
    LevelBackdrop backdrop;
    readLevText(backdrop, text);
    ASSERT_EQ(backdrop.levItems.size(), words.size());
    // Comparing bit patterns tells -0.0 from 0.0, which == treats as equal, and would let two
    // identical NaNs match.
    const auto bits = [](double v) {
        return std::bit_cast<std::uint64_t>(v);
    };
    for (std::size_t i = 0; i < words.size(); ++i) {
        const LevelWall &w = backdrop.levItems[i];
        EXPECT_EQ(bits(w.x1), bits(strToFloatLenient(words[i]))) << words[i];
        EXPECT_EQ(bits(w.z1), bits(strToFloatLenient(words[words.size() - 1 - i])))
            << words[words.size() - 1 - i];
    }
}

// Wall lines are read in place, sixteen bytes at a time: words found wherever blanks (spaces,
// tabs, runs of them) put them, and a line of 25 words refused as before.
TEST(ReadLevText, WallWordsAreFoundWhereverTheBlanksPutThem)
{
    const std::string square
        = " VERTICES 4\r\n X: 0 Z: 0\r\n X: 1 Z: 0\r\n X: 1 Z: 1\r\n X: 0 Z: 1\r\n";
    // pad drives every variation by remainders with different periods: the gap after WALL is 1 to
    // 17 blanks, the filler words grow by 0 to 4 letters and the later gaps are 1 to 3 blanks.
    // Word starts thus fall at many different offsets within a sixteen-byte block.
    for (int pad = 0; pad < 40; ++pad) {
        SCOPED_TRACE("pad " + std::to_string(pad));
        // Words of every length at every place of the blocks.
        std::string line = "WALL" + std::string(std::size_t(pad % 17) + 1, pad % 2 ? '\t' : ' ');
        // "+0001" and "1" are the same index in different lengths, and "$2" below is index 2. Each
        // wall must therefore run from vertex 1 at (1, 0) to vertex 2 at (1, 1), whatever pad is.
        const char *left = pad % 3 ? "1" : "+0001";
        for (int word = 2; word <= 26; ++word) {
            std::string w = word == 3 ? left : word == 5 ? "$2" : word == 26 ? "7" : "-1";
            // The filler words become things like "-1xxx", which are not integers. They must be
            // stepped over without being converted.
            if (word != 3 && word != 5 && word != 26)
                w += std::string(std::size_t((word * pad) % 5), 'x');
            line += w
                + std::string(std::size_t((word + pad) % 3) + 1, (word + pad) % 4 ? ' ' : '\t');
        }
        // For odd pads the line break follows word 26 directly; for even pads blanks remain
        // between them. Both endings have to count 26 words.
        if (pad % 2)
            line.resize(line.find_last_not_of(" \t") + 1); // word 26 ends the line
        LevelBackdrop backdrop;
        // The second copy has two words after the adjoin, which must be ignored.
        readLevText(backdrop, square + line + "\r\n" + line + " 27 28\r\n");
        ASSERT_EQ(backdrop.levItems.size(), 2u);
        for (const LevelWall &w : backdrop.levItems) {
            EXPECT_EQ(w.x1, 1.0);
            EXPECT_EQ(w.z1, 0.0);
            EXPECT_EQ(w.x2, 1.0);
            EXPECT_EQ(w.z2, 1.0);
            EXPECT_TRUE(w.adjoined);
        }

        // The inner search finds word 26, the single character 7, and the outer one the blank in
        // front of it. Cutting there leaves 25 words, possibly with blanks at the end that must
        // not count as another word.
        const std::string shortLine
            = line.substr(0, line.find_last_of(" \t", line.find_last_not_of(" \t")));
        LevelBackdrop refused;
        EXPECT_EQ(errorOf(refused, square + shortLine + "\r\n"),
                  "expected the 26 words of wall 0 (its vertices in words 3 and 5, its adjoin in "
                  "26), found only 25 words and the end of the line");
    }
}

// The walls join the vertex table of the last VERTICES line, even across a SECTOR line, while
// each sector keeps the vertices read after its own SECTOR line.
TEST(ReadLevText, TheVertexTableOutlastsASectorLine)
{
    LevelBackdrop backdrop;
    // VERTICES 2 is filled across two sectors: index 0 is (1, 2) from sector 1 and index 1 is (3,
    // 4) from sector 2. Sector 3 has no vertices of its own, yet its wall can join both.
    readLevText(backdrop,
                "SECTOR 1\r\n VERTICES 2\r\n X: 1 Z: 2\r\nSECTOR 2\r\n X: 3 Z: 4\r\n"
                    + wall("0", "1") + "SECTOR 3\r\n" + wall("1", "0"));
    ASSERT_EQ(backdrop.levItems.size(), 2u);
    EXPECT_EQ(backdrop.levItems[0].x1, 1.0);
    EXPECT_EQ(backdrop.levItems[0].z2, 4.0);
    EXPECT_EQ(backdrop.levItems[1].x1, 3.0);
    ASSERT_EQ(backdrop.sectors.size(), 3u);
    EXPECT_EQ(backdrop.sectors[0].vertices.size(), 1u);
    ASSERT_EQ(backdrop.sectors[1].vertices.size(), 1u);
    EXPECT_EQ(backdrop.sectors[1].vertices[0].x, 3.0);
    EXPECT_TRUE(backdrop.sectors[2].vertices.empty());
    EXPECT_EQ(backdrop.sectors[1].walls.size(), 1u);
    EXPECT_EQ(backdrop.sectors[2].walls.size(), 1u);
}

TEST(ReadLevFile, AFileThatCannotBeOpenedLeavesAnEmptyBackdrop)
{
    LevelBackdrop backdrop;
    readLevFile(backdrop, level("BASICS.LEV"));
    QTemporaryDir dir;
    EXPECT_THROW(readLevFile(backdrop, dir.filePath(QStringLiteral("none.lev"))), Error);
    EXPECT_TRUE(backdrop.levItems.empty());
    // The flag keeps its value from the first import although the list is now empty, and
    // freeLevelBackdrop() leaves it alone too. A true levLoaded is therefore no sign that there
    // are walls.
    EXPECT_TRUE(backdrop.levLoaded);
    freeLevelBackdrop(backdrop);
    EXPECT_TRUE(backdrop.levLoaded);
}

TEST(ReadLEVFile, AnErrorOfALineNamesTheFileAndTheLine)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bad.lev"));
    struct Row
    {
        std::string text;
        std::string message;
    } rows[] = {
        {"LEV 2.1\r\n\r\n" + Square + wall("0", "9"),
         ", line 8: wall 0 joins vertex 9, but the vertex table holds 4 vertices (0 to 3)"},
        {"LEV 2.1\nLAYER " + std::string(1000, 'x') + "\n",
         ", line 2: '" + std::string(40, 'x') + "\xE2\x80\xA6' is not a valid integer value"},
    };
    for (const Row &row : rows) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(row.text.data(), qint64(row.text.size()));
        // Closing flushes the bytes to disk before readLevFile() opens the same path.
        f.close();
        LevelBackdrop backdrop;
        try {
            readLevFile(backdrop, path);
            // Without this, a level that read with no error would pass the test unnoticed.
            ADD_FAILURE() << "read";
        } catch (const Error &e) {
            EXPECT_EQ(std::string(e.what()),
                      QDir::toNativeSeparators(path).toStdString() + row.message);
        }
    }
}

// A level cut off anywhere used to say "List index out of bounds", or nothing at all when the cut
// fell between two lines: the error says what the line should have held.
TEST(ReadLevFile, ACutOffLevelSaysWhatWasExpected)
{
    const std::string room = "LEV 2.1\r\nNUMSECTORS 1\r\nSECTOR 12\r\n NAME room\r\n"
                             " FLOOR ALTITUDE 0.00\r\n CEILING ALTITUDE -8.00\r\n LAYER 0\r\n"
                             " VERTICES 4\r\n  X: 0.00 Z: 0.00\r\n  X: 10.00 Z: 0.00\r\n"
                             "  X: 10.00 Z: 10.00\r\n  X: 0.00 Z: 10.00\r\n WALLS 4\r\n"
        + wall("0", "1") + wall("1", "2") + wall("2", "3") + wall("3", "0");
    const auto cutAfter = [&](const std::string &text, int occurrence) {
        std::size_t at = 0;
        for (int k = 0; k < occurrence; ++k)
            at = room.find(text, at) + text.size();
        return room.substr(0, at);
    };
    // A cut inside a line is blamed on that line and counts its words. A cut between lines is
    // blamed on the last line present and counts the vertices or walls that arrived against the
    // number announced.
    struct Row
    {
        const char *name;
        std::string text;
        std::string message; // empty: the level reads
    } rows[] = {
        {"whole", room, ""},
        {"in a vertex line", cutAfter("X: 10.00 Z:", 2),
         ", line 11: expected the X and Z of vertex 2 of sector 12 (X: x Z: z), found only 3 "
         "words and the end of the file"},
        {"between vertex lines", cutAfter("\r\n", 10),
         ", line 10: expected the 4 vertices of sector 12, found 2 and the end of the file"},
        {"in a wall line", cutAfter("MID: 3 0.00", 2),
         ", line 15: expected the 26 words of wall 1 of sector 12 (its vertices in words 3 and 5, "
         "its adjoin in 26), found only 8 words and the end of the file"},
        {"between wall lines", cutAfter("\r\n", 15),
         ", line 15: expected the 4 walls of sector 12, found 2 and the end of the file"},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cut.lev"));
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(row.text.data(), qint64(row.text.size()));
        f.close();
        LevelBackdrop backdrop;
        std::string error;
        try {
            readLevFile(backdrop, path);
        } catch (const Error &e) {
            error = e.what();
        }
        if (row.message.empty()) {
            EXPECT_EQ(error, "");
            EXPECT_EQ(backdrop.levItems.size(), 4u);
        } else {
            EXPECT_EQ(error, QDir::toNativeSeparators(path).toStdString() + row.message);
        }
    }
}

// A level read in pieces of whole lines (down to one byte, which cuts after every line break)
// reads as the whole text: the walls and sectors, and each error at the same line with the same
// words, "the end of the file" only where the text ends (not at a Ctrl-Z).
TEST(ReadLevText, PiecesOfAnySizeReadAsTheWholeText)
{
    const std::string room
        = "LEV 2.1\r\nSECTOR 12\r\n NAME room\r\n FLOOR ALTITUDE 1.50\r\n"
          " LAYER 2\r\n VERTICES 4\r\n  X: 0.00 Z: 0.00\r\n  X: 10.00 Z: 0.00\r\n"
          "  X: 10.00 Z: 10.00\r\n  X: 0.00 Z: 10.00\r\n WALLS 4\r\n"
        + wall("0", "1", "3") + wall("1", "2") + wall("2", "3") + wall("3", "0")
        + "SECTOR 13\r\n LAYER -1\r\n" + Square + " WALLS 2\r\n" + wall("0", "1") + wall("2", "3");
    // The texts cover a full read and several ways to fail, because pieces must not change an
    // error's wording or place any more than the walls.
    const std::string texts[] = {
        room,
        room.substr(0, room.size() - 100), // cut in a wall line
        room.substr(0, room.find("SECTOR 13")), // between lines, walls missing
        room.substr(0, room.size() - 100) + "\x1A" + wall("0", "1"), // a Ctrl-Z in a wall line
        room + "WALL LEFT: 0 RIGHT: 1\n" + wall("0", "1"), // a short wall line, LF alone
    };
    // The generic parameter lets one lambda call readLevText() with a whole string or with
    // TextPieces. The offset is added to the message so that an error with the right words at the
    // wrong place still differs.
    const auto read = [](auto &&text, LevelBackdrop &backdrop) {
        try {
            readLevText(backdrop, text);
        } catch (const TextLineError &e) {
            return std::string(e.what()) + " at " + std::to_string(e.offset());
        }
        return std::string("read");
    };
    for (const std::string &text : texts) {
        LevelBackdrop whole;
        const std::string expected = read(std::string_view(text), whole);
        for (const std::size_t pieceSize : {std::size_t(1), std::size_t(13), text.size()}) {
            SCOPED_TRACE(expected + ", pieces of " + std::to_string(pieceSize));
            // The callback copies at most size bytes from offset and returns how many it gave. The
            // offset is limited to the text's length, so a request at or past the end yields 0
            // instead of reading beyond the string.
            TextPieces pieces(
                [&text](qint64 offset, char *buffer, qint64 size) {
                    const auto at = std::min(text.size(), std::size_t(offset));
                    const std::size_t n = std::min(text.size() - at, std::size_t(size));
                    std::copy_n(text.data() + at, n, buffer);
                    return qint64(n);
                },
                qint64(text.size()), pieceSize);
            LevelBackdrop backdrop;
            EXPECT_EQ(read(pieces, backdrop), expected);
            EXPECT_EQ(backdrop.levLoaded, whole.levLoaded);
            // This runs for the failing texts too: the walls stored before an error must also
            // agree. The sizes are asserted first because the loop indexes both lists.
            ASSERT_EQ(backdrop.levItems.size(), whole.levItems.size());
            for (std::size_t k = 0; k < whole.levItems.size(); ++k) {
                const LevelWall &a = backdrop.levItems[k];
                const LevelWall &b = whole.levItems[k];
                EXPECT_TRUE(a.x1 == b.x1 && a.z1 == b.z1 && a.x2 == b.x2 && a.z2 == b.z2
                            && a.layer == b.layer && a.adjoined == b.adjoined);
            }
            ASSERT_EQ(backdrop.sectors.size(), whole.sectors.size());
            for (std::size_t k = 0; k < whole.sectors.size(); ++k) {
                EXPECT_EQ(backdrop.sectors[k].name, whole.sectors[k].name);
                EXPECT_EQ(backdrop.sectors[k].layer, whole.sectors[k].layer);
                EXPECT_EQ(backdrop.sectors[k].floorAltitude, whole.sectors[k].floorAltitude);
                EXPECT_EQ(backdrop.sectors[k].vertices.size(), whole.sectors[k].vertices.size());
                EXPECT_EQ(backdrop.sectors[k].walls.size(), whole.sectors[k].walls.size());
            }
        }
    }
}
