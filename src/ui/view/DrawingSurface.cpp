#include "ui/view/DrawingSurface.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace kinora {

PointerEvent pointerEvent(const QMouseEvent &event)
{
    const QPoint p = event.position().toPoint();
    return PointerEvent {p.x(), p.y(), event.button(), event.buttons(), event.modifiers()};
}

DrawingSurface::DrawingSurface(SurfaceClient &client, QWidget *parent)
    : QWidget(parent)
    , m_client(client)
{
    setCursor(Qt::CrossCursor);
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    // The whole picture is painted on every paint: nothing of the parent needs to show through.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void DrawingSurface::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    m_client.paintSurface(painter);
}

void DrawingSurface::mouseMoveEvent(QMouseEvent *event)
{
    m_client.pointerMoved(pointerEvent(*event));
}

void DrawingSurface::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_leftPressed = true;
    m_client.buttonPressed(pointerEvent(*event));
    // The right button opens the surface menu through the context-menu event.
    QWidget::mousePressEvent(event);
}

void DrawingSurface::mouseReleaseEvent(QMouseEvent *event)
{
    const PointerEvent released = pointerEvent(*event);
    const bool click = event->button() == Qt::LeftButton && m_leftPressed
        && rect().contains(released.x, released.y);
    if (event->button() == Qt::LeftButton)
        m_leftPressed = false;
    if (click)
        m_client.clicked();
    m_client.buttonReleased(released);
}

void DrawingSurface::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        // The release that ends a double-click is no click of its own: the first click of the
        // pair has already run.
        m_leftPressed = false;
        m_client.doubleClicked();
    }
}

void DrawingSurface::keyPressEvent(QKeyEvent *event)
{
    if (m_client.keyPressed(*event))
        return;
    QWidget::keyPressEvent(event);
}

void DrawingSurface::wheelEvent(QWheelEvent *event)
{
    const int delta = event->angleDelta().y();
    if (delta == 0) {
        QWidget::wheelEvent(event);
        return;
    }
    const QPoint p = event->position().toPoint();
    m_client.wheelTurned(
        delta, PointerEvent {p.x(), p.y(), Qt::NoButton, event->buttons(), event->modifiers()});
    event->accept();
}

} // namespace kinora
