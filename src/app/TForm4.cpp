/*
 * Builds a frameless splash window that stays on top, centred on the primary screen, and hides it
 * when its picture is clicked. The constructor nests a sunken panel in a raised one and puts
 * picture and labels inside. The picture's mouse events pass through eventFilter, which turns a
 * left-button release into Image1Click.
 */
#include "app/TForm4.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>

namespace kinora {

TForm4::TForm4(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("Form4"));
    setFixedSize(313, 203);
    setAutoFillBackground(true);
    QPalette shadow = palette();
    // The window is filled with the shadow colour; Panel1, 311 x 201 at (1, 1) in a window of 313
    // x 203, leaves a one-pixel edge of it visible.
    shadow.setColor(QPalette::Window, shadow.color(QPalette::Shadow));
    setPalette(shadow);

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(1, 1, 311, 201);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setLineWidth(3);
    Panel1->setAutoFillBackground(true);
    // A child inherits its parent's palette, so without this the panel would be filled with the
    // shadow colour too.
    Panel1->setPalette(QApplication::palette());

    Panel2 = new QFrame(Panel1);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setGeometry(12, 12, 288, 177);
    Panel2->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Panel2->setLineWidth(2);

    Image1 = new QLabel(Panel2);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(8, 32, 106, 103);
    Image1->setPixmap(QIcon(QStringLiteral(":/kinora/splash.svg"))
                          .pixmap(QSize(106, 103), devicePixelRatioF()));
    Image1->setCursor(Qt::PointingHandCursor);
    // QLabel has no clicked signal, so the click is caught through the filter.
    Image1->installEventFilter(this);

    Label2 = new QLabel(QStringLiteral("Kinora"), Panel2);
    Label2->setObjectName(QStringLiteral("Label2"));
    QFont name(QStringLiteral("Arial"));
    name.setBold(true);
    name.setPixelSize(40);
    Label2->setFont(name);
    Label2->setGeometry(128, 48, 155, 48);

    Label3 = new QLabel(Panel2);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setGeometry(128, 112, 150, 16);

    if (const QScreen *screen = QApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

void TForm4::Image1Click()
{
    // Hiding does not delete the window; its owner still has to.
    hide();
}

bool TForm4::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Image1 && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        Image1Click();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace kinora
