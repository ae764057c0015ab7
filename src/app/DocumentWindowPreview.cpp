// The preview of a document window's motion: its tool window and the object it draws on the
// surface over a cached picture of the rest.
#include "app/DocumentWindow.h"

#include "app/KinoraContext.h"
#include "app/MainWindow.h"
#include "app/PreviewWindow.h"
#include "exchange/VueWriter.h"
#include "ui/CommandGuard.h"
#include "ui/exchange/VueExportDialog.h"
#include "ui/view/DrawingSurface.h"
#include "ui/view/ThreeDViewWindow.h"
#include "view/ModelSilhouette.h"
#include "view/PreviewOverlay.h"
#include "view/QPainterCanvas.h"

#include <QPainter>
#include <QScreen>

#include <algorithm>

namespace kinora {

void DocumentWindow::previewMotion()
{
    runCommand(prompt(), this, [this] {
        if (!m_preview) {
            m_preview = new PreviewWindow(*m_model, this);
            // The preview plays what the export would write.
            m_preview->setFrameOptions(
                {m_frame.context().remembered().vueExport.options.jointsOnce});
            connect(m_preview, &PreviewWindow::frameChanged, this,
                    &DocumentWindow::previewFrameChanged);
            placePreview();
        }
        m_preview->show();
        m_preview->raise();
        m_preview->activateWindow();
    });
}

void DocumentWindow::placePreview()
{
    // Beside the document window where the screen has room, else below it, so that it does not
    // hide the path it plays; always within the screen.
    m_preview->adjustSize();
    const QSize size = m_preview->frameGeometry().size().expandedTo(m_preview->sizeHint());
    const QRect outer = window()->frameGeometry();
    const QRect own(mapToGlobal(QPoint(0, 0)), this->size());
    const QScreen *screen = this->screen();
    const QRect room = screen ? screen->availableGeometry() : QRect(QPoint(0, 0), own.size());
    QPoint corner(own.right() + 8, own.top());
    if (corner.x() + size.width() > room.right())
        corner = QPoint(own.left(), own.bottom() + 8);
    if (corner.y() + size.height() > room.bottom())
        corner = QPoint(outer.right() - size.width(), outer.bottom() - size.height());
    corner.setX(
        std::clamp(corner.x(), room.left(), std::max(room.left(), room.right() - size.width())));
    corner.setY(
        std::clamp(corner.y(), room.top(), std::max(room.top(), room.bottom() - size.height())));
    m_preview->move(corner);
}

void DocumentWindow::previewFrameChanged()
{
    // The side view and the object's-eye view follow the preview's frame while it shows one.
    setPreviewFrame(m_preview->showsFrame() && !m_preview->frames().empty()
                        ? std::optional<PathFrame>(m_preview->frames().back())
                        : std::nullopt);
    m_threeDView->setFrames(m_preview->showsFrame() ? m_preview->frames()
                                                    : std::vector<PathFrame> {});
    if (!m_preview->showsFrame()) {
        // The scene alone again, drawn directly.
        m_previewBounds = QRect();
        m_surface->update();
        return;
    }
    const QRect bounds
        = m_objectModel ? m_surface->rect() : previewOverlayBounds(m_view, m_preview->frames());
    m_surface->update(m_previewBounds.united(bounds));
    m_previewBounds = bounds;
}

void DocumentWindow::paintPreview(QPainter &painter)
{
    // The picture has the surface's device pixels, so that it is copied without scaling.
    const qreal ratio = m_surface->devicePixelRatioF();
    const QSize size(std::max(m_surface->width(), 1), std::max(m_surface->height(), 1));
    const QSize pixels = (QSizeF(size) * ratio).toSize();
    if (!m_scenePictureValid || m_scenePicture.size() != pixels
        || m_scenePicture.devicePixelRatio() != ratio) {
        if (m_scenePicture.size() != pixels || m_scenePicture.devicePixelRatio() != ratio) {
            m_scenePicture = QImage(pixels, QImage::Format_RGB32);
            m_scenePicture.setDevicePixelRatio(ratio);
        }
        QPainter picture(&m_scenePicture);
        paintScene(picture);
        m_scenePictureValid = true;
    }
    // The painter is clipped to the region being repainted: only that part is copied.
    const QRect area = painter.clipBoundingRect().toAlignedRect();
    const QRect copied = painter.hasClipping() && !area.isEmpty() ? area : m_surface->rect();
    const QRectF source(QPointF(copied.topLeft()) * ratio, QSizeF(copied.size()) * ratio);
    painter.drawImage(QRectF(copied), m_scenePicture, source);
    if (!m_objectModel || m_preview->frames().empty()) {
        paintPreviewOverlay(painter, m_view, m_scheme, m_preview->frames());
        return;
    }
    // The trail as the overlay draws it, and the model in place of the object's marker.
    const std::vector<PathFrame> &frames = m_preview->frames();
    {
        QPainterCanvas canvas(painter);
        PathRenderer(canvas, m_view, m_scheme).drawFrameTrail(frames);
    }
    QImage model(size, QImage::Format_ARGB32_Premultiplied);
    model.fill(Qt::transparent);
    paintModelTopView(model, m_view, m_scheme, *m_objectModel, frames.back());
    painter.drawImage(0, 0, model);
}

} // namespace kinora
