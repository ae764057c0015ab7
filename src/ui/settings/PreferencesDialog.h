#pragma once

#include "settings/Preferences.h"

#include <QDialog>

#include <optional>

class QCheckBox;
class QDialogButtonBox;
class QDoubleSpinBox;
class QLabel;
class QSpinBox;

namespace kinora {

class UserPrompt;

// "Preferences": the recovery interval, the default decimals and frame rate of a script, and
// "Standard clipboard keys". Every value is held in its range by its control, so OK always gives
// preferences that can be stored. Enter presses OK and Escape Cancel.
class PreferencesDialog : public QDialog
{
    Q_OBJECT

public:
    explicit PreferencesDialog(UserPrompt &prompt, QWidget *parent = nullptr);

    // Opens the dialog showing `current`; the preferences when it was closed with OK (the
    // values it does not show are those of `current`).
    std::optional<Preferences> ask(const Preferences &current);

private:
    void showKeys();

    UserPrompt &m_prompt;

    QSpinBox *m_intervalSpinBox = nullptr;
    QSpinBox *m_decimalsSpinBox = nullptr;
    QDoubleSpinBox *m_rateSpinBox = nullptr;
    QCheckBox *m_clipboardKeysCheck = nullptr;
    QLabel *m_keysLabel = nullptr;
    QDialogButtonBox *m_buttons = nullptr;
};

} // namespace kinora
