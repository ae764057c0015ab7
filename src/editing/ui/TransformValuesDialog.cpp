/*
 * Lets the user type three numbers and hands each text to m_model as it changes, so the model is
 * up to date before OK is pressed. execute() sets the caption for the command, puts the model into
 * the cancelled state, refills the edits through formShow() and runs the dialog. The buttons and
 * the close box record the outcome in the model before the dialog ends, and execute() returns that
 * record.
 */
#include "editing/ui/TransformValuesDialog.h"

#include "ui/DialogFrame.h"
#include "ui/CommandGuard.h"
#include "ui/UserPrompt.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kinora {

TransformValuesDialog::TransformValuesDialog(UserPrompt &prompt, QWidget *parent)
    : QDialog(parent)
    , m_prompt(prompt)
{
    setObjectName(QStringLiteral("XYZForm"));
    setFixedDialogSize(*this, 356, 105);

    panel1 = makeLoweredPanel(this, QStringLiteral("Panel1"), QRect(8, 8, 257, 89));
    QLabel *labels[3];
    QLineEdit *edits[3];
    const char *captions[3] = {"X:", "Y:", "Z:"};
    for (int i = 0; i < 3; ++i) {
        labels[i] = new QLabel(QString::fromLatin1(captions[i]), panel1);
        // Object names count from 1 while the arrays count from 0. The rows are 24 pixels apart,
        // at 8, 32 and 56.
        labels[i]->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        // The label stands on its edit's line and as tall as the edit, its text centred on it.
        labels[i]->setGeometry(16, 8 + 24 * i, 36, 21);
        labels[i]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        edits[i] = new QLineEdit(panel1);
        edits[i]->setObjectName(QStringLiteral("Edit%1").arg(i + 1));
        edits[i]->setGeometry(56, 8 + 24 * i, 185, 21);
        labels[i]->setBuddy(edits[i]);
        // textChanged, unlike textEdited, also fires for setText(), so a text that formShow()
        // changes reaches the model by the same path as typing.
        connect(edits[i], &QLineEdit::textChanged, this,
                [this, i](const QString &text) { editChanged(i, text); });
    }
    label1 = labels[0];
    label2 = labels[1];
    label3 = labels[2];
    edit1 = edits[0];
    edit2 = edits[1];
    edit3 = edits[2];

    button1 = makeDialogButton(this, QStringLiteral("Button1"), QStringLiteral("OK"),
                               QRect(280, 8, 75, 25));
    button2 = makeDialogButton(this, QStringLiteral("Button2"), QStringLiteral("Cancel"),
                               QRect(280, 36, 75, 25));
    connect(button1, &QPushButton::clicked, this, &TransformValuesDialog::button1Click);
    connect(button2, &QPushButton::clicked, this, &TransformValuesDialog::button2Click);
}

bool TransformValuesDialog::execute(TransformKind command)
{
    m_model.caption = xyzCaption(command);
    setWindowTitle(m_model.caption);
    // A close that is not through a button counts as Cancel, also one that never reaches
    // reject() because the dialog was not shown.
    m_model.button2Click();
    formShow();
    m_prompt.execDialog(*this);
    return m_model.accepted;
}

void TransformValuesDialog::formShow()
{
    // The model is reset first because the edits take their texts from it. The focus then goes to
    // the first edit, wherever it was when the dialog last closed.
    m_model.formShow();
    QLineEdit *edits[3] = {edit1, edit2, edit3};
    for (int i = 0; i < 3; ++i)
        edits[i]->setText(m_model.editText(i));
    edit1->setFocus();
}

void TransformValuesDialog::editChanged(int edit, const QString &text)
{
    // An error raised by the model, such as a number that is too large, is reported through the
    // prompt and does not escape into Qt's signal handling.
    runCommand(m_prompt, this, [&] {
        switch (edit) {
        case 0:
            m_model.edit1Change(text);
            break;
        case 1:
            m_model.edit2Change(text);
            break;
        // The constructor connects the indexes 0 to 2, so this is the third edit.
        default:
            m_model.edit3Change(text);
            break;
        }
    });
}

void TransformValuesDialog::button1Click()
{
    // The model must have the outcome before done() closes the dialog, since execute() reads it
    // from there.
    m_model.button1Click();
    done(QDialog::Accepted);
}

// done() is called directly and does not pass through reject(), so this path has to tell the model
// itself.
void TransformValuesDialog::button2Click()
{
    m_model.button2Click();
    done(QDialog::Rejected);
}

void TransformValuesDialog::reject()
{
    // The close box.
    m_model.button2Click();
    QDialog::reject();
}

void TransformValuesDialog::keyPressEvent(QKeyEvent *event)
{
    // No default or cancel button: Enter and Escape do nothing.
    if (isDialogKey(*event)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace kinora
