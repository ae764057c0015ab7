/*
 * Renders a document's view into an image without a window, and paints a frame's marker over such
 * an image in place, both through PathRenderer.
 */
#include "view/SurfaceImage.h"

#include "view/QPainterCanvas.h"

#include <QPainter>

namespace kinora {

QImage renderSurfaceImage(const ViewState &view, const ColourScheme &scheme,
                          const PathDocument &document, const VertexSelection &selection,
                          const LevelBackdrop &backdrop, const RubberBand &band)
{
    // At least one pixel each way, since QPainter cannot paint on a null image.
    QImage image(std::max(view.surfaceWidth, 1), std::max(view.surfaceHeight, 1),
                 QImage::Format_RGB32);
    image.fill(toQColor(scheme.panelColour));
    {
        // The inner scope ends the painter before the image is handed back.
        QPainter painter(&image);
        QPainterCanvas canvas(painter);
        PathRenderer renderer(canvas, view, scheme);
        renderer.drawView(document, selection, backdrop, band);
    }
    return image;
}

void paintFrameMarker(QImage &image, const ViewState &view, const ColourScheme &scheme,
                      const PathFrame &frame)
{
    QPainter painter(&image);
    QPainterCanvas canvas(painter);
    PathRenderer renderer(canvas, view, scheme);
    renderer.drawFrameMarker(frame);
}

} // namespace kinora
