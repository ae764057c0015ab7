#include "ui/DialogFrame.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFontMetrics>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace kinora {

namespace {

// The fastest rate whose delay is still a whole tick of the game's clock.
constexpr double FastestScriptRate = 146.15;

} // namespace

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

QFrame *makeLoweredPanel(QWidget *parent, const QString &name, const QRect &geometry)
{
    auto *panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    panel->setGeometry(geometry);
    return panel;
}

QPushButton *makeDialogButton(QWidget *parent, const QString &name, const QString &caption,
                              const QRect &geometry)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    button->setDefault(false);
    button->setGeometry(geometry);
    return button;
}

bool isDialogKey(const QKeyEvent &event)
{
    return event.key() == Qt::Key_Escape || event.key() == Qt::Key_Return
        || event.key() == Qt::Key_Enter;
}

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
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    return buttons;
}

QDoubleSpinBox *makeFrameRateSpinBox(QWidget *parent, const QString &name)
{
    auto *box = new QDoubleSpinBox(parent);
    box->setObjectName(name);
    box->setRange(0.0, FastestScriptRate);
    box->setDecimals(2);
    box->setSuffix(QStringLiteral(" fps"));
    // 0 is no rate of its own: the game's delay of 9 ticks.
    box->setSpecialValueText(QStringLiteral("the game's default (16.18 fps)"));
    return box;
}

void markInvalid(QWidget &field, bool invalid, const QString &reason)
{
    field.setProperty("invalid", invalid);
    field.setStyleSheet(invalid ? QStringLiteral("%1 { background: #FFD0D0; }")
                                      .arg(QLatin1String(field.metaObject()->className()))
                                : QString());
    field.setToolTip(invalid ? reason : QString());
}

} // namespace kinora
