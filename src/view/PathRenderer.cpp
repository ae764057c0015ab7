#include "view/PathRenderer.h"

#include "common/PortableMath.h"
#include "document/LegGeometry.h"
#include "view/LabelSpace.h"
#include "view/LineClip.h"
#include "view/VertexHandles.h"

#include <QString>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

namespace kinora {

namespace {

// Bézier legs of up to this many steps are drawn dot by dot, each dot where the exported frame
// lies. Beyond it the dots are found by halving the leg: parts outside the surface are skipped
// and parts with more dots than pixels are drawn as the curve they form, so that a leg costs
// about the pixels it covers whatever its Steps.
constexpr std::int64_t DirectDotLimit = 4096;
// Parts of this many dots or fewer are drawn dot by dot.
constexpr std::int64_t FewDots = 16;
// Dense parts wider or taller than this (in pixels) are halved first: smaller parts follow the
// curve's length more closely, and little of the drawing falls outside the surface.
constexpr double DenseSizeLimit = 128.0;

// The part of a Bézier curve between the parameters t0 and t1 as a Bézier curve of its own:
// its control points are the curve's blossoms (t0, t0, t0), (t0, t0, t1), (t0, t1, t1) and
// (t1, t1, t1).
WorldPoint mix(const WorldPoint &a, const WorldPoint &b, double t)
{
    return {a.x * (1.0 - t) + b.x * t, a.z * (1.0 - t) + b.z * t};
}

WorldPoint blossom(const BezierControlPoints &cp, double u, double v, double w)
{
    const WorldPoint a = mix(cp.p0, cp.p1, u), b = mix(cp.p1, cp.p2, u), c = mix(cp.p2, cp.p3, u);
    const WorldPoint d = mix(a, b, v), e = mix(b, c, v);
    return mix(d, e, w);
}

BezierControlPoints bezierPart(const BezierControlPoints &cp, double t0, double t1)
{
    return {blossom(cp, t0, t0, t0), blossom(cp, t0, t0, t1), blossom(cp, t0, t1, t1),
            blossom(cp, t1, t1, t1)};
}

// Lines whose end points lie within this many pixels of the surface's origin go to the canvas
// as they are; longer ones are first clipped to the surface grown by ClipMargin.
constexpr double UnclippedLimit = 32768.0;
constexpr double ClipMargin = 4.0;

// a * d - b * c to within a few units in the last place of the result, even when the two
// products nearly cancel: the rounded products are subtracted (exactly, when they are close)
// and their exact rounding errors added. Fused multiply-adds would do the same, but not every C
// library fuses them.
} // namespace

int vertexRadiusAtZoom(double zoom)
{
    if (!(zoom < FullCircleZoom))
        return VertexRadius;
    // The circle's size follows the zoom: half the zoom, half the radius.
    const double shrunk = std::floor(VertexRadius * (zoom / FullCircleZoom) + 0.5);
    return static_cast<int>(std::clamp<double>(shrunk, MinVertexRadius, VertexRadius));
}

int endDotRadiusFor(int vertexRadius)
{
    return std::clamp(vertexRadius - 1, 1, EndDotRadius);
}

PathRenderer::PathRenderer(Canvas &canvas, const ViewState &view, const ColourScheme &scheme)
    : m_canvas(canvas)
    , m_view(view)
    , m_scheme(scheme)
    , m_width(view.surfaceWidth)
    , m_height(view.surfaceHeight)
{ }

void PathRenderer::line(double x1, double y1, double x2, double y2)
{
    // std::min and std::max drop a NaN, so a line to a point that is not a number would pass the
    // checks below: such a line (a heading of a Yaw that is not finite) draws nothing.
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2))
        return;
    const double margin = 2.0; // covers the widest pen the renderer uses
    if (!boxVisible(std::min(x1, x2) - margin, std::min(y1, y2) - margin, std::max(x1, x2) + margin,
                    std::max(y1, y2) + margin))
        return;
    if (std::max({std::abs(x1), std::abs(y1), std::abs(x2), std::abs(y2)}) > UnclippedLimit)
        return; // only worldLine() hands over far end points, clipped
    m_canvas.moveTo(static_cast<int>(x1), static_cast<int>(y1));
    m_canvas.lineTo(static_cast<int>(x2), static_cast<int>(y2));
}

