#pragma once

// The exact side of the portable elementary functions: what decides a correctly rounded result
// when the fast double-double evaluation in PortableMath.cpp cannot, and the tables that
// evaluation reads. Everything here is integer arithmetic on 64-bit limbs, so it gives the same
// bits on every system; it is slow (microseconds) and taken for about one argument in several
// thousand (sin, cos, tan), far fewer for atan2 (which tries double-double first), and for the
// roots only when the result lies within 2^-95 of a rounding boundary.

#include <cstdint>

namespace kinora::portable::exact {

// A double-double value: hi + lo with |lo| at most half a unit in the last place of hi.
struct DoubleDouble
{
    double hi = 0.0;
    double lo = 0.0;
};

// x * 2/pi reduced modulo 4 for |x| >= 1, exact but for a tail below 2^-138: the quarter turns
// k (0 to 3) and the rest f, -1/2 <= f < 1/2, as a double-double (to 106 bits of f).
// x * 2/pi = k + f (mod 4).
struct QuarterTurns
{
    int quadrant = 0;
    DoubleDouble fraction;
};
QuarterTurns reduceQuarterTurns(double x);

// sin, cos and tan of any finite x, correctly rounded to nearest, by multi-precision evaluation
// with growing precision until the rounding is decided.
double sin(double x);
double cos(double x);
double tan(double x);

// atan2 of finite, nonzero, positive ax and ay (the first quadrant), with ax and ay within a
// factor 2^60 of each other, then mirrored: pi minus it when negativeX, negated when negativeY.
double atan2(double ay, double ax, bool negativeX, bool negativeY);

// The correctly rounded y / x - 0+ for positive finite x and y: the double nearest a value just
// below y / x (what atan(y / x) rounds to when y / x is below 2^-60).
double quotientJustBelow(double y, double x);

// sqrt(a * a + b * b) and sqrt(sum of (q[i] - p[i])^2 for i < 3), computed exactly and rounded
// once; guess is a result within a few units in the last place (or infinity).
double hypot(double a, double b, double guess);
double distance(const double (&p)[3], const double (&q)[3], double guess);

// The correctly rounded cube root of a positive finite a; guess within a few units of it.
double cbrt(double a, double guess);

// The tables of the fast path: sin, cos and tan of j / 256 for j = 0 to 206, atan of
// j / 128 for j = 0 to 128, each to within 2^-105 of itself, computed by the exact arithmetic
// (once: the fast path keeps them).
struct Tables
{
    static constexpr int SineCount = 207;
    static constexpr int ArcTangentCount = 129;
    DoubleDouble sine[SineCount];
    DoubleDouble cosine[SineCount];
    DoubleDouble tangent[SineCount];
    DoubleDouble arcTangent[ArcTangentCount];
};
Tables buildTables();

} // namespace kinora::portable::exact
