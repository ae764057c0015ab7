// Folding frames back into legs: the export of the folded path writes the same frame lines.
#include "common/Angles.h"
#include "exchange/VueImport.h"

#include "common/PortableMath.h"
#include "document/FrameSampler.h"
#include "document/LegGeometry.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace kinora {

namespace {

double wrap180(double angle)
{
    return angle - 360.0 * std::round(angle / 360.0);
}

// The same orientation on the other branch of the angles: pitch and yaw half a turn on, roll
// mirrored about 90.
FrameOrientation otherBranch(const FrameOrientation &o)
{
    return {o.pitch + 180.0, o.yaw + 180.0, 180.0 - o.roll, o.scale};
}

double branchDistance(const FrameOrientation &a, const FrameOrientation &b)
{
    return std::abs(wrap180(a.pitch - b.pitch)) + std::abs(wrap180(a.yaw - b.yaw))
        + std::abs(wrap180(a.roll - b.roll));
}

// Of o's two branches, the one nearer `near`.
FrameOrientation nearerBranch(const FrameOrientation &o, const FrameOrientation &near)
{
    const FrameOrientation other = otherBranch(o);
    return branchDistance(other, near) < branchDistance(o, near) ? other : o;
}

// o with whole turns added to each angle, nearest `target`.
FrameOrientation turnsTowards(FrameOrientation o, const FrameOrientation &target)
{
    o.pitch = target.pitch + wrap180(o.pitch - target.pitch);
    o.yaw = target.yaw + wrap180(o.yaw - target.yaw);
    o.roll = target.roll + wrap180(o.roll - target.roll);
    return o;
}

void setOrientation(PathVertex &v, const FrameOrientation &o)
{
    v.pitch = o.pitch;
    v.yaw = o.yaw;
    v.roll = o.roll;
    v.scale = o.scale;
}

FrameOrientation orientationOf(const PathVertex &v)
{
    return {v.pitch, v.yaw, v.roll, v.scale};
}

struct Leg
{
    PathVertex a; // with its Steps, kind and interpolation
    PathVertex b;
};

class Folder
{
public:
    Folder(const std::vector<ScriptFrame> &frames, bool jointsOnce)
        : m_f(frames)
        , m_n(static_cast<std::int64_t>(frames.size()))
        , m_jointsOnce(jointsOnce)
        , m_simple(frames.size())
        , m_simpleKnown(frames.size(), false)
    {
        // The frame index each leg comment of the script stands before.
        for (std::int64_t i = 0; i < m_n; ++i)
            if (frames[std::size_t(i)].legStarts)
                m_commented.push_back(i);
    }

    FoldedPath fold();

private:
    const ScriptFrame &frame(std::int64_t i) const { return m_f[std::size_t(i)]; }

    // The vertex that frame i's numbers make, its orientation in its simplest form.
    PathVertex vertexAt(std::int64_t i)
    {
        const auto k = std::size_t(i);
        if (!m_simpleKnown[k]) {
            m_simple[k] = simplestOrientation(m_f[k].orientation, m_f[k].matrix);
            m_simpleKnown[k] = true;
        }
        PathVertex v;
        v.x = m_f[k].x;
        v.y = m_f[k].y;
        v.z = m_f[k].z;
        setOrientation(v, m_simple[k]);
        v.steps = 1;
        return v;
    }

    bool samePosition(std::int64_t i, std::int64_t j) const
    {
        const ScriptFrame &a = frame(i);
        const ScriptFrame &b = frame(j);
        const auto same = [](double x, double y) {
            return x == y && std::signbit(x) == std::signbit(y);
        };
        return same(a.x, b.x) && same(a.y, b.y) && same(a.z, b.z) && a.xDecimals == b.xDecimals
            && a.yDecimals == b.yDecimals && a.zDecimals == b.zDecimals;
    }

