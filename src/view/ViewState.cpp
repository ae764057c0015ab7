/*
 * Converts between world and surface coordinates and carries out the zoom, grid and scroll
 * commands. The scroll positions decide the origin: commands that move the view clamp them through
 * setPosition() and then call updateOrigin(), so the origin is in whole units and within the
 * scroll range. Fitting a box and zooming about a point settle the zoom first and then scroll. The
 * conversions and both of these also rely on the surface size or centre that resize() stores.
 */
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
    return bar.position - ScrollPosition::Centre;
}

// Rounds to a whole number that the scroll arithmetic can take. The limit, 400,000,000, overshoots
// every range setScrollExtent() sets, so setPosition() still ends at the right edge. The negated
// comparisons matter: NaN fails the first one and gives the lower limit, where casting it would be
// undefined.
std::int64_t wholeUnits(double value)
{
    constexpr double limit = ScrollPosition::Limit * 4.0;
    if (!(value > -limit))
        return static_cast<std::int64_t>(-limit);
    if (!(value < limit))
        return static_cast<std::int64_t>(limit);
    return static_cast<std::int64_t>(roundHalfEven(value));
}

std::int32_t clampToLimit(double value)
{
    return static_cast<std::int32_t>(std::clamp(value, -static_cast<double>(ScrollPosition::Limit),
                                                double(ScrollPosition::Limit)));
}

} // namespace

// Needs minimum <= maximum, as std::clamp does. Clamping in 64 bits before the cast makes a target
// beyond 32 bits stop at the end of the range instead of wrapping.
void ScrollPosition::setPosition(std::int64_t newPosition)
{
    position = static_cast<std::int32_t>(std::clamp<std::int64_t>(newPosition, minimum, maximum));
}

void WorldBounds::add(double x, double z)
{
    if (!std::isfinite(x) || !std::isfinite(z))
        return;
    // The first point sets all four edges. Compared with the initial zeros instead, a lone point
    // (50, 70) would give a box reaching back to the origin.
    if (empty) {
        minX = maxX = x;
        minZ = maxZ = z;
        empty = false;
        return;
    }
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    minZ = std::min(minZ, z);
    maxZ = std::max(maxZ, z);
}

void WorldBounds::add(const WorldBounds &other)
{
    // An empty box still holds zeros, which would otherwise be added as if the origin were part of
    // it.
    if (other.empty)
        return;
    add(other.minX, other.minZ);
    add(other.maxX, other.maxZ);
}

