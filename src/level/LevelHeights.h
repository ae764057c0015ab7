#pragma once

#include "level/LevelBackdrop.h"

#include <cstdint>
#include <vector>

namespace kinora {

// The one place where a level's altitudes become heights.
//
// The game's altitudes grow downwards: a ceiling at -24 lies 24 units above a floor at 0. When
// the game reads a script it negates each frame's height word, so a path's Y grows upwards and
// a level altitude A lies at Y = -A. A sector therefore spans Y from -FLOOR ALTITUDE (its floor,
// the bottom) up to -CEILING ALTITUDE (its ceiling, the top): floor 0 and ceiling -24 give
// Y 0 ... 24.
// (Subtracting from +0 gives a floor at altitude 0 the height +0, not -0.)
inline double altitudeToY(double altitude)
{
    return 0.0 - altitude;
}

inline double sectorFloorY(const LevelSector &sector)
{
    return altitudeToY(sector.floorAltitude);
}

inline double sectorCeilingY(const LevelSector &sector)
{
    return altitudeToY(sector.ceilingAltitude);
}

// Of the sectors found at a point (positions into backdrop.sectors), the one a height lies in:
// the first whose span holds Y, else the one whose floor or ceiling is nearest (the first of
// equals). Null when none was found or Y is not a number. `inside` tells which case it was.
inline const LevelSector *sectorForHeight(const LevelBackdrop &backdrop,
                                          const std::vector<std::uint32_t> &found, double y,
                                          bool &inside)
{
    const LevelSector *nearest = nullptr;
    double nearestGap = 0.0;
    inside = false;
    for (const std::uint32_t k : found) {
        const LevelSector &s = backdrop.sectors[k];
        const double floor = sectorFloorY(s);
        const double ceiling = sectorCeilingY(s);
        if (y >= floor && y <= ceiling) {
            inside = true;
            return &s;
        }
        const double gap = y < floor ? floor - y : y - ceiling;
        if (!nearest || gap < nearestGap) {
            nearest = &s;
            nearestGap = gap;
        }
    }
    return nearest;
}

} // namespace kinora
