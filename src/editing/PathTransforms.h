#pragma once

#include "document/PathDocument.h"

namespace kinora {

// The box around a path's positions. It starts at +-999999, so a path lying wholly beyond that
// range keeps the starting value on that side.
struct PathBounds
{
    static constexpr double Start = 999999.0;

    double MaxX = -Start;
    double MaxY = -Start;
    double MaxZ = -Start;
    double MinX = Start;
    double MinY = Start;
    double MinZ = Start;

    double CentreX() const { return (MinX + MaxX) * 0.5; }
    double CentreY() const { return (MinY + MaxY) * 0.5; }
    double CentreZ() const { return (MinZ + MaxZ) * 0.5; }
};

PathBounds ComputePathBounds(const PathDocument &document);

// Whole-path transforms. Only X, Y and Z of the vertices change; every one sets Modified, also
// for an empty path, no flag or all-zero values. The caller repaints afterwards. Rotate and
// Scale work about the centre of ComputePathBounds, which they store in *bounds when given.

// Turns by angleZ in the X-Y plane, then angleX in the Y-Z plane, then angleY in the X-Z plane
// (degrees); each turn computes both new coordinates from those before it.
void RotatePath(PathDocument &document, double angleX, double angleY, double angleZ,
                PathBounds *bounds = nullptr);
void ScalePath(PathDocument &document, double factorX, double factorY, double factorZ,
               PathBounds *bounds = nullptr);
void TranslatePath(PathDocument &document, double offsetX, double offsetY, double offsetZ);
// Flips through the world origin, not through the path's centre.
void MirrorPath(PathDocument &document, bool flipX, bool flipY, bool flipZ);

} // namespace kinora
