/*
 * Decodes palettes, colour maps and BM textures from the bytes of a whole file. For a texture,
 * readGameTexture() checks the signature and lets the header choose between a plain, a packed and
 * a several-frame layout, each with its own helper. The small byte readers do not check bounds, so
 * the code calling them must first prove that the offset lies inside the data. Every refusal goes
 * through fail(), which puts the offset in front of the message.
 */
#include "level/GameImages.h"

#include "common/Error.h"

#include <string>

namespace kinora {

namespace {

// Of this header the code reads the width at 4, the height at 6, the number of frames at 10, the
// flags at 12, the compression at 14 and the packed data's size at 16.
constexpr std::size_t BmHeaderSize = 32;
constexpr std::size_t SubBmHeaderSize = 28;

// Being noreturn, it lets the checks below rely on their condition afterwards without a return of
// their own.
[[noreturn]] void fail(std::size_t offset, const std::string &what)
{
    throw Error("offset " + std::to_string(offset) + ": " + what);
}

std::uint32_t u8At(std::string_view b, std::size_t at)
{
    // char may be signed: without the cast a byte of 0xFF would widen to 0xFFFFFFFF instead of
    // 255.
    return static_cast<unsigned char>(b[at]);
}

std::uint32_t u16At(std::string_view b, std::size_t at)
{
    // Low byte first: the bytes 40 01 (hex) give 0x0140, which is 320.
    return u8At(b, at) | u8At(b, at + 1) << 8;
}

std::uint32_t u32At(std::string_view b, std::size_t at)
{
    return u16At(b, at) | u16At(b, at + 2) << 16;
}

void checkSize(int width, int height, std::size_t at)
{
    if (width < 1 || height < 1)
        fail(at,
             "the texture is " + std::to_string(width) + " x " + std::to_string(height)
                 + " texels");
    // The product is taken in 64 bits, since 65535 x 65535 does not fit an int. A texture of 4096
    // x 4096 is exactly at the limit and passes.
    if (std::int64_t(width) * height > MaxTextureTexels)
        fail(at,
             "the texture claims " + std::to_string(width) + " x " + std::to_string(height)
                 + " texels, more than " + std::to_string(MaxTextureTexels));
}

// Columns stored whole, one after another, from `at` on.
GameTexture plainTexture(std::string_view b, std::size_t at, int width, int height)
{
    const std::size_t count = std::size_t(width) * std::size_t(height);
    // The first test must come before the subtraction, which is unsigned and would wrap round to a
    // huge number if at lay past the end.
    if (b.size() < at || b.size() - at < count)
        fail(b.size(),
             "the file ends inside the texels (" + std::to_string(count) + " from offset "
                 + std::to_string(at) + ")");
    GameTexture t;
    t.width = width;
    t.height = height;
    t.texels.assign(b.begin() + std::ptrdiff_t(at), b.begin() + std::ptrdiff_t(at + count));
    return t;
}

// Columns packed in runs: a count byte below 128 is followed by that many texels; a count of 128
// or more stands for count - 128 texels, a repeated texel that follows (RLE) or colour 0
// (RLE0). A table of each column's start, relative to the end of the header, follows the data.
GameTexture packedTexture(std::string_view b, int width, int height, bool zeroRuns,
                          std::uint32_t dataSize)
{
    const std::size_t table = BmHeaderSize + std::size_t(dataSize);
    // Four bytes per column. Once this holds, the u32At() calls on the table below stay inside the
    // file.
    if (table > b.size() || b.size() - table < std::size_t(width) * 4)
        fail(BmHeaderSize,
             "the table of column starts (" + std::to_string(width * 4) + " bytes at offset "
                 + std::to_string(table) + ") lies outside the file");
    GameTexture t;
    t.width = width;
    t.height = height;
    t.texels.assign(std::size_t(width) * std::size_t(height), 0);
    // The table begins where the data ends, so stopping here keeps a run from reading column
    // starts as texels.
    const std::size_t dataEnd = table;
    for (int x = 0; x < width; ++x) {
        // The start comes from the file unchecked; the test at the top of the loop refuses one
        // that lies past the data.
        std::size_t p = BmHeaderSize + u32At(b, table + std::size_t(x) * 4);
        std::uint8_t *out = t.texels.data() + std::size_t(x) * std::size_t(height);
        int y = 0;
        // A column ends when it is full, not at a marker. With a height of 5, the bytes 2, 7, 9,
        // 131, 4 give 7, 9, 4, 4, 4 in RLE; in RLE0 the bytes 2, 7, 9, 131 give 7, 9, 0, 0, 0.
        while (y < height) {
            if (p >= dataEnd)
                fail(p, "column " + std::to_string(x) + " runs past the texture's data");
            // p moves on even for a run of no texels (0 or 128), so the loop cannot stall: it
            // fills the column or reaches dataEnd.
            const std::uint32_t count = u8At(b, p++);
            if (count < 128) {
                if (count > std::uint32_t(height - y))
                    fail(p - 1, "a run of column " + std::to_string(x) + " overflows the column");
                // p is at most dataEnd here, because it was below it before the count byte was
                // read, so the difference cannot wrap.
                if (dataEnd - p < count)
                    fail(p, "column " + std::to_string(x) + " runs past the texture's data");
                for (std::uint32_t i = 0; i < count; ++i)
                    out[y++] = static_cast<std::uint8_t>(u8At(b, p++));
                continue;
            }
            const std::uint32_t n = count - 128;
            if (n > std::uint32_t(height - y))
                fail(p - 1, "a run of column " + std::to_string(x) + " overflows the column");
            std::uint8_t value = 0;
            if (!zeroRuns) {
                if (p >= dataEnd)
                    fail(p, "column " + std::to_string(x) + " runs past the texture's data");
                value = static_cast<std::uint8_t>(u8At(b, p++));
            }
            for (std::uint32_t i = 0; i < n; ++i)
                out[y++] = value;
        }
    }
    return t;
}

// The first frame of a BM of several: after the header a frame rate byte, a byte 2, a table of
// each frame's offset (relative to the end of those two bytes) and each frame with a header of
// its own, its texels stored plain.
GameTexture firstFrame(std::string_view b, std::uint32_t frames)
{
    const std::size_t base = BmHeaderSize + 2;
    if (frames < 1)
        fail(10, "the BM holds no frames");
    // Only the first entry of the table is needed, so only its four bytes are required.
    if (b.size() < base + 4)
        fail(b.size(), "the file ends before the table of frames");
    // Offsets count from byte 34: an entry of 8 puts the frame's header at 42.
    const std::size_t at = base + std::size_t(u32At(b, base));
    if (at > b.size() || b.size() - at < SubBmHeaderSize)
        fail(base,
             "the first frame's header (at offset " + std::to_string(at)
                 + ") lies outside the file");
    const int width = int(u16At(b, at));
    const int height = int(u16At(b, at + 2));
    // Has to come before plainTexture(), which allocates and multiplies without a limit of its
    // own.
    checkSize(width, height, at);
    GameTexture t = plainTexture(b, at + SubBmHeaderSize, width, height);
    // The flag comes from the frame's own header, not from the file's.
    t.transparent = (u8At(b, at + 24) & 0x08) != 0;
    return t;
}

} // namespace

GamePalette readGamePalette(std::string_view bytes)
{
    if (bytes.size() < 768)
        fail(bytes.size(),
             "the file ends after " + std::to_string(bytes.size()) + " bytes; a palette holds 768");
    GamePalette palette;
    for (std::size_t i = 0; i < 256; ++i) {
        std::uint32_t rgb[3];
        for (std::size_t c = 0; c < 3; ++c) {
            const std::uint32_t v = u8At(bytes, i * 3 + c);
            if (v > 63)
                fail(i * 3 + c,
                     "colour " + std::to_string(i) + " has the value " + std::to_string(v)
                         + ", above 63");
            // The top two bits are repeated at the bottom so that the full range is reached: 63
            // becomes 252 | 3 = 255 and 32 becomes 128 | 2 = 130. A shift alone would stop at 252.
            rgb[c] = (v << 2) | (v >> 4);
        }
        // The alpha byte is full for every colour, colour 0 included; transparency is kept per
        // texture instead.
        palette.colours[i] = 0xff000000u | rgb[0] << 16 | rgb[1] << 8 | rgb[2];
    }
    return palette;
}

ColourMap readColourMap(std::string_view bytes)
{
    // 32 x 256 = 8192 bytes. shade() indexes the tables without a check, so a shorter file is
    // refused and anything longer is cut off.
    constexpr std::size_t size = std::size_t(ColourMap::LightLevels) * 256;
    if (bytes.size() < size)
        fail(bytes.size(),
             "the file ends after " + std::to_string(bytes.size()) + " bytes; a colour map holds "
                 + std::to_string(size));
    ColourMap map;
    map.tables.assign(bytes.begin(), bytes.begin() + std::ptrdiff_t(size));
    return map;
}

GameTexture readGameTexture(std::string_view bytes)
{
    if (bytes.size() < BmHeaderSize)
        fail(bytes.size(), "the file ends inside the 32-byte header");
    if (bytes.substr(0, 4) != std::string_view("BM \x1e", 4))
        fail(0, "this is no BM texture (it does not begin with \"BM \" and byte 30)");
    const int width = int(u16At(bytes, 4));
    const int height = int(u16At(bytes, 6));
    // This pair of values marks a BM of several frames and is no real size, so it is handled
    // before checkSize(). A 1 x 1 texture is still read as a single one.
    if (width == 1 && height != 1)
        return firstFrame(bytes, u16At(bytes, 10));
    checkSize(width, height, 4);
    const std::uint32_t compression = u16At(bytes, 14);
    GameTexture t;
    // 0 is plain, 1 is RLE and 2 is RLE0; the last two differ only in whether a repeated texel is
    // stored.
    if (compression == 0)
        t = plainTexture(bytes, BmHeaderSize, width, height);
    else if (compression == 1 || compression == 2)
        t = packedTexture(bytes, width, height, compression == 2, u32At(bytes, 16));
    else
        fail(14, "unknown compression " + std::to_string(compression));
    t.transparent = (u8At(bytes, 12) & 0x08) != 0;
    return t;
}

} // namespace kinora
