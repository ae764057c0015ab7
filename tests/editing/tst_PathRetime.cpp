#include "common/Error.h"
#include "document/FrameSampler.h"
#include "document/LegGeometry.h"
#include "editing/PathRetime.h"
#include "support/VertexBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace kinora;

namespace {

using kinora::test::vertexAt;

// Straight legs, Bézier legs with long handles, a gradiated leg and an empty one.
PathDocument mixedLegs()
{
    PathDocument doc;
    doc.append(vertexAt(0, 0, 0).yaw(90).steps(4).gradiated());
    doc.append(vertexAt(300.5, 12, 40.25).yaw(30).steps(9).bezier(250.75));
    doc.append(vertexAt(512.125, -20, 800.5).yaw(200).steps(3).bezier(400.5).gradiated());
    doc.append(vertexAt(-100, 0, 900).steps(-1));
    doc.append(vertexAt(-140.75, 33.5, 1200).yaw(45).steps(7));
    doc.append(vertexAt(-141, 33.5, 1201).yaw(45).steps(7));
    return doc;
}

// The drawn curve's length by a fine polyline of its points.
double polylineLength(const PathVertex &a, const PathVertex &b)
{
    const BezierControlPoints cp = bezierLegControlPoints(a, b);
    const int n = 200000;
    double total = 0.0;
    WorldPoint last = cp.p0;
    for (int i = 1; i <= n; ++i) {
        const double t = double(i) / n;
        const WorldPoint p = bezierPointAt(cp, t);
        const double dy = (b.y - a.y) / n;
        total += std::sqrt((p.x - last.x) * (p.x - last.x) + dy * dy
                           + (p.z - last.z) * (p.z - last.z));
        last = p;
    }
    return total;
}

} // namespace

TEST(PathRetime, LengthAlongTheCurve)
{
    const PathDocument doc = mixedLegs();
    for (int i = 0; i < 2; ++i) {
        const PathVertex &a = doc.vertex(1 + i);
        const PathVertex &b = doc.vertex(2 + i);
        EXPECT_NEAR(legTravelLength(a, b), polylineLength(a, b), 1e-3) << "leg " << 2 + i;
    }
    // Straight: the distance between the ends, Y included.
    EXPECT_DOUBLE_EQ(legTravelLength(doc.vertex(4), doc.vertex(5)), std::sqrt(0.25 * 0.25 + 1.0));
}

TEST(PathRetime, BySpeedEveryLegMovesAtThatSpeed)
{
    for (const double fps : {16.18, 10.0, 30.0}) {
        PathDocument doc = mixedLegs();
        const PathDocument before = doc;
        RetimeTarget target;
        target.kind = RetimeTarget::Kind::Speed;
        target.value = 87.5;
        target.rate = FrameRate::fromScriptRate(fps);
        retimePath(doc, target);
        const double rate = target.rate.framesPerSecond();
        for (int leg = 1; leg <= doc.legCount(); ++leg) {
            const PathVertex &a = doc.vertex(leg - 1);
            const PathVertex &was = before.vertex(leg - 1);
            EXPECT_EQ(a.gradiated, was.gradiated);
            EXPECT_EQ(a.isBezier, was.isBezier);
            if (was.steps < 0) {
                EXPECT_EQ(a.steps, was.steps) << "an empty leg stays empty";
                continue;
            }
            const double length = legTravelLength(a, doc.vertex(leg));
            // Within the rounding to whole steps; a very short leg takes one step.
            EXPECT_LE(std::abs(length * rate / 87.5 - a.steps), a.steps == 1 ? 1.0 : 0.5)
                << "leg " << leg << " at " << fps;
        }
    }
}

TEST(PathRetime, ByDurationThePathLastsThatLong)
{
    for (const bool jointsOnce : {false, true}) {
        for (const double seconds : {12.0, 3.7, 95.25}) {
            PathDocument doc = mixedLegs();
            RetimeTarget target;
            target.kind = RetimeTarget::Kind::Duration;
            target.value = seconds;
            target.frames.jointsOnce = jointsOnce;
            retimePath(doc, target);
            const std::int64_t frames = FrameSampler(doc.vertexList(), target.frames).frameCount();
            EXPECT_EQ(frames, std::llround(seconds * target.rate.framesPerSecond()))
                << seconds << (jointsOnce ? " joints once" : "");
            // In proportion to the lengths: the long Bézier legs take the most steps.
            EXPECT_GT(doc.vertex(2).steps, doc.vertex(4).steps);
            EXPECT_EQ(doc.vertex(3).steps, -1);
        }
    }
}

