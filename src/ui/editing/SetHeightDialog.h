#pragma once

#include "editing/PathHeights.h"

#include <QDialog>

#include <optional>

class QButtonGroup;
class QCheckBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace kinora {

class UserPrompt;

// What a window offers Set Height: whether a level with sectors is loaded (the floor and the
// ceiling need one) and how many vertices the selection holds.
struct HeightOffer
{
    bool levelLoaded = false;
    int selectedCount = 1;
};

// What Set Height is asked to do: the reference, the distance from it (or the Y itself), and
// whether only the selection changes.
struct HeightOptions
{
    HeightReference reference = HeightReference::AboveFloor;
    double offset = 0.0;
    bool selectionOnly = true;
};

// "Set Height": Y at a distance above the floor or below the ceiling of the sector under each
// vertex, or a fixed Y, for the selected vertices or the whole path. Without a level only the
// fixed Y is offered. OK stays disabled until the number reads as one; Enter presses OK and
// Escape Cancel. One instance lives for the whole run and keeps the last choice.
class SetHeightDialog : public QDialog
{
    Q_OBJECT

public:
    explicit SetHeightDialog(UserPrompt &prompt, QWidget *parent = nullptr);

    std::optional<HeightOptions> ask(const HeightOffer &offer);

private:
    void showChoice();
    std::optional<double> typedValue() const;

    UserPrompt &m_prompt;

    QButtonGroup *m_referenceGroup = nullptr;
    QRadioButton *m_floorButton = nullptr;
    QRadioButton *m_ceilingButton = nullptr;
    QRadioButton *m_fixedButton = nullptr;
    QLabel *m_levelNote = nullptr;
    QLabel *m_valueLabel = nullptr;
    QLineEdit *m_valueEdit = nullptr;
    QCheckBox *m_selectionCheck = nullptr;
    QDialogButtonBox *m_buttons = nullptr;
};

} // namespace kinora
