// The views of a document window: the top view, the side view below it, the object's-eye view,
// the 3D view and the path check (PathCommands).
#include "app/DocumentWindow.h"

#include "app/KinoraContext.h"
#include "app/MainWindow.h"
#include "app/PathCommands.h"
#include "app/PreviewWindow.h"
#include "exchange/VueWriter.h"
#include "ui/CommandGuard.h"
#include "ui/editing/PathCheckDialog.h"
#include "ui/exchange/VueExportDialog.h"
#include "ui/view/EyeViewWindow.h"
#include "ui/view/SideViewWidget.h"
#include "ui/view/ThreeDViewWindow.h"
#include "ui/view/TopViewWidget.h"

#include <QFrame>
#include <QSplitter>

namespace kinora {

// Creates the views once and afterwards switches, feeds and queries them; the side, eye and 3D
// views start hidden. The other methods use these pointers unchecked, so buildHeights comes first,
// and it in turn needs the editor, model and status to exist. A preview frame goes to the eye view
// and the side view together, and each such change also renews the side view's timing.
void DocumentWindow::buildHeights()
{
    m_heightSplitter = new QSplitter(Qt::Vertical, this);
    m_heightSplitter->setObjectName(QStringLiteral("heightSplitter"));
    m_heightSplitter->setChildrenCollapsible(false);
    m_topView = new TopViewWidget(*m_editor, m_level, m_scheme, *m_status, prompt(), this);
    m_heightSplitter->addWidget(m_topView);
    m_sideView = new SideViewWidget(*m_model, m_level.backdrop(), m_scheme, m_heightSplitter);
    m_heightSplitter->addWidget(m_sideView);
    m_heightSplitter->setStretchFactor(0, 3);
    m_heightSplitter->setStretchFactor(1, 1);
    m_sideView->hide();

    m_eyeView = new EyeViewWindow(*m_model, m_level, m_scheme, this);
    m_eyeView->hide();

    m_threeDView = new ThreeDViewWindow(*m_model, m_level, m_scheme, this);
    m_threeDView->hide();

    // Takes references to the two views, so it can only be made once both exist.
    m_pathCommands = std::make_unique<PathCommands>(*this, m_level, *m_topView, *m_sideView);
}

void DocumentWindow::heightViewsFollowLevel()
{
    m_sideView->levelChanged();
}

void DocumentWindow::showSideView(bool shown)
{
    // A pane that has had no height yet gets a third. Subtracting keeps the sum exact: 500 splits
    // into 334 and 166.
    if (shown && m_heightSplitter->sizes().value(1) == 0) {
        const int total = m_heightSplitter->height();
        m_heightSplitter->setSizes({total - total / 3, total / 3});
    }
    sideViewFollowsTiming();
    m_sideView->setVisible(shown);
    emit commandStateChanged();
    // Fitting comes last, when the view has its timing and its place in the splitter.
    if (shown)
        m_sideView->fitHeights();
}

void DocumentWindow::showThreeDView(bool shown)
{
    m_threeDView->setVisible(shown);
    emit commandStateChanged();
    if (shown)
        m_threeDView->raise();
}

void DocumentWindow::showEyeView(bool shown)
{
    m_eyeView->setVisible(shown);
    emit commandStateChanged();
    if (shown)
        m_eyeView->raise();
}

// Asks isHidden, not isVisible, which would also be false while the document window itself is not
// on screen.
bool DocumentWindow::sideViewShown() const
{
    return !m_sideView->isHidden();
}

bool DocumentWindow::eyeViewShown() const
{
    return !m_eyeView->isHidden();
}

bool DocumentWindow::threeDViewShown() const
{
    return !m_threeDView->isHidden();
}

const std::vector<PathFrame> &DocumentWindow::problemFrames() const
{
    return m_topView->markedFrames();
}

// Passing nullopt takes the frame away from both views.
void DocumentWindow::setPreviewFrame(std::optional<PathFrame> frame)
{
    m_eyeView->setFrame(frame);
    m_sideView->setCurrentFrame(frame);
    sideViewFollowsTiming();
}

void DocumentWindow::sideViewFollowsTiming()
{
    const double defaultRate = m_frame.context().preferences().defaultFrameRate;
    // An open preview decides rate and frame options; without one, a positive default rate is
    // used, else a default-constructed FrameRate, with the export's joints setting.
    m_sideView->setFrameTiming(
        m_preview             ? m_preview->rate()
            : defaultRate > 0 ? FrameRate::fromScriptRate(defaultRate)
                              : FrameRate(),
        m_preview ? m_preview->frameOptions()
                  : FrameOptions {m_frame.context().remembered().vueExport.options.jointsOnce});
}

} // namespace kinora