void PathRenderer::worldLine(double x1, double z1, double x2, double z2)
{
    worldLine(x1, z1, m_view.screenXExact(x1), m_view.screenYExact(z1), x2, z2,
              m_view.screenXExact(x2), m_view.screenYExact(z2));
}

void PathRenderer::worldLine(double x1, double z1, double sx1, double sy1, double x2, double z2,
                             double sx2, double sy2)
{
    if (sx1 == sx2 && sy1 == sy2)
        return; // a line to the point it starts at paints nothing
    const double margin = 2.0;
    if (!boxVisible(std::min(sx1, sx2) - margin, std::min(sy1, sy2) - margin,
                    std::max(sx1, sx2) + margin, std::max(sy1, sy2) + margin))
        return;
    if (!std::isfinite(sx1) || !std::isfinite(sy1) || !std::isfinite(sx2) || !std::isfinite(sy2))
        return; // an end point beyond every range: nothing sensible to draw
    if (std::max({std::abs(sx1), std::abs(sy1), std::abs(sx2), std::abs(sy2)}) <= UnclippedLimit) {
        line(sx1, sy1, sx2, sy2);
        return;
    }
    // Clipped in world coordinates to the surface grown by ClipMargin: the surface coordinates
    // of far points have lost the small offsets that place the line on the surface.
    const ViewState &v = m_view;
    const double left = v.screenToWorldX(0) - ClipMargin / v.zoom;
    const double right = v.screenToWorldX(0) + (m_width + ClipMargin) / v.zoom;
    const double bottom = v.screenToWorldZ(0) - (m_height + ClipMargin) / v.zoom;
    const double top = v.screenToWorldZ(0) + ClipMargin / v.zoom;
    if (!clipSegment(x1, z1, x2, z2, left, bottom, right, top, 0.5 / v.zoom))
        return;
    line(m_view.screenXExact(x1), m_view.screenYExact(z1), m_view.screenXExact(x2),
         m_view.screenYExact(z2));
}

void PathRenderer::pixel(double sx, double sy, std::uint32_t colour)
{
    if (sx >= 0.0 && sx < m_width && sy >= 0.0 && sy < m_height)
        m_canvas.setPixel(static_cast<int>(sx), static_cast<int>(sy), colour);
}

void PathRenderer::setLegColour(std::uint32_t colour)
{
    m_legColour = colour;
    m_canvas.setPenColour(colour);
}

void PathRenderer::drawView(const PathDocument &document, const VertexSelection &selection,
                            const LevelBackdrop &backdrop, const RubberBand &band)
{
    drawBackdrop(backdrop);
    drawOverlay(document, selection, band);
}

void PathRenderer::drawBackdrop(const LevelBackdrop &backdrop)
{
    if (m_view.gridOn)
        drawGrid();
    if (backdrop.showLev && backdrop.levLoaded)
        drawLevelBackdrop(backdrop);
}

void PathRenderer::drawOverlay(const PathDocument &document, const VertexSelection &selection,
                               const RubberBand &band)
{
    if (!document.isEmpty())
        drawPath(document, selection);
    drawRubberBand(document, band);
}

