#include "ui/view/DrawingSurface.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace kinora {

DrawingSurface::DrawingSurface(QWidget *parent)
    : QWidget(parent)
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
    if (onPaint)
        onPaint(painter);
    else
        painter.fillRect(rect(), palette().window());
}

void DrawingSurface::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (onResize)
        onResize(width(), height());
}

void DrawingSurface::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    if (onMouseMove)
        onMouseMove(p.x(), p.y(), event->buttons(), event->modifiers());
}

void DrawingSurface::mousePressEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    if (event->button() == Qt::LeftButton)
        m_leftPressed = true;
    if (onMouseDown)
        onMouseDown(p.x(), p.y(), event->button(), event->modifiers());
    // The right button opens the surface menu through the context-menu event.
    QWidget::mousePressEvent(event);
}

void DrawingSurface::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    const bool click = event->button() == Qt::LeftButton && m_leftPressed && rect().contains(p);
    if (event->button() == Qt::LeftButton)
        m_leftPressed = false;
    if (click && onClick)
        onClick();
    if (onMouseUp)
        onMouseUp(p.x(), p.y(), event->button(), event->modifiers());
}

void DrawingSurface::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        // The release that ends a double-click is no click of its own: the first click of the
        // pair has already run.
        m_leftPressed = false;
        if (onDoubleClick)
            onDoubleClick();
    }
}

void DrawingSurface::keyPressEvent(QKeyEvent *event)
{
    if (onKeyDown && onKeyDown(*event))
        return;
    QWidget::keyPressEvent(event);
}

void DrawingSurface::wheelEvent(QWheelEvent *event)
{
    const QPoint p = event->position().toPoint();
    const int delta = event->angleDelta().y();
    if (!onWheel || delta == 0) {
        QWidget::wheelEvent(event);
        return;
    }
    onWheel(delta, event->modifiers(), p.x(), p.y());
    event->accept();
}

} // namespace kinora
