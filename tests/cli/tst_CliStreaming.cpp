// kinora-cli reading native files of any length: dump, info, frames, check and convert go through
// a path a block at a time, from a file as often as they need, from a pipe as it comes.
#include "CliRunner.h"
#include "document/NativeFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#define KINORA_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KINORA_ADDRESS_SANITIZER 1
#endif
#endif

using namespace kinora;
using namespace kinora::test;

namespace {

#ifdef Q_OS_UNIX

// The address space a run of kinora-cli may take: a path held whole needs some 0.7 GB for a
// file of 1 GB, a path read in blocks takes a small part of this. The address sanitizer reserves
// terabytes of address space up front, so there no limit is set (the runs still prove the rest).
QString memoryLimit()
{
#ifdef KINORA_ADDRESS_SANITIZER
    return QString();
#else
    return QStringLiteral("ulimit -v 262144 || exit 99; ");
#endif
}

class CliStreamingTest : public ::testing::Test
{
protected:
    QTemporaryDir m_dir;
    QString path(const char *name) const { return m_dir.filePath(QString::fromLatin1(name)); }

    // Runs a shell command line in which "$0" is kinora-cli and "$1" ... the arguments given.
    CliResult shell(const QString &script, const QStringList &arguments = {}) const
    {
        QProcess process;
        process.setProcessEnvironment(fixedEnvironment());
        process.start(QStringLiteral("/bin/sh"),
                      QStringList {QStringLiteral("-c"), memoryLimit() + script,
                                   QStringLiteral(KINORA_CLI_PATH)}
                          + arguments);
        EXPECT_TRUE(process.waitForFinished(240000)) << script.toStdString();
        CliResult result;
        result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        result.out = QString::fromUtf8(process.readAllStandardOutput());
        result.err = QString::fromUtf8(process.readAllStandardError());
        return result;
    }
};

// dump /dev/zero grew to 12.9 GB in 12 s, and a file beyond the reader's limit was refused by
// every verb. Beyond the limit (sparse: a billion zero bytes, nothing written) they read it
// now, in bounded memory.
TEST_F(CliStreamingTest, FilesBeyondTheReadersLimitAreReadInBoundedMemory)
{
    const QString big = path("big.knr");
    constexpr qint64 vertexCount = NativeFileSizeLimit / NativeRecordSize + 1;
    {
        QFile f(big);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(vertexCount * NativeRecordSize));
    }
    const QString zeroVertex = QStringLiteral(
        "{\"X\": 0, \"Y\": 0, \"Z\": 0, \"Pitch\": 0, \"Yaw\": 0, \"Roll\": 0, \"Scale\": 0, "
        "\"Steps\": 0, \"Gradiated\": false, \"IsBezier\": false, \"BezierMagnitude\": 0}");

    // The output starts once the file has been gone through for its damage: the selected index
    // (the last vertex) comes first, as for any file.
    CliResult r = shell(QStringLiteral("\"$0\" dump \"$1\" | head -c 300"), {big});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(
        r.out,
        QString(QStringLiteral("{\"SelectedIndex\": %1, \"vertices\": [\n  ").arg(vertexCount - 1)
                + zeroVertex + QStringLiteral(",\n  ") + zeroVertex)
            .left(300));
    r = shell(QStringLiteral("\"$0\" info \"$1\" | head -n 2"), {big});
    EXPECT_EQ(r.out.section(QLatin1Char('\n'), 0, 0),
              QStringLiteral("       0.00000 units traveled in %1 legs").arg(vertexCount - 1));
    EXPECT_TRUE(r.out.section(QLatin1Char('\n'), 1, 1).startsWith(QStringLiteral("Leg Number 1\t")))
        << r.out.toStdString();

    // Written whole, record by record.
    r = shell(QStringLiteral("\"$0\" convert \"$1\" - | wc -c"), {big});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out.trimmed().toLongLong(), vertexCount * NativeRecordSize);
    EXPECT_EQ(r.err, QString());

    // Zero Steps: what the export refuses, found by going through the file.
    const QString refusal = QStringLiteral(
        "kinora-cli: Leg #1 cannot be exported: its first vertex (vertex 1) has 0 steps.\n");
    for (const QStringList &args :
         {QStringList {QStringLiteral("check"), big}, QStringList {QStringLiteral("frames"), big},
          QStringList {QStringLiteral("convert"), big, path("out.vue")}}) {
        SCOPED_TRACE(args.first().toStdString());
        r = shell(QStringLiteral("exec \"$0\" \"$@\""), args);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.err, refusal);
        EXPECT_EQ(r.out, QString());
    }
    EXPECT_FALSE(QFile::exists(path("out.vue")));
}

