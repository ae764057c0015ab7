/*
 * Builds a fixed-size splash window from nested frames, a picture and two labels, all placed by
 * pixel coordinates without a layout. The constructor also centres the window on the primary
 * screen. An event filter on the picture is the only input handling; it hides the window but does
 * not delete it.
 */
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
    setObjectName(QStringLiteral("splashScreen"));
    setFixedSize(313, 203);
    // A one-pixel dark border around the raised panel.
    setAutoFillBackground(true);
    QPalette shadow = palette();
    shadow.setColor(QPalette::Window, shadow.color(QPalette::Shadow));
    setPalette(shadow);

    m_outerPanel = new QFrame(this);
    m_outerPanel->setObjectName(QStringLiteral("outerPanel"));
    // One pixel in from each edge: 313 - 2 = 311 wide and 203 - 2 = 201 high.
    m_outerPanel->setGeometry(1, 1, 311, 201);
    m_outerPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    m_outerPanel->setLineWidth(3);
    m_outerPanel->setAutoFillBackground(true);
    // Child widgets inherit the palette, so without this the panel would be filled with the shadow
    // colour too.
    m_outerPanel->setPalette(QApplication::palette());

    m_innerPanel = new QFrame(m_outerPanel);
    m_innerPanel->setObjectName(QStringLiteral("innerPanel"));
    m_innerPanel->setGeometry(12, 12, 288, 177);
    m_innerPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_innerPanel->setLineWidth(2);

    m_picture = new QLabel(m_innerPanel);
    m_picture->setObjectName(QStringLiteral("picture"));
    m_picture->setGeometry(8, 32, 106, 103);
    m_picture->setPixmap(
        QIcon(QStringLiteral(":/kinora/splash.svg")).pixmap(QSize(106, 103), devicePixelRatioF()));
    m_picture->setCursor(Qt::PointingHandCursor);
    m_picture->installEventFilter(this);

    m_nameLabel = new QLabel(QStringLiteral("Kinora"), m_innerPanel);
    m_nameLabel->setObjectName(QStringLiteral("nameLabel"));
    QFont name(QStringLiteral("Arial"));
    name.setBold(true);
    name.setPixelSize(40);
    m_nameLabel->setFont(name);
    m_nameLabel->setGeometry(128, 48, 155, 48);

    m_versionLabel = new QLabel(QStringLiteral("Version " KINORA_VERSION), m_innerPanel);
    m_versionLabel->setObjectName(QStringLiteral("versionLabel"));
    m_versionLabel->setGeometry(128, 112, 150, 16);

    // On a 1920 x 1080 screen at the origin the centres are (959, 539) and (156, 101), which puts
    // the corner at (803, 438).
    if (const QScreen *screen = QApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

// Reacts to the release of the left button, not the press, and consumes it; other events go on to
// the base class.
bool SplashScreen::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_picture && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        hide();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace kinora