    bool sameMatrix(std::int64_t i, std::int64_t j) const
    {
        const WrittenMatrix &a = frame(i).matrix;
        const WrittenMatrix &b = frame(j).matrix;
        for (std::size_t k = 0; k < 9; ++k)
            if (a.values[k] != b.values[k] || std::signbit(a.values[k]) != std::signbit(b.values[k])
                || a.decimals[k] != b.decimals[k])
                return false;
        return true;
    }

    bool positionWrites(const FramePosition &p, std::int64_t i) const
    {
        const ScriptFrame &f = frame(i);
        return writesAs(p.x, f.x, f.xDecimals) && writesAs(p.y, f.y, f.yDecimals)
            && writesAs(p.z, f.z, f.zDecimals);
    }

    // Frames the leg from s writes: with joints once its last only when it ends the path.
    std::int64_t writtenFrames(std::int64_t s, std::int64_t steps) const
    {
        return m_jointsOnce && s + steps < m_n - 1 ? steps : steps + 1;
    }

    // How many of the frames the leg writes differ from the script's (stops at `enough`).
    std::int64_t mismatches(const Leg &leg, std::int64_t s, std::int64_t enough = 1) const
    {
        const LegSampler sampler(leg.a, leg.b);
        const std::int64_t count = writtenFrames(s, leg.a.steps);
        const bool fixed = !leg.a.gradiated;
        std::int64_t wrong = 0;
        if (fixed && !writesAs(orientationOf(leg.a), frame(s).matrix))
            return count;
        LegFrameWalker walker(sampler);
        for (std::int64_t c = 0; c < count; ++c, walker.next()) {
            const std::int64_t i = s + c;
            const bool orientationRight
                = fixed ? sameMatrix(i, s) : writesAs(walker.orientation(), frame(i).matrix);
            if (!orientationRight || !positionWrites(walker.position(), i)) {
                if (++wrong >= enough)
                    return wrong;
            }
        }
        return wrong;
    }

    // B's orientation for a gradiated leg from a over `steps`: the branch and whole turns that
    // continue the way the second frame turns.
    FrameOrientation gradiatedEnd(const PathVertex &a, std::int64_t s, std::int64_t steps,
                                  const FrameOrientation &end)
    {
        const FrameOrientation start = orientationOf(a);
        if (steps < 2)
            return turnsTowards(nearerBranch(end, start), start);
        FrameOrientation second = nearerBranch(frame(s + 1).orientation, start);
        second = turnsTowards(second, start);
        const double n = static_cast<double>(steps);
        const FrameOrientation predicted {start.pitch + n * (second.pitch - start.pitch),
                                          start.yaw + n * (second.yaw - start.yaw),
                                          start.roll + n * (second.roll - start.roll),
                                          start.scale + n * (second.scale - start.scale)};
        FrameOrientation b = turnsTowards(nearerBranch(end, predicted), predicted);
        b.scale = end.scale;
        return b;
    }

