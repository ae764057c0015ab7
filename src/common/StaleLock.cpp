/*
 * Judges a lock file from its size, its times and the host it names, and tests separately whether
 * a file can be written beside it. Both functions return a text, where empty means nothing was
 * found.
 */
#include "common/StaleLock.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>
#include <QTemporaryFile>

namespace kinora {

QString staleLockReason(QLockFile &lock, const QString &lockPath, qint64 otherHostAgeMs,
                        const QDateTime &lastAlive)
{
    const QFileInfo info(lockPath);
    if (!info.exists())
        return QString();
    // Negative when the file's time lies ahead of this clock; such a lock counts as fresh.
    const qint64 age = info.lastModified().msecsTo(QDateTime::currentDateTime());
    const QString shown = QDir::toNativeSeparators(lockPath);
    if (info.size() == 0) {
        if (age <= EmptyLockAgeMs)
            return QString();
        return QStringLiteral("the lock file %1 is empty and %2 s old: no process holds it")
            .arg(shown)
            .arg(age / 1000);
    }
    qint64 pid = 0;
    QString host;
    QString application;
    // A lock 600 s old whose holder gave a sign of life 20 s ago has been quiet for 20 s.
    const qint64 quiet = lastAlive.isValid() && lastAlive > info.lastModified()
        ? lastAlive.msecsTo(QDateTime::currentDateTime())
        : age;
    // Without a readable host name the lock may still be held, as it may when quiet exactly equals
    // the limit.
    if (otherHostAgeMs < 0 || !lock.getLockInfo(&pid, &host, &application) || host.isEmpty()
        || host == QSysInfo::machineHostName() || quiet <= otherHostAgeMs)
        return QString();
    return QStringLiteral("the lock file %1 was left by process %2 on host %3, quiet for %4 s")
        .arg(shown)
        .arg(pid)
        .arg(host)
        .arg(quiet / 1000);
}

QString lockFileFailure(const QString &lockPath)
{
    // What QLockFile writes: a process number, a name and a host.
    QTemporaryFile probe(lockPath + QStringLiteral(".XXXXXX"));
    if (!probe.open())
        return probe.errorString();
    const QByteArray contents = QByteArray::number(QCoreApplication::applicationPid())
        + "\nkinora\n" + QSysInfo::machineHostName().toUtf8() + "\n";
    // write() may only fill the buffer, so a full disk can first show at flush().
    if (probe.write(contents) != contents.size() || !probe.flush())
        return probe.errorString();
    return QString();
}

} // namespace kinora
