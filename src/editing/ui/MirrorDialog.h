#pragma once

#include "editing/TransformDialogModels.h"

#include <QDialog>

class QCheckBox;
class QFrame;
class QPushButton;

namespace kinora {

class UserPrompt;

// The Mirror dialog: which of the coordinates X, Y and Z to flip. One instance lives for the
// whole run. Neither button is the default or the cancel button; the close box counts as Cancel.
class MirrorDialog : public QDialog
{
    Q_OBJECT

public:
    explicit MirrorDialog(UserPrompt &prompt, QWidget *parent = nullptr);

    MirrorModel &model() { return m_model; }
    const MirrorModel &model() const { return m_model; }

    // Opens the dialog with all boxes clear and returns whether it was closed with OK; the
    // boxes' states are then in Model().
    bool execute();
    void formShow();

    QFrame *panel1 = nullptr;
    QCheckBox *x = nullptr;
    QCheckBox *y = nullptr;
    QCheckBox *z = nullptr;
    QPushButton *oKb = nullptr;
    QPushButton *cancel = nullptr;

    void reject() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void oKbClick();
    void cancelClick();

    UserPrompt &m_prompt;
    MirrorModel m_model;
};

} // namespace kinora
