// What every command that writes a file does with what it finds at OUT: a regular file, a link,
// a device or FIFO, "-", and a write that fails.
#include "CliRunner.h"
#include "support/GobBuilder.h"
#include "support/SmallFilesystem.h"
#include "support/VertexBuilder.h"

#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <thread>

#ifdef Q_OS_UNIX
#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#endif

using namespace kinora;
using namespace kinora::test;

namespace {

class CliOutputsTest : public CliTest
{
protected:
    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = fixedEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        return env;
    }

    // Every writing command, with OUT where its output goes.
    std::vector<QStringList> writers()
    {
        const QString in
            = writePath("in.knr",
                        {test::vertexAt(0, 0, 0).steps(4), test::vertexAt(10, 0, 5).steps(4),
                         test::vertexAt(20, 3, 5).steps(4)});
        const QString gob = path("in.gob");
        writeBytes(gob, gobBytes({{"PATH.KNR", readAll(in)}}));
        return {
            {QStringLiteral("convert"), in, QStringLiteral("OUT")},
            {QStringLiteral("convert"), in, QStringLiteral("OUT"), QStringLiteral("--to"),
             QStringLiteral("vue")},
            {QStringLiteral("transform"), in, QStringLiteral("OUT"), QStringLiteral("--mirror"),
             QStringLiteral("x")},
            {QStringLiteral("render"), in, QStringLiteral("OUT"), QStringLiteral("--size"),
             QStringLiteral("32x24")},
            {QStringLiteral("gob"), QStringLiteral("extract"), gob, QStringLiteral("PATH.KNR"),
             QStringLiteral("OUT")},
        };
    }

    static QStringList at(QStringList args, const QString &out, bool force)
    {
        args[args.indexOf(QStringLiteral("OUT"))] = out;
        if (force)
            args << QStringLiteral("--force");
        return args;
    }

    CliResult run(const QStringList &args) const { return runCli(args, environment()); }
};

} // namespace

// render replaced any file without being asked; a 4.8 MB path became a picture.
TEST_F(CliOutputsTest, AnExistingFileIsReplacedOnlyWithForce)
{
    for (const QStringList &writer : writers()) {
        SCOPED_TRACE(writer.join(QLatin1Char(' ')).toStdString());
        const QString out = path("taken");
        writeBytes(out, "old output");
        CliResult r = run(at(writer, out, false));
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(r.err.contains(QStringLiteral("already exists (use --force to replace it)")))
            << r.err.toStdString();
        EXPECT_EQ(readAll(out), QByteArray("old output"));

        r = run(at(writer, out, true));
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_NE(readAll(out), QByteArray("old output"));
    }
}

// "-" is standard output: the same bytes as a file gets.
TEST_F(CliOutputsTest, DashWritesToStandardOutput)
{
    for (const QStringList &writer : writers()) {
        SCOPED_TRACE(writer.join(QLatin1Char(' ')).toStdString());
        const QString out = path("file-out");
        QFile::remove(out);
        ASSERT_EQ(run(at(writer, out, false)).exitCode, 0);

        QProcess process;
        process.setProcessEnvironment(environment());
        process.setWorkingDirectory(m_dir.path());
        process.start(QStringLiteral(KINORA_CLI_PATH), at(writer, QStringLiteral("-"), false));
        ASSERT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        EXPECT_EQ(process.readAllStandardOutput(), readAll(out));
        EXPECT_FALSE(QFileInfo::exists(m_dir.filePath(QStringLiteral("-"))));
    }
}

