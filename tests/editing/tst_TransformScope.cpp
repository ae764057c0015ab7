/*
 * Checks path transforms that can turn the orientation along with the positions and can be limited
 * to a selection. A case is worked out twice: commandOf() builds the command under test, while
 * affineOf() and centreOf() build the same transform as a plain matrix. The path is sampled into
 * frames before and after the command, and old frames sent through the matrix must match the new
 * ones. The centre has to come from the path before the command, since the bounds move with it.
 * Further tests cover undo, refused input and transforms without orientation.
 */
#include "common/Error.h"
#include "document/FrameSampler.h"
#include "editing/PathTransforms.h"
#include "editing/TransformCommand.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <vector>

using namespace kinora;

namespace {

constexpr double Radians = std::numbers::pi / 180.0;

// A path of any doubles, as a mouse makes them: straight and Bézier legs, gradiated and not,
// long handles so that a handle turned the wrong way moves the curve by far more than rounding.
PathDocument randomPath(std::uint64_t seed, int count = 14)
{
    // One seed gives one path within a build, but the standard fixes only the engine's output, not
    // that of the distributions, so no test may rely on particular coordinates.
    std::mt19937_64 rng(seed);
    std::uniform_real_distribution<double> position(-3000.0, 3000.0);
    std::uniform_real_distribution<double> angle(-400.0, 400.0);
    std::uniform_real_distribution<double> magnitude(80.0, 900.0);
    std::uniform_int_distribution<int> steps(1, 24);
    PathDocument doc;
    for (int i = 0; i < count; ++i) {
        PathVertex v;
        v.x = position(rng);
        v.y = position(rng) / 10.0;
        v.z = position(rng);
        // The divisors keep pitch within 50 degrees, away from straight up or down, and roll
        // within 100; yaw may pass a full turn.
        v.pitch = angle(rng) / 8.0;
        v.yaw = angle(rng);
        v.roll = angle(rng) / 4.0;
        v.scale = 1.0;
        v.steps = steps(rng);
        // The two remainders give all four pairings of gradiated and Bézier within the first four
        // vertices.
        v.gradiated = i % 3 != 0;
        v.isBezier = i % 2 == 0;
        v.bezierMagnitude = (i % 4 == 1 ? -1.0 : 1.0) * magnitude(rng);
        doc.append(v);
    }
    return doc;
}

struct Vec
{
    double x = 0.0, y = 0.0, z = 0.0;
};

// A transform as a matrix and an offset: p -> M (p - c) + c + t.
struct Affine
{
    std::array<double, 9> m {1, 0, 0, 0, 1, 0, 0, 0, 1};
    Vec centre;
    Vec offset;

