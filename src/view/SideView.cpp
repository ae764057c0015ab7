/*
 * Lays a path out as distance travelled against Y, paints that picture and finds the vertex under
 * a point in it. SideViewLayout turns the leg lengths into running distances and samples the level
 * along them into stretches of floor and ceiling, and SideViewScale maps distance and Y to pixels.
 * Drawing and hit testing must be given the same scale and layout to agree. The layout is a
 * snapshot that also refers back to the caller's vertices, so a changed path needs a new one.
 */
#include "view/SideView.h"

#include "level/LevelHeights.h"
#include "level/SectorIndex.h"
#include "view/PathRenderer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kinora {

namespace {

// Coordinates handed to the canvas stay within this, whatever the zoom.
constexpr double ScreenLimit = 1e6;

// The tests are negated so that NaN, which fails both comparisons, leaves by the first branch
// instead of reaching the cast. Flooring keeps columns even across zero: -0.5 gives -1, where a
// plain cast would give 0.
int screenInt(double v)
{
    if (!(v > -ScreenLimit))
        return int(-ScreenLimit);
    if (!(v < ScreenLimit))
        return int(ScreenLimit);
    return static_cast<int>(std::floor(v));
}

} // namespace

void SideViewScale::fit(double lo, double hi)
{
    // An unusable range becomes the single height 0, which the next test then widens.
    if (!std::isfinite(lo) || !std::isfinite(hi) || hi < lo) {
        lo = 0.0;
        hi = 0.0;
    }
    // A span of zero would divide by zero below. At height 200 the widened span of 32 gives (200 -
    // 48) / 32 = 4.75 pixels per unit.
    if (hi - lo < 1e-9) {
        lo -= 16.0;
        hi += 16.0;
    }
    const double usable = std::max(1.0, height - 2.0 * Margin);
    // The clamp wins over the fit: at height 200 a range taller than 152 * 64 = 9728 units runs
    // past the margins, still centred.
    yZoom = std::clamp(usable / (hi - lo), MinZoom, MaxZoom);
    yCentre = (lo + hi) / 2.0;
}

void SideViewScale::zoomAbout(double factor, double row)
{
    // Y must be read before yZoom changes. With height 200, zoom 4, centre 0 and row 50, y is
    // 12.5; factor 2 makes the zoom 8 and the centre 12.5 - 50 / 8 = 6.25, and row 50 still shows
    // 12.5.
    const double y = yAt(row);
    yZoom = std::clamp(yZoom * factor, MinZoom, MaxZoom);
    // The row keeps showing y.
    yCentre = y - (height / 2.0 - row) / yZoom;
}

// Keeps a reference to vertices, not a copy, so the vector must outlive the layout;
// frameDistance() reads the step counts from it.
SideViewLayout::SideViewLayout(const std::vector<PathVertex> &vertices,
                               const std::vector<double> &legLengths, const LevelBackdrop *level,
                               std::optional<std::int32_t> layer, int samples)
    : m_vertices(vertices)
{
    m_starts.reserve(vertices.size());
    double at = 0.0;
    // Each start is stored before its own leg is added: lengths 10 and 30 give starts 0, 10 and
    // 40, the last being the total. A missing or non-finite length counts as 0, so the starts stay
    // finite.
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        m_starts.push_back(at);
        if (i < legLengths.size() && std::isfinite(legLengths[i]))
            at += legLengths[i];
    }
    bool first = true;
    // The first finite value replaces both bounds, otherwise their initial 0 would stretch the
    // range of a path lying far from Y 0.
    const auto widen = [&](double y) {
        if (!std::isfinite(y))
            return;
        m_yLow = first ? y : std::min(m_yLow, y);
        m_yHigh = first ? y : std::max(m_yHigh, y);
        first = false;
    };
    for (const PathVertex &v : vertices)
        widen(v.y);
    if (!level || vertices.empty())
        return;

    const SectorIndex index(*level, layer);
    std::vector<std::uint32_t> found;
    const double total = this->total();
    // A path of no length gets one sample, at its first stretch of axis, which also avoids
    // dividing by a total of 0.
    const int count = total > 0.0 ? std::max(2, samples) : 1;
    const double step = count > 1 ? total / (count - 1) : 0.0;
    bool previousFound = false; // whether the sample before this one lay in a sector
    for (int k = 0; k < count; ++k) {
        const double s = step * k;
        // The leg whose stretch of the axis holds s, and its frame nearest to s.
        const auto it = std::upper_bound(m_starts.begin(), m_starts.end(), s);
        // upper_bound finds the first start beyond s, so the one before it is the last start at or
        // below s. Legs of no length are thereby passed over, and s at the total lands on the last
        // vertex, which has no leg to sample.
        std::size_t leg = std::size_t(std::max<std::ptrdiff_t>(0, (it - m_starts.begin()) - 1));
        FramePosition p {vertices[leg].x, vertices[leg].y, vertices[leg].z};
        if (leg + 1 < vertices.size() && vertices[leg].steps > 0) {
            const double length = m_starts[leg + 1] - m_starts[leg];
            const int steps = vertices[leg].steps;
            // On a leg of length 30 with 6 steps, 12 units in gives 2.4 and so frame 2. The sector
            // is thus looked up at a frame's position, not between frames.
            const double c = length > 0.0 ? std::round((s - m_starts[leg]) / length * steps) : 0.0;
            p = LegSampler(vertices[leg], vertices[leg + 1])
                    .position(static_cast<int>(std::clamp(c, 0.0, double(steps))));
        }
        index.sectorsAt(p.x, p.z, found);
        bool inside = false;
        const LevelSector *sector = sectorForHeight(*level, found, p.y, inside);
        // Where no sector lies under the path there is no band, and the next one starts anew.
        const bool extends = sector && previousFound && m_stretches.back().sector == sector->index;
        previousFound = sector != nullptr;
        if (!sector)
            continue;
        // A sample stands for half a step to either side: with total 100 and 5 samples, the one at
        // 25 covers 12.5 to 37.5. The last is pinned to the total so that rounding leaves no gap.
        const double from = std::max(0.0, s - step / 2.0);
        const double to = k + 1 == count ? total : std::min(total, s + step / 2.0);
        if (extends) {
            m_stretches.back().to = to;
            continue;
        }
        m_stretches.push_back(
            {from, to, sectorFloorY(*sector), sectorCeilingY(*sector), sector->index});
        widen(sectorFloorY(*sector));
        widen(sectorCeilingY(*sector));
    }
}

