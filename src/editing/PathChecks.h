#pragma once

#include "document/FrameSampler.h"
#include "document/PathVertex.h"
#include "exchange/VueObjectName.h"
#include "level/LevelBackdrop.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace kinora {

// What the game or the level will not like about a frame of a path (or about the whole script).
enum class PathProblemKind {
    BelowFloor, // the frame lies under the floor of the sector it is in
    AboveCeiling, // ... over its ceiling
    OutsideLevel, // in no sector at all (of the layer checked, or of the level)
    FixedPointRange, // a position or matrix element the game's 16.16 numbers cannot hold
    ObjectName, // a name the game cannot read back (see VueObjectName.h)
    EmptyLeg, // a leg that writes no frames (negative Steps): the object jumps over it
};

// The largest magnitude a 16.16 fixed-point number holds, as the game reads script numbers.
inline constexpr double FixedPointLimit = 32767.99998;

// Which value of a frame is beyond the fixed-point range.
enum class FrameValue {
    X,
    Y,
    Z,
    Matrix1,
    Matrix2,
    Matrix3,
    Matrix4,
    Matrix5,
    Matrix6,
    Matrix7,
    Matrix8,
    Matrix9
};

struct PathProblem
{
    PathProblemKind kind = PathProblemKind::BelowFloor;
    std::optional<std::int64_t> frame; // from 0; none for the object name
    std::optional<int> leg; // from 1 (0 for the frame of a one-vertex path); none for the name
    std::optional<std::int32_t> sector; // the sector's index in the level file
    std::optional<double> y; // the frame's Y, or the value beyond the fixed-point range
    std::optional<double> limit; // the floor or ceiling Y, the signed range limit, the name limit
    std::optional<std::int32_t> layer; // the layer checked, for OutsideLevel
    FrameValue value = FrameValue::X; // for FixedPointRange
    QByteArray objectName; // for ObjectName
    std::int32_t steps = 0; // for EmptyLeg
    // For BelowFloor and AboveCeiling: the Y of the sector's floor and ceiling.
    std::optional<double> spanFloor;
    std::optional<double> spanCeiling;
};

class SectorIndex;

struct PathCheckOptions
{
    // The level the frames must lie in; none checks only what the game itself refuses.
    const LevelBackdrop *level = nullptr;
    // Only the sectors of this layer count; without it those of every layer do.
    std::optional<std::int32_t> layer;
    // The sectors of that level (of that layer) indexed already; none has the check index them.
    const SectorIndex *index = nullptr;
    // The object name as the export writes it; none leaves the name unchecked.
    std::optional<QByteArray> objectName;
    FrameOptions frames;
    // The places the export writes every number with: the game reads the written text, so a
    // value just inside the range can be written as one beyond it (32767.6 with none is 32768).
    int decimals = 5;
};

// Looks at every frame that the export writes for the vertices (see FrameSampler) and reports
// each problem in frame order, the object name's first. A frame in several sectors (stacked
// rooms, several layers) is fine when it lies between the floor and the ceiling of one of them;
// otherwise it is reported against the sector whose floor or ceiling is nearest. Each frame gives
// at most one fixed-point problem (its first value beyond the range: X, Y, Z, then the matrix
// elements in the order the export writes them) and one level problem. Returns the number of
// problems. A leg that writes no frames is reported where its frames would be, after those of the
// legs before it.
std::int64_t checkPath(const std::vector<PathVertex> &vertices, const PathCheckOptions &options,
                       const std::function<void(const PathProblem &)> &report);
// The same for vertices read one after another, from the start.
std::int64_t checkPath(VertexSequence &vertices, const PathCheckOptions &options,
                       const std::function<void(const PathProblem &)> &report);
// The same, collected.
std::vector<PathProblem> checkPath(const std::vector<PathVertex> &vertices,
                                   const PathCheckOptions &options);

// The problem of an object name the game cannot read back (the rule of vueObjectNameFaults():
// empty, a blank, a quotation mark or a control character, more than VueObjectNameLimit bytes,
// which is then the problem's limit); none for a good one.
std::optional<PathProblem> checkObjectName(const QByteArray &name);

// "below-floor", "above-ceiling", "outside-level", "fixed-point-range", "object-name",
// "empty-leg".
const char *problemKindName(PathProblemKind kind);
// "X", "Y", "Z", "matrix element 1" ... "matrix element 9".
QString frameValueName(FrameValue value);

// One line: "frame 12, leg 2: below the floor of sector 3 (Y -3.00 < 0.00)" and so on.
QString problemText(const PathProblem &problem);

} // namespace kinora
