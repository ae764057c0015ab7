/*
 * Measures how long and how fast the legs of a path are, and rewrites their step counts to meet a
 * wanted speed or duration. Leg lengths follow the curve where there is one and feed both the
 * motion texts and the retiming. Retiming first measures the chosen legs, then settles a rule that
 * gives each its steps, checks every result and writes last, so a failure leaves the document
 * unchanged. A leg's steps are stored in the vertex it starts from.
 */
#include "editing/PathRetime.h"

#include "common/Error.h"
#include "common/Strings.h"
#include "document/LegGeometry.h"
#include "editing/PathInformation.h"
#include "editing/PathTransforms.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numeric>

namespace kinora {

namespace {

// Five-point Gauss-Legendre nodes and weights on [-1, 1].
constexpr std::array<double, 5> Nodes {0.0, -0.5384693101056831, 0.5384693101056831,
                                       -0.9061798459386640, 0.9061798459386640};
// Each weight belongs to the node at the same index. The weights add up to 2, the width of [-1,
// 1], so scaling them by half a piece's width makes them add up to that piece.
constexpr std::array<double, 5> Weights {0.5688888888888889, 0.4786286704993665, 0.4786286704993665,
                                         0.2369268850561891, 0.2369268850561891};
// Pieces the parameter range is cut into; a curve of a level's size bends little within each.
constexpr int Pieces = 16;

QString rightAligned(double value, int decimals, int width)
{
    const QString text = formatFixedQ(value, decimals);
    return text.size() >= width ? text : QString(width - text.size(), QLatin1Char(' ')) + text;
}

} // namespace

// The start vertex decides the shape of the leg. A straight leg gets its plain distance, while a
// curve's length is the integral of its speed over t from 0 to 1, approximated with 16 pieces of 5
// samples each.
double legTravelLength(const PathVertex &a, const PathVertex &b)
{
    if (!a.isBezier)
        return pointDistance(a, b);
    const BezierControlPoints cp = bezierLegControlPoints(a, b);
    // Y runs linearly over the leg, so its rate of change is this constant at every t.
    const double dy = b.y - a.y;
    // The curve's velocity: 3 ((1-t)^2 (P1-P0) + 2 (1-t) t (P2-P1) + t^2 (P3-P2)), Y linear.
    const auto speed = [&](double t) {
        const double u = 1.0 - t;
        const double w0 = 3.0 * u * u, w1 = 6.0 * u * t, w2 = 3.0 * t * t;
        const double vx
            = w0 * (cp.p1.x - cp.p0.x) + w1 * (cp.p2.x - cp.p1.x) + w2 * (cp.p3.x - cp.p2.x);
        const double vz
            = w0 * (cp.p1.z - cp.p0.z) + w1 * (cp.p2.z - cp.p1.z) + w2 * (cp.p3.z - cp.p2.z);
        return std::sqrt(vx * vx + dy * dy + vz * vz);
    };
    double total = 0.0;
    for (int piece = 0; piece < Pieces; ++piece) {
        // Piece 0 has its middle at 0.03125 and a half width of 0.03125, so it covers t from 0 to
        // 0.0625.
        const double mid = (piece + 0.5) / Pieces;
        const double half = 0.5 / Pieces;
        for (std::size_t k = 0; k < Nodes.size(); ++k)
            total += Weights[k] * half * speed(mid + half * Nodes[k]);
    }
    return total;
}

double legTravelSeconds(const PathDocument &document, int leg, const FrameRate &rate)
{
    if (leg < 1 || leg > document.legCount())
        throw Error(ListIndexOutOfBounds);
    return legTravelSeconds(document.vertex(leg - 1), rate);
}

double legTravelSeconds(const PathVertex &a, const FrameRate &rate)
{
    // Time is counted in steps, not in frames written: 40 steps at 20 fps take 2 seconds, though
    // they join 41 frames. A leg with no steps or negative ones takes no time.
    return a.steps <= 0 ? 0.0 : rate.seconds(a.steps);
}

// A frame's speed is its distance to the next frame times the frame rate, so each visit lags one
// frame behind the sampler. The last frame has no successor and is reported with 0. Without
// frames, visit is not called.
void visitFrameSpeeds(const std::vector<PathVertex> &vertices, const FrameRate &rate,
                      FrameOptions options,
                      const std::function<void(std::int64_t frame, double speed)> &visit)
{
    const FrameSampler sampler(vertices, options);
    const double fps = rate.framesPerSecond();
    std::optional<PathFrame> previous;
    sampler.visitFrames(0, sampler.frameCount(), [&](const PathFrame &frame) {
        if (previous) {
            const double dx = frame.position.x - previous->position.x;
            const double dy = frame.position.y - previous->position.y;
            const double dz = frame.position.z - previous->position.z;
            visit(previous->index, std::sqrt(dx * dx + dy * dy + dz * dz) * fps);
        }
        previous = frame;
    });
    if (previous)
        visit(previous->index, 0.0);
}

LegMotionTexts legMotion(const PathDocument &document, int leg, const FrameRate &rate)
{
    if (leg < 1 || leg > document.legCount())
        throw Error(ListIndexOutOfBounds);
    return legMotion(document.vertex(leg - 1), document.vertex(leg), rate);
}

LegMotionTexts legMotion(const PathVertex &a, const PathVertex &b, const FrameRate &rate)
{
    const double seconds = legTravelSeconds(a, rate);
    const double length = legTravelLength(a, b);
    // A leg that takes no time shows speed 0 instead of dividing by zero.
    return {rightAligned(length, 4, 12), rightAligned(seconds > 0 ? length / seconds : 0.0, 4, 12)};
}

QString legMotionLabel(int index)
{
    if (index == 0)
        return QStringLiteral("Curve Length");
    if (index == 1)
        return QStringLiteral("Speed");
    throw Error(ListIndexOutOfBounds);
}

void retimePath(PathDocument &document, const RetimeTarget &target)
{
    // The finite test is needed beside the comparison, because NaN <= 0 is false.
    if (!std::isfinite(target.value) || target.value <= 0.0)
        throw Error(target.kind == RetimeTarget::Kind::Speed
                        ? "the speed must be a positive number of units per second"
                        : "the duration must be a positive number of seconds");
    // Comes before chosen() is used, whose binary search relies on ascending positions.
    if (target.vertices)
        checkVertexSet(document, *target.vertices);
    const auto chosen = [&](int i) {
        return !target.vertices
            || std::binary_search(target.vertices->begin(), target.vertices->end(), i);
    };

    // Per leg its travel length, NaN for a leg that is not retimed: the only memory the path
    // needs beside itself, so that a path of millions of vertices is retimed in little more.
    const int legCount = document.legCount();
    // NaN marks the skipped legs because 0 is a real length, that of a leg whose two ends
    // coincide.
    std::vector<double> lengths(static_cast<std::size_t>(legCount),
                                std::numeric_limits<double>::quiet_NaN());
    std::size_t retimed = 0;
    for (int i = 0; i < legCount; ++i) {
        const PathVertex &a = document.vertex(i);
        // A leg needs both ends chosen: with vertices 2, 3 and 5, just the leg from 2 to 3 is
        // retimed. Negative steps are kept, so a jump stays a jump.
        if (a.steps < 0 || !chosen(i) || !chosen(i + 1))
            continue;
        lengths[std::size_t(i)] = legTravelLength(a, document.vertex(i + 1));
        ++retimed;
    }
    if (retimed == 0)
        throw Error(target.vertices ? "no leg that writes frames has both its vertices chosen"
                                    : "the path has no leg that writes frames to retime");
    const auto isRetimed = [&](int leg) {
        return !std::isnan(lengths[std::size_t(leg)]);
    };

    const double fps = target.rate.framesPerSecond();
    constexpr double mostSteps = std::numeric_limits<std::int32_t>::max();
    // The steps of each retimed leg, computed alike when checked and when written.
    std::function<double(int)> stepsOf;
    std::vector<bool> bumped; // for a duration: the legs given one step of the rest
    double sum = 0.0;
    double rest = 0.0;
    // When all the retimed legs have length 0 there is no proportion to follow, so they share
    // equally.
    const auto exactShare = [&](int leg) {
        return sum > 0.0 ? rest * (lengths[std::size_t(leg)] / sum) : rest / double(retimed);
    };
    if (target.kind == RetimeTarget::Kind::Speed) {
        stepsOf = [&](int leg) {
            // A length of 100 at 20 fps and speed 50 gives 40 steps. The minimum of 1 keeps a very
            // short leg from rounding to 0, at the price of a lower speed than asked for.
            return std::max(1.0, std::round(lengths[std::size_t(leg)] * fps / target.value));
        };
    } else {
        // The frames the legs write are their steps plus one each; with each joint written once a
        // leg followed by a leg with frames leaves its last out. The rest are steps to share out.
        const double frames = std::round(target.value * fps);
        double extra = 0.0;
        for (int i = 0; i < legCount; ++i) {
            if (!isRetimed(i))
                continue;
            // Leg i is followed by another when vertex i + 2 exists, and vertex i + 1 holds that
            // next leg's steps. It counts even if it is not itself retimed.
            const bool joined = target.frames.jointsOnce && i + 2 < document.count()
                && document.vertex(i + 1).steps >= 0;
            extra += joined ? 0.0 : 1.0;
            sum += lengths[std::size_t(i)];
        }
        const double total = frames - extra;
        // Written as a negated comparison so that NaN would be refused as well as a total that is
        // too large.
        if (!(total <= mostSteps * double(retimed)))
            throw Error("the legs would take more steps than their vertices hold in that time");
        if (total < double(retimed))
            throw Error(QStringLiteral("%1 seconds at %2 fps are %3 frames, too few to give each "
                                       "of the %4 legs a step")
                            .arg(target.value)
                            .arg(fps, 0, 'f', 2)
                            .arg(frames)
                            .arg(retimed));
        // Each leg one step, then the rest in proportion to the lengths: whole shares first, the
        // steps left over to the largest remainders.
        rest = total - double(retimed);
        // For example, lengths 30 and 10 in 20 frames with joints written once: extra is 1, total
        // 19 and rest 17. The shares 12.75 and 4.25 give 12 and 4, and the one step left goes to
        // the first leg. With the step each leg starts from, that makes 14 and 5, which write 14
        // and 6 frames.
        double given = 0.0;
        std::vector<std::uint32_t> order;
        order.reserve(retimed);
        for (int i = 0; i < legCount; ++i) {
            if (isRetimed(i)) {
                given += std::floor(exactShare(i));
                order.push_back(static_cast<std::uint32_t>(i));
            }
        }
        const auto remainder = [&](std::uint32_t leg) {
            const double exact = exactShare(int(leg));
            return exact - std::floor(exact);
        };
        // Legs with equal remainders stay in path order, so the earlier one gets the extra step
        // and the result is repeatable.
        std::stable_sort(order.begin(), order.end(), [&](std::uint32_t l, std::uint32_t r) {
            return remainder(l) > remainder(r);
        });
        bumped.assign(static_cast<std::size_t>(legCount), false);
        // given and rest are whole numbers: fewer steps are left over than there are legs.
        const auto left = static_cast<std::size_t>(std::max(0.0, rest - given));
        for (std::size_t k = 0; k < left && k < order.size(); ++k)
            bumped[order[k]] = true;
        stepsOf = [&](int leg) {
            return std::floor(exactShare(leg)) + (bumped[std::size_t(leg)] ? 1.0 : 0.0) + 1.0;
        };
    }
    // Runs over all legs before the first write. It also keeps the later conversion to a 32-bit
    // integer within range.
    for (int i = 0; i < legCount; ++i)
        if (isRetimed(i) && !(stepsOf(i) <= mostSteps))
            throw Error("leg " + std::to_string(i + 1)
                        + (target.kind == RetimeTarget::Kind::Speed
                               ? " would take more steps than a vertex holds at that speed"
                               : " would take more steps than a vertex holds in that time"));
    // The lengths and shares were fixed beforehand, so writing one leg does not shift the steps of
    // the next.
    for (int i = 0; i < legCount; ++i) {
        if (!isRetimed(i))
            continue;
        PathVertex v = document.vertex(i);
        v.steps = static_cast<std::int32_t>(stepsOf(i));
        document.setVertex(i, v);
    }
}

} // namespace kinora
