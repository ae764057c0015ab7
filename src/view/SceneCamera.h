#pragma once

#include "document/FrameSampler.h"
#include "document/PathVertex.h"
#include "view/EyeView.h"

#include <vector>

namespace kinora {

// The free camera of the 3D view: where it stands, where it looks (yaw 0 along +Z, 90 along +X;
// a positive pitch looks down, as a frame's does) and how wide it sees. It never rolls.
struct SceneCamera
{
    EyePoint position;
    double yaw = 0.0; // degrees
    double pitch = 0.0; // degrees, -89 ... 89
    double fieldOfView = 60.0; // degrees, across the width

    static constexpr double MaxPitch = 89.0;

    EyeCamera eye() const;
    // How far ahead the point lies: the distance to orbit about and to pan at.
    double depthOf(const EyePoint &point) const;

    // Turns the camera about the pivot by yaw and pitch degrees, keeping its distance; the
    // pitch stays within +-MaxPitch.
    void orbit(const EyePoint &pivot, double yawDegrees, double pitchDegrees);
    // Moves the camera along the ray through pixel (x, y) of a width x height picture by
    // (1 - 1 / factor) of `distance`: a factor above 1 comes closer, and what lies under the
    // pointer at that distance stays under it.
    void zoomAt(double x, double y, int width, int height, double factor, double distance);
    // Moves the camera across the picture so that what lies `distance` ahead follows the
    // pointer by (dx, dy) pixels.
    void pan(double dx, double dy, int width, int height, double distance);
    // Looks at the box with this yaw and pitch from as near as lets all of it show in a picture
    // of width x height.
    void fitBox(const EyePoint &min, const EyePoint &max, int width, int height);
};

// The camera from above and behind the path, so that the whole path fits: looking along the way
// from its first vertex to its last (the first vertex's yaw when they meet), 35 degrees down.
// An empty path fits the box instead (a level's); with neither the camera looks at the origin.
SceneCamera cameraAbovePath(const std::vector<PathVertex> &vertices, const EyePoint &boxMin,
                            const EyePoint &boxMax, int width, int height);

// The camera that follows the object: `distance` behind it along its heading across the ground,
// `height` above it, looking the way it heads and down at it.
SceneCamera chaseCamera(const PathFrame &frame, double distance = 12.0, double height = 4.0);

} // namespace kinora
