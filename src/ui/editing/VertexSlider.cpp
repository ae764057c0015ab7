/*
 * Keeps the slider's tick interval matched to its range and its width, working it out again
 * whenever either changes.
 */
#include "ui/editing/VertexSlider.h"

#include <algorithm>
#include <climits>

namespace kinora {

VertexSlider::VertexSlider(QWidget *parent)
    : QSlider(Qt::Horizontal, parent)
{
    setTickPosition(QSlider::TicksAbove);
    spaceTicks();
}

int VertexSlider::tickIntervalFor(int range, int width)
{
    // At 200 pixels there is room for 50 ticks, so a range of 1000 gets an interval of 20. A range
    // of 30 divides to 0 and is raised to 1.
    const int ticks = std::max(1, width / TickSpacing);
    return std::max(1, range / ticks);
}

void VertexSlider::sliderChange(SliderChange change)
{
    if (change == SliderRangeChange)
        spaceTicks();
    QSlider::sliderChange(change);
}

void VertexSlider::resizeEvent(QResizeEvent *event)
{
    spaceTicks();
    QSlider::resizeEvent(event);
}

void VertexSlider::spaceTicks()
{
    // The range is at most INT_MAX wide here: the slider runs from 0.
    const long long range = static_cast<long long>(maximum()) - minimum();
    setTickInterval(
        tickIntervalFor(static_cast<int>(std::min<long long>(range, INT_MAX)), width()));
}

} // namespace kinora
