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

constexpr std::size_t Count = 4096;

std::vector<double> values(double low, double high, unsigned seed)
{
    std::mt19937_64 g(seed);
    std::uniform_real_distribution<double> d(low, high);
    std::vector<double> v(Count);
    for (double &x : v)
        x = d(g);
    return v;
}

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

const std::vector<double> &moreCoordinates()
{
    static const std::vector<double> v = values(-5000.0, 5000.0, 4);
    return v;
}

template<typename F> void unary(benchmark::State &state, const std::vector<double> &args, F f)
{
    for (auto _ : state) {
        double sum = 0.0;
        for (const double x : args)
            sum += f(x);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * args.size()));
}

template<typename F> void binary(benchmark::State &state, F f)
{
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

void BM_SinePortable(benchmark::State &s)
{
    unary(s, angles(), [](double x) { return portable::sin(x); });
}
void BM_SineLibrary(benchmark::State &s)
{
    unary(s, angles(), [](double x) { return std::sin(x); });
}
void BM_CosinePortable(benchmark::State &s)
{
    unary(s, angles(), [](double x) { return portable::cos(x); });
}
void BM_CosineLibrary(benchmark::State &s)
{
    unary(s, angles(), [](double x) { return std::cos(x); });
}
void BM_SineCosinePortable(benchmark::State &s)
{
    unary(s, angles(), [](double x) {
        const portable::SineCosine sc = portable::sinCos(x);
        return sc.sin + sc.cos;
    });
}
void BM_SineCosineLibrary(benchmark::State &s)
{
    unary(s, angles(), [](double x) { return std::sin(x) + std::cos(x); });
}
void BM_SineHugePortable(benchmark::State &s)
{
    unary(s, hugeAngles(), [](double x) { return portable::sin(x); });
}
void BM_SineHugeLibrary(benchmark::State &s)
{
    unary(s, hugeAngles(), [](double x) { return std::sin(x); });
}
void BM_TangentPortable(benchmark::State &s)
{
    unary(s, angles(), [](double x) { return portable::tan(x); });
}
void BM_TangentLibrary(benchmark::State &s)
{
    unary(s, angles(), [](double x) { return std::tan(x); });
}
void BM_CubeRootPortable(benchmark::State &s)
{
    unary(s, coordinates(), [](double x) { return portable::cbrt(x); });
}
void BM_CubeRootLibrary(benchmark::State &s)
{
    unary(s, coordinates(), [](double x) { return std::cbrt(x); });
}
void BM_ArcTangent2Portable(benchmark::State &s)
{
    binary(s, [](double y, double x) { return portable::atan2(y, x); });
}
void BM_ArcTangent2Library(benchmark::State &s)
{
    binary(s, [](double y, double x) { return std::atan2(y, x); });
}
void BM_HypotenusePortable(benchmark::State &s)
{
    binary(s, [](double x, double y) { return portable::hypot(x, y); });
}
void BM_HypotenuseLibrary(benchmark::State &s)
{
    binary(s, [](double x, double y) { return std::hypot(x, y); });
}

} // namespace

BENCHMARK(BM_SinePortable);
BENCHMARK(BM_SineLibrary);
BENCHMARK(BM_CosinePortable);
BENCHMARK(BM_CosineLibrary);
BENCHMARK(BM_SineCosinePortable);
BENCHMARK(BM_SineCosineLibrary);
BENCHMARK(BM_SineHugePortable);
BENCHMARK(BM_SineHugeLibrary);
BENCHMARK(BM_TangentPortable);
BENCHMARK(BM_TangentLibrary);
BENCHMARK(BM_ArcTangent2Portable);
BENCHMARK(BM_ArcTangent2Library);
BENCHMARK(BM_HypotenusePortable);
BENCHMARK(BM_HypotenuseLibrary);
BENCHMARK(BM_CubeRootPortable);
BENCHMARK(BM_CubeRootLibrary);
