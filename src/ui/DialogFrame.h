#pragma once

#include <QList>
#include <QString>

#include <optional>

class QBoxLayout;
class QDialog;
class QDialogButtonBox;
class QDoubleSpinBox;
class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace kinora {

// Building blocks of the dialogs: a dialog-style window of a fixed client size, centred on the
// screen; panels and buttons.
void setFixedDialogSize(QDialog &dialog, int width, int height);
// Fixes a dialog laid out by a Qt layout at its designed client size, or larger where the
// controls shown need more (a larger font, a control added), so that none falls outside it.
// Called again after a control is shown or hidden.
void fitDialogToLayout(QDialog &dialog, int designedWidth, int designedHeight);
// The layout of a dialog with a panel on the left and a column of buttons at its top right;
// `below`, when given, spans the width under both.
void layOutPanelWithButtons(QDialog &dialog, QWidget &panel, const QList<QPushButton *> &buttons,
                            QWidget *below = nullptr);
// OK and Cancel of the standard size at the right, as the last row of `column`.
void addOkCancelRow(QWidget &dialog, QBoxLayout &column, QPushButton *&ok, QPushButton *&cancel);
// A button of the standard dialog size (75 × 25), for a layout to place.
QPushButton *makeLaidOutButton(QWidget *parent, const QString &name, const QString &caption);
// The window buttons of a dialog: a title bar with a close button, never minimise or maximise.
void setDialogWindowFlags(QDialog &dialog);
// A panel with a lowered inner bevel.
QFrame *makeLoweredPanel(QWidget *parent, const QString &name);
// A push button that is neither the default nor pressed by Enter.
QPushButton *makeDialogButton(QWidget *parent, const QString &name, const QString &caption);
// Enter or Escape, which QDialog would turn into a button press or a rejection.
bool isDialogKey(const QKeyEvent &event);
// Makes a label's text fit its fixed width: where the font in use is wider than the one the
// layout was made for, the label's font is made smaller (not below 6 points).
void fitLabelText(QLabel &label);
// OK and Cancel in the platform's order, named okButton and cancelButton, accepting and rejecting
// the dialog; the box itself is named buttons.
QDialogButtonBox *makeOkCancelButtons(QDialog &dialog);
// Marks a field whose text does not read as it must (a red background, `reason` as its tip and
// the property "invalid"), or takes the mark away.
void markInvalid(QWidget &field, bool invalid, const QString &reason);
// The finite number a line edit holds (blanks around it allowed); none for any other text.
std::optional<double> finiteNumberIn(const QLineEdit &edit);
// A field of a frame rate as a script's FRAME_RATE gives it: 0 (shown as the game's default) up to
// the fastest rate the game plays, 146.15 frames per second.
QDoubleSpinBox *makeFrameRateSpinBox(QWidget *parent, const QString &name);
// Centres a top-level window on the screen it belongs to.
void centreOnScreen(QWidget &window);

} // namespace kinora
