#pragma once

#include "editing/PathInformation.h"

#include <QDialog>

#include <array>

class QFrame;
class QLabel;
class QListWidget;
class QPushButton;

namespace kinora {

class UserPrompt;

// The information dialog "VUE Information": the total distance and the number of legs of the
// path whose Information command filled it last, and the changes along the leg selected in the
// list. One instance lives for the whole run; it stays on top and does not block other windows.
class PathInfoDialog : public QDialog
{
    Q_OBJECT

public:
    explicit PathInfoDialog(UserPrompt &prompt, QWidget *parent = nullptr);

    PathInfoModel &model() { return m_model; }
    const PathInfoModel &model() const { return m_model; }

    // The Information command of a document window: fills the dialog from its path and shows
    // it without making it modal.
    void mnuVDInfoClick(const InfoPathSource &source);
    // A leg line was selected.
    void listBox1Click(int index);
    // "OK": hides the dialog, which keeps its contents.
    void bitBtn1Click();

    QLabel *panel2 = nullptr;
    QListWidget *listBox1 = nullptr;
    QFrame *panel1 = nullptr;
    std::array<QLabel *, LegValueCount> labels {}; // Label1 ... Label8
    std::array<QLabel *, LegValueCount> valuePanels {}; // Panel3 ... Panel10
    QPushButton *bitBtn1 = nullptr;

protected:
    void hideEvent(QHideEvent *event) override;

private:
    void showModel();

    UserPrompt &m_prompt;
    PathInfoModel m_model;
    bool m_filling = false;
};

} // namespace kinora
