// The portable elementary functions against MPFR's correctly rounded ones, bit for bit: random
// doubles over every exponent, the arguments where rounding is hardest (near multiples of pi/4,
// near cubes, Pythagorean triples, ties), the huge and the subnormal. The quick check runs with
// every build; the sweep of ten million more (label sweep) with the optimised one.
#include "common/PortableMath.h"

#include <gtest/gtest.h>
#include <mpfr.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <thread>
#include <vector>

using namespace kinora;

namespace {

// MPFR with the exponent range and subnormals of doubles, so that its result is the double
// nearest the true value.
class Reference
{
public:
    Reference()
    {
        mpfr_set_emin(-1073);
        mpfr_set_emax(1024);
        mpfr_inits2(53, m_x, m_y, m_r, static_cast<mpfr_ptr>(nullptr));
    }
    ~Reference()
    {
        mpfr_clears(m_x, m_y, m_r, static_cast<mpfr_ptr>(nullptr));
        mpfr_free_cache(); // the constants MPFR keeps for this thread
    }
    Reference(const Reference &) = delete;
    Reference &operator=(const Reference &) = delete;

    using Unary = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);
    using Binary = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_srcptr, mpfr_rnd_t);

    double unary(Unary f, double x)
    {
        mpfr_set_d(m_x, x, MPFR_RNDN);
        const int t = f(m_r, m_x, MPFR_RNDN);
        mpfr_subnormalize(m_r, t, MPFR_RNDN);
        return mpfr_get_d(m_r, MPFR_RNDN);
    }
    double binary(Binary f, double a, double b)
    {
        mpfr_set_d(m_x, a, MPFR_RNDN);
        mpfr_set_d(m_y, b, MPFR_RNDN);
        const int t = f(m_r, m_x, m_y, MPFR_RNDN);
        mpfr_subnormalize(m_r, t, MPFR_RNDN);
        return mpfr_get_d(m_r, MPFR_RNDN);
    }

    // |to - from| rounded once: differences, squares and sum exact at 4400 bits.
    double distance(const double (&from)[3], const double (&to)[3])
    {
        mpfr_set_emin(mpfr_get_emin_min());
        mpfr_set_emax(mpfr_get_emax_max());
        mpfr_t d, s, sum;
        mpfr_inits2(4400, d, s, sum, static_cast<mpfr_ptr>(nullptr));
        mpfr_set_zero(sum, 1);
        for (int i = 0; i < 3; ++i) {
            mpfr_set_d(d, to[i], MPFR_RNDN);
            mpfr_sub_d(d, d, from[i], MPFR_RNDN);
            mpfr_sqr(s, d, MPFR_RNDN);
            mpfr_add(sum, sum, s, MPFR_RNDN);
        }
        int t = mpfr_sqrt(m_r, sum, MPFR_RNDN);
        mpfr_set_emin(-1073);
        mpfr_set_emax(1024);
        t = mpfr_check_range(m_r, t, MPFR_RNDN);
        mpfr_subnormalize(m_r, t, MPFR_RNDN);
        mpfr_clears(d, s, sum, static_cast<mpfr_ptr>(nullptr));
        return mpfr_get_d(m_r, MPFR_RNDN);
    }

private:
    mpfr_t m_x, m_y, m_r;
};

bool sameBits(double a, double b)
{
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b)
        || (std::isnan(a) && std::isnan(b));
}

std::string hex(double v)
{
    char text[64];
    std::snprintf(text, sizeof text, "%a", v);
    return text;
}

double nextUp(double v, int steps)
{
    for (int i = 0; i < steps; ++i)
        v = std::nextafter(v, std::numeric_limits<double>::infinity());
    for (int i = 0; i > steps; --i)
        v = std::nextafter(v, -std::numeric_limits<double>::infinity());
    return v;
}

// Arguments of one kind, made from a seed: each generator fills `count` of them.
using Arguments = std::vector<std::pair<double, double>>;

double randomBits(std::mt19937_64 &g)
{
    for (;;) {
        const double v = std::bit_cast<double>(g());
        if (std::isfinite(v))
            return v;
    }
}

