#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

class QToolButton;

namespace kinora {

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
    QToolButton *m_freewareButton;
    QToolButton *m_thanksButton;
    QPushButton *m_okButton;
};

} // namespace kinora
