#include "editing/TransformCommand.h"

#include "common/Angles.h"
#include "common/PortableMath.h"
#include "editing/PathTransforms.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <memory>

namespace kinora {

namespace {

QString stepTextOf(TransformKind kind)
{
    switch (kind) {
    case TransformKind::Rotate:
        return QStringLiteral("Rotate Path");
    case TransformKind::Scale:
        return QStringLiteral("Scale Path");
    case TransformKind::Translate:
        break;
    }
    return QStringLiteral("Translate Path");
}

// The correction from `computed` to `exact`: the difference of their bit patterns, folded so
// that small differences of either sign are small numbers.
std::uint64_t correction(double exact, double computed)
{
    // Unsigned subtraction wraps, so a computed value above the exact one gives a usable
    // difference as well.
    const std::uint64_t d
        = std::bit_cast<std::uint64_t>(exact) - std::bit_cast<std::uint64_t>(computed);
    const auto s = static_cast<std::int64_t>(d);
    // s >> 63 is 0 or all ones, which moves the sign into the lowest bit: d = 1 becomes 2, d = -1
    // becomes 1 and 0 stays 0. Unfolded, -1 would take all eight bytes.
    return (d << 1) ^ static_cast<std::uint64_t>(s >> 63);
}

double corrected(double computed, std::uint64_t folded)
{
    // The second operand is 0 for an even `folded` and all ones for an odd one, so 2 gives d = 1
    // and 1 gives d = -1. The addition below wraps just as the subtraction in correction() did.
    const std::uint64_t d = (folded >> 1) ^ (~(folded & 1) + 1);
    return std::bit_cast<double>(std::bit_cast<std::uint64_t>(computed) + d);
}

// Without a branch on zero, which is as common a correction as any other (counting the leading
// zeros of 0 takes one where the processor has no instruction for it).
int byteLength(std::uint64_t value)
{
    return (64 + 7 - std::countl_zero(value | 1)) / 8 * static_cast<int>(value != 0);
}

// Writes the length low bytes of c at out, which has room for eight, and returns their end.
std::uint8_t *putCorrection(std::uint8_t *out, std::uint64_t c, int length)
{
    if constexpr (std::endian::native == std::endian::little) {
        // All eight bytes, of which the next correction overwrites those past its length: no
        // branch on lengths that vary from one coordinate to the next.
        std::memcpy(out, &c, sizeof c);
        return out + length;
    } else {
        for (int b = 0; b < length; ++b, c >>= 8)
            *out++ = static_cast<std::uint8_t>(c & 0xFF);
        return out;
    }
}

// The old position computed back from one a rotation about centre turned, t the turns' cosines
// and sines: the three turns taken back in the opposite order, Y (X-Z plane), X (Y-Z), Z (X-Y).
// One out-of-line copy serves the step as it is done and as it is undone: inlined into the two
// loops, an optimising compiler gave the same source other bits in each (as PathRotation::turn).
template<typename Centre, typename Turns>
[[gnu::noinline]] void rotateBack(double &x, double &y, double &z, const Centre &centre,
                                  const Turns &t)
{
    double px = x - centre.x;
    double py = y - centre.y;
    double pz = z - centre.z;
    double nx = t.cy * px + t.sy * pz;
    double nz = t.cy * pz - t.sy * px;
    px = nx;
    pz = nz;
    double ny = t.cx * py - t.sx * pz;
    nz = t.sx * py + t.cx * pz;
    py = ny;
    pz = nz;
    nx = t.cz * px - t.sz * py;
    ny = t.sz * px + t.cz * py;
    x = nx + centre.x;
    y = ny + centre.y;
    z = pz + centre.z;
}

} // namespace

TransformCommand::TransformCommand(TransformKind kind, const TransformValues &values)
    : DocumentCommand(stepTextOf(kind))
    , m_kind(kind)
    , m_values(values)
{ }

TransformCommand::TransformCommand(const MirrorAxes &axes)
    : DocumentCommand(QStringLiteral("Mirror Path"))
    , m_mirror(true)
    , m_axes(axes)
{ }

TransformCommand::TransformCommand(TransformKind kind, const TransformValues &values,
                                   const TransformScope &scope)
    : TransformCommand(kind, values)
{
    m_scope = scope;
}

TransformCommand::TransformCommand(const MirrorAxes &axes, const TransformScope &scope)
    : TransformCommand(axes)
{
    m_scope = scope;
}

void TransformCommand::transform(PathDocument &document) const
{
    if (!m_scope.isPlain()) {
        if (m_mirror) {
            mirrorPath(document, m_axes.x, m_axes.y, m_axes.z, m_scope);
            return;
        }
        switch (m_kind) {
        case TransformKind::Rotate:
            rotatePath(document, m_values.x, m_values.y, m_values.z, m_scope);
            break;
        case TransformKind::Scale:
            scalePath(document, m_values.x, m_values.y, m_values.z, m_scope);
            break;
        case TransformKind::Translate:
            translatePath(document, m_values.x, m_values.y, m_values.z, m_scope);
            break;
        }
        return;
    }
    if (m_mirror)
        applyMirror(document, m_axes);
    else
        applyTransform(document, m_kind, m_values);
}

TransformCommand::Turns TransformCommand::turns() const
{
    if (m_mirror || m_kind != TransformKind::Rotate)
        return {};
    return {
        portable::cos(m_values.x * DegreesToRadians), portable::sin(m_values.x * DegreesToRadians),
        portable::cos(m_values.y * DegreesToRadians), portable::sin(m_values.y * DegreesToRadians),
        portable::cos(m_values.z * DegreesToRadians), portable::sin(m_values.z * DegreesToRadians)};
}

void TransformCommand::inverse(double &x, double &y, double &z, const Turns &t) const
{
    if (m_mirror) {
        if (m_axes.x)
            x = -x;
        if (m_axes.y)
            y = -y;
        if (m_axes.z)
            z = -z;
        return;
    }
    switch (m_kind) {
    case TransformKind::Translate:
        x -= m_values.x;
        y -= m_values.y;
        z -= m_values.z;
        return;
    case TransformKind::Scale:
        x = (x - m_centre.x) / m_values.x + m_centre.x;
        y = (y - m_centre.y) / m_values.y + m_centre.y;
        z = (z - m_centre.z) / m_values.z + m_centre.z;
        return;
    case TransformKind::Rotate:
        break;
    }
    rotateBack(x, y, z, m_centre, t);
}

void TransformCommand::apply(PathDocument &document)
{
    if (!m_scope.isPlain()) {
        // Checked and kept before anything is written.
        if (m_scope.vertices)
            checkVertexSet(document, *m_scope.vertices);
        std::vector<PathVertex> before;
        if (m_scope.vertices) {
            before.reserve(m_scope.vertices->size());
            for (const int i : *m_scope.vertices)
                before.push_back(document.vertex(i));
        } else {
            before = document.vertexList();
        }
        transform(document);
        m_before = std::move(before);
        return;
    }
    if (m_encoded || m_mirror) {
        // Done before: the path is exactly as it was then, so the same corrections hold.
        transform(document);
        return;
    }
    if (!m_mirror && m_kind == TransformKind::Rotate) {
        applyRotation(document);
    } else {
        applyKeepingCorrections(document);
    }
    m_corrections.shrink_to_fit();
    m_encoded = true;
}

// The corrections of one vertex: how far each coordinate computed back lies from the old one.
inline void TransformCommand::encodeCorrections(std::size_t vertex, const double (&before)[3],
                                                const double (&back)[3], std::size_t &used)
{
    if (m_corrections.size() - used < std::size_t(3) * 8)
        m_corrections.resize(2 * m_corrections.size() + std::size_t(3) * 8);
    std::uint8_t *out = m_corrections.data() + used;
    for (std::size_t axis = 0; axis < 3; ++axis) {
        const std::size_t n = vertex * 3 + axis;
        const std::uint64_t c = correction(before[axis], back[axis]);
        const int length = byteLength(c);
        m_lengths[n / 2] |= static_cast<std::uint8_t>(length << (n % 2 * 4));
        out = putCorrection(out, c, length);
    }
    used = static_cast<std::size_t>(out - m_corrections.data());
}

void TransformCommand::startCorrections(std::size_t vertices)
{
    m_lengths.assign((vertices * 3 + 1) / 2 + 1, 0);
    // Most corrections take a byte or none; the buffer grows when longer ones fill it.
    m_corrections.resize(vertices * 3 + std::size_t(3) * 8);
}

// A rotation turns each vertex as rotatePath() does and takes its corrections at once, in one
// pass over the path.
void TransformCommand::applyRotation(PathDocument &document)
{
    const PathBounds bounds = computePathBounds(document);
    m_centre = {bounds.centreX(), bounds.centreY(), bounds.centreZ()};
    const PathRotation rotation(bounds, m_values.x, m_values.y, m_values.z);
    const Turns t = turns();
    std::vector<PathVertex> &list = document.mutableVertexList();
    startCorrections(list.size());
    // Local pointers, which the compiler need not reload after every byte written.
    std::uint8_t *const lengths = m_lengths.data();
    std::uint8_t *out = m_corrections.data();
    std::uint8_t *room = out + m_corrections.size();
    for (std::size_t i = 0; i < list.size(); ++i) {
        PathVertex &v = list[i];
        const double before[3] = {v.x, v.y, v.z};
        rotation.turn(v.x, v.y, v.z);
        double back[3] = {v.x, v.y, v.z};
        rotateBack(back[0], back[1], back[2], m_centre, t);
        if (room - out < std::ptrdiff_t(3) * 8) {
            const std::size_t used = static_cast<std::size_t>(out - m_corrections.data());
            m_corrections.resize(2 * m_corrections.size() + std::size_t(3) * 8);
            out = m_corrections.data() + used;
            room = m_corrections.data() + m_corrections.size();
        }
        // The three lengths, two to a byte, from the nibble of coordinate 3i on.
        unsigned packed = 0;
        for (std::size_t axis = 0; axis < 3; ++axis) {
            std::uint64_t c = correction(before[axis], back[axis]);
            const int length = byteLength(c);
            packed |= unsigned(length) << (4 * axis);
            out = putCorrection(out, c, length);
        }
        const std::size_t n = 3 * i;
        packed <<= n % 2 * 4;
        lengths[n / 2] |= static_cast<std::uint8_t>(packed & 0xFF);
        lengths[n / 2 + 1] |= static_cast<std::uint8_t>(packed >> 8); // a spare byte at the end
    }
    m_corrections.resize(static_cast<std::size_t>(out - m_corrections.data()));
}

void TransformCommand::applyKeepingCorrections(PathDocument &document)
{
    const std::vector<PathVertex> &list = document.vertexList();
    std::vector<double> before;
    before.reserve(list.size() * 3);
    for (const PathVertex &v : list) {
        before.push_back(v.x);
        before.push_back(v.y);
        before.push_back(v.z);
    }
    const PathBounds bounds = computePathBounds(document);
    m_centre = {bounds.centreX(), bounds.centreY(), bounds.centreZ()};
    transform(document);

    const Turns t = turns();
    startCorrections(list.size());
    std::size_t used = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        double back[3] = {list[i].x, list[i].y, list[i].z};
        inverse(back[0], back[1], back[2], t);
        const double old[3] = {before[3 * i], before[3 * i + 1], before[3 * i + 2]};
        encodeCorrections(i, old, back, used);
    }
    m_corrections.resize(used);
}

