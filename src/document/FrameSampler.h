#pragma once

#include "document/LegGeometry.h"
#include "document/PathVertex.h"
#include "document/VertexSequence.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace kinora {

// The frames of a path: what the VUE export writes, one transform line per frame, and what a
// preview plays. A leg from A to B has frames c = 0 ... A.Steps (none for negative Steps); its
// kind and interpolation come from A's IsBezier and Gradiated flags:
//   straight: X, Y and Z linear;   Bézier: X and Z on the curve, Y linear;
//   gradiated: Pitch, Yaw, Roll and Scale linear;   otherwise those of A on every frame.
// A one-vertex path has a single frame, the vertex itself. A leg of 0 steps, which the export
// refuses, has one frame: A.

struct FramePosition
{
    double x = 0.0;
    double y = 0.0; // height
    double z = 0.0;
};

struct FrameOrientation
{
    double pitch = 0.0; // degrees
    double yaw = 0.0;
    double roll = 0.0;
    double scale = 0.0;
};

struct PathFrame
{
    std::int64_t index = 0; // over the whole path, from 0
    int leg = 0; // from 1; 0 for the single frame of a one-vertex path
    int legFrame = 0; // c, from 0 within the leg
    FramePosition position;
    FrameOrientation orientation;
};

struct FrameOptions
{
    // "Write each joint once": a leg followed by a leg with frames leaves out its last frame,
    // which the next leg's first frame repeats (at the joint vertex, with its orientation), so
    // the object does not stand still for a frame at every interior vertex.
    bool jointsOnce = false;
};

// Frames written for the leg from a to b; after is the vertex that follows b (nullptr when b is
// the last).
std::int64_t legFramesWritten(const PathVertex &a, const PathVertex &b, const PathVertex *after,
                              FrameOptions options);

// The scaled rotation matrix that the export writes for a frame, its nine elements row by row:
// scale times Rz(yaw) Ry(-roll) Rx(-pitch), angles in degrees, from the portable sines.
std::array<double, 9> transformMatrix(double pitch, double yaw, double roll, double scale);

// The numbers of every frame of one leg, each computed exactly as the export writes it.
class LegSampler
{
public:
    // The kind that A's IsBezier and Gradiated flags choose.
    LegSampler(const PathVertex &a, const PathVertex &b);
    // The given kind, whatever A's flags say.
    LegSampler(const PathVertex &a, const PathVertex &b, bool bezier, bool gradiated);

    int steps() const { return m_steps; }
    // Steps + 1; none for negative Steps; 1 for 0 steps.
    std::int64_t frameCount() const;
    bool isBezier() const { return m_bezier; }
    bool isGradiated() const { return m_gradiated; }

    // Frame c's orientation and scale (those of A when the leg is not gradiated).
    FrameOrientation orientation(int c) const;
    // Frame c's position, t being the Bézier parameter of that frame (unused on straight legs).
    FramePosition position(int c, double t) const;
    // The same at any frame, the parameter found without walking the frames before it.
    FramePosition position(int c) const;

private:
    int m_steps;
    bool m_bezier;
    bool m_gradiated;
    LegStep m_x, m_y, m_z;
    LegStep m_pitch, m_yaw, m_roll, m_scale;
    FrameOrientation m_fixed;
    BezierControlPoints m_control {};

    friend class LegFrameWalker;
};

// Walks the frames of one leg in order as the export does: the Bézier parameter starts at 0 and
// grows by 1 / Steps after every frame.
class LegFrameWalker
{
public:
    // From frame first (0 ... Steps) on.
    explicit LegFrameWalker(const LegSampler &leg, int first = 0);
    LegFrameWalker(LegSampler &&, int = 0) = delete; // it keeps a reference

    int legFrame() const { return m_c; }
    FramePosition position() const { return m_leg.position(m_c, m_t.t()); }
    FrameOrientation orientation() const { return m_leg.orientation(m_c); }
    void next()
    {
        ++m_c;
        m_t.advance();
    }

private:
    const LegSampler &m_leg;
    int m_c;
    BezierParameter m_t;
};

// Random access to the frames of a whole path: a prefix sum of the legs' frame counts finds the
// leg of frame i by binary search, O(log legs); no list of frames is built. The sampler reads
// the vertex list it was made from: make a new one after any change of the path.
class FrameSampler
{
public:
    explicit FrameSampler(const std::vector<PathVertex> &vertices, FrameOptions options = {});
    FrameSampler(std::vector<PathVertex> &&, FrameOptions = {}) = delete; // it keeps a reference

    std::int64_t frameCount() const;
    int legCount() const { return static_cast<int>(m_ends.size()); }
    // Frames written for leg (from 1) and the index of its first one.
    std::int64_t legFrameCount(int leg) const;
    std::int64_t firstFrameOfLeg(int leg) const;
    // Frame index (0 ... frameCount() - 1); throws "List index out of bounds" for another.
    PathFrame frame(std::int64_t index) const;

    // Hands frames first ... first + count - 1 to visit in order, walking each leg as the export
    // does; the range must lie within 0 ... frameCount(), else "List index out of bounds".
    void visitFrames(std::int64_t first, std::int64_t count,
                     const std::function<void(const PathFrame &)> &visit) const;

    // Frames of leg (from 1) of vertices with these options, without a sampler.
    static std::int64_t legFrameCount(const std::vector<PathVertex> &vertices, int leg,
                                      FrameOptions options);

private:
    void checkLeg(int leg) const;
    // Index into the legs (leg - 1) of the leg frame index belongs to.
    std::size_t legIndexOf(std::int64_t index) const;

    const std::vector<PathVertex> &m_vertices;
    std::vector<std::int64_t> m_ends; // frames of legs 1 ... k + 1
};

// The frames of a path read vertex by vertex (see FrameSampler): their number, and each frame in
// order, walked as the export does. Both go through the sequence from its start. visitLeg, when
// given, hears of every leg (from 1) and its first vertex before the leg's frames, if any.
std::int64_t frameCountOf(VertexSequence &vertices, FrameOptions options = {});
void visitFramesOf(VertexSequence &vertices, FrameOptions options,
                   const std::function<void(const PathFrame &)> &visit,
                   const std::function<void(std::int64_t leg, const PathVertex &first)> &visitLeg
                   = {});

} // namespace kinora
