/*
 * Paints the side view and the eye view off screen: each function clears a new image, wraps it in
 * a painter and a canvas, and hands that canvas to the view's drawing routine.
 */
#include "view/HeightImages.h"

#include "view/QPainterCanvas.h"

#include <QPainter>

namespace kinora {

QImage renderSideViewImage(const SideViewScale &scale, const ColourScheme &scheme,
                           const PathDocument &document, const VertexSelection &selection,
                           const SideViewLayout &layout, const SideViewMarks &marks)
{
    // At least 1 x 1, since a QPainter cannot begin on an empty image; drawSideView still gets the
    // scale unchanged.
    QImage image(std::max(scale.width, 1), std::max(scale.height, 1), QImage::Format_RGB32);
    image.fill(toQColor(scheme.panelColour));
    {
        QPainter painter(&image);
        QPainterCanvas canvas(painter);
        drawSideView(canvas, scale, scheme, document, selection, layout, marks);
    }
    return image;
}

QImage renderEyeViewImage(const EyeCamera &camera, const std::vector<EyeQuad> &quads,
                          const ColourScheme &scheme, int width, int height, const QString &caption)
{
    QImage image(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
    image.fill(toQColor(scheme.panelColour));
    {
        // The inner block ends the painter before the image is returned.
        QPainter painter(&image);
        QPainterCanvas canvas(painter);
        drawEyeView(canvas, camera, quads, scheme, width, height, caption);
    }
    return image;
}

} // namespace kinora
