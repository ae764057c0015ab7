/*
 * Builds dialogs out of shared pieces and gives them a fixed, centred window. A dialog is first
 * given a layout, for instance by layOutPanelWithButtons(), and filled; fitDialogToLayout() then
 * measures that layout and passes the result to setFixedDialogSize(), which sets the window flags,
 * fixes the size and centres the window. New widgets are handed to a Qt parent that deletes them,
 * and nothing is remembered here between calls.
 */
#include "ui/DialogFrame.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRect>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace kinora {

namespace {

// The fastest rate whose delay is still a whole tick of the game's clock.
constexpr double FastestScriptRate = 146.15;

} // namespace

// Qt hides a visible window when its flags change, so the flags belong before the first show.
void setDialogWindowFlags(QDialog &dialog)
{
    // CustomizeWindowHint makes the window manager take exactly these buttons: a title and a
    // close button, no minimise or maximise.
    dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint
                          | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowCloseButtonHint);
}

void setFixedDialogSize(QDialog &dialog, int width, int height)
{
    setDialogWindowFlags(dialog);
    dialog.setFixedSize(width, height);
    dialog.setSizeGripEnabled(false);
    centreOnScreen(dialog);
}

// The dialog must already have its layout, since it is used without a check. Designed at 300 × 200
// with a layout that needs 340 × 180, and 215 high at width 340, the dialog becomes 340 × 215.
void fitDialogToLayout(QDialog &dialog, int designedWidth, int designedHeight)
{
    QLayout *layout = dialog.layout();
    layout->activate();
    const QSize needed = layout->totalMinimumSize();
    const int width = std::max(designedWidth, needed.width());
    // Wrapped text needs a height that depends on the width, so it is asked for at the final
    // width, not the designed one.
    const int height
        = std::max({designedHeight, needed.height(),
                    layout->hasHeightForWidth() ? layout->totalHeightForWidth(width) : 0});
    // A dialog already fixed at this size is left alone, so that fitting it again does not move it
    // back to the centre of the screen.
    if (dialog.size() != QSize(width, height) || dialog.minimumSize() != dialog.maximumSize())
        setFixedDialogSize(dialog, width, height);
    // The controls take their places at once, not only when the dialog is first shown.
    layout->invalidate();
    // activate() does nothing on a layout that is still valid, hence the invalidate() before it.
    // The dialog's own layout goes first because it sizes the children whose inner layouts follow.
    layout->activate();
    for (QWidget *child : dialog.findChildren<QWidget *>()) {
        if (QLayout *inner = child->layout()) {
            inner->invalidate();
            inner->activate();
        }
    }
}

// The dialog must not have a layout yet, because Qt does not install a second one.
void layOutPanelWithButtons(QDialog &dialog, QWidget &panel, const QList<QPushButton *> &buttons,
                            QWidget *below)
{
    QHBoxLayout *row = nullptr;
    if (below) {
        // The panel and the buttons, then what comes below them across the whole width.
        auto *column = new QVBoxLayout(&dialog);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        row = new QHBoxLayout;
        column->addLayout(row);
        // Its own margins keep it off the dialog's edges; hidden, it takes no room at all.
        below->setContentsMargins(8, 0, 8, 8);
        column->addWidget(below);
    } else {
        row = new QHBoxLayout(&dialog);
    }
    row->setContentsMargins(8, 8, 1, 8);
    row->setSpacing(15);
    // The stretch of 1 gives the panel the spare width; the button column keeps its own.
    row->addWidget(&panel, 1);
    auto *column = new QVBoxLayout;
    column->setSpacing(3);
    for (QPushButton *button : buttons)
        column->addWidget(button);
    // The stretch below the last button takes the spare height and so holds the buttons at the
    // top.
    column->addStretch(1);
    row->addLayout(column);
}

