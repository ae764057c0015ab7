#pragma once

#include <QList>
#include <QString>

class QAction;

namespace kinora {

// Gives each named command of the windows its tooltip (its name, with its key) and its status
// tip (a sentence on what it does), by the action's object name. Returns the object names of the
// actions it has no words for (none, in a finished window).
QStringList describeActions(const QList<QAction *> &actions);

} // namespace kinora