    // The Bézier handles of a leg from a to b found from its frames; false when the frames
    // fit none that the vertices' headings allow.
    bool fitHandles(PathVertex &a, PathVertex &b, std::int64_t s, bool startFixed,
                    bool endHeadingFree) const
    {
        const int steps = a.steps;
        const std::int64_t count = writtenFrames(s, steps);
        const WorldPoint fixedStart = bezierHandleOffset(a);
        // Least squares of the two handle offsets, each coordinate on its own.
        double s11 = 0, s12 = 0, s22 = 0, rx1 = 0, rx2 = 0, rz1 = 0, rz2 = 0;
        BezierParameter t(steps);
        for (std::int64_t c = 0; c < count; ++c, t.advance()) {
            const BezierWeights w = bezierWeightsAt(t.t());
            const ScriptFrame &f = frame(s + c);
            double rx = f.x - a.x * (w.w0 + w.w1) - b.x * (w.w2 + w.w3);
            double rz = f.z - a.z * (w.w0 + w.w1) - b.z * (w.w2 + w.w3);
            if (startFixed) {
                rx -= fixedStart.x * w.w1;
                rz -= fixedStart.z * w.w1;
                s22 += w.w2 * w.w2;
                rx2 += w.w2 * rx;
                rz2 += w.w2 * rz;
                continue;
            }
            s11 += w.w1 * w.w1;
            s12 += w.w1 * w.w2;
            s22 += w.w2 * w.w2;
            rx1 += w.w1 * rx;
            rx2 += w.w2 * rx;
            rz1 += w.w1 * rz;
            rz2 += w.w2 * rz;
        }
        WorldPoint h1 = fixedStart;
        WorldPoint h2;
        if (startFixed) {
            if (s22 <= 0.0)
                return false;
            h2 = {rx2 / s22, rz2 / s22};
        } else {
            const double det = s11 * s22 - s12 * s12;
            if (!(std::abs(det) > 1e-12 * (s11 * s22 + 1e-300)))
                return false;
            h1 = {(rx1 * s22 - rx2 * s12) / det, (rz1 * s22 - rz2 * s12) / det};
            h2 = {(rx2 * s11 - rx1 * s12) / det, (rz2 * s11 - rz1 * s12) / det};
        }
        h1 = {std::round(h1.x), std::round(h1.z)};
        h2 = {std::round(h2.x), std::round(h2.z)};
        if (!std::isfinite(h1.x + h1.z + h2.x + h2.z))
            return false;
        if (!startFixed && !setHandle(a, h1))
            return false;
        if (endHeadingFree && (h2.x != 0.0 || h2.z != 0.0)) {
            b.yaw = portable::atan2(h2.x, h2.z) * RadiansToDegrees + 0.0;
            b.bezierMagnitude = portable::hypot(h2.x, h2.z);
            if (!sameOffset(bezierHandleOffset(b), h2))
                return setHandle(b, h2);
            return true;
        }
        return setHandle(b, h2);
    }

    static bool sameOffset(const WorldPoint &p, const WorldPoint &q)
    {
        return p.x == q.x && p.z == q.z;
    }

    // A magnitude along v's heading whose rounded offset is h.
    static bool setHandle(PathVertex &v, const WorldPoint &h)
    {
        const double radians = v.yaw / RadiansToDegrees;
        const double along = h.x * portable::sin(radians) + h.z * portable::cos(radians);
        const double length = portable::hypot(h.x, h.z);
        for (const double magnitude : {std::round(along), along, length, -length}) {
            PathVertex trial = v;
            trial.bezierMagnitude = magnitude + 0.0;
            if (sameOffset(bezierHandleOffset(trial), h)) {
                v.bezierMagnitude = trial.bezierMagnitude;
                return true;
            }
        }
        return false;
    }

    // The leg from frame s over `steps` whose export writes the frames, trying the kinds from
    // the simplest; none when no kind fits. `start` is the vertex at s as the path has it so far.
    std::optional<Leg> fit(const PathVertex &start, bool startHandleFixed, std::int64_t s,
                           std::int64_t steps)
    {
        const std::int64_t e = s + steps;
        if (steps < 1 || e >= m_n || steps > 0x7fffffff)
            return std::nullopt;
        const bool last = e == m_n - 1;
        Leg leg {start, vertexAt(e)};
        leg.a.steps = static_cast<int>(steps);
        leg.b.bezierMagnitude = 0.0;
        // A plain leg whose end is not written again shows nothing of B's orientation.
        leg.a.isBezier = false;
        leg.a.gradiated = false;
        if (mismatches(leg, s) == 0)
            return leg;
        const FrameOrientation endOrientation = orientationOf(leg.b);
        Leg gradiated = leg;
        gradiated.a.gradiated = true;
        // The frames tell B's angles only up to whole turns (and the other branch): the turns
        // nearest the way the second frame turns come first, the others after them, as a leg
        // of few steps may turn more than half a turn a step.
        const FrameOrientation predicted = gradiatedEnd(leg.a, s, steps, endOrientation);
        bool gradiatedFits = false;
        for (const FrameOrientation &branch :
             {predicted, turnsTowards(otherBranch(predicted), predicted)}) {
            for (int turns = 0; turns < 125 && !gradiatedFits; ++turns) {
                // 0, -1, 1, -2, 2 turns of each angle, the fewest first.
                constexpr int order[5] = {0, -1, 1, -2, 2};
                const int kp = order[turns % 5], ky = order[turns / 5 % 5], kr = order[turns / 25];
                FrameOrientation b = branch;
                b.pitch += 360.0 * kp;
                b.yaw += 360.0 * ky;
                b.roll += 360.0 * kr;
                setOrientation(gradiated.b, b);
                gradiatedFits = mismatches(gradiated, s) == 0;
            }
            if (gradiatedFits)
                return gradiated;
        }
        setOrientation(gradiated.b, predicted);
        if (steps < 2)
            return std::nullopt;
        for (Leg candidate : {leg, gradiated}) {
            candidate.a.isBezier = true;
            // The end's heading is free only where no frame shows B's orientation. Written twice,
            // a joint shows it first on the next leg's frame.
            const bool endFree = last && !candidate.a.gradiated;
            if (!m_jointsOnce && !last && !candidate.a.gradiated && samePosition(e, e + 1))
                setOrientation(candidate.b, orientationOf(vertexAt(e + 1)));
            if (fitHandles(candidate.a, candidate.b, s, startHandleFixed, endFree)
                && mismatches(candidate, s) == 0)
                return candidate;
        }
        return std::nullopt;
    }

