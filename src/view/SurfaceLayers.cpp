#include "view/SurfaceLayers.h"

#include "view/QPainterCanvas.h"

#include <QPainter>

namespace kinora {

void SurfaceLayers::paint(QPainter &painter, const ViewState &view, const ColourScheme &scheme,
                          const PathDocument &document, const VertexSelection &selection,
                          const LevelBackdrop &backdrop, const RubberBand &band, int held)
{
    if (held < 0 || held >= document.count())
        held = -1;
    Key key;
    key.zoom = view.zoom;
    key.originX = view.originX;
    key.originZ = view.originZ;
    key.viewCentreX = view.viewCentreX;
    key.viewCentreY = view.viewCentreY;
    key.width = std::max(view.surfaceWidth, 1);
    key.height = std::max(view.surfaceHeight, 1);
    key.gridOn = view.gridOn;
    key.gridSize = view.gridSize;
    key.showLev = backdrop.showLev;
    key.levLoaded = backdrop.levLoaded;
    key.drawLayer = backdrop.drawLayer;
    key.walls = backdrop.levItems.data();
    key.wallCount = backdrop.levItems.size();
    key.colours = scheme.colours;
    key.panelColour = scheme.panelColour;
    key.fontColour = scheme.fontColour;
    key.held = held;
    key.current = selection.current();

    if (!m_valid || !(key == m_key)) {
        if (m_base.width() != key.width || m_base.height() != key.height)
            m_base = QImage(key.width, key.height, QImage::Format_RGB32);
        m_base.fill(toQColor(scheme.panelColour));
        QPainter basePainter(&m_base);
        QPainterCanvas canvas(basePainter);
        PathRenderer renderer(canvas, view, scheme);
        renderer.drawBackdrop(backdrop);
        if (held >= 0)
            renderer.drawPathExcept(document, selection, held);
        m_key = key;
        m_valid = true;
        ++m_baseRenders;
    }

    painter.drawImage(0, 0, m_base);
    QPainterCanvas canvas(painter);
    PathRenderer renderer(canvas, view, scheme);
    if (held >= 0) {
        renderer.drawHeldVertex(document, selection, held);
        renderer.drawRubberBand(document, band);
    } else {
        renderer.drawOverlay(document, selection, band);
    }
}

} // namespace kinora
