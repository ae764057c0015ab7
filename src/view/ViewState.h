#pragma once

#include "document/LegGeometry.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

namespace kinora {

// The model of one of the document window's two scroll bars: the widget shows it and writes the
// user's changes back through setPosition(), which clamps like the bar itself. Position Centre
// shows the world origin and one position is one world unit. The range is Min ... Max unless a
// path or level reaches further; then it grows to cover them (minimum ... maximum).
struct ScrollPosition
{
    static constexpr std::int32_t Min = 0;
    static constexpr std::int32_t Max = 10000;
    static constexpr std::int32_t Centre = 5000;
    static constexpr std::int32_t SmallChange = 8;
    static constexpr std::int32_t LargeChange = 100;
    // Beyond this the range never grows: the surface conversions stay well inside 32 bits.
    static constexpr std::int32_t Limit = 100'000'000;

    std::int32_t position = Centre;
    std::int32_t minimum = Min;
    std::int32_t maximum = Max;

    void setPosition(std::int64_t position);
};

// An axis-aligned box of world X and Z; empty until a point is added.
struct WorldBounds
{
    double minX = 0.0;
    double maxX = 0.0;
    double minZ = 0.0;
    double maxZ = 0.0;
    bool empty = true;

    // Non-finite points are left out.
    void add(double x, double z);
    void add(const WorldBounds &other);
};

// What a document window's drawing surface shows: the zoom, the world point at the surface
// centre (following the two scroll bars) and the screen grid. The view looks down on the X-Z
// plane, X to the right and Z up the screen.
//
// Bounds (the commands clamp to them, setZoom() and setGridSize() too):
// - Zoom lies in MinZoom ... MaxZoom. At MaxZoom a world point within +-1,000,000 units of the
//   origin lands within +-1e9 pixels of the centre, so every surface coordinate of such a point
//   fits in 32 bits. Points further out saturate in the conversions, and the drawing clips lines
//   in double before it rounds, so nothing overflows whatever the coordinates.
// - GridSize lies in MinGridSize ... MaxGridSize. With a spacing of at least 2 pixels the rounded
//   running sums of the grid never put two lines less than 2 pixels apart.
class ViewState
{
public:
    static constexpr double InitialZoom = 1.0;
    static constexpr double InitialGridSize = 8.0;
    static constexpr double MinZoom = 1.0 / 1000.0;
    static constexpr double MaxZoom = 1000.0;
    static constexpr double MinGridSize = 2.0;
    static constexpr double MaxGridSize = 4096.0;

    static constexpr double ZoomInFactor = 1.2;
    static constexpr double ZoomOutFactor = 1.0 / 1.2;
    static constexpr double CentreZoomFactor = 3.6; // Alt+Shift+C
    static constexpr double GridSpacingIncrease = 1.5;
    static constexpr double GridSpacingDecrease = 2.0 / 3.0;

    double zoom = InitialZoom; // surface pixels per world unit
    std::int32_t originX = 0; // world X shown at the surface centre
    std::int32_t originZ = 0; // world Z shown at the surface centre
    std::int32_t viewCentreX = 0; // half the surface width, set by resize()
    std::int32_t viewCentreY = 0; // half the surface height, set by resize()
    bool gridOn = false;
    double gridSize = InitialGridSize; // spacing of the grid lines in surface pixels

    ScrollPosition horizontalScroll; // moves the view along X
    ScrollPosition verticalScroll; // moves the view along Z

    std::int32_t surfaceWidth = 0;
    std::int32_t surfaceHeight = 0;

    // Surface coordinates, rounded to nearest with halves to even. A result beyond 32 bits
    // saturates; a NaN gives the smallest integer (far outside every surface).
    std::int32_t worldToScreenX(double x) const;
    std::int32_t worldToScreenY(double z) const; // takes a world Z, never a world Y
    double screenToWorldX(std::int32_t sx) const;
    double screenToWorldZ(std::int32_t sy) const;

    // The same conversions before they are narrowed to 32 bits: the rounded surface coordinate
    // as a double (NaN stays NaN). The drawing culls and clips with these.
    double screenXExact(double x) const { return roundCoordinate(unroundedX(x)); }
    double screenYExact(double z) const { return roundCoordinate(unroundedY(z)); }
    double unroundedX(double x) const { return (x - originX) * zoom + viewCentreX; }
    double unroundedY(double z) const { return (originZ - z) * zoom + viewCentreY; }

    // The nearest integer, halves to even (as roundHalfEven()), without a data-dependent branch:
    // adding and taking away 2^52 rounds in the default round-to-nearest mode, which this program
    // never changes, and is exact below that magnitude; larger magnitudes are whole numbers
    // already, and NaN stays NaN. The drawing calls this twice per Bézier dot.
    static double roundCoordinate(double value)
    {
#if FLT_EVAL_METHOD == 0
        constexpr double twoTo52 = 4503599627370496.0;
        if (!(std::abs(value) < twoTo52))
            return value;
        const double shift = std::copysign(twoTo52, value);
        const double shifted = value + shift;
        return shifted - shift;
#else
        return roundHalfEven(value); // intermediates wider than double: take the general way
#endif
    }
    static std::int32_t narrowCoordinate(double rounded);

    // Commands. Each returns whether the surface must be repainted.
    bool zoomIn();
    bool zoomOut();
    bool zoomForCentre(); // the x 3.6 of Alt+Shift+C
    bool setZoom(double zoom); // clamped; a non-finite or non-positive zoom is refused
    bool resetView(); // zoom and scroll positions only: the grid stays as it is
    bool toggleGrid(); // the new gridOn is also the check mark of the menu and surface items
    // The spacing changes whether or not the grid is on; a repaint is needed only while it is.
    bool increaseGridSpacing();
    bool decreaseGridSpacing();
    bool setGridSize(double size);
    // The user or a command moved a scroll bar; positions are clamped to the range.
    bool setScrollPositions(std::int64_t horizontal, std::int64_t vertical);
    bool scrollBy(std::int64_t horizontal, std::int64_t vertical);
    void updateOrigin();
    // Moves the view so that the world point under surface point (sx, sy) comes to the centre.
    bool centreOn(std::int32_t sx, std::int32_t sy);

    // The scroll ranges cover 0 ... 10000 and every point of `extent` with ScrollMargin world
    // units to spare (clamped to +-ScrollPosition::Limit). Positions stay where they are.
    static constexpr double ScrollMargin = 1000.0;
    void setScrollExtent(const WorldBounds &extent);
    // Zooms and scrolls so that `bounds` fills the surface less FitMargin pixels on each side.
    // A box without width or height keeps that axis out of the zoom; a single point keeps the
    // zoom and is centred. An empty box changes nothing (false).
    static constexpr double FitMargin = 24.0;
    bool fitTo(const WorldBounds &bounds);
    // Multiplies the zoom by `factor` (clamped) keeping the world point under surface point
    // (sx, sy) where it is, as near as the whole-unit scroll positions allow.
    bool zoomAbout(double factor, std::int32_t sx, std::int32_t sy);
    // Scrolls so that world (x, z) lies at the surface centre (rounded to whole units).
    bool scrollToWorld(double x, double z);
    // The drawing surface is now width x height pixels. No repaint of its own: the resize paints.
    void resize(std::int32_t width, std::int32_t height);
};

} // namespace kinora
