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
        EXPECT_EQ(roundHalfEven(row.in), row.out) << row.in;
    // A whole number has no sign: zeros come out as +0.
    for (const double in : {-0.0, -0.4, -0.5, 0.4})
        EXPECT_FALSE(std::signbit(roundHalfEven(in))) << in;
}

TEST(LegGeometry, HandleFollowsYawAndRoundsHalvesToEven)
{
    PathVertex v;
    v.bezierMagnitude = 10;
    v.yaw = 0; // along +Z
    EXPECT_EQ(bezierHandleOffset(v).x, 0);
    EXPECT_EQ(bezierHandleOffset(v).z, 10);
    v.yaw = 90; // along +X
    EXPECT_EQ(bezierHandleOffset(v).x, 10);
    EXPECT_EQ(bezierHandleOffset(v).z, 0);
    v.bezierMagnitude = 2.5;
    EXPECT_EQ(bezierHandleOffset(v).x, 2);
    v.bezierMagnitude = 3.5;
    EXPECT_EQ(bezierHandleOffset(v).x, 4);
    // No handle: cos and sin times 0 give -0 at Yaw 180 and 270, but the offsets are whole
    // numbers, so a vertex at -0 stays a control point at +0.
    v.bezierMagnitude = 0;
    for (const double yaw : {180.0, 270.0}) {
        v.yaw = yaw;
        EXPECT_FALSE(std::signbit(bezierHandleOffset(v).x)) << yaw;
        EXPECT_FALSE(std::signbit(bezierHandleOffset(v).z)) << yaw;
    }
}

TEST(LegGeometry, BothHandlesAreAdded)
{
    PathVertex a, b;
    a.yaw = b.yaw = 90;
    a.bezierMagnitude = b.bezierMagnitude = 10;
    b.x = 100;
    const BezierControlPoints cp = bezierLegControlPoints(a, b);
    EXPECT_EQ(cp.p1.x, 10);
    EXPECT_EQ(cp.p2.x, 110);
    BezierParameter t(2);
    std::vector<double> xs;
    for (int c = 0; c <= 2; ++c, t.advance())
        xs.push_back(bezierPointAt(cp, t.t()).x);
    EXPECT_EQ(xs, (std::vector<double> {0, 57.5, 100}));
}

TEST(LegGeometry, EasingWithoutHandles)
{
    PathVertex a, b;
    b.x = 100;
    const BezierControlPoints cp = bezierLegControlPoints(a, b);
    BezierParameter t(4);
    std::vector<double> xs;
    for (int c = 0; c <= 4; ++c, t.advance())
        xs.push_back(bezierPointAt(cp, t.t()).x);
    EXPECT_EQ(xs, (std::vector<double> {0, 15.625, 50, 84.375, 100}));
}

TEST(LegGeometry, LinearStep)
{
    const LegStep x(0, 8, 4);
    EXPECT_EQ(x.at(0), 0);
    EXPECT_EQ(x.at(3), 6);
    EXPECT_EQ(x.at(4), 8);
}
