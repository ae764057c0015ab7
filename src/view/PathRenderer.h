#pragma once

#include "document/FrameSampler.h"
#include "document/LegGeometry.h"
#include "document/PathDocument.h"
#include "document/PathVertex.h"
#include "document/VertexSelection.h"
#include "level/LevelBackdrop.h"
#include "view/Canvas.h"
#include "view/ColourScheme.h"
#include "view/ViewState.h"

#include <QPoint>

#include <cstdint>
#include <vector>

namespace kinora {

inline constexpr int VertexRadius = 6;
inline constexpr int EndDotRadius = 3;
// Below this zoom the vertex circles shrink with it, down to MinVertexRadius, and the end dots
// inside them with them.
inline constexpr double FullCircleZoom = 0.25;
inline constexpr int MinVertexRadius = 2;
// A path of this many vertices or more is dense enough that circles drawn over one another are
// looked for.
inline constexpr int DenseVertexCount = 2048;
inline constexpr int HeadingLength = 20;
inline constexpr int LabelGap = 2; // between a vertex's circle and its number
inline constexpr int TrailDotRadius = 2;
inline constexpr std::uint32_t ControlPointColour = 0xFFFFFF; // fixed, not part of the scheme

// The radius of the circles of the vertices (but the selected one) at a zoom, and of the end
// dots inside circles of a radius: VertexRadius and EndDotRadius from FullCircleZoom up.
int vertexRadiusAtZoom(double zoom);
int endDotRadiusFor(int vertexRadius);

// The rubber band of Add Vertex, kept by the editing code: while active and the path has a last
// vertex, a line runs from that vertex to the pointer's surface position in the inverting pen.
struct RubberBand
{
    bool active = false;
    std::int32_t pointerX = 0;
    std::int32_t pointerY = 0;

    friend bool operator==(const RubberBand &, const RubberBand &) = default;
};

// Draws one document window's picture on a canvas. The surface is ViewState::surfaceWidth x
// surfaceHeight pixels and is expected to be cleared in the scheme's panelColour already.
// Whatever lies wholly outside the surface is skipped, and lines are clipped in double before
// they are rounded, so every coordinate handed to the canvas stays small whatever the zoom and
// the world coordinates.
class PathRenderer
{
public:
    PathRenderer(Canvas &canvas, const ViewState &view, const ColourScheme &scheme);

    // Grid (when on), level backdrop (when shown and loaded), the path (when not empty) and,
    // last, the rubber band. The path's current vertex (of `selection`) is drawn selected with its
    // heading tick, the other chosen vertices filled in the same colour.
    void drawView(const PathDocument &document, const VertexSelection &selection,
                  const LevelBackdrop &backdrop, const RubberBand &band = {});

    // The two halves of drawView(): what a change of the path leaves as it is (grid and level
    // backdrop), and the path with the rubber band over it.
    void drawBackdrop(const LevelBackdrop &backdrop);
    void drawOverlay(const PathDocument &document, const VertexSelection &selection,
                     const RubberBand &band = {});

    void drawGrid();
    void drawLevelBackdrop(const LevelBackdrop &backdrop);
    void drawPath(const PathDocument &document, const VertexSelection &selection);
    // The path split for a drag of vertex `held`: everything that stays (the other vertices and
    // the legs that do not touch it), and what moves (the held vertex, its two legs and, when it
    // is selected, its handle). Drawn one over the other they give drawPath()'s picture but for
    // the order in which overlapping marks cover each other.
    void drawPathExcept(const PathDocument &document, const VertexSelection &selection, int held);
    void drawHeldVertex(const PathDocument &document, const VertexSelection &selection, int held);
    // The leg from a to the next vertex b: its two control-point pixels in white, then
    // a.steps + 1 dots in the current leg colour. With steps 0 or less only the two pixels.
    // Where the dots lie closer than a pixel they are drawn as the curve they form, and dots off
    // the surface cost nothing: the cost follows the pixels covered, not Steps.
    void drawBezierLeg(const PathVertex &a, const PathVertex &b);
    void drawHeading(int sx, int sy, double yaw, int length);
    // The selected vertex's Bézier handle, when a Bézier leg starts or ends at it: a line from
    // the vertex to the handle's end and a square there, in the SVertex colour.
    void drawBezierHandle(const PathDocument &document, const VertexSelection &selection);
    // The object at one frame of the path: the selected vertex's disc and heading tick, at the
    // frame's X and Z and along its Yaw, in the scheme's Preview colour.
    void drawFrameMarker(const PathFrame &frame);
    // The trail the object leaves behind it, the frames given oldest first: a line through
    // their X and Z and a small dot at each, in the Preview colour.
    void drawFrameTrail(const std::vector<PathFrame> &frames);
    void drawRubberBand(const PathDocument &document, const RubberBand &band);

private:
    enum class PathPart { Whole, AllButHeld, HeldOnly };
    void drawPathPart(const PathDocument &document, const VertexSelection &selection, PathPart part,
                      int held);
    // Notes, for each pixel of the surface, the last vertex of the part whose plain circle is
    // drawn there (from the surface points in m_screen); drawnAgainLater() then tells whether a
    // later one covers vertex i's circle.
    void markLastCircles(const PathDocument &document, int current, PathPart part, int held);
    bool drawnAgainLater(int i, int sx, int sy) const;
    // A line between two rounded surface points given as doubles, near the surface.
    void line(double x1, double y1, double x2, double y2);
    // A line between two world points (X, Z), clipped to the surface when they lie far out.
    void worldLine(double x1, double z1, double x2, double z2);
    // The same with the points' surface coordinates (screenXExact, screenYExact) found already.
    void worldLine(double x1, double z1, double sx1, double sy1, double x2, double z2, double sx2,
                   double sy2);
    void pixel(double sx, double sy, std::uint32_t colour);
    bool boxVisible(double left, double top, double right, double bottom) const
    {
        // Written so that a NaN anywhere makes the box invisible.
        return right >= 0.0 && left < m_width && bottom >= 0.0 && top < m_height;
    }
    void setLegColour(std::uint32_t colour);
    WorldPoint toScreen(const WorldPoint &world) const;
    // Dots first ... last (of n steps) of the curve cp.
    void drawDots(const BezierControlPoints &cp, std::int64_t n, std::int64_t first,
                  std::int64_t last);

    Canvas &m_canvas;
    const ViewState &m_view;
    const ColourScheme &m_scheme;
    std::uint32_t m_legColour = 0;
    std::vector<QPoint> m_dots; // a leg's dots, handed to the canvas in one call
    std::vector<int> m_lastCircle; // see markLastCircles()
    std::vector<WorldPoint> m_screen; // a dense path's surface points (x, z: across, down)
    double m_width;
    double m_height;
};

} // namespace kinora
