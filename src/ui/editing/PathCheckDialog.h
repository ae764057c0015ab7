#pragma once

#include "editing/PathChecks.h"
#include "editing/ProblemRuns.h"

#include <QDialog>

#include <cstdint>
#include <optional>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;

namespace kinora {

// "Check Path": the problems the check found, a line for each run of frames that say the same
// ("frames 3–8, leg 1: above the ceiling of sector 2 by up to 16.00"), and their number. Shown
// without blocking. Choosing a line asks for its leg and its first frame; a line whose run has a
// clear fix offers it on the Fix button. Once the path has changed (markStale) the fixes are
// withdrawn until the path is checked again.
class PathCheckDialog : public QDialog
{
    Q_OBJECT

public:
    // At most this many lines are listed; the count below says how many problems there are in
    // all.
    static constexpr std::size_t ListLimit = 10000;

    explicit PathCheckDialog(QWidget *parent = nullptr);

    // The runs listed (at most ListLimit of them) and how many problems the check found.
    void showRuns(const std::vector<ProblemRun> &runs, std::int64_t total);
    // The path has changed since the check: the fixes no longer apply.
    void markStale();

    // "no problems", "1 problem", "12 problems".
    static QString countText(std::int64_t total);

signals:
    // A line was chosen: its run's leg (from 1; 0 for a one-vertex path) and first frame (-1 for
    // a problem of no frame, which names no leg either).
    void problemChosen(int leg, qint64 frame);
    // The Fix button was pressed for the chosen line's run.
    void fixRequested(int leg, double offset);

private:
    void showFix();

    QListWidget *m_problemList = nullptr;
    QLabel *m_problemCount = nullptr;
    QLabel *m_fixLabel = nullptr;
    QPushButton *m_fixButton = nullptr;
    struct Line
    {
        int leg = -1; // -1 for a problem of no leg
        qint64 frame = -1;
        std::optional<HeightFix> fix;
    };
    std::vector<Line> m_lines;
    std::int64_t m_total = 0;
    bool m_stale = false;
};

} // namespace kinora
