#pragma once

#include "document/FrameSampler.h"
#include "document/PathVertex.h"
#include "level/LevelBackdrop.h"
#include "view/Canvas.h"
#include "view/ColourScheme.h"

#include <QString>

#include <array>
#include <vector>

namespace kinora {

// A point of the level in Kinora's axes: X and Z across the top view, Y up.
struct EyePoint
{
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

// The object as it stands at one frame: where it is and how the export's matrix turns it. The
// matrix, scale left out, is Rz(yaw) Ry(-roll) Rx(-pitch) (see the VUE writer); its columns are
// the object's own axes: the first across, the second its heading, the third its up. The
// matrix's first coordinate runs opposite to X, so that yaw 0 heads along +Z and yaw 90 along +X
// as the top view draws the heading.
struct EyeCamera
{
    EyePoint position;
    EyePoint forward {0.0, 0.0, 1.0};
    EyePoint up {0.0, 1.0, 0.0};
    EyePoint right {1.0, 0.0, 0.0};
    double fieldOfView = 60.0; // degrees, across the width

    static EyeCamera at(const FramePosition &position, const FrameOrientation &orientation);
    static EyeCamera at(const PathVertex &vertex);
};

// One wall (or the step of an adjoined one) as a flat quad from a bottom to a top height.
struct EyeQuad
{
    std::array<EyePoint, 4> corners; // bottom left, bottom right, top right, top left
    bool adjoined = false;
};

// The level's walls as the eye view draws them: a wall without a neighbour whole, from its
// sector's floor to its ceiling; an adjoined wall only where the neighbour's floor lies higher
// (from this floor up to the neighbour's) or its ceiling lower (from the neighbour's ceiling up
// to this one). Sectors of every layer take part. A wall whose neighbour is not in the file is
// drawn whole.
std::vector<EyeQuad> eyeWallQuads(const LevelBackdrop &level);

// A line of the picture, in pixels.
struct EyeSegment
{
    double x1, y1, x2, y2;
    bool adjoined;
};

// Where the quads' edges appear in a picture of width x height seen from the camera: each edge
// is clipped at the near plane (NearPlane in front of the object) and projected; edges wholly
// behind it are left out.
inline constexpr double NearPlane = 0.5;
std::vector<EyeSegment> projectEyeQuads(const EyeCamera &camera, const std::vector<EyeQuad> &quads,
                                        int width, int height);

// The caption that says what the view shows.
QString eyeViewCaption();

// Paints the view on a canvas cleared in the scheme's panel colour: walls in the LEVLine colour,
// adjoined steps in the LEVALine colour, a cross at the centre of the view, and `caption` in
// the top-left corner.
void drawEyeView(Canvas &canvas, const EyeCamera &camera, const std::vector<EyeQuad> &quads,
                 const ColourScheme &scheme, int width, int height, const QString &caption);

} // namespace kinora
