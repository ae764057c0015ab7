#include "document/LegGeometry.h"

#include <numbers>

namespace kinora {

WorldPoint BezierHandleOffset(const TVUEVertex &vertex)
{
    const double theta = (90.0 - vertex.Yaw) * std::numbers::pi / 180.0;
    return {RoundHalfEven(std::cos(theta) * vertex.BezierMagnitude),
            RoundHalfEven(std::sin(theta) * vertex.BezierMagnitude)};
}

BezierControlPoints BezierLegControlPoints(const TVUEVertex &a, const TVUEVertex &b)
{
    const WorldPoint ha = BezierHandleOffset(a);
    const WorldPoint hb = BezierHandleOffset(b);
    return {{a.X, a.Z}, {a.X + ha.X, a.Z + ha.Z}, {b.X + hb.X, b.Z + hb.Z}, {b.X, b.Z}};
}

BezierWeights BezierWeightsAt(double t)
{
    const double u = 1.0 - t;
    return {u * u * u, u * 3.0 * u * t, u * 3.0 * t * t, t * t * t};
}

WorldPoint BezierPointAt(const BezierControlPoints &cp, double t)
{
    const BezierWeights w = BezierWeightsAt(t);
    return {cp.P0.X * w.W0 + cp.P1.X * w.W1 + cp.P2.X * w.W2 + cp.P3.X * w.W3,
            cp.P0.Z * w.W0 + cp.P1.Z * w.W1 + cp.P2.Z * w.W2 + cp.P3.Z * w.W3};
}

} // namespace kinora
