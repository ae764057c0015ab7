#pragma once

#include "document/PathDocument.h"
#include "editing/PathChecks.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace kinora {

// Problems of frames that follow each other on one leg and say the same (the same kind, sector,
// layer and value), as one line: "frames 3–8, leg 1: above the ceiling of sector 2 by up to
// 16.00". Problems without frames (the object name, an empty leg) are runs of their own.
struct ProblemRun
{
    PathProblem first; // the run's first problem, as checkPath gave it
    std::int64_t lastFrame = 0; // the frame of its last problem
    std::int64_t problems = 1;
    // Of the frames' Y (for a level problem) or the values beyond the range: the least and the
    // greatest.
    double lowest = 0.0;
    double highest = 0.0;

    std::int64_t firstFrame() const { return first.frame.value_or(0); }
    // How far the worst frame lies beyond the floor, the ceiling or the range.
    double worstExcess() const;
};

// Gathers the problems checkPath reports, in its order, into runs; each run is handed on as soon
// as a problem that does not continue it arrives, and the last one by finish().
class ProblemRunGatherer
{
public:
    explicit ProblemRunGatherer(std::function<void(const ProblemRun &)> report)
        : m_report(std::move(report))
    { }

    void add(const PathProblem &problem);
    void finish();

private:
    bool continues(const PathProblem &problem) const;

    std::function<void(const ProblemRun &)> m_report;
    std::optional<ProblemRun> m_run;
};

std::vector<ProblemRun> problemRuns(const std::vector<PathProblem> &problems);

// One line per run (see ProblemRun); a run of one frame says "frame 3" and "by 16.00".
QString problemRunText(const ProblemRun &run);

// What a run's fix does: moves the two vertices of its leg up or down by the same amount, which
// brings every frame of the run into the sector's span between floor and ceiling.
struct HeightFix
{
    int leg = 0; // from 1: vertices leg - 1 and leg move
    double offset = 0.0; // added to their Y
};

// The fix of a run where one is clear: a run below the floor or above the ceiling of a sector
// whose frames fit between its floor and ceiling (so that moving the leg by the worst excess
// leaves none beyond the other side). None for other kinds and for runs that do not fit.
std::optional<HeightFix> heightFixOf(const ProblemRun &run);
// "Lift leg 1 by 16.00" or "Lower leg 1 by 16.00".
QString heightFixText(const HeightFix &fix);
// Moves the leg's two vertices; throws "List index out of bounds" for a leg the path does not
// have and changes nothing then.
void applyHeightFix(PathDocument &document, const HeightFix &fix);

} // namespace kinora
