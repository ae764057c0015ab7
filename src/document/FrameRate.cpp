/*
 * Turns a requested frame rate into the whole number of clock ticks between two frames and wraps
 * that delay as a FrameRate, refusing input that would leave it below one tick.
 */
#include "document/FrameRate.h"

#include "common/Error.h"

#include <charconv>
#include <cmath>
#include <string>

namespace kinora {

namespace {

std::string shortest(double value)
{
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

} // namespace

int frameDelayTicks(double frameRate)
{
    // Written as a negated comparison so that NaN, which compares false with everything, is
    // refused too.
    if (!(frameRate > 0.0) || !std::isfinite(frameRate))
        throw Error("The frame rate must be a positive number, not " + shortest(frameRate));
    // A rate of 30 gives 146.15 / 30 = 4.87, truncated to 4 ticks, which plays at about 36.4
    // frames per second.
    const double ticks = std::trunc((GameTicksPerSecond + 0.5) / frameRate);
    if (ticks < 1.0)
        throw Error("A frame rate of " + shortest(frameRate)
                    + " is faster than the game's clock: at most "
                    + shortest(GameTicksPerSecond + 0.5) + " frames per second");
    // The slowest rates give delays beyond any int: they are held at the largest.
    return ticks >= 2147483647.0 ? 2147483647 : static_cast<int>(ticks);
}

FrameRate FrameRate::fromScriptRate(double frameRate)
{
    return FrameRate(frameDelayTicks(frameRate));
}

FrameRate FrameRate::fromDelay(int delayTicks)
{
    if (delayTicks < 1)
        throw Error("The delay between frames must be at least one tick, not "
                    + std::to_string(delayTicks));
    return FrameRate(delayTicks);
}

} // namespace kinora
