#include "editing/PathChecks.h"

#include "common/NumberText.h"
#include "common/Strings.h"
#include "document/FrameSampler.h"
#include "level/LevelHeights.h"
#include "level/SectorIndex.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>

namespace kinora {

namespace {

// Every element of the export's matrix is the scale times a sum of products of sines and
// cosines whose magnitude is at most 1 (up to a few units in the last place), so below this
// scale none of them can leave the fixed-point range and the matrix need not be computed.
constexpr double SafeScale = 32767.0;

// Whether the text the export writes for the value at `decimals` places is beyond the range.
// Only next to the limit can the rounding decide, so only there is the text made.
bool beyondRange(double value, int decimals)
{
    // Three zones: up to 1 below the limit nothing is wrong, more than 1 above it is beyond, and
    // between them the written text is read back. There 32767.99996 with 4 places becomes
    // 32768.0000, which is beyond although the value itself is not. The negated comparison also
    // lets a NaN through as not beyond.
    const double magnitude = std::fabs(value);
    if (!(magnitude > FixedPointLimit - 1.0))
        return false;
    if (magnitude > FixedPointLimit + 1.0)
        return true;
    return strToFloatLenient(formatFixed(magnitude, decimals)) > FixedPointLimit;
}

// The frame's first value beyond the fixed-point range, in the export's order.
class RangeCheck
{
public:
    explicit RangeCheck(int decimals)
        : m_decimals(decimals)
    { }

    std::optional<std::pair<FrameValue, double>> check(const PathFrame &frame)
    {
        // The order of the tests decides which value is reported, since the first one beyond the
        // range ends the check.
        const FramePosition &p = frame.position;
        if (beyondRange(p.x, m_decimals))
            return std::pair {FrameValue::X, p.x};
        if (beyondRange(p.y, m_decimals))
            return std::pair {FrameValue::Y, p.y};
        if (beyondRange(p.z, m_decimals))
            return std::pair {FrameValue::Z, p.z};
        const FrameOrientation &o = frame.orientation;
        if (std::fabs(o.scale) < SafeScale)
            return std::nullopt;
        // Legs that are not gradiated repeat one orientation on every frame.
        if (!m_known || o.pitch != m_last.pitch || o.yaw != m_last.yaw || o.roll != m_last.roll
            || o.scale != m_last.scale) {
            // The matrix is kept for as long as the four orientation values stay equal. m_known
            // forces the first computation, before which m_last describes no matrix.
            m_matrix = transformMatrix(o.pitch, o.yaw, o.roll, o.scale);
            m_last = o;
            m_known = true;
        }
        // Relies on Matrix1 to Matrix9 being consecutive in FrameValue: k = 3 gives Matrix4.
        for (std::size_t k = 0; k < m_matrix.size(); ++k)
            if (beyondRange(m_matrix[k], m_decimals))
                return std::pair {static_cast<FrameValue>(int(FrameValue::Matrix1) + int(k)),
                                  m_matrix[k]};
        return std::nullopt;
    }

private:
    int m_decimals;
    bool m_known = false;
    FrameOrientation m_last;
    std::array<double, 9> m_matrix {};
};

// The heights of the sectors found at a point, kept side by side while the frames stay among the
// same sectors; chooses among them as sectorForHeight does. The heights of every sector are
// copied once into a table of their own, so that a point's sectors are looked up there rather
// than in the level's sector records, which lie far apart in memory.
class HeightSpans
{
public:
    struct Span
    {
        double floor, ceiling;
        // The sector's own index, as reported in a problem, not its position in level.sectors.
        std::int32_t index;
    };

    explicit HeightSpans(const LevelBackdrop *level)
    {
        if (!level)
            return;
        m_sectors.reserve(level->sectors.size());
        for (const LevelSector &s : level->sectors)
            m_sectors.push_back({sectorFloorY(s), sectorCeilingY(s), s.index});
    }

    void assign(const std::vector<std::uint32_t> &found)
    {
        m_spans.clear();
        for (const std::uint32_t k : found)
            m_spans.push_back(m_sectors[k]);
    }

