/*
 * Turns a camera's position, yaw, pitch and field of view into view axes, and moves or places the
 * camera by them. The gestures and the fitting all work through eye(), which rebuilds the axes
 * from the current fields. A step that places the camera by its view direction must therefore set
 * the angles first. Pixel distances become scene distances through a focal length in pixels taken
 * from the picture's width.
 */
#include "view/SceneCamera.h"

#include "common/Angles.h"
#include "common/PortableMath.h"

#include <algorithm>
#include <cmath>

namespace kinora {

namespace {

double dot(const EyePoint &a, const EyePoint &b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

EyePoint along(const EyePoint &p, const EyePoint &direction, double k)
{
    return {p.x + direction.x * k, p.y + direction.y * k, p.z + direction.z * k};
}

} // namespace

EyeCamera SceneCamera::eye() const
{
    EyeCamera camera = EyeCamera::at(FramePosition {position.x, position.y, position.z},
                                     FrameOrientation {pitch, yaw, 0.0, 1.0});
    camera.fieldOfView = fieldOfView;
    return camera;
}

// Projects the offset onto the forward axis, so sideways displacement adds nothing and a point
// behind the camera gives a negative depth.
double SceneCamera::depthOf(const EyePoint &point) const
{
    const EyeCamera e = eye();
    return dot({point.x - position.x, point.y - position.y, point.z - position.z}, e.forward);
}

void SceneCamera::orbit(const EyePoint &pivot, double yawDegrees, double pitchDegrees)
{
    const EyePoint d {position.x - pivot.x, position.y - pivot.y, position.z - pivot.z};
    const double distance = std::sqrt(dot(d, d));
    // fmod keeps the sign: 350 + 20 becomes 10, and -350 - 20 becomes -10.
    yaw = std::fmod(yaw + yawDegrees, 360.0);
    pitch = std::clamp(pitch + pitchDegrees, -MaxPitch, MaxPitch);
    // eye() has to run after both angles have changed. Backing off along the new forward axis also
    // puts the pivot on the line of sight, wherever it was before.
    position = along(pivot, eye().forward, -distance);
}

void SceneCamera::zoomAt(double x, double y, int width, int height, double factor, double distance)
{
    // Written as a negation so that a NaN factor is refused too.
    if (!(factor > 0.0) || width < 1 || height < 1)
        return;
    const EyeCamera e = eye();
    const double focal = width / 2.0 / portable::tan(fieldOfView * DegreesToRadians / 2.0);
    // The ray through the pixel, one unit ahead per unit along it.
    const double ax = (x - width / 2.0) / focal, ay = (height / 2.0 - y) / focal;
    const EyePoint ray {e.forward.x + e.right.x * ax + e.up.x * ay,
                        e.forward.y + e.right.y * ax + e.up.y * ay,
                        e.forward.z + e.right.z * ax + e.up.z * ay};
    // The ray isn't normalised, so `distance` counts as depth. At 10, a factor of 2 moves 5 ahead
    // and leaves 10 / 2; a factor of 0.5 moves 10 back and leaves 20.
    position = along(position, ray, distance * (1.0 - 1.0 / factor));
}

void SceneCamera::pan(double dx, double dy, int width, int height, double distance)
{
    if (width < 1 || height < 1)
        return;
    const EyeCamera e = eye();
    const double focal = width / 2.0 / portable::tan(fieldOfView * DegreesToRadians / 2.0);
    const double perPixel = distance / focal;
    // The camera moves against the drag in x. Picture y grows downwards, so a downward drag raises
    // the camera.
    position = along(along(position, e.right, -dx * perPixel), e.up, dy * perPixel);
}

void SceneCamera::fitBox(const EyePoint &min, const EyePoint &max, int width, int height)
{
    // Fits the sphere around the box, so the distance doesn't depend on the viewing angles. The
    // minimum radius of 1 keeps the camera off a box that is a single point.
    const EyePoint centre {(min.x + max.x) / 2.0, (min.y + max.y) / 2.0, (min.z + max.z) / 2.0};
    const double radius
        = std::max(1.0,
                   std::sqrt((max.x - min.x) * (max.x - min.x) + (max.y - min.y) * (max.y - min.y)
                             + (max.z - min.z) * (max.z - min.z))
                       / 2.0);
    const double across = portable::tan(fieldOfView * DegreesToRadians / 2.0);
    const double upwards = across * std::max(1, height) / std::max(1, width);
    const double half = std::min(across, upwards); // the tangent of the narrower half angle
    // A sphere of that radius fits when its centre lies radius / sin(half angle) away.
    const double distance = radius * std::sqrt(1.0 + half * half) / half;
    // In a square picture at 60 degrees `half` is about 0.577, which gives a distance of twice the
    // radius.
    position = along(centre, eye().forward, -distance);
}

SceneCamera cameraAbovePath(const std::vector<PathVertex> &vertices, const EyePoint &boxMin,
                            const EyePoint &boxMax, int width, int height)
{
    SceneCamera camera;
    camera.pitch = 35.0;
    EyePoint min = boxMin, max = boxMax;
    bool any = false;
    for (const PathVertex &v : vertices) {
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
            continue;
        const EyePoint p {v.x, v.y, v.z};
        // The first finite vertex replaces the given box; later ones extend it.
        min = any ? EyePoint {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)} : p;
        max = any ? EyePoint {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)} : p;
        any = true;
    }
    if (any) {
        // `any` guarantees that the vector isn't empty, but these two vertices may themselves be
        // non-finite, hence the check on the yaw below.
        const PathVertex &first = vertices.front(), &last = vertices.back();
        const double dx = last.x - first.x, dz = last.z - first.z;
        camera.yaw
            = (dx != 0.0 || dz != 0.0) ? portable::atan2(dx, dz) / DegreesToRadians : first.yaw;
    } else if (min.x > max.x) {
        // A box with min.x above max.x counts as empty.
        min = max = {0.0, 0.0, 0.0};
    }
    if (!std::isfinite(camera.yaw))
        camera.yaw = 0.0;
    camera.fitBox(min, max, width, height);
    return camera;
}

SceneCamera chaseCamera(const PathFrame &frame, double distance, double height)
{
    SceneCamera camera;
    // Only the heading is taken from the orientation, so the object's own pitch doesn't tilt the
    // view.
    camera.yaw = std::isfinite(frame.orientation.yaw) ? frame.orientation.yaw : 0.0;
    const double yaw = camera.yaw * DegreesToRadians;
    const double ahead = std::max(distance, 1e-6);
    // Aims at the object: 4 above and 12 behind gives about 18.4 degrees down.
    camera.pitch = portable::atan2(height, ahead) / DegreesToRadians;
    camera.position = {frame.position.x - portable::sin(yaw) * ahead, frame.position.y + height,
                       frame.position.z - portable::cos(yaw) * ahead};
    return camera;
}

} // namespace kinora
