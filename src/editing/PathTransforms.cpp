#include "editing/PathTransforms.h"

#include "common/Angles.h"
#include "common/PortableMath.h"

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
    for (const PathVertex &v : document.vertexList()) {
        if (v.x > b.maxX)
            b.maxX = v.x;
        if (v.y > b.maxY)
            b.maxY = v.y;
        if (v.z > b.maxZ)
            b.maxZ = v.z;
        if (v.x < b.minX)
            b.minX = v.x;
        if (v.y < b.minY)
            b.minY = v.y;
        if (v.z < b.minZ)
            b.minZ = v.z;
    }
    return b;
}

void rotatePath(PathDocument &document, double angleX, double angleY, double angleZ,
                PathBounds *bounds)
{
    const auto [cx, cy, cz] = pathCentre(document, bounds);
    const Turn tz(angleZ);
    const Turn tx(angleX);
    const Turn ty(angleY);

    for (PathVertex &v : document.mutableVertexList()) {
        double x = v.x - cx;
        double y = v.y - cy;
        double z = v.z - cz;

        // Z: in the X-Y plane.
        double nx = tz.c * x + tz.s * y;
        double ny = tz.c * y - tz.s * x;
        x = nx;
        y = ny;
        // X: in the Y-Z plane.
        ny = tx.c * y + tx.s * z;
        double nz = tx.c * z - tx.s * y;
        y = ny;
        z = nz;
        // Y: in the X-Z plane.
        nx = ty.c * x - ty.s * z;
        nz = ty.s * x + ty.c * z;
        x = nx;
        z = nz;

        v.x = x + cx;
        v.y = y + cy;
        v.z = z + cz;
    }
    document.modified = true;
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
