/*
 * Keeps what the transform and mirror dialogs hold and hands it to the path functions. start()
 * clears the last use and then sends the neutral texts through setText(), which is also the way
 * typed text becomes a value. applyTransform() and applyMirror() take plain values and do not look
 * at isAccepted(), so checking it is up to the caller.
 */
#include "editing/TransformDialogModels.h"

#include "common/Error.h"
#include "common/NumberText.h"
#include "editing/PathTransforms.h"

#include <cmath>

namespace kinora {

namespace {

// An Axis that came from an integer may lie outside the enumeration.
std::size_t axisIndex(Axis axis)
{
    // A negative value turns into a very large unsigned one, so the single comparison below
    // refuses both ends.
    const auto index = static_cast<std::size_t>(axis);
    if (index >= static_cast<std::size_t>(AxisCount))
        throw Error(ListIndexOutOfBounds);
    return index;
}

} // namespace

double transformValueFromText(const QString &text)
{
    // The test below is a negated <= rather than a >, so NaN, which fails every ordered
    // comparison, is refused too.
    const double value = strToFloatLenient(text);
    // An infinity from a number beyond double's range is an overflow too.
    if (!(std::fabs(value) <= TransformValueLimit))
        throw Error(FloatingPointOverflow);
    return value;
}

QString transformCaption(TransformKind kind)
{
    switch (kind) {
    case TransformKind::Rotate:
        return QStringLiteral("Rotate VUE");
    case TransformKind::Scale:
        return QStringLiteral("Scale VUE");
    case TransformKind::Translate:
        return QStringLiteral("Translate VUE");
    }
    // Reached only by a value outside the enumeration.
    return QString();
}

void TransformValuesModel::start(TransformKind kind)
{
    // The order counts: resetToNeutral() reads m_kind, and cancel() zeroes the values, so run last
    // it would leave Scale with the texts "1" but factors of 0.
    m_kind = kind;
    cancel();
    resetToNeutral();
}

QString TransformValuesModel::neutralText(TransformKind kind)
{
    return kind == TransformKind::Scale ? QStringLiteral("1") : QStringLiteral("0");
}

void TransformValuesModel::resetToNeutral()
{
    const QString neutral = neutralText(m_kind);
    setText(Axis::X, neutral);
    setText(Axis::Y, neutral);
    setText(Axis::Z, neutral);
}

bool TransformValuesModel::readsAsNumber(Axis axis) const
{
    const QByteArray text = m_texts[axisIndex(axis)].trimmed().toLatin1();
    // Without this an empty text would pass, its length 0 matching a number of length 0.
    if (text.isEmpty())
        return false;
    // The number must span the whole text: "12ab" converts leniently to 12 but does not count as a
    // number here.
    return wellFormedNumberLength(std::string_view(text.constData(), std::size_t(text.size())))
        == std::size_t(text.size());
}

bool TransformValuesModel::allReadAsNumbers() const
{
    return readsAsNumber(Axis::X) && readsAsNumber(Axis::Y) && readsAsNumber(Axis::Z);
}

const QString &TransformValuesModel::text(Axis axis) const
{
    return m_texts[axisIndex(axis)];
}

// Unlike resetToNeutral() this ignores the kind, so for Scale it sets factors of 0, not 1.
void TransformValuesModel::resetToZero()
{
    const QString zero = QStringLiteral("0");
    setText(Axis::X, zero);
    setText(Axis::Y, zero);
    setText(Axis::Z, zero);
}

void TransformValuesModel::setText(Axis axis, const QString &text)
{
    // Checked first, so a bad axis throws before the text or value is touched.
    const std::size_t index = axisIndex(axis);
    m_texts[index] = text;
    // Throws for "2e38", for instance, which is beyond the limit of about 1.7e38; the assignment
    // below is then never reached.
    const double value = transformValueFromText(text);
    double *values[AxisCount] = {&m_values.x, &m_values.y, &m_values.z};
    *values[index] = value;
}

void TransformValuesModel::cancel()
{
    // The texts stay as they are; start() fills them again.
    m_accepted = false;
    m_values = TransformValues();
}

void applyTransform(PathDocument &document, TransformKind kind, const TransformValues &values)
{
    switch (kind) {
    case TransformKind::Rotate:
        rotatePath(document, values.x, values.y, values.z);
        break;
    case TransformKind::Scale:
        scalePath(document, values.x, values.y, values.z);
        break;
    case TransformKind::Translate:
        translatePath(document, values.x, values.y, values.z);
        break;
    }
}

QString MirrorModel::axisCaption(Axis axis)
{
    switch (axis) {
    case Axis::X:
        return QStringLiteral("Mirror X Coordinates (Flip)");
    case Axis::Y:
        return QStringLiteral("Mirror Y Coordinates (Flip)");
    case Axis::Z:
        return QStringLiteral("Mirror Z Coordinates (Flip)");
    }
    throw Error(ListIndexOutOfBounds);
}

bool MirrorModel::isChecked(Axis axis) const
{
    // The order of the flags must match the enumeration, here and in setChecked().
    const bool checked[AxisCount] = {m_axes.x, m_axes.y, m_axes.z};
    return checked[axisIndex(axis)];
}

void MirrorModel::setChecked(Axis axis, bool checked)
{
    bool *flags[AxisCount] = {&m_axes.x, &m_axes.y, &m_axes.z};
    *flags[axisIndex(axis)] = checked;
}

void applyMirror(PathDocument &document, const MirrorAxes &axes)
{
    mirrorPath(document, axes.x, axes.y, axes.z);
}

} // namespace kinora