void PathRenderer::drawGrid()
{
    m_canvas.setPenMode(PenMode::Copy);
    m_canvas.setPenColour(m_scheme.colours.grid);
    m_canvas.setPenWidth(1);
    // The commands keep the spacing in bounds; a value set around them is held there too, so
    // the loops always end.
    const double size = std::isnan(m_view.gridSize)
        ? ViewState::MinGridSize
        : std::clamp(m_view.gridSize, ViewState::MinGridSize, ViewState::MaxGridSize);
    const int width = m_view.surfaceWidth;
    const int height = m_view.surfaceHeight;
    // The lines are placed by adding the cell size up, as they always were: the same pixels at
    // every size, including those that are not exact in binary.
    // NOLINTNEXTLINE(bugprone-float-loop-counter)
    for (double x = size; roundHalfEven(x) < width; x += size) {
        const int sx = static_cast<int>(roundHalfEven(x));
        m_canvas.moveTo(sx, 0);
        m_canvas.lineTo(sx, height);
    }
    // NOLINTNEXTLINE(bugprone-float-loop-counter)
    for (double y = size; roundHalfEven(y) < height; y += size) {
        const int sy = static_cast<int>(roundHalfEven(y));
        m_canvas.moveTo(0, sy);
        m_canvas.lineTo(width, sy);
    }
}

void PathRenderer::drawLevelBackdrop(const LevelBackdrop &backdrop)
{
    const std::uint32_t plain = m_scheme.colours.levelLine;
    const std::uint32_t adjoined = m_scheme.colours.adjoinedLevelLine;
    for (const LevelWall &wall : backdrop.levItems) {
        if (wall.layer != backdrop.drawLayer)
            continue;
        m_canvas.setPenColour(wall.adjoined ? adjoined : plain);
        worldLine(wall.x1, wall.z1, wall.x2, wall.z2);
    }
}

void PathRenderer::drawPath(const PathDocument &document, const VertexSelection &selection)
{
    drawPathPart(document, selection, PathPart::Whole, -1);
}

void PathRenderer::drawPathExcept(const PathDocument &document, const VertexSelection &selection,
                                  int held)
{
    drawPathPart(document, selection, PathPart::AllButHeld, held);
}

void PathRenderer::drawHeldVertex(const PathDocument &document, const VertexSelection &selection,
                                  int held)
{
    drawPathPart(document, selection, PathPart::HeldOnly, held);
}

