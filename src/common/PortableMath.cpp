#include "common/PortableMath.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace kinora::portable {

namespace {

constexpr double Nan = std::numeric_limits<double>::quiet_NaN();

// pi/2 in three parts: the first two have 33 significant bits, so that k times them is exact for
// |k| up to 2^20; the third is the rest, rounded.
constexpr double HalfPi1 = 0x1.921fb544p+0;
constexpr double HalfPi2 = 0x1.0b4611a6p-34;
constexpr double HalfPi3 = 0x1.3198a2e037073p-69;
constexpr double TwoOverPi = 0x1.45f306dc9c883p-1;
constexpr double ReductionLimit = 0x1p20 * 1.5707963267948966;
constexpr double TwoPi = 0x1.921fb54442d18p+2;

// pi/2, pi/6 and pi as a double and the rest.
constexpr double HalfPi = 0x1.921fb54442d18p+0;
constexpr double HalfPiRest = 0x1.1a62633145c07p-54;
constexpr double SixthPi = 0x1.0c152382d7366p-1;
constexpr double SixthPiRest = -0x1.ee6913347c2a6p-55;
constexpr double Pi = 0x1.921fb54442d18p+1;
constexpr double PiRest = 0x1.1a62633145c07p-53;
constexpr double QuarterPi = 0x1.921fb54442d18p-1;
constexpr double QuarterPiRest = 0x1.1a62633145c07p-55;
constexpr double Sqrt3 = 0x1.bb67ae8584caap+0;
constexpr double TanTwelfthPi = 0.2679491924311227;

// Taylor coefficients: sin r = r + r^3 (S[0] + r^2 (S[1] + ...)), cos r = 1 - r^2/2 + r^4 (C[0]
// + r^2 (C[1] + ...)). On |r| <= pi/4 the first term left out is below 2^-70 of the result.
constexpr double SineTerms[] = {
    -1.0 / 6.0,
    1.0 / 120.0,
    -1.0 / 5040.0,
    1.0 / 362880.0,
    -1.0 / 39916800.0,
    1.0 / 6227020800.0,
    -1.0 / 1307674368000.0,
    1.0 / 355687428096000.0,
    -1.0 / 121645100408832000.0,
};
constexpr double CosineTerms[] = {
    1.0 / 24.0,
    -1.0 / 720.0,
    1.0 / 40320.0,
    -1.0 / 3628800.0,
    1.0 / 479001600.0,
    -1.0 / 87178291200.0,
    1.0 / 20922789888000.0,
    -1.0 / 6402373705728000.0,
    1.0 / 2432902008176640000.0,
};

template<std::size_t N> double horner(const double (&terms)[N], double z)
{
    double p = terms[N - 1];
    for (std::size_t i = N - 1; i-- > 0;)
        p = terms[i] + z * p;
    return p;
}

// a + b as the rounded sum and its exact error.
struct Sum
{
    double hi;
    double lo;
};

Sum twoSum(double a, double b)
{
    const double s = a + b;
    const double bb = s - a;
    const double err = (a - (s - bb)) + (b - bb);
    return {s, err};
}

// sin and cos of hi + lo, |hi + lo| <= about pi/4, |lo| below half a unit of hi.
double sineKernel(double hi, double lo)
{
    const double z = hi * hi;
    return hi + (hi * z * horner(SineTerms, z) + lo * (1.0 - 0.5 * z));
}

double cosineKernel(double hi, double lo)
{
    const double z = hi * hi;
    const double hz = 0.5 * z;
    const double w = 1.0 - hz;
    return w + (((1.0 - w) - hz) + (z * z * horner(CosineTerms, z) - hi * lo));
}

// atan t for |t| <= tan(pi/12): t - t^3/3 + t^5/5 - ..., the first term left out below 2^-56 of
// the result.
double atanSmall(double t)
{
    const double z = t * t;
    double p = 0.0;
    for (int n = 14; n >= 1; --n)
        p = ((n % 2 == 1) ? -1.0 : 1.0) / double(2 * n + 1) + z * p;
    return t + t * z * p;
}

// atan t for 0 <= t <= 1.
double atanUnit(double t)
{
    if (t <= TanTwelfthPi)
        return atanSmall(t);
    // atan t = pi/6 + atan((t sqrt 3 - 1) / (sqrt 3 + t)).
    const double u = (t * Sqrt3 - 1.0) / (Sqrt3 + t);
    return SixthPi + (atanSmall(u) + SixthPiRest);
}

} // namespace

