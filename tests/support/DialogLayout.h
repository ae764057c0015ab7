#pragma once

#include <QCoreApplication>
#include <QDebug>
#include <QDialog>
#include <QList>
#include <QWidget>

namespace kinora::test {

// True when every control the dialog shows lies inside it and overlaps no other; each fault
// is logged by its names.
inline bool laidOutWhole(QDialog &dialog)
{
    dialog.show();
    QCoreApplication::processEvents();
    QList<QWidget *> shown;
    for (QWidget *child : dialog.findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (child->isVisibleTo(&dialog) && !child->isWindow())
            shown << child;
    bool whole = true;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const QRect r = shown[i]->geometry();
        if (!dialog.rect().contains(r)) {
            qWarning() << shown[i]->objectName() << r << "lies outside" << dialog.rect();
            whole = false;
        }
        for (qsizetype j = i + 1; j < shown.size(); ++j)
            if (r.intersects(shown[j]->geometry())) {
                qWarning() << shown[i]->objectName() << r << "overlaps" << shown[j]->objectName()
                           << shown[j]->geometry();
                whole = false;
            }
    }
    dialog.hide();
    return whole;
}

} // namespace kinora::test
