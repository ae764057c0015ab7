#include "document/LegGeometry.h"

#include <numbers>

namespace kinora {

WorldPoint bezierHandleOffset(const PathVertex &vertex)
{
    const double theta = (90.0 - vertex.yaw) * std::numbers::pi / 180.0;
    return {roundHalfEven(std::cos(theta) * vertex.bezierMagnitude),
            roundHalfEven(std::sin(theta) * vertex.bezierMagnitude)};
}

BezierControlPoints bezierLegControlPoints(const PathVertex &a, const PathVertex &b)
{
    const WorldPoint ha = bezierHandleOffset(a);
    const WorldPoint hb = bezierHandleOffset(b);
    return {{a.x, a.z}, {a.x + ha.x, a.z + ha.z}, {b.x + hb.x, b.z + hb.z}, {b.x, b.z}};
}

BezierWeights bezierWeightsAt(double t)
{
    const double u = 1.0 - t;
    return {u * u * u, u * 3.0 * u * t, u * 3.0 * t * t, t * t * t};
}

WorldPoint bezierPointAt(const BezierControlPoints &cp, double t)
{
    const BezierWeights w = bezierWeightsAt(t);
    return {cp.p0.x * w.w0 + cp.p1.x * w.w1 + cp.p2.x * w.w2 + cp.p3.x * w.w3,
            cp.p0.z * w.w0 + cp.p1.z * w.w1 + cp.p2.z * w.w2 + cp.p3.z * w.w3};
}

} // namespace kinora
