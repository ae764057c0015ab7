#include "view/SpeedStrip.h"

#include <algorithm>
#include <cmath>

namespace kinora {

namespace {

// A screen column, kept well within int whatever the distance.
double clampedColumn(double x, int width)
{
    return std::clamp(x, -2.0, double(width) + 2.0);
}

} // namespace

void SpeedStrip::add(int leg, int legFrame, double speed)
{
    if (leg < 1)
        return;
    if (!std::isfinite(speed) || speed < 0.0)
        speed = 0.0;
    m_frames.push_back({leg, legFrame, speed});
    m_maximum = std::max(m_maximum, speed);
}

std::vector<double> SpeedStrip::columns(const SideViewScale &scale,
                                        const SideViewLayout &layout) const
{
    const double total = layout.total();
    if (m_frames.empty() || !(total > 0.0) || scale.width <= 0)
        return {};
    std::vector<double> out(std::size_t(scale.width), -1.0);
    for (std::size_t i = 0; i < m_frames.size(); ++i) {
        // The frame's stretch runs to the next frame of its leg, or else to the end of its leg.
        const Frame &f = m_frames[i];
        const bool nextInLeg = i + 1 < m_frames.size() && m_frames[i + 1].leg == f.leg;
        const double from = layout.frameDistance(f.leg, f.legFrame);
        const double to = nextInLeg ? layout.frameDistance(f.leg, m_frames[i + 1].legFrame)
                                    : layout.frameDistance(f.leg + 1, 0);
        const double x0 = clampedColumn(scale.screenX(from, total), scale.width);
        const double x1 = clampedColumn(scale.screenX(std::max(from, to), total), scale.width);
        const int first = std::max(0, int(std::floor(x0)));
        const int last
            = std::min(scale.width - 1, std::max(int(std::floor(x0)), int(std::ceil(x1)) - 1));
        for (int x = first; x <= last; ++x)
            out[std::size_t(x)] = std::max(out[std::size_t(x)], f.speed);
    }
    return out;
}

void drawSpeedStrip(Canvas &canvas, const SideViewScale &scale, const ColourScheme &scheme,
                    const SideViewLayout &layout, const SpeedStrip &strip,
                    const std::optional<PathFrame> &current)
{
    const std::vector<double> columns = strip.columns(scale, layout);
    if (columns.empty())
        return;
    const ColourValues &c = scheme.colours;
    const int top = scale.height - SpeedStrip::Height;
    const int bottom = scale.height; // the row below the strip
    canvas.setPenMode(PenMode::Copy);
    canvas.setPenWidth(1);
    canvas.setBrushStyle(BrushStyle::Solid);
    canvas.setPenColour(scheme.panelColour);
    canvas.setBrushColour(scheme.panelColour);
    canvas.rectangle(0, top, scale.width, bottom);
    canvas.setBrushStyle(BrushStyle::Clear);
    canvas.setPenColour(c.grid);
    canvas.moveTo(0, top);
    canvas.lineTo(scale.width, top);

    // Below the line a row is left clear, so a column of the highest speed stands apart from it.
    const int room = SpeedStrip::Height - 2;
    const double maximum = strip.maximum();
    canvas.setPenColour(c.standardLine);
    for (int x = 0; x < int(columns.size()); ++x) {
        const double speed = columns[std::size_t(x)];
        if (!(speed > 0.0) || !(maximum > 0.0))
            continue;
        // Any motion at all gets a pixel, so that a crawl is told from a standstill.
        const int rows = std::clamp(int(std::lround(speed / maximum * room)), 1, room);
        canvas.moveTo(x, bottom - rows);
        canvas.lineTo(x, bottom);
    }

    if (current && current->leg >= 1) {
        const double at = layout.frameDistance(current->leg, current->legFrame);
        const int x
            = int(std::floor(clampedColumn(scale.screenX(at, layout.total()), scale.width)));
        canvas.setPenColour(c.preview);
        for (int dx = -1; dx <= 1; ++dx) {
            canvas.moveTo(x + dx, top + 1);
            canvas.lineTo(x + dx, bottom);
        }
    }
}

} // namespace kinora