// Through a pipe every verb prints what it prints of the file.
TEST_F(CliStreamingTest, APipeGivesWhatTheFileGives)
{
    PathDocument doc;
    for (int i = 0; i < 5000; ++i) { // several read blocks
        PathVertex v;
        v.x = 0.37 * i;
        v.z = 1000.0 - 0.11 * i;
        v.yaw = 7.3 * i;
        v.scale = 1.0;
        v.steps = 1 + i % 3;
        v.isBezier = i % 2 == 0;
        v.gradiated = i % 3 == 0;
        v.bezierMagnitude = 12.5;
        doc.append(v);
    }
    const QString in = path("in.knr");
    writeNativeFile(doc, in);
    for (const QStringList &args :
         {QStringList {QStringLiteral("dump")}, QStringList {QStringLiteral("info")},
          QStringList {QStringLiteral("frames"), QStringLiteral("--joints-once")},
          QStringList {QStringLiteral("check"), QStringLiteral("--json")},
          QStringList {QStringLiteral("convert"), QStringLiteral("-"), QStringLiteral("--to"),
                       QStringLiteral("vue")},
          QStringList {QStringLiteral("convert"), QStringLiteral("-")},
          QStringList {QStringLiteral("dump"), QStringLiteral("--from"), QStringLiteral("old")}}) {
        SCOPED_TRACE(args.join(QLatin1Char(' ')).toStdString());
        QStringList withFile = args;
        withFile.insert(1, in);
        const CliResult file = shell(QStringLiteral("exec \"$0\" \"$@\""), withFile);
        QStringList withPipe = args;
        withPipe.insert(0, in);
        const CliResult pipe
            = shell(QStringLiteral("f=$1; shift; v=$1; shift; cat \"$f\" | \"$0\" \"$v\" "
                                   "/dev/stdin \"$@\""),
                    withPipe);
        EXPECT_EQ(file.exitCode, 0) << file.err.toStdString();
        EXPECT_EQ(pipe.exitCode, 0) << pipe.err.toStdString();
        EXPECT_FALSE(file.out.isEmpty());
        EXPECT_EQ(pipe.out, file.out);
        EXPECT_EQ(pipe.err, file.err);
    }
}

// A pipe longer than dump and convert hold (64 MiB) is handed on as it is read: dump gives the
// selected index after the vertices, and the damage found once the pipe has ended.
TEST_F(CliStreamingTest, ALongPipeIsHandedOnAsItComes)
{
    constexpr qint64 byteCount = 70000000;
    constexpr qint64 vertexCount = byteCount / NativeRecordSize;
    CliResult r = shell(QStringLiteral("head -c %1 /dev/zero | \"$0\" dump /dev/stdin | tail -c 60")
                            .arg(byteCount));
    EXPECT_TRUE(
        r.out.endsWith(QStringLiteral("\"BezierMagnitude\": 0}\n], \"SelectedIndex\": %1}\n")
                           .arg(vertexCount - 1)))
        << r.out.toStdString();
    EXPECT_EQ(r.err,
              QStringLiteral("kinora-cli: warning: /dev/stdin does not look like a path "
                             "file: its size (%1 bytes) is not a whole number of 96-byte "
                             "records\n")
                  .arg(byteCount));
    r = shell(QStringLiteral("head -c %1 /dev/zero | \"$0\" convert /dev/stdin - | wc -c")
                  .arg(byteCount));
    EXPECT_EQ(r.out.trimmed().toLongLong(), vertexCount * NativeRecordSize);
}

// An endless input gives endless output, in flat memory, until the reader of the output stops.
TEST_F(CliStreamingTest, AnEndlessInputRunsUntilItsOutputIsClosed)
{
    CliResult r = shell(QStringLiteral("\"$0\" dump /dev/zero | head -c 40"));
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out,
              QStringLiteral("{\"vertices\": [\n  {\"X\": 0, \"Y\": 0, \"Z\": 0, \"").left(40));
    // Well past the limit of what is held whole.
    const qint64 bytes = NativeFileSizeLimit + 200000000;
    r = shell(QStringLiteral("\"$0\" convert /dev/zero - | head -c %1 | wc -c").arg(bytes));
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out.trimmed().toLongLong(), bytes);
}

#endif

} // namespace
