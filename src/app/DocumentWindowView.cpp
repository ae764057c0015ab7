// Painting, scrolling, zoom, grid and colours of a document window.
#include "app/DocumentWindow.h"
#include "ui/view/EyeViewWindow.h"
#include "ui/view/SideViewWidget.h"
#include "ui/view/ThreeDViewWindow.h"
#include "view/FrameMarks.h"

#include "app/KinoraContext.h"
#include "app/MainWindow.h"
#include "app/PreviewWindow.h"
#include "settings/ColourSettings.h"
#include "ui/CommandGuard.h"
#include "ui/UserPrompt.h"
#include "ui/view/ColourSchemeDialog.h"
#include "ui/view/DrawingSurface.h"
#include "view/QPainterCanvas.h"

#include <QFrame>
#include <QPainter>
#include <QScrollBar>

namespace kinora {

void DocumentWindow::paintSurface(QPainter &painter)
{
    // A fit asked for while the window was still being laid out is done at its final size.
    if (m_pendingFit != PendingFit::None) {
        const PendingFit fit = m_pendingFit;
        if (m_surface->size() != m_fittedSurfaceSize) {
            if (fit == PendingFit::Path)
                fitPath();
            else
                fitLevel();
        }
        m_pendingFit = PendingFit::None;
    }
    if (m_preview && m_preview->showsFrame())
        paintPreview(painter);
    else
        paintScene(painter);
}

void DocumentWindow::paintScene(QPainter &painter)
{
    // The background, grid and level come from a kept layer; the path is drawn over it.
    if (m_input)
        m_band = m_input->band();
    const int held = m_input ? m_input->heldVertex() : -1;
    m_layers.paint(painter, m_view, m_scheme, document(), m_level.backdrop(), m_band, held);
    QPainterCanvas marks(painter);
    drawTopViewFrameMarks(marks, m_view, m_scheme.colours.preview, m_problemFrames);
}

void DocumentWindow::requestRepaint()
{
    m_scenePictureValid = false;
    m_surface->update();
    m_sideView->update();
    m_eyeView->update();
    m_threeDView->update();
}

void DocumentWindow::repaintNow()
{
    m_scenePictureValid = false;
    m_surface->repaint();
}

void DocumentWindow::syncScrollBars()
{
    const QSignalBlocker blockH(m_hScrollBar);
    const QSignalBlocker blockV(m_vScrollBar);
    m_hScrollBar->setRange(m_view.horizontalScroll.minimum, m_view.horizontalScroll.maximum);
    m_vScrollBar->setRange(m_view.verticalScroll.minimum, m_view.verticalScroll.maximum);
    m_hScrollBar->setValue(m_view.horizontalScroll.position);
    m_vScrollBar->setValue(m_view.verticalScroll.position);
}

void DocumentWindow::horizontalScrolled()
{
    if (m_view.setScrollPositions(m_hScrollBar->value(), m_view.verticalScroll.position))
        requestRepaint();
}

void DocumentWindow::verticalScrolled()
{
    if (m_view.setScrollPositions(m_view.horizontalScroll.position, m_vScrollBar->value()))
        requestRepaint();
}

void DocumentWindow::zoomIn()
{
    if (m_view.zoomIn())
        requestRepaint();
}

void DocumentWindow::zoomOut()
{
    if (m_view.zoomOut())
        requestRepaint();
}

void DocumentWindow::resetView()
{
    const bool moved = m_view.resetView();
    syncScrollBars();
    if (moved)
        requestRepaint();
}

void DocumentWindow::toggleGrid()
{
    const bool repaint = m_view.toggleGrid();
    emit commandStateChanged();
    if (repaint)
        requestRepaint();
}

void DocumentWindow::increaseGridSpacing()
{
    if (m_view.increaseGridSpacing())
        requestRepaint();
}

void DocumentWindow::decreaseGridSpacing()
{
    if (m_view.decreaseGridSpacing())
        requestRepaint();
}

void DocumentWindow::loadColours()
{
    m_scheme.colours = kinora::loadColours(m_frame.context().hive());
}

void DocumentWindow::applyColours()
{
    m_scheme.applyColours();
    QPalette palette = m_surfaceFrame->palette();
    palette.setColor(QPalette::Window, toQColor(m_scheme.panelColour));
    m_surfaceFrame->setPalette(palette);
    QPalette surface = m_surface->palette();
    surface.setColor(QPalette::WindowText, toQColor(m_scheme.fontColour));
    m_surface->setPalette(surface);
}

void DocumentWindow::chooseColours()
{
    kinora::runCommand(prompt(), this, [this] {
        ColourSchemeDialog &dialog = m_frame.context().colourDialog();
        dialog.setColours(m_scheme.colours);
        prompt().execDialog(dialog);
        loadColours();
        applyColours();
        repaintNow();
    });
}

} // namespace kinora
