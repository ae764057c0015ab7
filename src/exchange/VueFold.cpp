// Folding frames back into legs: the export of the folded path writes the same frame lines.
//
// A leg writes its frames from its two vertices, and every written number stands for the
// interval of values that print as it. Each coordinate of a straight leg is affine in the
// coordinate's start value and step, and of a Bézier leg (its whole-unit handles known) affine in
// the start and end values: the values that write every frame of a leg are a convex polygon,
// found by clipping with each frame's interval. Going forward, each leg's polygon, cut by the
// values its start vertex may take, gives the values its end vertex may take; going back from the
// last vertex, each vertex takes a value that the leg after it allows. The orientation of a leg
// is that of a vertex (the same matrix on every frame), or interpolated between two whose
// matrices the frames show; every leg is checked by sampling it as the export does.
#include "exchange/VueImport.h"

#include "common/Angles.h"

#include "common/PortableMath.h"
#include "document/FrameSampler.h"
#include "document/LegGeometry.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <optional>
#include <set>
#include <unordered_map>
#include <utility>

namespace kinora {

namespace {

// The elements of a gradiated leg's frames that one linear programme takes at most: those
// furthest off; the others join in a later round if the move leaves them near an edge. A
// thousand-frame leg has a few thousand elements near an edge of their interval after the least
// squares, and the programme's cost grows with its rows.
constexpr std::size_t MostRows = 600;
// The vertices of a chain of gradiated legs solved together at most, and their unknowns.
constexpr std::size_t MostKnots = 4;
constexpr std::size_t MostUnknowns = 4 * MostKnots;

// The values that a number written with `decimals` places stands for, a little wider: right at
// an edge only the text tells, and every leg is checked against the text.
struct Span
{
    double lo = 0.0;
    double hi = 0.0;

    bool empty() const { return !(lo <= hi); }
    Span meet(const Span &o) const { return {std::max(lo, o.lo), std::min(hi, o.hi)}; }
    double middle() const { return lo + 0.5 * (hi - lo); }
};

// Half the unit of the last place of a number written with 0 ... 20 decimals.
const std::array<double, 21> &halfUnits()
{
    static const std::array<double, 21> halves = [] {
        std::array<double, 21> h {};
        for (int d = 0; d <= 20; ++d)
            h[std::size_t(d)] = 0.5 * portable::powerOfTen(-d);
        return h;
    }();
    return halves;
}

Span writtenSpan(double written, int decimals)
{
    const double half = halfUnits()[std::size_t(std::clamp(decimals, 0, 20))];
    const double slack = half * 1e-9;
    if (written == 0.0)
        return std::signbit(written) ? Span {-half - slack, -0.0} : Span {0.0, half + slack};
    return {written - half - slack, written + half + slack};
}

// The value of fewest decimals within the middle of span (a value a user may have typed), else
// its middle.
double simplestWithin(const Span &span)
{
    const double quarter = 0.25 * (span.hi - span.lo);
    const Span inner {span.lo + quarter, span.hi - quarter};
    if (inner.lo <= 0.0 && inner.hi >= 0.0)
        return 0.0;
    for (int places = 0; places <= 15; ++places) {
        const double scale = portable::powerOfTen(places);
        const double k = std::ceil(inner.lo * scale);
        const double value = k / scale;
        if (value >= inner.lo && value <= inner.hi && std::abs(k) < 9e15)
            return value + 0.0;
    }
    return span.middle();
}

// A convex polygon of the plane (u, v), clipped by strips p u + q v within [lo, hi].
class Polygon
{
public:
    // The points with u within us and u + c v within ws.
    void parallelogram(const Span &us, double c, const Span &ws)
    {
        m_points.clear();
        if (us.empty() || ws.empty())
            return;
        m_points.push_back({us.lo, (ws.lo - us.lo) / c});
        m_points.push_back({us.hi, (ws.lo - us.hi) / c});
        m_points.push_back({us.hi, (ws.hi - us.hi) / c});
        m_points.push_back({us.lo, (ws.hi - us.lo) / c});
    }

    void box(const Span &us, const Span &vs)
    {
        m_points.clear();
        if (us.empty() || vs.empty())
            return;
        m_points.push_back({us.lo, vs.lo});
        m_points.push_back({us.hi, vs.lo});
        m_points.push_back({us.hi, vs.hi});
        m_points.push_back({us.lo, vs.hi});
    }

    bool empty() const { return m_points.empty(); }

    // False when nothing is left.
    bool clip(double p, double q, double lo, double hi)
    {
        below(p, q, hi);
        below(-p, -q, -lo);
        return !m_points.empty();
    }

