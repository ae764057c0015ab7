#pragma once

#include <QToolButton>

namespace kinora {

// A flat picture button: it shows its picture (and its caption, when it has one), raises its
// border only under the pointer, shows its hint on hover and greys out when disabled. A latching
// button stays down after a click until the next click.
class ToolbarButton : public QToolButton
{
    Q_OBJECT

public:
    // `name` is the objectName; `picture` a resource path (":/kinora/new.svg") or empty for a
    // caption-only button.
    ToolbarButton(const QString &name, const QString &picture, const QString &caption,
                  const QString &hint, QWidget *parent);

    // A latching button is checkable: isChecked() tells whether it is down.
    void setLatching(bool latching) { setCheckable(latching); }
};

} // namespace kinora
