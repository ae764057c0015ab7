#pragma once

#include <cstdint>

namespace kinora {

// The game plays one frame of a VUE script every few ticks of its 145.65 Hz clock: 9 ticks by
// default, about 16.18 frames per second. An object's script may ask for another rate with
// "FRAME_RATE: n"; the game then waits (145.65 + 0.5) / n ticks between frames, truncated to a
// whole tick, so the rate it really plays is 145.65 / that delay.
inline constexpr double GameTicksPerSecond = 145.65;
inline constexpr int DefaultFrameDelayTicks = 9;

// The delay in whole ticks that "FRAME_RATE: n" gives. Throws kinora::Error for a rate that is
// not a positive finite number or one so fast that the delay would be less than one tick
// (n above 146.15).
int frameDelayTicks(double frameRate);

// A playback rate as the game keeps it: a whole number of ticks between frames.
class FrameRate
{
public:
    // The game's default: 9 ticks.
    FrameRate() = default;
    // The rate the game plays for "FRAME_RATE: n" (see frameDelayTicks).
    static FrameRate fromScriptRate(double frameRate);
    // delayTicks must be at least 1; throws otherwise.
    static FrameRate fromDelay(int delayTicks);

    int delayTicks() const { return m_delay; }
    // 145.65 / delay.
    double framesPerSecond() const { return GameTicksPerSecond / m_delay; }
    // The moment frame index is shown, from the first frame at 0: index / framesPerSecond().
    // For a frame count it is the time the frames last.
    double seconds(std::int64_t index) const
    {
        return static_cast<double>(index) / framesPerSecond();
    }

    friend bool operator==(const FrameRate &, const FrameRate &) = default;

private:
    explicit FrameRate(int delay)
        : m_delay(delay)
    { }
    int m_delay = DefaultFrameDelayTicks;
};

} // namespace kinora
