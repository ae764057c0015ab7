/*
 * Generates the text of small LEV levels and parses it into a LevelBackdrop. A test describes its
 * sectors as SectorText, with corners from square() where a rectangle will do; levText writes them
 * out in order, and readLevel passes that text to readLevText. A sector's number is its position
 * in the vector.
 */
#pragma once

#include "level/LevelBackdrop.h"

#include <array>
#include <cstdio>
#include <string>
#include <vector>

// Small generated LEV levels for the tests of levels, checks and views.
namespace kinora::testlevel {

struct Point
{
    double x, z;
};

struct SectorText
{
    std::string name;
    double floor = 0.0;
    double ceiling = -24.0;
    int layer = 0;
    std::vector<Point> vertices;
    // Walls as (left, right, adjoin); empty: one closed loop through the vertices.
    std::vector<std::array<int, 3>> walls;
};

// Four decimals are kept, so 0.00004 is written as 0.0000.
inline std::string number(double v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4f", v);
    return buf;
}

// A level as the game's editors write one.
inline std::string levText(const std::vector<SectorText> &sectors)
{
    std::string out
        = "LEV 2.1\r\n#\r\nLEVELNAME TEST\r\nNUMSECTORS " + std::to_string(sectors.size()) + "\r\n";
    for (std::size_t s = 0; s < sectors.size(); ++s) {
        const SectorText &sector = sectors[s];
        out += "SECTOR " + std::to_string(s) + "\r\n NAME " + sector.name + "\r\n AMBIENT 31\r\n"
            + " FLOOR TEXTURE 1 0.00 0.00 2\r\n FLOOR ALTITUDE " + number(sector.floor)
            + "\r\n CEILING TEXTURE 2 0.00 0.00 2\r\n CEILING ALTITUDE " + number(sector.ceiling)
            + "\r\n SECOND ALTITUDE 0.00\r\n FLAGS 1 0 0\r\n LAYER " + std::to_string(sector.layer)
            + "\r\n VERTICES " + std::to_string(sector.vertices.size()) + "\r\n";
        for (const Point &p : sector.vertices)
            out += "  X: " + number(p.x) + " Z: " + number(p.z) + " #\r\n";
        std::vector<std::array<int, 3>> walls = sector.walls;
        // Without walls given, each vertex joins the next and the last joins the first: four
        // vertices give 0-1, 1-2, 2-3 and 3-0, with -1 as the adjoin.
        if (walls.empty())
            for (int i = 0; i < int(sector.vertices.size()); ++i)
                walls.push_back({i, (i + 1) % int(sector.vertices.size()), -1});
        out += " WALLS " + std::to_string(walls.size()) + "\r\n";
        // The third number is written twice, as ADJOIN and as WALK.
        for (const auto &w : walls)
            out += "  WALL LEFT: " + std::to_string(w[0]) + " RIGHT: " + std::to_string(w[1])
                + " MID: 3 0.00 0.00 0 TOP: 0 0.00 0.00 0 BOT: 0 0.00 0.00 0 SIGN: -1 0.00 0.00 "
                  "ADJOIN: "
                + std::to_string(w[2]) + " MIRROR: -1 WALK: " + std::to_string(w[2])
                + " FLAGS: 0 0 0 LIGHT: 0\r\n";
    }
    return out;
}

inline LevelBackdrop readLevel(const std::vector<SectorText> &sectors)
{
    LevelBackdrop backdrop;
    readLevText(backdrop, levText(sectors));
    return backdrop;
}

inline std::vector<Point> square(double x0, double z0, double x1, double z1)
{
    // The order matters, because the default walls follow it: square(0, 0, 1, 2) gives (0, 0), (0,
    // 2), (1, 2), (1, 0).
    return {{x0, z0}, {x0, z1}, {x1, z1}, {x1, z0}};
}

} // namespace kinora::testlevel
