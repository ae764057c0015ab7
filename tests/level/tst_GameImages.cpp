/*
 * Checks the readers of textures, palettes and colour maps on files built in memory by the test
 * support. Good files come in several encodings of one small picture and must all give the same
 * texels. Damaged ones are made by changing, cutting or misdeclaring a few bytes, and each must be
 * refused with an error holding the expected text, in most cases with the offset of the fault.
 */
#include "common/Error.h"
#include "level/GameImages.h"
#include "support/GameImageBytes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace kinora {
namespace {

using namespace testimage;

// Borrows the bytes without copying them. A temporary array lives until the end of the full
// expression, which is enough for a reader called in it, but the view must not be kept longer.
std::string_view view(const QByteArray &b)
{
    return {b.constData(), std::size_t(b.size())};
}

// A 3 x 4 texture with a run of colour 0 and a repeated texel in it.
const Columns sample {{1, 2, 3, 4}, {0, 0, 0, 9}, {7, 7, 7, 7}};

// The sample is indexed by column first, then by height from the bottom, as texel is. The size is
// asserted before any texel is asked for.
void expectSample(const GameTexture &t)
{
    ASSERT_EQ(t.width, 3);
    ASSERT_EQ(t.height, 4);
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 4; ++y)
            EXPECT_EQ(t.texel(x, y), sample[std::size_t(x)][std::size_t(y)]) << x << "," << y;
}

TEST(GameTexture, ReadsPlainRleAndRle0ColumnsBottomUp)
{
    expectSample(readGameTexture(view(plainBm(sample))));
    expectSample(readGameTexture(view(packedBm(sample, false))));
    expectSample(readGameTexture(view(packedBm(sample, true))));
    EXPECT_FALSE(readGameTexture(view(plainBm(sample))).transparent);
    EXPECT_TRUE(readGameTexture(view(plainBm(sample, true))).transparent);
}

TEST(GameTexture, RepeatedRunsFillTheColumn)
{
    // RLE: a count of 128 + n repeats the next byte n times.
    QByteArray data;
    // These two bytes, 132 and 5, make one run of four texels of colour 5, exactly the height of a
    // column.
    data.append(char(128 + 4));
    data.append(char(5));
    QByteArray b = bmHeader(1, 4, 1, std::uint32_t(data.size()));
    b.append(data);
    // The table of column starts follows the packed data, one 32-bit number per column, counted
    // from the end of the header.
    appendU32(b, 0);
    b[4] = 2; // two columns sharing one run: still one column's worth each
    appendU32(b, 0);
    const GameTexture t = readGameTexture(view(b));
    ASSERT_EQ(t.width, 2);
    for (int x = 0; x < 2; ++x)
        for (int y = 0; y < 4; ++y)
            EXPECT_EQ(t.texel(x, y), 5);
}

TEST(GameTexture, TakesTheFirstFrameOfSeveral)
{
    // The second frame differs in size as well as in colours, so a mix-up of the two shows in
    // either.
    const Columns second {{40, 41}, {42, 43}};
    expectSample(readGameTexture(view(multiBm({sample, second}))));
}

TEST(GameImages, ReadsPaletteAndColourMap)
{
    const QByteArray pal = palette([](int i) { return std::array<int, 3> {i % 64, 63, 0}; });
    const GamePalette p = readGamePalette(view(pal));
    // The expected values hold alpha, red, green and blue from the top byte down, with alpha ff.
    // Colour 0 is {0, 63, 0}; in colour 1 the red of 1 spreads to 4.
    EXPECT_EQ(p.colours[0], 0xff00ff00u); // 63 spreads to 255
    EXPECT_EQ(p.colours[1], 0xff04ff00u);
    EXPECT_EQ(p.colours[63], 0xffffff00u);
    const ColourMap map
        = readColourMap(view(colourMap([](int light, int i) { return (light + i) & 0xff; })));
    EXPECT_EQ(map.shade(0, 7), 7);
    // The sum of 281 wraps to 25 in a byte. The other check has the light at 0, so together they
    // show that light and colour are not exchanged.
    EXPECT_EQ(map.shade(31, 250), (31 + 250) & 0xff);
}

// One damaged file. The message need only be a part of the error's text.
struct BadImage
{
    const char *what;
    QByteArray bytes;
    const char *message;
};

