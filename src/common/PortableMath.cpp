#include "common/PortableMath.h"

#include "common/PortableMathExact.h"

#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

// Everything on the fast paths is inlined into one function per entry point and per kind of
// product below, so that the fused one is compiled with the instruction it needs.
#define KINORA_FAST [[gnu::always_inline]] inline

namespace kinora::portable {

namespace {

using exact::DoubleDouble;

constexpr double Nan = std::numeric_limits<double>::quiet_NaN();
constexpr double Infinity = std::numeric_limits<double>::infinity();

// pi/2 and pi in two doubles each, and 2/pi rounded.
constexpr double HalfPi0 = 0x1.921fb54442d18p+0;
constexpr double HalfPi1 = 0x1.1a62633145c07p-54;
constexpr double Pi0 = 0x1.921fb54442d18p+1;
constexpr double Pi1 = 0x1.1a62633145c07p-53;
constexpr double TwoOverPi = 0x1.45f306dc9c883p-1;
constexpr double QuarterPi0 = 0x1.921fb54442d18p-1;
constexpr double QuarterPi1 = 0x1.1a62633145c07p-55;

// pi/2 in four parts, the first three of 33 bits (k times them is exact for k < 2^20), to within
// 2^-159; arguments up to ShortReductionLimit are reduced by them, beyond by the bits of 2/pi.
constexpr double HalfPiPart1 = 0x1.921fb544p+0;
constexpr double HalfPiPart2 = 0x1.0b4611a6p-34;
constexpr double HalfPiPart3 = 0x1.3198a2ep-69;
constexpr double HalfPiPart4 = 0x1.b839a252049c1p-104;
constexpr double ShortReductionLimit = 0x1p17;
constexpr double RoundingShift = 0x1.8p52;

// s + e = a + b exactly.
KINORA_FAST DoubleDouble twoSum(double a, double b)
{
    const double s = a + b;
    const double bb = s - a;
    return {s, (a - (s - bb)) + (b - bb)};
}

// The same for |a| >= |b| (or a = 0).
KINORA_FAST DoubleDouble fastTwoSum(double a, double b)
{
    const double s = a + b;
    return {s, b - (s - a)};
}

// p + e = a * b exactly, for products and factors far from overflow and underflow: by the
// processor's fused multiply-add where it has one (Fused), else by Dekker's product. Both are
// exact, so they give the same two doubles.
template<bool Fused> KINORA_FAST DoubleDouble twoProduct(double a, double b)
{
    const double p = a * b;
    if constexpr (Fused)
        return {p, __builtin_fma(a, b, -p)};
    else
        return {p, productError(a, b)};
}

// 2^e for -1022 <= e <= 1023.
KINORA_FAST double powerOfTwo(int e)
{
    return std::bit_cast<double>(static_cast<std::uint64_t>(e + 1023) << 52);
}

// floor(log2 |v|) of a finite nonzero v, subnormals included.
KINORA_FAST int binaryExponent(double v)
{
    const auto bits = std::bit_cast<std::uint64_t>(v) & ~(std::uint64_t(1) << 63);
    const int biased = static_cast<int>(bits >> 52);
    if (biased != 0)
        return biased - 1023;
    return -1011 - std::countl_zero(bits); // 63 - countl_zero(bits) - 1074
}

// v * 2^e for any e that leaves the result normal: exact.
KINORA_FAST double scaled(double v, int e)
{
    while (e > 1000) {
        v *= 0x1p1000;
        e -= 1000;
    }
    while (e < -1000) {
        v *= 0x1p-1000;
        e += 1000;
    }
    return v * powerOfTwo(e);
}

const exact::Tables &tables()
{
    static const exact::Tables built = exact::buildTables();
    return built;
}

// A value hi + lo known to within err (|lo| at most a unit of hi).
struct Approximation
{
    double hi;
    double lo;
    double err;
};

// The double nearest every value within err of hi + lo, if one double is.
KINORA_FAST bool roundingDecided(const Approximation &a, double &result)
{
    const double low = a.hi + (a.lo - a.err);
    const double high = a.hi + (a.lo + a.err);
    if (low != high)
        return false;
    result = low;
    return true;
}

// The reduced argument of |x|: |x| = (4 m + quadrant) pi/2 + hi + lo, |hi + lo| <= about pi/4,
// within err, |lo| at most a unit of hi.
struct Reduced
{
    int quadrant;
    double hi;
    double lo;
    double err;
};

template<bool Fused> KINORA_FAST Reduced reduce(double ax)
{
    if (ax < 0.78)
        return {0, ax, 0.0, 0.0};
    if (ax < ShortReductionLimit) {
        // k < 2^18, so that k times each of the first three parts is exact.
        // Rounded to the nearest integer by the addition of 1.5 2^52.
        const double k = (ax * TwoOverPi + RoundingShift) - RoundingShift;
        const double t = ax - k * HalfPiPart1; // exact (Sterbenz)
        // k (part2 + part3) as a double-double, exactly, beside t.
        const DoubleDouble w = fastTwoSum(k * HalfPiPart2, k * HalfPiPart3);
        const DoubleDouble first = twoSum(t, -w.hi);
        const double c = k * HalfPiPart4;
        const DoubleDouble r {first.hi, first.lo - (w.lo + c)};
        // Two roundings of sums of these terms, and pi/2 beyond four parts times k.
        const double err
            = 0x1p-52 * (std::fabs(first.lo) + std::fabs(w.lo) + std::fabs(c)) + 0x1p-133;
        return {static_cast<int>(static_cast<std::int64_t>(k) & 3), r.hi, r.lo, err};
    }
    // Payne and Hanek: the quarter turns from the bits of 2/pi, then times pi/2.
    const exact::QuarterTurns turns = exact::reduceQuarterTurns(ax);
    const DoubleDouble p = twoProduct<Fused>(turns.fraction.hi, HalfPi0);
    const double lo = p.lo + (turns.fraction.hi * HalfPi1 + turns.fraction.lo * HalfPi0);
    const DoubleDouble r = fastTwoSum(p.hi, lo);
    return {turns.quadrant, r.hi, r.lo, 0x1p-100 * std::fabs(r.hi)};
}

// sin and cos of a reduced argument hi + lo (|hi + lo| <= about pi/4 + 2^-10) from the table of
// sin and cos at j/256 and short series of the rest t, |t| <= 2^-9:
//   sin(a + t) = sin a + cos a t + sin a (cos t - 1) + cos a (sin t - t)
//   cos(a + t) = cos a - sin a t + cos a (cos t - 1) - sin a (sin t - t)
// Each within 2^-67 of itself: the largest term left to plain doubles, sin a (cos t - 1), is at
// most 2^-18 of the result and carries a relative error below 2^-50 (2^-70 was the largest error
// measured against MPFR over three million arguments).
constexpr double KernelError = 0x1p-67;

// What sin and cos of a reduced argument share: the table row, the rest t and the series.
struct KernelTerms
{
    bool negative;
    double th;
    double tl;
    double sineRest; // sin t - t
    double cosineRest; // cos t - 1
    DoubleDouble s; // sin a
    DoubleDouble c; // cos a
};

KINORA_FAST KernelTerms kernelTerms(double hi, double lo)
{
    const bool negative = hi < 0.0;
    const double ah = std::fabs(hi);
    // j = ah * 256 rounded to an integer, read from the bits of ah * 256 + 1.5 2^52 as well.
    const double shifted = ah * 256.0 + RoundingShift;
    const auto j = static_cast<int>(std::bit_cast<std::uint64_t>(shifted) & 0x3ff);
    const double th = ah - (shifted - RoundingShift) * 0x1p-8; // exact
    const double tl = negative ? -lo : lo;
    const double td = th + tl;
    const double t2 = td * td;
    const exact::Tables &table = tables();
    return {negative,
            th,
            tl,
            -(td * t2) * (1.0 / 6.0 - t2 * (1.0 / 120.0 - t2 * (1.0 / 5040.0))),
            -t2 * (0.5 - t2 * (1.0 / 24.0 - t2 * (1.0 / 720.0))),
            table.sine[j],
            table.cosine[j]};
}

template<bool Fused> KINORA_FAST Approximation sineOf(const KernelTerms &k)
{
    const DoubleDouble ct = twoProduct<Fused>(k.c.hi, k.th);
    const double low = ((k.c.lo * k.th + k.c.hi * k.tl) + (k.s.lo + ct.lo)) + k.c.hi * k.sineRest
        + k.s.hi * k.cosineRest;
    // |sin a| >= 2^-8 > |cos a t| (or sin a = 0): the fast sum is exact.
    const DoubleDouble high = fastTwoSum(k.s.hi, ct.hi);
    const double lo = high.lo + low;
    const double err = KernelError * std::fabs(high.hi) + 0x1p-52 * std::fabs(lo);
    return k.negative ? Approximation {-high.hi, -lo, err} : Approximation {high.hi, lo, err};
}

template<bool Fused> KINORA_FAST Approximation cosineOf(const KernelTerms &k)
{
    const DoubleDouble st = twoProduct<Fused>(k.s.hi, k.th);
    const double low = ((k.c.lo - st.lo) - (k.s.hi * k.tl + k.s.lo * k.th)) + k.c.hi * k.cosineRest
        - k.s.hi * k.sineRest;
    const DoubleDouble high = fastTwoSum(k.c.hi, -st.hi); // cos a >= 0.7 > |sin a t|
    const double lo = high.lo + low;
    return {high.hi, lo, KernelError * std::fabs(high.hi) + 0x1p-52 * std::fabs(lo)};
}

KINORA_FAST Approximation negated(const Approximation &a)
{
    return {-a.hi, -a.lo, a.err};
}

// sin (or cos) of |x| from the reduced argument: quadrant by quadrant, sin or cos of r with its
// sign, the reduction's error added.
template<bool Fused> KINORA_FAST Approximation sineOfMagnitude(const Reduced &r, bool cosine)
{
    const KernelTerms k = kernelTerms(r.hi, r.lo);
    const int quadrant = (r.quadrant + (cosine ? 1 : 0)) & 3;
    Approximation a = (quadrant & 1) != 0 ? cosineOf<Fused>(k) : sineOf<Fused>(k);
    a.err += r.err;
    return quadrant >= 2 ? negated(a) : a;
}

constexpr double TinyAngle = 0x1p-27;

// Double-double products and sums, within 2^-104 of themselves (sums of terms of one sign or
// of a small one).
template<bool Fused> KINORA_FAST DoubleDouble multiplied(DoubleDouble a, DoubleDouble b)
{
    const DoubleDouble p = twoProduct<Fused>(a.hi, b.hi);
    return fastTwoSum(p.hi, p.lo + (a.hi * b.lo + a.lo * b.hi));
}

KINORA_FAST DoubleDouble added(DoubleDouble a, DoubleDouble b)
{
    const DoubleDouble s = twoSum(a.hi, b.hi);
    return fastTwoSum(s.hi, s.lo + (a.lo + b.lo));
}

// 1 / n (negated when asked) as a double-double.
template<bool Fused> KINORA_FAST DoubleDouble reciprocalOfOdd(int n, bool negative)
{
    const double d = n;
    const double hi = 1.0 / d;
    const DoubleDouble back = twoProduct<Fused>(hi, d);
    const double lo = ((1.0 - back.hi) - back.lo) / d;
    return negative ? DoubleDouble {-hi, -lo} : DoubleDouble {hi, lo};
}

// atan2 in the first quadrant of small and big scaled so that 1 <= big < 2 and small >= 2^-61
// (small <= big), then mirrored: pi/2 minus it when swapped, pi minus that when negativeX.
// atan q = atan c + atan u with c = j/128 nearest q and u = (q - c) / (1 + q c), |u| <= 2^-8,
// atan u = u - u^3/3 + ...; within 2^-66 of itself (the largest error, that of u^3/3 in plain
// doubles, is about 2^-68 where atan c and u nearly cancel, at j = 1; 2^-67.9 was the largest
// measured against MPFR over two million quotients). ay and ax are the unscaled magnitudes.
template<bool Fused>
KINORA_FAST double arcTangentOfQuadrant(double small, double big, bool swapped, bool negativeX,
                                        double ay, double ax)
{
    const double qh = small / big;
    const DoubleDouble back = twoProduct<Fused>(qh, big);
    const double ql = ((small - back.hi) - back.lo) / big;
    const double shifted = qh * 128.0 + RoundingShift; // qh * 128 rounded to an integer j
    const auto j = static_cast<int>(std::bit_cast<std::uint64_t>(shifted) & 0xff);
    const double c = (shifted - RoundingShift) * 0x1p-7;
    const DoubleDouble numerator = twoSum(qh - c, ql); // qh - c is exact
    const DoubleDouble qc = twoProduct<Fused>(qh, c);
    const DoubleDouble one = twoSum(1.0, qc.hi);
    const double denominatorLow = one.lo + (qc.lo + ql * c);
    const double uh = numerator.hi / one.hi;
    const DoubleDouble ub = twoProduct<Fused>(uh, one.hi);
    const double ul
        = (((numerator.hi - ub.hi) - ub.lo) + numerator.lo - uh * denominatorLow) / one.hi;
    const double u2 = uh * uh;
    const double rest = -(uh * u2)
        * (1.0 / 3.0 - u2 * (1.0 / 5.0 - u2 * (1.0 / 7.0 - u2 * (1.0 / 9.0 - u2 / 11.0))));
    const DoubleDouble base = tables().arcTangent[j];
    const DoubleDouble high = twoSum(base.hi, uh);
    DoubleDouble angle = fastTwoSum(high.hi, high.lo + (base.lo + (ul + rest)));
    if (swapped) {
        const DoubleDouble h = twoSum(HalfPi0, -angle.hi);
        angle = fastTwoSum(h.hi, h.lo + (HalfPi1 - angle.lo));
    }
    if (negativeX) {
        const DoubleDouble h = twoSum(Pi0, -angle.hi);
        angle = fastTwoSum(h.hi, h.lo + (Pi1 - angle.lo));
    }
    double out;
    if (roundingDecided({angle.hi, angle.lo, 0x1p-66 * std::fabs(angle.hi)}, out))
        return out;
    // Undecided (about one quotient in four thousand): the series of atan u in double-double,
    // within 2^-98; only what that leaves undecided goes to the multi-precision series.
    const DoubleDouble u {uh, ul};
    const DoubleDouble uu = multiplied<Fused>(u, u);
    DoubleDouble series = reciprocalOfOdd<Fused>(15, true);
    for (int k = 6; k >= 0; --k)
        series
            = added(reciprocalOfOdd<Fused>(2 * k + 1, k % 2 == 1), multiplied<Fused>(series, uu));
    DoubleDouble precise = added(base, multiplied<Fused>(u, series));
    if (swapped)
        precise = added({HalfPi0, HalfPi1}, {-precise.hi, -precise.lo});
    if (negativeX)
        precise = added({Pi0, Pi1}, {-precise.hi, -precise.lo});
    if (roundingDecided({precise.hi, precise.lo, 0x1p-98 * std::fabs(precise.hi)}, out))
        return out;
    return exact::atan2(ay, ax, negativeX, false);
}

template<bool Fused> KINORA_FAST SineCosine sinCosFast(double x)
{
    if (!std::isfinite(x))
        return {Nan, Nan};
    const double ax = std::fabs(x);
    // Below 2^-27, sin x = x - 0+ and cos x = 1 - 0+ round to x and 1.
    if (ax < TinyAngle)
        return {x, 1.0};
    const Reduced r = reduce<Fused>(ax);
    const KernelTerms k = kernelTerms(r.hi, r.lo);
    Approximation s = sineOf<Fused>(k);
    Approximation c = cosineOf<Fused>(k);
    s.err += r.err;
    c.err += r.err;
    // sin and cos of |x|, quadrant by quadrant.
    Approximation sine = (r.quadrant & 1) != 0 ? c : s;
    Approximation cosine = (r.quadrant & 1) != 0 ? negated(s) : c;
    if (r.quadrant >= 2) {
        sine = negated(sine);
        cosine = negated(cosine);
    }
    SineCosine out;
    if (!roundingDecided(sine, out.sin))
        out.sin = exact::sin(ax);
    if (!roundingDecided(cosine, out.cos))
        out.cos = exact::cos(ax);
    if (std::signbit(x))
        out.sin = -out.sin;
    return out;
}

template<bool Fused> KINORA_FAST double sineFast(double radians)
{
    if (!std::isfinite(radians))
        return Nan;
    const double ax = std::fabs(radians);
    if (ax < TinyAngle)
        return radians;
    double out;
    if (!roundingDecided(sineOfMagnitude<Fused>(reduce<Fused>(ax), false), out))
        out = exact::sin(ax);
    return std::signbit(radians) ? -out : out;
}

template<bool Fused> KINORA_FAST double cosineFast(double radians)
{
    if (!std::isfinite(radians))
        return Nan;
    const double ax = std::fabs(radians);
    if (ax < TinyAngle)
        return 1.0;
    double out;
    if (!roundingDecided(sineOfMagnitude<Fused>(reduce<Fused>(ax), true), out))
        out = exact::cos(ax);
    return out;
}

// tan of |x| from the reduced argument hi + lo (its magnitude a + t, a = j/256 nearest, |t| <=
// 2^-9), from the table of T = tan a and the series tan t = t + rest:
//   tan(a + t) = N / D, N = T + tan t, D = 1 - T tan t,
// and -D / N in the odd quadrants: N and D are double-doubles with only their leading terms
// (T + t and T t) taken exactly, within 2^-70 of themselves (their largest plain term, rest, is
// at most 2^-19.5 of N and 2^-28 of D), and one division by the leading part of the divisor
// alone, corrected for its low part to the second order. Within 2^-67 of itself (2^-70.4 was
// the largest error measured against MPFR over three million arguments).
constexpr double TangentError = 0x1p-67;

// tan of the magnitude of the reduced argument (tan |r| or -1 / tan |r|, by the quadrant).
template<bool Fused> KINORA_FAST Approximation tangentFirstTry(const Reduced &r)
{
    const double ah = std::fabs(r.hi);
    const double shifted = ah * 256.0 + RoundingShift; // j = ah * 256 rounded, as in kernelTerms
    const auto j = static_cast<int>(std::bit_cast<std::uint64_t>(shifted) & 0x3ff);
    const double th = ah - (shifted - RoundingShift) * 0x1p-8; // exact
    const double tl = r.lo * std::copysign(1.0, r.hi);
    const double td = th + tl;
    const double t2 = td * td;
    const double rest = td * t2 * (1.0 / 3.0 + t2 * (2.0 / 15.0 + t2 * (17.0 / 315.0)));
    const DoubleDouble tangent = tables().tangent[j];
    const double tail = tl + rest;
    // tan a >= 2^-8 > |t| (or tan a = 0), 1 > |T t|: the fast sums are exact.
    const DoubleDouble numeratorHigh = fastTwoSum(tangent.hi, th);
    const DoubleDouble product = twoProduct<Fused>(tangent.hi, th);
    const DoubleDouble denominatorHigh = fastTwoSum(1.0, -product.hi);
    const double numeratorLow = numeratorHigh.lo + (tangent.lo + tail);
    const double denominatorLow
        = (denominatorHigh.lo - product.lo) - (tangent.hi * tail + tangent.lo * th);
    const bool odd = (r.quadrant & 1) != 0;
    const double nh = odd ? -denominatorHigh.hi : numeratorHigh.hi;
    const double nl = odd ? -denominatorLow : numeratorLow;
    const double dh = odd ? numeratorHigh.hi : denominatorHigh.hi;
    const double dl = odd ? numeratorLow : denominatorLow;
    // hi within two units of nh / dh; n - hi d exact but for hi dl; divided by d = dh (1 + c),
    // |c| <= 2^-19: 1 / (1 + c) = 1 - c + c^2 within 2^-57.
    const double reciprocal = 1.0 / dh;
    const double hi = nh * reciprocal;
    const DoubleDouble back = twoProduct<Fused>(hi, dh);
    const double c = dl * reciprocal;
    const double factor = reciprocal * (1.0 - c * (1.0 - c));
    const double residual = (nh - back.hi) + ((nl - hi * dl) - back.lo);
    // Plus the error of the reduction times the slope of tan, 1 + tan^2 (lo is at most 2^-18 of
    // hi, so that its rounding is part of the bound).
    return {hi, residual * factor,
            TangentError * std::fabs(hi) + r.err * (1.0 + hi * hi) * (1.0 + 0x1p-20)};
}

// The second try, when the first does not decide the rounding (about one argument in ten
// thousand): sin and cos of the reduced argument in double-double, divided.
template<bool Fused> KINORA_FAST Approximation tangentSecondTry(const Reduced &r)
{
    const KernelTerms k = kernelTerms(r.hi, r.lo);
    // tan(a + t) = (sin a + cos a tan t) / (cos a - sin a tan t): both within 2^-67 of
    // themselves (their largest plain term, cos a (tan t - t), is at most 2^-19 of the result),
    // and they move by at most the error of r when r does.
    const double td = k.th + k.tl;
    const double t2 = td * td;
    const double tangentRest = td * t2 * (1.0 / 3.0 + t2 * (2.0 / 15.0 + t2 * (17.0 / 315.0)));
    const double tail = k.tl + tangentRest;
    const DoubleDouble ct = twoProduct<Fused>(k.c.hi, k.th);
    const DoubleDouble sineHigh = fastTwoSum(k.s.hi, ct.hi); // |sin a| >= 2^-8 or sin a = 0
    const DoubleDouble sine = fastTwoSum(
        sineHigh.hi, sineHigh.lo + ((k.c.lo * k.th + k.c.hi * tail) + (k.s.lo + ct.lo)));
    const DoubleDouble st = twoProduct<Fused>(k.s.hi, k.th);
    const DoubleDouble cosineHigh = fastTwoSum(k.c.hi, -st.hi); // cos a >= 0.7
    const DoubleDouble cosine = fastTwoSum(
        cosineHigh.hi, cosineHigh.lo + ((k.c.lo - st.lo) - (k.s.hi * tail + k.s.lo * k.th)));
    const double sineError = KernelError * std::fabs(sine.hi);
    const Approximation sr = k.negative ? Approximation {-sine.hi, -sine.lo, sineError}
                                        : Approximation {sine.hi, sine.lo, sineError};
    const Approximation cr {cosine.hi, cosine.lo, KernelError * std::fabs(cosine.hi)};
    // tan r in the even quadrants, -cos r / sin r in the odd ones.
    const bool odd = (r.quadrant & 1) != 0;
    const Approximation n = odd ? cr : sr;
    const Approximation d = odd ? negated(sr) : cr;
    // One division: hi within a unit of n / d, the residual n - hi d exact, divided by d.hi alone
    // (d.lo is at most 2^-53 of it).
    const double reciprocal = 1.0 / d.hi;
    const double hi = n.hi * reciprocal;
    const DoubleDouble back = twoProduct<Fused>(hi, d.hi);
    const double lo = ((((n.hi - back.hi) - back.lo) + n.lo) - hi * d.lo) * reciprocal;
    // The errors of n and d carried through the quotient, and the quotient's own.
    const double carried
        = (n.err + r.err + std::fabs(hi) * (d.err + r.err)) * std::fabs(reciprocal);
    return {hi, lo, carried * (1.0 + 0x1p-20) + 0x1p-100 * std::fabs(hi) + 0x1p-52 * std::fabs(lo)};
}

// What the first try leaves undecided, out of line so that it costs the fast path no registers:
// tan |x|.
template<bool Fused> KINORA_FAST double tangentAfterFirstTry(double ax)
{
    const Reduced r = reduce<Fused>(ax);
    double out;
    if (!roundingDecided(tangentSecondTry<Fused>(r), out))
        out = exact::tan(ax);
    return out;
}

[[gnu::noinline]] __attribute__((target("fma"))) double tangentAfterFirstTryFused(double ax)
{
    return tangentAfterFirstTry<true>(ax);
}

[[gnu::noinline]] double tangentAfterFirstTryPlain(double ax)
{
    return tangentAfterFirstTry<false>(ax);
}

template<bool Fused> KINORA_FAST double tangentFast(double radians)
{
    if (!std::isfinite(radians))
        return Nan;
    const double ax = std::fabs(radians);
    // tan x = x + 0+ rounds to x.
    if (ax < TinyAngle)
        return radians;
    const Reduced r = reduce<Fused>(ax);
    // tan x = -tan(-x): the first try's rounding, of the magnitude of r, takes r's sign after
    // (signs multiplied, which is exact and keeps them among the doubles).
    const double sign = std::copysign(1.0, radians);
    double out;
    if (roundingDecided(tangentFirstTry<Fused>(r), out)) [[likely]]
        return out * (sign * std::copysign(1.0, r.hi));
    return sign * (Fused ? tangentAfterFirstTryFused(ax) : tangentAfterFirstTryPlain(ax));
}

template<bool Fused> KINORA_FAST double arcTangent2Fast(double y, double x)
{
    if (std::isnan(x) || std::isnan(y))
        return x + y;
    const bool negativeX = std::signbit(x);
    const bool negativeY = std::signbit(y);
    double angle;
    if (std::isinf(x) && std::isinf(y))
        angle = negativeX ? 3.0 * QuarterPi0 + 3.0 * QuarterPi1 : QuarterPi0 + QuarterPi1;
    else if (y == 0.0 || std::isinf(x))
        angle = negativeX ? Pi0 : 0.0;
    else if (x == 0.0 || std::isinf(y))
        angle = HalfPi0;
    else {
        const double ax = std::fabs(x);
        const double ay = std::fabs(y);
        const bool swapped = ay > ax;
        const double big = swapped ? ay : ax;
        const double small = swapped ? ax : ay;
        const int bigExponent = binaryExponent(big);
        if (bigExponent - binaryExponent(small) > 60) {
            // small / big < 2^-60: atan of it is small / big - 0+; pi or pi/2 plus or minus it
            // rounds to pi or pi/2, whose nearest doubles lie far from a rounding boundary.
            if (swapped)
                angle = HalfPi0;
            else if (negativeX)
                angle = Pi0;
            else
                angle = exact::quotientJustBelow(ay, ax);
        } else {
            angle = arcTangentOfQuadrant<Fused>(
                scaled(small, -bigExponent), scaled(big, -bigExponent), swapped, negativeX, ay, ax);
        }
    }
    return negativeY ? -angle : angle;
}

template<bool Fused> KINORA_FAST double hypotenuseFast(double x, double y)
{
    const double ax = std::fabs(x);
    const double ay = std::fabs(y);
    if (std::isinf(ax) || std::isinf(ay))
        return Infinity;
    if (std::isnan(ax) || std::isnan(ay))
        return Nan;
    const double big = ax > ay ? ax : ay;
    const double small = ax > ay ? ay : ax;
    if (small == 0.0)
        return big;
    const int exponent = binaryExponent(big);
    // small < 2^-28 big: sqrt(big^2 + small^2) = big (1 + 2^-57 or less) rounds to big.
    if (exponent - binaryExponent(small) > 28)
        return big;
    // Between 2^-400 and 2^400 the squares and their errors are normal as they stand; beyond,
    // both are scaled into [2^-29, 2).
    const bool usual = exponent >= -400 && exponent <= 400;
    const int shift = usual ? 0 : exponent;
    const double sb = usual ? big : scaled(big, -exponent);
    const double ss = usual ? small : scaled(small, -exponent);
    const DoubleDouble b2 = twoProduct<Fused>(sb, sb);
    const DoubleDouble s2 = twoProduct<Fused>(ss, ss);
    const DoubleDouble sum = twoSum(b2.hi, s2.hi);
    const double sumLow = sum.lo + (b2.lo + s2.lo);
    // One Newton step from the rounded root, with the residual taken exactly.
    const double root = std::sqrt(sum.hi);
    const DoubleDouble square = twoProduct<Fused>(root, root);
    const double correction = (((sum.hi - square.hi) - square.lo) + sumLow) / (2.0 * root);
    const DoubleDouble r = fastTwoSum(root, correction);
    double out;
    if (exponent >= -1021 && roundingDecided({r.hi, r.lo, 0x1p-96 * r.hi}, out))
        return usual ? out : scaled(out, shift);
    // Near a rounding boundary, or a subnormal result (which a scaled rounding would round twice).
    return exact::hypot(ax, ay, usual ? r.hi : scaled(r.hi, shift));
}

template<bool Fused> KINORA_FAST double distanceFast(const double (&from)[3], const double (&to)[3])
{
    for (int i = 0; i < 3; ++i) {
        if (!std::isfinite(from[i]) || !std::isfinite(to[i])) {
            double sum = 0.0; // infinity or NaN
            for (int j = 0; j < 3; ++j)
                sum += (to[j] - from[j]) * (to[j] - from[j]);
            return std::sqrt(sum);
        }
    }
    DoubleDouble d[3];
    double largest = 0.0;
    for (int i = 0; i < 3; ++i) {
        d[i] = twoSum(to[i], -from[i]);
        largest = std::fmax(largest, std::fabs(d[i].hi));
    }
    if (largest == 0.0)
        return 0.0;
    if (!(largest <= 0x1p300) || largest < 0x1p-300) {
        // Far from 1 (or beyond the largest double): a guess from scaled differences, then the
        // exact rounding.
        const bool overflow = !std::isfinite(largest);
        const int exponent = overflow ? 1024 : binaryExponent(largest);
        double sum = 0.0;
        for (int i = 0; i < 3; ++i) {
            const double c
                = overflow ? to[i] * 0x1p-1000 - from[i] * 0x1p-1000 : scaled(d[i].hi, -exponent);
            sum += c * c;
        }
        const double root = std::sqrt(sum);
        const double guess = overflow ? root * 0x1p1000 : scaled(root, exponent);
        return exact::distance(from, to, guess);
    }
    // The squares of the double-double differences, summed in double-double.
    DoubleDouble sum {0.0, 0.0};
    double low = 0.0;
    for (int i = 0; i < 3; ++i) {
        const DoubleDouble square = twoProduct<Fused>(d[i].hi, d[i].hi);
        const DoubleDouble s = twoSum(sum.hi, square.hi);
        sum.hi = s.hi;
        low += s.lo + (square.lo + 2.0 * d[i].hi * d[i].lo);
    }
    const double root = std::sqrt(sum.hi);
    const DoubleDouble square = twoProduct<Fused>(root, root);
    const double correction = (((sum.hi - square.hi) - square.lo) + low) / (2.0 * root);
    const DoubleDouble r = fastTwoSum(root, correction);
    double out;
    if (roundingDecided({r.hi, r.lo, 0x1p-95 * r.hi}, out))
        return out;
    return exact::distance(from, to, r.hi);
}

template<bool Fused> KINORA_FAST double cubeRootFast(double x)
{
    if (x == 0.0 || !std::isfinite(x))
        return x;
    const double a = std::fabs(x);
    // a = m 2^(3k), 1 <= m < 8.
    const int e = binaryExponent(a);
    const int k = e >= 0 ? e / 3 : -((-e + 2) / 3);
    const double m = scaled(a, -3 * k);
    // A first guess from the bits (a third of the exponent, the mantissa bits taken linearly,
    // within 6 %), then Halley's steps: each cubes the relative error.
    const auto bits = std::bit_cast<std::uint64_t>(m);
    constexpr std::uint64_t one = std::uint64_t(1023) << 52;
    double r = std::bit_cast<double>(one + (bits - one) / 3);
    for (int i = 0; i < 3; ++i) {
        const double r3 = r * r * r;
        r *= (r3 + 2.0 * m) / (2.0 * r3 + m);
    }
    // A last Newton step from the residual m - r^3 taken exactly.
    const DoubleDouble r2 = twoProduct<Fused>(r, r);
    const DoubleDouble r3 = twoProduct<Fused>(r2.hi, r);
    const double residual = ((m - r3.hi) - (r3.lo + r2.lo * r));
    const DoubleDouble root = fastTwoSum(r, residual / (3.0 * r2.hi));
    double out;
    if (!roundingDecided({root.hi, root.lo, 0x1p-95 * root.hi}, out))
        out = exact::cbrt(m, root.hi);
    out = scaled(out, k);
    return std::signbit(x) ? -out : out;
}

// The entry points, once with the fused multiply-add (compiled for processors that have it) and
// once without; which one runs is decided once, by the processor.
// NOLINTBEGIN(bugprone-macro-parentheses): parameters and arguments are parenthesised lists.
#define KINORA_BOTH_WAYS(name, parameters, arguments)                                              \
    __attribute__((target("fma"))) auto name##Fused parameters                                     \
    {                                                                                              \
        return name##Fast<true> arguments;                                                         \
    }                                                                                              \
    auto name##Plain parameters                                                                    \
    {                                                                                              \
        return name##Fast<false> arguments;                                                        \
    }

KINORA_BOTH_WAYS(sinCos, (double x), (x))
KINORA_BOTH_WAYS(sine, (double x), (x))
KINORA_BOTH_WAYS(cosine, (double x), (x))
KINORA_BOTH_WAYS(tangent, (double x), (x))
KINORA_BOTH_WAYS(arcTangent2, (double y, double x), (y, x))
KINORA_BOTH_WAYS(hypotenuse, (double x, double y), (x, y))
KINORA_BOTH_WAYS(distance, (const double (&from)[3], const double (&to)[3]), (from, to))
KINORA_BOTH_WAYS(cubeRoot, (double x), (x))
// NOLINTEND(bugprone-macro-parentheses)

// 0 until decided, then 1 for the plain products, 2 for the fused ones.
std::atomic<int> productKind {0};

bool processorHasFusedMultiplyAdd()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("fma") != 0;
}

bool fused()
{
    int kind = productKind.load(std::memory_order_relaxed);
    if (kind == 0) {
        kind = processorHasFusedMultiplyAdd() ? 2 : 1;
        productKind.store(kind, std::memory_order_relaxed);
    }
    return kind == 2;
}

} // namespace

