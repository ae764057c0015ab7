#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace kinora {

// The game's 256-colour palette (a PAL file): 768 bytes, red, green and blue of each colour in
// six bits (0 ... 63). Kept as 0xAARRGGBB, each six-bit value spread to eight bits.
struct GamePalette
{
    std::array<std::uint32_t, 256> colours {};
};

// A colour map (a CMP file): 32 tables of 256 colour indexes, one per light level from 0 (dark)
// to 31 (full light); what follows them (the headlight table) is not needed for drawing.
struct ColourMap
{
    static constexpr int LightLevels = 32;
    std::vector<std::uint8_t> tables; // LightLevels * 256
    std::uint8_t shade(int light, std::uint8_t index) const
    {
        return tables[std::size_t(light) * 256 + index];
    }
};

// One texture of a BM file in colour indexes. Texels run column by column, each column from the
// bottom up, as the file keeps them: texel(x, y) has y = 0 at the bottom.
struct GameTexture
{
    int width = 0;
    int height = 0;
    bool transparent = false; // colour 0 lets what lies behind show through
    std::vector<std::uint8_t> texels;
    std::uint8_t texel(int x, int y) const
    {
        return texels[std::size_t(x) * std::size_t(height) + std::size_t(y)];
    }
};

// The most texels a texture may hold: far beyond the game's own, and small enough that no
// file makes the reader allocate without bound.
inline constexpr std::int64_t MaxTextureTexels = std::int64_t(16) * 1024 * 1024;

// Each reader takes a file's bytes and throws an Error that says what is wrong and where
// ("offset N: ..."); callers put the file's name in front.
GamePalette readGamePalette(std::string_view bytes);
ColourMap readColourMap(std::string_view bytes);
// A plain, RLE or RLE0 compressed BM; of a BM of several frames, the first frame.
GameTexture readGameTexture(std::string_view bytes);

} // namespace kinora