void PathRenderer::drawPathPart(const PathDocument &document, const VertexSelection &selection,
                                PathPart part, int held)
{
    // A leg or vertex belongs to the held vertex's part when it moves with that vertex: the
    // vertex itself and the legs on either side of it.
    const auto wanted = [part](bool ofHeld) {
        return part == PathPart::Whole || (part == PathPart::HeldOnly) == ofHeld;
    };
    const ColourValues &c = m_scheme.colours;
    const std::vector<PathVertex> &vertices = document.vertexList();
    const int count = document.count();

    m_canvas.setPenMode(PenMode::Copy);
    m_canvas.setPenWidth(1);
    m_canvas.setBrushStyle(BrushStyle::Clear);

    // The handle lies under the curve, so that the curve's dots and control points stay seen.
    const int current = selection.current();
    if (wanted(current == held))
        drawBezierHandle(document, selection);
    // On a dense path every vertex's surface point is kept as the legs are drawn, for the
    // circles and numbers after them: the vertices are read once more, not twice.
    const bool dense = part != PathPart::HeldOnly && count >= DenseVertexCount;
    if (dense) {
        m_screen.resize(static_cast<std::size_t>(count));
        m_screen[0] = {m_view.screenXExact(vertices[0].x), m_view.screenYExact(vertices[0].z)};
    }
    // A straight leg starts where the one before it ended: its surface point is found once.
    bool reached = false;
    double reachedX = 0.0, reachedY = 0.0;
    for (int i = 0; i + 1 < count; ++i) {
        if (dense) {
            const PathVertex &b = vertices[i + 1];
            m_screen[i + 1] = {m_view.screenXExact(b.x), m_view.screenYExact(b.z)};
            reached = true;
            reachedX = m_screen[i].x;
            reachedY = m_screen[i].z;
        }
        if (!wanted(i == held || i + 1 == held)) {
            reached = false;
            continue;
        }
        const PathVertex &a = vertices[i];
        const PathVertex &b = vertices[i + 1];
        setLegColour(a.gradiated ? c.gradiatedLine : c.standardLine);
        if (a.isBezier) {
            drawBezierLeg(a, b);
            reached = false;
            continue;
        }
        const double sx1 = reached ? reachedX : m_view.screenXExact(a.x);
        const double sy1 = reached ? reachedY : m_view.screenYExact(a.z);
        reachedX = dense ? m_screen[i + 1].x : m_view.screenXExact(b.x);
        reachedY = dense ? m_screen[i + 1].z : m_view.screenYExact(b.z);
        reached = true;
        worldLine(a.x, a.z, sx1, sy1, b.x, b.z, reachedX, reachedY);
    }

    m_canvas.setPenColour(c.vertex);
    m_canvas.setPenWidth(1);
    m_canvas.setBrushStyle(BrushStyle::Clear);
    m_canvas.setFontColour(m_scheme.fontColour);

    // Far out the circles shrink, so that a dense path stays a path; the selected vertex keeps
    // the standard circle.
    const int radius = vertexRadiusAtZoom(m_view.zoom);
    const int endDot = endDotRadiusFor(radius);
    // How far a vertex's markers and number reach from its point: the heading tick and the
    // circle to the left and top, the number (never wider than that of the last vertex, drawn
    // right of the circle) to the right and bottom. Vertices further outside draw nothing.
    const double reach = HeadingLength + 2;
    const int labelHeight = m_canvas.textHeight();
    const int widestLabel = m_canvas.numberWidth(count);
    const double textRight = std::max<double>(reach, LabelGap + VertexRadius + widestLabel);
    const double textBottom = std::max<double>(reach, labelHeight);
    const auto visible = [&](double fx, double fy) {
        return boxVisible(fx - reach, fy - reach, fx + textRight, fy + textBottom);
    };
    const auto surfacePoint = [&](int i) -> WorldPoint {
        if (dense)
            return m_screen[static_cast<std::size_t>(i)];
        return {m_view.screenXExact(vertices[i].x), m_view.screenYExact(vertices[i].z)};
    };
    const auto circleRadius = [&](int i) {
        return i == current ? VertexRadius : radius;
    };
    const auto labelBox = [&](int i, int sx, int sy) {
        const int lx = sx + circleRadius(i) + LabelGap;
        const int ly = sy - labelHeight / 2;
        return std::array<int, 4> {lx, ly, lx + m_canvas.numberWidth(i + 1), ly + labelHeight};
    };

    // The selected, first and last vertices are always numbered: their numbers take their room
    // first, and no other number stands over them.
    LabelSpace labels(m_view.surfaceWidth, m_view.surfaceHeight);
    const int numbered[3] = {current, 0, count - 1};
    for (const int i : numbered) {
        if (i < 0 || i >= count || !wanted(i == held))
            continue;
        const WorldPoint f = surfacePoint(i);
        if (!visible(f.x, f.z))
            continue;
        const auto box = labelBox(i, static_cast<int>(f.x), static_cast<int>(f.z));
        labels.take(box[0], box[1], box[2], box[3]);
    }
    const auto alwaysNumbered = [&](int i) {
        return i == current || i == 0 || i == count - 1;
    };

    // A plain circle that a later vertex on the same pixel draws again changes nothing of the
    // picture (the same pixels in the same colour, over whatever was drawn in between), so on a
    // dense path only the last circle of each pixel is drawn.
    if (dense)
        markLastCircles(document, current, part, held);

    // The chosen vertices are walked along with the path, as both ascend.
    const std::vector<int> &chosen = selection.indexes();
    auto nextChosen = chosen.begin();
    for (int i = 0; i < count; ++i) {
        while (nextChosen != chosen.end() && *nextChosen < i)
            ++nextChosen;
        const bool isChosen = nextChosen != chosen.end() && *nextChosen == i;
        if (!wanted(i == held))
            continue;
        const WorldPoint f = surfacePoint(i);
        const double fx = f.x;
        const double fy = f.z;
        if (!visible(fx, fy))
            continue;
        const int sx = static_cast<int>(fx);
        const int sy = static_cast<int>(fy);
        if (i == 0) {
            m_canvas.setBrushStyle(BrushStyle::Solid);
            m_canvas.setBrushColour(c.firstVertex);
            m_canvas.ellipse(sx - endDot, sy - endDot, sx + endDot, sy + endDot);
            m_canvas.setBrushStyle(BrushStyle::Clear);
        }
        if (i == count - 1) {
            m_canvas.setBrushStyle(BrushStyle::Solid);
            m_canvas.setBrushColour(c.lastVertex);
            m_canvas.ellipse(sx - endDot, sy - endDot, sx + endDot, sy + endDot);
            m_canvas.setBrushStyle(BrushStyle::Clear);
        }
        const int r = circleRadius(i);
        if (i == current) {
            m_canvas.setBrushStyle(BrushStyle::Solid);
            m_canvas.setBrushColour(c.selectedVertex);
            drawHeading(sx, sy, vertices[i].yaw, HeadingLength);
            m_canvas.ellipse(sx - r, sy - r, sx + r, sy + r);
            m_canvas.ellipse(sx - r, sy - r, sx + r, sy + r);
            m_canvas.setBrushStyle(BrushStyle::Clear);
        } else if (isChosen) {
            // Chosen with the current one: filled alike, without the heading tick.
            m_canvas.setBrushStyle(BrushStyle::Solid);
            m_canvas.setBrushColour(c.selectedVertex);
            m_canvas.ellipse(sx - r, sy - r, sx + r, sy + r);
            m_canvas.setBrushStyle(BrushStyle::Clear);
        } else if (!dense || !drawnAgainLater(i, sx, sy)) {
            m_canvas.ellipse(sx - r, sy - r, sx + r, sy + r);
        }
        // The number stands right of the circle, and only where no number drawn before stands.
        if (alwaysNumbered(i))
            continue;
        const auto box = labelBox(i, sx, sy);
        if (labels.take(box[0], box[1], box[2], box[3]))
            m_canvas.textOut(box[0], box[1], QString::number(i + 1));
    }
    // The numbers that always show stand over every circle: the first, the last, the selected.
    const int overAll[3] = {0, count - 1, current};
    for (int k = 0; k < 3; ++k) {
        const int i = overAll[k];
        if (i < 0 || i >= count || !wanted(i == held) || (k == 1 && i == 0)
            || (k == 2 && (i == 0 || i == count - 1)))
            continue;
        const WorldPoint f = surfacePoint(i);
        if (!visible(f.x, f.z))
            continue;
        const auto box = labelBox(i, static_cast<int>(f.x), static_cast<int>(f.z));
        m_canvas.textOut(box[0], box[1], QString::number(i + 1));
    }
}

