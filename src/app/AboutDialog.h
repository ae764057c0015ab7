#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

namespace kinora {

class ToolbarButton;
class UserPrompt;

// "About Kinora": the program's icon and name, a few words about it, two picture buttons with
// their messages, and OK.
class AboutDialog : public QDialog
{
    Q_OBJECT

public:
    explicit AboutDialog(UserPrompt &prompt, QWidget *parent = nullptr);

    QLabel *image1;
    QLabel *label2;
    QLabel *label1;
    QFrame *bevel1;
    QLabel *label5;
    ToolbarButton *fwBut;
    ToolbarButton *thankBut;
    QPushButton *bitBtn1;

    void fwButClick();
    void thankButClick();

private:
    UserPrompt &m_prompt;
};

} // namespace kinora
