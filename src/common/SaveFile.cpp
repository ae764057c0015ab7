#include "common/SaveFile.h"

#include "common/Error.h"

#include <QCoreApplication>
#include <QIODevice>
#include <QSaveFile>

#ifndef _WIN32
#include <cerrno>
#include <cstring>
#include <unistd.h>
#endif

namespace kinora {

namespace {

QString reasonOf(const QIODevice &device)
{
    QString reason = device.errorString();
    if (!reason.isEmpty() && reason != QLatin1String("Unknown error"))
        return reason;
    return QCoreApplication::translate("kinora", "The data could not be written completely");
}

} // namespace

void writeAll(QIODevice &device, const char *data, qint64 size, const QString &path)
{
    while (size > 0) {
        const qint64 written = device.write(data, size);
        // A short write stores what fitted and reports nothing; the next one meets the error.
        if (written <= 0)
            throw Error::file(path, reasonOf(device));
        data += written;
        size -= written;
    }
}

void commitSave(QSaveFile &file, const QString &path)
{
    // Whatever is still buffered goes out now, where a failure can be seen.
    while (file.bytesToWrite() > 0) {
        const qint64 before = file.bytesToWrite();
        if (file.flush())
            break;
        if (file.bytesToWrite() >= before)
            throw Error::file(path, reasonOf(file));
    }
#ifndef _WIN32
    // Filesystems that allocate late report a full disk only here; commit() would ignore it.
    const int fd = file.handle();
    if (fd >= 0 && ::fsync(fd) != 0 && errno != EINVAL && errno != ENOTSUP && errno != EROFS)
        throw Error::file(path, QString::fromLocal8Bit(std::strerror(errno)));
#endif
    if (!file.commit())
        throw Error::file(path, reasonOf(file));
}

} // namespace kinora
