#include "app/PreviewWindow.h"

#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace kinora {

PreviewWindow::PreviewWindow(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("VUEViewForm"));
    setWindowTitle(QStringLiteral("VUE Leg Viewer"));

    matBack = new QFrame(this);
    matBack->setObjectName(QStringLiteral("MatBack"));
    matBack->setFrameShape(QFrame::Box);
    matBack->setAutoFillBackground(true);
    matBack->setBackgroundRole(QPalette::Base);

    controlPanel = new QFrame(this);
    controlPanel->setObjectName(QStringLiteral("ControlPanel"));
    controlPanel->setFixedHeight(30);

    animateBut = new QToolButton(controlPanel);
    animateBut->setObjectName(QStringLiteral("AnimateBut"));
    animateBut->setGeometry(3, 5, 23, 22);
    animateBut->setIcon(QIcon(QStringLiteral(":/kinora/animate.svg")));
    animateBut->setToolTip(QStringLiteral("Animate VUE Leg"));

    infoPanel = new QLabel(controlPanel);
    infoPanel->setObjectName(QStringLiteral("InfoPanel"));
    infoPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    QFont courier(QStringLiteral("Courier New"));
    courier.setStyleHint(QFont::Monospace);
    infoPanel->setFont(courier);
    infoPanel->setGeometry(40, 8, 100, 17);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(matBack, 1);
    layout->addWidget(controlPanel);
    resize(262, 243);
}

void PreviewWindow::formResize()
{
    infoPanel->setFixedWidth(std::max(0, controlPanel->width() - infoPanel->x() - 3));
}

void PreviewWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The strip has its new width once the layout has run.
    controlPanel->setFixedWidth(width());
    formResize();
}

} // namespace kinora
