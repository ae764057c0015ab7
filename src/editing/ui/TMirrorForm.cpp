/*
 * Builds a small modal dialog with three check boxes and keeps a model in step with them. A toggle
 * writes the matching flag at once, and the handlers that close the dialog write the outcome, so
 * Execute takes its answer from the model and not from the dialog's result code.
 */
#include "editing/ui/TMirrorForm.h"

#include "editing/ui/DialogFrame.h"
#include "view/ui/UserPrompt.h"

#include <QCheckBox>
#include <QFrame>
#include <QKeyEvent>
#include <QPushButton>

namespace kinora {

TMirrorForm::TMirrorForm(UserPrompt &prompt, QWidget *parent)
    : QDialog(parent)
    , m_prompt(prompt)
{
    setObjectName(QStringLiteral("MirrorForm"));
    setWindowTitle(QString::fromLatin1(MirrorCaption));
    SetFixedDialogSize(*this, 356, 105);

    Panel1 = MakeLoweredPanel(this, QStringLiteral("Panel1"), QRect(8, 8, 257, 89));
    QCheckBox *boxes[3];
    const char *names[3] = {"X", "Y", "Z"};
    for (int i = 0; i < 3; ++i) {
        boxes[i] = new QCheckBox(MirrorFormModel::BoxCaption(i), Panel1);
        boxes[i]->setObjectName(QString::fromLatin1(names[i]));
        boxes[i]->setGeometry(16, 8 + 24 * i, 233, 17);
        connect(boxes[i], &QCheckBox::toggled, this, [this, i](bool checked) {
            // The flag is looked up by row on each toggle. setChecked() in FormShow also comes
            // through here when it changes a box, and writes back the value just read.
            bool *flags[3] = {&m_model.X, &m_model.Y, &m_model.Z};
            *flags[i] = checked;
        });
    }
    X = boxes[0];
    Y = boxes[1];
    Z = boxes[2];

    OKb = MakeDialogButton(this, QStringLiteral("OKb"), QStringLiteral("OK"),
                           QRect(280, 8, 75, 25));
    Cancel = MakeDialogButton(this, QStringLiteral("Cancel"), QStringLiteral("Cancel"),
                              QRect(280, 36, 75, 25));
    connect(OKb, &QPushButton::clicked, this, &TMirrorForm::OKbClick);
    connect(Cancel, &QPushButton::clicked, this, &TMirrorForm::CancelClick);
}

bool TMirrorForm::Execute()
{
    // Cancelled is the starting state, so a run that ends without reaching a handler returns that.
    m_model.CancelClick();
    FormShow();
    m_prompt.ExecDialog(*this);
    return m_model.Accepted;
}

void TMirrorForm::FormShow()
{
    m_model.FormShow();
    X->setChecked(m_model.X);
    Y->setChecked(m_model.Y);
    Z->setChecked(m_model.Z);
}

void TMirrorForm::OKbClick()
{
    m_model.OKbClick();
    done(QDialog::Accepted);
}

void TMirrorForm::CancelClick()
{
    m_model.CancelClick();
    // done() does not pass through reject(), so the model has to be told here separately.
    done(QDialog::Rejected);
}

void TMirrorForm::reject()
{
    m_model.CancelClick();
    QDialog::reject();
}

void TMirrorForm::keyPressEvent(QKeyEvent *event)
{
    // Accepting the event here keeps these keys from QDialog, which would otherwise reject on
    // Escape.
    if (IsDialogKey(*event)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace kinora
