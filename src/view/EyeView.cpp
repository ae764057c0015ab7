/*
 * Turns a position and heading into a wireframe view of the level. The camera comes from the
 * object's angles, and the quads come from the level's sectors alone, so one set of quads serves
 * any number of cameras. Drawing projects each quad's four edges, cuts them at the near plane and
 * the picture's borders, and paints what is left in two colours. No edge is hidden by a wall in
 * front of it.
 */
#include "view/EyeView.h"

#include "common/Angles.h"
#include "common/PortableMath.h"
#include "level/LevelHeights.h"
#include "view/LineClip.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace kinora {

namespace {

double dot(const EyePoint &a, const EyePoint &b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

EyePoint minus(const EyePoint &a, const EyePoint &b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

// A point in the camera's axes: across, up, ahead.
struct CameraPoint
{
    double x, y, z;
};

// The dot products are distances along the axes because the axes have unit length and stand at
// right angles. The resulting z is the depth that the projection divides by.
CameraPoint toCamera(const EyeCamera &camera, const EyePoint &p)
{
    const EyePoint d = minus(p, camera.position);
    return {dot(d, camera.right), dot(d, camera.up), dot(d, camera.forward)};
}

// The corners run round the outline, bottom edge first and then back along the top, so that each
// corner and the next one form an edge; projectEyeQuads() relies on this.
EyeQuad quad(const LevelWall &w, double bottom, double top, bool adjoined)
{
    return {{EyePoint {w.x1, bottom, w.z1}, EyePoint {w.x2, bottom, w.z2},
             EyePoint {w.x2, top, w.z2}, EyePoint {w.x1, top, w.z1}},
            adjoined};
}

} // namespace

// With all angles zero the columns are the unit axes, which gives forward (0, 0, 1), up (0, 1, 0)
// and right (1, 0, 0). A yaw of 90 turns forward to (1, 0, 0), and a pitch of 90 alone turns it to
// (0, -1, 0), straight down.
EyeCamera EyeCamera::at(const FramePosition &position, const FrameOrientation &orientation)
{
    const double p = orientation.pitch * DegreesToRadians;
    const double y = orientation.yaw * DegreesToRadians;
    const double r = orientation.roll * DegreesToRadians;
    const double sp = portable::sin(p), cp = portable::cos(p);
    const double sy = portable::sin(y), cy = portable::cos(y);
    const double sr = portable::sin(r), cr = portable::cos(r);
    // The matrix's columns (a, b, c); Kinora's X is -a, Z is b and Y is c.
    const EyePoint first {cy * cr, sy * cr, sr};
    const EyePoint second {(-sy) * cp + cy * sr * sp, cy * cp + sy * sr * sp, (-cr) * sp};
    const EyePoint third {(-sy) * sp - cy * sr * cp, cy * sp - sy * sr * cp, cr * cp};
    EyeCamera camera;
    camera.position = {position.x, position.y, position.z};
    camera.forward = {-second.x, second.z, second.y};
    camera.up = {-third.x, third.z, third.y};
    // The first column maps to the object's left; its right is the opposite.
    camera.right = {first.x, -first.z, -first.y};
    return camera;
}

// The scale only fills the struct; the camera is built from the three angles.
EyeCamera EyeCamera::at(const PathVertex &vertex)
{
    return at(FramePosition {vertex.x, vertex.y, vertex.z},
              FrameOrientation {vertex.pitch, vertex.yaw, vertex.roll, vertex.scale});
}

std::vector<EyeQuad> eyeWallQuads(const LevelBackdrop &level)
{
    // A wall's adjoin value is matched against LevelSector::index, not the place in the vector. If
    // two sectors share an index, the first one is kept.
    std::unordered_map<std::int32_t, const LevelSector *> byIndex;
    for (const LevelSector &s : level.sectors)
        byIndex.emplace(s.index, &s);
    std::vector<EyeQuad> quads;
    for (const LevelSector &s : level.sectors) {
        const double floor = sectorFloorY(s);
        const double ceiling = sectorCeilingY(s);
        for (const SectorWall &sw : s.walls) {
            // A wall number past the end of the list is skipped.
            if (sw.wall >= level.levItems.size())
                continue;
            const LevelWall &w = level.levItems[sw.wall];
            const auto neighbour = byIndex.find(sw.adjoin);
            // A wall marked as adjoined whose neighbour is not found is treated as solid and drawn
            // from floor to ceiling.
            if (!w.adjoined || neighbour == byIndex.end()) {
                quads.push_back(quad(w, floor, ceiling, false));
                continue;
            }
            // Only the parts that close off the opening are drawn. For a sector from 0 to 10
            // beside one from 2 to 7, these are 0 to 2 and 7 to 10. The min and max keep them
            // inside this sector: a neighbour whose floor is at 12 gives one quad from 0 to 10.
            const double nextFloor = sectorFloorY(*neighbour->second);
            const double nextCeiling = sectorCeilingY(*neighbour->second);
            if (nextFloor > floor)
                quads.push_back(quad(w, floor, std::min(nextFloor, ceiling), true));
            if (nextCeiling < ceiling)
                quads.push_back(quad(w, std::max(nextCeiling, floor), ceiling, true));
        }
    }
    return quads;
}

std::vector<EyeSegment> projectEyeQuads(const EyeCamera &camera, const std::vector<EyeQuad> &quads,
                                        int width, int height)
{
    std::vector<EyeSegment> out;
    const double halfW = width / 2.0, halfH = height / 2.0;
    // The field of view is horizontal: a width of 640 and 90 degrees give 320 / tan(45) = 320. The
    // same value serves both directions, which keeps proportions true.
    const double focal = halfW / portable::tan(camera.fieldOfView * DegreesToRadians / 2.0);
    for (const EyeQuad &q : quads) {
        CameraPoint c[4];
        for (int i = 0; i < 4; ++i)
            c[i] = toCamera(camera, q.corners[std::size_t(i)]);
        for (int i = 0; i < 4; ++i) {
            CameraPoint a = c[i], b = c[(i + 1) % 4];
            if (a.z < NearPlane && b.z < NearPlane)
                continue;
            // The part in front of the near plane.
            if (a.z < NearPlane || b.z < NearPlane) {
                // One end is nearer than the plane and the other is not, so the divisor is never
                // zero. Were the plane at 1, depths of -1 and 3 would give t = 0.5. The near end
                // is replaced by the cut, so neither depth is below NearPlane in the division that
                // follows.
                const double t = (NearPlane - a.z) / (b.z - a.z);
                const CameraPoint cut {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), NearPlane};
                (a.z < NearPlane ? a : b) = cut;
            }
            // Screen y grows downwards, so the height is subtracted. With a focal length of 320, a
            // point 1 across at depth 2 lands 160 pixels right of the centre.
            double x1 = halfW + focal * a.x / a.z, y1 = halfH - focal * a.y / a.z;
            double x2 = halfW + focal * b.x / b.z, y2 = halfH - focal * b.y / b.z;
            // Infinite or undefined coordinates are dropped here, before they reach the clipping
            // or the rounding to int.
            if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2)
                || !std::isfinite(y2))
                continue;
            if (!clipSegment(x1, y1, x2, y2, -1.0, -1.0, width + 1.0, height + 1.0, 0.5))
                continue;
            out.push_back({x1, y1, x2, y2, q.adjoined});
        }
    }
    return out;
}

