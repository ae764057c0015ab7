#pragma once

#include "document/FrameSampler.h"
#include "view/Canvas.h"
#include "view/ColourScheme.h"
#include "view/SideView.h"

#include <optional>
#include <vector>

namespace kinora {

// The object's speed at each frame, kept by where the frame lies on the path (its leg and its
// frame within the leg), so that the side view can draw it along its axis: a strip along the
// bottom of the view whose height at each column is the fastest speed of the frames there,
// scaled to the fastest of the path. A jerk between legs shows as a step of the strip.
class SpeedStrip
{
public:
    struct Frame
    {
        int leg = 0; // from 1
        int legFrame = 0;
        double speed = 0.0; // units per second, from this frame to the next
    };

    // Within the side view's bottom margin, below the numbers of the lowest vertices it fits.
    static constexpr int Height = 10;

    // Frames in order; a frame of no leg (a one-vertex path's) is left out.
    void add(int leg, int legFrame, double speed);
    const std::vector<Frame> &frames() const { return m_frames; }
    bool isEmpty() const { return m_frames.empty(); }
    double maximum() const { return m_maximum; }

    // The fastest speed over each pixel column 0 ... scale.width - 1 of the frames whose stretch
    // of the axis (from the frame to the next) touches the column; a negative value where none
    // does. Empty when the path has no length to lay the frames along.
    std::vector<double> columns(const SideViewScale &scale, const SideViewLayout &layout) const;

private:
    std::vector<Frame> m_frames;
    double m_maximum = 0.0;
};

// Paints the strip over the bottom Height rows of the side view: cleared in the panel colour, a
// line in the grid colour along its top, each column filled from the bottom up to its speed's
// share of the maximum in the leg colour, and the preview's frame, if any, as a line across the
// strip, three pixels wide, in the preview colour. Draws nothing for a strip without frames or a
// path of no length.
void drawSpeedStrip(Canvas &canvas, const SideViewScale &scale, const ColourScheme &scheme,
                    const SideViewLayout &layout, const SpeedStrip &strip,
                    const std::optional<PathFrame> &current = std::nullopt);

} // namespace kinora
