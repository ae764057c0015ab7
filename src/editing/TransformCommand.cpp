#include "editing/TransformCommand.h"

#include "common/Angles.h"
#include "common/PortableMath.h"
#include "editing/PathTransforms.h"

#include <bit>
#include <cmath>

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
    const std::uint64_t d
        = std::bit_cast<std::uint64_t>(exact) - std::bit_cast<std::uint64_t>(computed);
    const auto s = static_cast<std::int64_t>(d);
    return (d << 1) ^ static_cast<std::uint64_t>(s >> 63);
}

double corrected(double computed, std::uint64_t folded)
{
    const std::uint64_t d = (folded >> 1) ^ (~(folded & 1) + 1);
    return std::bit_cast<double>(std::bit_cast<std::uint64_t>(computed) + d);
}

int byteLength(std::uint64_t value)
{
    return value == 0 ? 0 : (64 - std::countl_zero(value) + 7) / 8;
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

void TransformCommand::inverse(double &x, double &y, double &z) const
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
    // The three turns taken back in the opposite order: Y (X-Z plane), X (Y-Z), Z (X-Y).
    const double cx = portable::cos(m_values.x * DegreesToRadians);
    const double sx = portable::sin(m_values.x * DegreesToRadians);
    const double cy = portable::cos(m_values.y * DegreesToRadians);
    const double sy = portable::sin(m_values.y * DegreesToRadians);
    const double cz = portable::cos(m_values.z * DegreesToRadians);
    const double sz = portable::sin(m_values.z * DegreesToRadians);
    double px = x - m_centre.x;
    double py = y - m_centre.y;
    double pz = z - m_centre.z;
    double nx = cy * px + sy * pz;
    double nz = cy * pz - sy * px;
    px = nx;
    pz = nz;
    double ny = cx * py - sx * pz;
    nz = sx * py + cx * pz;
    py = ny;
    pz = nz;
    nx = cz * px - sz * py;
    ny = sz * px + cz * py;
    x = nx + m_centre.x;
    y = ny + m_centre.y;
    z = pz + m_centre.z;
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

    m_lengths.assign((before.size() + 1) / 2, 0);
    m_corrections.clear();
    for (std::size_t i = 0; i < list.size(); ++i) {
        double back[3] = {list[i].x, list[i].y, list[i].z};
        inverse(back[0], back[1], back[2]);
        for (std::size_t axis = 0; axis < 3; ++axis) {
            const std::size_t n = i * 3 + axis;
            std::uint64_t c = correction(before[n], back[axis]);
            const int length = byteLength(c);
            m_lengths[n / 2] |= static_cast<std::uint8_t>(length << (n % 2 * 4));
            for (int b = 0; b < length; ++b, c >>= 8)
                m_corrections.push_back(static_cast<std::uint8_t>(c & 0xFF));
        }
    }
    m_lengths.shrink_to_fit();
    m_corrections.shrink_to_fit();
    m_encoded = true;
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
    if (m_mirror) {
        for (PathVertex &v : list)
            inverse(v.x, v.y, v.z);
        return;
    }
    std::size_t next = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        PathVertex &v = list[i];
        double back[3] = {v.x, v.y, v.z};
        inverse(back[0], back[1], back[2]);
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
        + (m_scope.vertices ? m_scope.vertices->capacity() * sizeof(int) : 0);
}

} // namespace kinora
