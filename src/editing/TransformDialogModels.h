#pragma once

#include "document/PathDocument.h"

#include <QString>

#include <array>

namespace kinora {

// The largest magnitude the dialog's values may take: that of a 6-byte real,
// (2 - 2^-39) * 2^126, about 1.7e38. Values are kept in full double precision.
inline constexpr double XYZValueLimit = (2.0 - 0x1p-39) * 0x1p126;
inline constexpr const char *FloatingPointOverflow = "Floating point overflow";

// The number typed into one of the dialog's edits: the lenient decimal conversion (malformed
// text gives what its well-formed prefix reads, an empty text 0). A magnitude beyond
// XYZValueLimit throws "Floating point overflow".
double convertXyzValue(const QString &text);

enum class TransformKind { Rotate, Scale, Translate };

// "Rotate VUE", "Scale VUE" or "Translate VUE".
QString xyzCaption(TransformKind command);

// The values of the dialog TransformValuesDialog that Rotate, Scale and Translate share. The window shows
// Caption and the three texts and calls the handlers; each value always equals the conversion
// of its edit's text. The window's close box counts as Cancel.
class TransformValuesModel
{
public:
    QString caption;
    double valueX = 0.0;
    double valueY = 0.0;
    double valueZ = 0.0;
    bool accepted = false;

    // Text of Edit1, Edit2 and Edit3.
    const QString &editText(int edit) const;

    // Each edit's text becomes "0", and so each value 0.
    void formShow();
    // The text of Edit1, Edit2 or Edit3 changed. On "Floating point overflow" the text stays as
    // typed, the value keeps what it held and the error is thrown.
    void edit1Change(const QString &text);
    void edit2Change(const QString &text);
    void edit3Change(const QString &text);
    // OK: Accepted. Cancel: not accepted, every value 0.
    void button1Click();
    void button2Click();

private:
    void editChange(int edit, const QString &text, double &value);

    std::array<QString, 3> m_texts;
};

// Runs the accepted dialog's command on the document: RotatePath, ScalePath or TranslatePath
// with (ValueX, ValueY, ValueZ). Returns whether anything was done (and a repaint is due).
bool applyXyzCommand(PathDocument &document, TransformKind command, const TransformValuesModel &form);

inline constexpr const char *MirrorCaption = "Mirror VUE";

// The dialog MirrorDialog: three check boxes X, Y and Z. The window's close box counts as Cancel.
class MirrorModel
{
public:
    // Captions of the check boxes X, Y and Z.
    static QString boxCaption(int box);

    bool x = false;
    bool y = false;
    bool z = false;
    bool accepted = false;

    void formShow(); // clears all three boxes
    void oKbClick() { accepted = true; }
    void cancelClick() { accepted = false; }
};

// MirrorPath with the boxes' states when the dialog was accepted.
bool applyMirrorCommand(PathDocument &document, const MirrorModel &form);

} // namespace kinora
