// Checking the frames of a path against a level: a million frames against a level of 10,000
// walls, against sampling the same frames alone.
#include "document/FrameSampler.h"
#include "editing/PathChecks.h"
#include "level/LevelBackdrop.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

using namespace kinora;

namespace {

// The grid gives 50 x 50 x 4 = 10,000 walls. wanderingPath() scales its coordinates by the same
// two constants, so changing either one moves the path along with the level.
constexpr int GridSide = 50; // 2,500 square rooms of 4 walls each
constexpr double RoomSize = 100.0;

// A level of GridSide x GridSide square rooms, Y 0 ... 24 each, written as the game's editors
// write one.
const LevelBackdrop &gridLevel()
{
    // Built on the first call and kept, so a caller that fetches the level before its timing loop
    // leaves the writing and parsing of the text out of the measurement.
    static const LevelBackdrop level = [] {
        std::string text = "LEV 2.1\r\nLEVELNAME BENCH\r\nNUMSECTORS "
            + std::to_string(GridSide * GridSide) + "\r\n";
        int index = 0;
        for (int row = 0; row < GridSide; ++row)
            for (int col = 0; col < GridSide; ++col) {
                // Rooms are numbered row by row: row 1, column 2 is sector 52 and covers X 200 to
                // 300, Z 100 to 200.
                const double x0 = col * RoomSize, z0 = row * RoomSize;
                const double x1 = x0 + RoomSize, z1 = z0 + RoomSize;
                text += "SECTOR " + std::to_string(index++)
                    + "\r\n NAME\r\n FLOOR ALTITUDE 0.00\r\n CEILING ALTITUDE -24.00\r\n"
                      " LAYER 0\r\n VERTICES 4\r\n";
                // The corners go round the square in order, because wall w below runs from corner
                // w to corner (w + 1) % 4. Wall 3 thus joins corner 3 to corner 0 and closes the
                // room.
                for (const auto &[x, z] : {std::pair {x0, z0}, {x0, z1}, {x1, z1}, {x1, z0}})
                    text += "  X: " + std::to_string(x) + " Z: " + std::to_string(z) + "\r\n";
                text += " WALLS 4\r\n";
                for (int w = 0; w < 4; ++w)
                    text += "  WALL LEFT: " + std::to_string(w)
                        + " RIGHT: " + std::to_string((w + 1) % 4)
                        + " MID: 3 0.00 0.00 0 TOP: 0 0.00 0.00 0 BOT: 0 0.00 0.00 0 SIGN: -1 "
                          "0.00 0.00 ADJOIN: -1 MIRROR: -1 WALK: -1 FLAGS: 0 0 0 LIGHT: 0\r\n";
            }
        LevelBackdrop backdrop;
        readLevText(backdrop, text);
        return backdrop;
    }();
    return level;
}

// Legs of 1,000 steps wandering over the level, half of them Bézier legs, some through a floor.
std::vector<PathVertex> wanderingPath(std::int64_t frames)
{
    // The fixed seed makes the path depend on the frame count alone, so both benchmarks work on
    // identical frames for the same argument.
    std::mt19937_64 rng(7);
    const std::int64_t legs = frames / 1000;
    std::vector<PathVertex> path;
    // The loop runs once more than there are legs, since the last vertex only ends a leg: 250,000
    // frames give 250 legs and 251 vertices.
    for (std::int64_t i = 0; i <= legs; ++i) {
        PathVertex v;
        const double extent = GridSide * RoomSize;
        // Multiples of 5 from 0 to 4,995, so the vertices stay within the grid's 5,000 units.
        v.x = static_cast<double>(rng() % 1000) / 1000.0 * extent;
        v.z = static_cast<double>(rng() % 1000) / 1000.0 * extent;
        // Heights run from -8 to 31 while the rooms span 0 to 24, so vertices fall below and above
        // them too. The cast comes before the subtraction because the random number is unsigned
        // and would wrap.
        v.y = static_cast<double>(rng() % 40) - 8.0;
        v.yaw = static_cast<double>(rng() % 360);
        v.scale = 1.0;
        v.steps = 999; // 1,000 frames
        v.isBezier = rng() % 2 == 0;
        v.gradiated = rng() % 2 == 0;
        v.bezierMagnitude = 200.0;
        path.push_back(v);
    }
    return path;
}

void bmSampleFrames(benchmark::State &state)
{
    const std::vector<PathVertex> path = wanderingPath(state.range(0));
    const FrameSampler sampler(path);
    for (auto _ : state) {
        double sum = 0.0;
        sampler.visitFrames(0, sampler.frameCount(),
                            [&](const PathFrame &f) { sum += f.position.y + f.position.x; });
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * sampler.frameCount());
    state.SetComplexityN(sampler.frameCount());
}
BENCHMARK(bmSampleFrames)
    ->Arg(250000)
    ->Arg(500000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void bmCheckFramesAgainstLevel(benchmark::State &state)
{
    const std::vector<PathVertex> path = wanderingPath(state.range(0));
    const LevelBackdrop &level = gridLevel();
    PathCheckOptions options;
    // The options hold a pointer, which stays valid because the level is a static object.
    options.level = &level;
    std::int64_t frames = FrameSampler(path).frameCount();
    for (auto _ : state) {
        std::int64_t problems = checkPath(path, options, [](const PathProblem &) {});
        benchmark::DoNotOptimize(problems);
    }
    state.counters["walls"] = static_cast<double>(level.levItems.size());
    state.SetItemsProcessed(state.iterations() * frames);
    state.SetComplexityN(frames);
}
BENCHMARK(bmCheckFramesAgainstLevel)
    ->Arg(250000)
    ->Arg(500000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace
