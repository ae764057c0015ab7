#include "common/Error.h"
#include "editing/FramePlayback.h"

#include <gtest/gtest.h>

#include <cstdint>

using namespace kinora;

namespace {

constexpr std::int64_t Second = 1000000000;

// A playback on a clock the test moves by hand.
struct ManualClock
{
    std::int64_t now = 5 * Second; // any start: only differences count
    FramePlayback playback {[this] {
        return now;
    }};

    // Moves the clock to `frames` frame periods of the playback's rate after `from`.
    void at(std::int64_t from, double frames)
    {
        now = from + static_cast<std::int64_t>(frames / playback.rate().framesPerSecond() * 1e9);
    }
};

} // namespace

TEST(FramePlayback, ShowsTheFrameTheClockHasReachedAndCountsTheOnesPassedOver)
{
    ManualClock c;
    c.playback.setFrameCount(100);
    c.playback.play();
    const std::int64_t start = c.now;
    EXPECT_FALSE(c.playback.advance()); // no time has passed
    c.at(start, 1.01);
    EXPECT_TRUE(c.playback.advance());
    EXPECT_EQ(c.playback.currentFrame(), 1);
    c.at(start, 1.9);
    EXPECT_FALSE(c.playback.advance()); // still frame 1
    c.at(start, 2.01);
    c.playback.advance();
    EXPECT_EQ(c.playback.skippedFrames(), 0);
    // A slow repaint: the next tick comes five frames later; frames 3 ... 6 are never shown.
    c.at(start, 7.01);
    c.playback.advance();
    EXPECT_EQ(c.playback.currentFrame(), 7);
    EXPECT_EQ(c.playback.skippedFrames(), 4);
    EXPECT_EQ(c.playback.playedFrames(), 3);
    // Play again: the count starts over.
    c.playback.pause();
    c.playback.play();
    EXPECT_EQ(c.playback.skippedFrames(), 0);
}

TEST(FramePlayback, StopsAtTheLastFrameOrLoops)
{
    ManualClock c;
    c.playback.setFrameCount(10);
    c.playback.play();
    std::int64_t start = c.now;
    c.at(start, 25.5);
    c.playback.advance();
    EXPECT_EQ(c.playback.currentFrame(), 9);
    EXPECT_FALSE(c.playback.isPlaying());
    EXPECT_EQ(c.playback.skippedFrames(), 8); // 1 ... 8, counted up to the last frame only
    // Play at the last frame starts over from the first.
    c.playback.play();
    EXPECT_EQ(c.playback.currentFrame(), 0);

    c.playback.setLoops(true);
    c.playback.seek(8);
    start = c.now;
    c.at(start, 3.01); // 9, then 0, 1
    c.playback.advance();
    EXPECT_TRUE(c.playback.isPlaying());
    EXPECT_EQ(c.playback.currentFrame(), 1);
    EXPECT_EQ(c.playback.skippedFrames(), 2);
}

TEST(FramePlayback, SeekStepAndRateGoOnFromTheNewFrame)
{
    ManualClock c;
    c.playback.setFrameCount(1000);
    c.playback.play();
    c.at(c.now, 10.01);
    c.playback.advance();
    c.playback.seek(500);
    std::int64_t start = c.now;
    c.at(start, 2.01);
    c.playback.advance();
    EXPECT_EQ(c.playback.currentFrame(), 502);

    // Twice as slow: FRAME_RATE 8 is 18 ticks.
    c.playback.setRate(FrameRate::fromScriptRate(8));
    EXPECT_EQ(c.playback.rate().delayTicks(), 18);
    start = c.now;
    c.now = start + static_cast<std::int64_t>(18.0 / GameTicksPerSecond * 3.01 * 1e9);
    c.playback.advance();
    EXPECT_EQ(c.playback.currentFrame(), 505);

    c.playback.step(-1);
    EXPECT_FALSE(c.playback.isPlaying());
    EXPECT_EQ(c.playback.currentFrame(), 504);
    c.playback.step(INT64_MIN);
    EXPECT_EQ(c.playback.currentFrame(), 0);
    c.playback.step(INT64_MAX);
    EXPECT_EQ(c.playback.currentFrame(), 999);
    c.playback.seek(-5);
    EXPECT_EQ(c.playback.currentFrame(), 0);

    // Fewer frames after an edit: the current one stays within them; none stops playback.
    c.playback.seek(900);
    c.playback.setFrameCount(300);
    EXPECT_EQ(c.playback.currentFrame(), 299);
    c.playback.play();
    c.playback.setFrameCount(0);
    EXPECT_FALSE(c.playback.isPlaying());
    EXPECT_EQ(c.playback.currentFrame(), 0);
    c.playback.play();
    EXPECT_FALSE(c.playback.isPlaying());
}

TEST(PlaybackReadout, FramesFromOneAndTheTimeWhenTheFrameHasBeenShown)
{
    const FrameRate rate; // 145.65 / 9
    PathFrame frame;
    frame.index = 122;
    frame.leg = 3;
    EXPECT_EQ(playbackReadout(frame, 4567, rate),
              QStringLiteral("frame 123 / 4,567 \u00B7 leg 3 \u00B7 7.60 s / 282.20 s"));
    // At the last frame the time is the whole scene's, frames / rate.
    frame.index = 4566;
    EXPECT_EQ(playbackReadout(frame, 4567, rate),
              QStringLiteral("frame 4,567 / 4,567 \u00B7 leg 3 \u00B7 282.20 s / 282.20 s"));
    EXPECT_EQ(playbackReadout(frame, 0, rate), QStringLiteral("no frames"));
    EXPECT_EQ(groupedNumber(0), QStringLiteral("0"));
    EXPECT_EQ(groupedNumber(999), QStringLiteral("999"));
    EXPECT_EQ(groupedNumber(1000000), QStringLiteral("1,000,000"));
    EXPECT_EQ(groupedNumber(-1234), QStringLiteral("-1,234"));
    EXPECT_EQ(groupedNumber(INT64_MIN), QStringLiteral("-9,223,372,036,854,775,808"));
}

TEST(ParseScriptRate, TypedRatesFollowTheTickRule)
{
    struct Case
    {
        const char *text;
        int ticks; // 0: refused
    };
    const Case cases[] = {
        {"16", 9},   {" 12.5 ", 11}, {"24 fps", 6}, {"30FPS", 4}, {"146", 1},
        {"1e1", 14}, {"146.2", 0},   {"0", 0},      {"-8", 0},    {"", 0},
        {"fast", 0}, {"12x", 0},     {"fps", 0},    {"1e999", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        if (c.ticks == 0) {
            EXPECT_THROW(parseScriptRate(QString::fromLatin1(c.text)), Error);
        } else {
            EXPECT_EQ(parseScriptRate(QString::fromLatin1(c.text)).delayTicks(), c.ticks);
        }
    }
    EXPECT_EQ(rateDescription(FrameRate()), QStringLiteral("16.18 fps (9 ticks)"));
    EXPECT_EQ(rateDescription(FrameRate::fromDelay(1)), QStringLiteral("145.65 fps (1 tick)"));
}
