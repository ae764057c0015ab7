#include "settings/DefaultColours.h"

namespace kinora {

ColourValues readableDefaultColours()
{
    // Colour references, 0x00BBGGRR.
    ColourValues c;
    c.background = 0x201810; // dark navy
    c.grid = 0x4A3A30; // dim blue-grey lines
    c.standardLine = 0x00D7FF; // gold
    c.gradiatedLine = 0x60D060; // green
    c.text = 0xFFFFFF; // white
    c.vertex = 0xE0E0E0; // light grey rings
    c.firstVertex = 0x50C040; // green: the path starts here
    c.lastVertex = 0x4040FF; // red: the path ends here
    c.selectedVertex = 0xFFB000; // azure: the selected vertex
    c.levelLine = 0x9A9A9A; // grey walls
    c.adjoinedLevelLine = 0xC09050; // steel blue adjoined walls
    c.preview = 0xFF60FF; // pink
    return c;
}

} // namespace kinora
