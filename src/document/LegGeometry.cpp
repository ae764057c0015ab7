#include "document/LegGeometry.h"

#include "common/Angles.h"
#include "common/PortableMath.h"

#include <algorithm>

namespace kinora {

WorldPoint bezierHandleOffset(const PathVertex &vertex)
{
    const double theta = (90.0 - vertex.yaw) * DegreesToRadians;
    return {roundHalfEven(portable::cos(theta) * vertex.bezierMagnitude),
            roundHalfEven(portable::sin(theta) * vertex.bezierMagnitude)};
}

BezierControlPoints bezierLegControlPoints(const PathVertex &a, const PathVertex &b)
{
    const WorldPoint ha = bezierHandleOffset(a);
    const WorldPoint hb = bezierHandleOffset(b);
    return {{a.x, a.z}, {a.x + ha.x, a.z + ha.z}, {b.x + hb.x, b.z + hb.z}, {b.x, b.z}};
}

double bezierParameterAt(int steps, std::int64_t frame)
{
    if (steps <= 0 || frame <= 0)
        return 0.0; // a leg without steps has no parameter beyond its first frame
    const double step = 1.0 / steps;
    double t = 0.0;
    std::int64_t left = frame;
    // The additions in a row whose t and sum lay in one binade. After the first of them t lies
    // on that binade's grid at a point from which every further addition adds the same amount:
    // round to nearest gives every grid point the same increment unless 1 / steps falls halfway
    // between grid points, and then the first rounding has left t on an even point, where ties
    // to even keep choosing the same increment. So after two of them the rest of the binade is
    // crossed in one jump.
    int inBinade = 0;
    int binade = 0;
    double increment = 0.0;
    while (left > 0) {
        if (inBinade >= 2) {
            // Grid spacing u; t and the increment are whole multiples of it and the binade ends
            // at 2^53 u, so the jump is exact integer arithmetic. It stops two grid points short
            // of the end, so that no addition it stands for could round up into the next binade.
            const double u = std::ldexp(1.0, binade - 53);
            const std::int64_t end = std::int64_t(1) << 53;
            const auto here = static_cast<std::int64_t>(t / u);
            const auto by = static_cast<std::int64_t>(increment / u);
            const std::int64_t jump = std::min(left, (end - 2 - here) / by);
            t = static_cast<double>(here + jump * by) * u;
            left -= jump;
            inBinade = 0;
            if (left == 0)
                break;
        }
        const double next = t + step;
        --left;
        int from = 0;
        int to = 0;
        std::frexp(t, &from);
        std::frexp(next, &to);
        if (t != 0.0 && from == to) {
            ++inBinade;
            binade = to;
            increment = next - t;
            if (increment == 0.0)
                return t; // the additions no longer change t
        } else {
            inBinade = 0;
        }
        t = next;
    }
    return t;
}

} // namespace kinora