#ifdef Q_OS_UNIX
// A dangling link passed the "already exists" check and the output appeared where it pointed.
TEST_F(CliOutputsTest, ALinkAtOutIsAnExistingFileWhoseTargetIsReplaced)
{
    for (const QStringList &writer : writers()) {
        SCOPED_TRACE(writer.join(QLatin1Char(' ')).toStdString());
        for (const bool dangling : {true, false}) {
            SCOPED_TRACE(dangling ? "dangling" : "to a file");
            const QString target = path("target");
            const QString link = path("link");
            QFile::remove(target);
            QFile::remove(link);
            if (!dangling)
                writeBytes(target, "old output");
            ASSERT_TRUE(QFile::link(target, link));

            CliResult r = run(at(writer, link, false));
            EXPECT_EQ(r.exitCode, 1);
            EXPECT_TRUE(r.err.contains(QStringLiteral("already exists"))) << r.err.toStdString();
            EXPECT_EQ(QFileInfo::exists(target), !dangling);

            r = run(at(writer, link, true));
            EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
            EXPECT_TRUE(QFileInfo(link).isSymLink());
            EXPECT_TRUE(QFileInfo(target).isFile());
            EXPECT_FALSE(readAll(target).isEmpty());
            EXPECT_NE(readAll(target), QByteArray("old output"));
        }
    }
}

// As root, convert demo.knr /dev/null --force put a regular file in the place of /dev/null.
TEST_F(CliOutputsTest, ADeviceOrFifoAtOutIsWrittenIntoAndStays)
{
    for (const QStringList &writer : writers()) {
        SCOPED_TRACE(writer.join(QLatin1Char(' ')).toStdString());
        const QString expectedFile = path("expected");
        QFile::remove(expectedFile);
        ASSERT_EQ(run(at(writer, expectedFile, false)).exitCode, 0);
        const QByteArray expected = readAll(expectedFile);

        const QString fifo = path("fifo");
        QFile::remove(fifo);
        ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        // Both ends are held open by the test until the command is done, so that the reader
        // neither waits for a writer that never comes nor stops before the command writes.
        const QByteArray fifoName = QFile::encodeName(fifo);
        const int readEnd = ::open(fifoName.constData(), O_RDONLY | O_NONBLOCK);
        ASSERT_GE(readEnd, 0);
        const int holder = ::open(fifoName.constData(), O_WRONLY);
        ASSERT_GE(holder, 0);
        ::fcntl(readEnd, F_SETFL, 0);
        QByteArray got;
        std::thread reader([&] {
            char buffer[4096];
            for (ssize_t n; (n = ::read(readEnd, buffer, sizeof buffer)) > 0;)
                got.append(buffer, qsizetype(n));
        });
        const CliResult r = run(at(writer, fifo, true));
        ::close(holder);
        reader.join();
        ::close(readEnd);
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_EQ(got, expected);
        struct stat st
        {
        };
        ASSERT_EQ(::lstat(QFile::encodeName(fifo).constData(), &st), 0);
        EXPECT_TRUE(S_ISFIFO(st.st_mode));

        // A null device of the test's own (making one needs root).
        const QString device = path("null");
        QFile::remove(device);
        if (::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0600, makedev(1, 3)) != 0)
            continue;
        const CliResult d = run(at(writer, device, true));
        EXPECT_EQ(d.exitCode, 0) << d.err.toStdString();
        ASSERT_EQ(::lstat(QFile::encodeName(device).constData(), &st), 0);
        EXPECT_TRUE(S_ISCHR(st.st_mode));
    }
}

// A failed write must fail the command and leave the old output, as a full disk must: here by a
// limit on the size of the files the process writes (which needs no root, unlike a small
// filesystem).
TEST_F(CliOutputsTest, AWriteBeyondTheFileSizeLimitFailsAndKeepsTheOldOutput)
{
    for (const QStringList &writer : writers()) {
        SCOPED_TRACE(writer.join(QLatin1Char(' ')).toStdString());
        const QString out = path("out");
        writeBytes(out, "old output");
        QProcess process;
        process.setProcessEnvironment(environment());
        process.setChildProcessModifier([] {
            const struct rlimit limit
            {
                16, 16
            };
            ::setrlimit(RLIMIT_FSIZE, &limit);
            ::signal(SIGXFSZ, SIG_IGN);
        });
        process.start(QStringLiteral(KINORA_CLI_PATH), at(writer, out, true));
        ASSERT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitCode(), 1);
        EXPECT_EQ(QString::fromUtf8(process.readAllStandardError()).toStdString(),
                  "kinora-cli: " + out.toStdString() + ": File too large.\n");
        EXPECT_EQ(readAll(out), QByteArray("old output"));
    }
}
#endif