    // The values of p u + q v over the polygon.
    Span range(double p, double q) const
    {
        Span r {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
        for (const auto &pt : m_points) {
            const double f = p * pt[0] + q * pt[1];
            r.lo = std::min(r.lo, f);
            r.hi = std::max(r.hi, f);
        }
        return r;
    }

    // The u of the polygon's points on the line v = value - p u.
    Span along(double p, double value) const
    {
        Span r {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
        const std::size_t n = m_points.size();
        for (std::size_t i = 0; i < n; ++i) {
            const auto &a = m_points[i];
            const auto &b = m_points[(i + 1) % n];
            const double ga = a[1] + p * a[0] - value;
            const double gb = b[1] + p * b[0] - value;
            if (ga == 0.0) {
                r.lo = std::min(r.lo, a[0]);
                r.hi = std::max(r.hi, a[0]);
            }
            if ((ga < 0.0 && gb > 0.0) || (ga > 0.0 && gb < 0.0)) {
                const double u = a[0] + (b[0] - a[0]) * (ga / (ga - gb));
                r.lo = std::min(r.lo, u);
                r.hi = std::max(r.hi, u);
            }
        }
        return r;
    }

private:
    // Keeps p u + q v <= h.
    void below(double p, double q, double h)
    {
        const std::size_t n = m_points.size();
        if (n == 0)
            return;
        m_scratch.clear();
        for (std::size_t i = 0; i < n; ++i) {
            const auto &a = m_points[i];
            const auto &b = m_points[(i + 1) % n];
            const double fa = p * a[0] + q * a[1] - h;
            const double fb = p * b[0] + q * b[1] - h;
            if (fa <= 0.0)
                m_scratch.push_back(a);
            if ((fa < 0.0 && fb > 0.0) || (fa > 0.0 && fb < 0.0)) {
                const double t = fa / (fa - fb);
                m_scratch.push_back({a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t});
            }
        }
        m_points.swap(m_scratch);
    }

    std::vector<std::array<double, 2>> m_points;
    std::vector<std::array<double, 2>> m_scratch;
};

bool sameBits(const FrameOrientation &a, const FrameOrientation &b)
{
    const auto same = [](double x, double y) {
        return std::bit_cast<std::uint64_t>(x) == std::bit_cast<std::uint64_t>(y);
    };
    return same(a.pitch, b.pitch) && same(a.yaw, b.yaw) && same(a.roll, b.roll)
        && same(a.scale, b.scale);
}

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

bool sameOffset(const WorldPoint &p, const WorldPoint &q)
{
    return p.x == q.x && p.z == q.z;
}

// A magnitude along v's heading whose rounded offset is h: each coordinate of the offset is the
// magnitude times a factor of the heading, so the magnitudes that round to h are an interval per
// coordinate. The value of fewest places within both is taken, else their middle.
bool setHandle(PathVertex &v, const WorldPoint &h)
{
    if (h.x == 0.0 && h.z == 0.0) {
        v.bezierMagnitude = 0.0;
        return true;
    }
    // The factors exactly as the offset is computed.
    const double theta = (90.0 - v.yaw) * DegreesToRadians;
    const double factors[2] = {portable::cos(theta), portable::sin(theta)};
    const double wanted[2] = {h.x, h.z};
    Span magnitudes {-std::numeric_limits<double>::infinity(),
                     std::numeric_limits<double>::infinity()};
    for (int k = 0; k < 2; ++k) {
        const double f = factors[k];
        if (f == 0.0) {
            if (wanted[k] != 0.0)
                return false;
            continue;
        }
        const double a = (wanted[k] - 0.5) / f;
        const double b = (wanted[k] + 0.5) / f;
        magnitudes = magnitudes.meet({std::min(a, b), std::max(a, b)});
    }
    if (magnitudes.empty() || !std::isfinite(magnitudes.lo) || !std::isfinite(magnitudes.hi))
        return false;
    for (const double magnitude : {simplestWithin(magnitudes), magnitudes.middle()}) {
        PathVertex trial = v;
        trial.bezierMagnitude = magnitude + 0.0;
        if (sameOffset(bezierHandleOffset(trial), h)) {
            v.bezierMagnitude = trial.bezierMagnitude;
            return true;
        }
    }
    return false;
}

// Yaws that give v the handle offset h with some magnitude, in the order to try them: the one
// nearest v's own yaw (which its frames tell within their places), then steps from there to the
// heading of h itself. The opposite heading, with a negative magnitude, where it lies nearer
// v's yaw; each a whole number of turns from v's yaw at most half a turn off.
std::array<double, 5> headingsOnto(const PathVertex &v, const WorldPoint &h, double &magnitude)
{
    const double heading = portable::atan2(h.x, h.z) * RadiansToDegrees;
    const double length = portable::hypot(h.x, h.z);
    // The unit square about h seen from the vertex: about half its angle, in degrees, a little
    // inside.
    const double half
        = 0.45 * (std::abs(h.x) + std::abs(h.z)) / (length * length) * RadiansToDegrees;
    const bool flip = std::abs(wrap180(heading - v.yaw)) > 90.0;
    magnitude = flip ? -length : length;
    const double centre = v.yaw + wrap180(heading + (flip ? 180.0 : 0.0) - v.yaw);
    const double nearest = std::clamp(v.yaw, centre - half, centre + half);
    const double towards = centre - nearest;
    return {nearest, nearest + 0.02 * towards, nearest + 0.1 * towards, nearest + 0.4 * towards,
            centre};
}

// v turned onto one of those yaws (headingsOnto) whose handle offset is h and that `holds`
// accepts (it may move the rest of the orientation); false, v unchanged, if none.
template<typename Holds> bool turnOntoHandle(PathVertex &v, const WorldPoint &h, Holds holds)
{
    if (h.x == 0.0 && h.z == 0.0)
        return false;
    double magnitude = 0.0;
    for (const double yaw : headingsOnto(v, h, magnitude)) {
        PathVertex trial = v;
        trial.yaw = yaw + 0.0;
        trial.bezierMagnitude = magnitude;
        if (!sameOffset(bezierHandleOffset(trial), h) && !setHandle(trial, h))
            continue;
        if (!holds(trial))
            continue;
        v = trial;
        return true;
    }
    return false;
}

// The orientation with all four values rounded to the fewest places (up to six) that still
// write the matrix: the values a user typed, where the script's places tell them.
FrameOrientation typedOrientation(const FrameOrientation &o, const WrittenMatrix &written)
{
    for (int places = 0; places <= 6; ++places) {
        const double scale = portable::powerOfTen(places);
        const auto rounded = [scale](double v) {
            return std::round(v * scale) / scale + 0.0;
        };
        const FrameOrientation candidate {rounded(o.pitch), rounded(o.yaw), rounded(o.roll),
                                          rounded(o.scale)};
        if (writesAs(candidate, written))
            return candidate;
    }
    return o;
}

// A leg's kind, from the simplest.
enum class Kind { Plain, Gradiated, Bezier, GradiatedBezier };

bool isBezier(Kind k)
{
    return k == Kind::Bezier || k == Kind::GradiatedBezier;
}

bool isGradiated(Kind k)
{
    return k == Kind::Gradiated || k == Kind::GradiatedBezier;
}

// What the fold knows of a vertex before the positions are chosen.
struct VertexState
{
    PathVertex vertex; // orientation, handle, Steps and kind of the leg leaving it
    std::array<Span, 3> ranges; // x, y, z it may take
    bool orientationFixed = false; // the gradiated leg arriving shows it
    bool handleFixed = false; // the Bézier leg arriving uses its handle
};

struct LegFit
{
    Kind kind = Kind::Plain;
    std::int64_t end = 0; // frame of the end vertex
    int steps = 0;
    PathVertex start; // with the handle the leg needs
    PathVertex endVertex; // orientation and handle of the end vertex
    WorldPoint startHandle, endHandle;
    std::array<Span, 3> endRanges;
};

// The sines and cosines of an orientation's pitch, yaw and roll.
struct Sines
{
    double sp, cp, sy, cy, sr, cr;
};

Sines sinesOf(const FrameOrientation &o)
{
    return {portable::sin(o.pitch * DegreesToRadians), portable::cos(o.pitch * DegreesToRadians),
            portable::sin(o.yaw * DegreesToRadians),   portable::cos(o.yaw * DegreesToRadians),
            portable::sin(o.roll * DegreesToRadians),  portable::cos(o.roll * DegreesToRadians)};
}

// The sines of a gradiated leg's frames one after another: computed on the first frame and on
// every 64th, turned by the angles' steps in between. The linear programme and the least squares
// take them (a few units of the last place off do not matter there); every leg is checked with
// the export's own.
class SineWalk
{
public:
    SineWalk(const FrameOrientation &a, const FrameOrientation &b, int steps)
        : m_step(sinesOf(
            {(b.pitch - a.pitch) / steps, (b.yaw - a.yaw) / steps, (b.roll - a.roll) / steps, 0.0}))
    { }

    // The sines of frame c at orientation o, c one more than the frame asked for before.
    const Sines &at(int c, const FrameOrientation &o)
    {
        if (c % 64 == 0 || c != m_frame + 1) {
            m_now = sinesOf(o);
        } else {
            turn(m_now.sp, m_now.cp, m_step.sp, m_step.cp);
            turn(m_now.sy, m_now.cy, m_step.sy, m_step.cy);
            turn(m_now.sr, m_now.cr, m_step.sr, m_step.cr);
        }
        m_frame = c;
        return m_now;
    }

private:
    static void turn(double &s, double &c, double ds, double dc)
    {
        const double turnedSine = s * dc + c * ds;
        c = c * dc - s * ds;
        s = turnedSine;
    }

    Sines m_step;
    Sines m_now {};
    int m_frame = -2;
};

class Folder
{
public:
    Folder(const std::vector<ScriptFrame> &frames, bool jointsOnce)
        : m_f(frames)
        , m_n(static_cast<std::int64_t>(frames.size()))
        , m_jointsOnce(jointsOnce)
    {
        for (std::int64_t i = 0; i < m_n; ++i)
            if (frames[std::size_t(i)].legStarts)
                m_commented.push_back(i);
    }

    // Empty when the frames cannot be written this way of writing joints. A leg whose frames
    // the chosen positions miss is refused and the frames folded again, a few times.
    std::optional<FoldedPath> fold();

private:
    std::optional<FoldedPath> foldOnce();

private:
    const ScriptFrame &frame(std::int64_t i) const { return m_f[std::size_t(i)]; }

    double value(std::int64_t i, int k) const
    {
        const ScriptFrame &f = frame(i);
        return k == 0 ? f.x : k == 1 ? f.y : f.z;
    }

    Span span(std::int64_t i, int k) const
    {
        const ScriptFrame &f = frame(i);
        return k == 0 ? writtenSpan(f.x, f.xDecimals)
            : k == 1  ? writtenSpan(f.y, f.yDecimals)
                      : writtenSpan(f.z, f.zDecimals);
    }

    // Frame i's orientation in its simplest form, fitted when first asked for (a few frames of
    // each leg are).
    const FrameOrientation &fitAt(std::int64_t i)
    {
        const auto [at, added] = m_fits.try_emplace(i);
        if (added) {
            const WrittenMatrix &written = frame(i).matrix;
            const OrientationFit fit = fitOrientation(written, m_previous);
            at->second
                = fit.reproduced ? typedOrientation(fit.orientation, written) : fit.orientation;
            m_previous = at->second;
        }
        return at->second;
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

    // Frames the leg from s of `steps` writes: with joints once its last only when it ends the
    // path.
    std::int64_t writtenFrames(std::int64_t s, std::int64_t steps) const
    {
        return m_jointsOnce && s + steps < m_n - 1 ? steps : steps + 1;
    }

    // Whether a leg may end at frame e: written twice, the next leg's first frame repeats the
    // end, and that leg has a frame more.
    bool jointAllowed(std::int64_t e) const
    {
        if (e == m_n - 1 || m_jointsOnce)
            return true;
        return e + 2 < m_n && samePosition(e, e + 1);
    }

    // The frame the next leg starts with when this one ends at e.
    std::int64_t nextStart(std::int64_t e) const { return m_jointsOnce ? e : e + 1; }

    // The end vertex's range of coordinate k: the polygon's values at the end, within the
    // frames that write it.
    Span endRange(const Polygon &p, double pu, double pv, double at, std::int64_t e, int k) const
    {
        Span r = p.range(pu, pv);
        r = {at + r.lo, at + r.hi};
        r = r.meet(span(e, k));
        if (!m_jointsOnce && e + 1 < m_n)
            r = r.meet(span(e + 1, k));
        return r;
    }

    // The polygon of (start - a0, step - d0) of straight coordinate k over frames s ... s + n.
    bool straightPolygon(Polygon &p, std::int64_t s, int n, int k, const Span &startRange,
                         double &a0, double &d0) const
    {
        a0 = value(s, k);
        const std::int64_t e = s + n;
        d0 = (value(e, k) - a0) / n;
        const Span ends = span(e, k);
        p.parallelogram({startRange.lo - a0, startRange.hi - a0}, n,
                        {ends.lo - a0 - n * d0, ends.hi - a0 - n * d0});
        for (int c = 1; c < n && !p.empty(); ++c) {
            const Span f = span(s + c, k);
            const double at = a0 + c * d0;
            p.clip(1.0, c, f.lo - at, f.hi - at);
        }
        return !p.empty();
    }

    // The polygon of (start - A0, end - B0) of Bézier coordinate k (0 for x, 2 for z) with the
    // given handle offsets.
    bool bezierPolygon(Polygon &p, std::int64_t s, int n, int k, const Span &startRange, double ha,
                       double hb, double &a0, double &b0) const
    {
        a0 = value(s, k);
        const std::int64_t e = s + n;
        b0 = value(e, k);
        const Span ends = span(e, k);
        p.box({startRange.lo - a0, startRange.hi - a0}, {ends.lo - b0, ends.hi - b0});
        const std::int64_t count = writtenFrames(s, n);
        BezierParameter t(n);
        t.advance();
        for (std::int64_t c = 1; c < count && !p.empty(); ++c, t.advance()) {
            const BezierWeights w = bezierWeightsAt(t.t());
            const double alpha = w.w0 + w.w1;
            const double beta = w.w2 + w.w3;
            const double at = a0 * alpha + b0 * beta + ha * w.w1 + hb * w.w2;
            const Span f = span(s + c, k);
            p.clip(alpha, beta, f.lo - at, f.hi - at);
        }
        return !p.empty();
    }

    // The Bézier handle offsets of a leg found from its frames by least squares, the ends taken
    // at the written values; the start's fixed where the leg before uses it.
    bool estimateHandles(std::int64_t s, int n, const VertexState &start, WorldPoint &h1,
                         WorldPoint &h2) const
    {
        const std::int64_t count = writtenFrames(s, n);
        const std::int64_t e = s + n;
        const double ax = value(s, 0), az = value(s, 2), bx = value(e, 0), bz = value(e, 2);
        const WorldPoint fixedStart = bezierHandleOffset(start.vertex);
        const bool startFixed = start.handleFixed;
        double s11 = 0, s12 = 0, s22 = 0, rx1 = 0, rx2 = 0, rz1 = 0, rz2 = 0;
        BezierParameter t(n);
        for (std::int64_t c = 0; c < count; ++c, t.advance()) {
            const BezierWeights w = bezierWeightsAt(t.t());
            const ScriptFrame &f = frame(s + c);
            double rx = f.x - ax * (w.w0 + w.w1) - bx * (w.w2 + w.w3);
            double rz = f.z - az * (w.w0 + w.w1) - bz * (w.w2 + w.w3);
            if (startFixed) {
                rx -= fixedStart.x * w.w1;
                rz -= fixedStart.z * w.w1;
            } else {
                s11 += w.w1 * w.w1;
                s12 += w.w1 * w.w2;
                rx1 += w.w1 * rx;
                rz1 += w.w1 * rz;
            }
            s22 += w.w2 * w.w2;
            rx2 += w.w2 * rx;
            rz2 += w.w2 * rz;
        }
        h1 = fixedStart;
        if (startFixed) {
            if (!(s22 > 0.0))
                return false;
            h2 = {rx2 / s22, rz2 / s22};
        } else {
            const double det = s11 * s22 - s12 * s12;
            if (!(std::abs(det) > 1e-12 * (s11 * s22 + 1e-300)))
                return false;
            h1 = {(rx1 * s22 - rx2 * s12) / det, (rz1 * s22 - rz2 * s12) / det};
            h2 = {(rx2 * s11 - rx1 * s12) / det, (rz2 * s11 - rz1 * s12) / det};
        }
        return std::isfinite(h1.x + h1.z + h2.x + h2.z) && std::abs(h1.x) + std::abs(h1.z) < 1e15
            && std::abs(h2.x) + std::abs(h2.z) < 1e15;
    }

    // Does the orientation part of a leg write its frames: the same matrix on every frame, or
    // one interpolated from a to b.
    bool orientationWrites(const PathVertex &a, const PathVertex &b, std::int64_t s, int n,
                           bool gradiated) const
    {
        const std::int64_t count = writtenFrames(s, n);
        if (!gradiated) {
            for (std::int64_t c = 1; c < count; ++c)
                if (!sameMatrix(s + c, s))
                    return false;
            return writesAs(orientationOf(a), frame(s).matrix);
        }
        const LegStep p(a.pitch, b.pitch, n), y(a.yaw, b.yaw, n), r(a.roll, b.roll, n),
            sc(a.scale, b.scale, n);
        for (std::int64_t c = 0; c < count; ++c) {
            const int ci = static_cast<int>(c);
            if (!writesAs(FrameOrientation {p.at(ci), y.at(ci), r.at(ci), sc.at(ci)},
                          frame(s + c).matrix))
                return false;
        }
        return true;
    }

    // The orientations of the ends of a gradiated leg from s over n steps that write every frame
    // of the leg, a's as given when the leg before shows it; false when none is found.
    bool gradiatedEnds(PathVertex &a, bool startFixed, std::int64_t s, int n, FrameOrientation &b)
    {
        const std::int64_t e = s + n;
        // B's orientation shows on frame e, written twice also on the next leg's first.
        const std::int64_t shown = !m_jointsOnce && e + 1 < m_n ? e + 1 : e;
        // A start whose handle the Bézier leg before uses keeps the heading that handle needs
        // (the frame s shows it already).
        const bool keepHeading = !startFixed && m_state.handleFixed;
        const WorldPoint startHandle = bezierHandleOffset(a);
        if (!startFixed && !keepHeading)
            setOrientation(a, fitAt(s));
        const FrameOrientation start = orientationOf(a);
        const FrameOrientation end = fitAt(shown);
        FrameOrientation predicted = turnsTowards(nearerBranch(end, start), start);
        if (n >= 2) {
            FrameOrientation second = nearerBranch(fitAt(s + 1), start);
            second = turnsTowards(second, start);
            const double steps = static_cast<double>(n);
            const FrameOrientation guess {start.pitch + steps * (second.pitch - start.pitch),
                                          start.yaw + steps * (second.yaw - start.yaw),
                                          start.roll + steps * (second.roll - start.roll),
                                          end.scale};
            predicted = turnsTowards(nearerBranch(end, guess), guess);
            predicted.scale = end.scale;
        }
        // The frames tell B's angles only up to whole turns and the other branch: the ends whose
        // frames in between lie nearest the written matrices first.
        struct Candidate
        {
            FrameOrientation end;
            double deviation;
        };
        std::vector<Candidate> candidates;
        const std::int64_t middle = s + std::max(1, n / 2);
        const std::int64_t probes[2] = {std::min(s + 1, e), middle};
        for (const FrameOrientation &branch :
             {predicted, turnsTowards(otherBranch(predicted), predicted)}) {
            for (int turns = 0; turns < 125; ++turns) {
                constexpr int order[5] = {0, -1, 1, -2, 2};
                const int kp = order[turns % 5], ky = order[turns / 5 % 5], kr = order[turns / 25];
                FrameOrientation o = branch;
                o.pitch += 360.0 * kp;
                o.yaw += 360.0 * ky;
                o.roll += 360.0 * kr;
                double deviation = 0.0;
                for (const std::int64_t i : probes) {
                    const double f = static_cast<double>(i - s) / n;
                    const FrameOrientation at {start.pitch + f * (o.pitch - start.pitch),
                                               start.yaw + f * (o.yaw - start.yaw),
                                               start.roll + f * (o.roll - start.roll),
                                               start.scale + f * (o.scale - start.scale)};
                    deviation = std::max(deviation, matrixDeviation(at, frame(i).matrix));
                }
                candidates.push_back({o, deviation});
            }
        }
        std::stable_sort(
            candidates.begin(), candidates.end(),
            [](const Candidate &x, const Candidate &y) { return x.deviation < y.deviation; });
        // Ends whose frames in between lie hundreds of interval widths off the written matrices
        // are whole turns wrong: no refinement brings them back, and refining them costs as much
        // as refining the right ones.
        double widest = 0.0;
        for (const std::int64_t i : probes) {
            const WrittenMatrix &w = frame(i).matrix;
            for (std::size_t k = 0; k < 9; ++k) {
                const Span in = writtenSpan(w.values[k], w.decimals[k]);
                widest = std::max(widest, in.hi - in.lo);
            }
        }
        const double hopeless = 256.0 * widest;
        const FrameOrientation startAsGiven = orientationOf(a);
        for (std::size_t k = 0; k < std::min<std::size_t>(3, candidates.size()); ++k) {
            if (candidates[k].deviation > hopeless)
                break; // sorted: the rest lie further off
            // Free first; where that moves the handle, with the start's heading kept.
            for (const unsigned pinned : {0U, 1U}) {
                if (pinned != 0 && !keepHeading)
                    break;
                FrameOrientation aTry = startAsGiven;
                FrameOrientation bTry = candidates[k].end;
                m_pinnedHeadings = pinned;
                const bool found = refineGradiated(aTry, bTry, !startFixed, s, n, shown);
                m_pinnedHeadings = 0;
                if (!found)
                    continue;
                PathVertex moved = a;
                setOrientation(moved, aTry);
                if (keepHeading && !sameOffset(bezierHandleOffset(moved), startHandle))
                    continue;
                a = moved;
                b = bTry;
                return true;
            }
        }
        setOrientation(a, startAsGiven);
        // The leg before, gradiated too, ends where this one starts: both legs' frames move the
        // vertex they share (and the one the leg before starts from, where nothing else shows
        // it), as long as no handle moves with it.
        if (!startFixed || !m_before || !isGradiated(m_before->kind) || candidates.empty())
            return false;
        PathVertex &first = (*m_vertices)[m_before->vertex];
        const WorldPoint firstHandle = bezierHandleOffset(first);
        const WorldPoint sharedHandle = bezierHandleOffset(a);
        for (std::size_t tried = 0; tried < 3 * std::min<std::size_t>(2, candidates.size());
             ++tried) {
            const std::size_t k = tried / 3;
            std::vector<FrameOrientation> knots {orientationOf(first), startAsGiven,
                                                 candidates[k].end};
            const std::vector<Segment> segments {{m_before->s, m_before->steps, 0}, {s, n, 1}};
            // The headings free first, then that of the leg before's start kept, then that of
            // its end as well (their handles need them).
            constexpr unsigned pins[3] = {0U, 1U, 3U};
            m_pinnedHeadings = pins[tried % 3];
            const bool found
                = refineChain(knots, {m_before->startFree, true, true}, segments, shown);
            m_pinnedHeadings = 0;
            if (!found)
                continue;
            PathVertex movedFirst = first;
            PathVertex movedShared = a;
            setOrientation(movedFirst, knots[0]);
            setOrientation(movedShared, knots[1]);
            if (!sameOffset(bezierHandleOffset(movedFirst), firstHandle)
                || !sameOffset(bezierHandleOffset(movedShared), sharedHandle))
                continue;
            first = movedFirst;
            a = movedShared;
            setOrientation(m_state.vertex, knots[1]);
            b = knots[2];
            return true;
        }
        // The leg before that, gradiated as well, ends where the leg before starts: the three
        // legs' frames move the vertices they share.
        if (!m_beforeBefore || !isGradiated(m_beforeBefore->kind) || m_before->startFree)
            return false;
        PathVertex &zeroth = (*m_vertices)[m_beforeBefore->vertex];
        const WorldPoint zerothHandle = bezierHandleOffset(zeroth);
        for (std::size_t tried = 0; tried < 2 * std::min<std::size_t>(2, candidates.size());
             ++tried) {
            const std::size_t k = tried / 2;
            std::vector<FrameOrientation> knots {orientationOf(zeroth), orientationOf(first),
                                                 startAsGiven, candidates[k].end};
            const std::vector<Segment> segments {{m_beforeBefore->s, m_beforeBefore->steps, 0},
                                                 {m_before->s, m_before->steps, 1},
                                                 {s, n, 2}};
            // The headings free first, then those of the three vertices before kept.
            m_pinnedHeadings = tried % 2 == 0 ? 0U : 7U;
            const bool found = refineChain(knots, {m_beforeBefore->startFree, true, true, true},
                                           segments, shown);
            m_pinnedHeadings = 0;
            if (!found)
                continue;
            PathVertex movedZeroth = zeroth;
            PathVertex movedFirst = first;
            PathVertex movedShared = a;
            setOrientation(movedZeroth, knots[0]);
            setOrientation(movedFirst, knots[1]);
            setOrientation(movedShared, knots[2]);
            if (!sameOffset(bezierHandleOffset(movedZeroth), zerothHandle)
                || !sameOffset(bezierHandleOffset(movedFirst), firstHandle)
                || !sameOffset(bezierHandleOffset(movedShared), sharedHandle))
                continue;
            zeroth = movedZeroth;
            first = movedFirst;
            a = movedShared;
            setOrientation(m_state.vertex, knots[2]);
            b = knots[3];
            return true;
        }
        return false;
    }

    // Whether the gradiated leg from a to b writes its frames, and b the frame that shows it.
    bool gradiatedWrites(const FrameOrientation &a, const FrameOrientation &b, std::int64_t s,
                         int n, std::int64_t shown) const
    {
        if (shown >= s + writtenFrames(s, n) && !writesAs(b, frame(shown).matrix))
            return false;
        PathVertex va, vb;
        setOrientation(va, a);
        setOrientation(vb, b);
        return orientationWrites(va, vb, s, n, true);
    }

    // The middles and half widths of the intervals of a frame's written matrix elements.
    struct ElementSpans
    {
        std::array<double, 9> middle;
        std::array<double, 9> reach;
        std::array<double, 9> perReach; // 1 / reach
    };

    // Takes the element intervals of frames first ... last, those a chain's legs and the frame
    // that shows its last knot write.
    void takeElementSpans(std::int64_t first, std::int64_t last) const
    {
        m_elementSpans.resize(std::size_t(last - first + 1));
        for (std::int64_t i = first; i <= last; ++i) {
            const WrittenMatrix &w = frame(i).matrix;
            ElementSpans &e = m_elementSpans[std::size_t(i - first)];
            for (std::size_t k = 0; k < 9; ++k) {
                const Span in = writtenSpan(w.values[k], w.decimals[k]);
                e.middle[k] = in.middle();
                e.reach[k] = 0.5 * (in.hi - in.lo);
                e.perReach[k] = 1.0 / e.reach[k];
            }
        }
    }

    // One gradiated leg of a chain: frames s ... s + n run from knot `from` to knot from + 1.
    struct Segment
    {
        std::int64_t s = 0;
        int n = 1;
        std::size_t from = 0;
    };

    bool chainWrites(const std::vector<FrameOrientation> &knots,
                     const std::vector<Segment> &segments, std::int64_t shown) const
    {
        for (std::size_t k = 0; k < segments.size(); ++k) {
            const Segment &g = segments[k];
            const std::int64_t last = k + 1 == segments.size() ? shown : g.s + g.n;
            if (!gradiatedWrites(knots[g.from], knots[g.from + 1], g.s, g.n, last))
                return false;
        }
        return true;
    }

    // Moves the free knots of a chain of gradiated legs (the vertices the legs run between, at
    // most four) until every leg writes its frames and the last knot the frame `shown` that
    // shows it. Within a few interval widths the written elements are linear in the knots, so the
    // knots that write every frame lie inside half-spaces, two for each element: a linear
    // programme takes the point deepest inside those of the elements near or beyond an edge of
    // their interval, linearised again from there while the legs do not write their frames.
    bool refineChain(std::vector<FrameOrientation> &knots, const std::vector<bool> &free,
                     const std::vector<Segment> &segments, std::int64_t shown) const
    {
        std::array<int, MostKnots> column {-1, -1, -1, -1};
        std::size_t unknowns = 0;
        for (std::size_t k = 0; k < knots.size() && k < MostKnots; ++k)
            if (free[k]) {
                column[k] = static_cast<int>(unknowns);
                unknowns += 4;
            }
        if (unknowns == 0)
            return chainWrites(knots, segments, shown);
        takeElementSpans(segments.front().s, shown);
        // Least squares first brings every frame near the middle of its intervals, so that few
        // elements are left near an edge for the programme.
        if (!chainWrites(knots, segments, shown))
            centreChain(knots, column, unknowns, segments, shown);
        std::vector<std::array<double, MostUnknowns>> &rows = m_rows;
        std::vector<double> &bounds = m_bounds;
        // The elements taken into the programme, by frame from the first: once taken, kept.
        const std::int64_t first = segments.front().s;
        std::vector<bool> &chosen = m_chosen;
        chosen.assign(std::size_t(9 * (shown - first + 1)), false);
        for (int round = 0; round < 8; ++round) {
            if (chainWrites(knots, segments, shown))
                return true;
            rows.clear();
            bounds.clear();
            double lift = 1.0;
            std::array<double, MostUnknowns> unit {};
            std::array<double, 9> m;
            std::array<std::array<double, 9>, 4> d;
            // Each unknown in units that move the element it moves most by one half width, at
            // the frame that stands at its knot.
            for (std::size_t k = 0; k < knots.size(); ++k) {
                if (column[k] < 0)
                    continue;
                const Segment &g = k < segments.size() ? segments[k] : segments.back();
                const std::int64_t at = k < segments.size() ? g.s : g.s + g.n;
                matrixAndDerivatives(knots[k], m, d);
                const WrittenMatrix &w = frame(std::min(at, m_n - 1)).matrix;
                for (std::size_t j = 0; j < 4; ++j) {
                    double largest = 0.0;
                    for (std::size_t i = 0; i < 9; ++i) {
                        const Span in = writtenSpan(w.values[i], w.decimals[i]);
                        largest = std::max(largest, std::abs(d[j][i]) / (0.5 * (in.hi - in.lo)));
                    }
                    unit[std::size_t(column[k]) + j] = largest > 0.0 ? 1.0 / largest : 0.0;
                }
                if (((m_pinnedHeadings >> k) & 1U) != 0)
                    unit[std::size_t(column[k]) + 1] = 0.0;
            }
            const auto add = [&](const FrameOrientation &o, const Sines &sines, std::size_t from,
                                 double along, std::int64_t frameIndex) {
                matrixAndDerivatives(sines, o.scale, m, d);
                const ElementSpans &in = m_elementSpans[std::size_t(frameIndex)];
                for (std::size_t i = 0; i < 9; ++i) {
                    const double reach = in.reach[i];
                    const double off = (m[i] - in.middle[i]) / reach;
                    if (!std::isfinite(off))
                        return false;
                    const std::size_t element = 9 * std::size_t(frameIndex) + i;
                    if (std::abs(off) < 0.8 && !chosen[element])
                        continue; // well inside: stays so for a small move
                    chosen[element] = true;
                    std::array<double, MostUnknowns> g {};
                    for (std::size_t j = 0; j < 4; ++j) {
                        if (column[from] >= 0) {
                            const std::size_t c = std::size_t(column[from]) + j;
                            g[c] = (1.0 - along) * d[j][i] * unit[c] / reach;
                        }
                        if (from + 1 < knots.size() && column[from + 1] >= 0) {
                            const std::size_t c = std::size_t(column[from + 1]) + j;
                            g[c] = along * d[j][i] * unit[c] / reach;
                        }
                    }
                    rows.push_back(g);
                    bounds.push_back(1.0 - off);
                    for (double &x : g)
                        x = -x;
                    rows.push_back(g);
                    bounds.push_back(1.0 + off);
                    lift = std::max(lift, std::abs(off));
                }
                return true;
            };
            for (const Segment &g : segments) {
                const FrameOrientation &a = knots[g.from];
                const FrameOrientation &b = knots[g.from + 1];
                const LegStep p(a.pitch, b.pitch, g.n), y(a.yaw, b.yaw, g.n),
                    r(a.roll, b.roll, g.n), sc(a.scale, b.scale, g.n);
                const std::int64_t count = writtenFrames(g.s, g.n);
                SineWalk sines(a, b, g.n);
                for (std::int64_t c = 0; c < count; ++c) {
                    const int ci = static_cast<int>(c);
                    const FrameOrientation o {p.at(ci), y.at(ci), r.at(ci), sc.at(ci)};
                    if (!add(o, sines.at(ci, o), g.from, static_cast<double>(c) / g.n,
                             g.s + c - first))
                        return false;
                }
            }
            const Segment &last = segments.back();
            if (shown >= last.s + writtenFrames(last.s, last.n)
                && !add(knots[last.from + 1], sinesOf(knots[last.from + 1]), last.from, 1.0,
                        shown - first))
                return false;
            // Frames that far off belong to no leg of these ends.
            if (lift > 64.0)
                return false;
            if (rows.size() > 2 * MostRows) {
                // The elements furthest off first: the others follow in the next round.
                std::vector<std::size_t> order(rows.size() / 2);
                for (std::size_t k = 0; k < order.size(); ++k)
                    order[k] = k;
                const auto offOf = [&](std::size_t k) {
                    return std::abs(bounds[2 * k] - bounds[2 * k + 1]);
                };
                std::nth_element(order.begin(), order.begin() + MostRows, order.end(),
                                 [&](std::size_t x, std::size_t y) { return offOf(x) > offOf(y); });
                order.resize(MostRows);
                std::vector<std::array<double, MostUnknowns>> &keptRows = m_keptRows;
                std::vector<double> &keptBounds = m_keptBounds;
                keptRows.clear();
                keptBounds.clear();
                for (const std::size_t k : order) {
                    keptRows.push_back(rows[2 * k]);
                    keptRows.push_back(rows[2 * k + 1]);
                    keptBounds.push_back(bounds[2 * k]);
                    keptBounds.push_back(bounds[2 * k + 1]);
                }
                rows.swap(keptRows);
                bounds.swap(keptBounds);
            }
            std::vector<double> x;
            double margin = 0.0;
            const double box = std::max(16.0, 2.0 * lift);
            if (!deepestPoint(rows, bounds, unknowns, box, lift, 1e-3 / box, m_tableau, x, margin))
                return false;
            // Right after the least squares, a programme that no move writes whole (a negative
            // margin) means ends that these frames do not allow: the later rounds have never
            // found any there (on the round trip tables nor on legs of a thousand frames), and
            // cost as much again.
            if (round == 0 && margin < 0.0)
                return false;
            bool moved = false;
            for (std::size_t k = 0; k < knots.size(); ++k) {
                if (column[k] < 0)
                    continue;
                const std::size_t c = std::size_t(column[k]);
                FrameOrientation &o = knots[k];
                const FrameOrientation before = o;
                o.pitch += x[c] * unit[c];
                o.yaw += x[c + 1] * unit[c + 1];
                o.roll += x[c + 2] * unit[c + 2];
                o.scale += x[c + 3] * unit[c + 3];
                if (!std::isfinite(o.pitch + o.yaw + o.roll + o.scale))
                    return false;
                moved = moved || !sameBits(o, before);
            }
            // Knots that stay bit for bit where they were give the same rows again: every
            // further round would repeat this one, and the legs do not write their frames here.
            // Nor do they when no point writes every element of the programme (a negative
            // margin) and the move is a millionth of the units: the next rounds only creep.
            double step = 0.0;
            for (const double part : x)
                step = std::max(step, std::abs(part));
            if (!moved || (margin < 0.0 && step < 1e-6))
                return false;
        }
        return chainWrites(knots, segments, shown);
    }

    // Gauss-Newton steps of the free knots towards the middles of the written elements'
    // intervals, each element weighted by its interval's width. One is enough: the programme's
    // rounds linearise again from where it leaves the knots, and a second step cost as much as
    // a round on a thousand-frame leg while the legs found stayed the same.
    void centreChain(std::vector<FrameOrientation> &knots, const std::array<int, MostKnots> &column,
                     std::size_t unknowns, const std::vector<Segment> &segments,
                     std::int64_t shown) const
    {
        const std::int64_t first = segments.front().s;
        constexpr int steps = 1;
        for (int iteration = 0; iteration < steps; ++iteration) {
            double normal[MostUnknowns][MostUnknowns + 1] = {};
            std::array<double, 9> m;
            std::array<std::array<double, 9>, 4> d;
            const auto add = [&](const FrameOrientation &o, const Sines &sines, std::size_t from,
                                 double along, std::int64_t frameIndex) {
                matrixAndDerivatives(sines, o.scale, m, d);
                const ElementSpans &in = m_elementSpans[std::size_t(frameIndex)];
                // The products of the four derivatives over the nine elements, each weighted
                // by its interval's width; the knots' rows take them times their weights.
                double products[4][4] = {};
                double towards[4] = {};
                for (std::size_t i = 0; i < 9; ++i) {
                    const double perReach = in.perReach[i];
                    const double residual = (in.middle[i] - m[i]) * perReach;
                    if (!std::isfinite(residual))
                        return;
                    double e[4];
                    for (std::size_t j = 0; j < 4; ++j)
                        e[j] = d[j][i] * perReach;
                    for (std::size_t j = 0; j < 4; ++j) {
                        for (std::size_t k = j; k < 4; ++k)
                            products[j][k] += e[j] * e[k];
                        towards[j] += e[j] * residual;
                    }
                }
                const std::size_t ends[2] = {from, from + 1};
                const double weights[2] = {1.0 - along, along};
                for (std::size_t x = 0; x < 2; ++x) {
                    const std::size_t kx = ends[x];
                    if (kx >= knots.size() || column[kx] < 0 || weights[x] == 0.0)
                        continue;
                    const std::size_t cx = std::size_t(column[kx]);
                    for (std::size_t j = 0; j < 4; ++j) {
                        if (j == 1 && ((m_pinnedHeadings >> kx) & 1U) != 0)
                            continue;
                        normal[cx + j][MostUnknowns] += weights[x] * towards[j];
                        for (std::size_t y = x; y < 2; ++y) {
                            const std::size_t ky = ends[y];
                            if (ky >= knots.size() || column[ky] < 0 || weights[y] == 0.0)
                                continue;
                            const std::size_t cy = std::size_t(column[ky]);
                            const double w = weights[x] * weights[y];
                            for (std::size_t k = y == x ? j : 0; k < 4; ++k) {
                                if (k == 1 && ((m_pinnedHeadings >> ky) & 1U) != 0)
                                    continue;
                                normal[cx + j][cy + k]
                                    += w * (j <= k ? products[j][k] : products[k][j]);
                            }
                        }
                    }
                }
            };
            for (const Segment &g : segments) {
                const FrameOrientation &a = knots[g.from];
                const FrameOrientation &b = knots[g.from + 1];
                const LegStep p(a.pitch, b.pitch, g.n), y(a.yaw, b.yaw, g.n),
                    r(a.roll, b.roll, g.n), sc(a.scale, b.scale, g.n);
                const std::int64_t count = writtenFrames(g.s, g.n);
                SineWalk sines(a, b, g.n);
                for (std::int64_t c = 0; c < count; ++c) {
                    const int ci = static_cast<int>(c);
                    const FrameOrientation o {p.at(ci), y.at(ci), r.at(ci), sc.at(ci)};
                    add(o, sines.at(ci, o), g.from, static_cast<double>(c) / g.n, g.s + c - first);
                }
            }
            const Segment &last = segments.back();
            if (shown >= last.s + writtenFrames(last.s, last.n))
                add(knots[last.from + 1], sinesOf(knots[last.from + 1]), last.from, 1.0,
                    shown - first);
            for (std::size_t r = 0; r < unknowns; ++r)
                for (std::size_t c = 0; c < r; ++c)
                    normal[r][c] = normal[c][r];
            double trace = 0.0;
            for (std::size_t k = 0; k < unknowns; ++k)
                trace += normal[k][k];
            for (std::size_t k = 0; k < unknowns; ++k)
                normal[k][k] += 1e-9 * trace + 1e-300;
            // Gaussian elimination with partial pivoting.
            const std::size_t size = unknowns;
            for (std::size_t c = 0; c < size; ++c) {
                std::size_t pivot = c;
                for (std::size_t r = c + 1; r < size; ++r)
                    if (std::abs(normal[r][c]) > std::abs(normal[pivot][c]))
                        pivot = r;
                if (pivot != c)
                    for (std::size_t k = 0; k <= MostUnknowns; ++k)
                        std::swap(normal[c][k], normal[pivot][k]);
                if (!(normal[c][c] != 0.0))
                    return;
                for (std::size_t r = c + 1; r < size; ++r) {
                    const double f = normal[r][c] / normal[c][c];
                    for (std::size_t k = c; k <= MostUnknowns; ++k)
                        normal[r][k] -= f * normal[c][k];
                }
            }
            double x[MostUnknowns] = {};
            for (std::size_t r = size; r-- > 0;) {
                double sum = normal[r][MostUnknowns];
                for (std::size_t k = r + 1; k < size; ++k)
                    sum -= normal[r][k] * x[k];
                x[r] = sum / normal[r][r];
            }
            std::vector<FrameOrientation> moved = knots;
            for (std::size_t k = 0; k < knots.size(); ++k) {
                if (column[k] < 0)
                    continue;
                const std::size_t c = std::size_t(column[k]);
                moved[k].pitch += x[c];
                moved[k].yaw += x[c + 1];
                moved[k].roll += x[c + 2];
                moved[k].scale += x[c + 3];
                if (!std::isfinite(moved[k].pitch + moved[k].yaw + moved[k].roll + moved[k].scale))
                    return;
            }
            knots = moved;
        }
    }

    bool refineGradiated(FrameOrientation &a, FrameOrientation &b, bool startFree, std::int64_t s,
                         int n, std::int64_t shown) const
    {
        std::vector<FrameOrientation> knots {a, b};
        if (!refineChain(knots, {startFree, true}, {{s, n, 0}}, shown))
            return false;
        a = knots[0];
        b = knots[1];
        return true;
    }

    // The move x (each part within -box ... box) and the t with rows x + t <= bounds where t less
    // cost times the size of the move is largest: a simplex on the rows' slacks from x = 0,
    // t = -lift (feasible there, lift chosen so), entering by the steepest column and, after
    // a hundred pivots, by Bland's rule so that it cannot cycle. False if it does not finish.
    static bool deepestPoint(const std::vector<std::array<double, MostUnknowns>> &a,
                             const std::vector<double> &b, std::size_t size, double box,
                             double lift, double cost, std::vector<double> &cells,
                             std::vector<double> &x, double &t)
    {
        // Unknowns: x = x+ - x- (2 size), s = t + lift >= 0; rows: those given, then each part
        // of x at most box.
        const std::size_t columns = 2 * size;
        const std::size_t unknowns = columns + 1;
        const std::size_t given = a.size();
        const std::size_t constraints = given + columns;
        // The tableau's rows one after another in cells, kept from call to call.
        const std::size_t width = unknowns + 1;
        cells.assign(constraints * width, 0.0);
        const auto tableau = [&cells, width](std::size_t r) {
            return cells.data() + r * width;
        };
        std::vector<std::size_t> basic(constraints);
        std::vector<std::size_t> nonBasic(unknowns);
        for (std::size_t r = 0; r < constraints; ++r) {
            if (r < given) {
                for (std::size_t c = 0; c < size; ++c) {
                    tableau(r)[c] = a[r][c];
                    tableau(r)[size + c] = -a[r][c];
                }
                tableau(r)[columns] = 1.0;
                tableau(r)[unknowns] = b[r] + lift;
            } else {
                tableau(r)[r - given] = 1.0;
                tableau(r)[unknowns] = box;
            }
            basic[r] = unknowns + r;
        }
        for (std::size_t c = 0; c < unknowns; ++c)
            nonBasic[c] = c;
        std::vector<double> objective(unknowns + 1);
        for (std::size_t c = 0; c < columns; ++c)
            objective[c] = -cost;
        objective[columns] = 1.0;
        constexpr double tiny = 1e-12;
        for (int pivot = 0; pivot < 400; ++pivot) {
            // The steepest column first, Bland's rule after as many pivots as could cycle.
            const bool bland = pivot >= 100;
            std::size_t enter = unknowns;
            for (std::size_t c = 0; c < unknowns; ++c)
                if (objective[c] > tiny
                    && (enter == unknowns
                        || (bland ? nonBasic[c] < nonBasic[enter]
                                  : objective[c] > objective[enter])))
                    enter = c;
            if (enter == unknowns) {
                std::vector<double> parts(columns, 0.0);
                double slack = 0.0;
                for (std::size_t r = 0; r < constraints; ++r) {
                    if (basic[r] < columns)
                        parts[basic[r]] = tableau(r)[unknowns];
                    else if (basic[r] == columns)
                        slack = tableau(r)[unknowns];
                }
                x.assign(size, 0.0);
                for (std::size_t c = 0; c < size; ++c)
                    x[c] = parts[c] - parts[size + c];
                t = slack - lift;
                return true;
            }
            std::size_t leave = constraints;
            double ratio = 0.0;
            for (std::size_t r = 0; r < constraints; ++r) {
                if (tableau(r)[enter] <= tiny)
                    continue;
                const double q = tableau(r)[unknowns] / tableau(r)[enter];
                if (leave == constraints || q < ratio || (q == ratio && basic[r] < basic[leave])) {
                    leave = r;
                    ratio = q;
                }
            }
            if (leave == constraints)
                return false;
            double *const row = tableau(leave);
            const double p = row[enter];
            for (std::size_t c = 0; c < width; ++c)
                row[c] /= p;
            row[enter] = 1.0 / p;
            for (std::size_t r = 0; r < constraints; ++r) {
                if (r == leave || tableau(r)[enter] == 0.0)
                    continue;
                const double factor = tableau(r)[enter];
                for (std::size_t c = 0; c <= unknowns; ++c)
                    tableau(r)[c] -= factor * row[c];
                tableau(r)[enter] = -factor * row[enter];
            }
            const double factor = objective[enter];
            for (std::size_t c = 0; c <= unknowns; ++c)
                objective[c] -= factor * row[c];
            objective[enter] = -factor * row[enter];
            std::swap(basic[leave], nonBasic[enter]);
        }
        return false;
    }

    // The exported matrix of an orientation and its derivatives by pitch, yaw and roll (per
    // degree) and by the scale.
    static void matrixAndDerivatives(const FrameOrientation &o, std::array<double, 9> &m,
                                     std::array<std::array<double, 9>, 4> &d)
    {
        matrixAndDerivatives(sinesOf(o), o.scale, m, d);
    }

    // The same from the sines and cosines of the angles.
    static void matrixAndDerivatives(const Sines &t, double scale, std::array<double, 9> &m,
                                     std::array<std::array<double, 9>, 4> &d)
    {
        constexpr double toRadians = std::numbers::pi / 180.0;
        const double sp = t.sp, cp = t.cp, sy = t.sy, cy = t.cy, sr = t.sr, cr = t.cr;
        const std::array<double, 9> unit {cy * cr,
                                          -sy * cp + cy * sr * sp,
                                          -sy * sp - cy * sr * cp,
                                          sy * cr,
                                          cy * cp + sy * sr * sp,
                                          cy * sp - sy * sr * cp,
                                          sr,
                                          -cr * sp,
                                          cr * cp};
        const std::array<double, 9> byPitch {0,
                                             sy * sp + cy * sr * cp,
                                             -sy * cp + cy * sr * sp,
                                             0,
                                             -cy * sp + sy * sr * cp,
                                             cy * cp + sy * sr * sp,
                                             0,
                                             -cr * cp,
                                             -cr * sp};
        const std::array<double, 9> byYaw {-sy * cr,
                                           -cy * cp - sy * sr * sp,
                                           -cy * sp + sy * sr * cp,
                                           cy * cr,
                                           -sy * cp + cy * sr * sp,
                                           -sy * sp - cy * sr * cp,
                                           0,
                                           0,
                                           0};
        const std::array<double, 9> byRoll {-cy * sr, cy * cr * sp, -cy * cr * cp,
                                            -sy * sr, sy * cr * sp, -sy * cr * cp,
                                            cr,       sr * sp,      -sr * cp};
        for (std::size_t i = 0; i < 9; ++i) {
            m[i] = scale * unit[i];
            d[0][i] = scale * byPitch[i] * toRadians;
            d[1][i] = scale * byYaw[i] * toRadians;
            d[2][i] = scale * byRoll[i] * toRadians;
            d[3][i] = unit[i];
        }
    }

    // The orientation the end vertex of a leg that is not gradiated takes: that of the next
    // leg's first frame (none shows it at the end of the path).
    FrameOrientation plainEnd(std::int64_t e)
    {
        if (e == m_n - 1)
            return orientationOf(m_state.vertex); // shown nowhere
        return fitAt(nextStart(e));
    }

    // The leg of `kind` from the present start over n steps, when it writes the frames as far
    // as the fold can tell before the positions are chosen.
    std::optional<LegFit> fit(Kind kind, int n)
    {
        const std::int64_t s = m_s;
        const std::int64_t e = s + n;
        if (n < 1 || e >= m_n || !jointAllowed(e) || m_refused.contains({s, n}))
            return std::nullopt;
        if (isBezier(kind) && n < 2)
            return std::nullopt;
        LegFit leg;
        leg.kind = kind;
        leg.end = e;
        leg.steps = n;
        leg.start = m_state.vertex;
        leg.start.steps = n;
        leg.start.isBezier = isBezier(kind);
        leg.start.gradiated = isGradiated(kind);
        leg.endVertex = PathVertex();
        leg.endVertex.steps = 1;
        // A leg that is not gradiated writes one matrix: that tells soonest.
        if (!isGradiated(kind) && !orientationWrites(leg.start, leg.start, s, n, false))
            return std::nullopt;
        Polygon p;
        double a0 = 0.0, d0 = 0.0;
        for (int k = 0; k < 3; ++k) {
            if (isBezier(kind) && k != 1)
                continue;
            if (!straightPolygon(p, s, n, k, m_state.ranges[std::size_t(k)], a0, d0))
                return std::nullopt;
            leg.endRanges[std::size_t(k)] = endRange(p, 1.0, n, a0 + n * d0, e, k);
            if (leg.endRanges[std::size_t(k)].empty())
                return std::nullopt;
        }
        // The orientation: A's on every frame, or interpolated to B's.
        if (!isGradiated(kind)) {
            setOrientation(leg.endVertex, plainEnd(e));
        } else {
            FrameOrientation end;
            if (!gradiatedEnds(leg.start, m_state.orientationFixed, s, n, end))
                return std::nullopt;
            setOrientation(leg.endVertex, end);
        }
        if (!isBezier(kind))
            return leg;
        WorldPoint h1, h2;
        if (!estimateHandles(s, n, m_state, h1, h2))
            return std::nullopt;
        const bool endFree = e == m_n - 1 && !isGradiated(kind);
        // The rounded handles first, then their neighbours.
        const WorldPoint r1 {std::round(h1.x), std::round(h1.z)};
        const WorldPoint r2 {std::round(h2.x), std::round(h2.z)};
        const auto nearOther = [](double estimate, double rounded) {
            return estimate > rounded ? rounded + 1.0 : rounded - 1.0;
        };
        const WorldPoint o1 {nearOther(h1.x, r1.x), nearOther(h1.z, r1.z)};
        const WorldPoint o2 {nearOther(h2.x, r2.x), nearOther(h2.z, r2.z)};
        const int startChoices = m_state.handleFixed ? 1 : 2;
        for (int choice = 0; choice < startChoices * startChoices * 4; ++choice) {
            // Each handle coordinate rounded to nearest (bit clear) or to the other side.
            const int bits = choice;
            WorldPoint ha = h1, hb;
            if (!m_state.handleFixed)
                ha = {(bits & 4) ? o1.x : r1.x, (bits & 8) ? o1.z : r1.z};
            hb = {(bits & 1) ? o2.x : r2.x, (bits & 2) ? o2.z : r2.z};
            if (m_state.handleFixed && bits >= 4)
                break;
            bool fits = true;
            std::array<Span, 3> ends = leg.endRanges;
            for (const int k : {0, 2}) {
                double b0 = 0.0;
                const double hak = k == 0 ? ha.x : ha.z;
                const double hbk = k == 0 ? hb.x : hb.z;
                if (!bezierPolygon(p, s, n, k, m_state.ranges[std::size_t(k)], hak, hbk, a0, b0)) {
                    fits = false;
                    break;
                }
                ends[std::size_t(k)] = endRange(p, 0.0, 1.0, b0, e, k);
                if (ends[std::size_t(k)].empty()) {
                    fits = false;
                    break;
                }
            }
            if (!fits)
                continue;
            PathVertex a = leg.start;
            PathVertex b = leg.endVertex;
            const bool startHolds = m_state.handleFixed || setHandle(a, ha);
            bool endHolds = false;
            if (endFree && (hb.x != 0.0 || hb.z != 0.0)) {
                b.yaw = portable::atan2(hb.x, hb.z) * RadiansToDegrees + 0.0;
                b.bezierMagnitude = portable::hypot(hb.x, hb.z);
                endHolds = sameOffset(bezierHandleOffset(b), hb) || setHandle(b, hb);
            } else {
                endHolds = setHandle(b, hb);
            }
            // The headings the matrices gave miss the handles: turned onto them, where the
            // frames that show the vertices allow.
            if ((!startHolds || !endHolds)
                && !turnOntoHandles(kind, s, n, a, b, startHolds ? nullptr : &ha,
                                    endHolds ? nullptr : &hb))
                continue;
            leg.start = a;
            leg.endVertex = b;
            leg.startHandle = ha;
            leg.endHandle = hb;
            leg.endRanges = ends;
            return leg;
        }
        return std::nullopt;
    }

    // Whether v's orientation writes the matrix, else pitch, roll and scale moved (its yaw kept)
    // by least squares towards the middles of the elements' intervals until it does.
    static bool writesWithYaw(PathVertex &v, const WrittenMatrix &written)
    {
        FrameOrientation o = orientationOf(v);
        if (writesAs(o, written))
            return true;
        std::array<double, 9> m;
        std::array<std::array<double, 9>, 4> d;
        constexpr std::size_t moved[3] = {0, 2, 3}; // pitch, roll, scale
        // Elements left outside their interval weigh more in the next step.
        std::array<double, 9> weight;
        weight.fill(1.0);
        for (int iteration = 0; iteration < 12; ++iteration) {
            matrixAndDerivatives(o, m, d);
            double normal[3][4] = {};
            for (std::size_t i = 0; i < 9; ++i) {
                const Span in = writtenSpan(written.values[i], written.decimals[i]);
                const double reach = 0.5 * (in.hi - in.lo);
                const double residual = (in.middle() - m[i]) / reach;
                if (!std::isfinite(residual))
                    return false;
                if (iteration > 0 && std::abs(residual) > 0.9)
                    weight[i] *= 4.0;
                for (std::size_t r = 0; r < 3; ++r) {
                    const double gr = weight[i] * d[moved[r]][i] / reach;
                    for (std::size_t c = 0; c < 3; ++c)
                        normal[r][c] += gr * d[moved[c]][i] / reach;
                    normal[r][3] += gr * residual;
                }
            }
            const double trace = normal[0][0] + normal[1][1] + normal[2][2];
            for (std::size_t k = 0; k < 3; ++k)
                normal[k][k] += 1e-9 * trace + 1e-300;
            // Cramer's rule on the 3 x 3 system.
            const auto det3 = [](double a[3][4], int replaced) {
                const auto at = [&](int r, int c) {
                    return c == replaced ? a[r][3] : a[r][c];
                };
                return at(0, 0) * (at(1, 1) * at(2, 2) - at(1, 2) * at(2, 1))
                    - at(0, 1) * (at(1, 0) * at(2, 2) - at(1, 2) * at(2, 0))
                    + at(0, 2) * (at(1, 0) * at(2, 1) - at(1, 1) * at(2, 0));
            };
            const double det = det3(normal, -1);
            if (!(det != 0.0))
                return false;
            o.pitch += det3(normal, 0) / det;
            o.roll += det3(normal, 1) / det;
            o.scale += det3(normal, 2) / det;
            if (!std::isfinite(o.pitch + o.roll + o.scale))
                return false;
            if (writesAs(o, written)) {
                setOrientation(v, o);
                return true;
            }
        }
        return false;
    }

    // Turns a, the start that the gradiated leg before ends at, onto startHandle (and b onto
    // endHandle when given): the leg before and, gradiated, this one solved again with the
    // turned headings kept, every handle in use left as it is.
    bool turnSharedOntoHandle(Kind kind, std::int64_t s, int n, PathVertex &a, PathVertex &b,
                              const WorldPoint &startHandle, const WorldPoint *endHandle)
    {
        if (!m_before || !isGradiated(m_before->kind))
            return false;
        const std::int64_t e = s + n;
        PathVertex &first = (*m_vertices)[m_before->vertex];
        const WorldPoint firstHandle = bezierHandleOffset(first);
        const WorldPoint wantedEnd = endHandle ? *endHandle : bezierHandleOffset(b);
        double startMagnitude = a.bezierMagnitude;
        double endMagnitude = b.bezierMagnitude;
        const std::array<double, 5> startYaws = headingsOnto(a, startHandle, startMagnitude);
        std::array<double, 5> endYaws {};
        if (endHandle)
            endYaws = headingsOnto(b, *endHandle, endMagnitude);
        const bool gradiated = isGradiated(kind);
        for (std::size_t k = 0; k < startYaws.size(); ++k) {
            std::vector<FrameOrientation> knots {orientationOf(first), orientationOf(a)};
            knots[1].yaw = startYaws[k] + 0.0;
            std::vector<Segment> segments {{m_before->s, m_before->steps, 0}};
            std::vector<bool> free {m_before->startFree, true};
            // This leg's first frame shows a; a gradiated leg's end the frame after it.
            std::int64_t shown = s;
            if (gradiated) {
                knots.push_back(orientationOf(b));
                if (endHandle)
                    knots[2].yaw = endYaws[k] + 0.0;
                segments.push_back({s, n, 1});
                free.push_back(true);
                shown = !m_jointsOnce && e + 1 < m_n ? e + 1 : e;
            }
            // The headings of a and b stay: each is one its handle needs.
            m_pinnedHeadings = 6U;
            const bool found = refineChain(knots, free, segments, shown);
            m_pinnedHeadings = 0;
            if (!found)
                continue;
            PathVertex movedFirst = first;
            PathVertex turnedA = a;
            PathVertex turnedB = b;
            setOrientation(movedFirst, knots[0]);
            setOrientation(turnedA, knots[1]);
            turnedA.bezierMagnitude = startMagnitude;
            if (!sameOffset(bezierHandleOffset(movedFirst), firstHandle))
                continue;
            if (!sameOffset(bezierHandleOffset(turnedA), startHandle)
                && !setHandle(turnedA, startHandle))
                continue;
            if (gradiated) {
                setOrientation(turnedB, knots[2]);
                if (endHandle)
                    turnedB.bezierMagnitude = endMagnitude;
                if (!sameOffset(bezierHandleOffset(turnedB), wantedEnd)
                    && !setHandle(turnedB, wantedEnd))
                    continue;
            } else if (endHandle && !turnOntoHandle(turnedB, *endHandle, [&](PathVertex &t) {
                           return e == m_n - 1 || writesWithYaw(t, frame(nextStart(e)).matrix);
                       })) {
                continue;
            }
            first = movedFirst;
            a = turnedA;
            b = turnedB;
            return true;
        }
        return false;
    }

    // Turns a (when startHandle is given) and b (when endHandle is) onto those handles, the
    // leg of `kind` from s over n steps still writing the orientations of its frames: a's on
    // every frame (and b's on the next leg's first) or, gradiated, the ends solved again with
    // the turned headings kept.
    bool turnOntoHandles(Kind kind, std::int64_t s, int n, PathVertex &a, PathVertex &b,
                         const WorldPoint *startHandle, const WorldPoint *endHandle)
    {
        const std::int64_t e = s + n;
        // A start shown by the gradiated leg arriving turns with that leg solved again.
        if (startHandle && m_state.orientationFixed)
            return turnSharedOntoHandle(kind, s, n, a, b, *startHandle, endHandle);
        if (!isGradiated(kind)) {
            PathVertex turnedA = a;
            PathVertex turnedB = b;
            if (startHandle && !turnOntoHandle(turnedA, *startHandle, [&](PathVertex &t) {
                    return writesWithYaw(t, frame(s).matrix);
                }))
                return false;
            if (endHandle && !turnOntoHandle(turnedB, *endHandle, [&](PathVertex &t) {
                    return e == m_n - 1 || writesWithYaw(t, frame(nextStart(e)).matrix);
                }))
                return false;
            a = turnedA;
            b = turnedB;
            return true;
        }
        const std::int64_t shown = !m_jointsOnce && e + 1 < m_n ? e + 1 : e;
        const WorldPoint fixedStart = bezierHandleOffset(m_state.vertex);
        double startMagnitude = a.bezierMagnitude;
        double endMagnitude = b.bezierMagnitude;
        std::array<double, 5> startYaws {}, endYaws {};
        if (startHandle)
            startYaws = headingsOnto(a, *startHandle, startMagnitude);
        if (endHandle)
            endYaws = headingsOnto(b, *endHandle, endMagnitude);
        for (std::size_t k = 0; k < 5; ++k) {
            FrameOrientation aTry = orientationOf(a);
            FrameOrientation bTry = orientationOf(b);
            // Both headings stay: each is one its handle needs.
            if (startHandle)
                aTry.yaw = startYaws[k] + 0.0;
            if (endHandle)
                bTry.yaw = endYaws[k] + 0.0;
            m_pinnedHeadings = 3U;
            const bool found = refineGradiated(aTry, bTry, !m_state.orientationFixed, s, n, shown);
            m_pinnedHeadings = 0;
            if (!found)
                continue;
            PathVertex turnedA = a;
            PathVertex turnedB = b;
            setOrientation(turnedA, aTry);
            setOrientation(turnedB, bTry);
            if (startHandle)
                turnedA.bezierMagnitude = startMagnitude;
            if (endHandle)
                turnedB.bezierMagnitude = endMagnitude;
            // Every handle the leg uses as it needs it, the free knots' moves included.
            const WorldPoint wantedStart = startHandle ? *startHandle : bezierHandleOffset(a);
            const WorldPoint wantedEnd = endHandle ? *endHandle : bezierHandleOffset(b);
            if (m_state.handleFixed && !sameOffset(bezierHandleOffset(turnedA), fixedStart))
                continue;
            if (!sameOffset(bezierHandleOffset(turnedA), wantedStart)
                && !setHandle(turnedA, wantedStart))
                continue;
            if (!sameOffset(bezierHandleOffset(turnedB), wantedEnd)
                && !setHandle(turnedB, wantedEnd))
                continue;
            a = turnedA;
            b = turnedB;
            return true;
        }
        return false;
    }

    // Steps of the longest run from s whose coordinates k lie on one straight line.
    int straightRun(int kFirst, int kLast) const
    {
        int most = static_cast<int>(std::min<std::int64_t>(m_n - 1 - m_s, 0x7ffffff0));
        int run = most;
        for (int k = kFirst; k <= kLast; ++k) {
            const double a0 = value(m_s, k);
            const double d0 = value(m_s + 1, k) - a0;
            Polygon p;
            const Span start = m_state.ranges[std::size_t(k)];
            const Span next = span(m_s + 1, k);
            p.parallelogram({start.lo - a0, start.hi - a0}, 1.0,
                            {next.lo - a0 - d0, next.hi - a0 - d0});
            int c = 2;
            for (; c <= run; ++c) {
                const Span f = span(m_s + c, k);
                const double at = a0 + c * d0;
                if (!p.clip(1.0, c, f.lo - at, f.hi - at))
                    break;
            }
            run = std::min(run, c - 1);
        }
        return run;
    }

    // Steps of the longest run from s of one matrix.
    int matrixRun() const
    {
        std::int64_t i = m_s + 1;
        while (i < m_n && sameMatrix(i, m_s))
            ++i;
        return static_cast<int>(std::min<std::int64_t>(i - 1 - m_s, 0x7ffffff0));
    }

    // The longest leg from the present start, of the simplest kind among the longest.
    std::optional<LegFit> longestLeg()
    {
        const std::int64_t s = m_s;
        // The leg the script's comments mark.
        if (std::binary_search(m_commented.begin(), m_commented.end(), s)) {
            const auto next = std::upper_bound(m_commented.begin(), m_commented.end(), s);
            std::int64_t e = m_n - 1;
            if (next != m_commented.end())
                e = m_jointsOnce ? *next : *next - 1;
            if (e > s && e - s <= 0x7ffffff0)
                for (const Kind kind :
                     {Kind::Plain, Kind::Gradiated, Kind::Bezier, Kind::GradiatedBezier})
                    if (auto leg = fit(kind, static_cast<int>(e - s)))
                        return leg;
        }
        const int line = straightRun(0, 2);
        const int height = straightRun(1, 1);
        const int same = matrixRun();
        std::optional<LegFit> best;
        const auto consider = [&](Kind kind, int from, int downTo, int tries) {
            for (int n = from; n > downTo && tries > 0; --n) {
                if (!jointAllowed(s + n))
                    continue;
                --tries;
                if (auto leg = fit(kind, n)) {
                    best = leg;
                    return;
                }
            }
        };
        // A plain leg writes its frames with one matrix, the next leg's first with any.
        const int plainMost = std::min(line, m_jointsOnce ? same + 1 : same);
        consider(Kind::Plain, plainMost, 0, 4);
        const auto bestSteps = [&] {
            return best ? best->steps : 0;
        };
        consider(Kind::Gradiated, line, bestSteps(), 3);
        consider(Kind::Bezier, std::min(height, m_jointsOnce ? same + 1 : same), bestSteps(), 8);
        consider(Kind::GradiatedBezier, height, bestSteps(), 4);
        return best;
    }

    const std::vector<ScriptFrame> &m_f;
    std::int64_t m_n;
    bool m_jointsOnce;
    std::unordered_map<std::int64_t, FrameOrientation> m_fits;
    FrameOrientation m_previous {0, 0, 0, 1};
    std::vector<std::int64_t> m_commented;
    // The leg being found: its first frame and start vertex.
    std::int64_t m_s = 0;
    VertexState m_state;
    // The leg found before it (and the one before that): its first frame, Steps, kind, whether
    // its start's orientation was its own to choose, and its start vertex in the folded path.
    struct LegBefore
    {
        std::int64_t s = 0;
        int steps = 0;
        Kind kind = Kind::Plain;
        bool startFree = false;
        std::size_t vertex = 0;
    };
    std::optional<LegBefore> m_before, m_beforeBefore;
    // The knots of a chain whose yaw stays where it is (the heading of a Bézier handle), a bit
    // each.
    mutable unsigned m_pinnedHeadings = 0;
    // The intervals of the written matrix elements of the chain being solved, by frame from
    // its first.
    mutable std::vector<ElementSpans> m_elementSpans;
    // Buffers of the gradiated legs' linear programme, kept from leg to leg.
    mutable std::vector<std::array<double, MostUnknowns>> m_rows, m_keptRows;
    mutable std::vector<double> m_bounds, m_keptBounds, m_tableau;
    mutable std::vector<bool> m_chosen;
    // Legs (first frame, Steps) not to take again, and those whose frames the last fold missed.
    std::set<std::pair<std::int64_t, int>> m_refused;
    std::vector<std::pair<std::int64_t, int>> m_missed;
    std::vector<PathVertex> *m_vertices = nullptr;

    // How a vertex's position is taken from the values its legs allow.
    enum class Placing { Simplest, Middle, Widened };
    // Places leg j's start (its end placed) as `how` says within the values that write the leg's
    // frames; the leg's frames it then does not write.
    std::int64_t placeStart(std::vector<PathVertex> &v,
                            const std::vector<std::array<Span, 3>> &ranges,
                            const std::vector<std::int64_t> &starts, std::size_t j, Placing how);
    Polygon m_polygon;

public:
    // The positions of the legs' vertices, chosen from the last back, and the frames of each leg
    // that its export does not write again.
    std::int64_t choosePositions(std::vector<PathVertex> &vertices,
                                 const std::vector<std::array<Span, 3>> &ranges,
                                 const std::vector<std::int64_t> &starts);
};

std::int64_t Folder::placeStart(std::vector<PathVertex> &v,
                                const std::vector<std::array<Span, 3>> &ranges,
                                const std::vector<std::int64_t> &starts, std::size_t j, Placing how)
{
    PathVertex &a = v[j];
    const PathVertex &b = v[j + 1];
    const std::int64_t s = starts[j];
    const int n = a.steps;
    Polygon &p = m_polygon;
    std::array<Span, 3> choices;
    for (int k = 0; k < 3; ++k) {
        const double bk = k == 0 ? b.x : k == 1 ? b.y : b.z;
        const Span startRange = ranges[j][std::size_t(k)];
        double a0 = 0.0, d0 = 0.0;
        Span u {1.0, 0.0};
        if (a.isBezier && k != 1) {
            const WorldPoint ha = bezierHandleOffset(a);
            const WorldPoint hb = bezierHandleOffset(b);
            if (bezierPolygon(p, s, n, k, startRange, k == 0 ? ha.x : ha.z, k == 0 ? hb.x : hb.z,
                              a0, d0))
                u = p.along(0.0, bk - d0);
        } else if (straightPolygon(p, s, n, k, startRange, a0, d0)) {
            u = p.along(1.0 / n, (bk - a0) / n - d0);
        }
        Span values {a0 + u.lo, a0 + u.hi};
        values = values.meet(startRange);
        choices[std::size_t(k)] = values.empty() ? startRange : values;
    }
    // The value of fewest places of the choices widened by their width (where the frames
    // leave only a sliver, the linear model of the leg places it a rounding error off the
    // values that write them: whole numbers, say), that of the choices, or their middle.
    for (int k = 0; k < 3; ++k) {
        const Span &c = choices[std::size_t(k)];
        double chosen = 0.0;
        if (how == Placing::Middle) {
            chosen = c.middle();
        } else if (how == Placing::Simplest) {
            chosen = simplestWithin(c);
        } else {
            const Span written = span(s, k);
            const double widen = std::max(c.hi - c.lo, 1e-9 * (written.hi - written.lo));
            chosen = simplestWithin({c.lo - widen, c.hi + widen});
        }
        (k == 0 ? a.x : k == 1 ? a.y : a.z) = chosen;
    }
    const LegSampler sampler(a, b);
    const std::int64_t count = writtenFrames(s, n);
    std::int64_t off = 0;
    LegFrameWalker walker(sampler);
    for (std::int64_t c = 0; c < count; ++c, walker.next()) {
        const FramePosition pos = walker.position();
        const ScriptFrame &f = frame(s + c);
        if (!writesAs(pos.x, f.x, f.xDecimals) || !writesAs(pos.y, f.y, f.yDecimals)
            || !writesAs(pos.z, f.z, f.zDecimals)) {
            ++off;
        }
    }
    return off;
}

std::int64_t Folder::choosePositions(std::vector<PathVertex> &v,
                                     const std::vector<std::array<Span, 3>> &ranges,
                                     const std::vector<std::int64_t> &starts)
{
    const std::size_t last = v.size() - 1;
    const auto placeLast = [&](Placing how) {
        for (int k = 0; k < 3; ++k) {
            const Span &c = ranges[last][std::size_t(k)];
            const double chosen = how == Placing::Simplest ? simplestWithin(c)
                : how == Placing::Middle
                ? c.middle()
                : simplestWithin({c.lo - (c.hi - c.lo), c.hi + (c.hi - c.lo)});
            (k == 0 ? v[last].x : k == 1 ? v[last].y : v[last].z) = chosen;
        }
    };
    constexpr Placing order[3] = {Placing::Simplest, Placing::Middle, Placing::Widened};
    // The placing each vertex took, by index into order.
    std::vector<int> taken(v.size(), 0);
    placeLast(order[0]);
    std::int64_t wrong = 0;
    for (std::size_t j = last; j-- > 0;) {
        std::int64_t off = 0;
        for (int k = 0; k < 3; ++k) {
            off = placeStart(v, ranges, starts, j, order[k]);
            taken[j] = k;
            if (off == 0)
                break;
        }
        // The leg after chose its start without knowing this leg: another of its placings
        // that still writes its frames may let this one write its own.
        if (off > 0) {
            const std::size_t next = j + 1;
            const int before = taken[next];
            for (int k = before + 1; k < 3 && off > 0; ++k) {
                if (next == last) {
                    placeLast(order[k]);
                } else if (placeStart(v, ranges, starts, next, order[k]) != 0) {
                    continue;
                }
                taken[next] = k;
                for (int h = 0; h < 3; ++h) {
                    off = placeStart(v, ranges, starts, j, order[h]);
                    taken[j] = h;
                    if (off == 0)
                        break;
                }
            }
            if (off > 0) {
                // As it was; this leg's frames are missed.
                taken[next] = before;
                if (next == last)
                    placeLast(order[before]);
                else
                    placeStart(v, ranges, starts, next, order[before]);
                off = placeStart(v, ranges, starts, j, order[0]);
                taken[j] = 0;
                for (int h = 1; h < 3 && off > 0; ++h) {
                    off = placeStart(v, ranges, starts, j, order[h]);
                    taken[j] = h;
                }
            }
        }
        if (off > 0) {
            m_missed.push_back({starts[j], v[j].steps});
            // Its start lies where the leg before ends, which may then have none that writes
            // its frames as well (a leg of one step cannot be refused): refolded, either goes.
            if (j > 0)
                m_missed.push_back({starts[j - 1], v[j - 1].steps});
        }
        wrong += off;
    }
    return wrong;
}

std::optional<FoldedPath> Folder::fold()
{
    std::optional<FoldedPath> folded;
    for (int attempt = 0; attempt < 8; ++attempt) {
        m_missed.clear();
        folded = foldOnce();
        if (!folded || folded->framesNotReproduced == 0 || m_missed.empty())
            break;
        m_refused.insert(m_missed.begin(), m_missed.end());
    }
    return folded;
}

std::optional<FoldedPath> Folder::foldOnce()
{
    FoldedPath out;
    out.jointsOnce = m_jointsOnce;
    if (m_n == 0)
        return out;
    std::vector<PathVertex> &v = out.vertices;
    m_vertices = &v;
    m_before.reset();
    m_beforeBefore.reset();
    m_state = VertexState();
    setOrientation(m_state.vertex, fitAt(0));
    m_state.vertex.steps = 1;
    for (int k = 0; k < 3; ++k)
        m_state.ranges[std::size_t(k)] = span(0, k);
    std::vector<std::array<Span, 3>> ranges;
    std::vector<std::int64_t> starts;
    if (m_n == 1) {
        v.push_back(m_state.vertex);
        ranges.push_back(m_state.ranges);
        choosePositions(v, ranges, starts);
        return out;
    }
    std::int64_t notReproduced = 0;
    m_s = 0;
    while (m_s < m_n - 1) {
        std::optional<LegFit> leg = longestLeg();
        if (!leg) {
            // Written twice, a joint needs its frame again; no leg ends here.
            if (!m_jointsOnce)
                return std::nullopt;
            // Written once, a leg of one step writes its first frame only (but at the end).
            const std::int64_t e = m_s + 1;
            LegFit one;
            one.kind = e == m_n - 1 && !sameMatrix(m_s, e) ? Kind::Gradiated : Kind::Plain;
            one.end = e;
            one.steps = 1;
            one.start = m_state.vertex;
            one.start.steps = 1;
            one.start.isBezier = false;
            one.start.gradiated = one.kind == Kind::Gradiated;
            one.endVertex = PathVertex();
            one.endVertex.steps = 1;
            setOrientation(one.endVertex, fitAt(e));
            for (int k = 0; k < 3; ++k)
                one.endRanges[std::size_t(k)] = span(e, k);
            if (!writesAs(orientationOf(one.start), frame(m_s).matrix))
                ++notReproduced;
            if (one.kind == Kind::Gradiated
                && !writesAs(orientationOf(one.endVertex), frame(e).matrix))
                ++notReproduced;
            leg = one;
        }
        v.push_back(leg->start);
        ranges.push_back(m_state.ranges);
        starts.push_back(m_s);
        m_beforeBefore = m_before;
        m_before = LegBefore {m_s, leg->steps, leg->kind, !m_state.orientationFixed, v.size() - 1};
        switch (leg->kind) {
        case Kind::Plain:
            ++out.straightLegs;
            break;
        case Kind::Gradiated:
            ++out.gradiatedLegs;
            break;
        default:
            ++out.bezierLegs;
            break;
        }
        VertexState next;
        next.vertex = leg->endVertex;
        next.vertex.steps = 1;
        next.vertex.isBezier = false;
        next.vertex.gradiated = false;
        next.ranges = leg->endRanges;
        next.orientationFixed = isGradiated(leg->kind);
        next.handleFixed = isBezier(leg->kind);
        m_state = next;
        if (leg->end == m_n - 1)
            break;
        m_s = nextStart(leg->end);
    }
    v.push_back(m_state.vertex);
    ranges.push_back(m_state.ranges);
    notReproduced += choosePositions(v, ranges, starts);
    out.framesNotReproduced = notReproduced;
    return out;
}

// The path with a vertex at every frame, written with each joint once: each leg of one step
// writes its first frame, the frame's own values.
FoldedPath everyFrameAVertex(const std::vector<ScriptFrame> &frames)
{
    FoldedPath out;
    out.jointsOnce = true;
    FrameOrientation previous {0, 0, 0, 1};
    for (const ScriptFrame &f : frames) {
        const OrientationFit fit = fitOrientation(f.matrix, previous);
        previous = fit.reproduced ? typedOrientation(fit.orientation, f.matrix) : fit.orientation;
        PathVertex v;
        v.x = f.x;
        v.y = f.y;
        v.z = f.z;
        setOrientation(v, previous);
        v.steps = 1;
        out.vertices.push_back(v);
        if (!fit.reproduced || !writesAs(f.x, f.x, f.xDecimals) || !writesAs(f.y, f.y, f.yDecimals)
            || !writesAs(f.z, f.z, f.zDecimals))
            ++out.framesNotReproduced;
    }
    if (out.vertices.size() > 1)
        out.straightLegs = static_cast<int>(out.vertices.size()) - 1;
    return out;
}

} // namespace

FoldedPath foldFrames(const std::vector<ScriptFrame> &frames)
{
    // A script written with each joint twice repeats the position of the frame before each leg
    // comment: that way of writing is tried first, and kept when it writes every frame again (it
    // then has the fewest legs: written once, every joint would take a leg more).
    bool twiceLikely = true;
    bool commented = false;
    for (std::size_t i = 1; i < frames.size(); ++i) {
        if (!frames[i].legStarts)
            continue;
        commented = true;
        const ScriptFrame &a = frames[i - 1];
        const ScriptFrame &b = frames[i];
        if (a.x != b.x || a.y != b.y || a.z != b.z) {
            twiceLikely = false;
            break;
        }
    }
    const bool onceFirst = commented && !twiceLikely;
    std::optional<FoldedPath> first = Folder(frames, onceFirst).fold();
    if (first && first->framesNotReproduced == 0)
        return *first;
    std::optional<FoldedPath> second = Folder(frames, !onceFirst).fold();
    // Written once, frames always fold, so one of the two is there; else a vertex at every frame.
    if (!first || !second) {
        if (first)
            return *first;
        if (second)
            return *second;
        return everyFrameAVertex(frames);
    }
    const auto better = [](const FoldedPath &a, const FoldedPath &b) {
        if (a.framesNotReproduced != b.framesNotReproduced)
            return a.framesNotReproduced < b.framesNotReproduced;
        return a.vertices.size() < b.vertices.size();
    };
    const FoldedPath &best = better(*second, *first) ? *second : *first;
    if (best.framesNotReproduced == 0)
        return best;
    FoldedPath each = everyFrameAVertex(frames);
    return better(each, best) ? each : best;
}

} // namespace kinora
