/*
 * Composes a 3D picture and lays flat marks over it. The level, trail, object and path go into a
 * ScenePicture through one shared projection; the result becomes a QImage, on which the centre
 * cross and caption are painted last, so nothing in the scene can cover them. Content that is null
 * or empty is left out.
 */
#include "view/SceneImages.h"

#include "view/QPainterCanvas.h"

#include <QPainter>

namespace kinora {

namespace {

// How long the line along the object's heading is, in level units.
constexpr double MarkerHeadingLength = 4.0;

// The object without a model: a square at its place and a line along its heading.
void drawObjectMarker(ScenePicture &picture, const SceneProjection &projection,
                      const PathFrame &frame, std::uint32_t argb)
{
    // The camera axes serve here only to turn the object's orientation into a direction.
    const EyeCamera axes = EyeCamera::at(frame.position, frame.orientation);
    const EyePoint p = axes.position;
    drawLine3d(picture, projection, p,
               {p.x + axes.forward.x * MarkerHeadingLength,
                p.y + axes.forward.y * MarkerHeadingLength,
                p.z + axes.forward.z * MarkerHeadingLength},
               argb, 2);
    drawPoint3d(picture, projection, p, argb, 3);
}

} // namespace

void drawScene(ScenePicture &picture, const SceneProjection &projection,
               const SceneContent &content, const ColourScheme &scheme)
{
    if (content.level) {
        if (content.wireframe)
            drawSceneWireframe(picture, projection, *content.level, scheme);
        else
            drawSceneSolid(picture, projection, *content.level);
    }
    const std::uint32_t preview = argbOf(scheme.colours.preview);
    // Joins each trail frame to the next and the last one to the object: frames A and B with
    // object O give A-B and B-O. Without an object the last line starts and ends at the same
    // point.
    for (std::size_t i = 0; i < content.trail.size(); ++i) {
        const FramePosition &p = content.trail[i].position;
        const FramePosition &q = i + 1 < content.trail.size()
            ? content.trail[i + 1].position
            : (content.object ? content.object->position : content.trail[i].position);
        drawLine3d(picture, projection, {p.x, p.y, p.z}, {q.x, q.y, q.z}, preview, 1);
        drawPoint3d(picture, projection, {p.x, p.y, p.z}, preview, 1);
    }
    if (content.object) {
        // The model takes the scheme's colour as it stands, whereas the marker takes the converted
        // ARGB value.
        if (content.model)
            drawModelSolid(picture, projection, *content.model,
                           ModelPose::at(content.object->position, content.object->orientation),
                           content.modelPalette, scheme.colours.preview);
        else
            drawObjectMarker(picture, projection, *content.object, preview);
    }
    if (content.path)
        drawPath3d(picture, projection, *content.path, content.selected, scheme);
}

QImage renderSceneImage(const EyeCamera &camera, const SceneContent &content,
                        const ColourScheme &scheme, int width, int height, const QString &caption)
{
    ScenePicture picture(width, height, argbOf(scheme.panelColour));
    // Uses the picture's own size rather than the arguments, so that projection and pixels agree.
    const SceneProjection projection(camera, picture.width(), picture.height());
    drawScene(picture, projection, content, scheme);
    QImage image = picture.toImage();
    if (content.centreCross || !caption.isEmpty()) {
        QPainter painter(&image);
        // Declared after the painter and so destroyed before it: the canvas's destructor draws its
        // pending pixels and needs the painter still active. Both are gone before the image is
        // returned.
        QPainterCanvas canvas(painter);
        if (content.centreCross) {
            const int cx = picture.width() / 2, cy = picture.height() / 2;
            canvas.setPenMode(PenMode::Copy);
            canvas.setPenWidth(1);
            // The canvas takes colour references (0x00BBGGRR), so argbOf isn't applied here.
            canvas.setPenColour(scheme.colours.preview);
            canvas.moveTo(cx - 5, cy);
            canvas.lineTo(cx + 6, cy);
            canvas.moveTo(cx, cy - 5);
            canvas.lineTo(cx, cy + 6);
        }
        if (!caption.isEmpty()) {
            canvas.setFontColour(scheme.fontColour);
            canvas.textOut(4, 4, caption);
        }
    }
    return image;
}

} // namespace kinora
