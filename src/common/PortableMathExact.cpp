#include "common/PortableMathExact.h"

#include <bit>
#include <cmath>
#include <limits>

namespace kinora::portable::exact {

namespace {

__extension__ typedef unsigned __int128 Wide128;

// 2/pi and pi - 3, 2560 bits after the binary point each, most significant limb first.
constexpr std::uint64_t TwoOverPiBits[] = {
    0xa2f9836e4e441529, 0xfc2757d1f534ddc0, 0xdb6295993c439041, 0xfe5163abdebbc561,
    0xb7246e3a424dd2e0, 0x06492eea09d1921c, 0xfe1deb1cb129a73e, 0xe88235f52ebb4484,
    0xe99c7026b45f7e41, 0x3991d639835339f4, 0x9c845f8bbdf9283b, 0x1ff897ffde05980f,
    0xef2f118b5a0a6d1f, 0x6d367ecf27cb09b7, 0x4f463f669e5fea2d, 0x7527bac7ebe5f17b,
    0x3d0739f78a5292ea, 0x6bfb5fb11f8d5d08, 0x56033046fc7b6bab, 0xf0cfbc209af4361d,
    0xa9e391615ee61b08, 0x6599855f14a06840, 0x8dffd8804d732731, 0x06061556ca73a8c9,
    0x60e27bc08c6b47c4, 0x19c367cddce8092a, 0x8359c4768b961ca6, 0xddaf44d15719053e,
    0xa5ff07053f7e33e8, 0x32c2de4f98327dbb, 0xc33d26ef6b1e5ef8, 0x9f3a1f35caf27f1d,
    0x87f121907c7c246a, 0xfa6ed5772d30433b, 0x15c614b59d19c3c2, 0xc4ad414d2c5d000c,
    0x467d862d71e39ac6, 0x9b0062337cd2b497, 0xa7b4d55537f63ed7, 0x1810a3fc764d2a9d,
};
constexpr std::uint64_t PiFractionBits[] = {
    0x243f6a8885a308d3, 0x13198a2e03707344, 0xa4093822299f31d0, 0x082efa98ec4e6c89,
    0x452821e638d01377, 0xbe5466cf34e90c6c, 0xc0ac29b7c97c50dd, 0x3f84d5b5b5470917,
    0x9216d5d98979fb1b, 0xd1310ba698dfb5ac, 0x2ffd72dbd01adfb7, 0xb8e1afed6a267e96,
    0xba7c9045f12c7f99, 0x24a19947b3916cf7, 0x0801f2e2858efc16, 0x636920d871574e69,
    0xa458fea3f4933d7e, 0x0d95748f728eb658, 0x718bcd5882154aee, 0x7b54a41dc25a59b5,
    0x9c30d5392af26013, 0xc5d1b023286085f0, 0xca417918b8db38ef, 0x8e79dcb0603a180e,
    0x6c9e0e8bb01e8a3e, 0xd71577c1bd314b27, 0x78af2fda55605c60, 0xe65525f3aa55ab94,
    0x5748986263e81440, 0x55ca396a2aab10b6, 0xb4cc5c341141e8ce, 0xa15486af7c72e993,
    0xb3ee1411636fbc2a, 0x2ba9c55d741831f6, 0xce5c3e169b87931e, 0xafd6ba336c24cf5c,
    0x7a32538128958677, 0x3b8f48986b4bb9af, 0xc4bfe81b66282193, 0x61d809ccfb21a991,
};

// The precisions tried in turn, in limbs (the first holds the integer part).
constexpr int Precisions[] = {4, 8, 16, 23};
constexpr int MaxLimbs = 24;

// A double's significand and the weight of its last bit: |v| = significand * 2^exponent, with
// the significand below 2^53 (below 2^52 only for subnormals).
struct Decomposed
{
    std::uint64_t significand;
    int exponent;
};

Decomposed decompose(double v)
{
    const auto bits = std::bit_cast<std::uint64_t>(v) & ~(std::uint64_t(1) << 63);
    const int biased = static_cast<int>(bits >> 52);
    const std::uint64_t fraction = bits & ((std::uint64_t(1) << 52) - 1);
    if (biased == 0)
        return {fraction, -1074};
    return {fraction | (std::uint64_t(1) << 52), biased - 1075};
}

// 2^e for -1022 <= e <= 1023.
double powerOfTwo(int e)
{
    return std::bit_cast<double>(static_cast<std::uint64_t>(e + 1023) << 52);
}

// significand * 2^exponent for significand below 2^53 (a subnormal when exponent is -1074 and
// the significand below 2^52), infinity beyond the largest double.
double compose(std::uint64_t significand, int exponent)
{
    if (significand == 0)
        return 0.0;
    if (significand >= (std::uint64_t(1) << 53)) {
        significand >>= 1; // only 2^53 itself reaches here: exact
        ++exponent;
    }
    if (exponent == -1074 && significand < (std::uint64_t(1) << 52))
        return std::bit_cast<double>(significand);
    if (exponent > 971)
        return std::numeric_limits<double>::infinity();
    // significand / 2^52 * 2^(exponent + 52), both steps exact for a normal result.
    return static_cast<double>(significand) * 0x1p-52 * powerOfTwo(exponent + 52);
}

// A non-negative fixed-point number of `limbs` 64-bit limbs: sum of d[i] * 2^(-64 i), so d[0]
// is the integer part.
struct Fixed
{
    std::uint64_t d[MaxLimbs] = {};
    int limbs = 0;
};

Fixed fixedZero(int limbs)
{
    Fixed f;
    f.limbs = limbs;
    return f;
}

Fixed fixedOf(std::uint64_t integer, int limbs)
{
    Fixed f = fixedZero(limbs);
    f.d[0] = integer;
    return f;
}

bool isZero(const Fixed &a)
{
    for (int i = 0; i < a.limbs; ++i)
        if (a.d[i] != 0)
            return false;
    return true;
}

int compare(const Fixed &a, const Fixed &b)
{
    for (int i = 0; i < a.limbs; ++i)
        if (a.d[i] != b.d[i])
            return a.d[i] < b.d[i] ? -1 : 1;
    return 0;
}

Fixed add(const Fixed &a, const Fixed &b)
{
    Fixed r = fixedZero(a.limbs);
    Wide128 carry = 0;
    for (int i = a.limbs; i-- > 0;) {
        const Wide128 s = Wide128(a.d[i]) + b.d[i] + carry;
        r.d[i] = static_cast<std::uint64_t>(s);
        carry = s >> 64;
    }
    return r;
}

// a - b for a >= b.
Fixed subtract(const Fixed &a, const Fixed &b)
{
    Fixed r = fixedZero(a.limbs);
    std::uint64_t borrow = 0;
    for (int i = a.limbs; i-- > 0;) {
        const std::uint64_t x = a.d[i];
        const std::uint64_t y = b.d[i];
        r.d[i] = x - y - borrow;
        borrow = (x < y || (x == y && borrow != 0)) ? 1 : 0;
    }
    return r;
}

// a * b truncated to a.limbs limbs, for a * b below 2^64: at most limbs + 2 units of the last
// limb below the true product.
Fixed multiply(const Fixed &a, const Fixed &b)
{
    const int n = a.limbs;
    Wide128 column[MaxLimbs + 1] = {};
    for (int i = 0; i < n; ++i) {
        for (int j = 0; i + j <= n && j < n; ++j) {
            const Wide128 p = Wide128(a.d[i]) * b.d[j];
            column[i + j] += static_cast<std::uint64_t>(p);
            if (i + j > 0)
                column[i + j - 1] += static_cast<std::uint64_t>(p >> 64);
        }
    }
    Fixed r = fixedZero(n);
    Wide128 carry = 0;
    for (int k = n; k >= 0; --k) {
        const Wide128 t = column[k] + carry;
        if (k < n)
            r.d[k] = static_cast<std::uint64_t>(t);
        carry = t >> 64;
    }
    return r;
}

Fixed multiplySmall(const Fixed &a, std::uint64_t m)
{
    Fixed r = fixedZero(a.limbs);
    Wide128 carry = 0;
    for (int i = a.limbs; i-- > 0;) {
        const Wide128 p = Wide128(a.d[i]) * m + carry;
        r.d[i] = static_cast<std::uint64_t>(p);
        carry = p >> 64;
    }
    return r;
}

// a / m truncated: less than a unit of the last limb low.
Fixed divideSmall(const Fixed &a, std::uint64_t m)
{
    Fixed r = fixedZero(a.limbs);
    Wide128 rest = 0;
    for (int i = 0; i < a.limbs; ++i) {
        const Wide128 cur = (rest << 64) | a.d[i];
        r.d[i] = static_cast<std::uint64_t>(cur / m);
        rest = cur % m;
    }
    return r;
}

Fixed shiftLeftOne(const Fixed &a)
{
    Fixed r = fixedZero(a.limbs);
    for (int i = 0; i < a.limbs; ++i)
        r.d[i] = (a.d[i] << 1) | (i + 1 < a.limbs ? a.d[i + 1] >> 63 : 0);
    return r;
}

Fixed shiftRightOne(const Fixed &a)
{
    Fixed r = fixedZero(a.limbs);
    for (int i = 0; i < a.limbs; ++i)
        r.d[i] = (a.d[i] >> 1) | (i > 0 ? a.d[i - 1] << 63 : 0);
    return r;
}

// a / b truncated (less than a unit of the last limb low), for a / b below 2^32 and b below
// 2^62: long division, a bit at a time.
Fixed divide(const Fixed &a, const Fixed &b)
{
    Fixed rest = a;
    Fixed q = fixedZero(a.limbs);
    // The integer part by halving the divisor from 2^31 b down.
    Fixed shifted = b;
    int shifts = 0;
    while (shifts < 31 && compare(shiftLeftOne(shifted), rest) <= 0) {
        shifted = shiftLeftOne(shifted);
        ++shifts;
    }
    for (int s = shifts; s >= 0; --s) {
        if (compare(shifted, rest) <= 0) {
            rest = subtract(rest, shifted);
            q.d[0] |= std::uint64_t(1) << s;
        }
        shifted = shiftRightOne(shifted);
    }
    for (int bit = 0; bit < 64 * (a.limbs - 1); ++bit) {
        rest = shiftLeftOne(rest);
        if (compare(b, rest) <= 0) {
            rest = subtract(rest, b);
            q.d[1 + bit / 64] |= std::uint64_t(1) << (63 - bit % 64);
        }
    }
    return q;
}

// The exact value of a non-negative double below 2^63 (bits beyond the last limb dropped).
Fixed fixedOfDouble(double v, int limbs)
{
    Fixed f = fixedZero(limbs);
    const Decomposed p = decompose(v);
    // Bit b of the significand has weight 2^(b + exponent): limb index and position.
    for (int b = 0; b < 53; ++b) {
        if (((p.significand >> b) & 1) == 0)
            continue;
        const int weight = b + p.exponent; // 2^weight
        const int fromTop = 63 - weight; // bit position counted from the top of limb 0
        const int limb = fromTop >= 0 ? fromTop / 64 : -1;
        if (limb < 0 || limb >= limbs)
            continue;
        f.d[limb] |= std::uint64_t(1) << (63 - fromTop % 64);
    }
    return f;
}

// The double nearest a (ties to even), for a = 0 or 2^-1000 < a < 2^64.
double roundToNearest(const Fixed &a)
{
    int first = 0;
    while (first < a.limbs && a.d[first] == 0)
        ++first;
    if (first == a.limbs)
        return 0.0;
    const int lead = std::countl_zero(a.d[first]);
    const auto limbAt = [&](int i) {
        return i < a.limbs ? a.d[i] : std::uint64_t(0);
    };
    std::uint64_t top = a.d[first] << lead;
    if (lead > 0)
        top |= limbAt(first + 1) >> (64 - lead);
    bool sticky = (top & 0x3ff) != 0;
    if (lead > 0 && (limbAt(first + 1) << lead) != 0)
        sticky = true;
    for (int i = first + 2; i < a.limbs && !sticky; ++i)
        sticky = a.d[i] != 0;
    std::uint64_t significand = top >> 11;
    const bool guard = ((top >> 10) & 1) != 0;
    if (guard && (sticky || (significand & 1) != 0))
        ++significand;
    // The leading bit has weight 2^(63 - lead - 64 first).
    return compose(significand, 63 - lead - 64 * first - 52);
}

// a shifted left by `bits` (bits beyond the integer part lost).
Fixed shiftLeft(const Fixed &a, int bits)
{
    Fixed r = fixedZero(a.limbs);
    const int limbShift = bits / 64;
    const int bitShift = bits % 64;
    for (int i = 0; i + limbShift < a.limbs; ++i) {
        const std::uint64_t v = a.d[i + limbShift];
        const std::uint64_t next = i + limbShift + 1 < a.limbs ? a.d[i + limbShift + 1] : 0;
        r.d[i] = bitShift == 0 ? v : (v << bitShift) | (next >> (64 - bitShift));
    }
    return r;
}

// `units` of the last limb, times 2^shift.
Fixed unitsOf(std::uint64_t units, int limbs, int shift = 0)
{
    Fixed e = fixedZero(limbs);
    e.d[limbs - 1] = units;
    return shiftLeft(e, shift);
}

// Rounded a - e and a + e agree: the double they give, else NaN.
double decidedRounding(const Fixed &a, const Fixed &e)
{
    if (compare(a, e) <= 0)
        return std::numeric_limits<double>::quiet_NaN();
    const double low = roundToNearest(subtract(a, e));
    const double high = roundToNearest(add(a, e));
    return low == high ? low : std::numeric_limits<double>::quiet_NaN();
}

// The number of zero bits after the binary point before the first one of a (0 < a < 1).
int leadingFractionZeros(const Fixed &a)
{
    int zeros = 0;
    for (int i = 1; i < a.limbs; ++i) {
        if (a.d[i] != 0)
            return zeros + std::countl_zero(a.d[i]);
        zeros += 64;
    }
    return zeros;
}

Fixed fixedOfBits(const std::uint64_t *fraction, std::uint64_t integer, int limbs)
{
    Fixed f = fixedOf(integer, limbs);
    for (int i = 1; i < limbs; ++i)
        f.d[i] = fraction[i - 1];
    return f;
}

Fixed fixedPi(int limbs)
{
    return fixedOfBits(PiFractionBits, 3, limbs);
}

// 64 bits [position, position + 64) of the integer held in `limbs` limbs, most significant
// first; bits outside it are 0.
std::uint64_t bitsAt(const std::uint64_t *value, int limbs, int position)
{
    const auto bit = [&](int b) -> std::uint64_t {
        if (b < 0 || b >= 64 * limbs)
            return 0;
        return (value[limbs - 1 - b / 64] >> (b % 64)) & 1;
    };
    // A limb-aligned read when possible, else bit by bit (rare: only for unaligned positions).
    std::uint64_t out = 0;
    const int shift = ((position % 64) + 64) % 64;
    const int base = position - shift; // multiple of 64
    const auto limbOf = [&](int lowBit) -> std::uint64_t {
        if (lowBit < 0 || lowBit >= 64 * limbs)
            return 0;
        return value[limbs - 1 - lowBit / 64];
    };
    if (base >= -64 && base < 64 * limbs) {
        const std::uint64_t low = limbOf(base);
        const std::uint64_t high = limbOf(base + 64);
        out = shift == 0 ? low : (low >> shift) | (high << (64 - shift));
        return out;
    }
    for (int i = 0; i < 64; ++i)
        out |= bit(position + i) << i;
    return out;
}

// x * 2/pi modulo 4 for a finite x >= 1: the quadrant, and the fraction in fractionLimbs limbs
// after the binary point (exact but for a tail below 2^(54 - 64 (extraLimbs - 1)) of it).
struct Reduction
{
    int quadrant;
    std::uint64_t fraction[MaxLimbs];
};

Reduction reduce(double x, int fractionLimbs, int extraLimbs)
{
    const Decomposed p = decompose(x);
    // Limb i of 2/pi weighs 2^(-64 (i + 1)); times significand * 2^exponent it is a multiple of 4
    // when exponent - 64 (i + 1) >= 2, so the reduction starts at the first limb that is not.
    const int e = p.exponent;
    const int start = e >= 66 ? (e - 2) / 64 : 0;
    const int count = fractionLimbs + extraLimbs;
    std::uint64_t product[MaxLimbs + 8] = {};
    Wide128 carry = 0;
    for (int i = count; i-- > 0;) {
        const Wide128 t = Wide128(TwoOverPiBits[start + i]) * p.significand + carry;
        product[i + 1] = static_cast<std::uint64_t>(t);
        carry = t >> 64;
    }
    product[0] = static_cast<std::uint64_t>(carry);
    const int limbs = count + 1;
    // product * 2^(e - 64 (start + count)): the binary point lies `point` bits above its end.
    const int point = 64 * (start + count) - e;
    Reduction r {};
    r.quadrant = static_cast<int>(bitsAt(product, limbs, point) & 3);
    for (int m = 0; m < fractionLimbs; ++m)
        r.fraction[m] = bitsAt(product, limbs, point - 64 * (m + 1));
    return r;
}

// sin and cos of 0 <= r < 1 by their series; the error bound in units of the last limb.
struct SeriesResult
{
    Fixed value;
    std::uint64_t errorUnits;
};

SeriesResult sineSeries(const Fixed &r)
{
    const Fixed r2 = multiply(r, r);
    Fixed term = r;
    Fixed positive = r;
    Fixed negative = fixedZero(r.limbs);
    std::uint64_t terms = 0;
    for (std::uint64_t k = 1;; ++k) {
        term = divideSmall(multiply(term, r2), (2 * k) * (2 * k + 1));
        if (isZero(term))
            break;
        ++terms;
        if (k % 2 == 1)
            negative = add(negative, term);
        else
            positive = add(positive, term);
    }
    return {subtract(positive, negative), (terms + 2) * std::uint64_t(r.limbs + 4) * 2};
}

SeriesResult cosineSeries(const Fixed &r)
{
    const Fixed r2 = multiply(r, r);
    Fixed term = fixedOf(1, r.limbs);
    Fixed positive = term;
    Fixed negative = fixedZero(r.limbs);
    std::uint64_t terms = 0;
    for (std::uint64_t k = 1;; ++k) {
        term = divideSmall(multiply(term, r2), (2 * k - 1) * (2 * k));
        if (isZero(term))
            break;
        ++terms;
        if (k % 2 == 1)
            negative = add(negative, term);
        else
            positive = add(positive, term);
    }
    return {subtract(positive, negative), (terms + 2) * std::uint64_t(r.limbs + 4) * 2};
}

// atan q for 0 <= q <= 1 by Euler's series: atan q = y (1 + (2/3) z + (2 4)/(3 5) z^2 + ...)
// with y = q / (1 + q^2) and z = q y <= 1/2.
SeriesResult arcTangentSeries(const Fixed &q)
{
    const Fixed y = divide(q, add(fixedOf(1, q.limbs), multiply(q, q)));
    const Fixed z = multiply(q, y);
    Fixed term = y;
    Fixed sum = y;
    std::uint64_t terms = 0;
    for (std::uint64_t k = 1;; ++k) {
        term = divideSmall(multiplySmall(multiply(term, z), 2 * k), 2 * k + 1);
        if (isZero(term))
            break;
        ++terms;
        sum = add(sum, term);
    }
    return {sum, (terms + 4) * std::uint64_t(q.limbs + 4) * 2};
}

// The reduced argument of |x| in `limbs` limbs: x = (4 m + quadrant) pi/2 + (negative ? -r : r).
struct Reduced
{
    int quadrant = 0;
    bool negative = false;
    Fixed r;
    std::uint64_t errorUnits = 0;
};

Reduced reduceFixed(double x, int limbs)
{
    Reduced out;
    const double ax = std::fabs(x);
    if (ax < 0.78) {
        out.r = fixedOfDouble(ax, limbs);
        return out;
    }
    const Reduction red = reduce(ax, limbs - 1, 3);
    Fixed f = fixedZero(limbs);
    for (int i = 1; i < limbs; ++i)
        f.d[i] = red.fraction[i - 1];
    out.quadrant = red.quadrant;
    if ((f.d[1] >> 63) != 0) { // f >= 1/2: the next quadrant, less 1 - f
        f = subtract(fixedOf(1, limbs), f);
        out.quadrant = (out.quadrant + 1) & 3;
        out.negative = true;
    }
    out.r = multiply(f, shiftRightOne(fixedPi(limbs)));
    out.errorUnits = static_cast<std::uint64_t>(limbs) + 6;
    return out;
}

enum class Trig { Sine, Cosine, Tangent };

double trigonometric(double x, Trig which)
{
    for (const int limbs : Precisions) {
        const Reduced red = reduceFixed(x, limbs);
        const SeriesResult s = sineSeries(red.r);
        const SeriesResult c = cosineSeries(red.r);
        const std::uint64_t sineUnits = s.errorUnits + red.errorUnits;
        const std::uint64_t cosineUnits = c.errorUnits + red.errorUnits;
        // sin and cos of |x| from those of the reduced argument: the magnitude and the sign.
        const bool odd = (red.quadrant & 1) != 0;
        bool negative;
        Fixed value;
        Fixed error;
        int scale = 0; // the result is value * 2^scale
        switch (which) {
        case Trig::Sine:
            value = odd ? c.value : s.value;
            error = unitsOf(odd ? cosineUnits : sineUnits, limbs);
            negative = odd ? red.quadrant == 3 : (red.quadrant == 2) != red.negative;
            negative = negative != std::signbit(x);
            break;
        case Trig::Cosine:
            value = odd ? s.value : c.value;
            error = unitsOf(odd ? sineUnits : cosineUnits, limbs);
            negative = odd ? (red.quadrant == 1) != red.negative : red.quadrant == 2;
            break;
        default: {
            // tan r, or -1 / tan r in the odd quadrants. The divisor is scaled by 2^z into
            // [1/2, 1) (z is 0 for cos r, up to 62 for a tiny sin r), so that the quotient is at
            // most 2 with an error of at most 2 eN + 4 eD 2^z + 1 units.
            const Fixed &numerator = odd ? c.value : s.value;
            const Fixed &denominator = odd ? s.value : c.value;
            const std::uint64_t numeratorUnits = odd ? cosineUnits : sineUnits;
            const std::uint64_t denominatorUnits = odd ? sineUnits : cosineUnits;
            if (isZero(denominator))
                continue;
            const int z = denominator.d[0] != 0 ? 0 : leadingFractionZeros(denominator) - 0;
            const int shift = z > 0 ? z - 1 : 0; // denominator * 2^shift lies in [1/2, 1)
            if (shift > 64 * (limbs - 1) - 80)
                continue;
            value = divide(numerator, shiftLeft(denominator, shift));
            error = add(unitsOf(2 * numeratorUnits + 2, limbs),
                        unitsOf(4 * denominatorUnits, limbs, shift));
            scale = shift;
            negative = (odd != red.negative) != std::signbit(x);
            break;
        }
        }
        const double rounded = decidedRounding(value, error);
        if (!std::isnan(rounded)) {
            const double magnitude = scale == 0 ? rounded : rounded * powerOfTwo(scale);
            return negative ? -magnitude : magnitude;
        }
    }
    // Not decided at 1400 bits, which no double argument needs.
    return std::numeric_limits<double>::quiet_NaN();
}

} // namespace

QuarterTurns reduceQuarterTurns(double x)
{
    const Reduction red = reduce(std::fabs(x), 3, 1);
    QuarterTurns out;
    out.quadrant = red.quadrant;
    std::uint64_t f[3] = {red.fraction[0], red.fraction[1], red.fraction[2]};
    bool negative = false;
    if ((f[0] >> 63) != 0) { // f >= 1/2: 1 - f, negated, in the next quadrant
        negative = true;
        out.quadrant = (out.quadrant + 1) & 3;
        std::uint64_t borrow = 0;
        for (int i = 3; i-- > 0;) {
            const std::uint64_t v = f[i];
            f[i] = 0 - v - borrow;
            borrow = (v != 0 || borrow != 0) ? 1 : 0;
        }
    }
    // The leading 106 bits as two doubles of 53 bits each.
    int zeros = 0;
    while (zeros < 128 && f[0] == 0) {
        f[0] = f[1];
        f[1] = f[2];
        f[2] = 0;
        zeros += 64;
    }
    const int lead = std::countl_zero(f[0]);
    if (lead == 64)
        return out; // a fraction of 0 happens for no double
    const std::uint64_t top = lead == 0 ? f[0] : (f[0] << lead) | (f[1] >> (64 - lead));
    const std::uint64_t next = lead == 0 ? f[1] : (f[1] << lead) | (f[2] >> (64 - lead));
    zeros += lead;
    const double high = static_cast<double>(top >> 11) * powerOfTwo(-53 - zeros);
    const std::uint64_t lowBits = ((top & 0x7ff) << 42) | (next >> 22);
    const double low = static_cast<double>(lowBits) * powerOfTwo(-53 - zeros) * 0x1p-53;
    out.fraction = {negative ? -high : high, negative ? -low : low};
    return out;
}

double sin(double x)
{
    return trigonometric(x, Trig::Sine);
}

double cos(double x)
{
    return trigonometric(x, Trig::Cosine);
}

double tan(double x)
{
    return trigonometric(x, Trig::Tangent);
}

double atan2(double ay, double ax, bool negativeX, bool negativeY)
{
    // Scale both by one power of two so that the larger lies in [1, 2): exact, since the smaller
    // stays above 2^-61.
    const Decomposed big = decompose(ay > ax ? ay : ax);
    const int exponent = big.exponent + 63 - std::countl_zero(big.significand); // floor(log2)
    const auto scale = [&](double v) {
        int e = -exponent;
        while (e > 1000) {
            v *= 0x1p1000;
            e -= 1000;
        }
        while (e < -1000) {
            v *= 0x1p-1000;
            e += 1000;
        }
        return v * powerOfTwo(e);
    };
    const double sy = scale(ay);
    const double sx = scale(ax);
    const bool swapped = sy > sx;
    for (const int limbs : Precisions) {
        const Fixed small = fixedOfDouble(swapped ? sx : sy, limbs);
        const Fixed large = fixedOfDouble(swapped ? sy : sx, limbs);
        const SeriesResult a = arcTangentSeries(divide(small, large));
        Fixed angle = a.value;
        const Fixed pi = fixedPi(limbs);
        if (swapped)
            angle = subtract(shiftRightOne(pi), angle);
        if (negativeX)
            angle = subtract(pi, angle);
        const double rounded = decidedRounding(angle, unitsOf(a.errorUnits + 4, limbs));
        if (!std::isnan(rounded))
            return negativeY ? -rounded : rounded;
    }
    return std::numeric_limits<double>::quiet_NaN();
}

namespace {

// A signed integer of 4608 bits in two's complement, least significant limb first, standing for
// itself times 2^-2200: every product of two doubles and every cube of a cube root's neighbour
// is exact in it.
struct Accumulator
{
    static constexpr int Limbs = 72;
    static constexpr int Offset = 2200;
    std::uint64_t w[Limbs] = {};

