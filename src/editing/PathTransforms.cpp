/*
 * Rotates, scales, shifts and mirrors the vertices of a path in place. Each operation exists
 * twice: a plain one that changes the positions of the whole path, and one that takes a
 * TransformScope, which may limit the vertices, choose the centre and carry headings and handles
 * along. The scoped functions share one order: check the vertex set, fix the centre and the
 * factors, then change the vertices through forEachTarget(). The centre has to be taken before the
 * first vertex moves, because it is measured from the positions about to change.
 */
#include "editing/PathTransforms.h"

#include "common/Angles.h"
#include "common/Error.h"
#include "common/PortableMath.h"

#include <algorithm>

#include <cmath>

namespace kinora {

namespace {

// The cosine and sine of one turn, the same for every vertex.
struct Turn
{
    double c;
    double s;
    explicit Turn(double degrees)
        : c(portable::cos(degrees * DegreesToRadians))
        , s(portable::sin(degrees * DegreesToRadians))
    { }
};

struct Centre
{
    double x, y, z;
};

// Turns a position about the centre: by Z in the X-Y plane, then X in the Y-Z plane, then Y in
// the X-Z plane, each turn computing both new coordinates from those before it.
void turnAbout(PathVertex &v, const Centre &centre, const Turn &tx, const Turn &ty, const Turn &tz)
{
    // Works on offsets from the centre. With a Z turn of 90 degrees (c about 0, s = 1) the offset
    // (1, 0) in X-Y becomes (0, -1), so a positive angle turns +X towards -Y.
    double x = v.x - centre.x;
    double y = v.y - centre.y;
    double z = v.z - centre.z;
    double nx = tz.c * x + tz.s * y;
    double ny = tz.c * y - tz.s * x;
    x = nx;
    y = ny;
    ny = tx.c * y + tx.s * z;
    double nz = tx.c * z - tx.s * y;
    y = ny;
    z = nz;
    // A positive Y turn takes +Z towards -X: at 90 degrees the offset x = 0, z = 1 becomes x = -1,
    // z = 0. The sign of the Yaw change in rotatePath() rests on this.
    nx = ty.c * x - ty.s * z;
    nz = ty.s * x + ty.c * z;
    x = nx;
    z = nz;
    v.x = x + centre.x;
    v.y = y + centre.y;
    v.z = z + centre.z;
}

// The centre of the path's bounds, which are also stored in *bounds when given.
Centre pathCentre(const PathDocument &document, PathBounds *bounds)
{
    const PathBounds b = computePathBounds(document);
    if (bounds)
        *bounds = b;
    return {b.centreX(), b.centreY(), b.centreZ()};
}

} // namespace

PathBounds computePathBounds(const PathDocument &document)
{
    // An empty path leaves the starting values in place, and their centre is (999999 - 999999) *
    // 0.5 = 0 on each axis.
    PathBounds b;
    // Without branches, the same comparisons: a NaN never replaces a bound.
    for (const PathVertex &v : document.vertexList()) {
        b.maxX = b.maxX < v.x ? v.x : b.maxX;
        b.maxY = b.maxY < v.y ? v.y : b.maxY;
        b.maxZ = b.maxZ < v.z ? v.z : b.maxZ;
        b.minX = v.x < b.minX ? v.x : b.minX;
        b.minY = v.y < b.minY ? v.y : b.minY;
        b.minZ = v.z < b.minZ ? v.z : b.minZ;
    }
    return b;
}

void rotatePath(PathDocument &document, double angleX, double angleY, double angleZ,
                PathBounds *bounds)
{
    const PathBounds b = computePathBounds(document);
    if (bounds)
        *bounds = b;
    // The rotation holds its own copy of the centre, so the vertices turned first do not shift it
    // for the rest.
    const PathRotation rotation(b, angleX, angleY, angleZ);
    for (PathVertex &v : document.mutableVertexList())
        rotation.turn(v.x, v.y, v.z);
}

PathRotation::PathRotation(const PathBounds &bounds, double angleX, double angleY, double angleZ)
    : m_cx(bounds.centreX())
    , m_cy(bounds.centreY())
    , m_cz(bounds.centreZ())
{
    const Turn tz(angleZ);
    const Turn tx(angleX);
    const Turn ty(angleY);
    m_xc = tx.c;
    m_xs = tx.s;
    m_yc = ty.c;
    m_ys = ty.s;
    m_zc = tz.c;
    m_zs = tz.s;
}

void PathRotation::turn(double &vx, double &vy, double &vz) const
{
    // The three turns do not commute. With 90 degrees about both Z and X, the offset (1, 0, 0)
    // goes to (0, -1, 0) and then to (0, 0, 1); with X first it would end at (0, -1, 0). Signs and
    // order match turnAbout(), so both overloads of rotatePath() turn the same way.
    double x = vx - m_cx;
    double y = vy - m_cy;
    double z = vz - m_cz;

    // Z: in the X-Y plane.
    double nx = m_zc * x + m_zs * y;
    double ny = m_zc * y - m_zs * x;
    x = nx;
    y = ny;
    // X: in the Y-Z plane.
    ny = m_xc * y + m_xs * z;
    double nz = m_xc * z - m_xs * y;
    y = ny;
    z = nz;
    // Y: in the X-Z plane.
    nx = m_yc * x - m_ys * z;
    nz = m_ys * x + m_yc * z;
    x = nx;
    z = nz;

    vx = x + m_cx;
    vy = y + m_cy;
    vz = z + m_cz;
}

void scalePath(PathDocument &document, double factorX, double factorY, double factorZ,
               PathBounds *bounds)
{
    // The bounds handed back are those from before the scaling.
    const auto [cx, cy, cz] = pathCentre(document, bounds);
    for (PathVertex &v : document.mutableVertexList()) {
        // With the centre at 10 and a factor of 2, 13 becomes 16. A factor of 0 puts every vertex
        // on the centre's plane, and a negative one mirrors about it.
        v.x = (v.x - cx) * factorX + cx;
        v.y = (v.y - cy) * factorY + cy;
        v.z = (v.z - cz) * factorZ + cz;
    }
}

void translatePath(PathDocument &document, double offsetX, double offsetY, double offsetZ)
{
    for (PathVertex &v : document.mutableVertexList()) {
        v.x = v.x + offsetX;
        v.y = v.y + offsetY;
        v.z = v.z + offsetZ;
    }
}

void mirrorPath(PathDocument &document, bool flipX, bool flipY, bool flipZ)
{
    for (PathVertex &v : document.mutableVertexList()) {
        if (flipX)
            v.x = -v.x;
        if (flipY)
            v.y = -v.y;
        if (flipZ)
            v.z = -v.z;
    }
}

} // namespace kinora

