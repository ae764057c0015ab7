#include "HiveMakers.h"

#include "settings/ColourSettings.h"
#include "settings/DefaultHive.h"
#include "settings/FileHive.h"
#include "settings/RecentFileList.h"
#include "settings/RegFileText.h"
#include "settings/SettingsStore.h"
#include "support/SmallFilesystem.h"
#include "support/WarningsDuring.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#endif

#include <chrono>
#include <functional>
#include <thread>

using namespace kinora;
using namespace kinora::test;

namespace {

QByteArray readAll(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return "(cannot be read)";
    return f.readAll();
}

void writeAll(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                                  QDir::Name);
}

class FileHiveTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    QString folder() const { return m_dir.filePath(QStringLiteral("Kinora")); }
    QString file() const { return m_dir.filePath(QStringLiteral("Kinora/registry.reg")); }

    QTemporaryDir m_dir;
};

TEST_F(FileHiveTest, WritesTheSettingsAsRegedit4Text)
{
    FileHive hive(file());
    ColourValues colours = ColourValues::filled(0x808080);
    colours.background = 0;
    colours.standardLine = 0xff;
    saveColours(hive, colours);
    RecentFileList list;
    list.add(QStringLiteral("/home/ann/paths/intro.knr"));
    list.save(hive);

    const QByteArray expected = "REGEDIT4\r\n"
                                "\r\n"
                                "[HKEY_CURRENT_USER\\Software\\Kinora\\Colors]\r\n"
                                "\"Background\"=dword:00000000\r\n"
                                "\"Grid\"=dword:00808080\r\n"
                                "\"SLine\"=dword:000000ff\r\n"
                                "\"GLine\"=dword:00808080\r\n"
                                "\"Text\"=dword:00808080\r\n"
                                "\"Vertex\"=dword:00808080\r\n"
                                "\"FVertex\"=dword:00808080\r\n"
                                "\"LVertex\"=dword:00808080\r\n"
                                "\"SVertex\"=dword:00808080\r\n"
                                "\"LEVLine\"=dword:00808080\r\n"
                                "\"LEVALine\"=dword:00808080\r\n"
                                "\r\n"
                                "[HKEY_CURRENT_USER\\Software\\Kinora\\File List]\r\n"
                                "\"F0\"=\"/home/ann/paths/intro.knr\"\r\n"
                                "\r\n";
    EXPECT_EQ(readAll(file()).toStdString(), expected.toStdString());
    // Nothing is left behind but the file itself.
    EXPECT_EQ(entries(folder()), QStringList {QStringLiteral("registry.reg")});

    // A second hive on the same file (as the next run of the program) reads it back.
    FileHive next(file());
    EXPECT_EQ(loadColours(next), colours);
}

TEST_F(FileHiveTest, MissingFileIsAnEmptyHiveAndReadingWritesNothing)
{
    FileHive hive(file());
    EXPECT_EQ(loadColours(hive), ColourValues());
    RecentFileList list;
    list.load(hive);
    EXPECT_TRUE(list.isEmpty());
    EXPECT_TRUE(
        hive.deleteKey(RootKey::CurrentUser, QStringLiteral("Software\\Kinora\\File List")));
    EXPECT_FALSE(QFileInfo::exists(folder()));
}

TEST_F(FileHiveTest, ReadingLeavesAHandWrittenFileAlone)
{
    const QByteArray text
        = "REGEDIT4\n; kept as it is\n[HKEY_CURRENT_USER\\Software\\Kinora\\Colors]\n"
          "\"Grid\"=dword:00000010\n";
    writeAll(file(), text);
    FileHive hive(file());
    EXPECT_EQ(loadColours(hive).grid, 0x10u);
    EXPECT_EQ(readSetting(hive, 0, QStringLiteral("Software\\Nowhere"), QStringLiteral("X"),
                          SettingValue::integer(1))
                  .toInt(),
              1);
    EXPECT_TRUE(hive.deleteKey(RootKey::CurrentUser, QStringLiteral("Software\\Nowhere")));
    EXPECT_EQ(readAll(file()), text);
    EXPECT_EQ(entries(folder()), QStringList {QStringLiteral("registry.reg")});
}