// Random doubles over every exponent, and in the ranges angles and lengths usually take.
void addRandom(Arguments &out, std::mt19937_64 &g, std::size_t count)
{
    std::uniform_real_distribution<double> usual(-1000.0, 1000.0);
    for (std::size_t i = 0; i < count; ++i) {
        if (i % 2 == 0)
            out.push_back({randomBits(g), randomBits(g)});
        else
            out.push_back({usual(g), usual(g)});
    }
}

// Doubles at and next to k pi/4 (and k pi/4 times powers of two), where sin, cos and tan are
// nearest 0, 1 or a rounding boundary, and the worst case of the reduction.
void addNearQuarterTurns(Arguments &out, std::mt19937_64 &g, std::size_t count)
{
    out.push_back({0x1.6ac5b262ca1ffp+849, 1.0}); // 6381956970095103 * 2^797
    out.push_back({0x1.921fb54442d18p-1, 1.0});
    for (std::size_t i = 0; i < count; ++i) {
        const int bits = static_cast<int>(g() % 60);
        const double k = static_cast<double>((g() >> (64 - bits - 1)) | 1);
        const double base = k * 0x1.921fb54442d18p-1 * std::ldexp(1.0, static_cast<int>(g() % 3));
        out.push_back({nextUp(base, static_cast<int>(g() % 7) - 3), 1.0});
    }
}

// Tiny arguments, subnormals, signed zeros, infinities and NaN.
void addTinyAndSpecial(Arguments &out, std::mt19937_64 &g, std::size_t count)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double specials[] = {0.0,
                               -0.0,
                               inf,
                               -inf,
                               std::nan(""),
                               0x1p-1074,
                               -0x1p-1074,
                               0x1p-1022,
                               0x1.fffffffffffffp-1023,
                               0x1p-27,
                               0x1.fffffffffffffp-28,
                               0x1p-26,
                               std::numeric_limits<double>::max()};
    for (const double a : specials)
        for (const double b : specials)
            out.push_back({a, b});
    for (std::size_t i = 0; i < count; ++i) {
        const double m = std::ldexp(static_cast<double>(g() >> 11), -53);
        const int e = -static_cast<int>(g() % 1080);
        const double v = std::ldexp(m, e) * ((g() & 1) != 0 ? -1.0 : 1.0);
        out.push_back(
            {v, std::ldexp(static_cast<double>(g() >> 11), -static_cast<int>(g() % 1130))});
    }
}

// Pairs whose exponents differ by 0 to 70 and signs vary: atan2's quadrants and hypot's scaling.
void addMixedExponents(Arguments &out, std::mt19937_64 &g, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        const double a = randomBits(g);
        const int shift = static_cast<int>(g() % 71) - 35;
        double b
            = std::ldexp(static_cast<double>(g() >> 11), -52) * std::ldexp(std::fabs(a), shift);
        if (!std::isfinite(b) || b == 0.0)
            b = a;
        if ((g() & 1) != 0)
            b = -b;
        out.push_back({a, b});
    }
}

// Pythagorean triples scaled by powers of two (exact lengths and ties) and their neighbours.
void addPythagorean(Arguments &out, std::mt19937_64 &g, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint64_t m = (g() >> 38) + 2;
        const std::uint64_t n = (g() % (m - 1)) + 1;
        const double a = static_cast<double>(m * m - n * n);
        const double b = static_cast<double>(2 * m * n);
        const int e = static_cast<int>(g() % 2000) - 1000;
        out.push_back({nextUp(std::ldexp(a, e), static_cast<int>(g() % 3) - 1), std::ldexp(b, e)});
    }
}

// Cubes of doubles of up to 17 bits (exact), their neighbours, and cubes of random doubles.
void addCubes(Arguments &out, std::mt19937_64 &g, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        const double r = static_cast<double>((g() >> 47) | 1);
        const int e = static_cast<int>(g() % 600) - 300;
        const double cube = std::ldexp(r * r * r, 3 * e);
        if (i % 3 == 2) {
            const double x
                = std::ldexp(static_cast<double>(g() >> 11), static_cast<int>(g() % 600) - 330);
            out.push_back({x * x * x, 0.0});
        } else {
            out.push_back({nextUp(cube, static_cast<int>(g() % 5) - 2), 0.0});
        }
    }
}

