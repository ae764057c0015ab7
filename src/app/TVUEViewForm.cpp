/*
 * Builds a small tool window that stays on top, with a drawing area above a 30-pixel strip holding
 * the animate button and an info label. The layout gives all spare height to the drawing area.
 * Each resize passes through resizeEvent to FormResize, which fits the label to the strip.
 */
#include "app/TVUEViewForm.h"

#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace kinora {

TVUEViewForm::TVUEViewForm(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("VUEViewForm"));
    setWindowTitle(QStringLiteral("VUE Leg Viewer"));

    MatBack = new QFrame(this);
    MatBack->setObjectName(QStringLiteral("MatBack"));
    MatBack->setFrameShape(QFrame::Box);
    MatBack->setAutoFillBackground(true);
    MatBack->setBackgroundRole(QPalette::Base);

    ControlPanel = new QFrame(this);
    ControlPanel->setObjectName(QStringLiteral("ControlPanel"));
    ControlPanel->setFixedHeight(30);

    AnimateBut = new QToolButton(ControlPanel);
    AnimateBut->setObjectName(QStringLiteral("AnimateBut"));
    AnimateBut->setGeometry(3, 5, 23, 22);
    AnimateBut->setIcon(QIcon(QStringLiteral(":/kinora/animate.svg")));
    AnimateBut->setToolTip(QStringLiteral("Animate VUE Leg"));

    InfoPanel = new QLabel(ControlPanel);
    InfoPanel->setObjectName(QStringLiteral("InfoPanel"));
    InfoPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    QFont courier(QStringLiteral("Courier New"));
    // Where Courier New is not installed, the hint makes Qt choose another fixed-width font, so
    // characters still line up in columns.
    courier.setStyleHint(QFont::Monospace);
    InfoPanel->setFont(courier);
    InfoPanel->setGeometry(40, 8, 100, 17);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(MatBack, 1);
    layout->addWidget(ControlPanel);
    resize(262, 243);
}

void TVUEViewForm::FormResize()
{
    // The label runs from its x position to 3 pixels before the strip's right edge: at the initial
    // width of 262 that is 262 - 40 - 3 = 219. A very narrow strip gives 0, not a negative width.
    InfoPanel->setFixedWidth(std::max(0, ControlPanel->width() - InfoPanel->x() - 3));
}

void TVUEViewForm::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The strip has its new width once the layout has run.
    ControlPanel->setFixedWidth(width());
    FormResize();
}

} // namespace kinora
