// kinora-cli under faults: a full disk, pipes, damaged or hostile input, odd arguments.
#include "CliRunner.h"
#include "document/NativeFile.h"
#include "support/GobBuilder.h"
#include "support/SmallFilesystem.h"

#ifdef _WIN32
#include "ColoursMovedAside.h"
#include "settings/SettingValue.h"
#include "settings/SettingsStore.h"
#include "settings/Win32Hive.h"
#endif

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>
#include <thread>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace kinora;
using namespace kinora::test;

namespace {

// Fixture for runs that must not depend on the machine. Tests go through run(), which adds the
// private environment; those that start a QProcess themselves have to set environment() on it, or
// the user's locale and settings come back in.
class CliFaultsTest : public ::testing::Test
{
protected:
    QTemporaryDir m_dir;
    QString path(const char *name) const { return m_dir.filePath(QString::fromLatin1(name)); }
    // The file name as the program shows it.
    QString shown(const char *name) const { return QDir::toNativeSeparators(path(name)); }

    // Settings, locale and date of their own, so that nothing of the user's plays a part.
    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Points the settings into the temporary directory on systems that follow XDG. On Windows
        // they are in the registry, so the colour test there needs other means.
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath(QStringLiteral("config")));
        // The offscreen platform plugin of Qt lets render draw without a display.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
        // 1700000000 seconds is 14 November 2023, 22:13:20 UTC, the moment that appears in the
        // script's date line further down.
        env.insert(QStringLiteral("SOURCE_DATE_EPOCH"), QStringLiteral("1700000000"));
        return env;
    }
    CliResult run(const QStringList &args) const { return runCli(args, environment()); }

    // Writes three vertices at (0, 0, 0), (10, 0, 5) and (20, 0, 10), the first one a Bezier
    // vertex. With the default of 10 steps the file draws no warning, which tests comparing the
    // whole of standard error rely on; a huge value for steps makes it look damaged.
    QString writeSample(const QString &file, int steps = 10) const
    {
        PathDocument doc;
        for (int i = 0; i < 3; ++i) {
            PathVertex v;
            v.x = 10.0 * i;
            v.z = 5.0 * i;
            v.scale = 1;
            v.steps = steps;
            v.isBezier = i == 0;
            v.bezierMagnitude = 20;
            doc.append(v);
        }
        writeNativeFile(doc, file);
        return file;
    }
};

} // namespace

// Small outputs stayed in Qt's write buffer until commit(), whose failed flush went unnoticed:
// every command replaced its output by an empty file and exited 0.
TEST_F(CliFaultsTest, AFullDiskFailsEveryWritingCommandAndKeepsTheOldOutput)
{
    const QString in = writeSample(path("in.knr"));
    const QString gob = path("in.gob");
    putFile(gob, gobBytes({{"PATH.KNR", fileBytes(in)}}));
    const QStringList commands[] = {
        {QStringLiteral("convert"), in, QStringLiteral("OUT.knr"), QStringLiteral("--force")},
        {QStringLiteral("convert"), in, QStringLiteral("OUT.vue"), QStringLiteral("--force")},
        {QStringLiteral("transform"), in, QStringLiteral("OUT.knr"), QStringLiteral("--force"),
         QStringLiteral("--mirror"), QStringLiteral("x")},
        {QStringLiteral("transform"), in, QStringLiteral("OUT.vue"), QStringLiteral("--force"),
         QStringLiteral("--scale"), QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("2")},
        {QStringLiteral("render"), in, QStringLiteral("OUT.png"), QStringLiteral("--size"),
         QStringLiteral("64x48"), QStringLiteral("--force")},
        {QStringLiteral("gob"), QStringLiteral("extract"), gob, QStringLiteral("PATH.KNR"),
         QStringLiteral("OUT.knr"), QStringLiteral("--force")},
    };
    for (QStringList args : commands) {
        SCOPED_TRACE(args.join(QLatin1Char(' ')).toStdString());
        SmallFilesystem fs(256);
        KINORA_NEED_SMALL_FILESYSTEM(fs);
        const qsizetype at = args.indexOf(QRegularExpression(QStringLiteral("OUT\\..+")));
        const QString out = fs.path(args[at]);
        args[at] = out;
        putFile(out, "old output");
        fs.fill();
        const CliResult r = run(args);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.err.toStdString(),
                  "kinora-cli: " + out.toStdString() + ": No space left on device.\n");
        EXPECT_EQ(fileBytes(out), QByteArray("old output"));
    }
}

