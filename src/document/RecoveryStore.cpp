#include "document/RecoveryStore.h"

#include "common/Error.h"
#include "document/NativeFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QSaveFile>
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
    const qsizetype dash = baseName.lastIndexOf(QLatin1Char('-'));
    return dash > 0 ? baseName.left(dash) : QString();
}

QString failure(const QString &path, const QString &reason)
{
    return path + QStringLiteral(": ") + reason;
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
    m_lock = std::make_unique<QLockFile>(m_folder + QLatin1Char('/') + m_instance + LockSuffix);
    m_lock->setStaleLockTime(0);
    if (!m_lock->tryLock(0))
        throw Error(
            failure(m_folder, QStringLiteral("cannot lock the recovery folder")).toStdString());
}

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
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(info).toJson()) < 0
        || !file.commit())
        throw Error(failure(path, file.errorString()).toStdString());
    if (std::find(m_written.begin(), m_written.end(), slot) == m_written.end())
        m_written.push_back(slot);
}

void RecoveryStore::remove(int slot)
{
    QFile::remove(copyPath(m_instance, slot));
    QFile::remove(infoPath(m_instance, slot));
    m_written.erase(std::remove(m_written.begin(), m_written.end(), slot), m_written.end());
}

void RecoveryStore::removeAll()
{
    const std::vector<int> written = m_written;
    for (int slot : written)
        remove(slot);
}

std::vector<RecoveryCopy> RecoveryStore::claimOrphans()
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
        auto lock = std::make_unique<QLockFile>(dir.filePath(instance + LockSuffix));
        lock->setStaleLockTime(0);
        // A lock still held belongs to a running editor: its copies are its own. A lock left by
        // a process that is gone counts as stale and is taken over.
        if (!lock->tryLock(0))
            continue;
        m_claimed.push_back(std::move(lock));
        for (auto &[base, copy] : copies) {
            if (copy.copyPath.isEmpty()) {
                copy.damaged = true;
                copy.problem = QStringLiteral("the copy itself is missing");
                copy.copyPath = dir.filePath(base + CopySuffix);
            }
            if (copy.infoPath.isEmpty()) {
                copy.damaged = true;
                copy.problem = QStringLiteral("its description is missing");
                copy.infoPath = dir.filePath(base + InfoSuffix);
            } else {
                QFile file(copy.infoPath);
                QJsonParseError error {};
                const QJsonDocument json = file.open(QIODevice::ReadOnly)
                    ? QJsonDocument::fromJson(file.readAll(), &error)
                    : QJsonDocument();
                const QJsonObject info = json.object();
                copy.fileName = info.value(QStringLiteral("fileName")).toString();
                copy.caption = info.value(QStringLiteral("caption")).toString();
                copy.fileNameIsSource = info.value(QStringLiteral("fileNameIsScript")).toBool();
                copy.time = QDateTime::fromString(info.value(QStringLiteral("time")).toString(),
                                                  Qt::ISODateWithMs);
                if (!json.isObject() || copy.fileName.isEmpty() || !copy.time.isValid()) {
                    copy.damaged = true;
                    copy.problem = QStringLiteral("its description cannot be read");
                }
            }
            if (copy.time.isNull())
                copy.time = QFileInfo(copy.copyPath).lastModified();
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
    const QString damage = nativeFileDamage(document, report);
    if (!damage.isEmpty())
        throw Error(failure(copy.copyPath, damage).toStdString());
    return document;
}

void RecoveryStore::discard(const RecoveryCopy &copy)
{
    QFile::remove(copy.copyPath);
    QFile::remove(copy.infoPath);
}

void RecoveryStore::releaseOrphans()
{
    m_claimed.clear();
}

} // namespace kinora
