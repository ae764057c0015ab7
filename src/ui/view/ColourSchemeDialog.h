#pragma once

#include "settings/ColourSettings.h"

#include <QDialog>

#include <cstdint>

class QFrame;
class QListWidget;
class QPainter;
class QPushButton;

namespace kinora {

class RegistryHive;
class ColourPreview;
class UserPrompt;

// "Object Color Selection": edits a working copy of the eleven drawing colours and Preview. The
// left list holds the roles drawn with the pen, the right one those filled with the brush; the
// preview shows the background with an outline in the selected pen colour around a fill in the
// selected brush colour. Only OK writes the colours to the settings, so Cancel leaves every
// window's scheme as it was.
class ColourSchemeDialog : public QDialog
{
    Q_OBJECT

public:
    ColourSchemeDialog(RegistryHive &hive, UserPrompt &prompt, QWidget *parent = nullptr);

    // The working colours, with the names and meanings of the colour scheme.
    const ColourValues &colours() const { return m_workingColours; }
    void setColours(const ColourValues &colours);

    // The working colour of the selected pen or brush role; black when none is selected.
    std::uint32_t selectedPenColour() const;
    std::uint32_t selectedBrushColour() const;
    // Sets the selected role's working colour; nothing when no role is selected.
    void setSelectedPenColour(std::uint32_t colour);
    void setSelectedBrushColour(std::uint32_t colour);

    // OK: writes the working colours; a store that refuses them reports the error and the
    // dialog stays open, so that nothing chosen is lost.
    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    friend class ColourPreview;

    void choosePenColour();
    void chooseBrushColour();
    void drawPreview();
    void paintPreview(QPainter &painter);
    std::uint32_t *penRole();
    std::uint32_t *brushRole();

    RegistryHive &m_hive;
    UserPrompt &m_prompt;
    ColourValues m_workingColours;

    QListWidget *m_penList = nullptr;
    QListWidget *m_brushList = nullptr;
    QWidget *m_preview = nullptr;
    QPushButton *m_penColourButton = nullptr;
    QPushButton *m_brushColourButton = nullptr;
    QFrame *m_divider = nullptr;
    QPushButton *m_okButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
};

} // namespace kinora
