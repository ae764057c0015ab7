/*
 * Helpers that build and adjust fixed-layout dialogs from explicit pixel positions. The makers
 * return widgets owned by the given parent, so callers do not delete them, and the rest change a
 * dialog, label or window in place.
 */
#include "ui/DialogFrame.h"

#include <QDialog>
#include <QFontMetrics>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace kinora {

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
    // The size must be fixed before centring, which works from the window's current size.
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
    // Buttons inside a QDialog are auto-default unless told otherwise, and Enter would then press
    // one.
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
    // Shrinks in half-point steps, 9 to 8.5 to 8, until the text fits or 6 is reached. A font
    // sized in pixels reports -1 and is left unchanged.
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
    // The available area leaves out taskbars and docks.
    frame.moveCenter(screen->availableGeometry().center());
    window.move(frame.topLeft());
}

} // namespace kinora