    // The longest leg from s that fits: the leg the script's comment marks, then the longest
    // run of even steps, then doubling and halving.
    Leg longestLeg(const PathVertex &start, bool startHandleFixed, std::int64_t s)
    {
        const std::int64_t most = m_n - 1 - s;
        std::vector<std::int64_t> guesses;
        const auto next = std::upper_bound(m_commented.begin(), m_commented.end(), s);
        if (std::binary_search(m_commented.begin(), m_commented.end(), s)) {
            const std::int64_t nextLeg = next == m_commented.end() ? m_n : *next;
            guesses.push_back(m_jointsOnce && nextLeg < m_n ? nextLeg - s : nextLeg - 1 - s);
        }
        guesses.push_back(evenRun(s));
        for (const std::int64_t steps : guesses)
            if (steps >= 1 && steps <= most)
                if (auto leg = fit(start, startHandleFixed, s, steps))
                    return *leg;
        std::optional<Leg> best = fit(start, startHandleFixed, s, 1);
        if (!best) {
            // No kind writes even these two frames (a matrix no orientation reproduces): a
            // one-step leg all the same, gradiated to the next frame when that differs.
            Leg leg {start, vertexAt(s + 1)};
            leg.a.steps = 1;
            leg.a.isBezier = false;
            leg.a.gradiated = !sameMatrix(s, s + 1);
            leg.b.bezierMagnitude = 0.0;
            m_notReproduced += mismatches(leg, s, writtenFrames(s, 1));
            return leg;
        }
        std::int64_t good = 1;
        std::int64_t bad = most + 1;
        for (std::int64_t steps = 2; steps <= most; steps *= 2) {
            if (auto leg = fit(start, startHandleFixed, s, steps)) {
                best = leg;
                good = steps;
            } else {
                bad = steps;
                break;
            }
        }
        while (bad - good > 1) {
            const std::int64_t mid = good + (bad - good) / 2;
            if (auto leg = fit(start, startHandleFixed, s, mid)) {
                best = leg;
                good = mid;
            } else {
                bad = mid;
            }
        }
        return *best;
    }

    // Steps of the longest run from s whose positions move by the same amount every frame, as
    // far as the written places tell.
    std::int64_t evenRun(std::int64_t s) const
    {
        if (s + 1 >= m_n)
            return 0;
        const ScriptFrame &a = frame(s);
        const ScriptFrame &b = frame(s + 1);
        const double dx = b.x - a.x, dy = b.y - a.y, dz = b.z - a.z;
        const auto unit = [](int decimals) {
            return portable::powerOfTen(-decimals) * 1.01;
        };
        const double tx = 2 * unit(a.xDecimals), ty = 2 * unit(a.yDecimals),
                     tz = 2 * unit(a.zDecimals);
        std::int64_t steps = 1;
        for (std::int64_t i = s + 2; i < m_n; ++i) {
            const ScriptFrame &p = frame(i - 1);
            const ScriptFrame &q = frame(i);
            if (std::abs(q.x - p.x - dx) > tx || std::abs(q.y - p.y - dy) > ty
                || std::abs(q.z - p.z - dz) > tz)
                break;
            ++steps;
        }
        return steps;
    }