void PathRenderer::markLastCircles(const PathDocument &document, int current, PathPart part,
                                   int held)
{
    const std::size_t width = static_cast<std::size_t>(std::max(m_view.surfaceWidth, 0));
    const std::size_t height = static_cast<std::size_t>(std::max(m_view.surfaceHeight, 0));
    m_lastCircle.assign(width * height, -1);
    const int count = document.count();
    for (int i = 0; i < count; ++i) {
        if (i == current)
            continue; // its circle is filled: it is always drawn and hides nothing it need not
        if (part != PathPart::Whole && (part == PathPart::HeldOnly) != (i == held))
            continue;
        const double fx = m_screen[static_cast<std::size_t>(i)].x;
        const double fy = m_screen[static_cast<std::size_t>(i)].z;
        if (fx >= 0.0 && fx < m_width && fy >= 0.0 && fy < m_height)
            m_lastCircle[static_cast<std::size_t>(fy) * width + static_cast<std::size_t>(fx)] = i;
    }
}

bool PathRenderer::drawnAgainLater(int i, int sx, int sy) const
{
    if (sx < 0 || sy < 0 || sx >= m_view.surfaceWidth || sy >= m_view.surfaceHeight)
        return false;
    const std::size_t at
        = static_cast<std::size_t>(sy) * static_cast<std::size_t>(m_view.surfaceWidth)
        + static_cast<std::size_t>(sx);
    return m_lastCircle[at] > i;
}

