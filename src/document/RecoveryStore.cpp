#include "document/RecoveryStore.h"

#include "common/Error.h"
#include "common/SaveFile.h"
#include "common/StaleLock.h"
#include "document/NativeFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QStandardPaths>
#include <QUuid>

#include <algorithm>
#include <map>

namespace kinora {

namespace {

const QString CopySuffix = QStringLiteral(".knr");
const QString InfoSuffix = QStringLiteral(".info");
const QString LockSuffix = QStringLiteral(".lock");

// "<instance>-<slot>.knr": the instance is everything before the last '-'.
QString instanceOf(const QString &baseName)
{
    // "ab12-3" gives "ab12". A name with no dash, or with its last dash in front, gives an empty
    // text, and claimOrphans() passes over such files.
    const qsizetype dash = baseName.lastIndexOf(QLatin1Char('-'));
    return dash > 0 ? baseName.left(dash) : QString();
}

QString failure(const QString &path, const QString &reason)
{
    return QDir::toNativeSeparators(path) + QStringLiteral(": ") + reason;
}

// Takes over a lock that QLockFile holds for live but no process can hold (see claimOrphans());
// says why on stderr.
template<typename Copies>
bool takeOverStaleLock(QLockFile &lock, const QString &path, const Copies &copies,
                       qint64 otherHostStaleMs)
{
    // A running editor of another host writes its copies and touches its lock every interval:
    // the newest of them tells when it was last alive.
    QDateTime alive;
    for (const auto &entry : copies)
        for (const QString &file : {entry.second.copyPath, entry.second.infoPath})
            if (const QDateTime changed = QFileInfo(file).lastModified();
                !file.isEmpty() && changed.isValid() && (!alive.isValid() || changed > alive))
                alive = changed;
    const QString stale = staleLockReason(lock, path, otherHostStaleMs, alive);
    if (stale.isEmpty() || !lock.removeStaleLockFile() || !lock.tryLock(0))
        return false;
    qWarning("Kinora: %s",
             qPrintable(stale
                        + QStringLiteral("; it is taken as stale and its copies are "
                                         "offered")));
    return true;
}

} // namespace

QString RecoveryStore::defaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/Kinora/recovery");
}

RecoveryStore::RecoveryStore(const QString &folder)
    : m_folder(QDir::cleanPath(folder))
{
    if (!QDir().mkpath(m_folder))
        throw Error(
            failure(m_folder, QStringLiteral("cannot create the recovery folder")).toStdString());
    // The instance name needs no '-' of its own: the slot follows the last one.
    m_instance = QUuid::createUuid().toString(QUuid::Id128);
    m_lock = std::make_unique<QLockFile>(lockPath(m_instance));
    m_lock->setStaleLockTime(0);
    if (!m_lock->tryLock(0)) {
        const QString reason = lockFileFailure(lockPath(m_instance));
        throw Error(failure(m_folder,
                            QStringLiteral("cannot lock the recovery folder: ")
                                + (reason.isEmpty()
                                       ? QStringLiteral("its lock file %1 cannot be "
                                                        "made")
                                             .arg(QDir::toNativeSeparators(lockPath(m_instance)))
                                       : reason))
                        .toStdString());
    }
}

// Defined here because the header only declares QLockFile, and unique_ptr needs the full type to
// delete it. Destruction frees the locks but leaves the copies on disk; a normal exit has to call
// removeAll() first.
RecoveryStore::~RecoveryStore() = default;

QString RecoveryStore::copyPath(const QString &instance, int slot) const
{
    return m_folder + QLatin1Char('/') + instance + QLatin1Char('-') + QString::number(slot)
        + CopySuffix;
}

QString RecoveryStore::infoPath(const QString &instance, int slot) const
{
    return m_folder + QLatin1Char('/') + instance + QLatin1Char('-') + QString::number(slot)
        + InfoSuffix;
}

QString RecoveryStore::lockPath(const QString &instance) const
{
    return m_folder + QLatin1Char('/') + instance + LockSuffix;
}

void RecoveryStore::touchLock()
{
    // The owner may set the time through a file opened for reading. Windows allows that to no
    // one while QLockFile holds the file: there the copies' own times tell.
    QFile file(lockPath(m_instance));
    if (file.open(QIODevice::ReadOnly))
        file.setFileTime(QDateTime::currentDateTime(), QFileDevice::FileModificationTime);
}

void RecoveryStore::write(int slot, const PathDocument &document, const QString &caption,
                          bool fileNameIsSource)
{
    writeNativeFile(document, copyPath(m_instance, slot));
    QJsonObject info;
    info.insert(QStringLiteral("fileName"), document.fileName);
    info.insert(QStringLiteral("caption"), caption);
    // Stored under the name of the days when only scripts were imported.
    info.insert(QStringLiteral("fileNameIsScript"), fileNameIsSource);
    info.insert(QStringLiteral("time"),
                QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs));
    const QString path = infoPath(m_instance, slot);
    SaveFile file(path);
    const QByteArray text = QJsonDocument(info).toJson();
    file.write(text.constData(), text.size());
    file.commit();
    if (std::find(m_written.begin(), m_written.end(), slot) == m_written.end())
        m_written.push_back(slot);
}

void RecoveryStore::remove(int slot)
{
    // The results are ignored, so a slot that has no files is no error.
    QFile::remove(copyPath(m_instance, slot));
    QFile::remove(infoPath(m_instance, slot));
    m_written.erase(std::remove(m_written.begin(), m_written.end(), slot), m_written.end());
}

