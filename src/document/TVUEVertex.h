#pragma once

#include <cstdint>

namespace kinora {

// One vertex of a path. Leg i runs from vertex i to vertex i + 1 and takes its kind (IsBezier),
// interpolation (Gradiated) and step count (Steps) from vertex i; the last vertex's
// BezierMagnitude is still the end handle of the leg arriving at it. A new vertex is all zero.
struct TVUEVertex
{
    double X = 0.0;
    double Y = 0.0; // height: never drawn in the top view
    double Z = 0.0;
    double Pitch = 0.0; // degrees
    double Yaw = 0.0;   // degrees; the heading the Bézier handle points along
    double Roll = 0.0;  // degrees
    double Scale = 0.0;
    std::int32_t Steps = 0;
    bool Gradiated = false;
    bool IsBezier = false;
    double BezierMagnitude = 0.0;

    friend bool operator==(const TVUEVertex &, const TVUEVertex &) = default;
};

} // namespace kinora