void PathRenderer::drawBezierHandle(const PathDocument &document, const VertexSelection &selection)
{
    const VertexHandles handles
        = selectedVertexHandles(document, selection.current(), m_view, HeadingLength);
    if (!handles.hasBezierHandle)
        return;
    const std::uint32_t colour = m_scheme.colours.selectedVertex;
    m_canvas.setPenMode(PenMode::Copy);
    m_canvas.setPenWidth(1);
    m_canvas.setPenColour(colour);
    line(handles.vertexX, handles.vertexY, handles.handleX, handles.handleY);
    const double hx = handles.handleX;
    const double hy = handles.handleY;
    if (!boxVisible(hx - HandleSquareReach, hy - HandleSquareReach, hx + HandleSquareReach,
                    hy + HandleSquareReach))
        return;
    m_canvas.setBrushStyle(BrushStyle::Solid);
    m_canvas.setBrushColour(colour);
    m_canvas.rectangle(handles.handleX - HandleSquareReach, handles.handleY - HandleSquareReach,
                       handles.handleX + HandleSquareReach + 1,
                       handles.handleY + HandleSquareReach + 1);
    m_canvas.setBrushStyle(BrushStyle::Clear);
}

void PathRenderer::drawHeading(int sx, int sy, double yaw, int length)
{
    m_canvas.setPenWidth(2);
    // Times pi first: a yaw so large that this angle overflows draws no tick either.
    const double a = (yaw - 90.0) * std::numbers::pi * (1.0 / 180.0);
    const double ex = sx + roundHalfEven(portable::cos(a) * length);
    const double ey = sy + roundHalfEven(portable::sin(a) * length);
    line(sx, sy, ex, ey); // a yaw that is not finite draws no tick
    m_canvas.setPenWidth(1);
}

void PathRenderer::drawFrameMarker(const PathFrame &frame)
{
    const double fx = m_view.screenXExact(frame.position.x);
    const double fy = m_view.screenYExact(frame.position.z);
    const double reach = HeadingLength + 2;
    if (!boxVisible(fx - reach, fy - reach, fx + reach, fy + reach))
        return;
    const int sx = static_cast<int>(fx);
    const int sy = static_cast<int>(fy);
    const std::uint32_t colour = m_scheme.colours.preview;
    m_canvas.setPenMode(PenMode::Copy);
    m_canvas.setPenColour(colour);
    m_canvas.setBrushStyle(BrushStyle::Solid);
    m_canvas.setBrushColour(colour);
    drawHeading(sx, sy, frame.orientation.yaw, HeadingLength);
    m_canvas.ellipse(sx - VertexRadius, sy - VertexRadius, sx + VertexRadius, sy + VertexRadius);
    m_canvas.setBrushStyle(BrushStyle::Clear);
}

void PathRenderer::drawFrameTrail(const std::vector<PathFrame> &frames)
{
    const std::uint32_t colour = m_scheme.colours.preview;
    m_canvas.setPenMode(PenMode::Copy);
    m_canvas.setPenColour(colour);
    m_canvas.setPenWidth(1);
    for (std::size_t i = 1; i < frames.size(); ++i)
        worldLine(frames[i - 1].position.x, frames[i - 1].position.z, frames[i].position.x,
                  frames[i].position.z);
    m_canvas.setBrushStyle(BrushStyle::Solid);
    m_canvas.setBrushColour(colour);
    for (const PathFrame &frame : frames) {
        const double fx = m_view.screenXExact(frame.position.x);
        const double fy = m_view.screenYExact(frame.position.z);
        if (!boxVisible(fx - TrailDotRadius, fy - TrailDotRadius, fx + TrailDotRadius,
                        fy + TrailDotRadius))
            continue;
        const int sx = static_cast<int>(fx);
        const int sy = static_cast<int>(fy);
        m_canvas.ellipse(sx - TrailDotRadius, sy - TrailDotRadius, sx + TrailDotRadius + 1,
                         sy + TrailDotRadius + 1);
    }
    m_canvas.setBrushStyle(BrushStyle::Clear);
}

