#include "document/LegGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace kinora;

TEST(LegGeometry, RoundHalfEven)
{
    const struct
    {
        double in, out;
    } rows[] = {{0.5, 0},
                {1.5, 2},
                {2.5, 2},
                {3.5, 4},
                {-0.5, -0},
                {-1.5, -2},
                {-2.5, -2},
                {2.4999999999999996, 2},
                {2.5000000000000004, 3},
                {-7.2, -7},
                {1e300, 1e300}};
    for (const auto &row : rows)
        EXPECT_EQ(RoundHalfEven(row.in), row.out) << row.in;
    // A whole number has no sign: zeros come out as +0.
    for (const double in : {-0.0, -0.4, -0.5, 0.4})
        EXPECT_FALSE(std::signbit(RoundHalfEven(in))) << in;
}

TEST(LegGeometry, HandleFollowsYawAndRoundsHalvesToEven)
{
    TVUEVertex v;
    v.BezierMagnitude = 10;
    v.Yaw = 0; // along +Z
    EXPECT_EQ(BezierHandleOffset(v).X, 0);
    EXPECT_EQ(BezierHandleOffset(v).Z, 10);
    v.Yaw = 90; // along +X
    EXPECT_EQ(BezierHandleOffset(v).X, 10);
    EXPECT_EQ(BezierHandleOffset(v).Z, 0);
    v.BezierMagnitude = 2.5;
    EXPECT_EQ(BezierHandleOffset(v).X, 2);
    v.BezierMagnitude = 3.5;
    EXPECT_EQ(BezierHandleOffset(v).X, 4);
    // No handle: cos and sin times 0 give -0 at Yaw 180 and 270, but the offsets are whole
    // numbers, so a vertex at -0 stays a control point at +0.
    v.BezierMagnitude = 0;
    for (const double yaw : {180.0, 270.0}) {
        v.Yaw = yaw;
        EXPECT_FALSE(std::signbit(BezierHandleOffset(v).X)) << yaw;
        EXPECT_FALSE(std::signbit(BezierHandleOffset(v).Z)) << yaw;
    }
}

TEST(LegGeometry, BothHandlesAreAdded)
{
    TVUEVertex a, b;
    a.Yaw = b.Yaw = 90;
    a.BezierMagnitude = b.BezierMagnitude = 10;
    b.X = 100;
    const BezierControlPoints cp = BezierLegControlPoints(a, b);
    EXPECT_EQ(cp.P1.X, 10);
    EXPECT_EQ(cp.P2.X, 110);
    BezierParameter t(2);
    std::vector<double> xs;
    for (int c = 0; c <= 2; ++c, t.advance())
        xs.push_back(BezierPointAt(cp, t.t()).X);
    EXPECT_EQ(xs, (std::vector<double> {0, 57.5, 100}));
}

TEST(LegGeometry, EasingWithoutHandles)
{
    TVUEVertex a, b;
    b.X = 100;
    const BezierControlPoints cp = BezierLegControlPoints(a, b);
    BezierParameter t(4);
    std::vector<double> xs;
    for (int c = 0; c <= 4; ++c, t.advance())
        xs.push_back(BezierPointAt(cp, t.t()).X);
    EXPECT_EQ(xs, (std::vector<double> {0, 15.625, 50, 84.375, 100}));
}

TEST(LegGeometry, LinearStep)
{
    const LegStep x(0, 8, 4);
    EXPECT_EQ(x.at(0), 0);
    EXPECT_EQ(x.at(3), 6);
    EXPECT_EQ(x.at(4), 8);
}
