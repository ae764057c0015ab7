/*
 * Asks for a height, measured from the floor or the ceiling or given as a fixed Y, and whether
 * only the selected vertices are meant. The constructor builds the widgets once; ask() fits them
 * to the offer, runs the dialog and reads the options from them after OK. The reference and the
 * number stay from one call to the next, except that an offer without a level forces the fixed Y.
 * showChoice() follows each change of either and lets OK be pressed only while typedValue() has a
 * number.
 */
#include "ui/editing/SetHeightDialog.h"

#include "ui/DialogFrame.h"
#include "ui/UserPrompt.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kinora {

SetHeightDialog::SetHeightDialog(UserPrompt &prompt, QWidget *parent)
    : QDialog(parent)
    , m_prompt(prompt)
{
    setObjectName(QStringLiteral("setHeightDialog"));
    setWindowTitle(QStringLiteral("Set Height"));
    setDialogWindowFlags(*this);

    m_floorButton = new QRadioButton(QStringLiteral("Above the &floor of the sector under each "
                                                    "vertex"),
                                     this);
    m_floorButton->setObjectName(QStringLiteral("floorButton"));
    m_ceilingButton = new QRadioButton(QStringLiteral("Below the &ceiling of the sector under "
                                                      "each vertex"),
                                       this);
    m_ceilingButton->setObjectName(QStringLiteral("ceilingButton"));
    m_fixedButton = new QRadioButton(QStringLiteral("At a fi&xed Y"), this);
    m_fixedButton->setObjectName(QStringLiteral("fixedButton"));
    m_referenceGroup = new QButtonGroup(this);
    // The ids are the HeightReference values, which ask() casts back from checkedId().
    m_referenceGroup->addButton(m_floorButton, int(HeightReference::AboveFloor));
    m_referenceGroup->addButton(m_ceilingButton, int(HeightReference::BelowCeiling));
    m_referenceGroup->addButton(m_fixedButton, int(HeightReference::Fixed));
    // Set before the group is connected, since showChoice() needs the label, the edit and the
    // buttons made below.
    m_floorButton->setChecked(true);

    m_levelNote = new QLabel(QStringLiteral("Import a level (LEV File) to measure from its floors "
                                            "and ceilings."),
                             this);
    m_levelNote->setObjectName(QStringLiteral("levelNote"));
    m_levelNote->setWordWrap(true);

    m_valueLabel = new QLabel(this);
    m_valueLabel->setObjectName(QStringLiteral("valueLabel"));
    m_valueEdit = new QLineEdit(QStringLiteral("0"), this);
    m_valueEdit->setObjectName(QStringLiteral("valueEdit"));
    // showChoice() changes this label's text and with it the shortcut letter, Y or D; through the
    // buddy either one leads to the edit.
    m_valueLabel->setBuddy(m_valueEdit);

    m_selectionCheck = new QCheckBox(this);
    m_selectionCheck->setObjectName(QStringLiteral("selectionCheck"));

    m_buttons = makeOkCancelButtons(*this);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_floorButton);
    layout->addWidget(m_ceilingButton);
    layout->addWidget(m_fixedButton);
    layout->addWidget(m_levelNote);
    auto *form = new QFormLayout;
    form->addRow(m_valueLabel, m_valueEdit);
    layout->addLayout(form);
    layout->addWidget(m_selectionCheck);
    layout->addStretch(1);
    layout->addWidget(m_buttons);

    // Of the two buttons toggled by one choice, only the one switched on is answered.
    connect(m_referenceGroup, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            showChoice();
    });
    connect(m_valueEdit, &QLineEdit::textChanged, this, &SetHeightDialog::showChoice);
    showChoice();
}

// Zero and negative numbers are accepted here, as a fixed Y may lie below 0; the initial "0"
// therefore leaves OK enabled.
std::optional<double> SetHeightDialog::typedValue() const
{
    return finiteNumberIn(*m_valueEdit);
}

void SetHeightDialog::showChoice()
{
    m_valueLabel->setText(m_fixedButton->isChecked() ? QStringLiteral("&Y:")
                                                     : QStringLiteral("&Distance:"));
    const bool valid = typedValue().has_value();
    markInvalid(*m_valueEdit, !valid, QStringLiteral("Not a number"));
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(valid);
}

std::optional<HeightOptions> SetHeightDialog::ask(const HeightOffer &offer)
{
    m_floorButton->setEnabled(offer.levelLoaded);
    m_ceilingButton->setEnabled(offer.levelLoaded);
    m_levelNote->setVisible(!offer.levelLoaded);
    // Disabling a radio button does not uncheck it, so a floor or ceiling choice would still be
    // returned. The fixed Y stays chosen when a later offer has a level again.
    if (!offer.levelLoaded)
        m_fixedButton->setChecked(true);
    // One vertex gives "Selected vertex only", three give "Selected vertices only (3)", and none
    // gives the plural with (0).
    m_selectionCheck->setText(
        offer.selectedCount == 1
            ? QStringLiteral("&Selected vertex only")
            : QStringLiteral("&Selected vertices only (%1)").arg(offer.selectedCount));
    // Ticked even when nothing is selected, where the box is only disabled; the count is therefore
    // tested again when the options are filled.
    m_selectionCheck->setChecked(true);
    m_selectionCheck->setEnabled(offer.selectedCount > 0);
    m_valueEdit->selectAll();
    m_valueEdit->setFocus();
    // The note's visibility and the box's text change the size needed, so the dialog is sized
    // after them and centred last.
    adjustSize();
    centreOnScreen(*this);
    if (m_prompt.execDialog(*this) != QDialog::Accepted)
        return std::nullopt;
    const std::optional<double> value = typedValue();
    if (!value)
        return std::nullopt;
    HeightOptions options;
    options.reference = HeightReference(m_referenceGroup->checkedId());
    options.offset = *value;
    // With a count of 0 this is false although the disabled box is ticked.
    options.selectionOnly = offer.selectedCount > 0 && m_selectionCheck->isChecked();
    return options;
}

} // namespace kinora