// Takes the array by value, so the caller's bytes stay as they are. The place must lie inside the
// array.
QByteArray withByte(QByteArray b, qsizetype at, char value)
{
    b[at] = value;
    return b;
}

TEST(GameImages, RefusesDamagedFilesSayingWhereAndWhat)
{
    // The header alone claims 65535 x 65535 = 4,294,836,225 texels, so the claim has to be refused
    // before memory is taken for it.
    QByteArray huge = bmHeader(65535, 65535, 0, 0);
    QByteArray hugePacked = bmHeader(65535, 65535, 1, 0);
    // A complete column table, four bytes a column, leaves the size as the only thing to complain
    // about.
    hugePacked.append(QByteArray(qsizetype(65535) * 4, '\0'));
    QByteArray overflow = packedBm({{1, 2}, {3, 4}}, false);
    overflow[32] = char(3); // a literal run of 3 in a column of 2
    // The declared data is 2 bytes: a literal run of 3 and a single texel. The run fits the column
    // of 4, but its other texels would come from the column table behind the data.
    QByteArray pastData = bmHeader(2, 4, 1, 2);
    pastData.append(char(3));
    pastData.append(char(1));
    appendU32(pastData, 0);
    appendU32(pastData, 0);
    QByteArray badStart = packedBm({{1, 2}, {3, 4}}, false);
    // The start counts from the end of the 32-byte header, so 100 gives the offset 132 that the
    // message names.
    badStart[badStart.size() - 4] = char(100); // the second column starts past the data
    QByteArray multiNone = multiBm({sample});
    multiNone[10] = 0;
    const std::vector<BadImage> cases {
        {"a BM shorter than its header", QByteArray("BM \x1e", 4),
         "offset 4: the file ends inside the 32-byte header"},
        {"no BM", withByte(plainBm(sample), 0, 'X'), "offset 0: this is no BM texture"},
        {"a plain BM of 65,535 x 65,535", huge,
         "offset 4: the texture claims 65535 x 65535 texels"},
        {"a packed BM of 65,535 x 65,535", hugePacked,
         "offset 4: the texture claims 65535 x 65535 texels"},
        {"a BM of no width", bmHeader(0, 4, 0, 0), "offset 4: the texture is 0 x 4 texels"},
        {"texels cut short", plainBm(sample).left(40),
         "offset 40: the file ends inside the texels"},
        {"unknown compression", withByte(plainBm(sample), 14, 5),
         "offset 14: unknown compression 5"},
        {"no column table", packedBm(sample, false).left(40), "lies outside the file"},
        {"a run overflowing its column", overflow,
         "offset 32: a run of column 0 overflows the column"},
        {"a run past the data", pastData, "column 0 runs past the texture's data"},
        {"a column starting past the data", badStart,
         "offset 132: column 1 runs past the texture's data"},
        {"several frames, none", multiNone, "the BM holds no frames"},
        {"several frames, the first outside", multiBm({sample}).left(40), "lies outside the file"},
    };
    for (const BadImage &c : cases) {
        try {
            readGameTexture(view(c.bytes));
            ADD_FAILURE() << c.what << ": read";
        } catch (const Error &e) {
            EXPECT_THAT(e.what(), testing::HasSubstr(c.message)) << c.what;
        }
    }
    // The palette and colour map readers, whose files have no parts to get wrong but their size
    // and values.
    QByteArray bright = palette([](int) { return std::array<int, 3> {1, 2, 3}; });
    // Byte 16 is the green of colour 5, and 64 is the first value too high for a palette.
    bright[3 * 5 + 1] = char(64);
    // Returns "read" when nothing is thrown, so a damaged file that gets accepted shows up as a
    // plain mismatch of texts.
    const auto messageOf = [](auto reader, const QByteArray &bytes) {
        try {
            reader(view(bytes));
        } catch (const Error &e) {
            return std::string(e.what());
        }
        return std::string("read");
    };
    EXPECT_EQ(messageOf(readGamePalette, bright), "offset 16: colour 5 has the value 64, above 63");
    EXPECT_EQ(messageOf(readGamePalette, QByteArray(700, '\0')),
              "offset 700: the file ends after 700 bytes; a palette holds 768");
    EXPECT_EQ(messageOf(readColourMap, QByteArray(8000, '\0')),
              "offset 8000: the file ends after 8000 bytes; a colour map holds 8192");
}

} // namespace
} // namespace kinora
