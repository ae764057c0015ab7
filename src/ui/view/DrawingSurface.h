#pragma once

#include "editing/PointerEvent.h"

#include <QWidget>

class QKeyEvent;
class QPainter;

namespace kinora {

// Who a DrawingSurface hands its events to: the view that owns it.
class SurfaceClient
{
public:
    virtual ~SurfaceClient() = default;
    // Paints the whole picture; the painter is clipped to the region being repainted.
    virtual void paintSurface(QPainter &painter) = 0;
    virtual void pointerMoved(const PointerEvent &event) = 0;
    virtual void buttonPressed(const PointerEvent &event) = 0;
    virtual void buttonReleased(const PointerEvent &event) = 0;
    // A left-button press and release on the surface; a double click follows its first click.
    // Each comes before the release's buttonReleased().
    virtual void clicked() = 0;
    virtual void doubleClicked() = 0;
    // A key pressed while the surface has the focus; true when the key was handled.
    virtual bool keyPressed(QKeyEvent &event) = 0;
    // The wheel turned by `angleDelta` (120 a notch, away from the user positive).
    virtual void wheelTurned(int angleDelta, const PointerEvent &event) = 0;
};

// A top view's drawing surface: a plain widget that hands its paint, pointer and key events to
// its client as PointerEvents. It draws nothing by itself; the client paints the whole picture on
// every paint.
class DrawingSurface : public QWidget
{
    Q_OBJECT

public:
    explicit DrawingSurface(SurfaceClient &client, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    SurfaceClient &m_client;
    bool m_leftPressed = false;
};

// The PointerEvent of a mouse event.
PointerEvent pointerEvent(const QMouseEvent &event);

} // namespace kinora