TEST_F(FileHiveTest, FileThatDoesNotParseIsKeptAsideAndTheHiveStartsEmpty)
{
    const QByteArray damaged[] = {
        "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Kinora\\Colors]\r\n\"Backgr",
        QByteArray("\x7F"
                   "ELF\x02\x01\x01\x00\x00\x00\xFF\xFE",
                   12),
    };
    FileHive hive(file());
    writeAll(file(), damaged[0]);
    // Reading goes on with defaults and sets the file aside untouched.
    EXPECT_EQ(loadColours(hive), ColourValues());
    EXPECT_FALSE(QFileInfo::exists(file()));
    EXPECT_EQ(readAll(file() + QStringLiteral(".bad")), damaged[0]);

    // Writing starts a new file; the next damaged file does not replace the first one kept.
    writeSetting(hive, 0, QStringLiteral("Software\\Kinora"), QStringLiteral("A"),
                 SettingValue::integer(1));
    EXPECT_EQ(readSetting(hive, 0, QStringLiteral("Software\\Kinora"), QStringLiteral("A"),
                          SettingValue::integer(0))
                  .toInt(),
              1);
    writeAll(file(), damaged[1]);
    writeSetting(hive, 0, QStringLiteral("Software\\Kinora"), QStringLiteral("B"),
                 SettingValue::integer(2));
    EXPECT_EQ(readAll(file() + QStringLiteral(".bad")), damaged[0]);
    EXPECT_EQ(readAll(file() + QStringLiteral(".bad.1")), damaged[1]);
    HiveTree tree;
    EXPECT_EQ(parseRegFile(readAll(file()), tree).toStdString(), "");
    EXPECT_EQ(readSetting(hive, 0, QStringLiteral("Software\\Kinora"), QStringLiteral("A"),
                          SettingValue::integer(0))
                  .toInt(),
              0);
}

TEST_F(FileHiveTest, WrongTypeInTheFileGivesTheMessage)
{
    writeAll(file(),
             "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software\\Kinora\\Colors]\r\n"
             "\"Background\"=dword:00000000\r\n\"Grid\"=\"blue\"\r\n");
    FileHive hive(file());
    EXPECT_EQ(errorOf([&] { loadColours(hive); }),
              QDir::toNativeSeparators(file()).toStdString() + ": Invalid data type for 'Grid'");
    EXPECT_TRUE(QFileInfo::exists(file()));
}

TEST_F(FileHiveTest, FileThatCannotBeReadFailsReadsAndWritesAndIsKept)
{
    // A folder where the file should be: it exists but cannot be read as a file.
    ASSERT_TRUE(QDir().mkpath(file()));
    ASSERT_TRUE(QDir(file()).mkdir(QStringLiteral("inside")));
    FileHive hive(file());
    EXPECT_EQ(errorOf([&] {
                  readSetting(hive, 0, QStringLiteral("Software\\Kinora"), QStringLiteral("X"),
                              SettingValue::integer(0));
              }),
              QDir::toNativeSeparators(file()).toStdString() + ": Failed to get data for 'X'");
    EXPECT_EQ(errorOf([&] {
                  writeSetting(hive, 0, QStringLiteral("Software\\Kinora"), QStringLiteral("X"),
                               SettingValue::integer(0));
              }),
              QDir::toNativeSeparators(file()).toStdString() + ": Failed to set data for 'X'");
    EXPECT_TRUE(QFileInfo(file() + QStringLiteral("/inside")).isDir());
}

