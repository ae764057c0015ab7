/*
 * Gathers the world X-Z boxes that enclose a path or the walls of a level. Each function starts
 * from an empty box and adds points to it, so a path without vertices or a layer without walls
 * gives an empty box, which callers must expect.
 */
#include "view/WorldExtent.h"

#include "document/LegGeometry.h"

#include <cmath>

namespace kinora {

WorldBounds pathExtent(const PathDocument &document)
{
    WorldBounds bounds;
    const std::vector<PathVertex> &vertices = document.vertexList();
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        bounds.add(vertices[i].x, vertices[i].z);
        if (vertices[i].isBezier && i + 1 < vertices.size()) {
            // The handles are whole units no longer than the magnitudes rounded: control points
            // that cannot reach beyond the bounds need not be found.
            const PathVertex &a = vertices[i], &b = vertices[i + 1];
            // The half unit covers rounding up: a magnitude of 10.5 may give a handle of 11.
            const double ra = std::abs(a.bezierMagnitude) + 0.5;
            const double rb = std::abs(b.bezierMagnitude) + 0.5;
            // The next vertex joins the bounds only on the next turn, so this tests against the
            // points so far. A failed test, as with a NaN, merely costs the full calculation.
            if (!bounds.empty && a.x - ra >= bounds.minX && a.x + ra <= bounds.maxX
                && a.z - ra >= bounds.minZ && a.z + ra <= bounds.maxZ && b.x - rb >= bounds.minX
                && b.x + rb <= bounds.maxX && b.z - rb >= bounds.minZ && b.z + rb <= bounds.maxZ)
                continue;
            const BezierControlPoints cp = bezierLegControlPoints(vertices[i], vertices[i + 1]);
            bounds.add(cp.p1.x, cp.p1.z);
            bounds.add(cp.p2.x, cp.p2.z);
        }
    }
    return bounds;
}

namespace {

WorldBounds wallExtent(const LevelBackdrop &backdrop, bool allLayers, std::int32_t layer)
{
    WorldBounds bounds;
    for (const LevelWall &wall : backdrop.levItems) {
        // When all layers are wanted the layer argument is ignored; levelExtent() passes 0 as a
        // filler.
        if (!allLayers && wall.layer != layer)
            continue;
        bounds.add(wall.x1, wall.z1);
        bounds.add(wall.x2, wall.z2);
    }
    return bounds;
}

} // namespace

WorldBounds levelLayerExtent(const LevelBackdrop &backdrop, std::int32_t layer)
{
    return wallExtent(backdrop, false, layer);
}

WorldBounds levelExtent(const LevelBackdrop &backdrop)
{
    return wallExtent(backdrop, true, 0);
}

} // namespace kinora
