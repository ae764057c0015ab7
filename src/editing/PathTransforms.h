#pragma once

#include "document/PathDocument.h"

#include <optional>
#include <vector>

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
// That rotation one vertex at a time, about the centre of bounds.
class PathRotation
{
public:
    PathRotation(const PathBounds &bounds, double angleX, double angleY, double angleZ);

    // Out of line on purpose: every rotation, the command's and rotatePath()'s, runs the one
    // compiled copy. GCC 12 at -O3 gave the copy inlined into the undo step's loop other bits
    // than the one in rotatePath(), so a redo differed from the step first done.
    [[gnu::noinline]] void turn(double &vx, double &vy, double &vz) const;

private:
    double m_cx, m_cy, m_cz;
    double m_xc, m_xs, m_yc, m_ys, m_zc, m_zs; // cosine and sine of each turn
};
void scalePath(PathDocument &document, double factorX, double factorY, double factorZ,
               PathBounds *bounds = nullptr);
void translatePath(PathDocument &document, double offsetX, double offsetY, double offsetZ);
// Flips through the world origin, not through the path's centre.
void mirrorPath(PathDocument &document, bool flipX, bool flipY, bool flipZ);

} // namespace kinora

namespace kinora {

// About which point Rotate, Scale and Mirror work.
enum class TransformCentre {
    PathBounds, // the centre of the whole path's bounds (Rotate and Scale as they have always been)
    SelectionBounds, // the centre of the bounds of the vertices transformed
    Origin, // the world origin (Mirror as it has always been)
};

// How far a transform reaches beyond the positions of the whole path.
struct TransformScope
{
    // Headings and Bézier handles turn with the path, so that every frame of the transformed path
    // is the frame of the old path transformed (within the rounding of the handles to whole
    // units). Only turns about Y keep the curves, which lie in the horizontal plane.
    bool withOrientation = false;
    // None: the transform's own centre (the path's bounds for Rotate and Scale, the origin for
    // Mirror).
    std::optional<TransformCentre> centre;
    // Only these vertices (ascending, within the path) change; none: every vertex.
    std::optional<std::vector<int>> vertices;

    // The transform as it has always been: positions of the whole path, its own centre.
    bool isPlain() const { return !withOrientation && !centre && !vertices; }
};

// The bounds of the given vertices (ascending positions within the path).
PathBounds computeBounds(const PathDocument &document, const std::vector<int> &vertices);

// Checks a set of vertex positions: ascending, without repeats, each within the path; throws
// "List index out of bounds" otherwise.
void checkVertexSet(const PathDocument &document, const std::vector<int> &vertices);

// The whole-path transforms with a scope. Rotate with orientation subtracts the turn about Y from
// every Yaw and refuses a turn about X or Z; Mirror maps the headings onto their mirror images
// (X: Yaw to -Yaw, Z: Yaw to 180 - Yaw, Y: Pitch to -Pitch, and every mirrored axis negates Roll);
// Scale scales the handles with the geometry, turning each heading to the scaled direction and
// scaling its Bézier magnitude by the length the handle takes (a negative factor mirrors as
// Mirror does).
void rotatePath(PathDocument &document, double angleX, double angleY, double angleZ,
                const TransformScope &scope);
void scalePath(PathDocument &document, double factorX, double factorY, double factorZ,
               const TransformScope &scope);
void translatePath(PathDocument &document, double offsetX, double offsetY, double offsetZ,
                   const TransformScope &scope);
void mirrorPath(PathDocument &document, bool flipX, bool flipY, bool flipZ,
                const TransformScope &scope);

} // namespace kinora
