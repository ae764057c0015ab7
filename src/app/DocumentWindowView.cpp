// The view commands of a document window (zoom, grid, fits: its top view's), its toolbars and
// colours.
#include "app/DocumentWindow.h"
#include "ui/view/EyeViewWindow.h"
#include "ui/view/SideViewWidget.h"
#include "ui/view/ThreeDViewWindow.h"

#include "app/KinoraContext.h"
#include "app/MainWindow.h"
#include "app/PreviewWindow.h"
#include "settings/ColourSettings.h"
#include "ui/CommandGuard.h"
#include "ui/UserPrompt.h"
#include "ui/view/ColourSchemeDialog.h"
#include "ui/view/TopViewWidget.h"

namespace kinora {

void DocumentWindow::requestRepaint()
{
    m_topView->requestRepaint();
    m_sideView->update();
    m_eyeView->update();
    m_threeDView->update();
}

void DocumentWindow::zoomIn()
{
    m_topView->zoomIn();
}

void DocumentWindow::zoomOut()
{
    m_topView->zoomOut();
}

void DocumentWindow::resetView()
{
    m_topView->resetView();
}

void DocumentWindow::toggleGrid()
{
    m_topView->toggleGrid();
    // The grid's state shows as a check mark in the menus, so a change is announced; zooming and
    // fitting change no check mark and announce nothing.
    emit commandStateChanged();
}

void DocumentWindow::increaseGridSpacing()
{
    m_topView->increaseGridSpacing();
}

void DocumentWindow::decreaseGridSpacing()
{
    m_topView->decreaseGridSpacing();
}

void DocumentWindow::fitPath()
{
    m_topView->fitPath();
}

void DocumentWindow::fitLevel()
{
    m_topView->fitLevel();
}

void DocumentWindow::loadColours()
{
    // The qualifier is needed: inside the class the plain name finds this member, which takes no
    // argument and hides the free function.
    m_scheme.colours = kinora::loadColours(m_frame.context().hive());
}

void DocumentWindow::applyColours()
{
    m_scheme.applyColours();
    m_topView->applyColours();
}

void DocumentWindow::chooseColours()
{
    kinora::runCommand(prompt(), this, [this] {
        // The dialog belongs to the context and is not made per window, so it is given this
        // window's colours before each showing.
        ColourSchemeDialog &dialog = m_frame.context().colourDialog();
        dialog.setColours(m_scheme.colours);
        prompt().execDialog(dialog);
        // The dialog's result is not examined. The scheme is read again from the hive whichever
        // way the dialog closed, so what is stored there decides.
        loadColours();
        applyColours();
        m_topView->repaintNow();
    });
}

} // namespace kinora
