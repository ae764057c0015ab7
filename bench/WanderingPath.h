#pragma once

#include "document/PathDocument.h"

#include <cmath>
#include <random>

namespace kinora {

// A path that wanders as a user's does: a walk of random doubles, every leg a few units long and
// turning a little, a third of the legs gradiated and a tenth Bézier curves of 10 steps; the
// first vertex selected.
inline PathDocument wanderingPath(int vertices)
{
    std::mt19937_64 rng(4242);
    std::uniform_real_distribution<double> turn(-0.6, 0.6);
    std::uniform_real_distribution<double> length(0.5, 4.0);
    PathDocument document;
    document.reserve(vertices);
    double x = 0.0, z = 0.0, heading = 0.0;
    for (int i = 0; i < vertices; ++i) {
        PathVertex v;
        v.x = x;
        v.z = z;
        v.y = -std::fmod(i * 0.37, 100.0);
        v.yaw = std::fmod(heading * 57.29577951308232 + 360000.0, 360.0);
        v.scale = 1.0;
        v.steps = 10;
        v.gradiated = i % 3 == 0;
        v.isBezier = i % 10 == 0;
        v.bezierMagnitude = 2.0;
        document.append(v);
        heading += turn(rng);
        const double step = length(rng);
        x += std::cos(heading) * step;
        z += std::sin(heading) * step;
    }
    return document;
}

} // namespace kinora
