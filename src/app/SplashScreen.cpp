#include "app/SplashScreen.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>

namespace kinora {

SplashScreen::SplashScreen(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("Form4"));
    setFixedSize(313, 203);
    setAutoFillBackground(true);
    QPalette shadow = palette();
    shadow.setColor(QPalette::Window, shadow.color(QPalette::Shadow));
    setPalette(shadow);

    panel1 = new QFrame(this);
    panel1->setObjectName(QStringLiteral("Panel1"));
    panel1->setGeometry(1, 1, 311, 201);
    panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel1->setLineWidth(3);
    panel1->setAutoFillBackground(true);
    panel1->setPalette(QApplication::palette());

    panel2 = new QFrame(panel1);
    panel2->setObjectName(QStringLiteral("Panel2"));
    panel2->setGeometry(12, 12, 288, 177);
    panel2->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel2->setLineWidth(2);

    image1 = new QLabel(panel2);
    image1->setObjectName(QStringLiteral("Image1"));
    image1->setGeometry(8, 32, 106, 103);
    image1->setPixmap(QIcon(QStringLiteral(":/kinora/splash.svg"))
                          .pixmap(QSize(106, 103), devicePixelRatioF()));
    image1->setCursor(Qt::PointingHandCursor);
    image1->installEventFilter(this);

    label2 = new QLabel(QStringLiteral("Kinora"), panel2);
    label2->setObjectName(QStringLiteral("Label2"));
    QFont name(QStringLiteral("Arial"));
    name.setBold(true);
    name.setPixelSize(40);
    label2->setFont(name);
    label2->setGeometry(128, 48, 155, 48);

    label3 = new QLabel(panel2);
    label3->setObjectName(QStringLiteral("Label3"));
    label3->setGeometry(128, 112, 150, 16);

    if (const QScreen *screen = QApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

void SplashScreen::image1Click()
{
    hide();
}

bool SplashScreen::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == image1 && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        image1Click();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace kinora
