#pragma once

#include <QSlider>

namespace kinora {

// The vertex panel's slider: a tick above it for each vertex while they are few, and no closer
// than a tick every few pixels on a long path, whose ticks would otherwise fill the slider (and
// cost a painted line each).
class VertexSlider : public QSlider
{
    Q_OBJECT

public:
    // Pixels the ticks are at least apart when there are more vertices than fit.
    static constexpr int TickSpacing = 4;

    explicit VertexSlider(QWidget *parent = nullptr);

    // The tick interval for a range of `range` steps on a slider `width` pixels wide.
    static int tickIntervalFor(int range, int width);

protected:
    void sliderChange(SliderChange change) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void spaceTicks();
};

} // namespace kinora
