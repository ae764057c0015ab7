/*
 * Asks for one speed or one duration, a frame rate and whether only the selection is meant. The
 * constructor builds the widgets once, and each ask() sets the rate, the timing line and the
 * selection box from its offer but leaves the kind and the number as they were last. Every change
 * of kind or number runs showValidity(), which keeps the unit, the error mark and the OK button in
 * step with typedValue(). The options are read from the widgets after the dialog has been
 * accepted.
 */
#include "ui/editing/RetimeDialog.h"

#include "ui/DialogFrame.h"
#include "ui/UserPrompt.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kinora {

FrameRate RetimeOptions::rate() const
{
    // 0 stands for the game's default and so gives a default FrameRate instead of going through
    // fromScriptRate(); a negative rate takes the same way.
    return frameRate > 0.0 ? FrameRate::fromScriptRate(frameRate) : FrameRate();
}

RetimeDialog::RetimeDialog(UserPrompt &prompt, QWidget *parent)
    : QDialog(parent)
    , m_prompt(prompt)
{
    setObjectName(QStringLiteral("retimeDialog"));
    setWindowTitle(QStringLiteral("Retime"));
    setDialogWindowFlags(*this);

    m_currentLabel = new QLabel(this);
    m_currentLabel->setObjectName(QStringLiteral("currentLabel"));
    m_currentLabel->setWordWrap(true);

    m_speedButton = new QRadioButton(QStringLiteral("By &speed"), this);
    m_speedButton->setObjectName(QStringLiteral("speedButton"));
    m_durationButton = new QRadioButton(QStringLiteral("By &duration"), this);
    m_durationButton->setObjectName(QStringLiteral("durationButton"));
    m_kindGroup = new QButtonGroup(this);
    // The ids are the enum's values, so ask() can turn checkedId() straight back into a kind.
    m_kindGroup->addButton(m_speedButton, int(RetimeTarget::Kind::Speed));
    m_kindGroup->addButton(m_durationButton, int(RetimeTarget::Kind::Duration));
    // Checked before the signals are connected: showValidity() uses the unit label and the
    // buttons, which are not made yet.
    m_durationButton->setChecked(true);

    m_valueEdit = new QLineEdit(QStringLiteral("10"), this);
    m_valueEdit->setObjectName(QStringLiteral("valueEdit"));
    m_unitLabel = new QLabel(this);
    m_unitLabel->setObjectName(QStringLiteral("unitLabel"));

    m_rateSpinBox = makeFrameRateSpinBox(this, QStringLiteral("rateSpinBox"));

    m_selectionCheck = new QCheckBox(this);
    m_selectionCheck->setObjectName(QStringLiteral("selectionCheck"));

    m_buttons = makeOkCancelButtons(*this);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_currentLabel);
    auto *kinds = new QHBoxLayout;
    kinds->addWidget(m_speedButton);
    kinds->addWidget(m_durationButton);
    kinds->addStretch(1);
    layout->addLayout(kinds);
    auto *form = new QFormLayout;
    auto *value = new QHBoxLayout;
    value->addWidget(m_valueEdit, 1);
    value->addWidget(m_unitLabel);
    auto *valueLabel = new QLabel(QStringLiteral("&Value:"), this);
    valueLabel->setObjectName(QStringLiteral("valueLabel"));
    valueLabel->setBuddy(m_valueEdit);
    form->addRow(valueLabel, value);
    form->addRow(QStringLiteral("Frame &rate:"), m_rateSpinBox);
    layout->addLayout(form);
    layout->addWidget(m_selectionCheck);
    layout->addStretch(1);
    layout->addWidget(m_buttons);

    // A change of kind toggles two buttons, one off and one on; answering only the one switched on
    // runs the update once.
    connect(m_kindGroup, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            showValidity();
    });
    connect(m_valueEdit, &QLineEdit::textChanged, this, &RetimeDialog::showValidity);
    // No signal has fired since the connections were made, so the unit and the OK button get their
    // first state here.
    showValidity();
    setMinimumWidth(380);
}

std::optional<double> RetimeDialog::typedValue() const
{
    // Zero and negative numbers count as no value, just like text that is no number: 0.5 passes, 0
    // and -5 do not.
    const std::optional<double> value = finiteNumberIn(*m_valueEdit);
    if (!value || *value <= 0.0)
        return std::nullopt;
    return value;
}

// Switching the kind changes the unit but not the number: 10 seconds becomes 10 units per second.
void RetimeDialog::showValidity()
{
    const bool speed = m_speedButton->isChecked();
    m_unitLabel->setText(speed ? QStringLiteral("units per second") : QStringLiteral("seconds"));
    const bool valid = typedValue().has_value();
    markInvalid(*m_valueEdit, !valid, QStringLiteral("Not a positive number"));
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(valid);
}

std::optional<RetimeOptions> RetimeDialog::ask(const RetimeOffer &offer)
{
    m_currentLabel->setText(offer.currentTiming);
    m_currentLabel->setVisible(!offer.currentTiming.isEmpty());
    m_rateSpinBox->setValue(offer.frameRate);
    const bool selected = offer.selection.has_value();
    m_selectionCheck->setEnabled(selected);
    // Ticked whenever there is a selection, whatever was left the last time; without one the box
    // is clear and disabled.
    m_selectionCheck->setChecked(selected);
    m_selectionCheck->setText(
        selected ? QStringLiteral("Selection &only (the legs between the %1 selected vertices)")
                       .arg(offer.selection->size())
                 : QStringLiteral("Selection &only (select several vertices first)"));
    // The kept number is selected, so that typing replaces it.
    m_valueEdit->selectAll();
    m_valueEdit->setFocus();
    // Sized after the texts above are set, as they change the room needed, and before centring,
    // which depends on the size.
    adjustSize();
    centreOnScreen(*this);
    if (m_prompt.execDialog(*this) != QDialog::Accepted)
        return std::nullopt;
    const std::optional<double> value = typedValue();
    if (!value)
        return std::nullopt;
    RetimeOptions options;
    options.kind = RetimeTarget::Kind(m_kindGroup->checkedId());
    options.value = *value;
    options.frameRate = m_rateSpinBox->value();
    options.selectionOnly = selected && m_selectionCheck->isChecked();
    return options;
}

} // namespace kinora
