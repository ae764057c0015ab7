#include "common/SaveFile.h"

#include "common/Error.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QSaveFile>

#include <cstdio>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#else
#include <cerrno>
#include <cstring>
#include <unistd.h>
#endif

#ifdef Q_OS_LINUX
#include <sys/sendfile.h>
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

// Whatever is still buffered goes out now, where a failure can be seen.
void flushBuffer(QFileDevice &file, const QString &name)
{
    while (file.bytesToWrite() > 0) {
        const qint64 before = file.bytesToWrite();
        if (file.flush())
            break;
        if (file.bytesToWrite() >= before)
            throw Error::file(name, reasonOf(file));
    }
}

// flushBuffer(), then the system stores it.
void flushAndSync(QFileDevice &file, const QString &name)
{
    flushBuffer(file, name);
#ifndef _WIN32
    // Filesystems that allocate late report a full disk only here; QSaveFile::commit() would
    // ignore it. Pipes, terminals and devices cannot be synced, which is no failure.
    const int fd = file.handle();
    if (fd >= 0 && ::fsync(fd) != 0 && errno != EINVAL && errno != ENOTSUP && errno != EROFS)
        throw Error::file(name, QString::fromLocal8Bit(std::strerror(errno)));
#endif
}

// An existing file that cannot be replaced by another: a device, a FIFO or a socket (a link to
// one included).
bool isSpecialFile(const QString &path)
{
#ifdef Q_OS_UNIX
    const QFileInfo info(path);
    return info.exists() && !info.isFile() && !info.isDir();
#else
    (void)path;
    return false;
#endif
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

SaveFile::SaveFile(const QString &path, Dash dash)
    : m_name(path)
{
    if (isStandardOutput(path, dash)) {
        m_name = QCoreApplication::translate("kinora", "standard output");
        std::fflush(stdout);
#ifdef _WIN32
        // The bytes as they are: text mode would turn each line feed into CR LF.
        _setmode(_fileno(stdout), _O_BINARY);
#endif
        m_direct = std::make_unique<QFile>();
        if (!m_direct->open(stdout, QIODevice::WriteOnly, QFileDevice::DontCloseHandle))
            throw Error::file(m_name, m_direct->errorString());
        return;
    }
    if (isSpecialFile(path)) {
        m_direct = std::make_unique<QFile>(path);
        if (!m_direct->open(QIODevice::WriteOnly))
            throw Error::file(m_name, m_direct->errorString());
        return;
    }
    m_atomic = std::make_unique<QSaveFile>(path);
    if (!m_atomic->open(QIODevice::WriteOnly))
        throw Error::file(m_name, m_atomic->errorString());
}

SaveFile::~SaveFile() = default;

QIODevice &SaveFile::device()
{
    if (m_atomic)
        return *m_atomic;
    return *m_direct;
}

void SaveFile::write(const char *data, qint64 size)
{
    writeAll(device(), data, size, m_name);
}

qint64 SaveFile::appendFromFile(QFileDevice &source, qint64 offset, qint64 size)
{
#ifdef Q_OS_LINUX
    QFileDevice &out = m_atomic ? static_cast<QFileDevice &>(*m_atomic) : *m_direct;
    // What is buffered goes first; the system then appends at the file's own position.
    flushBuffer(out, m_name);
    const int from = source.handle();
    const int to = out.handle();
    if (from < 0 || to < 0)
        return 0;
    // Errors of the output that the read-and-write path would meet all the same.
    const auto lacksRoom = [](int error) {
        return error == ENOSPC || error == EDQUOT || error == EFBIG;
    };
    qint64 copied = 0;
    bool rangeCopy = true; // copy_file_range() until the system says it cannot, then sendfile()
    // At most 1 GiB at a time: the calls take no more on some systems.
    constexpr qint64 most = qint64(1) << 30;
    while (copied < size) {
        const std::size_t want = std::size_t(std::min(size - copied, most));
        loff_t at = offset + copied;
        off_t sendAt = at;
        const ssize_t got = rangeCopy ? ::copy_file_range(from, &at, to, nullptr, want, 0)
                                      : ::sendfile(to, from, &sendAt, want);
        if (got > 0) {
            copied += got;
            continue;
        }
        if (got == 0)
            break; // the source ends early: the caller's read says so
        if (errno == EINTR)
            continue;
        if (lacksRoom(errno))
            throw Error::file(m_name, QString::fromLocal8Bit(std::strerror(errno)));
        if (!rangeCopy)
            break;
        rangeCopy = false; // another file system, a pipe or a device: sendfile() may do
    }
    // Qt's idea of the position follows the file's, for the writes that come after.
    if (copied > 0 && !out.isSequential())
        out.seek(out.pos() + copied);
    return copied;
#else
    (void)source;
    (void)offset;
    (void)size;
    return 0;
#endif
}

void SaveFile::commit()
{
    if (m_atomic) {
        flushAndSync(*m_atomic, m_name);
        if (!m_atomic->commit())
            throw Error::file(m_name, reasonOf(*m_atomic));
        return;
    }
    flushAndSync(*m_direct, m_name);
    m_direct->close();
    if (m_direct->error() != QFileDevice::NoError)
        throw Error::file(m_name, reasonOf(*m_direct));
}

} // namespace kinora