    // Adds (or subtracts) the integer held in `count` limbs (least significant first) times
    // 2^exponent.
    void add(const std::uint64_t *value, int count, int exponent, bool subtract)
    {
        const int position = exponent + Offset;
        const int limb = position / 64;
        const int shift = position % 64;
        std::uint64_t shifted[8] = {};
        for (int i = 0; i < count; ++i) {
            shifted[i] |= value[i] << shift;
            if (shift > 0)
                shifted[i + 1] |= value[i] >> (64 - shift);
        }
        const int n = count + 1;
        // x - v = x + ~v + 1 over all limbs; below `limb` v is 0, where ~0 + 1 only carries, so
        // the 1 enters at `limb`.
        std::uint64_t carry = subtract ? 1 : 0;
        for (int i = limb; i < Limbs; ++i) {
            std::uint64_t v = i - limb < n ? shifted[i - limb] : 0;
            if (subtract)
                v = ~v;
            else if (i - limb >= n && carry == 0)
                break;
            const Wide128 s = Wide128(w[i]) + v + carry;
            w[i] = static_cast<std::uint64_t>(s);
            carry = static_cast<std::uint64_t>(s >> 64);
        }
    }

    void addProduct(double a, double b, bool subtract)
    {
        const Decomposed pa = decompose(a);
        const Decomposed pb = decompose(b);
        const Wide128 p = Wide128(pa.significand) * pb.significand;
        const std::uint64_t limbs[2]
            = {static_cast<std::uint64_t>(p), static_cast<std::uint64_t>(p >> 64)};
        add(limbs, 2, pa.exponent + pb.exponent, subtract != (std::signbit(a) != std::signbit(b)));
    }