// A script is converted to a native file as it is read: a full disk fails it and keeps the old
// output, and a fault of the script further on is told, as when the script was read first.
TEST_F(CliFaultsTest, AScriptConvertedOnAFullDiskKeepsTheOldOutputAndTellsItsFaultFirst)
{
    std::string frames = "vue 1\r\n";
    for (int i = 0; i < 6000; ++i)
        frames += "transform \"ship\" 1 0 0 0 1 0 0 0 1 " + std::to_string(i) + ".25 2 -3\r\n";
    const QString good = path("good.vue");
    const QString bad = path("bad.vue");
    putFile(good, QByteArray::fromStdString(frames));
    putFile(bad, QByteArray::fromStdString(frames + "transform \"ship\" 1 0 0\r\n" + frames));
    const CliResult badAnywhere = run({QStringLiteral("convert"), bad, path("any.knr")});
    ASSERT_EQ(badAnywhere.exitCode, 1);
    ASSERT_TRUE(badAnywhere.err.contains(QLatin1String("line 6002")))
        << badAnywhere.err.toStdString();
    for (const QString &in : {good, bad}) {
        SCOPED_TRACE(in.toStdString());
        SmallFilesystem fs(256);
        KINORA_NEED_SMALL_FILESYSTEM(fs);
        const QString out = fs.path(QStringLiteral("OUT.knr"));
        putFile(out, "old output");
        fs.fill();
        const CliResult r = run({QStringLiteral("convert"), in, out, QStringLiteral("--force")});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.err.toStdString(),
                  in == bad ? badAnywhere.err.toStdString()
                            : "kinora-cli: " + out.toStdString() + ": No space left on device.\n");
        EXPECT_EQ(fileBytes(out), QByteArray("old output"));
    }
}

#ifdef Q_OS_UNIX
// The record count came from the file size, which a pipe does not have: an empty path, exit 0.
TEST_F(CliFaultsTest, PipesAreReadToTheirEnd)
{
    const QString in = writeSample(path("in.knr"));
    const CliResult expected = run({QStringLiteral("dump"), in});
    ASSERT_EQ(expected.exitCode, 0);

    // cat in.knr | kinora-cli dump /dev/stdin
    QProcess process;
    process.setProcessEnvironment(environment());
    process.setStandardInputFile(in);
    process.start(QStringLiteral(KINORA_CLI_PATH),
                  {QStringLiteral("dump"), QStringLiteral("/dev/stdin")});
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0);
    EXPECT_EQ(QString::fromUtf8(process.readAllStandardOutput()), expected.out);

    // kinora-cli convert <(cat in.knr) out.knr, and the older form
    for (const char *form : {"knr", "old"}) {
        const QString fifo = path("pipe");
        QFile::remove(fifo);
        ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        const QByteArray bytes = fileBytes(in);
        std::thread writer([&] {
            QFile pipe(fifo);
            if (pipe.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
                pipe.write(bytes);
        });
        const QString out = path("out.knr");
        QFile::remove(out);
        const CliResult r = run({QStringLiteral("convert"), fifo, out, QStringLiteral("--from"),
                                 QString::fromLatin1(form)});
        writer.join();
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        if (QByteArray(form) == "knr")
            EXPECT_EQ(fileBytes(out), bytes);
        else
            EXPECT_EQ(fileBytes(out).size(), bytes.size() / 64 * 96); // 288 bytes: 4 old records
    }
}
#endif

// A file that is not a path still opens (the format has no header), but not silently.
TEST_F(CliFaultsTest, AFileThatLooksDamagedIsReadWithAWarning)
{
    const QString good = writeSample(path("good.knr"));
    CliResult r = run({QStringLiteral("info"), good});
    EXPECT_EQ(r.exitCode, 0);
    // Guards against false alarms: an ordinary file must produce no warning at all.
    EXPECT_EQ(r.err, QString());

    // 1000 is 10 * 96 + 40, so the size alone already shows that the file does not consist of
    // whole records.
    QByteArray random(1000, '\0');
    // A linear congruential generator with a fixed seed gives the same bytes on every run, so a
    // failure can be repeated. The unsigned state wraps at 2^32, and the top byte is used because
    // the low bits of such a generator repeat after short periods.
    quint32 state = 12345;
    for (char &c : random) {
        state = state * 1103515245u + 12345u;
        c = static_cast<char>(state >> 24);
    }
    putFile(path("random.bin"), random);
    r = run({QStringLiteral("dump"), path("random.bin")});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.err.startsWith(QStringLiteral("kinora-cli: warning: ") + shown("random.bin")
                                 + QStringLiteral(" does not look like a path file: its size "
                                                  "(1000 bytes) is not a whole number of 96-byte "
                                                  "records; vertex ")))
        << r.err.toStdString();
    // The complaints about size and values share one line, however many vertices look wrong.
    EXPECT_EQ(r.err.count(QLatin1Char('\n')), 1);
}

