#pragma once

#include "document/PathDocument.h"

namespace kinora {

// The box around a path's positions. It starts at +-999999, so a path lying wholly beyond that
// range keeps the starting value on that side.
struct PathBounds
{
    static constexpr double Start = 999999.0;

    double maxX = -Start;
    double maxY = -Start;
    double maxZ = -Start;
    double minX = Start;
    double minY = Start;
    double minZ = Start;

    double centreX() const { return (minX + maxX) * 0.5; }
    double centreY() const { return (minY + maxY) * 0.5; }
    double centreZ() const { return (minZ + maxZ) * 0.5; }
};

PathBounds computePathBounds(const PathDocument &document);

// Whole-path transforms. Only X, Y and Z of the vertices change; every one sets Modified, also
// for an empty path, no flag or all-zero values. The caller repaints afterwards. Rotate and
// Scale work about the centre of ComputePathBounds, which they store in *bounds when given.

// Turns by angleZ in the X-Y plane, then angleX in the Y-Z plane, then angleY in the X-Z plane
// (degrees); each turn computes both new coordinates from those before it.
void rotatePath(PathDocument &document, double angleX, double angleY, double angleZ,
                PathBounds *bounds = nullptr);
void scalePath(PathDocument &document, double factorX, double factorY, double factorZ,
               PathBounds *bounds = nullptr);
void translatePath(PathDocument &document, double offsetX, double offsetY, double offsetZ);
// Flips through the world origin, not through the path's centre.
void mirrorPath(PathDocument &document, bool flipX, bool flipY, bool flipZ);

} // namespace kinora