void PathRenderer::drawBezierLeg(const PathVertex &a, const PathVertex &b)
{
    // The handles are whole numbers of units no longer than the magnitudes rounded, so the curve,
    // its control points and its dots lie in the vertices' box grown by the larger magnitude
    // (and a margin for the rounding of the dots' sums). A leg whose box lies off the surface
    // draws nothing, and one whose box falls on a single pixel draws that pixel: the dots,
    // drawn after the control points, in the leg's colour, or the control points alone.
    const double reach = std::max(std::abs(a.bezierMagnitude), std::abs(b.bezierMagnitude)) + 0.5;
    const double left = std::min(a.x, b.x) - reach, right = std::max(a.x, b.x) + reach;
    const double low = std::min(a.z, b.z) - reach, high = std::max(a.z, b.z) + reach;
    const double slack
        = 1e-9 * (1.0 + std::max({std::abs(left), std::abs(right), std::abs(low), std::abs(high)}));
    const double boxLeft = m_view.screenXExact(left - slack);
    const double boxRight = m_view.screenXExact(right + slack);
    const double boxTop = m_view.screenYExact(high + slack);
    const double boxBottom = m_view.screenYExact(low - slack);
    if (std::isfinite(boxLeft) && std::isfinite(boxRight) && std::isfinite(boxTop)
        && std::isfinite(boxBottom)) {
        if (!boxVisible(boxLeft, boxTop, boxRight, boxBottom))
            return;
        if (boxLeft == boxRight && boxTop == boxBottom) {
            pixel(boxLeft, boxTop, a.steps > 0 ? m_legColour : ControlPointColour);
            return;
        }
    }

    const BezierControlPoints cp = bezierLegControlPoints(a, b);
    const double x1 = m_view.screenXExact(cp.p1.x), y1 = m_view.screenYExact(cp.p1.z);
    const double x2 = m_view.screenXExact(cp.p2.x), y2 = m_view.screenYExact(cp.p2.z);
    pixel(x1, y1, ControlPointColour);
    pixel(x2, y2, ControlPointColour);

    const int n = a.steps;
    if (n <= 0)
        return; // no dot step: only the control points show

    // The curve lies inside the hull of its control points: skip a leg that lies wholly outside.
    const double x0 = m_view.screenXExact(cp.p0.x), y0 = m_view.screenYExact(cp.p0.z);
    const double x3 = m_view.screenXExact(cp.p3.x), y3 = m_view.screenYExact(cp.p3.z);
    if (!boxVisible(std::min({x0, x1, x2, x3}), std::min({y0, y1, y2, y3}),
                    std::max({x0, x1, x2, x3}), std::max({y0, y1, y2, y3})))
        return;

    if (n <= DirectDotLimit) {
        BezierParameter t(n);
        double lastX = -1.0;
        double lastY = -1.0;
        m_dots.clear();
        for (std::int64_t k = 0; k <= n; ++k) {
            const WorldPoint p = bezierPointAt(cp, t.t());
            const double sx = m_view.screenXExact(p.x);
            const double sy = m_view.screenYExact(p.z);
            // A dot on the pixel just set changes nothing.
            if (sx != lastX || sy != lastY) {
                if (sx >= 0.0 && sx < m_width && sy >= 0.0 && sy < m_height)
                    m_dots.emplace_back(static_cast<int>(sx), static_cast<int>(sy));
                lastX = sx;
                lastY = sy;
            }
            t.advance();
        }
        m_canvas.setPixels(m_dots.data(), static_cast<int>(m_dots.size()), m_legColour);
        return;
    }
    drawDots(cp, n, 0, n);
}

WorldPoint PathRenderer::toScreen(const WorldPoint &p) const
{
    return {m_view.screenXExact(p.x), m_view.screenYExact(p.z)};
}

