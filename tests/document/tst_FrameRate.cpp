/*
 * Checks how a script's frame rate becomes a whole number of clock ticks, and how that delay turns
 * back into frames per second and seconds. The ticks are 146.15 divided by the rate and cut to a
 * whole number, while the resulting speed is 145.65 divided by the ticks, so the two directions
 * use different constants. Rates that give no whole tick end in an Error whose text is compared in
 * full.
 */
#include "common/Error.h"
#include "document/FrameRate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using namespace kinora;

TEST(FrameRate, GameDefaultIsNineTicks)
{
    const FrameRate rate;
    EXPECT_EQ(rate.delayTicks(), 9);
    EXPECT_EQ(rate.framesPerSecond(), 145.65 / 9);
    EXPECT_EQ(rate.seconds(0), 0.0);
    // Nine ticks give about 16.18 frames per second, so 4567 frames last about 282.2 seconds.
    EXPECT_EQ(rate.seconds(4567), 4567 / (145.65 / 9));
}

TEST(FrameRate, ScriptRateGivesTheTruncatedDelayInTicks)
{
    const struct
    {
        double frameRate;
        int ticks;
    } rows[] = {
        {16, 9}, // 146.15 / 16 = 9.13
        {15, 9}, // 9.74: still the default
        {8, 18}, // 18.27
        {10, 14}, // 14.62
        {12, 12}, // 12.18
        {24, 6}, // 6.09
        {30, 4}, // 4.87
        {1, 146}, // 146.15
        {0.5, 292}, {146.15, 1}, // exactly one tick
        {100, 1},
    };
    for (const auto &row : rows) {
        EXPECT_EQ(frameDelayTicks(row.frameRate), row.ticks) << row.frameRate;
        const FrameRate rate = FrameRate::fromScriptRate(row.frameRate);
        EXPECT_EQ(rate.delayTicks(), row.ticks);
        EXPECT_EQ(rate.framesPerSecond(), 145.65 / row.ticks);
    }
    // 146.15 / 1e-300 is far beyond int, so the delay stops at the largest int.
    EXPECT_EQ(frameDelayTicks(1e-300), std::numeric_limits<int>::max());
}

TEST(FrameRate, RatesWithoutAWholeTickAreRefused)
{
    const auto message = [](double rate) {
        try {
            frameDelayTicks(rate);
        } catch (const Error &e) {
            return std::string(e.what());
        }
        return std::string("accepted");
    };
    EXPECT_EQ(message(146.2),
              "A frame rate of 146.2 is faster than the game's clock: at most 146.15 frames per "
              "second");
    EXPECT_EQ(message(0), "The frame rate must be a positive number, not 0");
    EXPECT_EQ(message(-12), "The frame rate must be a positive number, not -12");
    EXPECT_EQ(message(std::nan("")), "The frame rate must be a positive number, not nan");
    EXPECT_EQ(message(INFINITY), "The frame rate must be a positive number, not inf");
    EXPECT_THROW(FrameRate::fromDelay(0), Error);
    EXPECT_EQ(FrameRate::fromDelay(3).framesPerSecond(), 145.65 / 3);
}
