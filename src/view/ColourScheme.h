#pragma once

#include "settings/ColourSettings.h"
#include "view/Canvas.h"

#include <cstdint>

namespace kinora {

// The eleven colours of one document window and what of them the drawing surface has taken on.
// The window fills colours from the settings (loadColours()); applyColours() then puts them into
// effect: the surface is cleared in panelColour before every paint and the vertex numbers are
// written in fontColour. Until the first applyColours() the surface keeps the window's white
// panel and the default black window text.
struct ColourScheme
{
    ColourValues colours;
    std::uint32_t panelColour = ColourValues::White; // behind everything drawn
    std::uint32_t fontColour = 0x000000; // the vertex numbers

    // Panel colour <- Background, font colour <- Text.
    void applyColours()
    {
        panelColour = colours.background;
        fontColour = colours.text;
    }
};

// The first-use rule: a new window opens the colour selection dialog while the stored
// Background and SLine colours are equal (as on a first start, when both read as white).
inline bool needsColourSelection(const ColourValues &colours)
{
    return colours.background == colours.standardLine;
}

// The colour halfway between two colour references, channel by channel (rounded up), as the
// level's layers other than the current one are drawn.
constexpr std::uint32_t halfwayColour(std::uint32_t colour, std::uint32_t background)
{
    std::uint32_t mixed = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const std::uint32_t a = (colour >> shift) & 0xFF;
        const std::uint32_t b = (background >> shift) & 0xFF;
        mixed |= ((a + b + 1) / 2) << shift;
    }
    return mixed;
}

// The rubber band's inverting pen: NOT-XOR on a light background (0xC0C0C0 or more, compared as
// a signed 32-bit number), XOR otherwise.
inline PenMode rubberBandPenMode(std::uint32_t background)
{
    return static_cast<std::int32_t>(background) >= 0xC0C0C0 ? PenMode::NotXor : PenMode::Xor;
}

} // namespace kinora
