/*
 * Edits a copy of the preferences through four controls and gives it back only when the dialog
 * ends with OK. The constructor builds the controls once with their limits; each ask() loads them
 * from the caller's values, runs the dialog through the prompt and reads them out again. A label
 * under the check box follows its state and shows the keys that the choice leads to, before
 * anything is confirmed.
 */
#include "ui/settings/PreferencesDialog.h"

#include "ui/DialogFrame.h"
#include "ui/UserPrompt.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace kinora {

namespace {

// The longest interval the recovery timer keeps: a day.
constexpr int LongestInterval = 86400;

} // namespace

PreferencesDialog::PreferencesDialog(UserPrompt &prompt, QWidget *parent)
    : QDialog(parent)
    , m_prompt(prompt)
{
    setObjectName(QStringLiteral("preferencesDialog"));
    setWindowTitle(QStringLiteral("Preferences"));
    setDialogWindowFlags(*this);

    m_intervalSpinBox = new QSpinBox(this);
    m_intervalSpinBox->setObjectName(QStringLiteral("intervalSpinBox"));
    m_intervalSpinBox->setRange(0, LongestInterval);
    m_intervalSpinBox->setSuffix(QStringLiteral(" seconds"));
    // A spin box shows its special text at the minimum, here 0, in place of "0 seconds".
    m_intervalSpinBox->setSpecialValueText(QStringLiteral("no recovery copies"));

    m_decimalsSpinBox = new QSpinBox(this);
    m_decimalsSpinBox->setObjectName(QStringLiteral("decimalsSpinBox"));
    m_decimalsSpinBox->setRange(0, 20);

    m_rateSpinBox = makeFrameRateSpinBox(this, QStringLiteral("rateSpinBox"));

    m_clipboardKeysCheck = new QCheckBox(QStringLiteral("Standard &clipboard keys"), this);
    m_clipboardKeysCheck->setObjectName(QStringLiteral("clipboardKeysCheck"));
    m_keysLabel = new QLabel(this);
    m_keysLabel->setObjectName(QStringLiteral("keysLabel"));
    m_keysLabel->setWordWrap(true);
    connect(m_clipboardKeysCheck, &QCheckBox::toggled, this, &PreferencesDialog::showKeys);

    m_buttons = makeOkCancelButtons(*this);

    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("&Recovery copies every:"), m_intervalSpinBox);
    form->addRow(QStringLiteral("Default &decimals of an export:"), m_decimalsSpinBox);
    form->addRow(QStringLiteral("Default frame &rate:"), m_rateSpinBox);
    layout->addLayout(form);
    layout->addWidget(m_clipboardKeysCheck);
    layout->addWidget(m_keysLabel);
    layout->addStretch(1);
    layout->addWidget(m_buttons);
    setMinimumWidth(420);
    showKeys();
}

// Works from the check box alone, so the text describes the state on screen and not the
// preferences in force.
void PreferencesDialog::showKeys()
{
    const CommandKeys keys = commandKeys(m_clipboardKeysCheck->isChecked());
    m_keysLabel->setText(QStringLiteral("Scale: %1, Exit: %2.").arg(keys.scale, keys.exit));
}

std::optional<Preferences> PreferencesDialog::ask(const Preferences &current)
{
    // setValue() pulls a value into the control's range: an interval of 100000 is shown as 86400,
    // and OK then returns 86400 even if the user touches nothing.
    m_intervalSpinBox->setValue(current.recoveryInterval);
    m_decimalsSpinBox->setValue(current.defaultDecimals);
    m_rateSpinBox->setValue(current.defaultFrameRate);
    m_clipboardKeysCheck->setChecked(current.standardClipboardKeys);
    // setChecked() emits toggled only when the state changes, so the label is also filled
    // directly.
    showKeys();
    // The dialog is reused, and without this the focus could stay where the last use left it.
    m_intervalSpinBox->setFocus();
    adjustSize();
    centreOnScreen(*this);
    if (m_prompt.execDialog(*this) != QDialog::Accepted)
        return std::nullopt;
    // Starting from the given preferences carries over the fields that have no control here.
    Preferences chosen = current;
    chosen.recoveryInterval = m_intervalSpinBox->value();
    chosen.defaultDecimals = m_decimalsSpinBox->value();
    chosen.defaultFrameRate = m_rateSpinBox->value();
    chosen.standardClipboardKeys = m_clipboardKeysCheck->isChecked();
    return chosen;
}

} // namespace kinora
