#pragma once

#include <QDateTime>
#include <QString>

class QLockFile;

namespace kinora {

// A lock file that QLockFile cannot judge on its own. QLockFile asks whether the process named in
// the lock still runs, which it can only do on this host, and takes a lock without a process
// (an empty file: its maker died between creating and writing it) for held until its stale
// time. These are no one's:
// - an empty lock older than EmptyLockAgeMs;
// - a lock of another host older than otherHostAgeMs (never when negative), counted from
//   lastAlive instead when that is later (the holder's latest sign of life).
inline constexpr qint64 EmptyLockAgeMs = 5000;

// Why the lock at lockPath, which `lock` failed to take, is stale ("the lock file F is empty and
// 12 s old"), or an empty text while it may still be held.
QString staleLockReason(QLockFile &lock, const QString &lockPath, qint64 otherHostAgeMs,
                        const QDateTime &lastAlive = QDateTime());

// The operating system's reason a lock file cannot be made where lockPath lies ("No space left
// on device", "Permission denied"), found by making and removing a file beside it; an empty text
// when that works.
QString lockFileFailure(const QString &lockPath);

} // namespace kinora