    // The first span that holds y wins, its floor and ceiling included. Otherwise the span with
    // the smallest gap is returned with inside false; on equal gaps the earlier one stays. With
    // spans 0 to 10 and 20 to 30, y = 13 has gaps 3 and 7 and gets the first. The result is null
    // when there are no spans, and it points into m_spans, so it holds only until the next
    // assign().
    const Span *forHeight(double y, bool &inside) const
    {
        const Span *nearest = nullptr;
        double nearestGap = 0.0;
        inside = false;
        for (const Span &s : m_spans) {
            if (y >= s.floor && y <= s.ceiling) {
                inside = true;
                return &s;
            }
            const double gap = y < s.floor ? s.floor - y : y - s.ceiling;
            if (!nearest || gap < nearestGap) {
                nearest = &s;
                nearestGap = gap;
            }
        }
        return nearest;
    }

private:
    std::vector<Span> m_sectors; // by position in the level's sectors
    std::vector<Span> m_spans;
};

// Holds each frame back for a few frames before it is checked against the level, so that what
// the level's index reads for it is fetched from memory while the frames before it are checked:
// the frames of a path may jump across a large level, and a query then mostly waits for memory.
// The frames are still checked one by one in their order.
template<typename Check> class LookAhead
{
public:
    LookAhead(const SectorIndex &index, Check check)
        : m_index(index)
        , m_check(std::move(check))
    { }

    void push(const PathFrame &frame)
    {
        m_index.prefetchCell(frame.position.x, frame.position.z);
        if (m_pushed >= ListsAfter) {
            const PathFrame &earlier = m_held[(m_pushed - ListsAfter) % Depth];
            m_index.prefetchLists(earlier.position.x, earlier.position.z);
        }
        PathFrame &slot = m_held[m_pushed % Depth];
        if (m_pushed >= Depth)
            checkHeld(slot);
        slot = frame;
        ++m_pushed;
    }

    // Checks every frame held back.
    void flush()
    {
        for (std::uint64_t k = m_pushed > Depth ? m_pushed - Depth : 0; k < m_pushed; ++k)
            checkHeld(m_held[k % Depth]);
        m_pushed = 0;
    }

    // Whether a check was cut short by an exception: its frame and those after it are then not
    // to be checked again.
    bool failedInCheck() const { return m_checking; }

private:
    // Frames held back, and how many frames after its cell that of its lists is fetched.
    static constexpr std::uint64_t Depth = 16;
    static constexpr std::uint64_t ListsAfter = 8;

    void checkHeld(const PathFrame &frame)
    {
        m_checking = true;
        m_check(frame);
        m_checking = false;
    }

    const SectorIndex &m_index;
    Check m_check;
    std::array<PathFrame, Depth> m_held;
    std::uint64_t m_pushed = 0;
    bool m_checking = false;
};

std::string number2(double value)
{
    return formatFixed(value, 2);
}

QString frameLead(const PathProblem &p)
{
    return QStringLiteral("frame %1, leg %2: ").arg(p.frame.value_or(0)).arg(p.leg.value_or(0));
}

} // namespace

std::optional<PathProblem> checkObjectName(const QByteArray &name)
{
    const VueObjectNameFaults faults = vueObjectNameFaults(name);
    if (!faults.any())
        return std::nullopt;
    PathProblem problem;
    problem.kind = PathProblemKind::ObjectName;
    problem.objectName = name;
    if (faults.tooLong())
        problem.limit = VueObjectNameLimit;
    return problem;
}

std::int64_t checkPath(const std::vector<PathVertex> &vertices, const PathCheckOptions &options,
                       const std::function<void(const PathProblem &)> &report)
{
    VertexListSequence sequence(vertices);
    return checkPath(sequence, options, report);
}

std::int64_t checkPath(VertexSequence &vertices, const PathCheckOptions &options,
                       const std::function<void(const PathProblem &)> &report)
{
    std::int64_t count = 0;
    if (const auto name
        = options.objectName ? checkObjectName(*options.objectName) : std::nullopt) {
        report(*name);
        ++count;
    }

    std::optional<SectorIndex> ownIndex;
    const SectorIndex *index = nullptr;
    std::optional<SectorCursor> cursor;
    if (options.level) {
        index = options.index ? options.index : &ownIndex.emplace(*options.level, options.layer);
        cursor.emplace(*index);
    }
    HeightSpans spans(options.level);
    RangeCheck range(options.decimals);
    // One problem object reused for every report: only the fields of its kind are set anew.
    PathProblem problem;
    const auto start = [&](PathProblemKind kind, const PathFrame &frame) {
        problem.kind = kind;
        problem.frame = frame.index;
        problem.leg = frame.leg;
        problem.sector.reset();
        problem.limit.reset();
        problem.layer.reset();
        problem.spanFloor.reset();
        problem.spanCeiling.reset();
    };

    const auto checkRange = [&](const PathFrame &frame) {
        if (const auto beyond = range.check(frame)) {
            start(PathProblemKind::FixedPointRange, frame);
            problem.value = beyond->first;
            problem.y = beyond->second;
            problem.limit = beyond->second < 0 ? -FixedPointLimit : FixedPointLimit;
            report(problem);
            ++count;
        }
    };
    const auto checkInLevel = [&](const PathFrame &frame) {
        checkRange(frame);
        const double y = frame.position.y;
        const std::vector<std::uint32_t> &found
            = cursor->sectorsAt(frame.position.x, frame.position.z);
        if (found.empty()) {
            start(PathProblemKind::OutsideLevel, frame);
            problem.y = y;
            problem.layer = options.layer;
            report(problem);
            ++count;
            return;
        }
        if (!cursor->reused())
            spans.assign(found);
        bool inside = false;
        const HeightSpans::Span *nearest = spans.forHeight(y, inside);
        if (inside || !nearest)
            return; // in a sector's span, or Y is not a number
        const bool below = y < nearest->floor;
        start(below ? PathProblemKind::BelowFloor : PathProblemKind::AboveCeiling, frame);
        problem.sector = nearest->index;
        problem.y = y;
        problem.limit = below ? nearest->floor : nearest->ceiling;
        problem.spanFloor = nearest->floor;
        problem.spanCeiling = nearest->ceiling;
        report(problem);
        ++count;
    };
    std::optional<LookAhead<decltype(checkInLevel)>> held;
    if (index)
        held.emplace(*index, checkInLevel);

    // Legs that write no frames (negative Steps), reported in leg order among the frames.
    const auto reportEmptyLeg = [&](std::int64_t leg, const PathVertex &a) {
        if (a.steps >= 0)
            return;
        if (held)
            held->flush();
        problem = PathProblem();
        problem.kind = PathProblemKind::EmptyLeg;
        problem.leg = static_cast<int>(leg);
        problem.steps = a.steps;
        report(problem);
        ++count;
    };

    try {
        visitFramesOf(
            vertices, options.frames,
            [&](const PathFrame &frame) {
                if (held)
                    held->push(frame);
                else
                    checkRange(frame);
            },
            reportEmptyLeg);
    } catch (...) {
        // The frames read before the failure are checked as they would have been.
        if (held && !held->failedInCheck())
            held->flush();
        throw;
    }
    if (held)
        held->flush();
    return count;
}

std::vector<PathProblem> checkPath(const std::vector<PathVertex> &vertices,
                                   const PathCheckOptions &options)
{
    std::vector<PathProblem> problems;
    // Each problem has to be copied here, because the other overload overwrites the same object
    // for its next report.
    checkPath(vertices, options, [&](const PathProblem &p) { problems.push_back(p); });
    return problems;
}

const char *problemKindName(PathProblemKind kind)
{
    switch (kind) {
    case PathProblemKind::BelowFloor:
        return "below-floor";
    case PathProblemKind::AboveCeiling:
        return "above-ceiling";
    case PathProblemKind::OutsideLevel:
        return "outside-level";
    case PathProblemKind::FixedPointRange:
        return "fixed-point-range";
    case PathProblemKind::ObjectName:
        return "object-name";
    case PathProblemKind::EmptyLeg:
        return "empty-leg";
    }
    return "";
}

QString frameValueName(FrameValue value)
{
    switch (value) {
    case FrameValue::X:
        return QStringLiteral("X");
    case FrameValue::Y:
        return QStringLiteral("Y");
    case FrameValue::Z:
        return QStringLiteral("Z");
    default:
        // Elements are numbered from 1: Matrix4 gives "matrix element 4".
        return QStringLiteral("matrix element %1").arg(int(value) - int(FrameValue::Matrix1) + 1);
    }
}

QString problemText(const PathProblem &p)
{
    const auto y = QString::fromStdString(number2(p.y.value_or(0.0)));
    const auto limit = QString::fromStdString(number2(p.limit.value_or(0.0)));
    switch (p.kind) {
    case PathProblemKind::BelowFloor:
        return frameLead(p)
            + QStringLiteral("below the floor of sector %1 (Y %2 < %3)")
                  .arg(p.sector.value_or(0))
                  .arg(y, limit);
    case PathProblemKind::AboveCeiling:
        return frameLead(p)
            + QStringLiteral("above the ceiling of sector %1 (Y %2 > %3)")
                  .arg(p.sector.value_or(0))
                  .arg(y, limit);
    case PathProblemKind::OutsideLevel:
        return frameLead(p)
            + (p.layer ? QStringLiteral("outside every sector of layer %1").arg(*p.layer)
                       : QStringLiteral("outside every sector of the level"));
    case PathProblemKind::FixedPointRange:
        return frameLead(p)
            + QStringLiteral("%1 %2 is beyond the game's fixed-point range (%3%4)")
                  .arg(frameValueName(p.value), y, QStringLiteral("\u00b1"),
                       QString::fromStdString(formatFixed(FixedPointLimit, 5)));
    case PathProblemKind::ObjectName:
        return QStringLiteral("object name \"%1\": %2")
            .arg(QString::fromLatin1(p.objectName), vueObjectNameProblems(p.objectName));
    case PathProblemKind::EmptyLeg:
        return QStringLiteral("leg %1: writes no frames (Steps %2)")
            .arg(p.leg.value_or(0))
            .arg(p.steps);
    }
    return {};
}

} // namespace kinora
