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

TEST(LegGeometry, BezierParameterAtEqualsTheAccumulatedParameter)
{
    // Step counts whose 1 / n is exact, rounds up or down on the grids of t, or falls halfway
    // between grid points of some binade (19, 23, 43).
    for (const int n :
         {1, 2, 3, 5, 7, 10, 19, 23, 43, 49, 100, 127, 1000, 4095, 12345, 65536, 99991, 250000}) {
        BezierParameter t(n);
        for (int c = 0; c <= n; ++c) {
            ASSERT_EQ(bezierParameterAt(n, c), t.t()) << n << " " << c;
            t.advance();
        }
    }
    // Large step counts: the accumulated parameter at a spread of frames.
    for (const int n : {3000017, 8388608, 16777215}) {
        BezierParameter t(n);
        for (std::int64_t c = 0; c <= n; ++c) {
            if (c % 9973 == 0 || c == n || c == n - 1 || (c & (c - 1)) == 0) {
                ASSERT_EQ(bezierParameterAt(n, c), t.t()) << n << " " << c;
            }
            t.advance();
        }
    }
    EXPECT_EQ(bezierParameterAt(0, 0), 0.0);
    EXPECT_EQ(bezierParameterAt(-3, 2), 0.0);
}