std::int32_t ViewState::narrowCoordinate(double rounded)
{
    constexpr double lo = std::numeric_limits<std::int32_t>::min();
    constexpr double hi = std::numeric_limits<std::int32_t>::max();
    // NaN fails both comparisons and falls through to the last return. Both limits are exact as
    // doubles, so the cast only sees values that fit.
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

// The inverse of unroundedX(). With the centre at 200, zoom 2 and originX 10, surface x 300 gives
// (300 - 200) / 2 + 10 = 60. It divides by the zoom, which must not be zero.
double ViewState::screenToWorldX(std::int32_t sx) const
{
    return (static_cast<double>(sx) - viewCentreX) / zoom + originX;
}

double ViewState::screenToWorldZ(std::int32_t sy) const
{
    // Surface y grows downwards and Z upwards, so the difference is taken the other way round than
    // for X.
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
    // NaN compares false with both bounds, so clamping alone would let it into the zoom.
    if (!std::isfinite(newZoom) || newZoom <= 0.0)
        return false;
    zoom = clampZoom(newZoom);
    return true;
}

bool ViewState::resetView()
{
    zoom = InitialZoom;
    // The grid spacing returns to its initial value together with the zoom; gridOn and the scroll
    // ranges are left alone.
    gridSize = InitialGridSize;
    horizontalScroll.setPosition(ScrollPosition::Centre);
    verticalScroll.setPosition(ScrollPosition::Centre);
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
    // The vertical position grows down the screen while Z grows up, hence the sign: position 5200
    // gives originZ -200.
    originZ = -originFromScroll(verticalScroll);
}

// Both scroll positions grow in the same direction as the surface coordinates, so neither
// difference changes sign. At zoom 2, a point 100 pixels right of the centre scrolls by 50 units.
bool ViewState::centreOn(std::int32_t sx, std::int32_t sy)
{
    // The pixel offset from the centre is turned into world units at the current zoom.
    return scrollBy(wholeUnits((static_cast<double>(sx) - viewCentreX) / zoom),
                    wholeUnits((static_cast<double>(sy) - viewCentreY) / zoom));
}

void ViewState::setScrollExtent(const WorldBounds &extent)
{
    // Each call starts again from the default range, so the bars shrink back when the path or
    // level does.
    horizontalScroll.minimum = ScrollPosition::Min;
    horizontalScroll.maximum = ScrollPosition::Max;
    verticalScroll.minimum = ScrollPosition::Min;
    verticalScroll.maximum = ScrollPosition::Max;
    if (!extent.empty) {
        // Horizontal position p shows world X p - Centre; vertical position p shows Z Centre - p.
        const double c = ScrollPosition::Centre;
        // Rounding goes outwards so that the margin is never cut short. A minX of -6000 gives
        // -6000 - 1000 + 5000 = -2000 as the minimum; a maxX of 3000 gives 9000, so the maximum
        // stays 10000.
        horizontalScroll.minimum = std::min(
            horizontalScroll.minimum, clampToLimit(std::floor(extent.minX - ScrollMargin + c)));
        horizontalScroll.maximum = std::max(
            horizontalScroll.maximum, clampToLimit(std::ceil(extent.maxX + ScrollMargin + c)));
        // The axis is turned round, so the largest Z sets the minimum and the smallest Z the
        // maximum.
        verticalScroll.minimum = std::min(verticalScroll.minimum,
                                          clampToLimit(std::floor(c - extent.maxZ - ScrollMargin)));
        verticalScroll.maximum = std::max(verticalScroll.maximum,
                                          clampToLimit(std::ceil(c - extent.minZ + ScrollMargin)));
    }
    // A position outside the new range is pulled to its nearest end, and the origin has to follow.
    horizontalScroll.setPosition(horizontalScroll.position);
    verticalScroll.setPosition(verticalScroll.position);
    updateOrigin();
}

bool ViewState::scrollToWorld(double x, double z)
{
    // The inverse of updateOrigin(): world (300, -200) gives positions 5300 and 5200.
    return setScrollPositions(wholeUnits(x) + ScrollPosition::Centre,
                              ScrollPosition::Centre - wholeUnits(z));
}

bool ViewState::fitTo(const WorldBounds &bounds)
{
    if (bounds.empty)
        return false;
    // A surface smaller than its two margins counts as one pixel, which keeps the quotients below
    // positive.
    const double width = std::max(1.0, surfaceWidth - 2.0 * FitMargin);
    const double height = std::max(1.0, surfaceHeight - 2.0 * FitMargin);
    const double spanX = bounds.maxX - bounds.minX;
    const double spanZ = bounds.maxZ - bounds.minZ;
    // Infinity stands for "no axis has decided yet"; if it remains, the zoom is kept. The tighter
    // axis wins: on an 848 x 648 surface a 400 x 600 box allows 800 / 400 = 2 and 600 / 600 = 1,
    // so the zoom becomes 1.
    double fitted = std::numeric_limits<double>::infinity();
    if (spanX > 0.0)
        fitted = std::min(fitted, width / spanX);
    if (spanZ > 0.0)
        fitted = std::min(fitted, height / spanZ);
    if (std::isfinite(fitted))
        zoom = clampZoom(fitted);
    return scrollToWorld((bounds.minX + bounds.maxX) / 2.0, (bounds.minZ + bounds.maxZ) / 2.0);
}

bool ViewState::zoomAbout(double factor, std::int32_t sx, std::int32_t sy)
{
    if (!std::isfinite(factor) || factor <= 0.0)
        return false;
    // Both world coordinates must be read before the zoom changes, since the conversions use the
    // current one.
    const double worldX = screenToWorldX(sx);
    const double worldZ = screenToWorldZ(sy);
    // The clamped zoom, not the factor, enters the sums below. Going from zoom 1 to 2 with originX
    // 0 and the pointer 100 pixels right of the centre, world X 100 stays put with a new origin of
    // 100 - 50 = 50.
    zoom = clampZoom(zoom * factor);
    // The origin that puts (worldX, worldZ) back under the pointer at the new zoom.
    return scrollToWorld(worldX - (static_cast<double>(sx) - viewCentreX) / zoom,
                         worldZ + (static_cast<double>(sy) - viewCentreY) / zoom);
}

void ViewState::resize(std::int32_t width, std::int32_t height)
{
    surfaceWidth = std::max(width, 0);
    surfaceHeight = std::max(height, 0);
    // Whole-number halves: a width of 801 puts the centre at 400. Zoom and origin are untouched,
    // so the same world point stays at the centre.
    viewCentreX = surfaceWidth / 2;
    viewCentreY = surfaceHeight / 2;
}

} // namespace kinora
