#include "view/SurfaceImage.h"

#include "view/QPainterCanvas.h"

#include <QPainter>

namespace kinora {

QImage RenderSurfaceImage(const ViewState &view, const ColourScheme &scheme,
                          const PathDocument &document, const LevelBackdrop &backdrop,
                          const RubberBand &band)
{
    QImage image(std::max(view.SurfaceWidth, 1), std::max(view.SurfaceHeight, 1),
                 QImage::Format_RGB32);
    image.fill(ToQColor(scheme.PanelColour));
    {
        QPainter painter(&image);
        QPainterCanvas canvas(painter);
        PathRenderer renderer(canvas, view, scheme);
        renderer.DrawView(document, backdrop, band);
    }
    return image;
}

} // namespace kinora