Arguments allArguments(std::uint64_t seed, std::size_t perKind)
{
    std::mt19937_64 g(seed);
    Arguments out;
    addRandom(out, g, perKind);
    addNearQuarterTurns(out, g, perKind);
    addTinyAndSpecial(out, g, perKind);
    addMixedExponents(out, g, perKind);
    addPythagorean(out, g, perKind);
    addCubes(out, g, perKind);
    return out;
}

struct Mismatch
{
    std::string function;
    double a, b, ours, reference;
};

// Every function on every argument (pair), on `threads` threads; the first mismatches and the
// number of arguments checked.
std::size_t checkAll(const Arguments &arguments, std::vector<Mismatch> &mismatches, int threads)
{
    std::atomic<std::size_t> checked {0};
    std::vector<std::vector<Mismatch>> found(threads);
    std::vector<std::thread> workers;
    workers.reserve(static_cast<std::size_t>(threads));
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            Reference ref;
            std::size_t local = 0;
            const auto expect
                = [&](const char *name, double a, double b, double ours, double want) {
                      ++local;
                      if (!sameBits(ours, want) && found[t].size() < 20)
                          found[t].push_back({name, a, b, ours, want});
                  };
            for (std::size_t i = t; i < arguments.size(); i += threads) {
                const double a = arguments[i].first;
                const double b = arguments[i].second;
                const portable::SineCosine sc = portable::sinCos(a);
                const double s = ref.unary(mpfr_sin, a);
                const double c = ref.unary(mpfr_cos, a);
                expect("sin", a, 0, portable::sin(a), s);
                expect("cos", a, 0, portable::cos(a), c);
                expect("sinCos.sin", a, 0, sc.sin, s);
                expect("sinCos.cos", a, 0, sc.cos, c);
                expect("tan", a, 0, portable::tan(a), ref.unary(mpfr_tan, a));
                expect("cbrt", a, 0, portable::cbrt(a), ref.unary(mpfr_cbrt, a));
                expect("atan2", a, b, portable::atan2(a, b), ref.binary(mpfr_atan2, a, b));
                expect("hypot", a, b, portable::hypot(a, b), ref.binary(mpfr_hypot, a, b));
                if (i % 8 == 0) {
                    const double from[3] = {a, b * 0.5, -a};
                    const double to[3] = {b, nextUp(a, 1), 3.0};
                    if (std::isfinite(a) && std::isfinite(b))
                        expect("distance", a, b, portable::distance(from, to),
                               ref.distance(from, to));
                }
            }
            checked += local;
        });
    }
    for (auto &w : workers)
        w.join();
    for (const auto &f : found)
        mismatches.insert(mismatches.end(), f.begin(), f.end());
    return checked;
}

void expectNoMismatch(const std::vector<Mismatch> &mismatches)
{
    for (const Mismatch &m : mismatches)
        ADD_FAILURE() << m.function << "(" << hex(m.a) << ", " << hex(m.b) << ") = " << hex(m.ours)
                      << ", MPFR " << hex(m.reference);
}

} // namespace

TEST(PortableMathMpfr, EveryFunctionIsCorrectlyRoundedOnHardAndRandomArguments)
{
    // Both ways of taking the exact products: the processor's fused multiply-add and Dekker's.
    const Arguments arguments = allArguments(20270103, 6500);
    for (const bool fused : {false, true}) {
        portable::useFusedMultiplyAdd(fused);
        std::vector<Mismatch> mismatches;
        const std::size_t checked = checkAll(arguments, mismatches, 2);
        EXPECT_GT(checked, 250000u);
        expectNoMismatch(mismatches);
    }
}

TEST(PortableMathMpfr, SweepOfTenMillionIsCorrectlyRounded)
{
    const Arguments arguments = allArguments(1995, 1700000);
    std::vector<Mismatch> mismatches;
    const int threads = std::clamp(static_cast<int>(std::thread::hardware_concurrency()) / 2, 1, 8);
    const std::size_t checked = checkAll(arguments, mismatches, threads);
    std::printf("%zu arguments, %zu results checked against MPFR\n", arguments.size(), checked);
    EXPECT_GE(arguments.size(), 10000000u);
    expectNoMismatch(mismatches);
}
