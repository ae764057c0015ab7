#include "document/NativeFile.h"
#include "document/RecoveryStore.h"

#include "common/Error.h"
#include "support/SmallFilesystem.h"
#include "support/WarningsDuring.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>
#endif

using namespace kinora;
using kinora::test::warningsDuring;

namespace {

// x runs 0, 1.25, 2.5 and so on. These values are exact in binary, so a path read back can be
// compared for equality.
PathDocument pathOf(int count)
{
    PathDocument document;
    for (int i = 0; i < count; ++i) {
        PathVertex v;
        v.x = i * 1.25;
        v.steps = 10;
        document.append(v);
    }
    document.fileName = QStringLiteral("/paths/intro.knr");
    return document;
}

// After how long a lock of another host is stale.
constexpr qint64 Interval = 120000;

QStringList recoveryFiles(const QTemporaryDir &dir)
{
    return QDir(dir.path()).entryList({"*.knr", "*.info"}, QDir::Files, QDir::Name);
}

void age(const QString &path, int seconds)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-seconds),
                              QFileDevice::FileModificationTime));
}

} // namespace

TEST(RecoveryStore, ACopyOfAnEndedRunIsFoundReadAndDiscarded)
{
    QTemporaryDir dir;
    QStringList left;
    {
        RecoveryStore earlier(dir.path());
        earlier.write(1, pathOf(3), QStringLiteral("intro.knr"));
        earlier.write(2, pathOf(5), QStringLiteral("other"));
        earlier.remove(2);
        // While its run lives, nobody else takes its copies.
        RecoveryStore other(dir.path());
        EXPECT_TRUE(other.claimOrphans(Interval).empty());
        left = QDir(dir.path()).entryList({"*.knr", "*.info"}, QDir::Files);
        EXPECT_EQ(left.size(), 2);
        // The run ends without a clean exit: its copy stays (the lock goes with it).
    }
    RecoveryStore next(dir.path());
    std::vector<RecoveryCopy> copies = next.claimOrphans(Interval);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_FALSE(copies[0].damaged) << copies[0].problem.toStdString();
    EXPECT_EQ(copies[0].fileName, QStringLiteral("/paths/intro.knr"));
    EXPECT_EQ(copies[0].caption, QStringLiteral("intro.knr"));
    EXPECT_EQ(copies[0].vertexCount, 3);
    EXPECT_TRUE(copies[0].time.isValid());
    EXPECT_EQ(next.read(copies[0]).vertexList(), pathOf(3).vertexList());
    next.discard(copies[0]);
    next.releaseOrphans();
    EXPECT_TRUE(QDir(dir.path()).entryList({"*.knr", "*.info"}, QDir::Files).isEmpty());
}

TEST(RecoveryStore, DamagedCopiesAreListedAndKept)
{
    QTemporaryDir dir;
    {
        RecoveryStore earlier(dir.path());
        earlier.write(1, pathOf(2), QStringLiteral("a"));
        earlier.write(2, pathOf(2), QStringLiteral("b"));
        earlier.write(3, pathOf(2), QStringLiteral("c"));
        const QStringList copies = QDir(dir.path()).entryList({"*-1.knr"}, QDir::Files);
        const QStringList infos = QDir(dir.path()).entryList({"*-2.info", "*-3.knr"}, QDir::Files);
        // A copy cut short, a description that is not one, a copy without its description.
        QFile cut(dir.filePath(copies.value(0)));
        ASSERT_TRUE(cut.resize(50));
        for (const QString &name : infos) {
            if (name.endsWith(".info")) {
                QFile info(dir.filePath(name));
                ASSERT_TRUE(info.open(QIODevice::WriteOnly));
                info.write("not json");
            }
        }
        const QStringList lone = QDir(dir.path()).entryList({"*-3.info"}, QDir::Files);
        ASSERT_TRUE(QFile::remove(dir.filePath(lone.value(0))));
    }
    const qsizetype filesBefore
        = QDir(dir.path()).entryList({"*.knr", "*.info"}, QDir::Files).size();
    RecoveryStore next(dir.path());
    const std::vector<RecoveryCopy> copies = next.claimOrphans(Interval);
    ASSERT_EQ(copies.size(), 3u);
    for (const RecoveryCopy &copy : copies)
        EXPECT_FALSE(copy.problem.isEmpty()) << copy.copyPath.toStdString();
    // Only the copy cut short is damaged. The two without a description are offered by their
    // own file names and times.
    EXPECT_TRUE(copies[0].damaged);
    for (const RecoveryCopy &copy : {copies[1], copies[2]}) {
        EXPECT_FALSE(copy.damaged) << copy.problem.toStdString();
        EXPECT_TRUE(copy.fileName.isEmpty());
        EXPECT_EQ(copy.caption, QFileInfo(copy.copyPath).fileName());
        EXPECT_TRUE(copy.time.isValid());
        EXPECT_EQ(copy.vertexCount, 2);
    }
    next.releaseOrphans();
    EXPECT_EQ(QDir(dir.path()).entryList({"*.knr", "*.info"}, QDir::Files).size(), filesBefore);
}

// With one page free the copy was written, its side file left empty, and no error shown.
TEST(RecoveryStore, ASideFileThatCannotBeWrittenFailsTheWrite)
{
    test::SmallFilesystem fs(64);
    KINORA_NEED_SMALL_FILESYSTEM(fs);
    RecoveryStore store(fs.path(QStringLiteral("recovery")));
    fs.fill(4096);
    try {
        store.write(1, pathOf(3), QStringLiteral("intro.knr"));
        ADD_FAILURE() << "the write did not fail";
    } catch (const Error &e) {
        EXPECT_TRUE(e.message().endsWith(QStringLiteral(".info: No space left on device")))
            << e.what();
    }
}

