#pragma once

#include <QRect>
#include <QString>

class QDialog;
class QFrame;
class QKeyEvent;
class QLabel;
class QPushButton;
class QWidget;

namespace kinora {

// Building blocks of the fixed-layout dialogs: a dialog-style window of a fixed client size,
// centred on the screen; panels and buttons placed at given client positions.
void setFixedDialogSize(QDialog &dialog, int width, int height);
// The window buttons of a dialog: a title bar with a close button, never minimise or maximise.
void setDialogWindowFlags(QDialog &dialog);
// A panel with a lowered inner bevel.
QFrame *makeLoweredPanel(QWidget *parent, const QString &name, const QRect &geometry);
// A push button that is neither the default nor pressed by Enter.
QPushButton *makeDialogButton(QWidget *parent, const QString &name, const QString &caption,
                              const QRect &geometry);
// Enter or Escape, which QDialog would turn into a button press or a rejection.
bool isDialogKey(const QKeyEvent &event);
// Makes a label's text fit its fixed width: where the font in use is wider than the one the
// layout was made for, the label's font is made smaller (not below 6 points).
void fitLabelText(QLabel &label);
// Centres a top-level window on the screen it belongs to.
void centreOnScreen(QWidget &window);

} // namespace kinora