void TransformCommand::revert(PathDocument &document)
{
    std::vector<PathVertex> &list = document.mutableVertexList();
    if (!m_scope.isPlain()) {
        if (!m_scope.vertices) {
            list = m_before;
            return;
        }
        for (std::size_t k = 0; k < m_before.size(); ++k)
            list[static_cast<std::size_t>((*m_scope.vertices)[k])] = m_before[k];
        return;
    }
    const Turns t = turns();
    if (m_mirror) {
        for (PathVertex &v : list)
            inverse(v.x, v.y, v.z, t);
        return;
    }
    std::size_t next = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        PathVertex &v = list[i];
        double back[3] = {v.x, v.y, v.z};
        inverse(back[0], back[1], back[2], t);
        for (std::size_t axis = 0; axis < 3; ++axis) {
            const std::size_t n = i * 3 + axis;
            const int length = (m_lengths[n / 2] >> (n % 2 * 4)) & 0xF;
            std::uint64_t c = 0;
            for (int b = 0; b < length; ++b)
                c |= std::uint64_t(m_corrections[next++]) << (8 * b);
            back[axis] = corrected(back[axis], c);
        }
        v.x = back[0];
        v.y = back[1];
        v.z = back[2];
    }
}

std::size_t TransformCommand::byteSize() const
{
    return sizeof(*this) + m_lengths.capacity() + m_corrections.capacity()
        + m_before.capacity() * sizeof(PathVertex)
        + (m_scope.vertices ? m_scope.vertices->capacity() * sizeof(int) : 0) + selectionBytes();
}

} // namespace kinora
