/*
 * Software rendering of a level into a colour buffer with a depth for each pixel. SceneGeometry
 * turns sectors into flat polygons once; SceneProjection then carries points into the camera's
 * axes and onto the picture. Solid drawing takes a polygon through near-plane clipping, projection
 * and scanline filling, and a pixel is written only where it is nearer than the depth stored
 * there. Path lines and points read those depths without writing them, so solid surfaces have to
 * be drawn first to hide them, while the wireframe ignores depth altogether. Picking uses the
 * projection alone and needs no picture.
 */
#include "view/SceneRenderer.h"

#include "common/Angles.h"
#include "common/Error.h"
#include "common/PortableMath.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <unordered_map>

namespace kinora {

namespace {

// Scales level distances to texels: a wall 4 units long spans 32 texels.
constexpr double TexelsPerUnit = 8.0;
// The cleared depth. Any finite depth compares less, so the first surface over a pixel passes the
// depth test.
constexpr float Far = std::numeric_limits<float>::infinity();

EyePoint add(const EyePoint &a, const EyePoint &b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

EyePoint sub(const EyePoint &a, const EyePoint &b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

EyePoint times(const EyePoint &a, double k)
{
    return {a.x * k, a.y * k, a.z * k};
}

double dot(const EyePoint &a, const EyePoint &b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

EyePoint cross(const EyePoint &a, const EyePoint &b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

std::uint32_t shade(std::uint32_t argb, double k)
{
    k = std::clamp(k, 0.0, 1.0);
    const auto c = [&](int shift) {
        return std::uint32_t(std::lround(double((argb >> shift) & 0xff) * k)) << shift;
    };
    return 0xff000000u | c(16) | c(8) | c(0);
}

// The part of a sector's floor outline that a point lies in: an odd number of crossings.
bool insideOutline(const std::vector<std::array<EyePoint, 2>> &edges, double x, double z)
{
    bool inside = false;
    for (const auto &e : edges) {
        const EyePoint &a = e[0];
        const EyePoint &b = e[1];
        // One end counts as above only when strictly greater, so a corner lying exactly at z is
        // not counted twice by the two edges that pass through it. Edges of constant z fail the
        // test, which keeps the division below from having a zero divisor.
        if ((a.z > z) != (b.z > z)) {
            const double cx = a.x + (z - a.z) * (b.x - a.x) / (b.z - a.z);
            // Only crossings on the +x side of the point count; they form the ray whose parity is
            // taken.
            if (cx > x)
                inside = !inside;
        }
    }
    return inside;
}

// Maps light 0..31 linearly to 0.25..1.0, so that the darkest sector still shows: 0 gives 0.25, 31
// gives 1.0.
double lightFactor(int light)
{
    return 0.25 + 0.75 * double(light) / 31.0;
}

// The most walls a sector may have for each wall's side to be tested against the whole outline
// (a test that costs the square of the count).
constexpr std::size_t MaxTestedOutline = 4096;

// Flat colours of the surfaces without a texture.
constexpr std::uint32_t WallColour = 0xffb4b0a8;
constexpr std::uint32_t StepColour = 0xff9aa6b4;
constexpr std::uint32_t FloorColour = 0xff8c7c62;
constexpr std::uint32_t CeilingColour = 0xff707c88;

// A line of the picture after projection, its top end first.
struct ScreenEdge
{
    double x0, y0, x1, y1;
};

// A point in the camera's axes (across, up, ahead).
using CameraPoint = EyePoint;

// Orders points by x, then y, then z. It gives clipAndProject a starting end that depends on the
// coordinates alone and not on the direction an edge was listed in.
bool lexLess(const CameraPoint &a, const CameraPoint &b)
{
    if (a.x != b.x)
        return a.x < b.x;
    if (a.y != b.y)
        return a.y < b.y;
    return a.z < b.z;
}

// The outline's edges cut to the part in front of the near plane and projected; where the cut
// opens the outline, it is closed along the near plane. Each edge is cut from the same end
// whichever way it runs, so that neighbouring surfaces meet without a gap.
void clipAndProject(const SceneProjection &projection, const CameraPoint &planeNormal,
                    const std::vector<std::array<CameraPoint, 2>> &edges,
                    std::vector<ScreenEdge> &out)
{
    out.clear();
    const double near = SceneProjection::Near;
    const double f = projection.focal(), cx = projection.centreX(), cy = projection.centreY();
    // Kept between calls for its capacity; it has to be cleared each time, or cuts of the previous
    // polygon would join this one.
    thread_local std::vector<CameraPoint> cuts;
    cuts.clear();
    const auto addEdge = [&](const CameraPoint &a, const CameraPoint &b) {
        ScreenEdge e {cx + f * a.x / a.z, cy - f * a.y / a.z, cx + f * b.x / b.z,
                      cy - f * b.y / b.z};
        // A horizontal edge crosses no scanline, and scanOutline would divide by its zero height.
        // Coordinates that overflowed are dropped before they reach the sorting there.
        if (e.y0 == e.y1 || !std::isfinite(e.x0) || !std::isfinite(e.x1) || !std::isfinite(e.y0)
            || !std::isfinite(e.y1))
            return;
        // scanOutline counts on y0 < y1, both for its range test and for the extent of the
        // outline.
        if (e.y0 > e.y1) {
            std::swap(e.x0, e.x1);
            std::swap(e.y0, e.y1);
        }
        out.push_back(e);
    };
    for (const auto &edge : edges) {
        CameraPoint a = edge[0], b = edge[1];
        // Two polygons that share an edge may list it in opposite directions. Starting from the
        // same end makes the rounding of the cut, and so the projected edge, identical for both.
        if (lexLess(b, a))
            std::swap(a, b);
        const bool aIn = a.z >= near, bIn = b.z >= near;
        if (!aIn && !bIn)
            continue;
        if (aIn != bIn) {
            // The ends lie on opposite sides of the near plane, so the divisor is not zero. With
            // a.z = -1, b.z = 1 and near = 0.01, t = 1.01 / 2 = 0.505.
            const double t = (near - a.z) / (b.z - a.z);
            const CameraPoint cut {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), near};
            (aIn ? b : a) = cut;
            // A closed loop passes through the near plane an even number of times, so the
            // collected cuts can be taken in pairs.
            cuts.push_back(cut);
        }
        addEdge(a, b);
    }
    if (cuts.size() < 2)
        return;
    // The cut points lie on the line where the surface meets the near plane.
    const double lx = planeNormal.y, ly = -planeNormal.x;
    // Within the near plane z is fixed, so the surface's line runs at right angles to the normal's
    // (x, y), which is the direction (lx, ly). For a floor seen by a level camera, normal (0, 1,
    // 0), this sorts the cuts from left to right.
    std::sort(cuts.begin(), cuts.end(), [&](const CameraPoint &p, const CameraPoint &q) {
        return p.x * lx + p.y * ly < q.x * lx + q.y * ly;
    });
    // By the odd-even rule the surface lies between the first and second cut, the third and
    // fourth, and so on. The stretches between those pairs are openings and get no closing edge.
    for (std::size_t i = 0; i + 1 < cuts.size(); i += 2)
        addEdge(cuts[i], cuts[i + 1]);
}

// The pixels an outline covers, scanline by scanline: span(y, x0, x1) for each run of pixels
// whose centres lie inside (x1 past the last).
template<typename Span>
void scanOutline(const std::vector<ScreenEdge> &edges, int width, int height, Span &&span)
{
    // front() below needs at least one edge; a polygon whose edges were all dropped covers no
    // pixel.
    if (edges.empty())
        return;
    double top = edges.front().y0, bottom = edges.front().y1;
    for (const ScreenEdge &e : edges) {
        top = std::min(top, e.y0);
        bottom = std::max(bottom, e.y1);
    }
    // Cut to the picture before any conversion, so that no far coordinate overflows an int.
    const int first = int(std::clamp(std::ceil(top - 0.5), 0.0, double(height)));
    const int last = int(std::clamp(std::ceil(bottom - 0.5), 0.0, double(height))) - 1;
    thread_local std::vector<double> xs;
    for (int y = first; y <= last; ++y) {
        const double yc = y + 0.5;
        xs.clear();
        // An edge owns its top end but not its bottom end. Where two edges join at a scanline's
        // centre the count of crossings therefore stays even for a closed outline, which the
        // pairing below depends on.
        for (const ScreenEdge &e : edges)
            if (e.y0 <= yc && yc < e.y1)
                xs.push_back(e.x0 + (yc - e.y0) * (e.x1 - e.x0) / (e.y1 - e.y0));
        std::sort(xs.begin(), xs.end());
        for (std::size_t i = 0; i + 1 < xs.size(); i += 2) {
            // The same centre rule as for rows: crossings at 3.2 and 6.5 give x0 = 3 and x1 = 6,
            // so pixels 3, 4 and 5 are filled. Pixel 6, whose centre is exactly on the right
            // crossing, goes to the neighbour that starts there.
            const int x0 = int(std::clamp(std::ceil(xs[i] - 0.5), 0.0, double(width)));
            const int x1 = int(std::clamp(std::ceil(xs[i + 1] - 0.5), 0.0, double(width)));
            if (x0 < x1)
                span(y, x0, x1);
        }
    }
}

// A plane in the camera's axes, as its pixels are drawn: for the pixel's ray d (across, up,
// focal length ahead), the ray meets the plane at t = distance / (normal . d), and lies
// t * focal ahead.
struct CameraPlane
{
    // The level normal expressed in camera axes; its sign is chosen together with that of
    // `distance`, and the two may only be flipped together.
    CameraPoint normal;
    double distance = 0.0; // normal . (point of the plane - camera), negative when facing it
};

// The cast truncates towards zero, so negative fractions need one step down: -1.5 casts to -1 and
// becomes -2, while -2.0 stays -2. The value must fit a long long.
long long floorToInt(double v)
{
    const auto i = static_cast<long long>(v);
    return i - (v < double(i) ? 1 : 0);
}

// Repeats a texture by bringing any texel coordinate into 0..size - 1; `size` must be above zero.
// Powers of two use a mask, which is right for negatives too: -1 with size 64 gives 63. Otherwise
// the remainder can be negative and is lifted: -1 with size 48 gives 47.
int wrap(long long v, int size)
{
    if ((size & (size - 1)) == 0)
        return int(v & (size - 1));
    const long long m = v % size;
    return int(m < 0 ? m + size : m);
}

// Buffers that fillPlanar keeps from one polygon to the next, so that their memory is reused.
struct PolygonScratch
{
    std::vector<std::array<CameraPoint, 2>> edges;
    std::vector<ScreenEdge> screen;
};

// Fills a flat polygon (its outline's edges in the level) with hidden surfaces. `colourAt`
// gives a pixel's colour from the point where its ray meets the plane (in the level); it returns
// 0 for a pixel left as it is.
template<typename ColourAt>
void fillPlanar(ScenePicture &picture, const SceneProjection &projection,
                const std::vector<std::array<EyePoint, 2>> &edges, EyePoint normal, double offset,
                bool twoSided, ColourAt &&colourAt)
{
    const EyeCamera &cam = projection.camera();
    CameraPlane plane;
    plane.normal = {dot(normal, cam.right), dot(normal, cam.up), dot(normal, cam.forward)};
    // Negative while the camera is on the side the normal points to. For a floor at y = 0 and a
    // camera at y = 2 it is 0 - 2 = -2.
    plane.distance = offset - dot(normal, cam.position);
    // A camera behind the plane sees nothing of a one-sided surface, and a camera within the plane
    // sees it edge on, without area. For a two-sided one, negating normal and distance describes
    // the same plane facing the camera, so the code below has one sign to deal with.
    if (plane.distance >= 0.0) {
        if (!twoSided || plane.distance == 0.0)
            return;
        plane.normal = times(plane.normal, -1.0);
        plane.distance = -plane.distance;
    }
    thread_local PolygonScratch scratch;
    scratch.edges.clear();
    bool anyAhead = false;
    for (const auto &e : edges) {
        const CameraPoint a = projection.toCamera(e[0]), b = projection.toCamera(e[1]);
        anyAhead = anyAhead || a.z >= SceneProjection::Near || b.z >= SceneProjection::Near;
        scratch.edges.push_back({a, b});
    }
    // Wholly behind the near plane, so clipping would leave no edges.
    if (!anyAhead)
        return;
    clipAndProject(projection, plane.normal, scratch.edges, scratch.screen);
    const double f = projection.focal(), cx = projection.centreX(), cy = projection.centreY();
    const int width = picture.width();
    std::uint32_t *colours = picture.colours();
    float *depths = picture.depths();
    const CameraPoint &n = plane.normal;
    scanOutline(scratch.screen, width, picture.height(), [&](int y, int x0, int x1) {
        // Measured to the pixel's centre and upwards, while picture rows grow downwards.
        const double dy = cy - (y + 0.5);
        // normal . d for the first pixel of the run. Only the across part of d changes along a
        // row, by 1 per pixel, so adding n.x in the loop replaces the full product.
        double nd = n.x * (x0 + 0.5 - cx) + n.y * dy + n.z * f;
        std::size_t i = std::size_t(y) * std::size_t(width) + std::size_t(x0);
        for (int x = x0; x < x1; ++x, ++i, nd += n.x) {
            // `distance` is negative here, so only a negative nd gives an intersection ahead; zero
            // means a ray parallel to the plane.
            if (nd >= 0.0)
                continue;
            // For a floor 2 below a level camera, focal length 100, a pixel 50 rows below the
            // centre has nd = -50, so t = -2 / -50 = 0.04 and the depth is 0.04 * 100 = 4.
            const double t = plane.distance / nd;
            const auto depth = static_cast<float>(t * f);
            // Written as a negation so that a NaN depth is rejected as well. At equal depth the
            // surface drawn earlier stays.
            if (!(depth < depths[i]))
                continue;
            // Asked for only after the depth test, so hidden pixels cost no texture lookup.
            const std::uint32_t c = colourAt(t, x + 0.5 - cx, dy);
            // Depth is left alone as well, so a surface behind a see-through pixel appears whether
            // it is drawn before or after.
            if (!c)
                continue;
            colours[i] = c;
            depths[i] = depth;
        }
    });
}

} // namespace

ScenePicture::ScenePicture(int width, int height, std::uint32_t clearColour)
    : m_width(std::max(1, width))
    , m_height(std::max(1, height))
    , m_image(m_width, m_height, QImage::Format_RGB32)
    , m_depth(std::size_t(m_width) * std::size_t(m_height), Far)
{
    // QImage reports a failed allocation by being null instead of throwing, so this has to come
    // before the pixels are first touched.
    if (m_image.isNull())
        throw Error("there is not enough memory for a picture of " + std::to_string(m_width) + " x "
                    + std::to_string(m_height) + " pixels");
    std::fill_n(colours(), std::size_t(m_width) * std::size_t(m_height), clearColour);
}

// Builds the lit palette first, then for each sector its outline, its share of the bounds, its
// wall pieces, and last its floor and ceiling. The polygons keep pointers into `art`, not copies
// of its textures.
SceneGeometry::SceneGeometry(const LevelScene &scene, const LevelArt *art)
{
    // Textures hold palette indices, so without a palette they can't be shown. The lit palette
    // then stays empty, textureOf returns null, and each polygon falls back to its flat colour.
    const bool textures = art && art->palette;
    if (textures) {
        m_litPalette.resize(std::size_t(ColourMap::LightLevels) * 256);
        for (int light = 0; light < ColourMap::LightLevels; ++light)
            for (int i = 0; i < 256; ++i)
                m_litPalette[std::size_t(light) * 256 + std::size_t(i)] = art->colourMap
                    ? art->palette->colours[art->colourMap->shade(light, std::uint8_t(i))]
                    : shade(art->palette->colours[std::size_t(i)], lightFactor(light));
    }
    // Null for a negative or too large texture number and for a slot that holds no texture; the
    // polygon is then drawn flat.
    const auto textureOf = [&](const SurfaceTexture &s) -> const GameTexture * {
        if (!textures || s.texture < 0 || std::size_t(s.texture) >= art->textures.size())
            return nullptr;
        const auto &t = art->textures[std::size_t(s.texture)];
        return t ? &*t : nullptr;
    };
    // `adjoin` names a sector by its index field, which need not be its position in the list. If
    // two sectors carry the same index, emplace keeps the first.
    std::unordered_map<std::int32_t, std::size_t> byIndex;
    for (std::size_t i = 0; i < scene.sectors.size(); ++i)
        byIndex.emplace(scene.sectors[i].index, i);
    // Horizontal and of unit length (0.36 + 0.64 = 1), so its product with a wall's normal stays
    // within -1..1.
    const EyePoint lightDirection {0.6, 0.0, 0.8};
    for (std::size_t si = 0; si < scene.sectors.size(); ++si) {
        const SceneSector &s = scene.sectors[si];
        // Altitudes grow downwards and y grows upwards, hence the change of sign: an altitude of
        // -10 is y = 10.
        const double floorY = 0.0 - s.floorAltitude;
        const double ceilingY = 0.0 - s.ceilingAltitude;
        std::vector<std::array<EyePoint, 2>> outline;
        outline.reserve(s.walls.size());
        for (const SceneWall &w : s.walls) {
            // `left` and `right` index this sector's own vertices and must be valid positions in
            // them.
            const LevelVertex &l = s.vertices[std::size_t(w.left)];
            const LevelVertex &r = s.vertices[std::size_t(w.right)];
            outline.push_back({EyePoint {l.x, 0.0, l.z}, EyePoint {r.x, 0.0, r.z}});
        }
        // Without walls there is no outline, so the sector adds neither bounds nor a floor or
        // ceiling.
        if (outline.empty())
            continue;
        for (const auto &e : outline)
            for (const EyePoint &p : e) {
                // Ordered explicitly because a sector's ceiling may lie below its floor.
                const double low = std::min(floorY, ceilingY), high = std::max(floorY, ceilingY);
                // The members start at 1 and 0, min above max, which marks the box as empty. The
                // first point sets both corners; later points only widen the box.
                if (m_min.x > m_max.x) {
                    m_min = {p.x, low, p.z};
                    m_max = {p.x, high, p.z};
                    continue;
                }
                m_min = {std::min(m_min.x, p.x), std::min(m_min.y, low), std::min(m_min.z, p.z)};
                m_max = {std::max(m_max.x, p.x), std::max(m_max.y, high), std::max(m_max.z, p.z)};
            }
        // Adds one upright rectangle over the wall from `bottom` to `top`. Callers pass their
        // height ranges untested, because a range that is empty or upside down adds nothing.
        const auto addWall
            = [&](const SceneWall &w, const std::array<EyePoint, 2> &e, double bottom, double top,
                  const SurfaceTexture &surface, ScenePolygon::Kind kind, bool seeThrough) {
                  if (!(top > bottom))
                      return;
                  const double dx = e[1].x - e[0].x, dz = e[1].z - e[0].z;
                  const double length = std::hypot(dx, dz);
                  // A wall without length has no direction, and the divisions below would fail on
                  // it.
                  if (!(length > 0.0))
                      return;
                  ScenePolygon p;
                  p.kind = kind;
                  p.sector = std::int32_t(si);
                  const EyePoint a {e[0].x, bottom, e[0].z}, b {e[1].x, bottom, e[1].z};
                  const EyePoint c {e[1].x, top, e[1].z}, d {e[0].x, top, e[0].z};
                  // One closed loop: along the bottom, up, back along the top and down.
                  p.edges = {{a, b}, {b, c}, {c, d}, {d, a}};
                  // Facing into the sector: the side of the wall that the sector lies on, which
                  // the game's levels keep on the right of LEFT to RIGHT. Where the outline is
                  // small enough to test, the side is found by a point just off the wall's middle.
                  EyePoint normal {dz / length, 0.0, -dx / length};
                  // One hundredth of the wall's length, at most 0.01, so that the point beside a
                  // very short wall doesn't step across a narrow part of the sector: a wall 0.5
                  // long is tested 0.005 away.
                  const double probe = std::min(0.01, length * 0.01);
                  const double mx = (e[0].x + e[1].x) / 2.0, mz = (e[0].z + e[1].z) / 2.0;
                  if (outline.size() <= MaxTestedOutline
                      && !insideOutline(outline, mx + normal.x * probe, mz + normal.z * probe))
                      normal = times(normal, -1.0);
                  p.normal = normal;
                  // The bottom corner `a` serves for the whole plane, since the normal is at right
                  // angles to both the wall's length and the vertical.
                  p.offset = dot(normal, a);
                  const EyePoint along {dx / length, 0.0, dz / length};
                  // A negative scale makes u run from right to left along the wall.
                  const double flip = (w.flags & WallFlipsHorizontally) ? -1.0 : 1.0;
                  p.uAxis = times(along, TexelsPerUnit * flip);
                  // Together with uAxis this makes u = 8 * flip * (distance from the left end +
                  // offsetX). Three units along a wall with offsetX = 2, u is 8 * 5 = 40, or -40
                  // when flipped.
                  p.uOrigin = TexelsPerUnit * flip * (surface.offsetX - dot(along, e[0]));
                  p.vAxis = {0.0, TexelsPerUnit, 0.0};
                  // v starts from the bottom of this piece, so an upper step is measured from its
                  // own lower edge and not from the sector's floor.
                  p.vOrigin = TexelsPerUnit * (surface.offsetY - bottom);
                  p.texture = textureOf(surface);
                  p.seeThrough = seeThrough;
                  // The sum can leave the range that litPalette has rows for, so it is clamped
                  // before narrowing: 28 + 10 gives 31, and 5 - 12 gives 0.
                  p.light = std::uint8_t(std::clamp(s.ambient + w.light, 0, 31));
                  // Between 0.7 and 1.0 by direction, so that untextured walls meeting at a corner
                  // can be told apart: a wall facing along z gets 0.94, one facing along x gets
                  // 0.88.
                  const double facing = 0.7 + 0.3 * std::abs(dot(normal, lightDirection));
                  p.flatColour = shade(kind == ScenePolygon::Kind::Wall ? WallColour : StepColour,
                                       lightFactor(p.light) * facing);
                  m_polygons.push_back(std::move(p));
              };
        for (std::size_t wi = 0; wi < s.walls.size(); ++wi) {
            const SceneWall &w = s.walls[wi];
            // A wall that names a sector not in the scene is treated as one without a neighbour
            // and closed from floor to ceiling.
            const auto next = w.adjoin >= 0 ? byIndex.find(w.adjoin) : byIndex.end();
            if (next == byIndex.end()) {
                addWall(w, outline[wi], floorY, ceilingY, w.mid, ScenePolygon::Kind::Wall, false);
                continue;
            }
            const SceneSector &n = scene.sectors[next->second];
            const double nextFloor = 0.0 - n.floorAltitude, nextCeiling = 0.0 - n.ceilingAltitude;
            // The part below the neighbour's floor. With this sector from 0 to 10 and the
            // neighbour from 3 to 8, the lower step covers 0 to 3, the upper one 8 to 10, and 3 to
            // 8 stays open. A neighbour's floor at -2 gives a top below the bottom, which addWall
            // drops.
            addWall(w, outline[wi], floorY, std::min(nextFloor, ceilingY), w.bottom,
                    ScenePolygon::Kind::Step, false);
            addWall(w, outline[wi], std::max(nextCeiling, floorY), ceilingY, w.top,
                    ScenePolygon::Kind::Step, false);
            // The middle texture spans the opening the two steps leave. It is marked see-through
            // so that colour 0 of a transparent texture lets the neighbouring sector show.
            if (w.flags & WallShowsMidOnAdjoin)
                addWall(w, outline[wi], std::max(floorY, nextFloor),
                        std::min(ceilingY, nextCeiling), w.mid, ScenePolygon::Kind::Wall, true);
        }
        // Lays the whole outline at one height. Loops inside it, such as pillars, need no special
        // care, since scanOutline's odd-even filling leaves them out.
        const auto addFlat = [&](double y, bool floor, const SurfaceTexture &surface) {
            ScenePolygon p;
            p.kind = floor ? ScenePolygon::Kind::Floor : ScenePolygon::Kind::Ceiling;
            p.sector = std::int32_t(si);
            p.edges = outline;
            for (auto &e : p.edges)
                e[0].y = e[1].y = y;
            p.normal = {0.0, floor ? 1.0 : -1.0, 0.0};
            // normal . p for a normal of (0, 1, 0) or (0, -1, 0): at y = 5 a floor has offset 5, a
            // ceiling -5.
            p.offset = floor ? y : -y;
            // Texels follow the level's x and z rather than the sector's corners, so floors of
            // neighbouring sectors with equal offsets continue each other's pattern.
            p.uAxis = {TexelsPerUnit, 0.0, 0.0};
            p.vAxis = {0.0, 0.0, TexelsPerUnit};
            p.uOrigin = TexelsPerUnit * surface.offsetX;
            p.vOrigin = TexelsPerUnit * surface.offsetY;
            p.texture = textureOf(surface);
            p.light = std::uint8_t(s.ambient);
            p.flatColour = shade(floor ? FloorColour : CeilingColour,
                                 lightFactor(p.light) * (floor ? 1.0 : 0.85));
            m_polygons.push_back(std::move(p));
        };
        addFlat(floorY, true, s.floor);
        addFlat(ceilingY, false, s.ceiling);
    }
}

// The field of view is horizontal, in degrees: 90 with a width of 640 gives 320 / tan(45) = 320.
// The same focal length serves both axes, so the height changes how much is seen vertically but
// not the scale.
SceneProjection::SceneProjection(const EyeCamera &camera, int width, int height)
    : m_camera(camera)
    , m_width(width)
    , m_height(height)
    , m_focal(width / 2.0 / portable::tan(camera.fieldOfView * DegreesToRadians / 2.0))
    , m_cx(width / 2.0)
    , m_cy(height / 2.0)
{ }

// Projects the offset from the camera onto its three axes; the resulting z is the distance ahead
// that clipping and depth use.
EyePoint SceneProjection::toCamera(const EyePoint &p) const
{
    const EyePoint d = sub(p, m_camera.position);
    return {dot(d, m_camera.right), dot(d, m_camera.up), dot(d, m_camera.forward)};
}

std::optional<ScreenPoint> SceneProjection::project(const EyePoint &p) const
{
    const EyePoint c = toCamera(p);
    // The negated comparison also turns away NaN, and what passes is at least Near, so the
    // division below has no zero divisor.
    if (!(c.z >= Near))
        return std::nullopt;
    return ScreenPoint {m_cx + m_focal * c.x / c.z, m_cy - m_focal * c.y / c.z, c.z};
}

// Polygons are drawn in the order they are stored; the depth test settles what hides what, so no
// sorting is needed. Surfaces facing away from the camera are skipped in fillPlanar.
void drawSceneSolid(ScenePicture &picture, const SceneProjection &projection,
                    const SceneGeometry &geometry)
{
    const EyeCamera &cam = projection.camera();
    const double f = projection.focal();
    // Empty for a geometry without textures, but then no polygon has a texture and it isn't read.
    const std::uint32_t *lit = geometry.litPalette().data();
    for (const ScenePolygon &p : geometry.polygons()) {
        if (!p.texture) {
            const std::uint32_t c = p.flatColour;
            fillPlanar(picture, projection, p.edges, p.normal, p.offset, false,
                       [c](double, double, double) { return c; });
            continue;
        }
        // The texel coordinates along the pixel's ray: u = u0 + t * (uAxis . d).
        const EyePoint ua {dot(p.uAxis, cam.right), dot(p.uAxis, cam.up),
                           dot(p.uAxis, cam.forward)};
        const EyePoint va {dot(p.vAxis, cam.right), dot(p.vAxis, cam.up),
                           dot(p.vAxis, cam.forward)};
        // The texel coordinates of the camera's own position. A point on the pixel's ray is that
        // position plus t * d, so the rest of u and v grows linearly with t.
        const double u0 = dot(p.uAxis, cam.position) + p.uOrigin;
        const double v0 = dot(p.vAxis, cam.position) + p.vOrigin;
        const GameTexture &tex = *p.texture;
        // The polygon's light picks the row, and the texel then indexes it directly, so lighting
        // costs nothing more per pixel.
        const std::uint32_t *shades = lit + std::size_t(p.light) * 256;
        // Both are needed: on an ordinary wall, index 0 of a transparent texture is drawn as a
        // colour.
        const bool seeThrough = p.seeThrough && tex.transparent;
        fillPlanar(picture, projection, p.edges, p.normal, p.offset, false,
                   [&](double t, double dx, double dy) -> std::uint32_t {
                       const double u = u0 + t * (ua.x * dx + ua.y * dy + ua.z * f);
                       const double v = v0 + t * (va.x * dx + va.y * dy + va.z * f);
                       const std::uint8_t texel = tex.texel(wrap(floorToInt(u), tex.width),
                                                            wrap(floorToInt(v), tex.height));
                       if (seeThrough && texel == 0)
                           return 0;
                       return shades[texel];
                   });
    }
}

namespace {

// Writes the colour and leaves the depth as it was, so lines and points never hide one another;
// the later one is on top.
void plot(ScenePicture &picture, int x, int y, std::uint32_t argb)
{
    if (x >= 0 && y >= 0 && x < picture.width() && y < picture.height())
        picture.colours()[std::size_t(y) * std::size_t(picture.width()) + std::size_t(x)] = argb;
}

// Steps along a projected line: visit(x, y, 1 / depth) at each pixel.
template<typename Visit>
void walkLine(const ScreenPoint &a, const ScreenPoint &b, int width, int height, Visit &&visit)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    // As many steps as the longer axis has pixels, so no step moves more than one pixel and the
    // line has no gaps: dx = 10, dy = 4 takes 10 steps.
    const double steps = std::ceil(std::max(std::abs(dx), std::abs(dy)));
    if (!std::isfinite(steps))
        return;
    // Only the part within the picture (and a margin) is walked.
    double t0 = 0.0, t1 = 1.0;
    const double lo[2] = {-2.0, -2.0}, hi[2] = {width + 2.0, height + 2.0};
    const double start[2] = {a.x, a.y}, delta[2] = {dx, dy};
    // Narrows t0..t1 to where the line is within the bounds on both axes. From x = -102 with dx =
    // 200 and a width of 100, ta = 100 / 200 = 0.5, so the first half is skipped. Without this, a
    // line ending close to the camera could take an enormous number of steps.
    for (int k = 0; k < 2; ++k) {
        // The line does not move on this axis, so it is either inside for its whole length or not
        // at all, and dividing by delta is avoided.
        if (delta[k] == 0.0) {
            if (start[k] < lo[k] || start[k] > hi[k])
                return;
            continue;
        }
        double ta = (lo[k] - start[k]) / delta[k], tb = (hi[k] - start[k]) / delta[k];
        // A line running towards smaller coordinates meets the high bound first.
        if (ta > tb)
            std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
    }
    if (t0 > t1)
        return;
    const double ia = 1.0 / a.depth, ib = 1.0 / b.depth;
    // Rounded outwards, and the bounds include a margin, so visit can receive pixels outside the
    // picture and has to test them itself.
    const auto first = static_cast<long long>(std::floor(t0 * steps));
    const auto last = static_cast<long long>(std::ceil(t1 * steps));
    for (long long i = first; i <= last; ++i) {
        // Both ends at the same point make zero steps; the loop then visits that one pixel.
        const double t = steps > 0 ? double(i) / steps : 0.0;
        visit(int(std::floor(a.x + t * dx)), int(std::floor(a.y + t * dy)), ia + t * (ib - ia));
    }
}

// The segment cut to the part in front of the near plane, projected.
bool projectSegment(const SceneProjection &projection, const EyePoint &a, const EyePoint &b,
                    ScreenPoint &pa, ScreenPoint &pb)
{
    CameraPoint ca = projection.toCamera(a), cb = projection.toCamera(b);
    const double near = SceneProjection::Near;
    // On false, pa and pb are left unset by this function, so callers must not use them.
    if (ca.z < near && cb.z < near)
        return false;
    if (ca.z < near || cb.z < near) {
        // The ends are on opposite sides of the near plane here, so the divisor can't be zero. The
        // cut gets z = near exactly, which keeps the projection finite.
        const double t = (near - ca.z) / (cb.z - ca.z);
        const CameraPoint cut {ca.x + t * (cb.x - ca.x), ca.y + t * (cb.y - ca.y), near};
        (ca.z < near ? ca : cb) = cut;
    }
    const double f = projection.focal(), cx = projection.centreX(), cy = projection.centreY();
    pa = {cx + f * ca.x / ca.z, cy - f * ca.y / ca.z, ca.z};
    pb = {cx + f * cb.x / cb.z, cy - f * cb.y / cb.z, cb.z};
    return true;
}

// Whether a point at that depth shows at the pixel: what was drawn there lies farther (a line
// on a surface shows).
bool shows(const ScenePicture &picture, int x, int y, double depth)
{
    // The margin is half a percent plus 0.02 units, to absorb rounding. A point at depth 10 is
    // tested as 9.93: a surface at 9.95 doesn't hide it, one at 9.9 does. Pixels where nothing was
    // drawn have infinite depth and let it show. The pixel must lie within the picture.
    return depth * 0.995 - 0.02 < double(picture.depth(x, y));
}

} // namespace

void drawSceneWireframe(ScenePicture &picture, const SceneProjection &projection,
                        const SceneGeometry &geometry, const ColourScheme &scheme)
{
    const std::uint32_t wall = argbOf(scheme.colours.levelLine);
    const std::uint32_t step = argbOf(scheme.colours.adjoinedLevelLine);
    for (const ScenePolygon &p : geometry.polygons()) {
        const std::uint32_t colour = p.kind == ScenePolygon::Kind::Step ? step : wall;
        for (const auto &e : p.edges) {
            ScreenPoint a, b;
            if (!projectSegment(projection, e[0], e[1], a, b))
                continue;
            // An edge shared by several polygons is drawn once for each, so the colour of the last
            // of them remains.
            walkLine(a, b, picture.width(), picture.height(),
                     [&](int x, int y, double) { plot(picture, x, y, colour); });
        }
    }
}

void drawLine3d(ScenePicture &picture, const SceneProjection &projection, const EyePoint &a,
                const EyePoint &b, std::uint32_t argb, int thickness)
{
    ScreenPoint pa, pb;
    if (!projectSegment(projection, a, b, pa, pb))
        return;
    // Offsets around the line's pixel; the extra pixel of an even thickness goes right and down.
    // Thickness 1 gives 0..0, 2 gives 0..1, 3 gives -1..1.
    const int lo = -(thickness - 1) / 2, hi = thickness / 2;
    walkLine(pa, pb, picture.width(), picture.height(), [&](int x, int y, double inverseDepth) {
        const double depth = 1.0 / inverseDepth;
        for (int oy = lo; oy <= hi; ++oy)
            for (int ox = lo; ox <= hi; ++ox) {
                const int px = x + ox, py = y + oy;
                // The bounds come first because shows reads the depth unchecked. Each pixel of the
                // square is compared with its own stored depth, so a thick line can be partly
                // hidden across its width.
                if (px >= 0 && py >= 0 && px < picture.width() && py < picture.height()
                    && shows(picture, px, py, depth))
                    plot(picture, px, py, argb);
            }
    });
}

// Takes the position and axes in the same way as for a camera; the scale is kept apart and applied
// in place.
ModelPose ModelPose::at(const FramePosition &position, const FrameOrientation &orientation)
{
    ModelPose pose;
    pose.axes = EyeCamera::at(position, orientation);
    pose.scale = orientation.scale;
    return pose;
}

EyePoint ModelPose::place(const ModelVertex &v) const
{
    // The model's Y grows downwards as the level's altitudes do.
    const EyePoint offset
        = add(add(times(axes.right, v.x), times(axes.up, 0.0 - v.y)), times(axes.forward, v.z));
    // The scale acts on the offset from the object's origin only, so it never moves the object
    // itself.
    return add(axes.position, times(offset, scale));
}

void drawModelSolid(ScenePicture &picture, const SceneProjection &projection,
                    const ObjectModel &model, const ModelPose &pose, const GamePalette *palette,
                    std::uint32_t colour)
{
    const EyePoint light {0.3, 0.85, 0.42};
    std::vector<EyePoint> placed;
    std::vector<std::array<EyePoint, 2>> edges;
    for (const ModelObject &object : model.objects) {
        // Refilled for each object, because a face's corners index the vertices of its own object.
        placed.clear();
        for (const ModelVertex &v : object.vertices)
            placed.push_back(pose.place(v));
        for (const ModelFace &face : object.faces) {
            // A quad as two triangles, so that each part is flat.
            for (int part = 0; part + 2 < face.cornerCount; ++part) {
                // The triangles fan out from the first corner: a quad gives corners 0, 1, 2 and
                // then 0, 2, 3; a triangle gives just one.
                const EyePoint &a = placed[face.corners[0]];
                const EyePoint &b = placed[face.corners[std::size_t(part) + 1]];
                const EyePoint &c = placed[face.corners[std::size_t(part) + 2]];
                EyePoint normal = cross(sub(b, a), sub(c, a));
                const double length = std::sqrt(dot(normal, normal));
                // The cross product's length is twice the triangle's area. One with next to none
                // has no usable normal and would cover no pixels.
                if (!(length > 1e-12))
                    continue;
                normal = times(normal, 1.0 / length);
                const std::uint32_t base = palette ? palette->colours[face.colour] : argbOf(colour);
                // The absolute value lights both sides alike, as the faces are drawn two-sided and
                // the normal's sign depends only on the order of the corners. The factor starts at
                // 0.55, so faces edge on to the light stay visible.
                const std::uint32_t c2 = shade(base, 0.55 + 0.45 * std::abs(dot(normal, light)));
                edges = {{a, b}, {b, c}, {c, a}};
                fillPlanar(picture, projection, edges, normal, dot(normal, a), true,
                           [c2](double, double, double) { return c2; });
            }
        }
    }
}

// The most frames the path's line is drawn through; a longer path is drawn straight between its
// vertices.
constexpr std::int64_t MaxFramesDrawn = 200000;

// Draws the legs first and the vertex squares after them, so that the squares stay on top of the
// lines.
void drawPath3d(ScenePicture &picture, const SceneProjection &projection,
                const std::vector<PathVertex> &vertices, std::int32_t selected,
                const ColourScheme &scheme)
{
    if (vertices.empty())
        return;
    const auto at = [](const PathVertex &v) {
        return EyePoint {v.x, v.y, v.z};
    };
    bool sampled = false;
    // If the sampler throws part way, the lines already drawn stay in the picture and the straight
    // legs are added over them.
    try {
        const FrameSampler sampler(vertices);
        // With fewer than two frames there is no line to draw between them, so such a path takes
        // the straight drawing as well.
        if (sampler.frameCount() > 1 && sampler.frameCount() <= MaxFramesDrawn) {
            std::optional<EyePoint> previous;
            sampler.visitFrames(0, sampler.frameCount(), [&](const PathFrame &frame) {
                const EyePoint p {frame.position.x, frame.position.y, frame.position.z};
                // Legs count from 1, and leg n starts at vertices[n - 1]. The clamp keeps that
                // position valid, even for a single vertex, where the upper limit would otherwise
                // be 0.
                const int leg = std::clamp(frame.leg, 1, std::max(1, int(vertices.size()) - 1));
                const PathVertex &from = vertices[std::size_t(leg - 1)];
                // The first frame has nothing before it and only supplies the start of the next
                // piece.
                if (previous)
                    drawLine3d(picture, projection, *previous, p,
                               argbOf(from.gradiated ? scheme.colours.gradiatedLine
                                                     : scheme.colours.standardLine),
                               2);
                previous = p;
            });
            sampled = true;
        }
    } catch (const std::exception &) {
        sampled = false; // a path the export refuses is drawn straight
    }
    if (!sampled)
        for (std::size_t i = 0; i + 1 < vertices.size(); ++i)
            drawLine3d(picture, projection, at(vertices[i]), at(vertices[i + 1]),
                       argbOf(vertices[i].gradiated ? scheme.colours.gradiatedLine
                                                    : scheme.colours.standardLine),
                       2);
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        // A negative `selected` means none; it is tested before the conversion, which would turn
        // it into a huge position.
        const bool isSelected = selected >= 0 && std::size_t(selected) == i;
        // The first match wins: selection outranks first, and first outranks last, so a lone
        // unselected vertex gets the first vertex's colour.
        const std::uint32_t colour
            = argbOf(isSelected                     ? scheme.colours.selectedVertex
                         : i == 0                   ? scheme.colours.firstVertex
                         : i + 1 == vertices.size() ? scheme.colours.lastVertex
                                                    : scheme.colours.vertex);
        drawPoint3d(picture, projection, at(vertices[i]), colour, isSelected ? 4 : 3);
    }
}

void drawPoint3d(ScenePicture &picture, const SceneProjection &projection, const EyePoint &point,
                 std::uint32_t argb, int half)
{
    const auto p = projection.project(point);
    if (!p || !std::isfinite(p->x) || !std::isfinite(p->y))
        return;
    // Squares wholly off the picture end here, before the conversion to int, which a far
    // coordinate would overflow.
    if (p->x < -half - 1 || p->y < -half - 1 || p->x > picture.width() + half + 1
        || p->y > picture.height() + half + 1)
        return;
    const int cx = int(std::floor(p->x)), cy = int(std::floor(p->y));
    // The centre may lie just outside while part of the square is inside; the nearest pixel of the
    // picture then stands in for the depth test.
    const int sx = std::clamp(cx, 0, picture.width() - 1);
    const int sy = std::clamp(cy, 0, picture.height() - 1);
    if (!shows(picture, sx, sy, p->depth))
        return;
    // One test at the centre decides for the whole square, so it is drawn complete or not at all;
    // plot cuts it at the picture's border.
    for (int y = cy - half; y <= cy + half; ++y)
        for (int x = cx - half; x <= cx + half; ++x)
            plot(picture, x, y, argb);
}

// Measures each axis separately, so the area that answers is a square of side 2 * radius. It looks
// at no depths of a picture, so a vertex hidden behind a wall can be picked too.
std::optional<std::size_t> pickVertex3d(const SceneProjection &projection,
                                        const std::vector<PathVertex> &vertices, double x, double y,
                                        double radius)
{
    std::optional<std::size_t> best;
    double bestDepth = 0.0;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const auto p = projection.project({vertices[i].x, vertices[i].y, vertices[i].z});
        if (!p || std::abs(p->x - x) > radius || std::abs(p->y - y) > radius)
            continue;
        // Strictly nearer, so of several vertices at the same depth the one earliest in the path
        // is returned.
        if (!best || p->depth < bestDepth) {
            best = i;
            bestDepth = p->depth;
        }
    }
    return best;
}

} // namespace kinora
