/*
 * Runs a modal dialog of three text edits that serves several commands, told apart by the caption
 * Execute sets. Text flows both ways: FormShow copies the model's texts into the edits, and a
 * change in an edit goes through EditChanged to the model's handler for that row. The button
 * handlers and reject() record the outcome in the model before they close the dialog, and Execute
 * returns it.
 */
#include "editing/ui/TXYZForm.h"

#include "editing/ui/DialogFrame.h"
#include "view/ui/CommandGuard.h"
#include "view/ui/UserPrompt.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kinora {

TXYZForm::TXYZForm(UserPrompt &prompt, QWidget *parent)
    : QDialog(parent)
    , m_prompt(prompt)
{
    setObjectName(QStringLiteral("XYZForm"));
    SetFixedDialogSize(*this, 356, 105);

    Panel1 = MakeLoweredPanel(this, QStringLiteral("Panel1"), QRect(8, 8, 257, 89));
    QLabel *labels[3];
    QLineEdit *edits[3];
    const char *captions[3] = {"X:", "Y:", "Z:"};
    // Rows are 24 pixels apart: the tops are 8, 32 and 56, so the last edit ends at 77, inside the
    // panel's height of 89.
    for (int i = 0; i < 3; ++i) {
        labels[i] = new QLabel(QString::fromLatin1(captions[i]), Panel1);
        labels[i]->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        // The label stands on its edit's line and as tall as the edit, its text centred on it.
        labels[i]->setGeometry(16, 8 + 24 * i, 36, 21);
        labels[i]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        edits[i] = new QLineEdit(Panel1);
        edits[i]->setObjectName(QStringLiteral("Edit%1").arg(i + 1));
        edits[i]->setGeometry(56, 8 + 24 * i, 185, 21);
        labels[i]->setBuddy(edits[i]);
        // textChanged also fires for setText(), so the texts FormShow sets reach the model the
        // same way as typed ones. The row index is captured by value because the loop variable is
        // gone when the signal comes.
        connect(edits[i], &QLineEdit::textChanged, this,
                [this, i](const QString &text) { EditChanged(i, text); });
    }
    Label1 = labels[0];
    Label2 = labels[1];
    Label3 = labels[2];
    Edit1 = edits[0];
    Edit2 = edits[1];
    Edit3 = edits[2];

    Button1 = MakeDialogButton(this, QStringLiteral("Button1"), QStringLiteral("OK"),
                               QRect(280, 8, 75, 25));
    Button2 = MakeDialogButton(this, QStringLiteral("Button2"), QStringLiteral("Cancel"),
                               QRect(280, 36, 75, 25));
    connect(Button1, &QPushButton::clicked, this, &TXYZForm::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TXYZForm::Button2Click);
}

bool TXYZForm::Execute(XYZCommand command)
{
    m_model.Caption = XYZCaption(command);
    setWindowTitle(m_model.Caption);
    // A close that is not through a button counts as Cancel, also one that never reaches
    // reject() because the dialog was not shown.
    m_model.Button2Click();
    FormShow();
    m_prompt.ExecDialog(*this);
    return m_model.Accepted;
}

void TXYZForm::FormShow()
{
    m_model.FormShow();
    QLineEdit *edits[3] = {Edit1, Edit2, Edit3};
    // An edit that already shows the model's text emits nothing, so its handler does not run.
    for (int i = 0; i < 3; ++i)
        edits[i]->setText(m_model.EditText(i));
    Edit1->setFocus();
}

void TXYZForm::EditChanged(int edit, const QString &text)
{
    // The lambda captures the row and the text by reference, so it has to run before this method
    // returns. Rows 0 and 1 have their own cases, and row 2 takes the default.
    RunCommand(m_prompt, this, [&] {
        switch (edit) {
        case 0:
            m_model.Edit1Change(text);
            break;
        case 1:
            m_model.Edit2Change(text);
            break;
        default:
            m_model.Edit3Change(text);
            break;
        }
    });
}

void TXYZForm::Button1Click()
{
    // The outcome is stored before done(), which hides the dialog and emits its finished signals,
    // so a listener already finds it in the model.
    m_model.Button1Click();
    done(QDialog::Accepted);
}

void TXYZForm::Button2Click()
{
    m_model.Button2Click();
    done(QDialog::Rejected);
}

void TXYZForm::reject()
{
    // The close box.
    m_model.Button2Click();
    QDialog::reject();
}

void TXYZForm::keyPressEvent(QKeyEvent *event)
{
    // No default or cancel button: Enter and Escape do nothing.
    if (IsDialogKey(*event)) {
        // Without this, QDialog would take Escape as a call of reject() and close the dialog.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace kinora
