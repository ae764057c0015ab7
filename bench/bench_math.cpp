// The correctly rounded portable elementary functions against the C library's, on the arguments
// Kinora gives them: angles in radians of up to a few turns (and, for the reduction of huge
// angles, up to 1e22), ratios of coordinates, and lengths. Each pair runs the same arguments;
// compare the times per item.
#include "common/PortableMath.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

using namespace kinora;

namespace {

// Every argument set holds this many values, and binary() relies on it when it indexes two sets
// with one counter.
constexpr std::size_t Count = 4096;

// The fixed seed makes repeated runs of one build draw the same arguments. Values fall in the
// half-open range from low up to high.
std::vector<double> values(double low, double high, unsigned seed)
{
    std::mt19937_64 g(seed);
    std::uniform_real_distribution<double> d(low, high);
    std::vector<double> v(Count);
    for (double &x : v)
        x = d(g);
    return v;
}

// 20 radians is about 3.2 turns in either direction. The set is built once, on the first call, so
// both functions of a pair read the same vector.
const std::vector<double> &angles()
{
    static const std::vector<double> v = values(-20.0, 20.0, 1);
    return v;
}

// Magnitudes from 1 to 1e22 spread evenly over their exponents.
const std::vector<double> &hugeAngles()
{
    static const std::vector<double> v = [] {
        std::vector<double> out(Count);
        std::mt19937_64 g(2);
        std::uniform_real_distribution<double> e(0.0, 22.0);
        // Drawing the exponent gives each power of ten an equal share: an exponent of 3.5 gives
        // about 3162. A uniform draw of the value itself would put about nine tenths of them above
        // 1e21.
        for (double &x : out)
            x = std::pow(10.0, e(g));
        return out;
    }();
    return v;
}

const std::vector<double> &coordinates()
{
    static const std::vector<double> v = values(-5000.0, 5000.0, 3);
    return v;
}

// The seed differs from that of coordinates(); with the same one both arguments of each pair would
// be equal, and atan2 would only see points on one diagonal.
const std::vector<double> &moreCoordinates()
{
    static const std::vector<double> v = values(-5000.0, 5000.0, 4);
    return v;
}

// The type of f is a template parameter, so the compiler can inline the call. Adding up the
// results and handing the sum to DoNotOptimize keeps the calls from being dropped as unused; the
// addition costs both sides of a pair the same.
template<typename F> void unary(benchmark::State &state, const std::vector<double> &args, F f)
{
    for (auto _ : state) {
        double sum = 0.0;
        for (const double x : args)
            sum += f(x);
        benchmark::DoNotOptimize(sum);
    }
    // One iteration covers the whole set, so items are iterations times 4096 and the rate is per
    // call of f.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * args.size()));
}

template<typename F> void binary(benchmark::State &state, F f)
{
    // Both sets are fetched before the loop, which keeps their generation on first use out of the
    // measured time.
    const std::vector<double> &a = coordinates();
    const std::vector<double> &b = moreCoordinates();
    for (auto _ : state) {
        double sum = 0.0;
        for (std::size_t i = 0; i < a.size(); ++i)
            sum += f(a[i], b[i]);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * a.size()));
}

void bmSinePortable(benchmark::State &s)
{
    unary(s, angles(), [](double x) { return portable::sin(x); });
}
void bmSineLibrary(benchmark::State &s)
{
    // std::sin is overloaded, so its bare name could not deduce F; the lambda settles on the
    // double version.
    unary(s, angles(), [](double x) { return std::sin(x); });
}
void bmCosinePortable(benchmark::State &s)
{
    unary(s, angles(), [](double x) { return portable::cos(x); });
}
void bmCosineLibrary(benchmark::State &s)
{
    unary(s, angles(), [](double x) { return std::cos(x); });
}
void bmSineCosinePortable(benchmark::State &s)
{
    // One call yields both results, and their sum makes both count as used.
    unary(s, angles(), [](double x) {
        const portable::SineCosine sc = portable::sinCos(x);
        return sc.sin + sc.cos;
    });
}
void bmSineCosineLibrary(benchmark::State &s)
{
    unary(s, angles(), [](double x) { return std::sin(x) + std::cos(x); });
}
void bmSineHugePortable(benchmark::State &s)
{
    unary(s, hugeAngles(), [](double x) { return portable::sin(x); });
}
void bmSineHugeLibrary(benchmark::State &s)
{
    unary(s, hugeAngles(), [](double x) { return std::sin(x); });
}
void bmTangentPortable(benchmark::State &s)
{
    unary(s, angles(), [](double x) { return portable::tan(x); });
}
void bmTangentLibrary(benchmark::State &s)
{
    unary(s, angles(), [](double x) { return std::tan(x); });
}
void bmCubeRootPortable(benchmark::State &s)
{
    // Half the range is negative, which a cube root accepts: that of -8 is -2.
    unary(s, coordinates(), [](double x) { return portable::cbrt(x); });
}
void bmCubeRootLibrary(benchmark::State &s)
{
    unary(s, coordinates(), [](double x) { return std::cbrt(x); });
}
void bmArcTangent2Portable(benchmark::State &s)
{
    // The first set supplies y and the second x, with both signs in each, so all four quadrants
    // occur.
    binary(s, [](double y, double x) { return portable::atan2(y, x); });
}
void bmArcTangent2Library(benchmark::State &s)
{
    binary(s, [](double y, double x) { return std::atan2(y, x); });
}
void bmHypotenusePortable(benchmark::State &s)
{
    binary(s, [](double x, double y) { return portable::hypot(x, y); });
}
void bmHypotenuseLibrary(benchmark::State &s)
{
    binary(s, [](double x, double y) { return std::hypot(x, y); });
}

} // namespace

// Benchmarks run in the order registered, which puts each portable function right before its
// library counterpart in the report.
BENCHMARK(bmSinePortable);
BENCHMARK(bmSineLibrary);
BENCHMARK(bmCosinePortable);
BENCHMARK(bmCosineLibrary);
BENCHMARK(bmSineCosinePortable);
BENCHMARK(bmSineCosineLibrary);
BENCHMARK(bmSineHugePortable);
BENCHMARK(bmSineHugeLibrary);
BENCHMARK(bmTangentPortable);
BENCHMARK(bmTangentLibrary);
BENCHMARK(bmArcTangent2Portable);
BENCHMARK(bmArcTangent2Library);
BENCHMARK(bmHypotenusePortable);
BENCHMARK(bmHypotenuseLibrary);
BENCHMARK(bmCubeRootPortable);
BENCHMARK(bmCubeRootLibrary);
