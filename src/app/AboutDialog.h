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

public slots:
    // The messages of the two picture buttons.
    void showFreewareNote();
    void showThanks();

private:
    UserPrompt &m_prompt;
    QLabel *m_icon;
    // The name in two parts: "Kin" in italics, then "ora".
    QLabel *m_nameStart;
    QLabel *m_nameEnd;
    QFrame *m_nameRule;
    QLabel *m_version = nullptr;
    QLabel *m_licence = nullptr;
    QLabel *m_description;
    ToolbarButton *m_freewareButton;
    ToolbarButton *m_thanksButton;
    QPushButton *m_okButton;
};

} // namespace kinora
