#pragma once

#include "document/PathDocument.h"
#include "document/VertexSelection.h"
#include "level/LevelBackdrop.h"
#include "view/ColourScheme.h"
#include "view/PathRenderer.h"
#include "view/ViewState.h"

#include <QImage>

namespace kinora {

// The picture a document window's drawing surface shows: an image of the view's surface size,
// cleared in the panel colour and painted by PathRenderer::drawView(). Needs a QGuiApplication for
// the font.
QImage renderSurfaceImage(const ViewState &view, const ColourScheme &scheme,
                          const PathDocument &document, const VertexSelection &selection,
                          const LevelBackdrop &backdrop, const RubberBand &band = {});

// Paints the object marker of one frame (PathRenderer::drawFrameMarker) over a picture of the
// view, such as renderSurfaceImage gives.
void paintFrameMarker(QImage &image, const ViewState &view, const ColourScheme &scheme,
                      const PathFrame &frame);

} // namespace kinora
