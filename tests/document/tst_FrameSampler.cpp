/*
 * Holds FrameSampler to a plain reference calculation, expectedFrames(), comparing the values bit
 * for bit. The same paths are read by scattered index, by visited ranges and leg by leg with a
 * LegFrameWalker, and all three must agree with the reference. Further tests fix the frame counts
 * for unusual steps, the dropping of doubled joints, access deep inside a long leg and the errors
 * for positions out of range. Legs are numbered from 1 and frames from 0.
 */
#include "common/Error.h"
#include "document/FrameSampler.h"
#include "support/MixedPath.h"
#include "support/VertexBuilder.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

using namespace kinora;
using kinora::test::mixedPath;

namespace {

using kinora::test::vertexAt;

struct Expected
{
    // Leg 0 is used only for the single frame of a path with one vertex, which has no leg.
    int leg;
    int legFrame;
    double x, y, z, pitch, yaw, roll, scale;
};

// The frames as the script's algorithm states them, written out plainly: per leg of n steps the
// frames c = 0 ... n, each linear value A + c * ((B - A) / n), the Bézier parameter accumulated
// by 1 / n after every frame, and with joints once the last frame of a leg dropped when the
// next leg has frames.
std::vector<Expected> expectedFrames(const std::vector<PathVertex> &path, bool jointsOnce)
{
    std::vector<Expected> out;
    if (path.size() == 1) {
        const PathVertex &v = path[0];
        out.push_back({0, 0, v.x, v.y, v.z, v.pitch, v.yaw, v.roll, v.scale});
        return out;
    }
    for (std::size_t k = 0; k + 1 < path.size(); ++k) {
        const PathVertex &a = path[k];
        const PathVertex &b = path[k + 1];
        const int n = a.steps;
        // A negative step count gives the leg no frames at all, not even its start.
        if (n < 0)
            continue;
        const double dx = (b.x - a.x) / n, dy = (b.y - a.y) / n, dz = (b.z - a.z) / n;
        const double dp = (b.pitch - a.pitch) / n, dw = (b.yaw - a.yaw) / n,
                     dr = (b.roll - a.roll) / n, ds = (b.scale - a.scale) / n;
        const BezierControlPoints cp = bezierLegControlPoints(a, b);
        double t = 0.0;
        // Both ends are included, so n steps give n + 1 frames, and the end of one leg repeats the
        // start of the next.
        for (int c = 0; c <= n; ++c) {
            Expected f {int(k) + 1, c,     a.x + c * dx, a.y + c * dy, a.z + c * dz,
                        a.pitch,    a.yaw, a.roll,       a.scale};
            // The curve replaces X and Z only; Y keeps its linear value.
            if (a.isBezier) {
                const double u = 1.0 - t;
                // The order of the factors matters: grouping them differently could change the
                // last bits, and the comparison allows no rounding difference.
                const double w0 = u * u * u, w1 = u * 3.0 * u * t, w2 = u * 3.0 * t * t,
                             w3 = t * t * t;
                f.x = cp.p0.x * w0 + cp.p1.x * w1 + cp.p2.x * w2 + cp.p3.x * w3;
                f.z = cp.p0.z * w0 + cp.p1.z * w1 + cp.p2.z * w2 + cp.p3.z * w3;
            }
            // Without this flag the whole leg keeps the angles and scale of its first vertex.
            if (a.gradiated) {
                f.pitch = a.pitch + c * dp;
                f.yaw = a.yaw + c * dw;
                f.roll = a.roll + c * dr;
                f.scale = a.scale + c * ds;
            }
            out.push_back(f);
            // The sum carries its rounding along and must not become c / n: with n = 10, ten
            // additions of 0.1 give 0.9999999999999999, not 1. Adding after the frame is stored
            // lets the first frame use 0.
            t = t + 1.0 / n;
        }
        // Only the leg directly after this one counts. With steps 3, -1, 2 the middle leg has no
        // frames, so nothing is dropped and 4 + 3 = 7 frames remain.
        if (jointsOnce && k + 2 < path.size() && path[k + 1].steps >= 0)
            out.pop_back();
    }
    return out;
}

// Bit for bit: the sign of a zero shows in the script ("-0.00000").
bool same(double a, double b)
{
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// Returns an empty string when all values agree, so a failed comparison with "" names each
// differing field at once.
std::string differences(const PathFrame &f, const Expected &e)
{
    std::string out;
    const auto check = [&](const char *name, double got, double want) {
        if (!same(got, want))
            out += std::string(" ") + name + " " + std::to_string(got)
                + " != " + std::to_string(want);
    };
    if (f.leg != e.leg || f.legFrame != e.legFrame)
        out += " leg " + std::to_string(f.leg) + "/" + std::to_string(f.legFrame)
            + " != " + std::to_string(e.leg) + "/" + std::to_string(e.legFrame);
    check("X", f.position.x, e.x);
    check("Y", f.position.y, e.y);
    check("Z", f.position.z, e.z);
    check("Pitch", f.orientation.pitch, e.pitch);
    check("Yaw", f.orientation.yaw, e.yaw);
    check("Roll", f.orientation.roll, e.roll);
    check("Scale", f.orientation.scale, e.scale);
    return out;
}

} // namespace

TEST(FrameSampler, EveryFrameOfEveryLegKindAsTheScriptWritesIt)
{
    const std::vector<std::vector<PathVertex>> paths
        = {mixedPath(400), mixedPath(1), mixedPath(2, 7), mixedPath(60, 99)};
    for (const auto &path : paths)
        for (const bool once : {false, true}) {
            const std::vector<Expected> want = expectedFrames(path, once);
            const FrameSampler sampler(path, {once});
            ASSERT_EQ(sampler.frameCount(), std::int64_t(want.size()));
            // Random access, in an order that jumps about the path.
            const std::int64_t n = sampler.frameCount();
            for (std::int64_t k = 0; k < n; ++k) {
                // Since 7919 is prime, this reaches each index exactly once unless n is a multiple
                // of it.
                const std::int64_t i = (k * 7919) % n;
                const PathFrame f = sampler.frame(i);
                ASSERT_EQ(f.index, i);
                ASSERT_EQ(differences(f, want[std::size_t(i)]), "") << "frame " << i;
            }
            // Ranges visited in order, from the start and from inside a leg.
            for (const std::int64_t from : {std::int64_t(0), n / 3}) {
                std::int64_t seen = from;
                // Stops short of the path's end to test a bounded range: with n = 100 and from =
                // 33 it visits 47 frames, 33 to 79, and seen ends at 80. A failed assertion leaves
                // only the callback, before seen is raised, so the check after the visit fails
                // too.
                sampler.visitFrames(from, n - from - n / 5, [&](const PathFrame &f) {
                    ASSERT_EQ(f.index, seen);
                    ASSERT_EQ(differences(f, want[std::size_t(seen)]), "") << "frame " << seen;
                    ++seen;
                });
                EXPECT_EQ(seen, n - n / 5);
            }
            // The legs walked in order, as the export does.
            std::size_t i = 0;
            for (int leg = 1; leg <= sampler.legCount(); ++leg) {
                ASSERT_EQ(sampler.firstFrameOfLeg(leg), std::int64_t(i));
                const LegSampler legSampler(path[leg - 1], path[leg]);
                LegFrameWalker walker(legSampler);
                // With joints once, legFrameCount() is one smaller for a leg whose last frame is
                // dropped, so the walker is simply stopped before that frame.
                for (std::int64_t c = 0; c < sampler.legFrameCount(leg); ++c, walker.next()) {
                    PathFrame f;
                    f.leg = leg;
                    f.legFrame = walker.legFrame();
                    f.position = walker.position();
                    f.orientation = walker.orientation();
                    ASSERT_EQ(differences(f, want[i++]), "") << "leg " << leg << " frame " << c;
                }
            }
            // A single vertex has one expected frame but no leg to walk, so i stays 0.
            EXPECT_EQ(i, path.size() == 1 ? 0 : want.size());
        }
}

TEST(FrameSampler, FrameCounts)
{
    const struct
    {
        std::vector<int> steps; // of every vertex but the last
        // Frames with joints written twice and once. Steps 4 and 2 give 5 + 3 = 8, less one shared
        // joint 7. In the last row each leg has 2147483648 frames, more than a 32-bit int holds,
        // so steps + 1 and the sum need 64 bits.
        std::int64_t twice, once;
    } rows[] = {
        {{4, 2}, 8, 7},
        {{1}, 2, 2},
        {{1, 1, 1}, 6, 4},
        {{-3}, 0, 0},
        {{-1, 3, -2}, 4, 4}, // no leg with frames follows another
        {{3, -1, 2}, 7, 7},
        {{3, 2, -1}, 7, 6},
        {{0, 2}, 4, 3}, // a leg of 0 steps, which the export refuses, stands at A
        {{2147483647, 2147483647}, 4294967296, 4294967295},
    };
    for (const auto &row : rows) {
        std::vector<PathVertex> path;
        path.reserve(row.steps.size() + 1);
        for (const int s : row.steps)
            path.push_back(vertexAt(double(path.size()), 0, 0).steps(s));
        // The last vertex's 5 steps must add nothing, since no leg leaves it.
        path.push_back(vertexAt(double(path.size()), 0, 0).steps(5));
        EXPECT_EQ(FrameSampler(path).frameCount(), row.twice)
            << ::testing::PrintToString(row.steps);
        EXPECT_EQ(FrameSampler(path, {true}).frameCount(), row.once)
            << ::testing::PrintToString(row.steps);
    }
    // A lone vertex gives one frame whatever its steps, here 7.
    const std::vector<PathVertex> none, one = {vertexAt(1, 2, 3).steps(7)};
    EXPECT_EQ(FrameSampler(none).frameCount(), 0);
    EXPECT_EQ(FrameSampler(one).frameCount(), 1);
}

TEST(FrameSampler, JointsOnceDropsThePauseAtInteriorVertices)
{
    // Steps 4 and 2 from X 0 to 8 to 12: twice, the fifth and sixth frames both stand at X 8.
    const std::vector<PathVertex> path
        = {vertexAt(0, 0, 0).steps(4), vertexAt(8, 0, 0).steps(2), vertexAt(12, 0, 0).steps(1)};
    const auto xs = [&](FrameOptions options) {
        const FrameSampler sampler(path, options);
        std::vector<double> out;
        out.reserve(std::size_t(sampler.frameCount()));
        for (std::int64_t i = 0; i < sampler.frameCount(); ++i)
            out.push_back(sampler.frame(i).position.x);
        return out;
    };
    EXPECT_EQ(xs({}), (std::vector<double> {0, 2, 4, 6, 8, 8, 10, 12}));
    EXPECT_EQ(xs({true}), (std::vector<double> {0, 2, 4, 6, 8, 10, 12}));
    // The joint's frame is the first of the leg leaving it.
    const FrameSampler once(path, {true});
    EXPECT_EQ(once.frame(4).leg, 2);
    EXPECT_EQ(once.frame(4).legFrame, 0);
    // Leg 1 gives up its fifth frame to leg 2. Leg 2 keeps all three because no leg follows it.
    EXPECT_EQ(once.legFrameCount(1), 4);
    EXPECT_EQ(once.legFrameCount(2), 3);
}

TEST(FrameSampler, LargeStepsAreFoundWithoutWalkingTheLeg)
{
    PathVertex a = vertexAt(-5000, 10, 300).steps(3000017);
    a.isBezier = true;
    a.gradiated = true;
    a.bezierMagnitude = 777.5;
    a.yaw = 33;
    PathVertex b = vertexAt(9000, -40, -1200).steps(1);
    b.bezierMagnitude = 101;
    b.yaw = -120;
    b.scale = 3;
    const std::vector<PathVertex> path = {a, b};
    const FrameSampler sampler(path);
    ASSERT_EQ(sampler.frameCount(), 3000018);
    const LegSampler leg(a, b);
    LegFrameWalker walker(leg);
    for (std::int64_t c = 0; c < sampler.frameCount(); ++c, walker.next()) {
        // Compares one frame in 10007 and the last two. The walker still advances on each pass, as
        // continue runs the loop's step expression, so its accumulated rounding is that of a full
        // walk and frame(c) must match it.
        if (c % 10007 != 0 && c < sampler.frameCount() - 2)
            continue;
        const PathFrame f = sampler.frame(c);
        const FramePosition p = walker.position();
        ASSERT_TRUE(same(f.position.x, p.x) && same(f.position.z, p.z) && same(f.position.y, p.y))
            << c;
        ASSERT_TRUE(same(f.orientation.yaw, walker.orientation().yaw)) << c;
    }
}

TEST(FrameSampler, ErrorsAndTheSingleFrame)
{
    const std::vector<PathVertex> path = {vertexAt(0, 0, 0).steps(2), vertexAt(4, 0, 0).steps(1)};
    const FrameSampler sampler(path);
    const auto error = [](auto &&f) {
        try {
            f();
        } catch (const Error &e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    // Two steps give frames 0 to 2 and a single leg, so -1 and 3 are the nearest indexes outside,
    // as are legs 0 and 2.
    EXPECT_EQ(error([&] { sampler.frame(-1); }), ListIndexOutOfBounds);
    EXPECT_EQ(error([&] { sampler.frame(3); }), ListIndexOutOfBounds);
    EXPECT_EQ(error([&] { sampler.legFrameCount(0); }), ListIndexOutOfBounds);
    EXPECT_EQ(error([&] { sampler.firstFrameOfLeg(2); }), ListIndexOutOfBounds);
    const auto none = [](const PathFrame &) {
    };
    // Starts at a valid frame but would end at 3, one past the last.
    EXPECT_EQ(error([&] { sampler.visitFrames(1, 3, none); }), ListIndexOutOfBounds);
    EXPECT_EQ(error([&] { sampler.visitFrames(-1, 1, none); }), ListIndexOutOfBounds);
    // An empty range may start just past the last frame.
    EXPECT_EQ(error([&] { sampler.visitFrames(3, 0, none); }), "no error");
    const std::vector<PathVertex> empty;
    EXPECT_EQ(error([&] { FrameSampler(empty).frame(0); }), ListIndexOutOfBounds);

    // A leg of 0 steps stands at A for its one frame.
    const std::vector<PathVertex> zero = {vertexAt(3, 4, 5).steps(0), vertexAt(9, 9, 9).steps(1)};
    const PathFrame f = FrameSampler(zero).frame(0);
    EXPECT_EQ(f.position.x, 3);
    EXPECT_EQ(f.position.y, 4);
    EXPECT_EQ(f.position.z, 5);
}
