#pragma once

#include "editing/TransformDialogModels.h"

#include <QDialog>

#include <optional>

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

    // Opens the dialog with every box clear; the coordinates chosen when it was closed with OK,
    // none when it was cancelled.
    std::optional<MirrorAxes> ask();
    const MirrorAxes &axes() const { return m_model.axes(); }

    void accept() override;
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QCheckBox *checkBox(Axis axis) const;

    UserPrompt &m_prompt;
    MirrorModel m_model;

    QFrame *m_axesPanel = nullptr;
    QCheckBox *m_xCheck = nullptr;
    QCheckBox *m_yCheck = nullptr;
    QCheckBox *m_zCheck = nullptr;
    QPushButton *m_okButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
};

} // namespace kinora