#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
// Elsewhere the configuration folder does not follow XDG_CONFIG_HOME (and Windows keeps the
// settings in the registry itself).
TEST_F(FileHiveTest, DefaultHiveLivesInTheUserConfigurationFolder)
{
    const QByteArray old = qgetenv("XDG_CONFIG_HOME");
    const bool had = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.path()));
    EXPECT_EQ(FileHive::defaultPath(), file());
    {
        auto hive = createDefaultHive();
        writeSetting(*hive, 0, QStringLiteral("Software\\Kinora"), QStringLiteral("A"),
                     SettingValue::integer(3));
    }
    if (had)
        qputenv("XDG_CONFIG_HOME", old);
    else
        qunsetenv("XDG_CONFIG_HOME");
    FileHive hive(file());
    EXPECT_EQ(readSetting(hive, 0, QStringLiteral("Software\\Kinora"), QStringLiteral("A"),
                          SettingValue::integer(0))
                  .toInt(),
              3);
}
#endif

// Concurrent writers: several copies of this test program write their own values many times
// at once, into one shared value too, while this process keeps reading the file.
constexpr int Writers = 4;
constexpr int WritesEach = 40;
const char *const ChildFileVariable = "KINORA_TEST_HIVE_FILE";
const char *const ChildIdVariable = "KINORA_TEST_HIVE_WRITER";
const QString StressKey = QStringLiteral("Software\\Kinora\\Stress");

QString valueName(int writer, int n)
{
    return QStringLiteral("W%1_%2").arg(writer).arg(n);
}

// Only runs in the child processes (disabled tests are started on request only).
TEST(FileHiveChild, DISABLED_WriteMany)
{
    const QString path = qEnvironmentVariable(ChildFileVariable);
    const int writer = qEnvironmentVariableIntValue(ChildIdVariable);
    ASSERT_FALSE(path.isEmpty());
    FileHive hive(path);
    for (int n = 0; n < WritesEach; ++n) {
        writeSetting(hive, 0, StressKey, valueName(writer, n),
                     SettingValue::integer(writer * 1000 + n));
        writeSetting(hive, 0, StressKey, QStringLiteral("Shared"),
                     SettingValue::integer(writer * 1000 + n));
        writeSetting(hive, 0, StressKey + QStringLiteral("\\W%1").arg(writer),
                     QStringLiteral("Last"), SettingValue::string(QString::number(n)));
    }
}

TEST_F(FileHiveTest, ConcurrentWritersLoseNothing)
{
    const QString program
        = QFileInfo(QString::fromLocal8Bit(testing::internal::GetArgvs().at(0))).absoluteFilePath();
    const auto childOutput = [&](int w) {
        return m_dir.filePath(QStringLiteral("writer%1.out").arg(w));
    };
    std::vector<std::unique_ptr<QProcess>> children;
    for (int w = 0; w < Writers; ++w) {
        auto child = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(ChildFileVariable), file());
        env.insert(QString::fromLatin1(ChildIdVariable), QString::number(w));
        child->setProcessEnvironment(env);
        // Into files: under Wine the end of a pipe's output is lost at times as the child exits.
        child->setStandardOutputFile(childOutput(w));
        child->setStandardErrorFile(childOutput(w));
        child->start(program,
                     {QStringLiteral("--gtest_filter=FileHiveChild.DISABLED_WriteMany"),
                      QStringLiteral("--gtest_also_run_disabled_tests")});
        ASSERT_TRUE(child->waitForStarted(30000));
        children.push_back(std::move(child));
    }

    // Every state of the file seen meanwhile is whole.
    int seen = 0;
    auto running = [&] {
        return std::any_of(children.begin(), children.end(),
                           [](const auto &c) { return c->state() != QProcess::NotRunning; });
    };
    while (running()) {
        // A pause between reads leaves the writers the lock most of the time.
        for (auto &c : children)
            c->waitForFinished(5);
        // Read like any reader, under the lock: Windows refuses to replace a file that is open.
        // The timeout is generous, as the writers may hold the lock long on a loaded machine.
        if (!QFileInfo::exists(file()))
            continue; // no writer has got as far as making it
        QByteArray text;
        {
            QLockFile lock(file() + QStringLiteral(".lock"));
            ASSERT_TRUE(lock.tryLock(120000)) << "the writers kept the lock for two minutes";
            text = readAll(file());
        }
        if (text == "(cannot be read)")
            continue;
        HiveTree tree;
        ASSERT_EQ(parseRegFile(text, tree).toStdString(), "") << "a torn file";
        ++seen;
    }
    for (int w = 0; w < Writers; ++w) {
        const auto &c = children[static_cast<std::size_t>(w)];
        c->waitForFinished(120000);
        const QString out = QString::fromUtf8(readAll(childOutput(w)));
        ASSERT_EQ(c->exitStatus(), QProcess::NormalExit);
        ASSERT_EQ(c->exitCode(), 0) << out.toStdString();
        ASSERT_TRUE(out.contains(QStringLiteral("[  PASSED  ] 1 test"))) << out.toStdString();
    }
    EXPECT_GT(seen, 0);

    FileHive hive(file());
    for (int w = 0; w < Writers; ++w) {
        for (int n = 0; n < WritesEach; ++n)
            ASSERT_EQ(
                readSetting(hive, 0, StressKey, valueName(w, n), SettingValue::integer(-1)).toInt(),
                w * 1000 + n);
        EXPECT_EQ(readSetting(hive, 0, StressKey + QStringLiteral("\\W%1").arg(w),
                              QStringLiteral("Last"), SettingValue::string({}))
                      .toString(),
                  QString::number(WritesEach - 1));
    }
    const int shared
        = readSetting(hive, 0, StressKey, QStringLiteral("Shared"), SettingValue::integer(-1))
              .toInt();
    EXPECT_EQ(shared % 1000, WritesEach - 1); // some writer's last write
    EXPECT_EQ(entries(folder()), QStringList {QStringLiteral("registry.reg")});
}

} // namespace

