#pragma once

#include <array>
#include <cstdint>

namespace kinora {

class RegistryHive;

// The eleven drawing colours as stored under "Software\Kinora\Colors", one DWORD value each,
// under the name that Names gives it in field order. Colours are colour references: 0x00BBGGRR.
// A missing value is white.
struct ColourValues
{
    static constexpr std::uint32_t White = 0xFFFFFF;

    std::uint32_t background = White;
    std::uint32_t grid = White;
    std::uint32_t standardLine = White;
    std::uint32_t gradiatedLine = White;
    std::uint32_t text = White;
    std::uint32_t vertex = White;
    std::uint32_t firstVertex = White;
    std::uint32_t lastVertex = White;
    std::uint32_t selectedVertex = White;
    std::uint32_t levelLine = White;
    std::uint32_t adjoinedLevelLine = White;
    // The twelfth colour, of the object drawn at a frame of the path: stored as "Preview" beside
    // the eleven, outside Names, which stays the list the colour dialog's OK writes.
    std::uint32_t preview = White;

    friend bool operator==(const ColourValues &, const ColourValues &) = default;

    // The value names in the order the colour dialog's OK writes them.
    static constexpr std::array<const char *, 11> Names
        = {"Background", "Grid",    "SLine",   "GLine",   "Text",    "Vertex",
           "FVertex",    "LVertex", "SVertex", "LEVLine", "LEVALine"};

    // Field by index into Names.
    std::uint32_t &at(std::size_t index);
    std::uint32_t at(std::size_t index) const;
    // Every colour set to one value (the first-use dialog starts from all black).
    static ColourValues filled(std::uint32_t colour);
};

inline constexpr const char *ColoursKey = "Software\\Kinora\\Colors";
inline constexpr const char *PreviewColourName = "Preview";

// Reads the eleven values and Preview, each white when missing. Never creates the key.
ColourValues loadColours(RegistryHive &hive);
// One of them, by index into ColourValues::Names.
std::uint32_t loadColour(RegistryHive &hive, std::size_t index);
// The Preview colour, stored beside the eleven; white when missing, like them.
std::uint32_t loadPreviewColour(RegistryHive &hive);
// True when any of the eleven values or Preview is stored: on a first start none is.
bool coloursStored(RegistryHive &hive);
// Writes the eleven values in the order of ColourValues::Names, creating the key when needed.
void saveColours(RegistryHive &hive, const ColourValues &colors);
// Writes the Preview value, creating the key when needed.
void savePreviewColour(RegistryHive &hive, std::uint32_t colour);

} // namespace kinora
