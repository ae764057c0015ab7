// The elementary functions every exported and drawn number goes through: correctly rounded
// (references computed to 200 bits and rounded once; tests/mpfr checks millions more against
// MPFR), the C library's special cases, exact product errors, and the same bits on every system.
#include "common/PortableMath.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

using namespace kinora;

namespace {

// How many doubles lie between a and b (0 when equal); both finite and of one sign.
std::int64_t ulpsApart(double a, double b)
{
    // Also true for 0.0 against -0.0, which is why the tests check the sign of a zero separately.
    if (a == b)
        return 0;
    // Larger than any limit used below, so a wrong sign fails however close to zero both values
    // are.
    if (std::signbit(a) != std::signbit(b))
        return std::numeric_limits<std::int64_t>::max();
    // With the sign bit cleared, the bit patterns of doubles sort like their values, and
    // neighbours differ by 1 even across a power of two. The difference of the integers is
    // therefore the distance in units of the last place: 1.0 and 1.0 + 2^-52 are 1 apart. Neither
    // integer is negative, so the subtraction cannot overflow.
    const auto ia = std::bit_cast<std::int64_t>(std::fabs(a));
    const auto ib = std::bit_cast<std::int64_t>(std::fabs(b));
    return ia > ib ? ia - ib : ib - ia;
}

} // namespace

