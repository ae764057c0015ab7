#pragma once

#include "level/LevelBackdrop.h"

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

} // namespace kinora
