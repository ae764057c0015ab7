// Painting, scrolling, zoom, grid and colours of a document window.
#include "app/TForm1.h"

#include "app/KinoraContext.h"
#include "app/TMainForm.h"
#include "settings/ColorSettings.h"
#include "view/QPainterCanvas.h"
#include "view/ui/CommandGuard.h"
#include "view/ui/TForm5.h"
#include "view/ui/TPaintBox.h"
#include "view/ui/UserPrompt.h"

#include <QAction>
#include <QFrame>
#include <QPainter>
#include <QScrollBar>

namespace kinora {

void TForm1::paintBox1Paint(QPainter &painter)
{
    // The surface is cleared in the background colour, then the whole picture is drawn anew.
    painter.fillRect(paintBox1->rect(), toQColor(scheme.panelColour));
    // Canvas and renderer are built afresh for each paint from the current view and scheme, so a
    // change to either shows at the next repaint.
    QPainterCanvas canvas(painter);
    PathRenderer renderer(canvas, view, scheme);
    if (input)
        band = input->band();
    renderer.drawView(document, backdrop, band, refreshVertexPanel);
}

void TForm1::requestRepaint()
{
    // update() only schedules a paint, so several requests made before the event loop runs again
    // merge into one.
    paintBox1->update();
}

void TForm1::drawView()
{
    // repaint() paints before it returns, unlike the scheduled paint of requestRepaint.
    paintBox1->repaint();
}

void TForm1::syncScrollBars()
{
    // Without the blockers, setValue would emit valueChanged and could lead back into the scroll
    // handlers while only one bar is up to date.
    const QSignalBlocker blockH(scrollBar1);
    const QSignalBlocker blockV(scrollBar2);
    scrollBar1->setValue(view.horizontalScroll.position);
    scrollBar2->setValue(view.verticalScroll.position);
}

void TForm1::scrollBar1Scroll()
{
    // The vertical position comes from the view, not from its bar, so only the moved axis can
    // change.
    if (view.setScrollPositions(scrollBar1->value(), view.verticalScroll.position))
        requestRepaint();
}

void TForm1::scrollBar2Scroll()
{
    if (view.setScrollPositions(view.horizontalScroll.position, scrollBar2->value()))
        requestRepaint();
}

void TForm1::popzInClick()
{
    if (view.zoomIn())
        requestRepaint();
}

void TForm1::popzOutClick()
{
    if (view.zoomOut())
        requestRepaint();
}

void TForm1::mnuViewResetClick()
{
    const bool repaint = view.resetDisplay();
    // The bars are synced whether or not a repaint is due, so they cannot keep positions from
    // before the reset.
    syncScrollBars();
    if (repaint)
        requestRepaint();
}

void TForm1::popGridOnClick()
{
    // The toggle comes first because both check marks are then read from view.gridOn, which keeps
    // them equal whichever item was clicked.
    const bool repaint = view.toggleGrid();
    // Both "On" items show the grid's state.
    command(QStringLiteral("popGridOn"))->setChecked(view.gridOn);
    command(QStringLiteral("mnuViewGridOn"))->setChecked(view.gridOn);
    if (repaint)
        requestRepaint();
}

void TForm1::mnuViewGridOnClick()
{
    popGridOnClick();
}

void TForm1::popGridIncClick()
{
    if (view.gridInc())
        requestRepaint();
}

void TForm1::popGridDecClick()
{
    if (view.gridDec())
        requestRepaint();
}

void TForm1::mnuVTVEditClick()
{
    controlPanel->setVisible(command(QStringLiteral("mnuVTVEdit"))->isChecked());
}

void TForm1::loadColors()
{
    scheme.colors = kinora::loadColors(m_frame.context().hive);
}

void TForm1::applyColors()
{
    // Must run before the palettes are filled, since they read panelColour and fontColour from the
    // scheme.
    scheme.applyColors();
    QPalette palette = panel1->palette();
    palette.setColor(QPalette::Window, toQColor(scheme.panelColour));
    panel1->setPalette(palette);
    QPalette surface = paintBox1->palette();
    surface.setColor(QPalette::WindowText, toQColor(scheme.fontColour));
    paintBox1->setPalette(surface);
}

void TForm1::mnuViewColorClick()
{
    kinora::runCommand(prompt(), this, [this] {
        TForm5 &dialog = m_frame.context().colourDialog();
        dialog.workingColors = scheme.colors;
        prompt().execDialog(dialog);
        // Whatever way the dialog was closed, the colours are read back from the settings, not
        // from workingColors.
        loadColors();
        applyColors();
        drawView();
    });
}

} // namespace kinora
