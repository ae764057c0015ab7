/*
 * Checks that the speed strip at the bottom of the side view agrees with the speeds computed frame
 * by frame, and that a sudden change of speed is visible in what is drawn. A path goes through
 * frameSpeedStrip to a list of frames with speeds, then with a SideViewLayout to one speed per
 * pixel column, and last through drawSpeedStrip into a RecordingCanvas whose recorded lines are
 * measured. The second test takes paths without any length, which must draw nothing at all.
 */
#include "editing/FrameSpeeds.h"
#include "editing/PathInformation.h"
#include "editing/PathRetime.h"
#include "view/SpeedStrip.h"

#include "support/RecordingCanvas.h"
#include "support/VertexBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace kinora;

namespace {

using kinora::test::vertexAt;

// The tests pick recorded lines by exact colour, so these two must differ from each other and from
// the grid and panel colours below.
constexpr std::uint32_t LegColour = 0x00FF00;
constexpr std::uint32_t PreviewColour = 0x0000FF;

ColourScheme scheme()
{
    ColourScheme s;
    s.colours.standardLine = LegColour;
    s.colours.preview = PreviewColour;
    s.colours.grid = 0x808080;
    s.panelColour = 0x101010;
    return s;
}

// A fast leg of few steps, then a slow one of many: the object jerks at vertex 2.
PathDocument jerkyPath()
{
    // In a straight line the legs are about 220 and 61 units long, so a frame moves about 220 / 8
    // = 27.6 units on the first and 61 / 40 = 1.5 on the second. The last vertex's 3 steps start
    // no leg and add no frames.
    PathDocument doc;
    doc.append(vertexAt(12.375, 3.5, -40.25).steps(8));
    doc.append(vertexAt(212.96875, 19.125, 49.8125).steps(40));
    doc.append(vertexAt(260.5, 15.75, 88.0625).steps(3));
    return doc;
}

SideViewScale scale()
{
    SideViewScale s;
    s.width = 400;
    s.height = 120;
    return s;
}

// The strip's columns drawn in the leg colour, as their heights by column.
std::vector<int> drawnHeights(const RecordingCanvas &canvas, int width)
{
    // A column without a line stays 0. Canvas Y grows downwards, so y2 - y1 is a positive height
    // only for lines drawn from top to bottom.
    std::vector<int> heights(std::size_t(width), 0);
    for (const RecordingCanvas::Call &c : canvas.callsOf(RecordingCanvas::Kind::Line))
        if (c.colour == LegColour && c.x1 == c.x2 && c.x1 >= 0 && c.x1 < width)
            heights[std::size_t(c.x1)] = c.y2 - c.y1;
    return heights;
}

} // namespace

