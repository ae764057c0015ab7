#pragma once

#include "document/FrameSampler.h"
#include "level/ObjectModel.h"
#include "view/ColourScheme.h"
#include "view/SideView.h"
#include "view/ViewState.h"

#include <QImage>
#include <QPointF>

#include <functional>
#include <vector>

namespace kinora {

// The faces of the model posed at the frame, each flattened by `toScreen` (a point of the level
// to a pixel).
std::vector<std::vector<QPointF>>
modelFacesOnScreen(const ObjectModel &model, const PathFrame &frame,
                   const std::function<QPointF(double x, double y, double z)> &toScreen);

// Paints the faces as a silhouette filled in the Preview colour, their edges in a darker shade of
// it.
void paintModelSilhouette(QImage &image, const std::vector<std::vector<QPointF>> &faces,
                          const ColourScheme &scheme);

// The model at the frame as the top view shows it: seen from above.
void paintModelTopView(QImage &image, const ViewState &view, const ColourScheme &scheme,
                       const ObjectModel &model, const PathFrame &frame);

// The model at the frame as the side view shows it: across, the distance along the path (a
// point ahead of the object along its heading lies farther along), up, its height.
void paintModelSideView(QImage &image, const SideViewScale &scale, const SideViewLayout &layout,
                        const ColourScheme &scheme, const ObjectModel &model,
                        const PathFrame &frame);

} // namespace kinora
