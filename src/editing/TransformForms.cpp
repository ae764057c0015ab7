/*
 * Turns the texts of the X, Y and Z edits into numbers and applies the chosen command to the path.
 * Each edit handler stores its text and converts it through EditChange(); the buttons then set
 * Accepted, without which the Apply functions leave the document alone.
 */
#include "editing/TransformForms.h"

#include "common/Error.h"
#include "editing/PathTransforms.h"
#include "exchange/NumberText.h"

#include <cmath>

namespace kinora {

double ConvertXYZValue(const QString &text)
{
    // NaN is refused along with too large a magnitude, because the negated comparison below is
    // true for it.
    const double value = StrToFloatLenient(text);
    // An infinity from a number beyond double's range is an overflow too.
    if (!(std::fabs(value) <= XYZValueLimit))
        throw Error(FloatingPointOverflow);
    return value;
}

QString XYZCaption(XYZCommand command)
{
    switch (command) {
    case XYZCommand::Rotate:
        return QStringLiteral("Rotate VUE");
    case XYZCommand::Scale:
        return QStringLiteral("Scale VUE");
    case XYZCommand::Translate:
        return QStringLiteral("Translate VUE");
    }
    return QString();
}

const QString &XYZFormModel::EditText(int edit) const
{
    // The index is signed, so both ends are checked before it is converted to an unsigned one.
    if (edit < 0 || edit >= static_cast<int>(m_texts.size()))
        throw Error(ListIndexOutOfBounds);
    return m_texts[static_cast<std::size_t>(edit)];
}

void XYZFormModel::EditChange(int edit, const QString &text, double &value)
{
    // `edit` is not checked here; the three handlers pass 0, 1 and 2. The text is stored before
    // the conversion, so when that throws, the edit shows what was typed and `value` keeps its old
    // number.
    m_texts[static_cast<std::size_t>(edit)] = text;
    value = ConvertXYZValue(text);
}

void XYZFormModel::FormShow()
{
    // Going through the handlers sets text and value together. The start is 0 for every command,
    // Scale included.
    const QString zero = QStringLiteral("0");
    Edit1Change(zero);
    Edit2Change(zero);
    Edit3Change(zero);
}

void XYZFormModel::Edit1Change(const QString &text)
{
    EditChange(0, text, ValueX);
}

void XYZFormModel::Edit2Change(const QString &text)
{
    EditChange(1, text, ValueY);
}

void XYZFormModel::Edit3Change(const QString &text)
{
    EditChange(2, text, ValueZ);
}

void XYZFormModel::Button1Click()
{
    Accepted = true;
}

void XYZFormModel::Button2Click()
{
    // Clears the numbers as well as the flag, while the texts stay until the next FormShow().
    Accepted = false;
    ValueX = 0.0;
    ValueY = 0.0;
    ValueZ = 0.0;
}

bool ApplyXYZCommand(PathDocument &document, XYZCommand command, const XYZFormModel &form)
{
    if (!form.Accepted)
        return false;
    switch (command) {
    case XYZCommand::Rotate:
        RotatePath(document, form.ValueX, form.ValueY, form.ValueZ);
        break;
    case XYZCommand::Scale:
        ScalePath(document, form.ValueX, form.ValueY, form.ValueZ);
        break;
    case XYZCommand::Translate:
        TranslatePath(document, form.ValueX, form.ValueY, form.ValueZ);
        break;
    }
    // True means that an accepted form was carried out, not that a coordinate changed.
    return true;
}

QString MirrorFormModel::BoxCaption(int box)
{
    switch (box) {
    case 0:
        return QStringLiteral("Mirror X Coordinates (Flip)");
    case 1:
        return QStringLiteral("Mirror Y Coordinates (Flip)");
    case 2:
        return QStringLiteral("Mirror Z Coordinates (Flip)");
    }
    // Box numbers other than 0 to 2 throw, whereas XYZCaption() answers an unknown command with an
    // empty text.
    throw Error(ListIndexOutOfBounds);
}

void MirrorFormModel::FormShow()
{
    X = false;
    Y = false;
    Z = false;
}

bool ApplyMirrorCommand(PathDocument &document, const MirrorFormModel &form)
{
    if (!form.Accepted)
        return false;
    // An accepted form with no box ticked still gets here and returns true.
    MirrorPath(document, form.X, form.Y, form.Z);
    return true;
}

} // namespace kinora