TEST(PathRetime, OnlyTheSelectedLegsAndRefusals)
{
    PathDocument doc = mixedLegs();
    const PathDocument before = doc;
    RetimeTarget target;
    target.kind = RetimeTarget::Kind::Duration;
    target.value = 10;
    target.vertices = std::vector<int> {1, 2, 4};
    retimePath(doc, target);
    // Only leg 2 (vertices 1 and 2) has both ends chosen: it takes all the time.
    EXPECT_EQ(doc.vertex(1).steps, std::llround(10 * target.rate.framesPerSecond()) - 1);
    for (const int i : {0, 2, 3, 4, 5})
        EXPECT_EQ(doc.vertex(i).steps, before.vertex(i).steps) << i;

    const struct
    {
        RetimeTarget::Kind kind;
        double value;
    } bad[] = {{RetimeTarget::Kind::Speed, 0},      {RetimeTarget::Kind::Speed, -3},
               {RetimeTarget::Kind::Speed, NAN},    {RetimeTarget::Kind::Duration, INFINITY},
               {RetimeTarget::Kind::Duration, 0.1}, // two frames for four legs
               {RetimeTarget::Kind::Speed, 1e-300}}; // beyond a vertex's steps
    for (const std::vector<int> &none : {std::vector<int> {0, 2, 4}, std::vector<int> {3, 4}}) {
        PathDocument d = before;
        RetimeTarget t;
        t.value = 10;
        t.vertices = none; // no leg with both ends chosen; 3-4 writes no frames
        EXPECT_THROW(retimePath(d, t), Error);
        EXPECT_EQ(d.vertexList(), before.vertexList());
    }
    for (const auto &b : bad) {
        PathDocument d = before;
        RetimeTarget t;
        t.kind = b.kind;
        t.value = b.value;
        EXPECT_THROW(retimePath(d, t), Error) << b.value;
        EXPECT_EQ(d.vertexList(), before.vertexList());
    }
}

TEST(PathRetime, MotionTexts)
{
    PathDocument doc = mixedLegs();
    const FrameRate rate;
    const LegMotionTexts straight = legMotion(doc, 5, rate);
    EXPECT_EQ(straight[0], QStringLiteral("      1.0308"));
    // 1.0308 units in 7 steps of 9 ticks of the 145.65 Hz clock.
    EXPECT_EQ(straight[1], QStringLiteral("      2.3831"));
    EXPECT_EQ(legMotion(doc, 4, rate)[1], QStringLiteral("      0.0000"));
    EXPECT_THROW(legMotion(doc, 6, rate), Error);
    EXPECT_EQ(legMotionLabel(0), QStringLiteral("Curve Length"));
}

TEST(PathRetime, TheSpeedOfEveryFrameShowsWhereTheObjectJerks)
{
    PathDocument doc;
    doc.append(vertexAt(0, 0, 0).steps(10)); // 100 units in 10 steps
    doc.append(vertexAt(100, 0, 0).steps(2)); // then 100 units in 2 steps
    doc.append(vertexAt(100, 0, 100).steps(0));
    const FrameRate rate = FrameRate::fromScriptRate(10);
    std::vector<double> speeds;
    visitFrameSpeeds(doc.vertexList(), rate, {}, [&](std::int64_t frame, double speed) {
        EXPECT_EQ(frame, std::int64_t(speeds.size()));
        speeds.push_back(speed);
    });
    const double fps = rate.framesPerSecond();
    ASSERT_EQ(speeds.size(), 14u);
    EXPECT_NEAR(speeds[0], 10 * fps, 1e-9);
    EXPECT_EQ(speeds[10], 0.0); // the joint is written twice: the object stands still
    EXPECT_NEAR(speeds[11], 50 * fps, 1e-9);
    EXPECT_EQ(speeds.back(), 0.0);

    // Retimed to one speed, the straight legs run at it wherever the object moves.
    RetimeTarget target;
    target.value = 30;
    target.rate = rate;
    target.frames.jointsOnce = true;
    retimePath(doc, target);
    // Each leg takes about 34 steps: the rounding to whole steps moves the speed by at most half
    // a step's worth.
    const std::int64_t frames = FrameSampler(doc.vertexList(), {true}).frameCount();
    visitFrameSpeeds(doc.vertexList(), rate, {true}, [&](std::int64_t frame, double speed) {
        if (frame + 1 < frames) {
            EXPECT_NEAR(speed, 30, 30 * 0.5 / 33) << frame;
        }
    });
}
