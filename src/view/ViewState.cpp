#include "view/ViewState.h"

#include "document/LegGeometry.h"

#include <algorithm>
#include <cmath>

namespace kinora {

namespace {

double ClampZoom(double zoom)
{
    return std::clamp(zoom, ViewState::MinZoom, ViewState::MaxZoom);
}

double ClampGridSize(double size)
{
    return std::clamp(size, ViewState::MinGridSize, ViewState::MaxGridSize);
}

std::int32_t OriginFromScroll(const ScrollPosition &bar)
{
    return static_cast<std::int32_t>(RoundHalfEven(bar.Position - ScrollPosition::Max * 0.5));
}

} // namespace

void ScrollPosition::SetPosition(std::int64_t position)
{
    Position = static_cast<std::int32_t>(std::clamp<std::int64_t>(position, Min, Max));
}

std::int32_t ViewState::NarrowCoordinate(double rounded)
{
    constexpr double lo = std::numeric_limits<std::int32_t>::min();
    constexpr double hi = std::numeric_limits<std::int32_t>::max();
    if (rounded >= lo && rounded <= hi)
        return static_cast<std::int32_t>(rounded);
    if (rounded > hi)
        return std::numeric_limits<std::int32_t>::max();
    return std::numeric_limits<std::int32_t>::min(); // below the range, or NaN
}

std::int32_t ViewState::WorldToScreenX(double x) const
{
    return NarrowCoordinate(ScreenXExact(x));
}

std::int32_t ViewState::WorldToScreenY(double z) const
{
    return NarrowCoordinate(ScreenYExact(z));
}

double ViewState::ScreenToWorldX(std::int32_t sx) const
{
    return (static_cast<double>(sx) - ViewCentreX) / Zoom + OriginX;
}

double ViewState::ScreenToWorldZ(std::int32_t sy) const
{
    return (static_cast<double>(ViewCentreY) - sy) / Zoom + OriginZ;
}

bool ViewState::ZoomIn()
{
    Zoom = ClampZoom(Zoom * ZoomInFactor);
    return true;
}

bool ViewState::ZoomOut()
{
    Zoom = ClampZoom(Zoom * ZoomOutFactor);
    return true;
}

bool ViewState::ZoomForCentre()
{
    Zoom = ClampZoom(Zoom * CentreZoomFactor);
    return true;
}

bool ViewState::SetZoom(double zoom)
{
    if (!std::isfinite(zoom) || zoom <= 0.0)
        return false;
    Zoom = ClampZoom(zoom);
    return true;
}

bool ViewState::ResetDisplay()
{
    Zoom = InitialZoom;
    GridSize = InitialGridSize;
    const auto centre = static_cast<std::int64_t>(RoundHalfEven(ScrollPosition::Max * 0.5));
    HorizontalScroll.SetPosition(centre);
    VerticalScroll.SetPosition(centre);
    UpdateOrigin();
    return true;
}

bool ViewState::ToggleGrid()
{
    GridOn = !GridOn;
    return true;
}

bool ViewState::GridInc()
{
    GridSize = ClampGridSize(GridSize * GridIncFactor);
    return GridOn;
}

bool ViewState::GridDec()
{
    GridSize = ClampGridSize(GridSize * GridDecFactor);
    return GridOn;
}

bool ViewState::SetGridSize(double size)
{
    if (!std::isfinite(size) || size <= 0.0)
        return false;
    GridSize = ClampGridSize(size);
    return GridOn;
}

bool ViewState::SetScrollPositions(std::int64_t horizontal, std::int64_t vertical)
{
    HorizontalScroll.SetPosition(horizontal);
    VerticalScroll.SetPosition(vertical);
    UpdateOrigin();
    return true;
}

bool ViewState::ScrollBy(std::int64_t horizontal, std::int64_t vertical)
{
    return SetScrollPositions(HorizontalScroll.Position + horizontal,
                              VerticalScroll.Position + vertical);
}

void ViewState::UpdateOrigin()
{
    OriginX = OriginFromScroll(HorizontalScroll);
    OriginZ = -OriginFromScroll(VerticalScroll);
}

bool ViewState::CentreOn(std::int32_t sx, std::int32_t sy)
{
    return ScrollBy(static_cast<std::int64_t>(sx) - ViewCentreX,
                    static_cast<std::int64_t>(sy) - ViewCentreY);
}

void ViewState::Resize(std::int32_t width, std::int32_t height)
{
    SurfaceWidth = std::max(width, 0);
    SurfaceHeight = std::max(height, 0);
    ViewCentreX = SurfaceWidth / 2;
    ViewCentreY = SurfaceHeight / 2;
}

} // namespace kinora
