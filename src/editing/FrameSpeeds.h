#pragma once

#include "document/FrameRate.h"
#include "document/FrameSampler.h"
#include "document/PathVertex.h"
#include "view/SpeedStrip.h"

#include <vector>

namespace kinora {

// The side view's strip of speed: the speed of every frame the export writes with these
// options (visitFrameSpeeds), in units per second at rate, each by its leg and frame within it.
SpeedStrip frameSpeedStrip(const std::vector<PathVertex> &vertices, const FrameRate &rate,
                           FrameOptions options);

} // namespace kinora