namespace kinora {

namespace {

// An angle in degrees brought into -180 ... 180.
double wrappedDegrees(double degrees)
{
    // fmod keeps the sign of its first argument, so one correction by 360 is enough: 270 becomes
    // -90 and -190 becomes 170. Exactly -180 comes out as 180.
    double d = std::fmod(degrees, 360.0);
    if (d > 180.0)
        d -= 360.0;
    else if (d <= -180.0)
        d += 360.0;
    return d;
}

// Calls visit(vertex) for each vertex the scope reaches.
template<typename Visit>
void forEachTarget(PathDocument &document, const TransformScope &scope, Visit visit)
{
    std::vector<PathVertex> &list = document.mutableVertexList();
    if (!scope.vertices) {
        for (PathVertex &v : list)
            visit(v);
        return;
    }
    // These positions index the list without a check, so checkScope() has to run first. Its ban on
    // repeats also keeps a vertex from being transformed twice.
    for (const int i : *scope.vertices)
        visit(list[static_cast<std::size_t>(i)]);
}

Centre scopeCentre(const PathDocument &document, const TransformScope &scope,
                   TransformCentre fallback)
{
    // The scope's own choice wins; the fallback is what the calling transform uses when none is
    // given.
    switch (scope.centre.value_or(fallback)) {
    case TransformCentre::PathBounds:
        return pathCentre(document, nullptr);
    case TransformCentre::SelectionBounds: {
        // Without a vertex set the whole path is what gets transformed, so its bounds are the
        // selection's bounds.
        if (!scope.vertices)
            return pathCentre(document, nullptr);
        const PathBounds b = computeBounds(document, *scope.vertices);
        return {b.centreX(), b.centreY(), b.centreZ()};
    }
    case TransformCentre::Origin:
        break;
    }
    return {0.0, 0.0, 0.0};
}

void checkScope(const PathDocument &document, const TransformScope &scope)
{
    if (scope.vertices)
        checkVertexSet(document, *scope.vertices);
}

// Roll changes its sense once for each axis that a transform turns inside out.
void mirrorRoll(PathVertex &v, int mirroredAxes)
{
    // Two mirrored axes together amount to a half turn, which leaves the sense of Roll alone; one
    // or three reverse it.
    if (mirroredAxes % 2 != 0)
        v.roll = -v.roll;
}

} // namespace

PathBounds computeBounds(const PathDocument &document, const std::vector<int> &vertices)
{
    PathBounds b;
    for (const int i : vertices) {
        const PathVertex &v = document.vertex(i);
        b.maxX = std::max(b.maxX, v.x);
        b.maxY = std::max(b.maxY, v.y);
        b.maxZ = std::max(b.maxZ, v.z);
        b.minX = std::min(b.minX, v.x);
        b.minY = std::min(b.minY, v.y);
        b.minZ = std::min(b.minZ, v.z);
    }
    return b;
}

void checkVertexSet(const PathDocument &document, const std::vector<int> &vertices)
{
    // Starting at -1 lets position 0 pass and rejects negative ones with the same comparison. {0,
    // 2, 2} fails at the second 2; an empty set passes.
    int previous = -1;
    for (const int i : vertices) {
        if (i <= previous || i >= document.count())
            throw Error("List index out of bounds");
        previous = i;
    }
}

void rotatePath(PathDocument &document, double angleX, double angleY, double angleZ,
                const TransformScope &scope)
{
    checkScope(document, scope);
    // Compared with exactly 0, so even a full turn of 360 degrees about X or Z is refused. The
    // throw comes before any vertex is written.
    if (scope.withOrientation && (angleX != 0.0 || angleZ != 0.0))
        throw Error("Turning headings and curves with the path takes a turn about Y only: the "
                    "curves lie in the horizontal plane");
    const Centre centre = scopeCentre(document, scope, TransformCentre::PathBounds);
    const Turn tz(angleZ);
    const Turn tx(angleX);
    const Turn ty(angleY);
    forEachTarget(document, scope, [&](PathVertex &v) {
        turnAbout(v, centre, tx, ty, tz);
        // Subtracted because the heading is (sin Yaw, cos Yaw) in X-Z: a 90 degree turn takes +Z
        // to -X, which is Yaw 0 to -90. The result is not wrapped, so whole turns in Yaw survive.
        if (scope.withOrientation)
            v.yaw = v.yaw - angleY;
    });
}

void scalePath(PathDocument &document, double factorX, double factorY, double factorZ,
               const TransformScope &scope)
{
    checkScope(document, scope);
    const Centre c = scopeCentre(document, scope, TransformCentre::PathBounds);
    // Counts the negative factors only; a factor of 0 flattens an axis without mirroring it.
    const int mirrored = int(factorX < 0.0) + int(factorY < 0.0) + int(factorZ < 0.0);
    forEachTarget(document, scope, [&](PathVertex &v) {
        v.x = (v.x - c.x) * factorX + c.x;
        v.y = (v.y - c.y) * factorY + c.y;
        v.z = (v.z - c.z) * factorZ + c.z;
        if (!scope.withOrientation)
            return;
        // The heading (sin Yaw, cos Yaw) in X-Z, along which the handle points, scaled.
        double turn = 0.0; // added to Yaw
        double length = 0.0; // of the scaled unit heading
        // Equal factors keep the heading's line, so no trigonometry is needed and Yaw picks up no
        // rounding from it; a negative pair just points it the other way.
        if (factorX == factorZ) {
            turn = factorX < 0.0 ? 180.0 : 0.0;
            length = std::abs(factorX);
        } else {
            // For Yaw 45 with factors 2 in X and 1 in Z the heading becomes about (1.414, 0.707):
            // length 1.581, direction 63.43 degrees, turn 18.43.
            const double yaw = v.yaw * DegreesToRadians;
            const double hx = factorX * portable::sin(yaw);
            const double hz = factorZ * portable::cos(yaw);
            length = portable::hypot(hx, hz);
            // The turn is kept as a wrapped difference, so a Yaw of 405 goes to 423.43 and not to
            // 63.43. A heading scaled to nothing has no direction, and Yaw then stays.
            if (length != 0.0)
                turn = wrappedDegrees(portable::atan2(hx, hz) * RadiansToDegrees - v.yaw);
        }
        // Pitch changes only where the vertical stretch differs from the one along the heading.
        // With factorY 2 and length 1, a Pitch of 45 becomes 63.43; with factorY -1 and length 1
        // it changes sign.
        if (factorY != length) {
            const double pitch = v.pitch * DegreesToRadians;
            const double vertical = factorY * portable::sin(pitch);
            const double horizontal = length * portable::cos(pitch);
            if (vertical != 0.0 || horizontal != 0.0)
                v.pitch = v.pitch
                    + wrappedDegrees(portable::atan2(vertical, horizontal) * RadiansToDegrees
                                     - v.pitch);
        }
        v.yaw = v.yaw + turn;
        v.bezierMagnitude = v.bezierMagnitude * length;
        mirrorRoll(v, mirrored);
    });
}

void translatePath(PathDocument &document, double offsetX, double offsetY, double offsetZ,
                   const TransformScope &scope)
{
    // A shift turns nothing, so withOrientation and the scope's centre have no effect here.
    checkScope(document, scope);
    forEachTarget(document, scope, [&](PathVertex &v) {
        v.x = v.x + offsetX;
        v.y = v.y + offsetY;
        v.z = v.z + offsetZ;
    });
}

void mirrorPath(PathDocument &document, bool flipX, bool flipY, bool flipZ,
                const TransformScope &scope)
{
    checkScope(document, scope);
    const Centre c = scopeCentre(document, scope, TransformCentre::Origin);
    // Plain negation about 0 gives the same bits as the unscoped mirrorPath(), including -0.0 for
    // 0.0, which the subtraction would not. About a centre of 10, 13 becomes 7.
    const auto flip = [](double value, double centre) {
        return centre == 0.0 ? -value : centre - (value - centre);
    };
    const int mirrored = int(flipX) + int(flipY) + int(flipZ);
    forEachTarget(document, scope, [&](PathVertex &v) {
        if (flipX)
            v.x = flip(v.x, c.x);
        if (flipY)
            v.y = flip(v.y, c.y);
        if (flipZ)
            v.z = flip(v.z, c.z);
        if (!scope.withOrientation)
            return;
        // The heading (sin Yaw, cos Yaw) mirrored in X-Z, the pitch in Y.
        if (flipX)
            v.yaw = -v.yaw;
        // Applied after the X flip: with both flips Yaw 30 becomes -30 and then 210, the half turn
        // that two mirrorings make.
        if (flipZ)
            v.yaw = 180.0 - v.yaw;
        if (flipY)
            v.pitch = -v.pitch;
        mirrorRoll(v, mirrored);
    });
}

} // namespace kinora
