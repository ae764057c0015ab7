#pragma once

#include <QWidget>

class QFrame;
class QLabel;
class QToolButton;

namespace kinora {

// "VUE Leg Viewer": a tool window made at start-up and kept hidden. Its only behaviour is to keep
// the right edge of its information strip 3 pixels inside the bottom panel when it is resized.
class PreviewWindow : public QWidget
{
    Q_OBJECT

public:
    explicit PreviewWindow(QWidget *parent = nullptr);

    QFrame *controlPanel;
    QToolButton *animateBut;
    QLabel *infoPanel;
    QFrame *matBack;

    void formResize();

protected:
    void resizeEvent(QResizeEvent *event) override;
};

} // namespace kinora
