#pragma once

#include "editing/PathTransforms.h"
#include "editing/TransformDialogModels.h"
#include "ui/editing/TransformScopePanel.h"

#include <QDialog>

#include <optional>

class QCheckBox;
class QFrame;
class QPushButton;

namespace kinora {

class UserPrompt;

// What Mirror is asked to do: the coordinates to flip and how far the flip reaches.
struct MirrorOptions
{
    MirrorAxes axes;
    TransformScope scope;
    // As the box was left, for the next use.
    bool turnWithPath = true;
};

// The Mirror dialog: which of the coordinates X, Y and Z to flip, whether headings and curves
// turn with the path, and about which centre (the origin unless chosen otherwise). Made for each
// use. Neither button is the default or the cancel button; the close box counts
// as Cancel.
class MirrorDialog : public QDialog
{
    Q_OBJECT

public:
    explicit MirrorDialog(UserPrompt &prompt, QWidget *parent = nullptr);

    // Opens the dialog for the offer with every box clear; the options when it was closed with
    // OK, none when it was cancelled.
    std::optional<MirrorOptions> ask(const TransformOffer &offer);
    // The same for the whole path, the coordinates only.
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
    TransformScopePanel *m_scopePanel = nullptr;
};

} // namespace kinora