void PathRenderer::drawDots(const BezierControlPoints &cp, std::int64_t n, std::int64_t first,
                            std::int64_t last)
{
    const double t0 = static_cast<double>(first) / static_cast<double>(n);
    const double t1 = static_cast<double>(last) / static_cast<double>(n);
    const BezierControlPoints part = bezierPart(cp, t0, t1);
    // Unrounded: rounding would shrink a small part's polygon to nothing.
    const auto unrounded = [&](const WorldPoint &p) -> WorldPoint {
        return {m_view.unroundedX(p.x), m_view.unroundedY(p.z)};
    };
    const WorldPoint q[4]
        = {unrounded(part.p0), unrounded(part.p1), unrounded(part.p2), unrounded(part.p3)};
    const double left = std::min({q[0].x, q[1].x, q[2].x, q[3].x});
    const double right = std::max({q[0].x, q[1].x, q[2].x, q[3].x});
    const double top = std::min({q[0].z, q[1].z, q[2].z, q[3].z});
    const double bottom = std::max({q[0].z, q[1].z, q[2].z, q[3].z});
    // The part lies inside the hull of its control points; one beyond every range (or NaN) has
    // nothing sensible to draw.
    if (!std::isfinite(left) || !std::isfinite(right) || !std::isfinite(top)
        || !std::isfinite(bottom) || !boxVisible(left - 1.0, top - 1.0, right + 1.0, bottom + 1.0))
        return;

    const std::int64_t dots = last - first + 1;
    if (dots <= FewDots) {
        for (std::int64_t k = first; k <= last; ++k) {
            const WorldPoint p
                = toScreen(bezierPointAt(cp, static_cast<double>(k) / static_cast<double>(n)));
            pixel(p.x, p.z, m_legColour);
        }
        return;
    }
    // The curve moves at most three times the polygon's longest side per unit of its parameter,
    // so samples at every 1 / (6 * side) lie at most half a pixel apart.
    const double side = std::max({portable::hypot(q[1].x - q[0].x, q[1].z - q[0].z),
                                  portable::hypot(q[2].x - q[1].x, q[2].z - q[1].z),
                                  portable::hypot(q[3].x - q[2].x, q[3].z - q[2].z)});
    const double samplesNeeded = std::ceil(6.0 * side) + 1.0;
    if (samplesNeeded < static_cast<double>(dots) && right - left <= DenseSizeLimit
        && bottom - top <= DenseSizeLimit) {
        // More dots than that: they form the continuous curve, and the samples give every pixel
        // it passes through.
        const auto samples = static_cast<std::int64_t>(samplesNeeded);
        std::int64_t lastX = std::numeric_limits<std::int64_t>::min();
        std::int64_t lastY = 0;
        for (std::int64_t k = 0; k <= samples; ++k) {
            const WorldPoint p = toScreen(
                bezierPointAt(part, static_cast<double>(k) / static_cast<double>(samples)));
            if (!(p.x >= 0.0 && p.x < m_width && p.z >= 0.0 && p.z < m_height))
                continue;
            const auto px = static_cast<std::int64_t>(p.x);
            const auto py = static_cast<std::int64_t>(p.z);
            if (px != lastX || py != lastY) {
                pixel(p.x, p.z, m_legColour);
                lastX = px;
                lastY = py;
            }
        }
        return;
    }
    const std::int64_t middle = first + (last - first) / 2;
    drawDots(cp, n, first, middle);
    drawDots(cp, n, middle + 1, last);
}

void PathRenderer::drawRubberBand(const PathDocument &document, const RubberBand &band)
{
    if (!band.active || document.isEmpty())
        return;
    const PathVertex &last = document.vertexList().back();
    m_canvas.setPenColour(m_scheme.colours.standardLine);
    m_canvas.setPenWidth(1);
    m_canvas.setPenMode(rubberBandPenMode(m_scheme.colours.background));
    worldLine(last.x, last.z, m_view.screenToWorldX(band.pointerX),
              m_view.screenToWorldZ(band.pointerY));
    m_canvas.setPenMode(PenMode::Copy);
    m_canvas.setPenColour(m_scheme.colours.vertex);
}

} // namespace kinora
