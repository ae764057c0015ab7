#include "settings/FileHive.h"
#include "settings/PathKey.h"

#include "settings/RegFileText.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QStandardPaths>
#include <QThread>

namespace kinora {

namespace {

// How long a change waits for another process to finish its own.
constexpr int WriteLockTimeoutMs = 20000;
// How long a read waits; after that it reads without the lock (a read-only folder allows none).
constexpr int ReadLockTimeoutMs = 5000;

// Takes the lock, trying again every few milliseconds until `timeoutMs` have passed.
// QLockFile::tryLock(timeout) doubles its pause after each try, up to seconds: while other
// processes keep changing the file, a waiter that sleeps that long seldom finds the lock free and
// its change fails though the lock was free most of the time.
bool takeLock(QLockFile &lock, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        if (lock.tryLock(0))
            return true;
        // No use waiting when the lock cannot be made at all (a read-only folder).
        if (lock.error() != QLockFile::LockFailedError || deadline.hasExpired())
            return false;
        QThread::msleep(2 + QRandomGenerator::global()->bounded(8));
    }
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

bool FileHive::load(HiveTree &tree)
{
    tree.clear();
    if (!QFileInfo::exists(m_path))
        return true;
    // Taken so that no change replaces the file while it is open (which Windows refuses).
    QLockFile lock(m_path + QStringLiteral(".lock"));
    const bool locked = takeLock(lock, ReadLockTimeoutMs);
    QString reason;
    switch (readFile(tree, reason)) {
    case FileState::Read:
        return true;
    case FileState::Unreadable:
        return false;
    case FileState::Unparsable:
        if (locked)
            setAside(reason);
        else
            warn(QStringLiteral("the settings file %1 cannot be read (%2); the settings start "
                                "empty")
                     .arg(QDir::toNativeSeparators(m_path), reason));
        tree.clear();
        return true;
    }
    return false;
}

bool FileHive::modify(const std::function<bool(HiveTree &)> &change)
{
    const QFileInfo info(m_path);
    if (!QDir().mkpath(info.absolutePath()))
        return false;
    QLockFile lock(m_path + QStringLiteral(".lock"));
    if (!takeLock(lock, WriteLockTimeoutMs))
        return false;

    HiveTree tree;
    QString reason;
    switch (readFile(tree, reason)) {
    case FileState::Read:
        break;
    case FileState::Unreadable:
        return false;
    case FileState::Unparsable:
        if (!setAside(reason))
            return false;
        tree.clear();
        break;
    }
    if (!change(tree))
        return true;

    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray text = formatRegFile(tree);
    if (file.write(text) != text.size())
        return false;
    return file.commit();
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
        HiveTree tree;
        // A file that cannot be read hands out the key all the same: reading its values then
        // reports the failure instead of pretending that nothing is stored.
        if (load(tree) && !tree.keyExists(full))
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
    HiveTree tree;
    if (load(tree) && !tree.keyExists(full))
        return true;
    return modify([&](HiveTree &t) { return t.removeKey(full); });
}

ReadStatus FileHive::readValue(const QString &fullKeyPath, const QString &name,
                               RegistryValue &value)
{
    HiveTree tree;
    if (!load(tree))
        return ReadStatus::Failed;
    const RegistryValue *stored = tree.value(fullKeyPath, name);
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
