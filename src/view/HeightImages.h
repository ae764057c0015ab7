#pragma once

#include "document/PathDocument.h"
#include "document/VertexSelection.h"
#include "view/ColourScheme.h"
#include "view/EyeView.h"
#include "view/SideView.h"

#include <QImage>

namespace kinora {

// The side view as a picture of the scale's size, cleared in the panel colour. Needs a
// QGuiApplication for the font.
QImage renderSideViewImage(const SideViewScale &scale, const ColourScheme &scheme,
                           const PathDocument &document, const VertexSelection &selection,
                           const SideViewLayout &layout, const SideViewMarks &marks = {});

// The object's-eye view as a picture of width x height, cleared in the panel colour.
QImage renderEyeViewImage(const EyeCamera &camera, const std::vector<EyeQuad> &quads,
                          const ColourScheme &scheme, int width, int height,
                          const QString &caption);

} // namespace kinora