void RecoveryStore::removeAll()
{
    // remove() erases from m_written, which would invalidate a loop running over it directly.
    const std::vector<int> written = m_written;
    for (int slot : written)
        remove(slot);
}

std::vector<RecoveryCopy> RecoveryStore::claimOrphans(qint64 otherHostStaleMs)
{
    const QDir dir(m_folder);
    // Copies and side files by run; a copy without a side file, or the reverse, is listed too.
    std::map<QString, std::map<QString, RecoveryCopy>> runs;
    const QStringList names
        = dir.entryList({QStringLiteral("*") + CopySuffix, QStringLiteral("*") + InfoSuffix},
                        QDir::Files, QDir::Name);
    for (const QString &name : names) {
        const QFileInfo file(dir.filePath(name));
        const QString base = file.completeBaseName();
        const QString instance = instanceOf(base);
        if (instance.isEmpty() || instance == m_instance)
            continue;
        RecoveryCopy &copy = runs[instance][base];
        if (name.endsWith(CopySuffix))
            copy.copyPath = file.filePath();
        else
            copy.infoPath = file.filePath();
    }

    std::vector<RecoveryCopy> found;
    for (auto &[instance, copies] : runs) {
        auto lock = std::make_unique<QLockFile>(lockPath(instance));
        lock->setStaleLockTime(0);
        // A lock still held belongs to a running editor: its copies are its own. A lock left by
        // a process of this host that is gone counts as stale and is taken over.
        if (!lock->tryLock(0)
            && !takeOverStaleLock(*lock, lockPath(instance), copies, otherHostStaleMs))
            continue;
        m_claimed.push_back(std::move(lock));
        for (auto &[base, copy] : copies) {
            if (copy.copyPath.isEmpty()) {
                copy.damaged = true;
                copy.problem = QStringLiteral("the copy itself is missing");
                copy.copyPath = dir.filePath(base + CopySuffix);
            }
            // Without its description a copy is still offered, by its own name and time.
            if (copy.infoPath.isEmpty()) {
                copy.problem = QStringLiteral("its description is missing");
                copy.infoPath = dir.filePath(base + InfoSuffix);
            } else {
                QFile file(copy.infoPath);
                QJsonParseError error {};
                const QJsonDocument json = file.open(QIODevice::ReadOnly)
                    ? QJsonDocument::fromJson(file.readAll(), &error)
                    : QJsonDocument();
                const QJsonObject info = json.object();
                copy.time = QDateTime::fromString(info.value(QStringLiteral("time")).toString(),
                                                  Qt::ISODateWithMs);
                if (!json.isObject() || !copy.time.isValid()) {
                    copy.problem = QStringLiteral("its description cannot be read");
                    copy.time = QDateTime();
                } else {
                    copy.fileName = info.value(QStringLiteral("fileName")).toString();
                    copy.caption = info.value(QStringLiteral("caption")).toString();
                    copy.fileNameIsSource = info.value(QStringLiteral("fileNameIsScript")).toBool();
                }
            }
            if (copy.time.isNull())
                copy.time = QFileInfo(copy.copyPath).lastModified();
            if (copy.caption.isEmpty())
                copy.caption = QFileInfo(copy.copyPath).fileName();
            if (!copy.damaged) {
                try {
                    copy.vertexCount = read(copy).count();
                } catch (const std::exception &e) {
                    copy.damaged = true;
                    copy.problem = QString::fromUtf8(e.what());
                }
            }
            found.push_back(copy);
        }
    }
    return found;
}

PathDocument RecoveryStore::read(const RecoveryCopy &copy) const
{
    PathDocument document;
    const NativeReadReport report = readNativeFile(document, copy.copyPath);
    // The format has no header, so nearly any bytes load as vertices; the damage check is what
    // turns an implausible result into an error.
    const QString damage = nativeFileDamage(document, report);
    if (!damage.isEmpty())
        throw Error(failure(copy.copyPath, damage).toStdString());
    return document;
}

void RecoveryStore::adopt(const RecoveryCopy &copy, int slot)
{
    const QString copyTo = copyPath(m_instance, slot);
    const QString infoTo = infoPath(m_instance, slot);
    // The side file first: should the second step fail, the copy is still offered, without it.
    QFile::remove(infoTo);
    if (QFileInfo::exists(copy.infoPath) && !QFile::rename(copy.infoPath, infoTo))
        throw Error(
            failure(copy.infoPath,
                    QStringLiteral("cannot be moved to %1").arg(QDir::toNativeSeparators(infoTo)))
                .toStdString());
    QFile::remove(copyTo);
    QFile moved(copy.copyPath);
    if (!moved.rename(copyTo))
        throw Error(failure(copy.copyPath, moved.errorString()).toStdString());
    if (std::find(m_written.begin(), m_written.end(), slot) == m_written.end())
        m_written.push_back(slot);
}

void RecoveryStore::discard(const RecoveryCopy &copy)
{
    QFile::remove(copy.copyPath);
    QFile::remove(copy.infoPath);
}

void RecoveryStore::releaseOrphans()
{
    // Destroying the locks unlocks them; the files stay, and the next claimOrphans(), here or in
    // another editor, can offer them again.
    m_claimed.clear();
}

} // namespace kinora