    Vec linear(const Vec &p) const
    {
        return {m[0] * p.x + m[1] * p.y + m[2] * p.z, m[3] * p.x + m[4] * p.y + m[5] * p.z,
                m[6] * p.x + m[7] * p.y + m[8] * p.z};
    }
    Vec point(const Vec &p) const
    {
        const Vec l = linear({p.x - centre.x, p.y - centre.y, p.z - centre.z});
        return {l.x + centre.x + offset.x, l.y + centre.y + offset.y, l.z + centre.z + offset.z};
    }
    // A negative determinant means the transform mirrors. Two flipped axes cancel out: a mirror in
    // X and Z is a half turn about Y.
    double determinant() const
    {
        return m[0] * (m[4] * m[8] - m[5] * m[7]) - m[1] * (m[3] * m[8] - m[5] * m[6])
            + m[2] * (m[3] * m[7] - m[4] * m[6]);
    }
    // The most by which a single matrix entry can enlarge a rounding error, used for the tolerance
    // on curves.
    double largestFactor() const
    {
        double largest = 0.0;
        for (const double e : m)
            largest = std::max(largest, std::abs(e));
        return largest;
    }
};

// Yaw 0 looks along +Z, yaw 90 along +X, and a positive pitch looks up. Roll does not enter, so it
// is compared on its own.
Vec heading(const FrameOrientation &o)
{
    const double p = o.pitch * Radians;
    const double y = o.yaw * Radians;
    return {std::sin(y) * std::cos(p), std::sin(p), std::cos(y) * std::cos(p)};
}

// The vector must not be zero. Headings sent through the matrices of Cases never are, as no case
// scales an axis by 0.
Vec unit(const Vec &v)
{
    const double n = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return {v.x / n, v.y / n, v.z / n};
}

std::vector<PathFrame> framesOf(const PathDocument &doc)
{
    std::vector<PathFrame> frames;
    const FrameSampler sampler(doc.vertexList());
    sampler.visitFrames(0, sampler.frameCount(), [&](const PathFrame &f) { frames.push_back(f); });
    return frames;
}

enum class Kind { Mirror, Rotate, Scale, Translate };

struct Case
{
    const char *name;
    Kind kind;
    std::array<double, 3> values; // mirror: non-zero flips the axis
    std::optional<TransformCentre> centre;
    // Whether the orientation of every frame follows (else of the vertices' frames only, as on
    // gradiated legs a scale that is not uniform turns the heading by a varying amount).
    bool everyOrientation = true;
};

std::unique_ptr<TransformCommand> commandOf(const Case &c, const TransformScope &scope)
{
    const TransformValues values {c.values[0], c.values[1], c.values[2]};
    switch (c.kind) {
    case Kind::Mirror:
        return std::make_unique<TransformCommand>(
            MirrorAxes {c.values[0] != 0, c.values[1] != 0, c.values[2] != 0}, scope);
    case Kind::Rotate:
        return std::make_unique<TransformCommand>(TransformKind::Rotate, values, scope);
    case Kind::Scale:
        return std::make_unique<TransformCommand>(TransformKind::Scale, values, scope);
    case Kind::Translate:
        break;
    }
    return std::make_unique<TransformCommand>(TransformKind::Translate, values, scope);
}

Affine affineOf(const Case &c, const Vec &centre)
{
    Affine a;
    a.centre = centre;
    switch (c.kind) {
    case Kind::Mirror:
        a.m = {c.values[0] != 0 ? -1.0 : 1.0, 0, 0, 0, c.values[1] != 0 ? -1.0 : 1.0, 0, 0, 0,
               c.values[2] != 0 ? -1.0 : 1.0};
        break;
    case Kind::Rotate: {
        // A positive angle turns +Z towards -X, so yaw drops by it: a heading of yaw 90 turned by
        // 37.318 ends at 52.682.
        const double s = std::sin(c.values[1] * Radians);
        const double k = std::cos(c.values[1] * Radians);
        a.m = {k, 0, -s, 0, 1, 0, s, 0, k};
        break;
    }
    case Kind::Scale:
        a.m = {c.values[0], 0, 0, 0, c.values[1], 0, 0, 0, c.values[2]};
        break;
    case Kind::Translate:
        // The matrix stays the identity, so the centre cancels out in point().
        a.offset = {c.values[0], c.values[1], c.values[2]};
        break;
    }
    return a;
}

Vec centreOf(const PathDocument &doc, const Case &c, const std::vector<int> *selection)
{
    // Without a given centre a mirror works about the origin and the other kinds about the bounds
    // of the path, and the command is held to the same defaults.
    const TransformCentre centre = c.centre.value_or(
        c.kind == Kind::Mirror ? TransformCentre::Origin : TransformCentre::PathBounds);
    if (centre == TransformCentre::Origin)
        return {};
    const PathBounds b = centre == TransformCentre::SelectionBounds && selection
        ? computeBounds(doc, *selection)
        : computePathBounds(doc);
    return {b.centreX(), b.centreY(), b.centreZ()};
}

// Empty braces leave the centre to the defaults in centreOf(). The values are per axis: flips,
// degrees, factors or distances. The single mirrors, the mirror in all three axes and the scales
// with -0.62 and -0.8 have a negative determinant, so they also test the reversed roll.
const Case Cases[] = {
    {"rotate about Y", Kind::Rotate, {0, 37.318, 0}, {}},
    {"rotate about Y about the origin", Kind::Rotate, {0, -123.77, 0}, TransformCentre::Origin},
    {"mirror X", Kind::Mirror, {1, 0, 0}, {}},
    {"mirror Z", Kind::Mirror, {0, 0, 1}, {}},
    {"mirror Y", Kind::Mirror, {0, 1, 0}, {}},
    {"mirror XZ about the bounds", Kind::Mirror, {1, 0, 1}, TransformCentre::PathBounds},
    {"mirror XYZ", Kind::Mirror, {1, 1, 1}, {}},
    {"scale uniformly", Kind::Scale, {1.731, 1.731, 1.731}, {}},
    {"scale through the centre", Kind::Scale, {-0.62, -0.62, -0.62}, {}},
    {"scale unevenly", Kind::Scale, {2.3, 0.45, 0.7}, {}, false},
    {"scale mirroring Z", Kind::Scale, {1.2, 1.0, -0.8}, TransformCentre::Origin, false},
    {"translate", Kind::Translate, {12.5, -3.25, 801.125}, {}},
};

// Every frame of the transformed path is the old frame transformed: positions within the
// rounding of the handles to whole units on Bézier legs, headings turned as the geometry.
void expectFramesTransformed(const PathDocument &before, const PathDocument &after, const Case &c,
                             const Affine &a, const std::vector<bool> &moved)
{
    const std::vector<PathFrame> old = framesOf(before);
    const std::vector<PathFrame> now = framesOf(after);
    // A failed ASSERT leaves only this helper, not the calling test, but it keeps the loop from
    // indexing past a shorter list.
    ASSERT_EQ(old.size(), now.size());
    // On a Bézier leg a control point moves by the rounding of the old handle transformed and
    // of the new one: at most half a unit each per component.
    const double curveTolerance = 0.5 * a.largestFactor() * std::sqrt(2.0) + 0.5 + 1e-6;
    const bool mirrored = a.determinant() < 0;
    for (std::size_t k = 0; k < old.size(); ++k) {
        const PathFrame &o = old[k];
        const PathFrame &n = now[k];
        const std::size_t from = std::size_t(o.leg) - 1;
        // A leg between a moved and a kept vertex is no transform of the old one.
        if (!moved[from] || !moved[from + 1])
            continue;
        const Vec expected = a.point({o.position.x, o.position.y, o.position.z});
        const bool bezier = before.vertex(o.leg - 1).isBezier;
        // For the uneven scale the curve tolerance is 0.5 * 2.3 * 1.414 + 0.5, about 2.13.
        // Straight legs have no handles to round and must match to 1e-7.
        const double tolerance = bezier ? curveTolerance : 1e-7;
        SCOPED_TRACE(std::string(c.name) + ", frame " + std::to_string(k));
        EXPECT_NEAR(n.position.x, expected.x, tolerance);
        // Height keeps the tight limit on curves too: the handles lie in a horizontal plane, so
        // their rounding cannot reach Y.
        EXPECT_NEAR(n.position.y, expected.y, 1e-7);
        EXPECT_NEAR(n.position.z, expected.z, tolerance);

        // legFrame 0 is the frame on the leg's first vertex and is not skipped.
        if (!c.everyOrientation && o.legFrame != 0 && before.vertex(o.leg - 1).gradiated)
            continue;
        // Directions are compared instead of angles, so a yaw of 370 equals one of 10. Roll is
        // compared by sine and cosine for the same reason, with its sign reversed under a mirror.
        const Vec turned = unit(a.linear(heading(o.orientation)));
        const Vec got = heading(n.orientation);
        EXPECT_NEAR(got.x, turned.x, 1e-9);
        EXPECT_NEAR(got.y, turned.y, 1e-9);
        EXPECT_NEAR(got.z, turned.z, 1e-9);
        const double roll = (mirrored ? -1.0 : 1.0) * o.orientation.roll * Radians;
        EXPECT_NEAR(std::sin(n.orientation.roll * Radians), std::sin(roll), 1e-9);
        EXPECT_NEAR(std::cos(n.orientation.roll * Radians), std::cos(roll), 1e-9);
    }
}

} // namespace