// Leg n starts at vertex n - 1; a leg below 1 is taken as the first and one past the end gives the
// total. With starts 0, 10 and 40, frame 3 of 6 in leg 2 lies at 10 + 30 * 0.5 = 25.
double SideViewLayout::frameDistance(int leg, int legFrame) const
{
    const auto k = static_cast<std::size_t>(std::max(leg - 1, 0));
    if (k >= m_starts.size())
        return total();
    if (k + 1 >= m_starts.size() || m_vertices[k].steps <= 0)
        return m_starts[k];
    return m_starts[k]
        + (m_starts[k + 1] - m_starts[k]) * (double(legFrame) / double(m_vertices[k].steps));
}

// Later shapes cover earlier ones, so the order of the blocks matters. The layout must hold at
// least document.count() vertices, as vertexDistance() throws for an index beyond its own.
void drawSideView(Canvas &canvas, const SideViewScale &scale, const ColourScheme &scheme,
                  const PathDocument &document, const VertexSelection &selection,
                  const SideViewLayout &layout, const SideViewMarks &marks)
{
    const ColourValues &c = scheme.colours;
    const double total = layout.total();
    canvas.setPenMode(PenMode::Copy);
    canvas.setPenWidth(1);

    // Floors and ceilings.
    canvas.setBrushStyle(BrushStyle::Solid);
    for (const SideStretch &s : layout.stretches()) {
        // Without length there is no axis to divide, so the band fills the width. The extra column
        // on the right keeps rounding from opening a gap between neighbouring bands.
        const int left = total > 0.0 ? screenInt(scale.screenX(s.from, total)) : 0;
        const int right = total > 0.0 ? screenInt(scale.screenX(s.to, total)) + 1 : scale.width;
        const int floorRow = screenInt(scale.screenY(s.floorY));
        const int ceilingRow = screenInt(scale.screenY(s.ceilingY));
        // A floor below the view has nothing to show; one above it is cut to row -1, which keeps
        // the band's edge out of sight.
        if (floorRow < scale.height) {
            canvas.setPenColour(c.levelLine);
            canvas.setBrushColour(c.levelLine);
            canvas.rectangle(left, std::max(floorRow, -1), right, scale.height + 1);
        }
        if (ceilingRow >= 0) {
            canvas.setPenColour(c.adjoinedLevelLine);
            canvas.setBrushColour(c.adjoinedLevelLine);
            canvas.rectangle(left, -1, right, std::min(ceilingRow, scale.height) + 1);
        }
    }
    canvas.setBrushStyle(BrushStyle::Clear);

    const std::vector<PathVertex> &vertices = document.vertexList();
    const int count = document.count();
    // Legs: their frames' Y is stepped linearly and their distance evenly, so each is a line.
    for (int i = 0; i + 1 < count; ++i) {
        const PathVertex &a = vertices[std::size_t(i)];
        const PathVertex &b = vertices[std::size_t(i) + 1];
        if (a.steps < 0)
            continue;
        canvas.setPenColour(a.gradiated ? c.gradiatedLine : c.standardLine);
        const double x0 = scale.screenX(layout.vertexDistance(i), total);
        const double x1 = scale.screenX(layout.vertexDistance(i + 1), total);
        canvas.moveTo(screenInt(x0), screenInt(scale.screenY(a.y)));
        canvas.lineTo(screenInt(x1), screenInt(scale.screenY(b.y)));
        if (a.steps > 0) {
            const double dx = (x1 - x0) / a.steps;
            // Pixels per frame; the sign is opposite to the screen's, which hypot ignores. A level
            // leg 120 pixels wide gets ticks at 30 steps (4 pixels each) but not at 31.
            const double dy = (b.y - a.y) / a.steps * scale.yZoom;
            if (std::hypot(dx, dy) >= 4.0) {
                const LegStep y(a.y, b.y, a.steps);
                for (int f = 0; f <= a.steps; ++f) {
                    const double fx = x0 + dx * f;
                    if (fx < -1 || fx > scale.width + 1)
                        continue;
                    // A short tick across the line at each frame.
                    const int fy = screenInt(scale.screenY(y.at(f)));
                    canvas.moveTo(screenInt(fx), fy - 2);
                    canvas.lineTo(screenInt(fx), fy + 3);
                }
            }
        }
    }

    // Marked frames: a cross each.
    canvas.setPenColour(c.preview);
    for (const PathFrame &f : marks.frames) {
        const int x = screenInt(scale.screenX(layout.frameDistance(f.leg, f.legFrame), total));
        const int y = screenInt(scale.screenY(f.position.y));
        if (x < -4 || x > scale.width + 4 || y < -4 || y > scale.height + 4)
            continue;
        canvas.moveTo(x - 3, y - 3);
        canvas.lineTo(x + 4, y + 4);
        canvas.moveTo(x + 3, y - 3);
        canvas.lineTo(x - 4, y + 4);
    }

    // Vertices as the top view draws them.
    canvas.setPenColour(c.standardLine);
    canvas.setFontColour(scheme.fontColour);
    for (int i = 0; i < count; ++i) {
        const PathVertex &v = vertices[std::size_t(i)];
        const int sx = screenInt(scale.screenX(layout.vertexDistance(i), total));
        const int sy = screenInt(scale.screenY(v.y));
        // The wider allowance to the left and above keeps a vertex whose disc is out of view while
        // its number, written from the centre, may still show.
        if (sx < -VertexRadius - 40 || sx > scale.width + VertexRadius || sy < -VertexRadius - 20
            || sy > scale.height + VertexRadius)
            continue;
        // A lone vertex is both first and last and takes the first one's colour.
        if (i == 0 || i == count - 1) {
            canvas.setBrushStyle(BrushStyle::Solid);
            canvas.setBrushColour(i == 0 ? c.firstVertex : c.lastVertex);
            canvas.ellipse(sx - EndDotRadius, sy - EndDotRadius, sx + EndDotRadius,
                           sy + EndDotRadius);
            canvas.setBrushStyle(BrushStyle::Clear);
        }
        if (i == selection.current()) {
            canvas.setBrushStyle(BrushStyle::Solid);
            canvas.setBrushColour(c.selectedVertex);
        }
        canvas.ellipse(sx - VertexRadius, sy - VertexRadius, sx + VertexRadius, sy + VertexRadius);
        // Back to a clear brush, or the vertices after the selected one would be filled too.
        canvas.setBrushStyle(BrushStyle::Clear);
        canvas.textOut(sx, sy, QString::number(i + 1));
    }

    // The preview's frame.
    if (marks.current) {
        const PathFrame &f = *marks.current;
        const int x = screenInt(scale.screenX(layout.frameDistance(f.leg, f.legFrame), total));
        const int y = screenInt(scale.screenY(f.position.y));
        canvas.setPenColour(c.preview);
        canvas.setBrushStyle(BrushStyle::Solid);
        canvas.setBrushColour(c.preview);
        canvas.ellipse(x - VertexRadius, y - VertexRadius, x + VertexRadius, y + VertexRadius);
        canvas.setBrushStyle(BrushStyle::Clear);
    }
}

int sideViewVertexAt(const SideViewScale &scale, const PathDocument &document,
                     const SideViewLayout &layout, int x, int y)
{
    // Runs against the drawing order, so where discs overlap the topmost vertex is picked. An
    // empty document falls through to -1.
    for (int i = document.count() - 1; i >= 0; --i) {
        const double sx = scale.screenX(layout.vertexDistance(i), layout.total());
        const double sy = scale.screenY(document.vertex(i).y);
        if (std::hypot(sx - x, sy - y) <= VertexRadius)
            return i;
    }
    return -1;
}

} // namespace kinora
