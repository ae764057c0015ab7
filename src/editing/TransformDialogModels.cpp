#include "editing/TransformDialogModels.h"

#include "common/Error.h"
#include "editing/PathTransforms.h"
#include "common/NumberText.h"

#include <cmath>

namespace kinora {

double convertXyzValue(const QString &text)
{
    const double value = strToFloatLenient(text);
    // An infinity from a number beyond double's range is an overflow too.
    if (!(std::fabs(value) <= XYZValueLimit))
        throw Error(FloatingPointOverflow);
    return value;
}

QString xyzCaption(TransformKind command)
{
    switch (command) {
    case TransformKind::Rotate:
        return QStringLiteral("Rotate VUE");
    case TransformKind::Scale:
        return QStringLiteral("Scale VUE");
    case TransformKind::Translate:
        return QStringLiteral("Translate VUE");
    }
    return QString();
}

const QString &TransformValuesModel::editText(int edit) const
{
    if (edit < 0 || edit >= static_cast<int>(m_texts.size()))
        throw Error(ListIndexOutOfBounds);
    return m_texts[static_cast<std::size_t>(edit)];
}

void TransformValuesModel::editChange(int edit, const QString &text, double &value)
{
    m_texts[static_cast<std::size_t>(edit)] = text;
    value = convertXyzValue(text);
}

void TransformValuesModel::formShow()
{
    const QString zero = QStringLiteral("0");
    edit1Change(zero);
    edit2Change(zero);
    edit3Change(zero);
}

void TransformValuesModel::edit1Change(const QString &text)
{
    editChange(0, text, valueX);
}

void TransformValuesModel::edit2Change(const QString &text)
{
    editChange(1, text, valueY);
}

void TransformValuesModel::edit3Change(const QString &text)
{
    editChange(2, text, valueZ);
}

void TransformValuesModel::button1Click()
{
    accepted = true;
}

void TransformValuesModel::button2Click()
{
    accepted = false;
    valueX = 0.0;
    valueY = 0.0;
    valueZ = 0.0;
}

bool applyXyzCommand(PathDocument &document, TransformKind command, const TransformValuesModel &form)
{
    if (!form.accepted)
        return false;
    switch (command) {
    case TransformKind::Rotate:
        rotatePath(document, form.valueX, form.valueY, form.valueZ);
        break;
    case TransformKind::Scale:
        scalePath(document, form.valueX, form.valueY, form.valueZ);
        break;
    case TransformKind::Translate:
        translatePath(document, form.valueX, form.valueY, form.valueZ);
        break;
    }
    return true;
}

QString MirrorModel::boxCaption(int box)
{
    switch (box) {
    case 0:
        return QStringLiteral("Mirror X Coordinates (Flip)");
    case 1:
        return QStringLiteral("Mirror Y Coordinates (Flip)");
    case 2:
        return QStringLiteral("Mirror Z Coordinates (Flip)");
    }
    throw Error(ListIndexOutOfBounds);
}

void MirrorModel::formShow()
{
    x = false;
    y = false;
    z = false;
}

bool applyMirrorCommand(PathDocument &document, const MirrorModel &form)
{
    if (!form.accepted)
        return false;
    mirrorPath(document, form.x, form.y, form.z);
    return true;
}

} // namespace kinora
