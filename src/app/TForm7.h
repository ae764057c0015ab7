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

    QLabel *Image1;
    QLabel *Label2;
    QLabel *Label1;
    QFrame *Bevel1;
    QLabel *Label5;
    TExplorerButton *FWBut;
    TExplorerButton *ThankBut;
    QPushButton *BitBtn1;

    void FWButClick();
    void ThankButClick();

private:
    UserPrompt &m_prompt;
};

} // namespace kinora
