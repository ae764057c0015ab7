#pragma once

#include "document/FrameSampler.h"
#include "document/PathDocument.h"
#include "document/PathVertex.h"
#include "document/VertexSelection.h"
#include "level/LevelBackdrop.h"
#include "view/Canvas.h"
#include "view/ColourScheme.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace kinora {

// The side view's picture: the distance travelled along the path runs across, Y up. The
// distance fills the width between two margins; Y has a zoom and a centre of its own.
struct SideViewScale
{
    static constexpr int Margin = 24;
    static constexpr double MinZoom = 1.0 / 64.0;
    static constexpr double MaxZoom = 256.0;

    int width = 800;
    int height = 200;
    double yZoom = 4.0; // pixels per unit of Y
    double yCentre = 0.0; // the Y at the middle of the height

    double screenX(double distance, double total) const
    {
        const double span = width - 2.0 * Margin;
        return total > 0.0 ? Margin + distance / total * span : double(Margin);
    }
    double screenY(double y) const { return height / 2.0 - (y - yCentre) * yZoom; }
    double yAt(double screenY) const { return yCentre + (height / 2.0 - screenY) / yZoom; }
    // Zoom and centre that show lo ... hi with a margin; a single height gets a span of 32.
    void fit(double lo, double hi);
    // Zooms by factor about the screen row `row`, whose Y stays where it is.
    void zoomAbout(double factor, double row);
};

// A stretch of the path with the sector it lies in (by its Y: the one whose span holds it, else
// the nearest, as the checks choose).
struct SideStretch
{
    double from = 0.0; // distance along the path
    double to = 0.0;
    double floorY = 0.0;
    double ceilingY = 0.0;
    std::int32_t sector = 0; // the sector's index in the level file
};

// Where the path's vertices and frames lie along the side view's axis, and the sectors under it.
// Vertex i lies at the sum of the lengths of the legs before it (the lengths the information
// report adds up); a leg's frames lie evenly along its length, frame c of n steps at c / n of it,
// so a leg's frames, whose Y the export steps linearly, lie on one straight line.
class SideViewLayout
{
public:
    // legLengths: one per leg. Without a level there are no stretches; with a layer only that
    // layer's sectors count. The sectors are looked up at about `samples` points spread over the
    // whole distance.
    SideViewLayout(const std::vector<PathVertex> &vertices, const std::vector<double> &legLengths,
                   const LevelBackdrop *level = nullptr,
                   std::optional<std::int32_t> layer = std::nullopt, int samples = 600);

    double total() const { return m_starts.empty() ? 0.0 : m_starts.back(); }
    double vertexDistance(int index) const { return m_starts.at(std::size_t(index)); }
    // The distance of frame legFrame of leg (from 1); a leg of no steps has all at its start.
    double frameDistance(int leg, int legFrame) const;
    const std::vector<SideStretch> &stretches() const { return m_stretches; }
    // The lowest and highest Y of the vertices and of the stretches' floors and ceilings.
    std::pair<double, double> yRange() const { return {m_yLow, m_yHigh}; }

private:
    const std::vector<PathVertex> &m_vertices;
    std::vector<double> m_starts; // per vertex
    std::vector<SideStretch> m_stretches;
    double m_yLow = 0.0, m_yHigh = 0.0;
};

struct SideViewMarks
{
    // Frames to mark (a check's problems), in the scheme's Preview colour.
    std::vector<PathFrame> frames;
    // The preview's frame, drawn as the object marker; none while there is no preview.
    std::optional<PathFrame> current;
};

// Paints the side view on a canvas cleared in the scheme's panel colour: the floor bands (from
// each stretch's floor down, in the LEVLine colour) and ceiling bands (from its ceiling up, in
// the LEVALine colour), the legs in their top-view colours with a tick per frame where the frames
// lie at least four pixels apart, the marks, then the vertices with their numbers, the first and
// last dotted and the selected one filled as the top view draws them.
void drawSideView(Canvas &canvas, const SideViewScale &scale, const ColourScheme &scheme,
                  const PathDocument &document, const VertexSelection &selection,
                  const SideViewLayout &layout, const SideViewMarks &marks = {});

// The vertex drawn under the pointer at (x, y) (within the vertex disc), the last drawn first;
// -1 for none.
int sideViewVertexAt(const SideViewScale &scale, const PathDocument &document,
                     const SideViewLayout &layout, int x, int y);

} // namespace kinora
