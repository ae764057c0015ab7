// The preview of a document window's motion: its tool window, whose frames the views follow.
#include "app/DocumentWindow.h"

#include "app/KinoraContext.h"
#include "app/MainWindow.h"
#include "app/PreviewWindow.h"
#include "exchange/VueWriter.h"
#include "ui/CommandGuard.h"
#include "ui/exchange/VueExportDialog.h"
#include "ui/view/ThreeDViewWindow.h"
#include "ui/view/TopViewWidget.h"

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
    m_topView->showPreviewFrames(m_preview->showsFrame() ? std::optional(m_preview->frames())
                                                         : std::nullopt);
}

} // namespace kinora