TEST(TransformWithOrientation, EveryFrameIsTheOldFrameTransformed)
{
    for (const std::uint64_t seed : {1u, 2u, 3u}) {
        const PathDocument before = randomPath(seed);
        for (const Case &c : Cases) {
            PathDocument after = before;
            TransformScope scope;
            scope.withOrientation = true;
            scope.centre = c.centre;
            auto command = commandOf(c, scope);
            command->apply(after);
            expectFramesTransformed(before, after, c, affineOf(c, centreOf(before, c, nullptr)),
                                    std::vector<bool>(std::size_t(before.count()), true));
            // Undo gives back the very path.
            command->revert(after);
            // The comparison is exact, so turning back by an inverse transform would fail on
            // rounding.
            EXPECT_EQ(after.vertexList(), before.vertexList()) << c.name;
        }
    }
}

TEST(TransformWithOrientation, OnlyTheSelectionMovesAboutItsCentre)
{
    const PathDocument before = randomPath(7, 10);
    // Only legs 3, 4 and 5 have both ends selected, so only their frames are compared. Vertex
    // index 8 moves alone between kept ones: it counts for the selection's bounds, but the legs
    // beside it are skipped.
    const std::vector<int> selection {2, 3, 4, 5, 8};
    std::vector<bool> moved(10, false);
    for (const int i : selection)
        moved[std::size_t(i)] = true;
    for (const Case &c : Cases) {
        PathDocument after = before;
        TransformScope scope;
        scope.withOrientation = true;
        scope.centre = TransformCentre::SelectionBounds;
        scope.vertices = selection;
        // centreOf() reads the centre from the case and the command takes it from the scope, so
        // this copy gives both the same one.
        Case centred = c;
        centred.centre = TransformCentre::SelectionBounds;
        commandOf(c, scope)->apply(after);
        for (int i = 0; i < before.count(); ++i)
            if (!moved[std::size_t(i)]) {
                EXPECT_EQ(after.vertex(i), before.vertex(i)) << c.name << ", vertex " << i;
            }
        expectFramesTransformed(before, after, centred,
                                affineOf(c, centreOf(before, centred, &selection)), moved);
    }
}

