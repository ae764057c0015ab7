/*
 * Picks the frames a preview trail consists of, paints them over a finished picture, and works out
 * which surface pixels that painting can reach. The vector that previewFrames() builds is meant to
 * go as it is to the other two functions. Its last element is the current frame and gets the
 * marker.
 */
#include "view/PreviewOverlay.h"

#include "view/PathRenderer.h"
#include "view/QPainterCanvas.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace kinora {

std::vector<PathFrame> previewFrames(const FrameSampler &sampler, std::int64_t index)
{
    std::vector<PathFrame> frames;
    const std::int64_t count = sampler.frameCount();
    if (count == 0)
        return frames;
    // An index outside the path is pulled to its nearest end. With 100 frames and index 250, index
    // becomes 99, first 83, and 17 frames are collected; index 5 gives first 0 and six frames.
    index = std::clamp<std::int64_t>(index, 0, count - 1);
    const std::int64_t first = std::max<std::int64_t>(index - PreviewTrailFrames, 0);
    frames.reserve(static_cast<std::size_t>(index - first + 1));
    sampler.visitFrames(first, index - first + 1,
                        [&](const PathFrame &frame) { frames.push_back(frame); });
    return frames;
}

void paintPreviewOverlay(QPainter &painter, const ViewState &view, const ColourScheme &scheme,
                         const std::vector<PathFrame> &frames)
{
    if (frames.empty())
        return;
    QPainterCanvas canvas(painter);
    PathRenderer renderer(canvas, view, scheme);
    renderer.drawFrameTrail(frames);
    renderer.drawFrameMarker(frames.back());
}

QRect previewOverlayBounds(const ViewState &view, const std::vector<PathFrame> &frames)
{
    if (frames.empty())
        return {};
    // The box starts inside out, so the first finite frame sets all four sides. If no frame is
    // finite, left stays greater than right and the result is empty.
    double left = HUGE_VAL, top = HUGE_VAL, right = -HUGE_VAL, bottom = -HUGE_VAL;
    for (const PathFrame &frame : frames) {
        const double sx = view.screenXExact(frame.position.x);
        const double sy = view.screenYExact(frame.position.z);
        if (!std::isfinite(sx) || !std::isfinite(sy))
            continue;
        left = std::min(left, sx);
        right = std::max(right, sx);
        top = std::min(top, sy);
        bottom = std::max(bottom, sy);
    }
    if (left > right)
        return {};
    // The heading tick reaches HeadingLength from the marker's centre, with its pen's width and
    // the rounding to whole pixels on top.
    const double reach = HeadingLength + 4;
    const double w = view.surfaceWidth, h = view.surfaceHeight;
    left = std::clamp(left - reach, 0.0, w);
    right = std::clamp(right + reach, 0.0, w);
    top = std::clamp(top - reach, 0.0, h);
    bottom = std::clamp(bottom + reach, 0.0, h);
    // Clamping came before the casts, so the values fit an int. QRect counts both corners as
    // inside, so a box squeezed onto one edge still has width or height 1, hence the test below.
    const QRect bounds(
        QPoint(static_cast<int>(std::floor(left)), static_cast<int>(std::floor(top))),
        QPoint(static_cast<int>(std::ceil(right)), static_cast<int>(std::ceil(bottom))));
    return bounds.width() > 1 && bounds.height() > 1 ? bounds : QRect();
}

} // namespace kinora
