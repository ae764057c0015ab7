#pragma once

#include "document/FrameSampler.h"
#include "document/PathVertex.h"
#include "level/GameImages.h"
#include "level/LevelScene.h"
#include "level/ObjectModel.h"
#include "view/ColourScheme.h"
#include "view/EyeView.h"

#include <QImage>

#include <cstdint>
#include <optional>
#include <vector>

namespace kinora {

// A picture being drawn in 3D: colours (0xAARRGGBB) and, for each pixel, how far ahead of the
// camera its nearest surface lies (infinity where nothing was drawn).
class ScenePicture
{
public:
    ScenePicture(int width, int height, std::uint32_t clearColour);
    int width() const { return m_width; }
    int height() const { return m_height; }
    std::uint32_t pixel(int x, int y) const { return colours()[index(x, y)]; }
    float depth(int x, int y) const { return m_depth[index(x, y)]; }
    std::uint32_t *colours() { return reinterpret_cast<std::uint32_t *>(m_image.bits()); }
    const std::uint32_t *colours() const
    {
        return reinterpret_cast<const std::uint32_t *>(m_image.constBits());
    }
    float *depths() { return m_depth.data(); }
    // The colours as an image; it shares the picture's pixels until either changes.
    QImage toImage() const { return m_image; }

private:
    std::size_t index(int x, int y) const
    {
        return std::size_t(y) * std::size_t(m_width) + std::size_t(x);
    }
    int m_width;
    int m_height;
    QImage m_image; // Format_RGB32: rows of exactly width pixels
    std::vector<float> m_depth;
};

// One flat surface of the level: a wall (or a step of an adjoined one), a floor or a ceiling. Its
// outline is a set of edges (one closed loop or several, as a sector with pillars has); a
// point lies on it when a line from it crosses the outline an odd number of times. It faces the
// side its normal points to and is seen from there only.
struct ScenePolygon
{
    enum class Kind : std::uint8_t { Wall, Step, Floor, Ceiling };
    std::vector<std::array<EyePoint, 2>> edges;
    EyePoint normal;
    double offset = 0.0; // the plane: normal . p == offset
    // Texels: u = p . uAxis + uOrigin, v = p . vAxis + vOrigin (already scaled to texels).
    EyePoint uAxis;
    EyePoint vAxis;
    double uOrigin = 0.0;
    double vOrigin = 0.0;
    const GameTexture *texture = nullptr;
    bool seeThrough = false; // colour 0 of a transparent texture is not drawn
    std::uint8_t light = 31;
    std::uint32_t flatColour = 0; // 0xAARRGGBB, shaded, when there is no texture
    Kind kind = Kind::Wall;
    std::int32_t sector = 0; // position in the scene's sectors
};

// A level prepared for drawing: its surfaces and the colours its textures are drawn in. The art,
// when given, must outlive it.
class SceneGeometry
{
public:
    SceneGeometry() = default;
    SceneGeometry(const LevelScene &scene, const LevelArt *art);

    const std::vector<ScenePolygon> &polygons() const { return m_polygons; }
    // The palette colour of each index at each light level (32 x 256), when textures are drawn.
    const std::vector<std::uint32_t> &litPalette() const { return m_litPalette; }
    bool textured() const { return !m_litPalette.empty(); }
    // The box around every wall, from the floor to the ceiling; empty (min > max) for none.
    EyePoint boundsMin() const { return m_min; }
    EyePoint boundsMax() const { return m_max; }
    bool empty() const { return m_polygons.empty(); }

private:
    std::vector<ScenePolygon> m_polygons;
    std::vector<std::uint32_t> m_litPalette;
    EyePoint m_min {1.0, 1.0, 1.0};
    EyePoint m_max {0.0, 0.0, 0.0};
};

// Where a point of the level lands in a picture: its pixel and how far ahead it lies.
struct ScreenPoint
{
    double x = 0.0;
    double y = 0.0;
    double depth = 0.0;
};

// The camera's projection onto a picture of width x height.
class SceneProjection
{
public:
    SceneProjection(const EyeCamera &camera, int width, int height);
    const EyeCamera &camera() const { return m_camera; }
    EyePoint toCamera(const EyePoint &p) const;
    // Nothing when the point lies closer than the near plane.
    std::optional<ScreenPoint> project(const EyePoint &p) const;
    double focal() const { return m_focal; }
    double centreX() const { return m_cx; }
    double centreY() const { return m_cy; }
    int width() const { return m_width; }
    int height() const { return m_height; }

    static constexpr double Near = 0.01;

private:
    EyeCamera m_camera;
    int m_width;
    int m_height;
    double m_focal;
    double m_cx;
    double m_cy;
};

// Draws the level's surfaces solid, nearest in front, textured where the geometry has textures.
void drawSceneSolid(ScenePicture &picture, const SceneProjection &projection,
                    const SceneGeometry &geometry);
// Draws the outline of every surface in the LEVLine colour (the steps of adjoined walls in the
// LEVALine colour), without hiding any.
void drawSceneWireframe(ScenePicture &picture, const SceneProjection &projection,
                        const SceneGeometry &geometry, const ColourScheme &scheme);

// The object's pose at a frame: where it is, its matrix's axes (see EyeCamera) and its scale.
struct ModelPose
{
    EyeCamera axes;
    double scale = 1.0;
    static ModelPose at(const FramePosition &position, const FrameOrientation &orientation);
    // A model point (the game's axes, Y down) in the level.
    EyePoint place(const ModelVertex &v) const;
};

// Draws the model's faces solid with hidden surfaces: in the palette's colour of each face when
// there is a palette, else in `colour` (0xBBGGRR), shaded by the face's direction.
void drawModelSolid(ScenePicture &picture, const SceneProjection &projection,
                    const ObjectModel &model, const ModelPose &pose, const GamePalette *palette,
                    std::uint32_t colour);

// The path as a line through its frames (straight between vertices when it has too many), in
// the scheme's leg colours, and its vertices as squares (first, last, selected, the others), all
// hidden where the level lies in front of them.
void drawPath3d(ScenePicture &picture, const SceneProjection &projection,
                const std::vector<PathVertex> &vertices, std::int32_t selected,
                const ColourScheme &scheme);

// A line between two points of the level, hidden where something drawn lies in front of it.
void drawLine3d(ScenePicture &picture, const SceneProjection &projection, const EyePoint &a,
                const EyePoint &b, std::uint32_t argb, int thickness = 1);

// A square of (2 half + 1) pixels about the point, unless what is drawn at its centre lies in
// front of it.
void drawPoint3d(ScenePicture &picture, const SceneProjection &projection, const EyePoint &p,
                 std::uint32_t argb, int half);

// The position in `vertices` of the vertex whose square covers the pixel, the nearest to the
// camera of several; nothing when there is none within `radius` pixels.
std::optional<std::size_t> pickVertex3d(const SceneProjection &projection,
                                        const std::vector<PathVertex> &vertices, double x, double y,
                                        double radius = 6.0);

// 0xBBGGRR as the settings keep colours, to 0xFFRRGGBB.
constexpr std::uint32_t argbOf(std::uint32_t bgr)
{
    return 0xff000000u | (bgr & 0xff) << 16 | (bgr & 0xff00) | (bgr >> 16 & 0xff);
}

} // namespace kinora
