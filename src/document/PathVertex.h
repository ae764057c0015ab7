#pragma once

#include <cstdint>

namespace kinora {

// How a leg runs from its vertex to the next: a straight line, or a Bézier curve whose handles
// point along the two vertices' headings.
enum class LegKind { Straight, Bezier };

// One vertex of a path. Leg i runs from vertex i to vertex i + 1 and takes its kind (isBezier),
// interpolation (gradiated) and step count (steps) from vertex i; the last vertex's
// bezierMagnitude is still the end handle of the leg arriving at it. A new vertex is all zero.
struct PathVertex
{
    double x = 0.0;
    double y = 0.0; // height: never drawn in the top view
    double z = 0.0;
    double pitch = 0.0; // degrees
    double yaw = 0.0; // degrees; the heading the Bézier handle points along
    double roll = 0.0; // degrees
    double scale = 0.0;
    std::int32_t steps = 0;
    bool gradiated = false;
    bool isBezier = false;
    double bezierMagnitude = 0.0;

    friend bool operator==(const PathVertex &, const PathVertex &) = default;
};

} // namespace kinora
