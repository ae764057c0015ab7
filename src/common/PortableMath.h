#pragma once

// Elementary functions that give the same bits on every system, and the right ones.
//
// The C library's sin, cos, atan2, hypot, cbrt, pow and fma differ between systems in the last
// bits (MinGW's differ from glibc's for about one argument in a thousand for sin and for half the
// powers of ten; its fma is not fused), and every number Kinora writes or draws must be the same
// on Linux and Windows. sin, cos, tan, atan2, hypot, cbrt and distance here are correctly
// rounded (to nearest, ties to even) for every double argument: the double nearest the true
// value. They are evaluated in double-double from the operations IEEE 754 rounds exactly (+, -,
// *, /, sqrt) in a fixed order, with no fused multiply-add (the build turns contraction off),
// within a bound; when the bound does not decide the rounding (for atan2 and tan, after a second
// try in double-double), integer multi-precision arithmetic does (common/PortableMathExact). The
// exact products take the processor's fused multiply-add where it has one, Dekker's product
// elsewhere: both are exact, so the bits do not depend on it.

namespace kinora::portable {

struct SineCosine
{
    double sin = 0.0;
    double cos = 1.0;
};

// Sine and cosine of an angle in radians, reduced exactly for every argument.
SineCosine sinCos(double radians);
double sin(double radians);
double cos(double radians);
double tan(double radians);

// The angle of (x, y) in radians, from -pi to pi, with the C library's signed-zero and infinity
// cases.
double atan2(double y, double x);

// sqrt(x * x + y * y) without overflow or underflow in between.
double hypot(double x, double y);

// The straight-line distance from one point to another, |to - from|, with the differences taken
// exactly.
double distance(const double (&from)[3], const double (&to)[3]);

// The real cube root.
double cbrt(double x);

// 10 to a whole power, correctly rounded for -22 to 22 (exact from 0 to 22).
double powerOfTen(int exponent);

// The rounding error of a * b: a * b - fl(a * b), exactly, for products that neither overflow
// nor come near the subnormal range.
double productError(double a, double b);

// Whether the processor has a fused multiply-add, which the functions above then use for their
// exact products; and a choice of it for the tests that show both ways give the same bits.
bool fusedMultiplyAddAvailable();
void useFusedMultiplyAdd(bool use);

} // namespace kinora::portable
