#pragma once

#include "document/FrameSampler.h"
#include "view/ColourScheme.h"
#include "view/ViewState.h"

#include <QRect>

#include <cstdint>
#include <vector>

class QPainter;

namespace kinora {

// How many frames before the current one the preview's trail shows.
inline constexpr int PreviewTrailFrames = 16;

// The frames the preview draws for frame index of sampler: up to PreviewTrailFrames before it
// (none before the first frame), oldest first, then frame index itself. Empty without frames.
std::vector<PathFrame> previewFrames(const FrameSampler &sampler, std::int64_t index);

// The object at the last of frames (marker and heading tick) over the trail of the others, in
// the scheme's Preview colour, painted over the picture the painter already holds.
void paintPreviewOverlay(QPainter &painter, const ViewState &view, const ColourScheme &scheme,
                         const std::vector<PathFrame> &frames);

// The surface pixels paintPreviewOverlay may touch, cut to the surface; empty when none.
QRect previewOverlayBounds(const ViewState &view, const std::vector<PathFrame> &frames);

} // namespace kinora
