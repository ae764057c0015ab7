/*
 * Runs the command-line program on small files and checks the exit code, the text on both output
 * streams and the files left behind. The fixture gives each test a temporary directory and a
 * sample path full of awkward numbers, written by writeNativeFile and then handed to the program
 * by name. Files made by hand are closed before the command starts, so that their bytes are on
 * disk when it reads them. Exit code 1 stands for a command that failed at its work, 2 for one
 * that was called wrongly.
 */
#include "CliRunner.h"
#include "document/NativeFile.h"

#include <QFile>
#include <QTemporaryDir>

#ifdef _WIN32
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#endif

#include <gtest/gtest.h>

#include <bit>
#include <limits>

using namespace kinora;
using kinora::test::runCli;

namespace {

// Gives an empty array when the file cannot be opened, so a missing file and an empty one look
// alike here; tests that care about the difference ask QFile::exists.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class CliDocumentTest : public ::testing::Test
{
protected:
    // GoogleTest builds a new fixture for each test and this directory is deleted with it, so
    // names such as out.knr can recur without clashing.
    QTemporaryDir m_dir;
    QString path(const char *name) const { return m_dir.filePath(QString::fromLatin1(name)); }

    // Two vertices chosen for what text output easily gets wrong: negative zero, a fraction with
    // no exact binary form, an exponent, NaN, both infinities and the largest 32-bit integer.
    // Fields left unset, such as the second scale, show up as 0 in the expected dump.
    QString writeSample(const char *name)
    {
        PathDocument doc;
        PathVertex a;
        a.x = -0.0;
        a.y = 0.1;
        a.z = 1e21;
        a.scale = 1;
        a.steps = -5;
        a.isBezier = true;
        a.bezierMagnitude = 100;
        PathVertex b;
        b.x = std::numeric_limits<double>::quiet_NaN();
        b.y = std::numeric_limits<double>::infinity();
        b.z = -std::numeric_limits<double>::infinity();
        b.yaw = 1.0 / 3.0;
        b.steps = 2147483647;
        b.gradiated = true;
        doc.append(a);
        doc.append(b);
        writeNativeFile(doc, path(name));
        return path(name);
    }
};

} // namespace