// A Steps of 2^31 - 1 made the export write 2^31 frames (some 280 GB).
TEST_F(CliFaultsTest, AScriptBeyondOneGigabyteIsRefusedWithItsSize)
{
    const QString in = writeSample(path("in.knr"), std::numeric_limits<std::int32_t>::max());
    const QString out = path("out.vue");
    // The size is the export's estimate (its accuracy is tested with the writer), here with the
    // C locale's date line.
    PathDocument sample;
    readNativeFile(sample, in);
    VueExportOptions options;
    options.writtenAt = QDateTime::fromSecsSinceEpoch(1700000000, QTimeZone::utc());
    options.locale = QLocale::c();
    const qsizetype dateLineOfC
        = QByteArrayView("  Generated on 14 Nov 2023 at 22:13:20\r\n").size();
    const qint64 size
        = qint64(estimateVueScriptSize(sample, options)) - dateLineOfC + fixedVueDateLine().size();
    const QRegularExpression refusal(QStringLiteral(
        "\nkinora-cli: the VUE script would take about (\\S+ GB) \\((\\d+) bytes\\), "
        "more than 1 GB; use --force-size to write it all the same\\.\n"));
    for (const QStringList &args :
         {QStringList {QStringLiteral("convert"), in, out},
          QStringList {QStringLiteral("transform"), in, out, QStringLiteral("--mirror"),
                       QStringLiteral("z")}}) {
        const CliResult r = run(args);
        EXPECT_EQ(r.exitCode, 1);
        // After the warning that such Steps look damaged.
        const QRegularExpressionMatch match = refusal.match(r.err);
        ASSERT_TRUE(match.hasMatch()) << r.err.toStdString();
        const qint64 said = match.captured(2).toLongLong();
        EXPECT_EQ(match.captured(1), byteSizeText(std::uint64_t(said)));
        // Mirrored, the Z values change sign and so their width.
        if (args.first() == QLatin1String("convert"))
            EXPECT_EQ(said, size);
        else
            EXPECT_NEAR(double(said), double(size), double(size) / 100);
        EXPECT_FALSE(QFile::exists(out));
    }
    // Below the limit the option changes nothing.
    const QString small = writeSample(path("small.knr"));
    const CliResult plain = run({QStringLiteral("convert"), small, path("a.vue")});
    const CliResult forced
        = run({QStringLiteral("convert"), small, path("b.vue"), QStringLiteral("--force-size")});
    EXPECT_EQ(plain.exitCode, 0);
    EXPECT_EQ(forced.exitCode, 0);
    EXPECT_EQ(fileBytes(path("a.vue")), fileBytes(path("b.vue")));
}

// check and frames of a 288-byte file with Steps 2^31 - 1 ran for minutes (check printed 3.6 GB
// in 20 s): the export's size guard covers them.
TEST_F(CliFaultsTest, PathsWithMoreFramesThanTheSizeGuardAllowsAreRefused)
{
    const QString in = writeSample(path("in.knr"), std::numeric_limits<std::int32_t>::max());
    for (const char *verb : {"check", "frames"}) {
        SCOPED_TRACE(verb);
        const CliResult r = run({QString::fromLatin1(verb), in});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_TRUE(r.err.contains(QStringLiteral("\nkinora-cli: the path has 4294967296 frames, "
                                                  "as many as a VUE script of about 484.7 GB (")))
            << r.err.toStdString();
        EXPECT_TRUE(r.err.endsWith(QStringLiteral("bytes) holds, more than 1 GB; use --force-size "
                                                  "to go through them all the same.\n")))
            << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
    }
    // Below the guard the option changes nothing.
    const QString small = writeSample(path("small.knr"));
    for (const char *verb : {"check", "frames"}) {
        const CliResult plain = run({QString::fromLatin1(verb), small});
        const CliResult forced = run({QString::fromLatin1(verb), small, "--force-size"});
        EXPECT_EQ(plain.exitCode, forced.exitCode);
        EXPECT_EQ(plain.out, forced.out);
        EXPECT_FALSE(plain.out.isEmpty());
    }
}

