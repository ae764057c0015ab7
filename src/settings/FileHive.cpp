#include "settings/FileHive.h"
#include "settings/PathKey.h"

#include "common/Error.h"
#include "common/SaveFile.h"
#include "common/StaleLock.h"
#include "settings/RegFileText.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QSysInfo>
#include <QThread>

#include <algorithm>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace kinora {

namespace {

// How long a change waits for another process to finish its own.
constexpr int WriteLockTimeoutMs = 20000;
// How long a read waits; after that it reads without the lock (a read-only folder allows none).
constexpr int ReadLockTimeoutMs = 5000;
// A change holds the lock for milliseconds. A lock of another host (whose process cannot be
// asked about) that is older than this has been left behind by a process that died.
constexpr qint64 ForeignLockAgeMs = 3000;
// How often a waiting process looks at who holds the lock.
constexpr int LockPollMs = 500;

// The system's reason, or what QLockFile knows when making a file there works after all.
QString lockFailureText(const QString &lockPath)
{
    const QString reason = lockFileFailure(lockPath);
    return reason.isEmpty() ? QStringLiteral("the reason is unknown") : reason;
}

} // namespace

FileHive::FileHive()
    : FileHive(defaultPath())
{ }

FileHive::FileHive(const QString &filePath)
    : m_path(filePath)
{ }

QString FileHive::defaultPath()
{
    QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (config.isEmpty())
        config = QDir::homePath() + QStringLiteral("/.config");
    return config + QStringLiteral("/Kinora/registry.reg");
}

QString FileHive::location() const
{
    return QDir::toNativeSeparators(m_path);
}

FileHive::Stamp FileHive::stamp() const
{
    Stamp s;
#ifndef _WIN32
    struct stat st;
    if (::stat(QFile::encodeName(m_path).constData(), &st) != 0)
        return s;
    s.exists = true;
    s.size = static_cast<qint64>(st.st_size);
#if defined(__APPLE__)
    s.modified = qint64(st.st_mtimespec.tv_sec) * 1000000000 + st.st_mtimespec.tv_nsec;
#else
    s.modified = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
#endif
    s.fileNumber = static_cast<quint64>(st.st_ino);
#else
    const QFileInfo info(m_path);
    if (!info.exists())
        return s;
    s.exists = true;
    s.size = info.size();
    s.modified = info.lastModified().toMSecsSinceEpoch();
#endif
    return s;
}

FileHive::FileState FileHive::readFile(HiveTree &tree, QString &reason) const
{
    tree.clear();
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (!QFileInfo::exists(m_path))
            return FileState::Read;
        reason = file.errorString();
        return FileState::Unreadable;
    }
    const QByteArray text = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        reason = file.errorString();
        return FileState::Unreadable;
    }
    reason = parseRegFile(text, tree);
    return reason.isEmpty() ? FileState::Read : FileState::Unparsable;
}

void FileHive::warn(const QString &text)
{
    if (m_warned)
        return;
    m_warned = true;
    qWarning("Kinora: %s", qPrintable(text));
}

// QLockFile::tryLock(timeout) doubles its pause after each try, up to seconds: while other
// processes keep changing the file, a waiter that sleeps that long seldom finds the lock free and
// its change fails though the lock was free most of the time. So the lock is tried every few
// milliseconds, and whether another host left it is asked every LockPollMs.
bool FileHive::takeLock(QLockFile &lock, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    QDeadlineTimer nextStaleCheck(0);
    for (;;) {
        if (lock.tryLock(0))
            return true;
        // No use waiting when the lock cannot be made at all (a read-only folder).
        if (lock.error() != QLockFile::LockFailedError)
            return false;
        if (!nextStaleCheck.hasExpired()) {
            if (deadline.hasExpired())
                return false;
            QThread::msleep(2 + QRandomGenerator::global()->bounded(8));
            continue;
        }
        nextStaleCheck.setRemainingTime(LockPollMs);
        // A lock of this host with a process in it is QLockFile's to judge: it asks whether the
        // process still runs.
        const QString stale
            = staleLockReason(lock, m_path + QStringLiteral(".lock"), ForeignLockAgeMs);
        if (!stale.isEmpty() && lock.removeStaleLockFile()) {
            qWarning("Kinora: %s",
                     qPrintable(stale + QStringLiteral("; it is taken as stale and removed")));
            continue;
        }
        if (deadline.hasExpired())
            return false;
        QThread::msleep(2 + QRandomGenerator::global()->bounded(8));
    }
}

bool FileHive::setAside(const QString &reason)
{
    QString bad = m_path + QStringLiteral(".bad");
    for (int n = 1; QFileInfo::exists(bad); ++n)
        bad = m_path + QStringLiteral(".bad.") + QString::number(n);
    if (!QFile::rename(m_path, bad)) {
        warn(QStringLiteral("the settings file %1 cannot be read (%2) and cannot be set aside; "
                            "the settings start empty")
                 .arg(QDir::toNativeSeparators(m_path), reason));
        return false;
    }
    m_warned = false;
    warn(QStringLiteral("the settings file %1 cannot be read (%2); it was kept as %3 and the "
                        "settings start empty")
             .arg(QDir::toNativeSeparators(m_path), reason, QDir::toNativeSeparators(bad)));
    return true;
}

