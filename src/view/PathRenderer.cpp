#include "view/PathRenderer.h"

#include "document/LegGeometry.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kinora {

namespace {

// Lines whose end points lie within this many pixels of the surface's origin go to the canvas
// as they are; longer ones are first clipped to the surface grown by ClipMargin.
constexpr double UnclippedLimit = 32768.0;
constexpr double ClipMargin = 4.0;

// a * d - b * c to within a few units in the last place of the result, even when the two
// products nearly cancel (Kahan's method with fused multiply-adds).
double determinant(double a, double b, double c, double d)
{
    const double w = b * c;
    const double e = std::fma(-b, c, w); // the rounding error of w
    const double f = std::fma(a, d, -w);
    return f + e;
}

// Clips the segment to [xmin, xmax] x [ymin, ymax]; false when nothing is left. The line is held
// as a * x + b * y = c with c from an accurate determinant, so the part near the box comes out
// right to a small fraction of a pixel however far away the end points lie; a parametric clip
// would lose that part to rounding. The clipped points keep the segment's direction.
bool clipSegment(double &x1, double &y1, double &x2, double &y2, double xmin, double ymin,
                 double xmax, double ymax, double slack)
{
    // Powers of two scale exactly; scaled down, differences and products stay finite.
    const double largest = std::max({std::abs(x1), std::abs(y1), std::abs(x2), std::abs(y2)});
    const double s = largest > 0x1p500 ? 0x1p-600 : 1.0;
    const double px = x1 * s, py = y1 * s, qx = x2 * s, qy = y2 * s;
    const double a = qy - py;
    const double b = px - qx;
    const double c = determinant(px, qx, py, qy);
    if (a == 0.0 && b == 0.0)
        return false;

    // Points of the line on the box's edges, and the end points inside the box, that lie on the
    // segment (with slack for the rounding of the edge points).
    const double loX = std::min(x1, x2) - slack, hiX = std::max(x1, x2) + slack;
    const double loY = std::min(y1, y2) - slack, hiY = std::max(y1, y2) + slack;
    double cx[6], cy[6];
    int n = 0;
    const auto take = [&](double x, double y) {
        if (x >= xmin && x <= xmax && y >= ymin && y <= ymax && x >= loX && x <= hiX && y >= loY
            && y <= hiY) {
            cx[n] = x;
            cy[n] = y;
            ++n;
        }
    };
    take(x1, y1);
    take(x2, y2);
    if (b != 0.0)
        for (const double x : {xmin, xmax})
            take(x, (c - a * (x * s)) / b / s);
    if (a != 0.0)
        for (const double y : {ymin, ymax})
            take((c - b * (y * s)) / a / s, y);
    if (n == 0)
        return false;

    // The first and the last of them along the segment's direction.
    const bool alongX = std::abs(b) >= std::abs(a);
    const double dir = alongX ? (qx >= px ? 1.0 : -1.0) : (qy >= py ? 1.0 : -1.0);
    int first = 0, last = 0;
    for (int i = 1; i < n; ++i) {
        const double key = (alongX ? cx[i] : cy[i]) * dir;
        if (key < (alongX ? cx[first] : cy[first]) * dir)
            first = i;
        if (key > (alongX ? cx[last] : cy[last]) * dir)
            last = i;
    }
    x1 = cx[first];
    y1 = cy[first];
    x2 = cx[last];
    y2 = cy[last];
    return true;
}

} // namespace

PathRenderer::PathRenderer(Canvas &canvas, const ViewState &view, const ColourScheme &scheme)
    : m_canvas(canvas)
    , m_view(view)
    , m_scheme(scheme)
    , m_width(view.surfaceWidth)
    , m_height(view.surfaceHeight)
{ }

bool PathRenderer::boxVisible(double left, double top, double right, double bottom) const
{
    // Written so that a NaN anywhere makes the box invisible.
    return right >= 0.0 && left < m_width && bottom >= 0.0 && top < m_height;
}

