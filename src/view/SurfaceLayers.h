#pragma once

#include "document/PathDocument.h"
#include "level/LevelBackdrop.h"
#include "view/ColourScheme.h"
#include "view/PathRenderer.h"
#include "view/ViewState.h"

#include <QImage>

class QPainter;

namespace kinora {

// A document window's picture in two layers, so that a repaint draws only what changed. The base
// layer (background, grid and level backdrop, and during a drag the part of the path that stays)
// is painted into an image and kept until the view, the colours, the level or the held vertex
// change, or invalidate() says the path did; every paint copies it and draws the rest over it
// (outside a drag, into an image of its own that is then copied onto the surface).
class SurfaceLayers
{
public:
    // Paints the whole picture, view.surfaceWidth x surfaceHeight pixels from (0, 0). `held` is
    // the vertex being dragged, or -1.
    void paint(QPainter &painter, const ViewState &view, const ColourScheme &scheme,
               const PathDocument &document, const VertexSelection &selection,
               const LevelBackdrop &backdrop, const RubberBand &band, int held);
    // The path or the level changed in a way the layer cannot see: the next paint renders the
    // base anew.
    void invalidate() { m_valid = false; }
    // How often the base layer has been rendered.
    int baseRenders() const { return m_baseRenders; }

private:
    struct Key
    {
        double zoom = 0.0;
        std::int32_t originX = 0;
        std::int32_t originZ = 0;
        std::int32_t viewCentreX = 0;
        std::int32_t viewCentreY = 0;
        std::int32_t width = 0;
        std::int32_t height = 0;
        bool gridOn = false;
        double gridSize = 0.0;
        bool showLev = false;
        bool levLoaded = false;
        std::int32_t drawLayer = 0;
        std::vector<std::int32_t> shownLayers;
        const LevelWall *walls = nullptr;
        std::size_t wallCount = 0;
        ColourValues colours;
        std::uint32_t panelColour = 0;
        std::uint32_t fontColour = 0;
        int held = -1;
        int current = 0;

        friend bool operator==(const Key &, const Key &) = default;
    };

    QImage m_base;
    QImage m_frame; // the kept layer with the whole path over it
    Key m_key;
    bool m_valid = false;
    int m_baseRenders = 0;
};

} // namespace kinora
