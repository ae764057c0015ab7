/*
 * Sets up a tool button once, at construction. The picture is tested before the caption, so a
 * button without a picture is drawn as text only, even when its caption is empty too.
 */
#include "app/ToolbarButton.h"

#include <QIcon>

namespace kinora {

ToolbarButton::ToolbarButton(const QString &name, const QString &picture, const QString &caption,
                             const QString &hint, QWidget *parent)
    : QToolButton(parent)
{
    setObjectName(name);
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    if (!picture.isEmpty())
        setIcon(QIcon(picture));
    setText(caption);
    setToolTip(hint);
    if (picture.isEmpty())
        setToolButtonStyle(Qt::ToolButtonTextOnly);
    else if (caption.isEmpty())
        setToolButtonStyle(Qt::ToolButtonIconOnly);
    else
        setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
}

} // namespace kinora
