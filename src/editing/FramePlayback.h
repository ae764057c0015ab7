#pragma once

#include "document/FrameRate.h"
#include "document/FrameSampler.h"

#include <QString>

#include <cstdint>
#include <functional>

namespace kinora {

// Plays the frames of a path at a frame rate against a clock. The frame shown is the one the
// clock says it should be since Play, not one more per timer tick: a late tick (a slow repaint)
// jumps ahead, and the frames jumped over are counted as skipped. Stepping, seeking and choosing
// another rate while playing go on from the new frame at the new rate.
class FramePlayback
{
public:
    // Nanoseconds on a monotonic clock; only differences are used.
    using Clock = std::function<std::int64_t()>;

    explicit FramePlayback(Clock clock);
    // Another clock; a playing playback goes on from the current frame at its present moment.
    void setClock(Clock clock);

    // Frames of the path now; the current frame is held within them. With none, playback stops.
    void setFrameCount(std::int64_t count);
    std::int64_t frameCount() const { return m_count; }
    // 0 ... frameCount() - 1 (0 without frames).
    std::int64_t currentFrame() const { return m_current; }

    bool isPlaying() const { return m_playing; }
    // Play starts over from the first frame when the last one is shown and playback does not
    // loop; it resets the count of skipped frames. Nothing happens without frames.
    void play();
    void pause();
    void togglePlaying();

    bool loops() const { return m_loop; }
    // A looping playback goes on from the first frame after the last; otherwise it stops there.
    void setLoops(bool loop);

    const FrameRate &rate() const { return m_rate; }
    void setRate(const FrameRate &rate);

    // Shows frame index, held within the frames.
    void seek(std::int64_t index);
    // Steps delta frames (negative: back), held within the frames; playback pauses.
    void step(std::int64_t delta);
    void first() { seek(0); }
    void last() { seek(m_count - 1); }

    // The timer's tick: the current frame becomes the one the clock gives. True when it moved.
    bool advance();

    // Frames the clock passed over without their being shown, since the last Play.
    std::int64_t skippedFrames() const { return m_skipped; }
    // Frames shown by advance() since the last Play.
    std::int64_t playedFrames() const { return m_played; }

private:
    // Playback goes on from the current frame at the clock's present moment.
    void anchor();

    Clock m_clock;
    FrameRate m_rate;
    std::int64_t m_count = 0;
    std::int64_t m_current = 0;
    bool m_playing = false;
    bool m_loop = false;
    std::int64_t m_anchorTime = 0;
    // The current frame at the anchor, and the frame shown last, counted on without wrapping.
    std::int64_t m_anchorFrame = 0;
    std::int64_t m_shownFrame = 0;
    std::int64_t m_skipped = 0;
    std::int64_t m_played = 0;
};

// A whole number with a comma between groups of three digits: "4,567", "1,000,000".
QString groupedNumber(std::int64_t value);

// The preview's readout of frame of frameCount: "frame 123 / 4,567 · leg 3 · 7.60 s / 281.90 s".
// Frames are counted from 1, and the time is that when the frame has been shown, so at the last
// frame it is the duration of the whole scene, frames / rate. Without frames: "no frames".
QString playbackReadout(const PathFrame &frame, std::int64_t frameCount, const FrameRate &rate);

// The rate the game plays for a FRAME_RATE value typed as text ("12", " 12.5 ", "24 fps"). Throws
// kinora::Error for text that is not a number and for a rate the game cannot play.
FrameRate parseScriptRate(const QString &text);

// "16.18 fps (9 ticks)".
QString rateDescription(const FrameRate &rate);

} // namespace kinora
