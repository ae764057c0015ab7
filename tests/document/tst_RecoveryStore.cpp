/*
 * Plays a run that ends and the run after it within one process, on a temporary directory. A store
 * in an inner scope is the earlier run: it writes copies, each a .knr file with an .info file
 * beside it, and goes out of scope without removing them all. A second store on the same directory
 * then claims what was left and reads, discards or releases it. The scopes matter, because the
 * copies can't be claimed while the first store lives.
 */
#include "document/NativeFile.h"
#include "document/RecoveryStore.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kinora;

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
        EXPECT_TRUE(other.claimOrphans().empty());
        left = QDir(dir.path()).entryList({"*.knr", "*.info"}, QDir::Files);
        // The two files are the .knr and .info of document 1; remove took both files of document
        // 2.
        EXPECT_EQ(left.size(), 2);
        // The run ends without a clean exit: its copy stays (the lock goes with it).
    }
    RecoveryStore next(dir.path());
    std::vector<RecoveryCopy> copies = next.claimOrphans();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_FALSE(copies[0].damaged) << copies[0].problem.toStdString();
    EXPECT_EQ(copies[0].fileName, QStringLiteral("/paths/intro.knr"));
    EXPECT_EQ(copies[0].caption, QStringLiteral("intro.knr"));
    EXPECT_EQ(copies[0].vertexCount, 3);
    EXPECT_TRUE(copies[0].time.isValid());
    // Reading has to come before discard, which deletes the files. releaseOrphans deletes nothing
    // by itself, as the next test shows.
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
        // Of the two names matched only the .info is overwritten; the .knr of copy 3 stays whole
        // and loses its description below.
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
    // Five files are left: three pairs less the one .info removed.
    const qsizetype filesBefore
        = QDir(dir.path()).entryList({"*.knr", "*.info"}, QDir::Files).size();
    RecoveryStore next(dir.path());
    const std::vector<RecoveryCopy> copies = next.claimOrphans();
    // One bad or absent file of a pair must not hide the copy: it is still listed, with the reason
    // in problem.
    ASSERT_EQ(copies.size(), 3u);
    for (const RecoveryCopy &copy : copies) {
        EXPECT_TRUE(copy.damaged) << copy.copyPath.toStdString();
        EXPECT_FALSE(copy.problem.isEmpty());
    }
    next.releaseOrphans();
    EXPECT_EQ(QDir(dir.path()).entryList({"*.knr", "*.info"}, QDir::Files).size(), filesBefore);
}