TEST(TransformWithOrientation, RefusesWhatItCannotTurn)
{
    PathDocument doc = randomPath(4, 5);
    const PathDocument before = doc;
    TransformScope scope;
    scope.withOrientation = true;
    // A tilt would lift the curves out of the horizontal plane they are drawn in.
    EXPECT_THROW(TransformCommand(TransformKind::Rotate, {10, 0, 0}, scope).apply(doc), Error);
    EXPECT_THROW(TransformCommand(TransformKind::Rotate, {0, 5, 0.5}, scope).apply(doc), Error);
    scope.withOrientation = false;
    // With five vertices the indices run from 0 to 4 and must rise strictly: a duplicate, a
    // falling pair, 5 and -1 are refused.
    for (const std::vector<int> &bad : {std::vector<int> {1, 1}, {3, 2}, {0, 5}, {-1}}) {
        scope.vertices = bad;
        EXPECT_THROW(TransformCommand(TransformKind::Translate, {1, 1, 1}, scope).apply(doc),
                     Error);
    }
    // None of the refused commands may leave a partial change behind.
    EXPECT_EQ(doc.vertexList(), before.vertexList());
}

TEST(TransformWithOrientation, WithoutItOnlyPositionsChangeAsBefore)
{
    PathDocument plain = randomPath(9);
    PathDocument scoped = plain;
    // Tilts about X and Z are accepted here, since no orientation has to follow. The command
    // without a scope must give exactly the result of the one centred on the path's bounds.
    TransformCommand(TransformKind::Rotate, {5, 30, -7}).transform(plain);
    TransformScope scope;
    scope.centre = TransformCentre::PathBounds;
    TransformCommand(TransformKind::Rotate, {5, 30, -7}, scope).transform(scoped);
    EXPECT_EQ(plain.vertexList(), scoped.vertexList());
}
