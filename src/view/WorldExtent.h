#pragma once

#include "document/PathDocument.h"
#include "level/LevelBackdrop.h"
#include "view/ViewState.h"

namespace kinora {

// What the view fits and how far its scroll bars reach.

// Every vertex of the path and, for a Bézier leg, its two handle points (the curve lies within
// their hull).
WorldBounds pathExtent(const PathDocument &document);
// Both ends of every wall of the level on `layer`.
WorldBounds levelLayerExtent(const LevelBackdrop &backdrop, std::int32_t layer);
// Both ends of every wall of the level, whatever its layer.
WorldBounds levelExtent(const LevelBackdrop &backdrop);

} // namespace kinora
