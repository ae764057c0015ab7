#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

namespace kinora {

class TExplorerButton;
class UserPrompt;

// "About Kinora": the program's icon and name, a few words about it, two picture buttons with
// their messages, and OK.
class TForm7 : public QDialog
{
    Q_OBJECT

public:
    explicit TForm7(UserPrompt &prompt, QWidget *parent = nullptr);

    QLabel *image1;
    QLabel *label2;
    QLabel *label1;
    QFrame *bevel1;
    QLabel *label5;
    TExplorerButton *fwBut;
    TExplorerButton *thankBut;
    QPushButton *bitBtn1;

    void fwButClick();
    void thankButClick();

private:
    UserPrompt &m_prompt;
};

} // namespace kinora
