#pragma once

#include "editing/PathChecks.h"

#include <QDialog>

#include <cstdint>
#include <vector>

class QLabel;
class QListWidget;

namespace kinora {

// "Check Path": the problems the check found, one line each as kinora-cli check prints them,
// and their number. Shown without blocking; choosing a line of a frame asks for the vertex its
// leg starts at.
class PathCheckDialog : public QDialog
{
    Q_OBJECT

public:
    // At most this many lines are listed; the count below says how many there are in all.
    static constexpr std::size_t ListLimit = 10000;

    explicit PathCheckDialog(QWidget *parent = nullptr);

    // The problems listed (at most ListLimit of them) and how many the check found.
    void showProblems(const std::vector<PathProblem> &problems, std::int64_t total);

    // "no problems", "1 problem", "12 problems".
    static QString countText(std::int64_t total);

signals:
    // A line of a frame of leg (from 1; 0 for a one-vertex path) was chosen.
    void legChosen(int leg);

private:
    QListWidget *m_problemList = nullptr;
    QLabel *m_problemCount = nullptr;
    std::vector<int> m_legs; // per line; -1 for the object name
};

} // namespace kinora