QString eyeViewCaption()
{
    return QStringLiteral("The object's heading, not the game's camera");
}

void drawEyeView(Canvas &canvas, const EyeCamera &camera, const std::vector<EyeQuad> &quads,
                 const ColourScheme &scheme, int width, int height, const QString &caption)
{
    canvas.setPenMode(PenMode::Copy);
    canvas.setPenWidth(1);
    const std::vector<EyeSegment> segments = projectEyeQuads(camera, quads, width, height);
    // Solid walls go first, so the adjoined colour lies on top where both share pixels.
    for (const bool adjoined : {false, true}) {
        canvas.setPenColour(adjoined ? scheme.colours.adjoinedLevelLine : scheme.colours.levelLine);
        for (const EyeSegment &s : segments) {
            if (s.adjoined != adjoined)
                continue;
            canvas.moveTo(static_cast<int>(std::lround(s.x1)), static_cast<int>(std::lround(s.y1)));
            canvas.lineTo(static_cast<int>(std::lround(s.x2)), static_cast<int>(std::lround(s.y2)));
        }
    }
    // Where the heading points.
    const int cx = width / 2, cy = height / 2;
    canvas.setPenColour(scheme.colours.preview);
    // The canvas leaves out the last pixel of a line drawn rightwards or downwards, so ending at
    // +6 paints -5 to +5, a cross of 11 pixels each way centred on (cx, cy).
    canvas.moveTo(cx - 5, cy);
    canvas.lineTo(cx + 6, cy);
    canvas.moveTo(cx, cy - 5);
    canvas.lineTo(cx, cy + 6);
    canvas.setFontColour(scheme.fontColour);
    canvas.textOut(4, 4, caption);
}

} // namespace kinora
