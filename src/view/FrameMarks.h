#pragma once

#include "document/FrameSampler.h"
#include "view/Canvas.h"
#include "view/ViewState.h"

#include <cstdint>
#include <vector>

namespace kinora {

// A cross in `colour` at each frame's X and Z on the top view (a check's problems); frames off
// the surface cost nothing.
void drawTopViewFrameMarks(Canvas &canvas, const ViewState &view, std::uint32_t colour,
                           const std::vector<PathFrame> &frames);

} // namespace kinora
