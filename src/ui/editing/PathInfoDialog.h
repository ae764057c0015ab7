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
// list with its frames, seconds, length along the curve and speed. One instance lives for the whole
// run; it stays on top and does not block other windows.
class PathInfoDialog : public QDialog
{
    Q_OBJECT

public:
    explicit PathInfoDialog(UserPrompt &prompt, QWidget *parent = nullptr);

    // The Information command of a document window: fills the dialog from its path and shows
    // it without making it modal.
    void showFor(const DocumentModel &model);
    // The rate and options the frames and seconds below the panels are counted with, from the
    // next Information command on.
    void setFrameTiming(const FrameRate &rate, FrameOptions options);

protected:
    void hideEvent(QHideEvent *event) override;

private:
    void selectLeg(int line);
    void showModel();

    UserPrompt &m_prompt;
    PathInfoModel m_model;
    // Set while the list is refilled from the model, whose selection the list then follows.
    bool m_filling = false;

    QLabel *m_summaryPanel = nullptr;
    QListWidget *m_legList = nullptr;
    QFrame *m_legPanel = nullptr;
    std::array<QLabel *, LegValueCount> m_valuePanels {};
    QLabel *m_framesPanel = nullptr;
    QFrame *m_timingPanel = nullptr;
    std::array<QLabel *, LegTimingCount> m_timingPanels {};
    std::array<QLabel *, LegMotionCount> m_motionPanels {};
    QPushButton *m_okButton = nullptr;
};

} // namespace kinora