TEST(PortableMath, SineAndCosineAreTheDoublesNearestTheTrueValues)
{
    const struct
    {
        double x, sin, cos;
    } rows[] = {
        {0x1.0000000000000p-1, 0x1.eaee8744b05f0p-2, 0x1.c1528065b7d50p-1},
        {-0x1.0000000000000p-1, -0x1.eaee8744b05f0p-2, 0x1.c1528065b7d50p-1},
        {0x1.0000000000000p+0, 0x1.aed548f090ceep-1, 0x1.14a280fb5068cp-1},
        {0x1.921fb54442d18p-1, 0x1.6a09e667f3bccp-1, 0x1.6a09e667f3bcdp-1}, // pi/4
        {0x1.921fb54442d18p+0, 0x1.0000000000000p+0, 0x1.1a62633145c07p-54}, // pi/2
        {0x1.921fb54442d18p+1, 0x1.1a62633145c07p-53, -0x1.0000000000000p+0}, // pi
        {-0x1.2d97c7f3321d2p+1, -0x1.6a09e667f3bcdp-1, -0x1.6a09e667f3bccp-1},
        {0x1.9000000000000p+6, -0x1.03425b78c4db8p-1, 0x1.b981dbf665fdfp-1},
        {-0x1.34a456d5cfaadp+10, -0x1.3fa00084ee3ddp-4, -0x1.fe7053dc31387p-1},
        {0x1.c987103b761f5p-10, 0x1.c98701025eb1fp-10, 0x1.ffffcce4c8e64p-1},
        {0x1.921cd938f5a59p+2, -0x1.6e05a676ccf62p-13, 0x1.ffffff7d2af5fp-1}, // 359.99 degrees
        {0x1.86a0000000000p+20, -0x1.153286220550fp-1, 0x1.ae78ad815d7c4p-1},
        {0x1.b7cdfd9d7bdbbp-34, 0x1.b7cdfd9d7bdbbp-34, 0x1.0000000000000p+0},
    };
    for (const auto &row : rows) {
        const portable::SineCosine sc = portable::sinCos(row.x);
        EXPECT_EQ(sc.sin, row.sin) << row.x;
        EXPECT_EQ(sc.cos, row.cos) << row.x;
        EXPECT_EQ(portable::sin(row.x), sc.sin);
        EXPECT_EQ(portable::cos(row.x), sc.cos);
        EXPECT_LE(ulpsApart(portable::tan(row.x), row.sin / row.cos), 3) << row.x;
    }
    EXPECT_TRUE(std::signbit(portable::sin(-0.0)));
    EXPECT_EQ(portable::cos(-0.0), 1.0);
    for (const double bad :
         {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
          std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_TRUE(std::isnan(portable::sin(bad)));
        EXPECT_TRUE(std::isnan(portable::cos(bad)));
    }
    // Huge arguments are reduced by pi itself, not by the double nearest 2 pi: Yaw 1e16 and
    // 4.58e28 degrees in radians, 1e22, the double nearest a multiple of pi/2 (6381956970095103
    // 2^797, its cosine 2^-60.9), and the largest double.
    const struct
    {
        double x, sin, cos;
    } huge[] = {
        {0x1.3d793a042891fp+47, -0x1.f73528c9af41p-1, 0x1.79e94811b8193p-3},
        {0x1.4a9b9dd431bc8p+89, 0x1.dcd187335c957p-1, -0x1.7508183ff0b6cp-2},
        {1e22, -0x1.b453ab76bf397p-1, 0x1.0be2cef01c8f4p-1},
        {0x1.6ac5b262ca1ffp+849, 1.0, -0x1.14ae72e6ba22fp-61},
        {0x1.fffffffffffffp+1023, 0x1.452fc98b34e97p-8, -0x1.fffe62ecfab75p-1},
    };
    for (const auto &row : huge) {
        const portable::SineCosine sc = portable::sinCos(row.x);
        EXPECT_EQ(sc.sin, row.sin) << row.x;
        EXPECT_EQ(sc.cos, row.cos) << row.x;
    }
}

TEST(PortableMath, ArcTangentHypotenuseAndCubeRootAreCorrectlyRounded)
{
    const struct
    {
        double y, x, angle;
    } angles[] = {
        {1.0, 1.0, 0x1.921fb54442d18p-1},
        {1.0, -1.0, 0x1.2d97c7f3321d2p+1},
        {-3.0, 4.0, -0x1.4978fa3269ee1p-1},
        {0.2, 7.0, 0x1.d3fcaa1162077p-6},
        {7.0, 0.2, 0x1.8acfc29bfd496p+0},
        {-1e-05, -2.0, -0x1.921f8b52d7bfcp+1},
        {0.5, 0.8660254037844386, 0x1.0c152382d7366p-1},
        {123.0, -456.0, 0x1.70666fbb97e94p+1},
    };
    for (const auto &row : angles)
        EXPECT_EQ(portable::atan2(row.y, row.x), row.angle) << row.y << " " << row.x;

    const double inf = std::numeric_limits<double>::infinity();
    const double pi = 0x1.921fb54442d18p+1;
    const struct
    {
        double y, x, angle;
    } special[] = {
        {0.0, 0.0, 0.0},    {-0.0, 0.0, -0.0},     {0.0, -0.0, pi},         {-0.0, -1.0, -pi},
        {2.0, 0.0, pi / 2}, {-2.0, -0.0, -pi / 2}, {1.0, inf, 0.0},         {1.0, -inf, pi},
        {inf, 5.0, pi / 2}, {-inf, inf, -pi / 4},  {inf, -inf, 3 * pi / 4},
    };
    for (const auto &row : special) {
        const double angle = portable::atan2(row.y, row.x);
        EXPECT_EQ(angle, row.angle) << row.y << " " << row.x;
        EXPECT_EQ(std::signbit(angle), std::signbit(row.angle)) << row.y << " " << row.x;
    }
    EXPECT_TRUE(std::isnan(portable::atan2(std::nan(""), 1.0)));

    const struct
    {
        double x, y, length;
    } lengths[] = {
        {3.0, 4.0, 0x1.4000000000000p+2},         {1e+300, 1e+300, 0x1.0e4d50f99b211p+997},
        {1e-300, 3e-300, 0x1.0f1297202ba7fp-995}, {0.1, 0.2, 0x1.c9f25c5bfeddap-3},
        {-5.5, 12.25, 0x1.adb293d21508ep+3},
    };
    for (const auto &row : lengths)
        EXPECT_EQ(portable::hypot(row.x, row.y), row.length) << row.x << " " << row.y;
    EXPECT_EQ(portable::hypot(std::nan(""), -inf), inf);
    EXPECT_TRUE(std::isnan(portable::hypot(std::nan(""), 1.0)));

    const struct
    {
        double x, root;
    } roots[] = {
        {27.0, 0x1.8000000000000p+1},     {-8.0, -0x1.0000000000000p+1},
        {2.0, 0x1.428a2f98d728bp+0},      {0.001, 0x1.999999999999ap-4},
        {1e-310, 0x1.a9d1b0b5d7427p-344}, {-1e+300, -0x1.249ad2594c37dp+332},
        {12.5, 0x1.290fca9c761f8p+1},
    };
    for (const auto &row : roots)
        EXPECT_EQ(portable::cbrt(row.x), row.root) << row.x;
    EXPECT_TRUE(std::signbit(portable::cbrt(-0.0)));
    EXPECT_EQ(portable::cbrt(-inf), -inf);
}

TEST(PortableMath, PowersOfTenAndProductErrorsAreExact)
{
    // Repeated multiplication stays exact up to 10^22 = 2^22 * 5^22, because 5^22 is below 2^53
    // and 5^23 is not. The product formed after the last check is never used.
    double p = 1.0;
    for (int n = 0; n <= 22; ++n) {
        EXPECT_EQ(portable::powerOfTen(n), p) << n; // 10^22 is the last exact power
        // One division of an exact power is rounded only once, so it gives the double nearest to
        // 10^-n.
        EXPECT_EQ(portable::powerOfTen(-n), 1.0 / p) << n;
        p *= 10.0;
    }
    EXPECT_EQ(portable::powerOfTen(-5), 0.00001);
    EXPECT_EQ(portable::powerOfTen(400), std::numeric_limits<double>::infinity());

    // (1 + 2^-30)(1 - 2^-30) = 1 - 2^-60: the product rounds to 1, the error is -2^-60.
    EXPECT_EQ(portable::productError(1.0 + 0x1p-30, 1.0 - 0x1p-30), -0x1p-60);
    // (2^27 + 1)^2 = 2^54 + 2^28 + 1: the 1 is lost to rounding.
    EXPECT_EQ(portable::productError(0x1p27 + 1.0, 0x1p27 + 1.0), 1.0);
    // 21 fits a double, so nothing is lost.
    EXPECT_EQ(portable::productError(3.0, 7.0), 0.0);
    const double a = 0.1, b = 0.7;
    const double product = a * b;
    const double error = portable::productError(a, b);
    // The error is below half a unit of the product and the two add up to no other double.
    EXPECT_LE(std::fabs(error), std::fabs(std::nextafter(product, 1.0) - product) / 2);
    EXPECT_EQ(product + error, product);
}

namespace {

// A fixed set of arguments from the bits of a seeded generator, by exact steps only (the
// generator's numbers are the same everywhere; its real distributions are not): raw doubles of
// every exponent, angles of a few turns, doubles near multiples of pi/4, tiny and subnormal
// ones, and pairs of mixed exponents.
std::vector<double> portableArguments()
{
    std::mt19937_64 g(22);
    std::vector<double> out;
    for (int i = 0; i < 40000; ++i) {
        const double raw = std::bit_cast<double>(g());
        out.push_back(std::isfinite(raw) ? raw : 1.5);
        const double unit = static_cast<double>(g() >> 11) * 0x1p-53;
        out.push_back(unit * 40.0 - 20.0);
        const double k = static_cast<double>(g() >> (11 + g() % 50));
        out.push_back(std::nextafter(k * 0x1.921fb54442d18p-1, i % 2 == 0 ? 0.0 : 1e300));
        out.push_back(unit * std::ldexp(1.0, -static_cast<int>(g() % 1074)));
        out.push_back(std::ldexp(unit, static_cast<int>(g() % 80) - 40) * out[out.size() - 4]);
    }
    return out;
}

} // namespace

// The results' bits hashed: Linux and Windows run this same test, so equal hashes prove that the
// two give the same bits for every one of these arguments, with the processor's fused
// multiply-add for the exact products and without.
TEST(PortableMath, ResultsHaveTheSameBitsOnEverySystem)
{
    const std::vector<double> args = portableArguments();
    ASSERT_EQ(args.size(), 200000u);
    const auto hashOfResults = [&] {
        std::uint64_t hash = 14695981039346656037ull;
        const auto mix = [&](double v) {
            hash = (hash ^ std::bit_cast<std::uint64_t>(v)) * 1099511628211ull;
        };
        for (std::size_t i = 0; i + 1 < args.size(); ++i) {
            const double a = args[i];
            const double b = args[i + 1];
            const portable::SineCosine sc = portable::sinCos(a);
            mix(sc.sin);
            mix(sc.cos);
            mix(portable::tan(a));
            mix(portable::atan2(a, b));
            mix(portable::hypot(a, b));
            mix(portable::cbrt(a));
            const double from[3] = {a, b, 0.5};
            const double to[3] = {b, -a, a};
            mix(portable::distance(from, to));
        }
        return hash;
    };
    constexpr std::uint64_t pinned = 5194564644109776837ull;
    portable::useFusedMultiplyAdd(false);
    EXPECT_EQ(hashOfResults(), pinned) << "without the fused multiply-add";
    portable::useFusedMultiplyAdd(true);
    if (portable::fusedMultiplyAddAvailable()) {
        EXPECT_EQ(hashOfResults(), pinned) << "with the fused multiply-add";
    }
}
