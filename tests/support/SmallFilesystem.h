#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#ifdef Q_OS_LINUX
#include <sys/mount.h>
#include <unistd.h>
#endif

namespace kinora::test {

// A tiny filesystem of its own (a tmpfs mounted in a temporary folder) that a test fills up to
// see what a save does on a full disk. Mounting needs root: where it cannot be had, available()
// is false and the test skips.
class SmallFilesystem
{
public:
    explicit SmallFilesystem(int kilobytes = 256)
    {
#ifdef Q_OS_LINUX
        if (!m_dir.isValid() || ::geteuid() != 0)
            return;
        const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k";
        m_mounted = ::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", 0,
                            options.constData())
            == 0;
#else
        (void)kilobytes;
#endif
    }
    ~SmallFilesystem()
    {
#ifdef Q_OS_LINUX
        if (m_mounted)
            ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
#endif
    }
    SmallFilesystem(const SmallFilesystem &) = delete;
    SmallFilesystem &operator=(const SmallFilesystem &) = delete;

    bool available() const
    {
        return m_mounted;
    }
    QString path(const QString &name) const
    {
        return m_dir.filePath(name);
    }

    // Mounts it again read-only; false when that cannot be done.
    bool makeReadOnly()
    {
#ifdef Q_OS_LINUX
        return m_mounted
            && ::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs",
                       MS_REMOUNT | MS_RDONLY, nullptr)
            == 0;
#else
        return false;
#endif
    }

    // Fills the filesystem with a filler file until no more than `room` bytes are left.
    void fill(qint64 room = 0)
    {
        QFile filler(path(QStringLiteral("filler")));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size()) { }
        filler.close();
        if (room > 0) {
            ASSERT_TRUE(filler.resize(std::max<qint64>(0, filler.size() - room)));
        }
    }

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
};

#define KINORA_NEED_SMALL_FILESYSTEM(fs)                                                           \
    if (!(fs).available())                                                                         \
    GTEST_SKIP() << "a small filesystem needs root here (tmpfs mount)"

inline QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return "(cannot be read)";
    return f.readAll();
}

inline void putFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

} // namespace kinora::test
