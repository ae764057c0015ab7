#pragma once

#include <QMainWindow>

namespace kinora {

// The base of the main frame: a main window whose caption bar is drawn by the window manager.
// Linux desktops and current Windows draw the caption themselves and give a program no hook to
// paint it; what the frame may still change — its title and icon — it sets here.
class GradientFrame : public QMainWindow
{
    Q_OBJECT

public:
    explicit GradientFrame(QWidget *parent = nullptr);

protected:
    // A size restored before the first show is an outer size: it is corrected by the frame as
    // soon as the window manager has put one around the window.
    void showEvent(QShowEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
};

} // namespace kinora
