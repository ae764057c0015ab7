#pragma once

#include "editing/TransformForms.h"

#include <QDialog>

class QCheckBox;
class QFrame;
class QPushButton;

namespace kinora {

class UserPrompt;

// The Mirror dialog: which of the coordinates X, Y and Z to flip. One instance lives for the
// whole run. Neither button is the default or the cancel button; the close box counts as Cancel.
class TMirrorForm : public QDialog
{
    Q_OBJECT

public:
    explicit TMirrorForm(UserPrompt &prompt, QWidget *parent = nullptr);

    MirrorFormModel &Model() { return m_model; }
    const MirrorFormModel &Model() const { return m_model; }

    // Opens the dialog with all boxes clear and returns whether it was closed with OK; the
    // boxes' states are then in Model().
    bool Execute();
    void FormShow();

    QFrame *Panel1 = nullptr;
    QCheckBox *X = nullptr;
    QCheckBox *Y = nullptr;
    QCheckBox *Z = nullptr;
    QPushButton *OKb = nullptr;
    QPushButton *Cancel = nullptr;

    void reject() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void OKbClick();
    void CancelClick();

    UserPrompt &m_prompt;
    MirrorFormModel m_model;
};

} // namespace kinora