TEST(FrameSpeeds, theStripFollowsTheFrameSpeedsAndShowsAJerk)
{
    const PathDocument doc = jerkyPath();
    const FrameRate rate = FrameRate::fromScriptRate(12.5);
    const std::vector<double> lengths = legLengths(doc);
    const SideViewLayout layout(doc.vertexList(), lengths);
    const SideViewScale view = scale();
    for (const bool once : {false, true}) {
        SCOPED_TRACE(once);
        const SpeedStrip strip = frameSpeedStrip(doc.vertexList(), rate, {once});
        std::vector<double> speeds;
        visitFrameSpeeds(doc.vertexList(), rate, {once},
                         [&](std::int64_t, double speed) { speeds.push_back(speed); });
        ASSERT_EQ(strip.frames().size(), speeds.size());
        for (std::size_t i = 0; i < speeds.size(); ++i)
            EXPECT_EQ(strip.frames()[i].speed, speeds[i]) << i;
        EXPECT_EQ(strip.maximum(), *std::max_element(speeds.begin(), speeds.end()));
        // Frames by leg: leg 1's first, leg 2's frame 0 where its frames start.
        EXPECT_EQ(strip.frames()[0].leg, 1);
        // Leg 1's 8 steps write frames 0 ... 8, so leg 2 starts at 9; with the joint written once
        // it starts at 8.
        EXPECT_EQ(strip.frames()[once ? 8 : 9].leg, 2);
        EXPECT_EQ(strip.frames()[once ? 8 : 9].legFrame, 0);

        // Not 12.5: a rate is held in whole ticks, so the speeds must be scaled by what the rate
        // really gives.
        const double fps = rate.framesPerSecond();
        const double fast = legTravelLength(doc.vertex(0), doc.vertex(1)) / 8 * fps;
        const double slow = legTravelLength(doc.vertex(1), doc.vertex(2)) / 40 * fps;
        const std::vector<double> columns = strip.columns(view, layout);
        ASSERT_EQ(columns.size(), 400u);
        const auto column = [&](double distance) {
            return int(std::floor(view.screenX(distance, layout.total())));
        };
        // The middle of a leg keeps the sample clear of the joint, where both speeds meet.
        const int fastColumn = column(lengths[0] / 2);
        const int slowColumn = column(lengths[0] + lengths[1] / 2);
        EXPECT_NEAR(columns[std::size_t(fastColumn)], fast, 1e-9);
        EXPECT_NEAR(columns[std::size_t(slowColumn)], slow, 1e-9);
        EXPECT_LT(columns[0], 0.0); // left of the axis
        EXPECT_LT(columns[399], 0.0);

        RecordingCanvas canvas;
        // Frame 12 of leg 2 in both rounds: 20 - 8 or 21 - 9. The PathFrame below has index 0, so
        // the bar can only be placed from the leg and its frame.
        const SpeedStrip::Frame &shown = strip.frames()[once ? 20 : 21];
        drawSpeedStrip(canvas, view, scheme(), layout, strip,
                       PathFrame {0, shown.leg, shown.legFrame, {}, {}});
        const std::vector<int> heights = drawnHeights(canvas, 400);
        EXPECT_EQ(heights[std::size_t(fastColumn)], SpeedStrip::Height - 2);
        const int slowHeight = heights[std::size_t(slowColumn)];
        EXPECT_EQ(slowHeight,
                  std::max(1, int(std::lround(slow / fast * (SpeedStrip::Height - 2)))));
        // Plainly a step: every column of the fast leg stands well above every one of the slow.
        for (int x = column(0) + 1; x < column(lengths[0]) - 1; ++x)
            EXPECT_EQ(heights[std::size_t(x)], SpeedStrip::Height - 2) << x;
        // The columns at the joints are left out, as rounding may give them to either leg.
        for (int x = column(lengths[0]) + 1; x < column(lengths[0] + lengths[1]) - 1; ++x)
            EXPECT_EQ(heights[std::size_t(x)], slowHeight) << x;
        EXPECT_LT(slowHeight * 3, SpeedStrip::Height - 2);

        // The preview's frame is a bar across the strip.
        const int marked = column(layout.frameDistance(shown.leg, shown.legFrame));
        int previewLines = 0;
        for (const RecordingCanvas::Call &c : canvas.callsOf(RecordingCanvas::Kind::Line))
            if (c.colour == PreviewColour) {
                // Three lines side by side are expected from left to right, at marked - 1, marked
                // and marked + 1.
                EXPECT_EQ(c.x1, marked - 1 + previewLines);
                ++previewLines;
                EXPECT_EQ(c.y1, view.height - SpeedStrip::Height + 1);
                EXPECT_EQ(c.y2, view.height);
            }
        EXPECT_EQ(previewLines, 3);
    }
}

TEST(FrameSpeeds, noStripWithoutALegOfLength)
{
    PathDocument empty;
    PathDocument single;
    single.append(vertexAt(5.25, 1, -3.5).steps(10));
    PathDocument standing; // two vertices at one place
    standing.append(vertexAt(5.25, 1, -3.5).steps(10));
    standing.append(vertexAt(5.25, 1, -3.5).steps(10));
    const struct
    {
        const char *name;
        // A reference, so the documents above must outlive the table.
        const PathDocument &doc;
        std::size_t frames;
    } cases[] = {{"empty", empty, 0}, {"one vertex", single, 0}, {"no length", standing, 11}};
    // Two vertices at one place still write 10 + 1 frames, all of speed 0; it is the missing
    // length, not missing frames, that leaves the columns empty.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const SpeedStrip strip = frameSpeedStrip(c.doc.vertexList(), FrameRate(), {});
        EXPECT_EQ(strip.frames().size(), c.frames);
        EXPECT_EQ(strip.maximum(), 0.0);
        const std::vector<double> lengths = legLengths(c.doc);
        const SideViewLayout layout(c.doc.vertexList(), lengths);
        EXPECT_TRUE(strip.columns(scale(), layout).empty());
        RecordingCanvas canvas;
        drawSpeedStrip(canvas, scale(), scheme(), layout, strip, PathFrame {});
        EXPECT_TRUE(canvas.calls().empty());
    }
}
