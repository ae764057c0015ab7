// Painting, scrolling, zoom, grid and colours of a document window.
#include "app/DocumentWindow.h"

#include "app/KinoraContext.h"
#include "app/MainWindow.h"
#include "settings/ColourSettings.h"
#include "view/QPainterCanvas.h"
#include "ui/CommandGuard.h"
#include "view/ui/ColourSchemeDialog.h"
#include "view/ui/DrawingSurface.h"
#include "ui/UserPrompt.h"

#include <QAction>
#include <QFrame>
#include <QPainter>
#include <QScrollBar>

namespace kinora {

void DocumentWindow::paintBox1Paint(QPainter &painter)
{
    // The surface is cleared in the background colour, then the whole picture is drawn anew.
    painter.fillRect(paintBox1->rect(), toQColor(scheme.panelColour));
    QPainterCanvas canvas(painter);
    PathRenderer renderer(canvas, view, scheme);
    if (input)
        band = input->band();
    renderer.drawView(document, backdrop, band, refreshVertexPanel);
}

void DocumentWindow::requestRepaint()
{
    paintBox1->update();
}

void DocumentWindow::drawView()
{
    paintBox1->repaint();
}

void DocumentWindow::syncScrollBars()
{
    const QSignalBlocker blockH(scrollBar1);
    const QSignalBlocker blockV(scrollBar2);
    scrollBar1->setValue(view.horizontalScroll.position);
    scrollBar2->setValue(view.verticalScroll.position);
}

void DocumentWindow::scrollBar1Scroll()
{
    if (view.setScrollPositions(scrollBar1->value(), view.verticalScroll.position))
        requestRepaint();
}

void DocumentWindow::scrollBar2Scroll()
{
    if (view.setScrollPositions(view.horizontalScroll.position, scrollBar2->value()))
        requestRepaint();
}

void DocumentWindow::popzInClick()
{
    if (view.zoomIn())
        requestRepaint();
}

void DocumentWindow::popzOutClick()
{
    if (view.zoomOut())
        requestRepaint();
}

void DocumentWindow::mnuViewResetClick()
{
    const bool repaint = view.resetDisplay();
    syncScrollBars();
    if (repaint)
        requestRepaint();
}

void DocumentWindow::popGridOnClick()
{
    const bool repaint = view.toggleGrid();
    // Both "On" items show the grid's state.
    command(QStringLiteral("popGridOn"))->setChecked(view.gridOn);
    command(QStringLiteral("mnuViewGridOn"))->setChecked(view.gridOn);
    if (repaint)
        requestRepaint();
}

void DocumentWindow::mnuViewGridOnClick()
{
    popGridOnClick();
}

void DocumentWindow::popGridIncClick()
{
    if (view.gridInc())
        requestRepaint();
}

void DocumentWindow::popGridDecClick()
{
    if (view.gridDec())
        requestRepaint();
}

void DocumentWindow::mnuVTVEditClick()
{
    controlPanel->setVisible(command(QStringLiteral("mnuVTVEdit"))->isChecked());
}

void DocumentWindow::loadColors()
{
    scheme.colors = kinora::loadColors(m_frame.context().hive);
}

void DocumentWindow::applyColors()
{
    scheme.applyColors();
    QPalette palette = panel1->palette();
    palette.setColor(QPalette::Window, toQColor(scheme.panelColour));
    panel1->setPalette(palette);
    QPalette surface = paintBox1->palette();
    surface.setColor(QPalette::WindowText, toQColor(scheme.fontColour));
    paintBox1->setPalette(surface);
}

void DocumentWindow::mnuViewColorClick()
{
    kinora::runCommand(prompt(), this, [this] {
        ColourSchemeDialog &dialog = m_frame.context().colourDialog();
        dialog.workingColors = scheme.colors;
        prompt().execDialog(dialog);
        loadColors();
        applyColors();
        drawView();
    });
}

} // namespace kinora