const HiveTree *FileHive::load()
{
    if (m_cached && stamp() == m_stamp)
        return &m_tree;
    m_cached = false;
    if (!QFileInfo::exists(m_path)) {
        m_tree.clear();
        return &m_tree;
    }
    // Taken so that no change replaces the file while it is open (which Windows refuses).
    QLockFile lock(m_path + QStringLiteral(".lock"));
    const bool locked = takeLock(lock, ReadLockTimeoutMs);
    // Taken before the reading: a change made meanwhile then only costs another reading.
    const Stamp before = stamp();
    QString reason;
    switch (readFile(m_tree, reason)) {
    case FileState::Read:
        // Without the lock (a folder where none can be made) the reading is kept only when the
        // file did not change meanwhile.
        m_stamp = before;
        m_cached = locked || stamp() == before;
        return &m_tree;
    case FileState::Unreadable:
        m_tree.clear();
        return nullptr;
    case FileState::Unparsable:
        if (locked)
            setAside(reason);
        else
            warn(QStringLiteral("the settings file %1 cannot be read (%2); the settings start "
                                "empty")
                     .arg(QDir::toNativeSeparators(m_path), reason));
        m_tree.clear();
        return &m_tree;
    }
    return nullptr;
}

bool FileHive::modify(const std::function<bool(HiveTree &)> &change)
{
    const QFileInfo info(m_path);
    if (!QDir().mkpath(info.absolutePath()))
        return false;
    QLockFile lock(m_path + QStringLiteral(".lock"));
    if (!takeLock(lock, WriteLockTimeoutMs)) {
        m_warned = false;
        warn(lock.error() == QLockFile::LockFailedError
                 ? QStringLiteral("the settings file %1 stays locked by another process")
                       .arg(QDir::toNativeSeparators(m_path))
                 : QStringLiteral("the settings file %1 cannot be changed: its lock file %2 "
                                  "cannot be made (%3)")
                       .arg(QDir::toNativeSeparators(m_path),
                            QDir::toNativeSeparators(m_path + QStringLiteral(".lock")),
                            lockFailureText(m_path + QStringLiteral(".lock"))));
        return false;
    }

    // Under the lock nobody else changes the file: an unchanged stamp means the copy in memory
    // is the file's contents.
    if (!m_cached || stamp() != m_stamp) {
        m_cached = false;
        QString reason;
        switch (readFile(m_tree, reason)) {
        case FileState::Read:
            break;
        case FileState::Unreadable:
            m_tree.clear();
            return false;
        case FileState::Unparsable:
            if (!setAside(reason))
                return false;
            m_tree.clear();
            break;
        }
        m_stamp = stamp();
        m_cached = true;
    }
    HiveTree changed = m_tree;
    if (!change(changed))
        return true;

    try {
        SaveFile file(m_path);
        const QByteArray text = formatRegFile(changed);
        file.write(text.constData(), text.size());
        file.commit();
    } catch (const Error &e) {
        // The old file stays as it was, and so does the copy of it.
        m_warned = false;
        warn(QStringLiteral("the settings could not be written: %1").arg(e.message()));
        return false;
    }
    m_tree = std::move(changed);
    m_stamp = stamp();
    return true;
}

std::unique_ptr<RegistryKey> FileHive::openKey(RootKey root, const QString &path, bool create)
{
    const QString relative = normalizeKeyPath(path);
    if (!HiveTree::isValidKeyPath(relative))
        return nullptr;
    const QString full = HiveTree::fullPath(root, relative);
    if (create) {
        const bool ok = modify([&](HiveTree &tree) {
            if (tree.keyExists(full))
                return false;
            tree.ensureKey(full);
            return true;
        });
        if (!ok)
            return nullptr;
    } else {
        // A file that cannot be read hands out the key all the same: reading its values then
        // reports the failure instead of pretending that nothing is stored.
        const HiveTree *tree = load();
        if (tree && !tree->keyExists(full))
            return nullptr;
    }
    return std::make_unique<PathKey<FileHive>>(*this, full);
}

bool FileHive::deleteKey(RootKey root, const QString &path)
{
    const QString relative = normalizeKeyPath(path);
    if (relative.isEmpty())
        return false; // a root cannot be deleted
    if (!HiveTree::isValidKeyPath(relative))
        return true; // such a key cannot exist
    const QString full = HiveTree::fullPath(root, relative);
    const HiveTree *tree = load();
    if (tree && !tree->keyExists(full))
        return true;
    return modify([&](HiveTree &t) { return t.removeKey(full); });
}

ReadStatus FileHive::readValue(const QString &fullKeyPath, const QString &name,
                               RegistryValue &value)
{
    const HiveTree *tree = load();
    if (!tree)
        return ReadStatus::Failed;
    const RegistryValue *stored = tree->value(fullKeyPath, name);
    if (!stored)
        return ReadStatus::Missing;
    value = *stored;
    return ReadStatus::Ok;
}

bool FileHive::writeValue(const QString &fullKeyPath, const QString &name,
                          const RegistryValue &value)
{
    if (!HiveTree::isValidValueName(name))
        return false;
    return modify([&](HiveTree &tree) { return tree.setValue(fullKeyPath, name, value); });
}

} // namespace kinora
