#include "editing/PathTransforms.h"

#include "common/PortableMath.h"

#include <cmath>

namespace kinora {

namespace {

constexpr double DegreesToRadians = 0.017453292519943295;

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
    const PathRotation rotation(b, angleX, angleY, angleZ);
    for (PathVertex &v : document.mutableVertexList())
        rotation.turn(v.x, v.y, v.z);
    document.modified = true;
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

void scalePath(PathDocument &document, double factorX, double factorY, double factorZ,
               PathBounds *bounds)
{
    const auto [cx, cy, cz] = pathCentre(document, bounds);
    for (PathVertex &v : document.mutableVertexList()) {
        v.x = (v.x - cx) * factorX + cx;
        v.y = (v.y - cy) * factorY + cy;
        v.z = (v.z - cz) * factorZ + cz;
    }
    document.modified = true;
}

void translatePath(PathDocument &document, double offsetX, double offsetY, double offsetZ)
{
    for (PathVertex &v : document.mutableVertexList()) {
        v.x = v.x + offsetX;
        v.y = v.y + offsetY;
        v.z = v.z + offsetZ;
    }
    document.modified = true;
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
    document.modified = true;
}

} // namespace kinora
