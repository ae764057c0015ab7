#pragma once

#include "settings/ColorSettings.h"

#include <QDialog>

#include <cstdint>

class QFrame;
class QListWidget;
class QPainter;
class QPushButton;

namespace kinora {

class RegistryHive;
class TPaintBox;
class UserPrompt;

// "Object Color Selection": edits a working copy of the eleven drawing colours. The left list
// holds the roles drawn with the pen, the right one those filled with the brush; the preview
// shows the background with an outline in the selected pen colour around a fill in the selected
// brush colour. Only OK writes the colours to the settings.
class TForm5 : public QDialog
{
    Q_OBJECT

public:
    TForm5(RegistryHive &hive, UserPrompt &prompt, QWidget *parent = nullptr);

    // The working colours, with the names and meanings of the colour scheme.
    ColorValues WorkingColors;

    // The working colour of the selected pen or brush role; black when none is selected.
    std::uint32_t SelectedPenColor() const;
    std::uint32_t SelectedBrushColor() const;
    // Sets the selected role's working colour; nothing when no role is selected.
    void SetSelectedPenColor(std::uint32_t colour);
    void SetSelectedBrushColor(std::uint32_t colour);

    void DrawPreview();

    QListWidget *ListBox1;
    QListWidget *ListBox2;
    TPaintBox *PaintBox1;
    QPushButton *Button1;
    QPushButton *Button2;
    QFrame *Bevel1;
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;

    void FormShow();
    void ListBox1Click();
    void ListBox2Click();
    void Button1Click();
    void Button2Click();
    void BitBtn1Click();
    void BitBtn2Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void PaintPreview(QPainter &painter);
    std::uint32_t *PenRole();
    std::uint32_t *BrushRole();

    RegistryHive &m_hive;
    UserPrompt &m_prompt;
};

} // namespace kinora
