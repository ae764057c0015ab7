#include "editing/PathTransforms.h"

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
        : c(std::cos(degrees * DegreesToRadians))
        , s(std::sin(degrees * DegreesToRadians))
    { }
};

struct Centre
{
    double x, y, z;
};

// The centre of the path's bounds, which are also stored in *bounds when given.
Centre PathCentre(const PathDocument &document, PathBounds *bounds)
{
    const PathBounds b = ComputePathBounds(document);
    if (bounds)
        *bounds = b;
    return {b.CentreX(), b.CentreY(), b.CentreZ()};
}

} // namespace

PathBounds ComputePathBounds(const PathDocument &document)
{
    PathBounds b;
    for (const TVUEVertex &v : document.VertexList()) {
        if (v.X > b.MaxX)
            b.MaxX = v.X;
        if (v.Y > b.MaxY)
            b.MaxY = v.Y;
        if (v.Z > b.MaxZ)
            b.MaxZ = v.Z;
        if (v.X < b.MinX)
            b.MinX = v.X;
        if (v.Y < b.MinY)
            b.MinY = v.Y;
        if (v.Z < b.MinZ)
            b.MinZ = v.Z;
    }
    return b;
}

void RotatePath(PathDocument &document, double angleX, double angleY, double angleZ,
                PathBounds *bounds)
{
    const auto [cx, cy, cz] = PathCentre(document, bounds);
    const Turn tz(angleZ);
    const Turn tx(angleX);
    const Turn ty(angleY);

    for (TVUEVertex &v : document.MutableVertexList()) {
        double x = v.X - cx;
        double y = v.Y - cy;
        double z = v.Z - cz;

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

        v.X = x + cx;
        v.Y = y + cy;
        v.Z = z + cz;
    }
    document.Modified = true;
}

void ScalePath(PathDocument &document, double factorX, double factorY, double factorZ,
               PathBounds *bounds)
{
    const auto [cx, cy, cz] = PathCentre(document, bounds);
    for (TVUEVertex &v : document.MutableVertexList()) {
        v.X = (v.X - cx) * factorX + cx;
        v.Y = (v.Y - cy) * factorY + cy;
        v.Z = (v.Z - cz) * factorZ + cz;
    }
    document.Modified = true;
}

void TranslatePath(PathDocument &document, double offsetX, double offsetY, double offsetZ)
{
    for (TVUEVertex &v : document.MutableVertexList()) {
        v.X = v.X + offsetX;
        v.Y = v.Y + offsetY;
        v.Z = v.Z + offsetZ;
    }
    document.Modified = true;
}

void MirrorPath(PathDocument &document, bool flipX, bool flipY, bool flipZ)
{
    for (TVUEVertex &v : document.MutableVertexList()) {
        if (flipX)
            v.X = -v.X;
        if (flipY)
            v.Y = -v.Y;
        if (flipZ)
            v.Z = -v.Z;
    }
    document.Modified = true;
}

} // namespace kinora
