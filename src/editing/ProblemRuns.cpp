/*
 * Folds the per-frame problems of a path check into runs, words each run as one line, and works
 * out a vertical move that cures floor and ceiling runs. ProblemRunGatherer keeps one open run,
 * extends it while continues() agrees, and otherwise reports it and opens the next. The text and
 * the fix both take their amount from worstExcess(), and applyHeightFix() writes the fix to the
 * document.
 */
#include "editing/ProblemRuns.h"

#include "common/Error.h"
#include "common/NumberText.h"
#include "common/Strings.h"

#include <cmath>

#include <algorithm>

namespace kinora {

namespace {

QString number2(double value)
{
    return QString::fromStdString(formatFixed(value, 2));
}

} // namespace

double ProblemRun::worstExcess() const
{
    // The limit comes from the run's first problem. With a floor at 0 and a lowest Y of -16 the
    // excess is 16; with a ceiling at 256 and a highest Y of 272 it is 16 too.
    const double limit = first.limit.value_or(0.0);
    switch (first.kind) {
    case PathProblemKind::BelowFloor:
        return limit - lowest;
    case PathProblemKind::AboveCeiling:
        return highest - limit;
    case PathProblemKind::FixedPointRange:
        // A run may leave the range on either side. The side it stays within gives a negative
        // number, so the larger one is the real excess.
        return std::max(highest - FixedPointLimit, -FixedPointLimit - lowest);
    default:
        return 0.0;
    }
}

bool ProblemRunGatherer::continues(const PathProblem &p) const
{
    if (!m_run || !p.frame || !m_run->first.frame)
        return false;
    const PathProblem &f = m_run->first;
    // The frame has to follow the last one directly, so a gap or a second problem of the same
    // frame starts a new run. The value is compared only for range problems.
    return p.kind == f.kind && p.leg == f.leg && *p.frame == m_run->lastFrame + 1
        && p.sector == f.sector && p.layer == f.layer
        && (p.kind != PathProblemKind::FixedPointRange || p.value == f.value);
}

void ProblemRunGatherer::add(const PathProblem &problem)
{
    const double value = problem.y.value_or(0.0);
    if (m_run && continues(problem)) {
        ProblemRun &run = *m_run;
        run.lastFrame = problem.frame.value_or(run.lastFrame);
        ++run.problems;
        run.lowest = std::min(run.lowest, value);
        run.highest = std::max(run.highest, value);
        return;
    }
    // The open run must be reported before m_run is replaced, or it would be lost.
    finish();
    ProblemRun run;
    run.first = problem;
    run.lastFrame = problem.frame.value_or(0);
    run.lowest = run.highest = value;
    m_run = run;
}

void ProblemRunGatherer::finish()
{
    // The receiver gets a reference to m_run, which is cleared right afterwards, so it has to copy
    // what it wants to keep. Clearing also makes a second finish() report nothing.
    if (m_run)
        m_report(*m_run);
    m_run.reset();
}

std::vector<ProblemRun> problemRuns(const std::vector<PathProblem> &problems)
{
    std::vector<ProblemRun> runs;
    ProblemRunGatherer gatherer([&](const ProblemRun &run) { runs.push_back(run); });
    for (const PathProblem &p : problems)
        gatherer.add(p);
    // No later problem pushes the last run out, so without this call it would be missing from the
    // result.
    gatherer.finish();
    return runs;
}

QString problemRunText(const ProblemRun &run)
{
    const PathProblem &p = run.first;
    if (!p.frame)
        return problemText(p);
    const bool one = run.lastFrame == run.firstFrame();
    const QString lead
        = (one ? QStringLiteral("frame %1").arg(run.firstFrame())
               : QStringLiteral("frames %1\u2013%2").arg(run.firstFrame()).arg(run.lastFrame))
        + QStringLiteral(", leg %1: ").arg(p.leg.value_or(0));
    const QString by
        = (one ? QStringLiteral("by ") : QStringLiteral("by up to ")) + number2(run.worstExcess());
    switch (p.kind) {
    case PathProblemKind::BelowFloor:
        return lead
            + QStringLiteral("below the floor of sector %1 %2").arg(p.sector.value_or(0)).arg(by);
    case PathProblemKind::AboveCeiling:
        return lead
            + QStringLiteral("above the ceiling of sector %1 %2").arg(p.sector.value_or(0)).arg(by);
    case PathProblemKind::OutsideLevel:
        return lead
            + (p.layer ? QStringLiteral("outside every sector of layer %1").arg(*p.layer)
                       : QStringLiteral("outside every sector of the level"));
    case PathProblemKind::FixedPointRange:
        return lead
            + QStringLiteral("%1 beyond the game's fixed-point range (\u00b1%2) %3")
                  .arg(frameValueName(p.value),
                       QString::fromStdString(formatFixed(FixedPointLimit, 5)), by);
    default:
        return lead + problemText(p);
    }
}

std::optional<HeightFix> heightFixOf(const ProblemRun &run)
{
    const PathProblem &p = run.first;
    if ((p.kind != PathProblemKind::BelowFloor && p.kind != PathProblemKind::AboveCeiling) || !p.leg
        || *p.leg < 1)
        return std::nullopt;
    // The run's span must fit in the sector's: the other side's limit is not in the problem, so
    // the fix is offered when the frames moved by the excess stay on the near side of the limit
    // and the run is no taller than what the sector holds; the leg's Y is linear, so its frames
    // between the run's lowest and highest move alike.
    const double excess = run.worstExcess();
    // Written as a negated comparison so that a NaN excess is turned away together with zero and
    // negative ones.
    if (!(excess > 0.0) || !std::isfinite(excess))
        return std::nullopt;
    HeightFix fix;
    fix.leg = *p.leg;
    fix.offset = p.kind == PathProblemKind::BelowFloor ? excess : -excess;
    // With a span of 0 to 256, a run from -16 to 100 is lifted by 16 to 0 to 116 and fits; one
    // from -16 to 250 would reach 266 and gets no fix. If either limit is absent, this test is
    // skipped and the fix is offered.
    if (p.spanFloor && p.spanCeiling) {
        const double lowest = run.lowest + fix.offset;
        const double highest = run.highest + fix.offset;
        if (lowest < *p.spanFloor || highest > *p.spanCeiling)
            return std::nullopt;
    }
    return fix;
}

QString heightFixText(const HeightFix &fix)
{
    return (fix.offset >= 0 ? QStringLiteral("Lift leg %1 by %2")
                            : QStringLiteral("Lower leg %1 by %2"))
        .arg(fix.leg)
        .arg(number2(std::abs(fix.offset)));
}

void applyHeightFix(PathDocument &document, const HeightFix &fix)
{
    if (fix.leg < 1 || fix.leg > document.legCount())
        throw Error(ListIndexOutOfBounds);
    // Both ends move alike, so the leg keeps its slope. The neighbouring legs share these vertices
    // and tilt: a fix of leg 2 moves vertices 1 and 2, and with them one end of leg 1 and of leg
    // 3.
    for (const int i : {fix.leg - 1, fix.leg}) {
        PathVertex v = document.vertex(i);
        v.y = v.y + fix.offset;
        document.setVertex(i, v);
    }
}

} // namespace kinora
