#pragma once

#include "editing/PathTransforms.h"
#include "editing/TransformDialogModels.h"
#include "ui/editing/TransformScopePanel.h"

#include <QDialog>

#include <optional>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kinora {

class UserPrompt;

// What Rotate, Scale or Translate is asked to do: the numbers and how far the transform reaches.
struct TransformOptions
{
    TransformValues values;
    TransformScope scope;
    // As the box was left, for the next use (Translate leaves it as offered).
    bool turnWithPath = true;
};

// The shared dialog of Rotate, Scale and Translate: three numbers X, Y and Z. One instance lives
// for the whole run; each command sets its caption and shows it modally, starting from the
// operation's neutral value. Enter presses OK and Escape Cancel; the close box counts as Cancel.
// An edit whose text does not read as a number is marked, and OK stays disabled until it does.
// A number too large for the dialog reports "Floating point overflow" while it is typed.
// Below the numbers, Rotate and Scale offer "Turn headings and curves with the path" and the
// centre; all three say whether they transform the whole path or the selection.
class TransformValuesDialog : public QDialog
{
    Q_OBJECT

public:
    explicit TransformValuesDialog(UserPrompt &prompt, QWidget *parent = nullptr);

    // Sets the command's caption and opens the dialog with the neutral value in every edit; the
    // numbers when it was closed with OK, none when it was cancelled.
    std::optional<TransformValues> ask(TransformKind kind);
    // The numbers of the last use; all 0 unless it was closed with OK.
    const TransformValues &values() const { return m_model.values(); }
    // Opens the dialog for `kind` and the offer; the options when it was closed with OK.
    std::optional<TransformOptions> ask(TransformKind kind, const TransformOffer &offer);

    // Every edit shows "0" again, as when the dialog opens.
    void resetToZero();

    void accept() override;
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void setValueText(Axis axis, const QString &text);
    // Marks the edits that do not read as numbers and allows OK only when none is marked.
    void showValidity();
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
    TransformScopePanel *m_scopePanel = nullptr;
};

} // namespace kinora
