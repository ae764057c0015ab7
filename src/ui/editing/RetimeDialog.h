#pragma once

#include "editing/PathRetime.h"

#include <QDialog>

#include <optional>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QDialogButtonBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace kinora {

class UserPrompt;

// What a window offers Retime: the rate to start from (as a script's FRAME_RATE gives it, 0 for
// the game's default), the vertices chosen together (none: only the whole path can be retimed)
// and a line saying how long the path takes now.
struct RetimeOffer
{
    double frameRate = 0.0;
    std::optional<std::vector<int>> selection;
    QString currentTiming;
};

// What Retime is asked to do.
struct RetimeOptions
{
    RetimeTarget::Kind kind = RetimeTarget::Kind::Duration;
    double value = 0.0; // units per second, or seconds
    double frameRate = 0.0; // as a script gives it; 0: the game's default
    bool selectionOnly = false;

    // The rate the game plays at for frameRate.
    FrameRate rate() const;
};

// "Retime": one speed (units per second) or one duration (seconds) for the path or the
// selection's legs, at a frame rate. OK stays disabled until the number is a positive number;
// Enter presses OK and Escape Cancel. One instance lives for the whole run; it keeps the last
// choice of speed or duration and its number.
class RetimeDialog : public QDialog
{
    Q_OBJECT

public:
    explicit RetimeDialog(UserPrompt &prompt, QWidget *parent = nullptr);

    std::optional<RetimeOptions> ask(const RetimeOffer &offer);

private:
    void showValidity();
    std::optional<double> typedValue() const;

    UserPrompt &m_prompt;

    QLabel *m_currentLabel = nullptr;
    QButtonGroup *m_kindGroup = nullptr;
    QRadioButton *m_speedButton = nullptr;
    QRadioButton *m_durationButton = nullptr;
    QLineEdit *m_valueEdit = nullptr;
    QLabel *m_unitLabel = nullptr;
    QDoubleSpinBox *m_rateSpinBox = nullptr;
    QCheckBox *m_selectionCheck = nullptr;
    QDialogButtonBox *m_buttons = nullptr;
};

} // namespace kinora
