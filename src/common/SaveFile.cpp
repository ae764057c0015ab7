#include "common/SaveFile.h"

#include "common/Error.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QSaveFile>

#include <cstdio>

#if defined(Q_OS_LINUX)
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#endif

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

#ifndef _WIN32
// Errors of storing a file's data that only mean it cannot be stored that way: no failure.
bool cannotBeSynced(int error)
{
    return error == EINVAL || error == ENOTSUP || error == EROFS;
}
#endif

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
    if (fd >= 0 && ::fsync(fd) != 0 && !cannotBeSynced(errno))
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

#if defined(Q_OS_LINUX)

// Stores the data of a file while more is written into it: a thread has the system store what
// has been written whenever at least Step bytes more have come since it last did. On a disk
// that stores data far slower than a program writes it, most of the storing is then done by the
// time the file is complete.
class SaveFile::EarlyStore
{
public:
    static constexpr qint64 Step = qint64(1) << 20;

    explicit EarlyStore(int fd)
        : m_fd(fd)
        , m_thread([this] { run(); })
    { }
    EarlyStore(const EarlyStore &) = delete;
    EarlyStore &operator=(const EarlyStore &) = delete;
    ~EarlyStore() { stop(); }

    // written: the bytes of the file handed to the system so far.
    void wrote(qint64 written)
    {
        bool wake = false;
        {
            const std::lock_guard lock(m_mutex);
            m_written = written;
            wake = m_written - m_stored >= Step;
        }
        if (wake)
            m_wake.notify_one();
    }

    // No more storing is begun; the one under way goes on.
    void finishSoon()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_one();
    }

    // Returns once the storing under way is done: the system's error number of the first that
    // failed, or 0.
    int stop()
    {
        finishSoon();
        if (m_thread.joinable())
            m_thread.join();
        return m_error;
    }

private:
    void run()
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [this] { return m_stop || m_written - m_stored >= Step; });
            if (m_stop)
                return;
            const qint64 upTo = m_written;
            lock.unlock();
            const int error = ::fdatasync(m_fd) == 0 ? 0 : errno;
            lock.lock();
            m_stored = upTo;
            if (error != 0) {
                // commit() tells a failure: a second attempt of the system need not report it
                // again.
                if (!cannotBeSynced(error))
                    m_error = error;
                return;
            }
        }
    }

    const int m_fd;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    qint64 m_written = 0;
    qint64 m_stored = 0;
    bool m_stop = false;
    int m_error = 0;
    std::thread m_thread; // last: it starts once the rest is made
};

#else

class SaveFile::EarlyStore
{
public:
    static constexpr qint64 Step = 0;
    void wrote(qint64) { }
    void finishSoon() { }
    int stop() { return 0; }
};

#endif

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

SaveFile::~SaveFile()
{
    // Before the file is closed; a failure does not matter to a save that is discarded.
    if (m_earlyStore)
        m_earlyStore->stop();
}

bool SaveFile::isSavedAtomically(const QString &path, Dash dash)
{
    return !isStandardOutput(path, dash) && !isSpecialFile(path);
}

void SaveFile::stopEarlyStore()
{
    if (!m_earlyStore)
        return;
    const int error = m_earlyStore->stop();
    m_earlyStore.reset();
    if (error != 0)
        throw Error::file(m_name, QString::fromLocal8Bit(std::strerror(error)));
}

QIODevice &SaveFile::device()
{
    if (m_atomic)
        return *m_atomic;
    return *m_direct;
}

void SaveFile::write(const char *data, qint64 size)
{
    writeAll(device(), data, size, m_name);
    m_written += size;
#if defined(Q_OS_LINUX)
    if (m_atomic && !m_earlyStore && m_written >= EarlyStore::Step && m_atomic->handle() >= 0) {
        try {
            m_earlyStore = std::make_unique<EarlyStore>(m_atomic->handle());
        } catch (const std::system_error &) {
            return; // no thread to spare: commit() stores it all
        }
    }
#endif
    if (m_earlyStore)
        m_earlyStore->wrote(m_written);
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
        // The last storing goes on beside the one of all the data, which the system may then
        // take together.
        if (m_earlyStore)
            m_earlyStore->finishSoon();
        flushAndSync(*m_atomic, m_name);
        stopEarlyStore();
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