void PathRenderer::line(double x1, double y1, double x2, double y2)
{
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
    const double sx1 = m_view.screenXExact(x1), sy1 = m_view.screenYExact(z1);
    const double sx2 = m_view.screenXExact(x2), sy2 = m_view.screenYExact(z2);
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

void PathRenderer::drawView(const PathDocument &document, const LevelBackdrop &backdrop,
                            const RubberBand &band)
{
    if (m_view.gridOn)
        drawGrid();
    if (backdrop.showLev && backdrop.levLoaded)
        drawLevelBackdrop(backdrop);
    if (!document.isEmpty())
        drawPath(document);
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
    for (double x = size; roundHalfEven(x) < width; x += size) {
        const int sx = static_cast<int>(roundHalfEven(x));
        m_canvas.moveTo(sx, 0);
        m_canvas.lineTo(sx, height);
    }
    for (double y = size; roundHalfEven(y) < height; y += size) {
        const int sy = static_cast<int>(roundHalfEven(y));
        m_canvas.moveTo(0, sy);
        m_canvas.lineTo(width, sy);
    }
}

void PathRenderer::drawLevelBackdrop(const LevelBackdrop &backdrop)
{
    const std::uint32_t plain = m_scheme.colours.levLine;
    const std::uint32_t adjoined = m_scheme.colours.levaLine;
    for (const LevelWall &wall : backdrop.levItems) {
        if (wall.layer != backdrop.drawLayer)
            continue;
        m_canvas.setPenColour(wall.adjoined ? adjoined : plain);
        worldLine(wall.x1, wall.z1, wall.x2, wall.z2);
    }
}

void PathRenderer::drawPath(const PathDocument &document)
{
    const ColourValues &c = m_scheme.colours;
    const std::vector<PathVertex> &vertices = document.vertexList();
    const int count = document.count();

    m_canvas.setPenMode(PenMode::Copy);
    m_canvas.setPenWidth(1);
    m_canvas.setBrushStyle(BrushStyle::Clear);

    for (int i = 0; i + 1 < count; ++i) {
        const PathVertex &a = vertices[i];
        const PathVertex &b = vertices[i + 1];
        setLegColour(a.gradiated ? c.gLine : c.sLine);
        if (!a.isBezier)
            worldLine(a.x, a.z, b.x, b.z);
        else
            drawBezierLeg(a, b);
    }

    m_canvas.setPenColour(c.vertex);
    m_canvas.setPenWidth(1);
    m_canvas.setBrushStyle(BrushStyle::Clear);
    m_canvas.setFontColour(m_scheme.fontColour);

    // How far a vertex's markers and number reach from its point: the heading tick and the
    // circle to the left and top, the number (never wider than that of the last vertex) to the
    // right and bottom. Vertices further outside draw nothing.
    const double reach = HeadingLength + 2;
    const double textRight = std::max<double>(reach, m_canvas.textWidth(QString::number(count)));
    const double textBottom = std::max<double>(reach, m_canvas.textHeight());

    for (int i = 0; i < count; ++i) {
        const PathVertex &v = vertices[i];
        const double fx = m_view.screenXExact(v.x);
        const double fy = m_view.screenYExact(v.z);
        if (!boxVisible(fx - reach, fy - reach, fx + textRight, fy + textBottom))
            continue;
        const int sx = static_cast<int>(fx);
        const int sy = static_cast<int>(fy);
        if (i == 0) {
            m_canvas.setBrushStyle(BrushStyle::Solid);
            m_canvas.setBrushColour(c.fVertex);
            m_canvas.ellipse(sx - EndDotRadius, sy - EndDotRadius, sx + EndDotRadius,
                             sy + EndDotRadius);
            m_canvas.setBrushStyle(BrushStyle::Clear);
        }
        if (i == count - 1) {
            m_canvas.setBrushStyle(BrushStyle::Solid);
            m_canvas.setBrushColour(c.lVertex);
            m_canvas.ellipse(sx - EndDotRadius, sy - EndDotRadius, sx + EndDotRadius,
                             sy + EndDotRadius);
            m_canvas.setBrushStyle(BrushStyle::Clear);
        }
        if (i == document.selectedIndex) {
            m_canvas.setBrushStyle(BrushStyle::Solid);
            m_canvas.setBrushColour(c.sVertex);
            drawHeading(sx, sy, v.yaw, HeadingLength);
            m_canvas.ellipse(sx - VertexRadius, sy - VertexRadius, sx + VertexRadius,
                             sy + VertexRadius);
        }
        m_canvas.ellipse(sx - VertexRadius, sy - VertexRadius, sx + VertexRadius,
                         sy + VertexRadius);
        m_canvas.setBrushStyle(BrushStyle::Clear);
        m_canvas.textOut(sx, sy, QString::number(i + 1));
    }
}

void PathRenderer::drawHeading(int sx, int sy, double yaw, int length)
{
    m_canvas.setPenWidth(2);
    const double a = (yaw - 90.0) * std::numbers::pi * (1.0 / 180.0);
    const double ex = sx + roundHalfEven(std::cos(a) * length);
    const double ey = sy + roundHalfEven(std::sin(a) * length);
    line(sx, sy, ex, ey); // a yaw that is not finite draws no tick
    m_canvas.setPenWidth(1);
}

void PathRenderer::drawBezierLeg(const PathVertex &a, const PathVertex &b)
{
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

    BezierParameter t(n);
    double lastX = -1.0;
    double lastY = -1.0;
    for (std::int64_t k = 0; k <= n; ++k) {
        const WorldPoint p = bezierPointAt(cp, t.t());
        const double sx = m_view.screenXExact(p.x);
        const double sy = m_view.screenYExact(p.z);
        // A dot on the pixel just set changes nothing.
        if (sx != lastX || sy != lastY) {
            pixel(sx, sy, m_legColour);
            lastX = sx;
            lastY = sy;
        }
        t.advance();
    }
}

void PathRenderer::drawRubberBand(const PathDocument &document, const RubberBand &band)
{
    if (!band.active || document.isEmpty())
        return;
    const PathVertex &last = document.vertexList().back();
    m_canvas.setPenColour(m_scheme.colours.sLine);
    m_canvas.setPenWidth(1);
    m_canvas.setPenMode(rubberBandPenMode(m_scheme.colours.background));
    worldLine(last.x, last.z, m_view.screenToWorldX(band.pointerX),
              m_view.screenToWorldZ(band.pointerY));
    m_canvas.setPenMode(PenMode::Copy);
    m_canvas.setPenColour(m_scheme.colours.vertex);
}

} // namespace kinora