    const std::vector<ScriptFrame> &m_f;
    std::int64_t m_n;
    bool m_jointsOnce;
    std::vector<FrameOrientation> m_simple;
    std::vector<bool> m_simpleKnown;
    std::vector<std::int64_t> m_commented;
    std::int64_t m_notReproduced = 0;
};

FoldedPath Folder::fold()
{
    FoldedPath out;
    out.jointsOnce = m_jointsOnce;
    if (m_n == 0)
        return out;
    std::vector<PathVertex> &v = out.vertices;
    const auto count = [&out](const PathVertex &a) {
        if (a.isBezier)
            ++out.bezierLegs;
        else if (a.gradiated)
            ++out.gradiatedLegs;
        else
            ++out.straightLegs;
    };
    if (m_n == 1) {
        v.push_back(vertexAt(0));
        return out;
    }
    std::int64_t s = 0;
    PathVertex start = vertexAt(0);
    bool handleFixed = false;
    while (s < m_n - 1) {
        const Leg leg = longestLeg(start, handleFixed, s);
        v.push_back(leg.a);
        count(leg.a);
        const std::int64_t e = s + leg.a.steps;
        if (m_jointsOnce || e == m_n - 1) {
            // The next leg leaves from the vertex this one ends at.
            start = leg.b;
            start.steps = 1;
            start.isBezier = false;
            start.gradiated = false;
            handleFixed = leg.a.isBezier;
            s = e;
            if (e == m_n - 1) {
                v.push_back(start);
                break;
            }
            continue;
        }
        // Each joint written twice: the next leg starts with the frame after this one's last. It
        // leaves from B when that frame stands at B and B's orientation serves both legs; else
        // B ends a leg of no frames and the next leg leaves from a vertex of its own.
        PathVertex joined = vertexAt(e + 1);
        joined.bezierMagnitude = leg.b.bezierMagnitude;
        if (leg.a.gradiated) {
            const FrameOrientation end = orientationOf(leg.b);
            setOrientation(joined, turnsTowards(nearerBranch(orientationOf(joined), end), end));
        }
        Leg check = leg;
        check.b = joined;
        check.b.steps = 1;
        if (e + 1 < m_n - 1 && samePosition(e, e + 1) && mismatches(check, s) == 0) {
            start = joined;
            handleFixed = leg.a.isBezier;
            s = e + 1;
            continue;
        }
        PathVertex end = leg.b;
        end.steps = -1;
        end.isBezier = false;
        end.gradiated = false;
        v.push_back(end);
        s = e + 1;
        start = vertexAt(s);
        handleFixed = false;
        if (s == m_n - 1) {
            // A single frame left over: a leg ends at it and starts from it, one frame more.
            start.steps = 1;
            v.push_back(start);
            v.push_back(start);
            ++out.straightLegs;
            ++m_notReproduced;
            break;
        }
    }
    out.framesNotReproduced = m_notReproduced;
    return out;
}

} // namespace

FoldedPath foldFrames(const std::vector<ScriptFrame> &frames)
{
    FoldedPath apart = Folder(frames, false).fold();
    FoldedPath once = Folder(frames, true).fold();
    const auto better = [](const FoldedPath &a, const FoldedPath &b) {
        if (a.framesNotReproduced != b.framesNotReproduced)
            return a.framesNotReproduced < b.framesNotReproduced;
        return a.vertices.size() < b.vertices.size();
    };
    return better(once, apart) ? once : apart;
}

} // namespace kinora
