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

void TForm1::PaintBox1Paint(QPainter &painter)
{
    // The surface is cleared in the background colour, then the whole picture is drawn anew.
    painter.fillRect(PaintBox1->rect(), ToQColor(Scheme.PanelColour));
    QPainterCanvas canvas(painter);
    PathRenderer renderer(canvas, View, Scheme);
    if (Input)
        Band = Input->Band();
    renderer.DrawView(Document, Backdrop, Band, RefreshVertexPanel);
}

void TForm1::Repaint()
{
    PaintBox1->update();
}

void TForm1::DrawView()
{
    PaintBox1->repaint();
}

void TForm1::SyncScrollBars()
{
    const QSignalBlocker blockH(ScrollBar1);
    const QSignalBlocker blockV(ScrollBar2);
    ScrollBar1->setValue(View.HorizontalScroll.Position);
    ScrollBar2->setValue(View.VerticalScroll.Position);
}

void TForm1::ScrollBar1Scroll()
{
    if (View.SetScrollPositions(ScrollBar1->value(), View.VerticalScroll.Position))
        Repaint();
}

void TForm1::ScrollBar2Scroll()
{
    if (View.SetScrollPositions(View.HorizontalScroll.Position, ScrollBar2->value()))
        Repaint();
}

void TForm1::popzInClick()
{
    if (View.ZoomIn())
        Repaint();
}

void TForm1::popzOutClick()
{
    if (View.ZoomOut())
        Repaint();
}

void TForm1::mnuViewResetClick()
{
    const bool repaint = View.ResetDisplay();
    SyncScrollBars();
    if (repaint)
        Repaint();
}

void TForm1::popGridOnClick()
{
    const bool repaint = View.ToggleGrid();
    // Both "On" items show the grid's state.
    Command(QStringLiteral("popGridOn"))->setChecked(View.GridOn);
    Command(QStringLiteral("mnuViewGridOn"))->setChecked(View.GridOn);
    if (repaint)
        Repaint();
}

void TForm1::mnuViewGridOnClick()
{
    popGridOnClick();
}

void TForm1::popGridIncClick()
{
    if (View.GridInc())
        Repaint();
}

void TForm1::popGridDecClick()
{
    if (View.GridDec())
        Repaint();
}

void TForm1::mnuVTVEditClick()
{
    ControlPanel->setVisible(Command(QStringLiteral("mnuVTVEdit"))->isChecked());
}

void TForm1::LoadColors()
{
    Scheme.Colors = kinora::LoadColors(m_frame.Context().Hive);
}

void TForm1::ApplyColors()
{
    Scheme.ApplyColors();
    QPalette palette = Panel1->palette();
    palette.setColor(QPalette::Window, ToQColor(Scheme.PanelColour));
    Panel1->setPalette(palette);
    QPalette surface = PaintBox1->palette();
    surface.setColor(QPalette::WindowText, ToQColor(Scheme.FontColour));
    PaintBox1->setPalette(surface);
}

void TForm1::mnuViewColorClick()
{
    kinora::RunCommand(Prompt(), this, [this] {
        TForm5 &dialog = m_frame.Context().ColourDialog();
        dialog.WorkingColors = Scheme.Colors;
        Prompt().ExecDialog(dialog);
        LoadColors();
        ApplyColors();
        DrawView();
    });
}

} // namespace kinora
