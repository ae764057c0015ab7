#pragma once

#include "editing/TransformDialogModels.h"

#include <QDialog>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kinora {

class UserPrompt;

// The shared dialog of Rotate, Scale and Translate: three numbers X, Y and Z. One instance lives
// for the whole run; each command sets its caption and shows it modally. Neither button is the
// default or the cancel button, so Enter and Escape press neither; the close box counts as
// Cancel. A number too large for the dialog reports "Floating point overflow" while it is typed.
class TransformValuesDialog : public QDialog
{
    Q_OBJECT

public:
    explicit TransformValuesDialog(UserPrompt &prompt, QWidget *parent = nullptr);

    TransformValuesModel &model() { return m_model; }
    const TransformValuesModel &model() const { return m_model; }

    // Sets the command's caption, opens the dialog with "0" in every edit and returns whether
    // it was closed with OK; the values are then in Model().
    bool execute(TransformKind command);

    // The dialog's show step: every edit's text becomes "0".
    void formShow();

    QFrame *panel1 = nullptr;
    QLabel *label1 = nullptr;
    QLabel *label2 = nullptr;
    QLabel *label3 = nullptr;
    QLineEdit *edit1 = nullptr;
    QLineEdit *edit2 = nullptr;
    QLineEdit *edit3 = nullptr;
    QPushButton *button1 = nullptr;
    QPushButton *button2 = nullptr;

    void reject() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void button1Click();
    void button2Click();
    void editChanged(int edit, const QString &text);

    UserPrompt &m_prompt;
    TransformValuesModel m_model;
};

} // namespace kinora
