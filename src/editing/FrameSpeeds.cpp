#include "editing/FrameSpeeds.h"

#include "editing/PathRetime.h"

namespace kinora {

SpeedStrip frameSpeedStrip(const std::vector<PathVertex> &vertices, const FrameRate &rate,
                           FrameOptions options)
{
    SpeedStrip strip;
    const FrameSampler sampler(vertices, options);
    // The frames come in order, so the leg of each is found by walking the legs alongside.
    int leg = 1;
    visitFrameSpeeds(vertices, rate, options, [&](std::int64_t frame, double speed) {
        while (leg <= sampler.legCount()
               && frame >= sampler.firstFrameOfLeg(leg) + sampler.legFrameCount(leg))
            ++leg;
        if (leg > sampler.legCount())
            return; // a one-vertex path's single frame lies on no leg
        strip.add(leg, int(frame - sampler.firstFrameOfLeg(leg)), speed);
    });
    return strip;
}

} // namespace kinora
