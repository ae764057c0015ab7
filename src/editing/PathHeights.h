#pragma once

#include "document/PathDocument.h"
#include "level/LevelBackdrop.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace kinora {

// What a vertex's new Y is measured from.
enum class HeightReference {
    AboveFloor, // the floor of the sector under the vertex, plus the offset
    BelowCeiling, // the ceiling of the sector under the vertex, minus the offset
    Fixed, // the offset itself
};

struct HeightSetting
{
    HeightReference reference = HeightReference::Fixed;
    double offset = 0.0;
    // For the floor and the ceiling: the level and, when given, the one layer whose sectors count.
    const LevelBackdrop *level = nullptr;
    std::optional<std::int32_t> layer;
};

// Sets the Y of the given vertices (ascending positions, see checkVertexSet). Where sectors lie
// above each other the one that holds the vertex's present Y counts, else the one whose floor or
// ceiling is nearest. Everything is checked first: a vertex outside every sector of the level
// throws "vertex N lies in no sector of the level" (N from 0) and changes nothing; so does a floor
// or ceiling reference without a level.
void setVertexHeights(PathDocument &document, const std::vector<int> &vertices,
                      const HeightSetting &setting);

} // namespace kinora
