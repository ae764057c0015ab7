#include "settings/DefaultColours.h"

namespace kinora {

ColourValues readableDefaultColours()
{
    // Colour references, 0x00BBGGRR.
    ColourValues c;
    c.background = 0x201810; // dark navy
    c.grid = 0x4A3A30; // dim blue-grey lines
    c.sLine = 0x00D7FF; // gold
    c.gLine = 0x60D060; // green
    c.text = 0xFFFFFF; // white
    c.vertex = 0xE0E0E0; // light grey rings
    c.fVertex = 0x50C040; // green: the path starts here
    c.lVertex = 0x4040FF; // red: the path ends here
    c.sVertex = 0xFFB000; // azure: the selected vertex
    c.levLine = 0x9A9A9A; // grey walls
    c.levaLine = 0xC09050; // steel blue adjoined walls
    c.preview = 0xFF60FF; // pink
    return c;
}

} // namespace kinora
