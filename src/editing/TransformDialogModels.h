#pragma once

#include "document/PathDocument.h"

#include <QString>

#include <array>

namespace kinora {

// The largest magnitude a transform value may take: that of a 6-byte real, (2 - 2^-39) * 2^126,
// about 1.7e38. Values are kept in full double precision.
inline constexpr double TransformValueLimit = (2.0 - 0x1p-39) * 0x1p126;
inline constexpr const char *FloatingPointOverflow = "Floating point overflow";

// The number typed for one transform value: the lenient decimal conversion (malformed text gives
// what its well-formed prefix reads, an empty text 0), so that typing never stops at a half-typed
// number. A magnitude beyond TransformValueLimit throws "Floating point overflow".
double transformValueFromText(const QString &text);

enum class Axis { X, Y, Z };
inline constexpr int AxisCount = 3;

enum class TransformKind { Rotate, Scale, Translate };

// "Rotate VUE", "Scale VUE" or "Translate VUE".
QString transformCaption(TransformKind kind);

// What Rotate, Scale and Translate are given: angles in degrees, factors or offsets.
struct TransformValues
{
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

// The numbers of the dialog that Rotate, Scale and Translate share. Each value always equals the
// conversion of its text, so what the user sees is what is applied. A close that is neither OK
// nor Cancel counts as Cancel.
class TransformValuesModel
{
public:
    TransformKind kind() const { return m_kind; }
    QString caption() const { return transformCaption(m_kind); }
    // Starts a use of the dialog for `kind`: not accepted, every text the operation's neutral
    // value (see neutralText()).
    void start(TransformKind kind);
    // The value that leaves the path as it is: "1" for Scale, "0" for Rotate and Translate.
    static QString neutralText(TransformKind kind);
    // Every text becomes the neutral value of the current kind.
    void resetToNeutral();
    // Whether the text of `axis` reads as a number in full (blanks around it allowed); OK is
    // allowed only while all three do.
    bool readsAsNumber(Axis axis) const;
    bool allReadAsNumbers() const;

    const QString &text(Axis axis) const;
    const TransformValues &values() const { return m_values; }
    bool isAccepted() const { return m_accepted; }

    // Every text becomes "0", and so every value 0.
    void resetToZero();
    // The text of one value changed. On "Floating point overflow" the text stays as typed, the
    // value keeps what it held and the error is thrown.
    void setText(Axis axis, const QString &text);
    void accept() { m_accepted = true; }
    // Nothing is accepted and every value is 0, so a cancelled use leaves nothing to apply.
    void cancel();

private:
    TransformKind m_kind = TransformKind::Rotate;
    std::array<QString, AxisCount> m_texts;
    TransformValues m_values;
    bool m_accepted = false;
};

// Rotates, scales or translates the whole path by `values`.
void applyTransform(PathDocument &document, TransformKind kind, const TransformValues &values);

inline constexpr const char *MirrorCaption = "Mirror VUE";

// Which coordinates Mirror flips.
struct MirrorAxes
{
    bool x = false;
    bool y = false;
    bool z = false;
};

// The Mirror dialog's three check boxes. A close that is neither OK nor Cancel counts as Cancel.
class MirrorModel
{
public:
    // The caption of the check box of `axis`.
    static QString axisCaption(Axis axis);

    const MirrorAxes &axes() const { return m_axes; }
    bool isChecked(Axis axis) const;
    bool isAccepted() const { return m_accepted; }

    // Every use starts with no coordinate chosen.
    void clear() { m_axes = MirrorAxes(); }
    void setChecked(Axis axis, bool checked);
    void accept() { m_accepted = true; }
    void cancel() { m_accepted = false; }

private:
    MirrorAxes m_axes;
    bool m_accepted = false;
};

// Flips the chosen coordinates of the whole path through the world origin.
void applyMirror(PathDocument &document, const MirrorAxes &axes);

} // namespace kinora