namespace {

int readInt(FileHive &hive, const QString &name)
{
    return readSetting(hive, 0, QStringLiteral("Software\\Kinora"), name, SettingValue::integer(-1))
        .toInt();
}

void writeInt(FileHive &hive, const QString &name, int value)
{
    writeSetting(hive, 0, QStringLiteral("Software\\Kinora"), name, SettingValue::integer(value));
}

} // namespace

// Qt's write buffer held the whole small file until commit(), whose failed flush went unnoticed:
// the settings file was emptied and the next call set it aside with everything in it.
TEST(FileHiveFullDisk, WriteFailsAndTheSettingsStayAsTheyWere)
{
    SmallFilesystem fs(256);
    KINORA_NEED_SMALL_FILESYSTEM(fs);
    const QString path = fs.path(QStringLiteral("registry.reg"));
    {
        FileHive hive(path);
        saveColours(hive, ColourValues::filled(0x123456));
    }
    const QByteArray old = fileBytes(path);
    fs.fill(4096); // room for the lock file, not for a new settings file as well

    FileHive hive(path);
    QStringList warnings;
    const std::string where = QDir::toNativeSeparators(path).toStdString();
    warnings = warningsDuring([&] {
        EXPECT_EQ(errorOf([&] { saveColours(hive, ColourValues::filled(0x654321)); }),
                  where + ": Failed to set data for 'Background'");
        EXPECT_EQ(errorOf([&] { writeInt(hive, QStringLiteral("A"), 1); }),
                  where + ": Failed to set data for 'A'");
    });
    ASSERT_FALSE(warnings.isEmpty());
    EXPECT_TRUE(warnings.front().contains(QStringLiteral("No space left on device")))
        << warnings.front().toStdString();
    EXPECT_EQ(fileBytes(path), old);
    EXPECT_EQ(loadColours(hive), ColourValues::filled(0x123456));
    FileHive other(path);
    EXPECT_EQ(loadColours(other), ColourValues::filled(0x123456));
    EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral(".bad")));
}

TEST_F(FileHiveTest, AnUnchangedFileIsReadOnceAndAChangedOneAgain)
{
    FileHive hive(file());
    writeInt(hive, QStringLiteral("A"), 1);
    FileHive reader(file());
    EXPECT_EQ(readInt(reader, QStringLiteral("A")), 1);

#ifdef Q_OS_UNIX
    // The same size, time and file: taken as unchanged, so not read again.
    const QByteArray name = QFile::encodeName(file());
    struct stat before;
    ASSERT_EQ(::stat(name.constData(), &before), 0);
    {
        QFile f(file());
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        QByteArray changed = readAll(file());
        changed.replace("dword:00000001", "dword:00000002");
        ASSERT_EQ(f.write(changed), changed.size());
    }
    const struct timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, name.constData(), times, 0), 0);
    EXPECT_EQ(readInt(reader, QStringLiteral("A")), 1);
