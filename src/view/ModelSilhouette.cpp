/*
 * Draws a posed model as flat polygons over an existing image. The top and side views differ only
 * in the function that turns a level point into a pixel: modelFacesOnScreen applies it to the
 * posed vertices, and paintModelSilhouette paints the resulting faces. Faces are neither sorted by
 * depth nor culled, so the edges of far faces show as well.
 */
#include "view/ModelSilhouette.h"

#include "view/QPainterCanvas.h"
#include "view/SceneRenderer.h"

#include <QPainter>
#include <QPolygonF>

#include <cmath>

namespace kinora {

std::vector<std::vector<QPointF>>
modelFacesOnScreen(const ObjectModel &model, const PathFrame &frame,
                   const std::function<QPointF(double x, double y, double z)> &toScreen)
{
    const ModelPose pose = ModelPose::at(frame.position, frame.orientation);
    std::vector<std::vector<QPointF>> faces;
    std::vector<QPointF> placed;
    for (const ModelObject &object : model.objects) {
        // Face corners index the vertices of their own object, so the list starts afresh for each
        // one. Placing the vertices first projects a vertex once, however many faces share it.
        placed.clear();
        for (const ModelVertex &v : object.vertices) {
            const EyePoint p = pose.place(v);
            placed.push_back(toScreen(p.x, p.y, p.z));
        }
        for (const ModelFace &face : object.faces) {
            std::vector<QPointF> corners;
            corners.reserve(std::size_t(face.cornerCount));
            for (int i = 0; i < face.cornerCount; ++i)
                corners.push_back(placed[face.corners[std::size_t(i)]]);
            faces.push_back(std::move(corners));
        }
    }
    return faces;
}

void paintModelSilhouette(QImage &image, const std::vector<std::vector<QPointF>> &faces,
                          const ColourScheme &scheme)
{
    const QColor fill = toQColor(scheme.colours.preview);
    const QColor edge = fill.darker(170);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // One bad corner drops the whole face. NaN needs the isfinite test, as it would pass the
    // comparison with 1e7; that limit keeps out finite points far beyond the picture.
    const auto finite = [](const std::vector<QPointF> &f) {
        for (const QPointF &p : f)
            if (!std::isfinite(p.x()) || !std::isfinite(p.y()) || std::abs(p.x()) > 1e7
                || std::abs(p.y()) > 1e7)
                return false;
        return true;
    };
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    for (const auto &f : faces)
        if (finite(f))
            painter.drawPolygon(QPolygonF(QList<QPointF>(f.begin(), f.end())));
    // Edges come in a second pass over all faces, because a fill painted later would cover the
    // edges of its neighbours.
    painter.setPen(QPen(edge, 1));
    painter.setBrush(Qt::NoBrush);
    for (const auto &f : faces)
        if (finite(f))
            painter.drawPolygon(QPolygonF(QList<QPointF>(f.begin(), f.end())));
}

void paintModelTopView(QImage &image, const ViewState &view, const ColourScheme &scheme,
                       const ObjectModel &model, const PathFrame &frame)
{
    paintModelSilhouette(image,
                         modelFacesOnScreen(model, frame,
                                            [&](double x, double, double z) {
                                                // The height is ignored, so points above one another
                                                // fall on the same pixel.
                                                return QPointF(view.screenXExact(x),
                                                               view.screenYExact(z));
                                            }),
                         scheme);
}

void paintModelSideView(QImage &image, const SideViewScale &scale, const SideViewLayout &layout,
                        const ColourScheme &scheme, const ObjectModel &model,
                        const PathFrame &frame)
{
    const double total = layout.total();
    const double at = layout.frameDistance(frame.leg, frame.legFrame);
    // The heading across the ground: along it lies farther along the path.
    const EyeCamera axes = EyeCamera::at(frame.position, frame.orientation);
    double hx = axes.forward.x, hz = axes.forward.z;
    const double length = std::hypot(hx, hz);
    // Scaled to length 1, so that a pitched object keeps true distances along the ground: a
    // forward of (0.6, 0.8, 0) gives hx = 1, hz = 0.
    if (length > 1e-9) {
        hx /= length;
        hz /= length;
    } else {
        // A heading straight up or down has no direction on the ground; the object's up axis then
        // lies flat and stands in for it. If that is too short as well, or not a number, +Z is
        // used, which avoids a division by zero.
        hx = axes.up.x;
        hz = axes.up.z;
        const double l = std::hypot(hx, hz);
        hx = l > 1e-9 ? hx / l : 0.0;
        hz = l > 1e-9 ? hz / l : 1.0;
    }
    const auto p = frame.position;
    paintModelSilhouette(
        image,
        modelFacesOnScreen(model, frame,
                           [&](double x, double y, double z) {
                               // The offset from the object is projected onto the ground heading.
                               // With at = 100 and a heading along +X, a point 3 ahead in X and 4
                               // aside in Z lands at 103: the sideways part drops out.
                               const double d = at + (x - p.x) * hx + (z - p.z) * hz;
                               return QPointF(scale.screenX(d, total), scale.screenY(y));
                           }),
        scheme);
}

} // namespace kinora
