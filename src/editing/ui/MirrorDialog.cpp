/*
 * Shows three check boxes in a fixed-size dialog and keeps their states in m_model, where the
 * caller reads them after execute(). A tick goes straight into the model through the toggled
 * signal, while OK and Cancel record the outcome there and then end the dialog with done(). The
 * result of execute() is the model's accepted flag, not the dialog's own result code.
 */
#include "editing/ui/MirrorDialog.h"

#include "ui/DialogFrame.h"
#include "ui/UserPrompt.h"

#include <QCheckBox>
#include <QFrame>
#include <QKeyEvent>
#include <QPushButton>

namespace kinora {

MirrorDialog::MirrorDialog(UserPrompt &prompt, QWidget *parent)
    : QDialog(parent)
    , m_prompt(prompt)
{
    setObjectName(QStringLiteral("MirrorForm"));
    setWindowTitle(QString::fromLatin1(MirrorCaption));
    setFixedDialogSize(*this, 356, 105);

    panel1 = makeLoweredPanel(this, QStringLiteral("Panel1"), QRect(8, 8, 257, 89));
    QCheckBox *boxes[3];
    const char *names[3] = {"X", "Y", "Z"};
    for (int i = 0; i < 3; ++i) {
        boxes[i] = new QCheckBox(MirrorModel::boxCaption(i), panel1);
        boxes[i]->setObjectName(QString::fromLatin1(names[i]));
        boxes[i]->setGeometry(16, 8 + 24 * i, 233, 17);
        // toggled also fires when formShow() changes a box, which writes back the value just read
        // from the model. The index is captured by value: box 1 sets m_model.y.
        connect(boxes[i], &QCheckBox::toggled, this, [this, i](bool checked) {
            bool *flags[3] = {&m_model.x, &m_model.y, &m_model.z};
            *flags[i] = checked;
        });
    }
    x = boxes[0];
    y = boxes[1];
    z = boxes[2];

    oKb = makeDialogButton(this, QStringLiteral("OKb"), QStringLiteral("OK"),
                           QRect(280, 8, 75, 25));
    cancel = makeDialogButton(this, QStringLiteral("Cancel"), QStringLiteral("Cancel"),
                              QRect(280, 36, 75, 25));
    connect(oKb, &QPushButton::clicked, this, &MirrorDialog::oKbClick);
    connect(cancel, &QPushButton::clicked, this, &MirrorDialog::cancelClick);
}

bool MirrorDialog::execute()
{
    // Starts from the cancelled state, so that a close without OK does not return the outcome of
    // an earlier use.
    m_model.cancelClick();
    formShow();
    m_prompt.execDialog(*this);
    return m_model.accepted;
}

void MirrorDialog::formShow()
{
    m_model.formShow();
    x->setChecked(m_model.x);
    y->setChecked(m_model.y);
    z->setChecked(m_model.z);
}

void MirrorDialog::oKbClick()
{
    m_model.oKbClick();
    done(QDialog::Accepted);
}

void MirrorDialog::cancelClick()
{
    m_model.cancelClick();
    done(QDialog::Rejected);
}

void MirrorDialog::reject()
{
    m_model.cancelClick();
    QDialog::reject();
}

void MirrorDialog::keyPressEvent(QKeyEvent *event)
{
    // QDialog would otherwise act on Enter and Escape itself.
    if (isDialogKey(*event)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace kinora
