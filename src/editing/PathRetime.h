#pragma once

#include "document/FrameRate.h"
#include "document/FrameSampler.h"
#include "document/PathDocument.h"

#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace kinora {

// The length of the leg from a to b as the object travels it: the straight distance for a
// straight leg; for a Bézier leg the length of the drawn curve in X-Z (its handles rounded as
// drawn) with Y rising linearly, found by Gauss-Legendre quadrature to well below a thousandth
// of a unit on any leg a level holds.
double legTravelLength(const PathVertex &a, const PathVertex &b);

// Seconds the object takes to travel leg (from 1) at rate: its Steps frame intervals; 0 for a leg
// that writes no frames. Throws "List index out of bounds" for a leg the path does not have.
double legTravelSeconds(const PathDocument &document, int leg, const FrameRate &rate);
// The same of the leg leaving vertex a.
double legTravelSeconds(const PathVertex &a, const FrameRate &rate);

// The motion panels of a leg: its length along the curve with 4 decimals, its speed in units per
// second with 4 decimals ("0.0000" for a leg of no time), each right-aligned in 12 characters.
inline constexpr int LegMotionCount = 2;
using LegMotionTexts = std::array<QString, LegMotionCount>;
LegMotionTexts legMotion(const PathDocument &document, int leg, const FrameRate &rate);
// The same of the leg from a to b.
LegMotionTexts legMotion(const PathVertex &a, const PathVertex &b, const FrameRate &rate);
// "Curve Length", "Speed".
QString legMotionLabel(int index);

// The speed of the object at each frame, in units per second at rate: the distance from the frame
// to the next one times the frames per second (0 for a frame the object stands still in, the
// last included), so that a strip of them along the path shows where the object jerks. Handed to
// visit in frame order, without a list of the frames.
void visitFrameSpeeds(const std::vector<PathVertex> &vertices, const FrameRate &rate,
                      FrameOptions options,
                      const std::function<void(std::int64_t frame, double speed)> &visit);

// What Retime aims at: one speed everywhere, or one time for all the legs it sets.
struct RetimeTarget
{
    enum class Kind { Speed, Duration };
    Kind kind = Kind::Speed;
    double value = 0.0; // units per second, or seconds
    FrameRate rate;
    // Frames as the export counts them (a duration counts the frames written).
    FrameOptions frames;
    // Only the legs whose two vertices are both among these (ascending positions); none: every
    // leg.
    std::optional<std::vector<int>> vertices;
};

// Sets the Steps of each chosen leg from its travel length, so that the object moves at one speed
// at the target's rate: Steps = length * frames per second / speed, rounded, at least 1. For a
// duration the legs share the frames that many seconds hold at that rate, in proportion to their
// lengths (largest remainders first, so that the frames add up exactly), each at least one step.
// Kinds and Gradiated flags stay; legs that write no frames (negative Steps) are left as they
// are. Checked before anything is written: a speed or duration that is not a positive finite
// number, no leg to retime, a duration too short to give every leg a step, or a leg that would
// need more steps than a vertex holds throws kinora::Error.
void retimePath(PathDocument &document, const RetimeTarget &target);

} // namespace kinora