TEST_F(CliDocumentTest, DumpPrintsTheDocumentAsJson)
{
    // Only the exit code and standard output are checked; standard error may hold a warning,
    // because NaN and the infinities make this sample look damaged.
    const auto r = runCli({QStringLiteral("dump"), writeSample("s.knr")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // JSON has no literals for NaN or infinity, so these appear as quoted strings while finite
    // numbers stay bare. 1.0 / 3.0 needs sixteen digits to read back as the same double, and
    // SelectedIndex is the last of the two vertices.
    const QString expected = QStringLiteral(
        "{\"SelectedIndex\": 1, \"vertices\": [\n"
        "  {\"X\": -0, \"Y\": 0.1, \"Z\": 1e+21, \"Pitch\": 0, \"Yaw\": 0, \"Roll\": 0, "
        "\"Scale\": 1, \"Steps\": -5, \"Gradiated\": false, \"IsBezier\": true, "
        "\"BezierMagnitude\": 100},\n"
        "  {\"X\": \"nan\", \"Y\": \"inf\", \"Z\": \"-inf\", \"Pitch\": 0, "
        "\"Yaw\": 0.3333333333333333, \"Roll\": 0, \"Scale\": 0, \"Steps\": 2147483647, "
        "\"Gradiated\": true, \"IsBezier\": false, \"BezierMagnitude\": 0}\n"
        "]}\n");
    EXPECT_EQ(r.out, expected);
}

TEST_F(CliDocumentTest, DumpOfAnEmptyFileAndOfTheOldForm)
{
    // Opening for writing and closing at once leaves a file of zero bytes: no records, hence a
    // valid path without vertices and a SelectedIndex of -1.
    QFile empty(path("e.knr"));
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    auto r = runCli({QStringLiteral("dump"), path("e.knr")});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, QStringLiteral("{\"SelectedIndex\": -1, \"vertices\": []}\n"));

    // 64 bytes read as the older form: one vertex with the defaults of that form.
    QFile old(path("old.knr"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write(QByteArray(64, '\0'));
    old.close();
    r = runCli(
        {QStringLiteral("dump"), path("old.knr"), QStringLiteral("--from"), QStringLiteral("old")});
    EXPECT_EQ(r.exitCode, 0);
    // The input is all zero bytes, so the 100 cannot have been read from it; it has to be filled
    // in by the reader of the older form.
    EXPECT_TRUE(r.out.contains(QStringLiteral("\"IsBezier\": false, \"BezierMagnitude\": 100}")))
        << r.out.toStdString();
}

TEST_F(CliDocumentTest, ConvertCopiesNativeFilesByteForByte)
{
    const QString in = writeSample("in.knr");
    auto r = runCli({QStringLiteral("convert"), in, path("out.knr")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Bytes are compared rather than values because NaN is unequal to itself and -0.0 equals 0.0,
    // so a comparison of doubles would fail on a good copy and miss a lost sign.
    EXPECT_EQ(readAll(path("out.knr")), readAll(in));
}

TEST_F(CliDocumentTest, ConvertNeverReplacesWithoutForce)
{
    const QString in = writeSample("in.knr");
    QFile existing(path("out.knr"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("keep me");
    existing.close();

    auto r = runCli({QStringLiteral("convert"), in, path("out.knr")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.startsWith(QStringLiteral("kinora-cli: "))) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("already exists")));
    EXPECT_EQ(readAll(path("out.knr")), QByteArray("keep me"));

    // The same command with only --force added, run after the refusal, so that the old contents
    // are known to have survived the first attempt.
    r = runCli({QStringLiteral("convert"), in, path("out.knr"), QStringLiteral("--force")});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(readAll(path("out.knr")), readAll(in));
}

TEST_F(CliDocumentTest, FailuresLeaveNoOutputAndSayWhy)
{
    // x.knr is never created, yet its rows expect 2 and not 1: the options have to be judged
    // before the input is opened.
    const struct
    {
        QStringList args;
        int exitCode;
        const char *message;
    } rows[] = {
        {{QStringLiteral("dump"), path("missing.knr")}, 1, "missing.knr"},
        {{QStringLiteral("convert"), path("missing.knr"), path("out.knr")}, 1, "missing.knr"},
        {{QStringLiteral("convert"), path("missing.knr")}, 2, "expected 2"},
        {{QStringLiteral("dump"), path("x.knr"), QStringLiteral("--from")}, 2, "needs 1"},
        {{QStringLiteral("dump"), path("x.knr"), QStringLiteral("--from"), QStringLiteral("doc")},
         2,
         "--from takes"},
        {{QStringLiteral("dump"), path("x.knr"), QStringLiteral("--bogus")}, 2, "unknown option"},
        {{QStringLiteral("frobnicate")}, 2, "unknown command"},
    };
    for (const auto &row : rows) {
        const auto r = runCli(row.args);
        EXPECT_EQ(r.exitCode, row.exitCode) << row.args.join(' ').toStdString();
        EXPECT_TRUE(r.err.startsWith(QStringLiteral("kinora-cli: ")));
        EXPECT_TRUE(r.err.contains(QString::fromLatin1(row.message))) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
    }
    // One check after the loop is enough, as no row creates out.knr beforehand and nothing removes
    // it between rows.
    EXPECT_FALSE(QFile::exists(path("out.knr")));
}

TEST_F(CliDocumentTest, AnOutputThatCannotBeWrittenFailsTheCommand)
{
#ifdef _WIN32
    // Standard output on a file open for reading only: every write to it fails.
    {
        QFile sink(path("read-only.out"));
        ASSERT_TRUE(sink.open(QIODevice::WriteOnly));
    }
    // TRUE marks the handle as inheritable; without it the child process could not use it as its
    // standard output.
    SECURITY_ATTRIBUTES inherited {sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    const HANDLE readOnly
        = CreateFileW(path("read-only.out").toStdWString().c_str(), GENERIC_READ,
                      FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(readOnly, INVALID_HANDLE_VALUE);
    // A failed ASSERT returns from the test at once, so the handle is closed by a destructor. It
    // is declared outside the loop because both child processes need the handle open.
    struct Closer
    {
        HANDLE handle;
        ~Closer() { CloseHandle(handle); }
    } closer {readOnly};
#else
    // /dev/full is a Linux device on which every write fails for lack of space; other Unix systems
    // may not have it.
    if (!QFile::exists(QStringLiteral("/dev/full")))
        GTEST_SKIP() << "no /dev/full here";
#endif
    const QString in = writeSample("s.knr");
    for (const QStringList &args :
         {QStringList {QStringLiteral("dump"), in}, QStringList {QStringLiteral("info"), in}}) {
        QProcess process;
#ifdef _WIN32
        // Only standard output is swapped, so standard error still goes to the pipe of QProcess
        // and the message can be read below.
        process.setCreateProcessArgumentsModifier([&](QProcess::CreateProcessArguments *a) {
            a->startupInfo->dwFlags |= STARTF_USESTDHANDLES;
            a->startupInfo->hStdOutput = readOnly;
        });
#else
        process.setStandardOutputFile(QStringLiteral("/dev/full"));
#endif
        process.start(QStringLiteral(KINORA_CLI_PATH), args);
        ASSERT_TRUE(process.waitForFinished(120000));
        EXPECT_EQ(process.exitCode(), 1) << args.join(' ').toStdString();
        // (after the warning that the sample's values look damaged)
        EXPECT_TRUE(QString::fromUtf8(process.readAllStandardError())
                        .contains(QStringLiteral("kinora-cli: cannot write to standard output")));
    }
}
