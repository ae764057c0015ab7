/*
 * Turns a path's vertices into the position and orientation of each frame, one leg between two
 * neighbouring vertices at a time. legFramesWritten decides how many frames a leg yields, and both
 * routes rely on it, so their counts and numbering agree. FrameSampler keeps running totals of
 * these counts and can start at any frame; frameCountOf and visitFramesOf pass once through a
 * VertexSequence and keep no totals. Either way a LegSampler computes the values, and a
 * LegFrameWalker steps it along the leg.
 */
#include "document/FrameSampler.h"

#include "common/Angles.h"
#include "common/Error.h"
#include "common/PortableMath.h"

#include <algorithm>

namespace kinora {

namespace {

// The divisor of the leg's linear steps. A leg of 0 steps has only its first frame, which
// does not depend on it: 1 keeps the unused step finite.
int divisor(int steps)
{
    return steps == 0 ? 1 : steps;
}

} // namespace

// Read three to a row, the result is yaw about the third axis times roll about the second times
// pitch about the first, all scaled. Angles of 0 leave scale on the diagonal; yaw 90 with scale 2
// gives, up to rounding, 0 -2 0, 2 0 0, 0 0 2.
std::array<double, 9> transformMatrix(double pitch, double yaw, double roll, double scale)
{
    const double p = pitch * DegreesToRadians;
    const double y = yaw * DegreesToRadians;
    const double r = roll * DegreesToRadians;
    const double sp = portable::sin(p), cp = portable::cos(p);
    const double sy = portable::sin(y), cy = portable::cos(y);
    const double sr = portable::sin(r), cr = portable::cos(r);
    return {scale * (cy * cr),
            scale * ((-sy) * cp + cy * sr * sp),
            scale * ((-sy) * sp - cy * sr * cp),
            scale * (sy * cr),
            scale * (cy * cp + sy * sr * sp),
            scale * (cy * sp - sy * sr * cp),
            scale * sr,
            scale * ((-cr) * sp),
            scale * (cr * cp)};
}

// The vertex a leg starts from decides its curve, its turning and its steps; b supplies only the
// values to reach.
LegSampler::LegSampler(const PathVertex &a, const PathVertex &b)
    : LegSampler(a, b, a.isBezier, a.gradiated)
{ }

LegSampler::LegSampler(const PathVertex &a, const PathVertex &b, bool bezier, bool gradiated)
    : m_steps(a.steps)
    , m_bezier(bezier)
    , m_gradiated(gradiated)
    , m_x(a.x, b.x, divisor(a.steps))
    , m_y(a.y, b.y, divisor(a.steps))
    , m_z(a.z, b.z, divisor(a.steps))
    , m_pitch(a.pitch, b.pitch, divisor(a.steps))
    , m_yaw(a.yaw, b.yaw, divisor(a.steps))
    , m_roll(a.roll, b.roll, divisor(a.steps))
    , m_scale(a.scale, b.scale, divisor(a.steps))
    , m_fixed {a.pitch, a.yaw, a.roll, a.scale}
{
    if (bezier)
        m_control = bezierLegControlPoints(a, b);
}

std::int64_t LegSampler::frameCount() const
{
    // Steps count the intervals, so 10 steps make 11 frames and 0 steps one. Widening before the
    // addition keeps the largest int from overflowing.
    return m_steps < 0 ? 0 : std::int64_t(m_steps) + 1;
}

FrameOrientation LegSampler::orientation(int c) const
{
    // Without gradiation the start vertex's angles and scale hold for the whole leg, and b's do
    // not show in it.
    if (!m_gradiated)
        return m_fixed;
    return {m_pitch.at(c), m_yaw.at(c), m_roll.at(c), m_scale.at(c)};
}

FramePosition LegSampler::position(int c, double t) const
{
    if (!m_bezier)
        return {m_x.at(c), m_y.at(c), m_z.at(c)};
    // The curve supplies only x and z; y still runs linearly with the frame number, whatever t is.
    const WorldPoint p = bezierPointAt(m_control, t);
    return {p.x, m_y.at(c), p.z};
}

FramePosition LegSampler::position(int c) const
{
    return position(c, m_bezier ? bezierParameterAt(m_steps, c) : 0.0);
}

LegFrameWalker::LegFrameWalker(const LegSampler &leg, int first)
    : m_leg(leg)
    , m_c(first)
    , m_t(divisor(leg.steps()), bezierParameterAt(leg.steps(), first))
{ }

// m_ends[k] is the number of frames up to and including leg k + 1, which is also the index just
// past its last frame. Legs of 10, -1 and 5 steps count 11, 0 and 6 frames, so the ends are 11,
// 11, 17.
FrameSampler::FrameSampler(const std::vector<PathVertex> &vertices, FrameOptions options)
    : m_vertices(vertices)
{
    const int legs = vertices.size() < 2 ? 0 : static_cast<int>(vertices.size()) - 1;
    m_ends.reserve(static_cast<std::size_t>(legs));
    std::int64_t total = 0;
    for (int leg = 1; leg <= legs; ++leg) {
        total += legFrameCount(vertices, leg, options);
        m_ends.push_back(total);
    }
}

std::int64_t FrameSampler::legFrameCount(const std::vector<PathVertex> &vertices, int leg,
                                         FrameOptions options)
{
    const auto index = static_cast<std::size_t>(leg);
    if (leg < 1 || index >= vertices.size())
        throw Error(ListIndexOutOfBounds);
    // Leg n runs from vertex n - 1 to vertex n, counted from 0; the last leg has no vertex after
    // it and passes null.
    return legFramesWritten(vertices[index - 1], vertices[index],
                            index + 1 < vertices.size() ? &vertices[index + 1] : nullptr, options);
}

std::int64_t legFramesWritten(const PathVertex &a, const PathVertex &b, const PathVertex *after,
                              FrameOptions options)
{
    if (a.steps < 0)
        return 0;
    std::int64_t frames = std::int64_t(a.steps) + 1;
    // The next leg's first frame stands at the joint: with joints once this leg's last is left out.
    if (options.jointsOnce && after && b.steps >= 0)
        --frames;
    return frames;
}

std::int64_t FrameSampler::frameCount() const
{
    // A lone vertex has no leg and so no entry in m_ends, yet it is shown as one frame.
    if (m_vertices.size() == 1)
        return 1;
    return m_ends.empty() ? 0 : m_ends.back();
}

void FrameSampler::checkLeg(int leg) const
{
    if (leg < 1 || leg > legCount())
        throw Error(ListIndexOutOfBounds);
}

std::int64_t FrameSampler::legFrameCount(int leg) const
{
    checkLeg(leg);
    const auto k = static_cast<std::size_t>(leg - 1);
    return m_ends[k] - (k == 0 ? 0 : m_ends[k - 1]);
}

std::int64_t FrameSampler::firstFrameOfLeg(int leg) const
{
    checkLeg(leg);
    const auto k = static_cast<std::size_t>(leg - 1);
    // For a leg without frames this is where the next frames would begin, which after the last
    // written leg equals frameCount() and is no valid frame.
    return k == 0 ? 0 : m_ends[k - 1];
}

PathFrame FrameSampler::frame(std::int64_t index) const
{
    if (index < 0 || index >= frameCount())
        throw Error(ListIndexOutOfBounds);
    PathFrame frame;
    frame.index = index;
    if (m_vertices.size() == 1) {
        const PathVertex &v = m_vertices.front();
        frame.position = {v.x, v.y, v.z};
        frame.orientation = {v.pitch, v.yaw, v.roll, v.scale};
        return frame;
    }
    // The range check above guarantees that a leg is found. With ends 11, 11, 17, index 11 gives k
    // = 2: leg 3, its frame 0.
    const std::size_t k = legIndexOf(index);
    const std::int64_t first = k == 0 ? 0 : m_ends[k - 1];
    frame.leg = static_cast<int>(k) + 1;
    frame.legFrame = static_cast<int>(index - first);
    const LegSampler leg(m_vertices[k], m_vertices[k + 1]);
    frame.position = leg.position(frame.legFrame);
    frame.orientation = leg.orientation(frame.legFrame);
    return frame;
}

std::size_t FrameSampler::legIndexOf(std::int64_t index) const
{
    // The first leg whose frames end beyond index; legs without frames end where the one before
    // them does and are passed over.
    const auto it = std::upper_bound(m_ends.begin(), m_ends.end(), index);
    return static_cast<std::size_t>(it - m_ends.begin());
}

void FrameSampler::visitFrames(std::int64_t first, std::int64_t count,
                               const std::function<void(const PathFrame &)> &visit) const
{
    // Comparing count with what remains after first avoids the sum first + count, which could
    // overflow. An empty range right at the end is allowed.
    if (first < 0 || count < 0 || first > frameCount() || count > frameCount() - first)
        throw Error(ListIndexOutOfBounds);
    // Must come before the lone-vertex case, which would otherwise visit its frame though none was
    // asked for.
    if (count == 0)
        return;
    if (m_vertices.size() == 1) {
        visit(frame(0));
        return;
    }
    const std::int64_t end = first + count;
    PathFrame frame;
    frame.index = first;
    for (std::size_t k = legIndexOf(first); frame.index < end; ++k) {
        const std::int64_t legFirst = k == 0 ? 0 : m_ends[k - 1];
        // The inner loop visits before it tests for the end, so a leg without frames must not
        // reach it.
        if (m_ends[k] == legFirst)
            continue; // no frames
        const LegSampler leg(m_vertices[k], m_vertices[k + 1]);
        frame.leg = static_cast<int>(k) + 1;
        // Only the first leg visited can start midway; each later one is entered at its frame 0.
        LegFrameWalker walker(leg, static_cast<int>(frame.index - legFirst));
        for (;;) {
            frame.legFrame = walker.legFrame();
            frame.position = walker.position();
            frame.orientation = walker.orientation();
            visit(frame);
            ++frame.index;
            // m_ends[k] already leaves out a joint frame that the next leg writes, so the walker
            // stops short of it.
            if (frame.index == end || frame.index == m_ends[k])
                break;
            walker.next();
        }
    }
}

std::int64_t frameCountOf(VertexSequence &vertices, FrameOptions options)
{
    if (vertices.count() == 1)
        return 1;
    std::int64_t total = 0;
    forEachLeg(vertices,
               [&](std::int64_t, const PathVertex &a, const PathVertex &b,
                   const PathVertex *after) { total += legFramesWritten(a, b, after, options); });
    return total;
}

void visitFramesOf(VertexSequence &vertices, FrameOptions options,
                   const std::function<void(const PathFrame &)> &visit,
                   const std::function<void(std::int64_t, const PathVertex &)> &visitLeg)
{
    PathFrame frame;
    if (vertices.count() == 1) {
        PathVertex v;
        vertices.rewind();
        vertices.next(v);
        frame.position = {v.x, v.y, v.z};
        frame.orientation = {v.pitch, v.yaw, v.roll, v.scale};
        visit(frame);
        return;
    }
    forEachLeg(
        vertices,
        [&](std::int64_t leg, const PathVertex &a, const PathVertex &b, const PathVertex *after) {
            // Called for legs that write no frames too, but not for a lone vertex, which has no
            // leg.
            if (visitLeg)
                visitLeg(leg, a);
            const std::int64_t count = legFramesWritten(a, b, after, options);
            if (count == 0)
                return;
            const LegSampler sampler(a, b);
            frame.leg = static_cast<int>(leg);
            for (LegFrameWalker walker(sampler);; walker.next()) {
                frame.legFrame = walker.legFrame();
                frame.position = walker.position();
                frame.orientation = walker.orientation();
                visit(frame);
                ++frame.index;
                // The walker itself does not know of a dropped joint: with 10 steps and joints
                // once, count is 10 and the leg ends after frame 9.
                if (std::int64_t(frame.legFrame) + 1 >= count)
                    break;
            }
        });
}

} // namespace kinora
