#include "view/SurfaceLayers.h"

#include "view/QPainterCanvas.h"

#include <QPainter>

#include <cstring>
#include <utility>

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
    key.shownLayers = backdrop.shownLayers;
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
        m_key = std::move(key);
        m_valid = true;
        ++m_baseRenders;
    }

    if (held >= 0) {
        // A drag frame draws little over the kept layer: straight onto the surface.
        painter.drawImage(0, 0, m_base);
        QPainterCanvas canvas(painter);
        PathRenderer renderer(canvas, view, scheme);
        renderer.drawHeldVertex(document, selection, held);
        renderer.drawRubberBand(document, band);
        return;
    }
    // The whole path is drawn over a copy of the kept layer, in an image the canvas writes
    // straight into (a widget's painter has a transform and a clip, which rule that out), and the
    // picture is copied onto the surface in one go.
    if (m_frame.size() != m_base.size() || m_frame.format() != m_base.format())
        m_frame = QImage(m_base.size(), m_base.format());
    std::memcpy(m_frame.bits(), m_base.constBits(), static_cast<std::size_t>(m_base.sizeInBytes()));
    {
        QPainter framePainter(&m_frame);
        QPainterCanvas canvas(framePainter);
        PathRenderer(canvas, view, scheme).drawOverlay(document, selection, band);
    }
    painter.drawImage(0, 0, m_frame);
}

} // namespace kinora