// dump /dev/zero grew to 12.9 GB in 12 s: a path file beyond the reader's limit is refused before
// it is read, with the figures, by the verbs that hold a path whole (dump, info, frames, check
// and convert read it a block at a time: see tst_CliStreaming).
TEST_F(CliFaultsTest, PathFilesBeyondTheSizeLimitAreRefusedWithTheFigures)
{
    const QString big = path("big.knr");
    {
        QFile f(big);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(NativeFileSizeLimit + 1)); // sparse: nothing written
    }
    for (const QStringList &args :
         {QStringList {"transform", big, path("out.vue"), "--mirror", "x"},
          QStringList {"render", big, path("out.vue")}}) {
        SCOPED_TRACE(args.join(QLatin1Char(' ')).toStdString());
        const CliResult r = run(args);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.err,
                  QStringLiteral("kinora-cli: ") + shown("big.knr")
                      + QStringLiteral(": the file is 1000000001 bytes, more than the "
                                       "1000000000 bytes (10416666 vertices) a path file "
                                       "may have.\n"));
    }
    EXPECT_FALSE(QFile::exists(path("out.vue")));
}

#ifdef Q_OS_UNIX
// The arguments were decoded as UTF-8: $'caf\xe9' was written as U+FFFD.
TEST_F(CliFaultsTest, NameAuthorAndEMailBytesArePassedThroughUnchanged)
{
    const QString in = writeSample(path("in.knr"));
    const QString out = path("out.vue");
    QProcess process;
    QProcessEnvironment env = environment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    process.setProcessEnvironment(env);
    process.start(
        QStringLiteral("/bin/sh"),
        {QStringLiteral("-c"),
         QStringLiteral("exec \"$0\" convert \"$1\" \"$2\" --name \"$(printf 'caf\\351')\" "
                        "--author \"$(printf '\\377\\376 x')\" --email "
                        "\"$(printf 'a\\344@b')\""),
         QStringLiteral(KINORA_CLI_PATH), in, out});
    ASSERT_TRUE(process.waitForFinished(60000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    const QByteArray script = fileBytes(out);
    EXPECT_TRUE(script.contains("transform \"caf\xe9\" ")) << script.left(800).toStdString();
    EXPECT_TRUE(script.contains("  Author: \xff\xfe x\r\n"));
    EXPECT_TRUE(script.contains("  E-Mail: a\xe4@b\r\n"));
}
#endif

TEST_F(CliFaultsTest, RenderSaysWhatConvertSaysOfAnEmptyOutputName)
{
    const QString in = writeSample(path("in.knr"));
    const CliResult convert = run({QStringLiteral("convert"), in, QString()});
    const CliResult render = run({QStringLiteral("render"), in, QString()});
    EXPECT_EQ(convert.err, QStringLiteral("kinora-cli: the output file name is empty.\n"));
    // Comparing with the text of convert keeps the two commands from drifting apart in how they
    // word the same mistake.
    EXPECT_EQ(render.err, convert.err);
    EXPECT_EQ(render.exitCode, convert.exitCode);
}

// A damaged stored colour failed the render even when --color gave that colour; the message did
// not say where the value was.
TEST_F(CliFaultsTest, RenderColourOptionsWinOverADamagedStoredValue)
{
    const QString in = writeSample(path("in.knr"));
#ifdef _WIN32
    // Windows keeps the settings in the registry, where the message can name no file.
    const test::ColoursMovedAside aside;
    Win32Hive hive;
    const QString colours = QString::fromLatin1(ColoursKey);
    // Background gets a string where a number is expected, while Grid gets a proper integer, so
    // the error must name Background alone.
    writeSetting(hive, HKey::CurrentUser, colours, QStringLiteral("Background"),
                 SettingValue::string(QStringLiteral("blue")));
    writeSetting(hive, HKey::CurrentUser, colours, QStringLiteral("Grid"),
                 SettingValue::integer(0x10));
    const std::string where;
#else
    // This is where the program looks under the XDG_CONFIG_HOME set by environment(); the
    // directories do not exist yet and are created first.
    const QString settings = m_dir.filePath(QStringLiteral("config/Kinora/registry.reg"));
    QDir().mkpath(QFileInfo(settings).absolutePath());
    putFile(settings,
            "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Kinora\\Colors]\r\n"
            "\"Background\"=\"blue\"\r\n\"Grid\"=dword:00000010\r\n");
    const std::string where = settings.toStdString() + ": ";
#endif
    // First without the option, to prove that the stored value really stops a render; otherwise
    // the success below would show nothing.
    CliResult r = run({QStringLiteral("render"), in, path("a.png")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err.toStdString(),
              "kinora-cli: " + where + "Invalid data type for 'Background'.\n");
    // The stored value is still damaged here. The run succeeds only because the colour given on
    // the command line takes its place.
    r = run({QStringLiteral("render"), in, path("a.png"), QStringLiteral("--color"),
             QStringLiteral("Background=0x102030")});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(QFile::exists(path("a.png")));
}