#endif

    // Another process's save makes a new file: read again, before a read and before a change.
    FileHive writer(file());
    writeInt(writer, QStringLiteral("B"), 5);
    EXPECT_EQ(readInt(reader, QStringLiteral("B")), 5);
    writeInt(writer, QStringLiteral("C"), 6);
    writeInt(reader, QStringLiteral("D"), 7);
    EXPECT_EQ(readInt(writer, QStringLiteral("C")), 6);
    EXPECT_EQ(readInt(writer, QStringLiteral("D")), 7);
#ifdef Q_OS_UNIX
    EXPECT_EQ(readInt(reader, QStringLiteral("A")), 2);
#endif
}

// An empty lock (its maker died before writing it) blocked every change for 20 s, which then
// failed.
TEST_F(FileHiveTest, AnEmptyOldLockIsTakenAsStale)
{
    FileHive hive(file());
    writeInt(hive, QStringLiteral("A"), 1);
    const QString lock = file() + QStringLiteral(".lock");
    writeAll(lock, QByteArray());
    {
        QFile f(lock);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-10),
                                  QFileDevice::FileModificationTime));
    }
    QStringList warnings = warningsDuring([&] { writeInt(hive, QStringLiteral("A"), 2); });
    ASSERT_EQ(warnings.size(), 1) << warnings.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(warnings.front().contains(QStringLiteral("is empty")))
        << warnings.front().toStdString();
    EXPECT_TRUE(warnings.front().contains(QStringLiteral("stale")))
        << warnings.front().toStdString();
    EXPECT_EQ(readInt(hive, QStringLiteral("A")), 2);
    EXPECT_FALSE(QFileInfo::exists(lock));
}

// A settings file with no room for its lock said "its lock file cannot be made", no more.
TEST_F(FileHiveTest, ALockWithoutRoomGivesTheSystemsReason)
{
    SmallFilesystem fs(64);
    KINORA_NEED_SMALL_FILESYSTEM(fs);
    const QString full = fs.path(QStringLiteral("registry.reg"));
    FileHive small(full);
    fs.fill();
    const QStringList warnings
        = warningsDuring([&] { EXPECT_ANY_THROW(writeInt(small, QStringLiteral("A"), 3)); });
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings.front().endsWith(QStringLiteral("its lock file ")
                                          + QDir::toNativeSeparators(full)
                                          + QStringLiteral(".lock cannot be made (No space left "
                                                           "on device)")))
        << warnings.front().toStdString();
}

// A lock file of another host cannot be checked by asking for its process: it used to hold up
// every start for the 30 s after which QLockFile gives up on it.
TEST_F(FileHiveTest, ALockLeftByAnotherHostIsTakenAsStaleAfterAShortWait)
{
    FileHive hive(file());
    writeInt(hive, QStringLiteral("A"), 1);
    const QString lock = file() + QStringLiteral(".lock");
    writeAll(lock, "4242\nkinora\nfar-away-host\n\n\n");
    {
        QFile f(lock);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // Old enough for us, not yet for QLockFile's own 30 s.
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(-10),
                                  QFileDevice::FileModificationTime));
    }

    QElapsedTimer timer;
    timer.start();
    const QStringList warnings = warningsDuring([&] { writeInt(hive, QStringLiteral("A"), 2); });
    EXPECT_LT(timer.elapsed(), 5000);
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings.front().contains(QStringLiteral("far-away-host")))
        << warnings.front().toStdString();
    EXPECT_TRUE(warnings.front().contains(QStringLiteral("stale")))
        << warnings.front().toStdString();
    EXPECT_EQ(readInt(hive, QStringLiteral("A")), 2);
    EXPECT_FALSE(QFileInfo::exists(lock));
}
