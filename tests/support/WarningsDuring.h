#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>

namespace kinora::test {

// The messages Qt's logging (qWarning and the like) gets while f runs.
inline QStringList warningsDuring(const std::function<void()> &f)
{
    static QStringList *seen = nullptr;
    QStringList messages;
    seen = &messages;
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext &, const QString &text) { *seen << text; });
    f();
    qInstallMessageHandler(previous);
    seen = nullptr;
    return messages;
}

} // namespace kinora::test
