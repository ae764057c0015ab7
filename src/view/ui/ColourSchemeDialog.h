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
class DrawingSurface;
class UserPrompt;

// "Object Color Selection": edits a working copy of the eleven drawing colours. The left list
// holds the roles drawn with the pen, the right one those filled with the brush; the preview
// shows the background with an outline in the selected pen colour around a fill in the selected
// brush colour. Only OK writes the colours to the settings.
class ColourSchemeDialog : public QDialog
{
    Q_OBJECT

public:
    ColourSchemeDialog(RegistryHive &hive, UserPrompt &prompt, QWidget *parent = nullptr);

    // The working colours, with the names and meanings of the colour scheme.
    ColourValues workingColors;

    // The working colour of the selected pen or brush role; black when none is selected.
    std::uint32_t selectedPenColor() const;
    std::uint32_t selectedBrushColor() const;
    // Sets the selected role's working colour; nothing when no role is selected.
    void setSelectedPenColor(std::uint32_t colour);
    void setSelectedBrushColor(std::uint32_t colour);

    void drawPreview();

    QListWidget *listBox1;
    QListWidget *listBox2;
    DrawingSurface *paintBox1;
    QPushButton *button1;
    QPushButton *button2;
    QFrame *bevel1;
    QPushButton *bitBtn1;
    QPushButton *bitBtn2;

    void formShow();
    void listBox1Click();
    void listBox2Click();
    void button1Click();
    void button2Click();
    void bitBtn1Click();
    void bitBtn2Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void paintPreview(QPainter &painter);
    std::uint32_t *penRole();
    std::uint32_t *brushRole();

    RegistryHive &m_hive;
    UserPrompt &m_prompt;
};

} // namespace kinora
