/*
 * Sets the main window's icon and applies a pending outer size when the window is shown, retrying
 * on later moves.
 */
#include "app/GradientFrame.h"

#include "settings/ui/QtFormState.h"

#include <QIcon>
#include <QTimer>

namespace kinora {

GradientFrame::GradientFrame(QWidget *parent)
    : QMainWindow(parent)
{
    setWindowIcon(QIcon(QStringLiteral(":/kinora/kinora.svg")));
}

void GradientFrame::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Tried once more from the event loop; with this as context, the call is dropped if the frame
    // is destroyed first.
    if (!QtFormState::applyPendingOuterSize(*this))
        QTimer::singleShot(0, this, [this] { QtFormState::applyPendingOuterSize(*this); });
}

void GradientFrame::moveEvent(QMoveEvent *event)
{
    QMainWindow::moveEvent(event);
    QtFormState::applyPendingOuterSize(*this);
}

} // namespace kinora
