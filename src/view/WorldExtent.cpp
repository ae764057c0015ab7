/*
 * Gathers the boxes of world X and Z covered by a path or by level walls, adding point after point
 * to a WorldBounds that stays empty when there is nothing to add.
 */
#include "view/WorldExtent.h"

#include "document/LegGeometry.h"

namespace kinora {

WorldBounds pathExtent(const PathDocument &document)
{
    WorldBounds bounds;
    const std::vector<PathVertex> &vertices = document.vertexList();
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        bounds.add(vertices[i].x, vertices[i].z);
        // A flag on the last vertex has no leg to shape. The curve's ends are added as vertices,
        // so only the handle points remain.
        if (vertices[i].isBezier && i + 1 < vertices.size()) {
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
    // With allLayers set the layer is not looked at; the 0 selects nothing.
    return wallExtent(backdrop, true, 0);
}

} // namespace kinora
