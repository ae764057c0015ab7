#pragma once

#include <QMainWindow>

namespace kinora {

// The base of the main frame: a main window whose caption bar is drawn by the window manager.
// Linux desktops and current Windows draw the caption themselves and give a program no hook to
// paint it; what the frame may still change — its title and icon — it sets here.
class TGradientForm : public QMainWindow
{
    Q_OBJECT

public:
    explicit TGradientForm(QWidget *parent = nullptr);
};

} // namespace kinora