SineCosine sinCos(double x)
{
    if (!std::isfinite(x))
        return {Nan, Nan};
    if (std::fabs(x) < 0x1p-27)
        return {x, 1.0};
    if (std::fabs(x) > ReductionLimit)
        x = std::fmod(x, TwoPi); // exact
    // x = k pi/2 + (hi + lo), |hi + lo| <= about pi/4.
    const double k = std::round(x * TwoOverPi);
    double hi = x;
    double lo = 0.0;
    if (k != 0.0) {
        const double t = x - k * HalfPi1; // exact: both products are exact and close to x
        const Sum a = twoSum(t, -(k * HalfPi2));
        const Sum b = twoSum(a.hi, -(k * HalfPi3));
        hi = b.hi;
        lo = b.lo + a.lo;
        const double s = hi + lo;
        lo -= s - hi;
        hi = s;
    }
    const double s = sineKernel(hi, lo);
    const double c = cosineKernel(hi, lo);
    const auto quadrant = static_cast<std::int64_t>(k) & 3;
    switch (quadrant) {
    case 0:
        return {s, c};
    case 1:
        return {c, -s};
    case 2:
        return {-s, -c};
    default:
        return {-c, s};
    }
}

double sin(double radians)
{
    return sinCos(radians).sin;
}

double cos(double radians)
{
    return sinCos(radians).cos;
}

double tan(double radians)
{
    const SineCosine sc = sinCos(radians);
    return sc.sin / sc.cos;
}

double atan2(double y, double x)
{
    if (std::isnan(x) || std::isnan(y))
        return x + y;
    const bool negativeX = std::signbit(x);
    double angle;
    if (std::isinf(x) && std::isinf(y))
        angle = negativeX ? 3.0 * QuarterPi + 3.0 * QuarterPiRest : QuarterPi + QuarterPiRest;
    else if (y == 0.0 || std::isinf(x))
        angle = negativeX ? Pi + PiRest : 0.0;
    else if (x == 0.0 || std::isinf(y))
        angle = HalfPi + HalfPiRest;
    else {
        const double ax = std::fabs(x);
        const double ay = std::fabs(y);
        // The angle of (|x|, |y|) in the first quadrant, then mirrored for a negative x.
        const Sum first = ay <= ax ? Sum {atanUnit(ay / ax), 0.0}
                                   : twoSum(HalfPi, HalfPiRest - atanUnit(ax / ay));
        angle = negativeX ? (Pi - first.hi) + (PiRest - first.lo) : first.hi + first.lo;
    }
    return std::signbit(y) ? -angle : angle;
}

double hypot(double x, double y)
{
    double ax = std::fabs(x);
    double ay = std::fabs(y);
    if (std::isinf(ax) || std::isinf(ay))
        return std::numeric_limits<double>::infinity();
    if (std::isnan(ax) || std::isnan(ay))
        return Nan;
    const double big = ax > ay ? ax : ay;
    // Scaling by a power of two is exact; it keeps the squares away from overflow and underflow.
    double back = 1.0;
    if (big > 0x1p500) {
        ax *= 0x1p-600;
        ay *= 0x1p-600;
        back = 0x1p600;
    } else if (big < 0x1p-500) {
        ax *= 0x1p600;
        ay *= 0x1p600;
        back = 0x1p-600;
    }
    return std::sqrt(ax * ax + ay * ay) * back;
}

double cbrt(double x)
{
    if (x == 0.0 || !std::isfinite(x))
        return x;
    double a = std::fabs(x);
    double back = 1.0;
    if (a < 0x1p-900) {
        a *= 0x1p300;
        back = 0x1p-100;
    }
    // A first guess from the exponent (a third of it) and the mantissa bits taken linearly, within
    // a few per cent, then Newton's steps: each squares the relative error.
    const auto bits = std::bit_cast<std::uint64_t>(a);
    constexpr std::uint64_t one = std::uint64_t(1023) << 52;
    const auto guessBits = bits >= one ? one + (bits - one) / 3 : one - (one - bits) / 3;
    double r = std::bit_cast<double>(guessBits);
    for (int i = 0; i < 5; ++i)
        r += (a / (r * r) - r) / 3.0;
    // A last step from the residual r^3 - a taken almost exactly.
    const double r2 = r * r;
    const double r3 = r2 * r;
    const double residual = (r3 - a) + (productError(r2, r) + productError(r, r) * r);
    r -= residual / (3.0 * r2);
    r *= back;
    return std::signbit(x) ? -r : r;
}

double powerOfTen(int exponent)
{
    static constexpr double exact[]
        = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
           1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const long long n = exponent < 0 ? -static_cast<long long>(exponent) : exponent;
    double p;
    if (n <= 22) {
        p = exact[n];
    } else {
        p = exact[22];
        for (long long i = 22; i < n && std::isfinite(p); ++i)
            p *= 10.0;
    }
    return exponent < 0 ? 1.0 / p : p;
}

double productError(double a, double b)
{
    // Veltkamp's split into halves of 26 bits, whose products are exact (Dekker).
    const auto split = [](double v) {
        constexpr double splitter = 0x1p27 + 1.0;
        const double t = splitter * v;
        const double high = t - (t - v);
        return Sum {high, v - high};
    };
    const Sum sa = split(a);
    const Sum sb = split(b);
    const double p = a * b;
    return ((sa.hi * sb.hi - p) + sa.hi * sb.lo + sa.lo * sb.hi) + sa.lo * sb.lo;
}

} // namespace kinora::portable
