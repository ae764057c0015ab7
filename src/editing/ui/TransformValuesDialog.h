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

    // Sets the command's caption, opens the dialog with "0" in every edit and returns whether
    // it was closed with OK; the numbers are then in values().
    bool execute(TransformKind kind);
    // The numbers of the last use; all 0 unless it was closed with OK.
    const TransformValues &values() const { return m_model.values(); }

    // Every edit shows "0" again, as when the dialog opens.
    void resetToZero();

    void accept() override;
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void setValueText(Axis axis, const QString &text);
    QLineEdit *edit(Axis axis) const;

    UserPrompt &m_prompt;
    TransformValuesModel m_model;

    QFrame *m_valuesPanel = nullptr;
    QLabel *m_xLabel = nullptr;
    QLabel *m_yLabel = nullptr;
    QLabel *m_zLabel = nullptr;
    QLineEdit *m_xEdit = nullptr;
    QLineEdit *m_yEdit = nullptr;
    QLineEdit *m_zEdit = nullptr;
    QPushButton *m_okButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
};

} // namespace kinora
