#pragma once

#include "document/PathVertex.h"

#include <cstdint>
#include <iterator>
#include <random>
#include <vector>

namespace kinora::test {

// A path with every leg kind, step counts whose 1 / n rounds in different ways, negative steps,
// angles beyond a turn and handles with halves. Built from the raw output of a fixed-seed
// mt19937_64 (whose sequence the standard fixes) with exact arithmetic only, so it is the same
// on every platform.
inline std::vector<PathVertex> mixedPath(int count, std::uint64_t seed = 20240309)
{
    std::mt19937_64 rng(seed);
    const auto whole = [&](std::int64_t lo, std::int64_t hi) {
        return lo + static_cast<std::int64_t>(rng() % static_cast<std::uint64_t>(hi - lo + 1));
    };
    const int stepChoices[] = {1, 2, 3, 5, 7, 19, 23, 43, 64, 100, 257, -1, -5};
    std::vector<PathVertex> path;
    for (int i = 0; i < count; ++i) {
        PathVertex v;
        v.x = static_cast<double>(whole(-400000, 400000)) / 7.0;
        v.y = static_cast<double>(whole(-5000, 5000)) / 16.0;
        v.z = static_cast<double>(whole(-400000, 400000)) / 3.0;
        v.pitch = static_cast<double>(whole(-7200, 7200)) / 10.0;
        v.yaw = static_cast<double>(whole(-7200, 7200)) / 10.0;
        v.roll = static_cast<double>(whole(-3600, 3600)) / 10.0;
        v.scale = static_cast<double>(whole(1, 400)) / 100.0;
        v.steps = stepChoices[whole(0, std::size(stepChoices) - 1)];
        v.gradiated = whole(0, 1) == 1;
        v.isBezier = whole(0, 1) == 1;
        v.bezierMagnitude = static_cast<double>(whole(0, 1000)) / 2.0;
        path.push_back(v);
    }
    return path;
}

} // namespace kinora::test
