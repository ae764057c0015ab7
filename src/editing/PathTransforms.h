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
// That rotation one vertex at a time, about the centre of bounds.
class PathRotation
{
public:
    PathRotation(const PathBounds &bounds, double angleX, double angleY, double angleZ);

    void turn(double &vx, double &vy, double &vz) const
    {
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
