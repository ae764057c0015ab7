#pragma once

#include "document/PathVertex.h"

#include <cmath>
#include <cstdint>

namespace kinora {

// The geometry of one leg, shared by the drawing and the VUE export so that exported frames lie
// on the drawn curve. A leg from A to B takes A.Steps steps and has A.Steps + 1 frames
// (none when Steps is negative). All arithmetic is in double, evaluated exactly as written here.

// Rounds to the nearest integer, halves to even, whatever the floating-point rounding mode. The
// result is a whole number and carries no sign of its own: a zero is +0, also for -0.
inline double roundHalfEven(double value)
{
    const double down = std::floor(value);
    const double diff = value - down;
    if (diff < 0.5)
        return down == 0.0 ? 0.0 : down;
    if (diff > 0.5)
        return down + 1.0;
    return std::fmod(down, 2.0) == 0.0 ? down : down + 1.0;
}

struct WorldPoint
{
    double x = 0.0;
    double z = 0.0;
};

// A vertex's Bézier handle: bezierMagnitude along its yaw heading (yaw 0 along +Z, yaw 90 along
// +X), each offset rounded to whole units with halves to even.
WorldPoint bezierHandleOffset(const PathVertex &vertex);

struct BezierControlPoints
{
    WorldPoint p0, p1, p2, p3;
};

// P0 = A, P3 = B, P1 = A + handle(A), P2 = B + handle(B): both handles are added.
BezierControlPoints bezierLegControlPoints(const PathVertex &a, const PathVertex &b);

struct BezierWeights
{
    double w0, w1, w2, w3;
};

// Inline: the drawing evaluates them for every dot of every leg.
inline BezierWeights bezierWeightsAt(double t)
{
    const double u = 1.0 - t;
    return {u * u * u, u * 3.0 * u * t, u * 3.0 * t * t, t * t * t};
}

inline WorldPoint bezierPointAt(const BezierControlPoints &cp, double t)
{
    const BezierWeights w = bezierWeightsAt(t);
    return {cp.p0.x * w.w0 + cp.p1.x * w.w1 + cp.p2.x * w.w2 + cp.p3.x * w.w3,
            cp.p0.z * w.w0 + cp.p1.z * w.w1 + cp.p2.z * w.w2 + cp.p3.z * w.w3};
}

// The parameter of the frames of a Bézier leg of n steps: t starts at 0 and grows by 1 / n after
// every frame, accumulated in double (the last t may differ from 1 in the last bits).
class BezierParameter
{
public:
    explicit BezierParameter(int steps)
        : m_step(1.0 / steps)
    { }
    // Continues from a parameter reached before (see bezierParameterAt).
    BezierParameter(int steps, double t)
        : m_t(t)
        , m_step(1.0 / steps)
    { }
    double t() const { return m_t; }
    void advance() { m_t = m_t + m_step; }

private:
    double m_t = 0.0;
    double m_step;
};

// The parameter of frame `frame` of a Bézier leg of `steps` steps (steps > 0), equal to the
// value BezierParameter reaches after `frame` advances, without taking them one by one: within a
// binade every addition of 1 / steps moves t by the same rounded amount, so each binade is
// crossed in one jump. Costs O(log steps), whatever the frame.
double bezierParameterAt(int steps, std::int64_t frame);

// Linear interpolation of one value along a leg: frame c takes a + c * ((b - a) / n).
class LegStep
{
public:
    LegStep(double a, double b, int steps)
        : m_a(a)
        , m_d((b - a) / steps)
    { }
    double at(int frame) const { return m_a + frame * m_d; }

private:
    double m_a;
    double m_d;
};

} // namespace kinora
