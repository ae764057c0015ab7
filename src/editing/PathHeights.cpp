/*
 * Moves chosen vertices to a new Y, either fixed or measured from the sector each one lies in. All
 * heights are worked out before the first write, so an error leaves the document as it was.
 */
#include "editing/PathHeights.h"

#include "common/Error.h"
#include "editing/PathTransforms.h"
#include "level/LevelHeights.h"
#include "level/SectorIndex.h"

namespace kinora {

void setVertexHeights(PathDocument &document, const std::vector<int> &vertices,
                      const HeightSetting &setting)
{
    checkVertexSet(document, vertices);
    std::vector<double> heights;
    heights.reserve(vertices.size());
    if (setting.reference == HeightReference::Fixed) {
        heights.assign(vertices.size(), setting.offset);
    } else {
        if (!setting.level)
            throw Error("a height above the floor or below the ceiling needs a level");
        const SectorIndex index(*setting.level, setting.layer);
        SectorCursor cursor(index);
        for (const int i : vertices) {
            // The Y read here is still the old one, and it picks among stacked sectors. With an
            // offset of 8, a floor at 64 gives 72 and a ceiling at 128 gives 120.
            const PathVertex &v = document.vertex(i);
            bool inside = false;
            const LevelSector *sector
                = sectorForHeight(*setting.level, cursor.sectorsAt(v.x, v.z), v.y, inside);
            if (!sector)
                throw Error("vertex " + std::to_string(i) + " lies in no sector of the level");
            heights.push_back(setting.reference == HeightReference::AboveFloor
                                  ? sectorFloorY(*sector) + setting.offset
                                  : sectorCeilingY(*sector) - setting.offset);
        }
    }
    for (std::size_t k = 0; k < vertices.size(); ++k) {
        // Copied whole so that the vertex keeps its other values.
        PathVertex v = document.vertex(vertices[k]);
        v.y = heights[k];
        document.setVertex(vertices[k], v);
    }
}

} // namespace kinora
