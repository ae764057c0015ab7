#include "view/ViewState.h"

#include "document/LegGeometry.h"

#include <algorithm>
#include <cmath>

namespace kinora {

namespace {

double clampZoom(double zoom)
{
    return std::clamp(zoom, ViewState::MinZoom, ViewState::MaxZoom);
}

double clampGridSize(double size)
{
    return std::clamp(size, ViewState::MinGridSize, ViewState::MaxGridSize);
}

std::int32_t originFromScroll(const ScrollPosition &bar)
{
    return static_cast<std::int32_t>(roundHalfEven(bar.position - ScrollPosition::Max * 0.5));
}

} // namespace

void ScrollPosition::setPosition(std::int64_t newPosition)
{
    position = static_cast<std::int32_t>(std::clamp<std::int64_t>(newPosition, Min, Max));
}

std::int32_t ViewState::narrowCoordinate(double rounded)
{
    constexpr double lo = std::numeric_limits<std::int32_t>::min();
    constexpr double hi = std::numeric_limits<std::int32_t>::max();
    if (rounded >= lo && rounded <= hi)
        return static_cast<std::int32_t>(rounded);
    if (rounded > hi)
        return std::numeric_limits<std::int32_t>::max();
    return std::numeric_limits<std::int32_t>::min(); // below the range, or NaN
}

std::int32_t ViewState::worldToScreenX(double x) const
{
    return narrowCoordinate(screenXExact(x));
}

std::int32_t ViewState::worldToScreenY(double z) const
{
    return narrowCoordinate(screenYExact(z));
}

double ViewState::screenToWorldX(std::int32_t sx) const
{
    return (static_cast<double>(sx) - viewCentreX) / zoom + originX;
}

double ViewState::screenToWorldZ(std::int32_t sy) const
{
    return (static_cast<double>(viewCentreY) - sy) / zoom + originZ;
}

bool ViewState::zoomIn()
{
    zoom = clampZoom(zoom * ZoomInFactor);
    return true;
}

bool ViewState::zoomOut()
{
    zoom = clampZoom(zoom * ZoomOutFactor);
    return true;
}

bool ViewState::zoomForCentre()
{
    zoom = clampZoom(zoom * CentreZoomFactor);
    return true;
}

bool ViewState::setZoom(double newZoom)
{
    if (!std::isfinite(newZoom) || newZoom <= 0.0)
        return false;
    zoom = clampZoom(newZoom);
    return true;
}

bool ViewState::resetView()
{
    zoom = InitialZoom;
    gridSize = InitialGridSize;
    const auto centre = static_cast<std::int64_t>(roundHalfEven(ScrollPosition::Max * 0.5));
    horizontalScroll.setPosition(centre);
    verticalScroll.setPosition(centre);
    updateOrigin();
    return true;
}

bool ViewState::toggleGrid()
{
    gridOn = !gridOn;
    return true;
}

bool ViewState::increaseGridSpacing()
{
    gridSize = clampGridSize(gridSize * GridSpacingIncrease);
    return gridOn;
}

bool ViewState::decreaseGridSpacing()
{
    gridSize = clampGridSize(gridSize * GridSpacingDecrease);
    return gridOn;
}

bool ViewState::setGridSize(double size)
{
    if (!std::isfinite(size) || size <= 0.0)
        return false;
    gridSize = clampGridSize(size);
    return gridOn;
}

bool ViewState::setScrollPositions(std::int64_t horizontal, std::int64_t vertical)
{
    horizontalScroll.setPosition(horizontal);
    verticalScroll.setPosition(vertical);
    updateOrigin();
    return true;
}

bool ViewState::scrollBy(std::int64_t horizontal, std::int64_t vertical)
{
    return setScrollPositions(horizontalScroll.position + horizontal,
                              verticalScroll.position + vertical);
}

void ViewState::updateOrigin()
{
    originX = originFromScroll(horizontalScroll);
    originZ = -originFromScroll(verticalScroll);
}

bool ViewState::centreOn(std::int32_t sx, std::int32_t sy)
{
    return scrollBy(static_cast<std::int64_t>(sx) - viewCentreX,
                    static_cast<std::int64_t>(sy) - viewCentreY);
}

void ViewState::resize(std::int32_t width, std::int32_t height)
{
    surfaceWidth = std::max(width, 0);
    surfaceHeight = std::max(height, 0);
    viewCentreX = surfaceWidth / 2;
    viewCentreY = surfaceHeight / 2;
}

} // namespace kinora