SineCosine sinCos(double radians)
{
    return fused() ? sinCosFused(radians) : sinCosPlain(radians);
}

double sin(double radians)
{
    return fused() ? sineFused(radians) : sinePlain(radians);
}

double cos(double radians)
{
    return fused() ? cosineFused(radians) : cosinePlain(radians);
}

double tan(double radians)
{
    return fused() ? tangentFused(radians) : tangentPlain(radians);
}

double atan2(double y, double x)
{
    return fused() ? arcTangent2Fused(y, x) : arcTangent2Plain(y, x);
}

double hypot(double x, double y)
{
    return fused() ? hypotenuseFused(x, y) : hypotenusePlain(x, y);
}

double distance(const double (&from)[3], const double (&to)[3])
{
    return fused() ? distanceFused(from, to) : distancePlain(from, to);
}

double cbrt(double x)
{
    return fused() ? cubeRootFused(x) : cubeRootPlain(x);
}

bool fusedMultiplyAddAvailable()
{
    return processorHasFusedMultiplyAdd();
}

void useFusedMultiplyAdd(bool use)
{
    productKind.store(use && processorHasFusedMultiplyAdd() ? 2 : 1, std::memory_order_relaxed);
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
        return DoubleDouble {high, v - high};
    };
    const DoubleDouble sa = split(a);
    const DoubleDouble sb = split(b);
    const double p = a * b;
    return ((sa.hi * sb.hi - p) + sa.hi * sb.lo + sa.lo * sb.hi) + sa.lo * sb.lo;
}

} // namespace kinora::portable