#ifdef Q_OS_UNIX
// The same without root: a limit on the size of the files this process writes lets the copy of
// one vertex (96 bytes) through and stops its side file.
TEST(RecoveryStore, ASideFileBeyondTheFileSizeLimitFailsTheWrite)
{
    QTemporaryDir dir;
    RecoveryStore store(dir.path());
    struct rlimit before
    {
    };
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    const auto previousHandler = ::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit = before;
    limit.rlim_cur = 100;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    QString message;
    try {
        store.write(1, pathOf(1), QStringLiteral("intro.knr"));
    } catch (const Error &e) {
        message = e.message();
    }
    ::setrlimit(RLIMIT_FSIZE, &before);
    ::signal(SIGXFSZ, previousHandler);
    EXPECT_TRUE(message.endsWith(QStringLiteral(".info: File too large"))) << message.toStdString();
}
#endif

#ifdef Q_OS_UNIX
// A read-only folder said "cannot lock" and no more.
TEST(RecoveryStore, AFolderThatCannotBeLockedSaysWhy)
{
    // Root writes into any folder: it gets a read-only filesystem instead.
    test::SmallFilesystem fs(64);
    QTemporaryDir dir;
    QString folder = dir.path();
    QString reason = QStringLiteral("Permission denied");
    if (::geteuid() == 0) {
        KINORA_NEED_SMALL_FILESYSTEM(fs);
        ASSERT_TRUE(fs.makeReadOnly());
        folder = fs.path(QString());
        reason = QStringLiteral("Read-only file system");
    } else {
        ASSERT_TRUE(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    }
    try {
        RecoveryStore store(folder);
        ADD_FAILURE() << "the folder was locked";
    } catch (const Error &e) {
        EXPECT_EQ(e.message(),
                  QDir::toNativeSeparators(QDir::cleanPath(folder))
                      + QStringLiteral(": cannot lock the recovery folder: ") + reason);
    }
    QFile::setPermissions(dir.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}
#endif

// Copies under an empty lock, or under one of another host, were never offered again.
TEST(RecoveryStore, LocksThatNoProcessCanHoldAreTakenOverWithAWarning)
{
    struct Row
    {
        const char *name;
        QByteArray lock;
        int lockAge; // seconds
        int copyAge;
        bool offered;
        const char *warning;
    };
    const Row rows[] = {
        {"empty and old", "", 10, 10, true, "is empty and 10 s old"},
        {"empty and new", "", 0, 0, false, ""},
        {"another host, quiet", "4242\nkinora\nfar-away-host\n", 400, 300, true, "far-away-host"},
        {"another host, its copy new", "4242\nkinora\nfar-away-host\n", 400, 5, false, ""},
        {"another host, new", "4242\nkinora\nfar-away-host\n", 5, 5, false, ""},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        QTemporaryDir dir;
        QString lockPath;
        {
            RecoveryStore earlier(dir.path());
            earlier.write(1, pathOf(3), QStringLiteral("intro.knr"));
            lockPath = dir.filePath(QDir(dir.path()).entryList({"*.lock"}, QDir::Files).value(0));
        }
        QFile lock(lockPath);
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
        lock.write(row.lock);
        lock.close();
        age(lockPath, row.lockAge);
        for (const QString &name : recoveryFiles(dir))
            age(dir.filePath(name), row.copyAge);

        RecoveryStore next(dir.path());
        std::vector<RecoveryCopy> copies;
        const QStringList warnings
            = warningsDuring([&] { copies = next.claimOrphans(Interval * 2 / 1000 * 1000); });
        EXPECT_EQ(copies.size(), row.offered ? 1u : 0u);
        if (row.offered) {
            ASSERT_EQ(warnings.size(), 1);
            EXPECT_TRUE(warnings[0].contains(QString::fromLatin1(row.warning)))
                << warnings[0].toStdString();
            EXPECT_TRUE(warnings[0].contains(QStringLiteral("stale")));
            EXPECT_FALSE(copies[0].damaged);
        } else {
            EXPECT_TRUE(warnings.isEmpty());
        }
    }
}

// Recover deleted the copy at once: a crash before the next interval lost the work.
TEST(RecoveryStore, AnAdoptedCopyBelongsToTheRunThatRecoveredIt)
{
    QTemporaryDir dir;
    {
        RecoveryStore earlier(dir.path());
        earlier.write(1, pathOf(3), QStringLiteral("intro.knr"));
    }
    {
        RecoveryStore next(dir.path());
        const std::vector<RecoveryCopy> copies = next.claimOrphans(Interval);
        ASSERT_EQ(copies.size(), 1u);
        next.adopt(copies[0], 7);
        next.releaseOrphans();
        EXPECT_EQ(recoveryFiles(dir).size(), 2);
        // While the run that recovered it lives, nobody else is offered the copy.
        RecoveryStore third(dir.path());
        EXPECT_TRUE(third.claimOrphans(Interval).empty());
        // The run ends without a clean exit.
    }
    RecoveryStore after(dir.path());
    const std::vector<RecoveryCopy> copies = after.claimOrphans(Interval);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0].fileName, QStringLiteral("/paths/intro.knr"));
    EXPECT_EQ(after.read(copies[0]).vertexList(), pathOf(3).vertexList());
    // Removing the slot removes the adopted copy.
    after.adopt(copies[0], 2);
    after.remove(2);
    EXPECT_TRUE(recoveryFiles(dir).isEmpty());
}