    int sign() const
    {
        if ((w[Limbs - 1] >> 63) != 0)
            return -1;
        for (const std::uint64_t v : w)
            if (v != 0)
                return 1;
        return 0;
    }
};

// A candidate result: significand * 2^exponent, normalised as decompose() gives it.
struct Candidate
{
    std::uint64_t significand;
    int exponent;
};

Candidate candidateOf(double v)
{
    if (!std::isfinite(v))
        return {(std::uint64_t(1) << 53) - 1, 971};
    const Decomposed d = decompose(v);
    return {d.significand, d.exponent};
}

// (x - target^degree) for target = m * 2^e: its sign.
int compareWithPower(const Accumulator &x, std::uint64_t m, int e, int degree)
{
    Accumulator d = x;
    const Wide128 square = Wide128(m) * m;
    if (degree == 2) {
        const std::uint64_t limbs[2]
            = {static_cast<std::uint64_t>(square), static_cast<std::uint64_t>(square >> 64)};
        d.add(limbs, 2, 2 * e, true);
    } else {
        // m^2 * m in three limbs.
        const Wide128 low = Wide128(static_cast<std::uint64_t>(square)) * m;
        const Wide128 high = Wide128(static_cast<std::uint64_t>(square >> 64)) * m + (low >> 64);
        const std::uint64_t limbs[3]
            = {static_cast<std::uint64_t>(low), static_cast<std::uint64_t>(high),
               static_cast<std::uint64_t>(high >> 64)};
        d.add(limbs, 3, 3 * e, true);
    }
    return d.sign();
}

// The double nearest the degree-th root of x (positive), starting from a guess within a few
// units: moved up while x lies above the midpoint to the next double, down while it lies below
// the midpoint to the previous one.
double roundedRoot(const Accumulator &x, double guess, int degree)
{
    constexpr std::uint64_t hidden = std::uint64_t(1) << 52;
    Candidate c = candidateOf(guess);
    if (c.significand == 0)
        c = {1, -1074};
    for (;;) {
        // Midpoint to the next double above: (2 m + 1) 2^(e - 1).
        const int above = compareWithPower(x, 2 * c.significand + 1, c.exponent - 1, degree);
        if (above < 0)
            break;
        const bool evenNow = (c.significand & 1) == 0;
        if (above == 0 && evenNow)
            return compose(c.significand, c.exponent);
        ++c.significand;
        if (c.significand == 2 * hidden) {
            c.significand = hidden;
            ++c.exponent;
        }
        if (c.exponent > 971)
            return std::numeric_limits<double>::infinity();
        if (above == 0)
            return compose(c.significand, c.exponent);
    }
    for (;;) {
        if (c.significand == 0)
            return 0.0;
        // Midpoint to the double below: half a unit below, or a quarter below a power of two.
        const bool binadeEdge = c.significand == hidden && c.exponent > -1074;
        const int below = binadeEdge
            ? compareWithPower(x, 4 * c.significand - 1, c.exponent - 2, degree)
            : compareWithPower(x, 2 * c.significand - 1, c.exponent - 1, degree);
        if (below > 0)
            break;
        const bool evenNow = (c.significand & 1) == 0;
        if (below == 0 && evenNow)
            break;
        if (binadeEdge) {
            c.significand = 2 * hidden - 1;
            --c.exponent;
        } else {
            --c.significand;
        }
        if (below == 0)
            break;
    }
    return compose(c.significand, c.exponent);
}

} // namespace

double quotientJustBelow(double y, double x)
{
    // y / x = (my / mx) 2^(ey - ex); the quotient of the significands, shifted so that it has 64
    // or more bits before the binary point, and whether a remainder is left.
    const Decomposed py = decompose(y);
    const Decomposed px = decompose(x);
    const int shift = 64 + std::countl_zero(py.significand);
    const Wide128 numerator = Wide128(py.significand) << (shift - 1);
    // numerator < 2^127: quotient below 2^127 / mx.
    Wide128 q = numerator / px.significand;
    bool sticky = numerator % px.significand != 0;
    int exponent = py.exponent - px.exponent - (shift - 1);
    if (!sticky) {
        // Exactly y / x: the value just below it.
        --q;
        sticky = true;
    }
    // Keep 53 bits and a guard bit, the last kept weighing no less than 2^-1074.
    const auto high = static_cast<std::uint64_t>(q >> 64);
    const int bitsInQ = high != 0 ? 128 - std::countl_zero(high)
                                  : 64 - std::countl_zero(static_cast<std::uint64_t>(q));
    if (exponent + bitsInQ < -1074)
        return 0.0; // below half the smallest subnormal
    int drop = bitsInQ - 53;
    if (exponent + drop < -1074)
        drop = -1074 - exponent;
    const Wide128 kept = q >> drop;
    const bool guard = ((q >> (drop - 1)) & 1) != 0;
    if (drop > 1 && (q & ((Wide128(1) << (drop - 1)) - 1)) != 0)
        sticky = true;
    std::uint64_t significand = static_cast<std::uint64_t>(kept);
    if (guard && (sticky || (significand & 1) != 0))
        ++significand;
    return compose(significand, exponent + drop);
}

double hypot(double a, double b, double guess)
{
    Accumulator x;
    x.addProduct(a, a, false);
    x.addProduct(b, b, false);
    return roundedRoot(x, guess, 2);
}

double distance(const double (&p)[3], const double (&q)[3], double guess)
{
    Accumulator x;
    for (int i = 0; i < 3; ++i) {
        // (q - p)^2 = q^2 - 2 q p + p^2.
        x.addProduct(q[i], q[i], false);
        x.addProduct(q[i], p[i], true);
        x.addProduct(q[i], p[i], true);
        x.addProduct(p[i], p[i], false);
    }
    if (x.sign() == 0)
        return 0.0;
    return roundedRoot(x, guess, 2);
}

double cbrt(double a, double guess)
{
    Accumulator x;
    x.addProduct(a, 1.0, false);
    return roundedRoot(x, guess, 3);
}

namespace {

DoubleDouble doubleDoubleOf(const Fixed &v)
{
    const double hi = roundToNearest(v);
    const Fixed h = fixedOfDouble(hi, v.limbs);
    if (compare(v, h) >= 0)
        return {hi, roundToNearest(subtract(v, h))};
    return {hi, -roundToNearest(subtract(h, v))};
}

} // namespace

Tables buildTables()
{
    Tables t;
    constexpr int tableLimbs = 4;
    for (int j = 0; j < Tables::SineCount; ++j) {
        const Fixed a = divideSmall(fixedOf(static_cast<std::uint64_t>(j), tableLimbs), 256);
        const Fixed sine = sineSeries(a).value;
        const Fixed cosine = cosineSeries(a).value;
        t.sine[j] = doubleDoubleOf(sine);
        t.cosine[j] = doubleDoubleOf(cosine);
        t.tangent[j] = doubleDoubleOf(divide(sine, cosine));
    }
    for (int j = 0; j < Tables::ArcTangentCount; ++j) {
        const Fixed q = divideSmall(fixedOf(static_cast<std::uint64_t>(j), tableLimbs), 128);
        t.arcTangent[j] = doubleDoubleOf(arcTangentSeries(q).value);
    }
    return t;
}

} // namespace kinora::portable::exact