// Only creates and places the buttons. Nothing is connected here, so the caller must connect `ok`
// and `cancel` itself.
void addOkCancelRow(QWidget &dialog, QBoxLayout &column, QPushButton *&ok, QPushButton *&cancel)
{
    ok = makeLaidOutButton(&dialog, QStringLiteral("okButton"), QStringLiteral("OK"));
    cancel = makeLaidOutButton(&dialog, QStringLiteral("cancelButton"), QStringLiteral("Cancel"));
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(6);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    column.addLayout(buttons);
}

QPushButton *makeLaidOutButton(QWidget *parent, const QString &name, const QString &caption)
{
    QPushButton *button = makeDialogButton(parent, name, caption);
    button->setFixedSize(75, 25);
    return button;
}

QFrame *makeLoweredPanel(QWidget *parent, const QString &name)
{
    auto *panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    return panel;
}

QPushButton *makeDialogButton(QWidget *parent, const QString &name, const QString &caption)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // A push button inside a QDialog is auto-default unless told otherwise, and Enter could then
    // press it.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

// Qt reports the main Enter key as Key_Return and the one on the keypad as Key_Enter.
bool isDialogKey(const QKeyEvent &event)
{
    return event.key() == Qt::Key_Escape || event.key() == Qt::Key_Return
        || event.key() == Qt::Key_Enter;
}

// Shrinks in half-point steps, 9, 8.5, 8 and so on, until the text fits or 6 is reached, where it
// may still be too wide. The label needs its final width beforehand, and a later call with shorter
// text does not enlarge the font again. A font sized in pixels reports a point size of -1 and
// stays as it is.
void fitLabelText(QLabel &label)
{
    QFont font = label.font();
    const int available = label.contentsRect().width();
    while (font.pointSizeF() > 6.0
           && QFontMetrics(font).horizontalAdvance(label.text()) > available) {
        font.setPointSizeF(font.pointSizeF() - 0.5);
    }
    label.setFont(font);
}

void centreOnScreen(QWidget &window)
{
    const QScreen *screen = window.screen();
    if (!screen)
        return;
    // The size leaves out the title bar and borders, so it is the client size that is centred. On
    // an available area of 1920 × 1040 at the origin, a 400 × 300 window goes to (760, 370).
    QRect frame(QPoint(0, 0), window.size());
    frame.moveCenter(screen->availableGeometry().center());
    window.move(frame.topLeft());
}

QDialogButtonBox *makeOkCancelButtons(QDialog &dialog)
{
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->setObjectName(QStringLiteral("buttons"));
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("okButton"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancelButton"));
    // Unlike addOkCancelRow(), this pair closes the dialog without further work by the caller.
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    return buttons;
}

QDoubleSpinBox *makeFrameRateSpinBox(QWidget *parent, const QString &name)
{
    auto *box = new QDoubleSpinBox(parent);
    box->setObjectName(name);
    // The special text below is shown at the minimum, so the minimum has to stay 0; value() still
    // returns 0 then.
    box->setRange(0.0, FastestScriptRate);
    box->setDecimals(2);
    box->setSuffix(QStringLiteral(" fps"));
    // 0 is no rate of its own: the game's delay of 9 ticks.
    box->setSpecialValueText(QStringLiteral("the game's default (16.18 fps)"));
    return box;
}

std::optional<double> finiteNumberIn(const QLineEdit &edit)
{
    bool ok = false;
    const double value = edit.text().trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

void markInvalid(QWidget &field, bool invalid, const QString &reason)
{
    field.setProperty("invalid", invalid);
    // The class name as selector keeps the red off child widgets of other types. Both calls
    // replace what the field had, so a style sheet or tip of its own does not survive marking or
    // clearing.
    field.setStyleSheet(invalid ? QStringLiteral("%1 { background: #FFD0D0; }")
                                      .arg(QLatin1String(field.metaObject()->className()))
                                : QString());
    field.setToolTip(invalid ? reason : QString());
}

} // namespace kinora
