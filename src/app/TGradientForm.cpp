/*
 * Sets the main window's icon and applies a pending outer size on show and after each move. If the
 * attempt on show returns false, one more follows from the event loop.
 */
#include "app/TGradientForm.h"

#include "settings/ui/QtFormState.h"

#include <QIcon>
#include <QTimer>

namespace kinora {

TGradientForm::TGradientForm(QWidget *parent)
    : QMainWindow(parent)
{
    setWindowIcon(QIcon(QStringLiteral(":/kinora/kinora.svg")));
}

void TGradientForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!QtFormState::applyPendingOuterSize(*this))
        QTimer::singleShot(0, this, [this] { QtFormState::applyPendingOuterSize(*this); });
}

void TGradientForm::moveEvent(QMoveEvent *event)
{
    QMainWindow::moveEvent(event);
    QtFormState::applyPendingOuterSize(*this);
}

} // namespace kinora
