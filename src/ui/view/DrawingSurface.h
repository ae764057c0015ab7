#pragma once

#include <QWidget>

#include <functional>

namespace kinora {

// A document window's drawing surface: a plain widget that hands its paint, resize, pointer and
// key events to the window that owns it. It draws nothing by itself; the owner clears it in the
// background colour and paints the whole picture on every paint.
class DrawingSurface : public QWidget
{
    Q_OBJECT

public:
    explicit DrawingSurface(QWidget *parent = nullptr);

    std::function<void(QPainter &)> onPaint;
    std::function<void(int width, int height)> onResize;
    // Pointer position in surface pixels, the button that changed (or none) and the buttons and
    // modifiers held.
    std::function<void(int x, int y, Qt::MouseButtons buttons, Qt::KeyboardModifiers)> onMouseMove;
    std::function<void(int x, int y, Qt::MouseButton button, Qt::KeyboardModifiers)> onMouseDown;
    std::function<void(int x, int y, Qt::MouseButton button, Qt::KeyboardModifiers)> onMouseUp;
    // A left-button press and release on the surface; a double click follows its first click.
    std::function<void()> onClick;
    std::function<void()> onDoubleClick;
    // A key pressed while the surface has the focus; true when the key was handled.
    std::function<bool(QKeyEvent &)> onKeyDown;
    // The wheel turned by `angleDelta` (120 a notch, away from the user positive) at (x, y).
    std::function<void(int angleDelta, Qt::KeyboardModifiers, int x, int y)> onWheel;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    bool m_leftPressed = false;
};

} // namespace kinora
