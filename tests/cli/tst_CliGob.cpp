/*
 * Checks how the command line program lists GOB archives, extracts from them and reads levels and
 * scripts inside them. The fixture writes a level and a script both as loose files and as entries
 * of DARK.GOB, so that a verb can be run on either and the two results compared. An entry is named
 * by the archive's path followed by a slash and the entry's name. Other tests build small archives
 * of their own for odd names, damaged or foreign content and large entries. Exit code 1 marks
 * input or output that is refused, 2 a wrong command line.
 */
#include "CliRunner.h"
#include "support/GobBuilder.h"
#include "support/VertexBuilder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kinora;
using namespace kinora::test;

namespace {

// Two frames, 124 bytes with the line breaks. The fractional X of the second, 12.5, is looked for
// in a dump later on.
const QByteArray Script = "3DStudio VUE\r\n"
                          "frame 0\r\n"
                          "transform \"CAM\" 1 0 0 0 1 0 0 0 1 10 20 -30\r\n"
                          "frame 1\r\n"
                          "transform \"CAM\" 1 0 0 0 1 0 0 0 1 12.5 20 -31\r\n";

// An archive holding a real level, a script and an entry with an awkward name.
class CliGobTest : public CliTest
{
protected:
    // Runs before each test. If the level cannot be read or a file not written, the fatal
    // assertion fails the test before its body starts, so no test compares empty data with empty
    // data.
    void SetUp() override
    {
        m_level = readAll(QStringLiteral(KINORA_SHARED_DATA_DIR "/levels/dispense.LEV"));
        ASSERT_FALSE(m_level.isEmpty());
        ASSERT_TRUE(writeFile(path("dispense.lev"), m_level));
        ASSERT_TRUE(writeFile(path("intro.vue"), Script));
        ASSERT_TRUE(writeFile(
            path("DARK.GOB"),
            gobBytes({{"DISPENSE.LEV", m_level}, {"INTRO.VUE", Script}, {"Q\"\xE9.TXT", "q"}})));
    }

    // The level's bytes as read from the shared data, kept to compare with extracted copies and to
    // work out entry offsets.
    QByteArray m_level;
};

// Runs the program with the C locale and Qt's offscreen platform, so that messages do not follow
// the user's language and render needs no display. The rest of the environment is passed on as it
// is.
CliResult cli(const QStringList &args)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return runCli(args, env);
}

} // namespace

TEST_F(CliGobTest, ListPrintsEachEntryInDirectoryOrderAndAsJson)
{
    const QString size = QString::number(m_level.size());
    // Entry data starts at byte 8, after the four bytes of the signature and the four of the
    // directory's offset, and the entries follow each other without gaps. The script thus starts
    // at 8 plus the level's size, and the one-byte entry 124 bytes further on.
    const QString scriptAt = QString::number(8 + m_level.size());
    const QString lastAt = QString::number(8 + m_level.size() + Script.size());
    auto r = cli({QStringLiteral("gob"), QStringLiteral("list"), path("DARK.GOB")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The columns are name, size and offset. The name's byte E9 is taken as Latin-1 and comes out
    // as U+00E9; its quotation mark is escaped in the JSON below but not here.
    EXPECT_EQ(r.out,
              QStringLiteral("DISPENSE.LEV\t") + size + QStringLiteral("\t8\nINTRO.VUE\t")
                  + QString::number(Script.size()) + QLatin1Char('\t') + scriptAt
                  + QStringLiteral("\nQ\"\u00E9.TXT\t1\t") + lastAt + QLatin1Char('\n'));

    r = cli({QStringLiteral("gob"), QStringLiteral("list"), path("DARK.GOB"),
             QStringLiteral("--json")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out,
              QStringLiteral("{\"entries\": [\n  {\"name\": \"DISPENSE.LEV\", \"size\": ") + size
                  + QStringLiteral(", \"offset\": 8},\n  {\"name\": \"INTRO.VUE\", "
                                   "\"size\": ")
                  + QString::number(Script.size()) + QStringLiteral(", \"offset\": ") + scriptAt
                  + QStringLiteral("},\n  {\"name\": \"Q\\\"\u00E9.TXT\", \"size\": 1, "
                                   "\"offset\": ")
                  + lastAt + QStringLiteral("}\n]}\n"));

    // An archive without entries is valid, and its JSON array closes on the same line.
    ASSERT_TRUE(writeFile(path("EMPTY.GOB"), gobBytes({})));
    r = cli({QStringLiteral("gob"), QStringLiteral("list"), path("EMPTY.GOB"),
             QStringLiteral("--json")});
    EXPECT_EQ(r.out, QStringLiteral("{\"entries\": []}\n"));

    // The four bytes after the signature are the directory's offset, low byte first: 0x7FFFFFFF,
    // far beyond the end of this 8-byte file.
    ASSERT_TRUE(writeFile(path("BAD.GOB"), "GOB\n\xFF\xFF\xFF\x7F"));
    r = cli({QStringLiteral("gob"), QStringLiteral("list"), path("BAD.GOB")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.startsWith(QStringLiteral("kinora-cli: ") + shown("BAD.GOB")
                                 + QStringLiteral(": the directory at offset")))
        << r.err.toStdString();
    EXPECT_TRUE(r.out.isEmpty());
}

// Control bytes of a name reached the terminal raw (an escape sequence in a name could redraw
// it); a tab or line feed in one broke the listing's columns.
TEST_F(CliGobTest, ListEscapesControlCharactersOfNames)
{
    // The second name is written as two literals because a hex escape takes in all hex digits that
    // follow: the 1 would become part of it. Byte 9B is a control character as well, from the
    // upper range of Latin-1.
    ASSERT_TRUE(writeFile(path("ODD.GOB"),
                          gobBytes({{"\x1b[2J\tA\\B\n", "x"},
                                    {"\x9b"
                                     "1m",
                                     "y"}})));
    const CliResult r = cli({QStringLiteral("gob"), QStringLiteral("list"), path("ODD.GOB")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The backslash of the name is doubled, so that it cannot be mistaken for the start of an
    // escape. Each entry holds one byte, hence the offsets 8 and 9.
    EXPECT_EQ(r.out.toStdString(),
              "\\u001b[2J\\u0009A\\\\B\\u000a\t1\t8\n"
              "\\u009b1m\t1\t9\n");
}

TEST_F(CliGobTest, ExtractWritesTheEntryAndNeverReplacesWithoutForce)
{
    const QString out = path("out.lev");
    // The entry is stored as DISPENSE.LEV: names are matched without regard to case.
    auto r = cli({QStringLiteral("gob"), QStringLiteral("extract"), path("DARK.GOB"),
                  QStringLiteral("dispense.lev"), out});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(readAll(out), m_level);

    // The output exists by now, so this must fail and leave the level in it; the same command with
    // --force then replaces it.
    r = cli({QStringLiteral("gob"), QStringLiteral("extract"), path("DARK.GOB"),
             QStringLiteral("INTRO.VUE"), out});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(readAll(out), m_level);
    r = cli({QStringLiteral("gob"), QStringLiteral("extract"), path("DARK.GOB"),
             QStringLiteral("INTRO.VUE"), out, QStringLiteral("--force")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(readAll(out), Script);

    // A missing entry touches nothing, even with --force.
    r = cli({QStringLiteral("gob"), QStringLiteral("extract"), path("DARK.GOB"),
             QStringLiteral("NONE.LEV"), out, QStringLiteral("--force")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err,
              QStringLiteral("kinora-cli: ") + shown("DARK.GOB")
                  + QStringLiteral(": no entry named 'NONE.LEV'.\n"));
    EXPECT_EQ(readAll(out), Script);
    // Nor may a missing entry leave a new, empty output behind.
    r = cli({QStringLiteral("gob"), QStringLiteral("extract"), path("DARK.GOB"),
             QStringLiteral("NONE.LEV"), path("new.lev")});
    EXPECT_FALSE(QFileInfo::exists(path("new.lev")));

    // In turn: no action, an unknown action, no archive, an option that list does not take and one
    // that extract does not take. Each must show the usage and exit with 2 without writing
    // anything.
    for (const QStringList &bad :
         {QStringList {QStringLiteral("gob")},
          QStringList {QStringLiteral("gob"), QStringLiteral("show"), path("DARK.GOB")},
          QStringList {QStringLiteral("gob"), QStringLiteral("list")},
          QStringList {QStringLiteral("gob"), QStringLiteral("list"), path("DARK.GOB"),
                       QStringLiteral("--force")},
          QStringList {QStringLiteral("gob"), QStringLiteral("extract"), path("DARK.GOB"),
                       QStringLiteral("INTRO.VUE"), path("x.vue"), QStringLiteral("--json")}}) {
        r = cli(bad);
        EXPECT_EQ(r.exitCode, 2) << bad.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("usage: kinora-cli gob list")));
    }
    EXPECT_FALSE(QFileInfo::exists(path("x.vue")));
}

TEST_F(CliGobTest, EveryVerbReadsLevelsAndScriptsFromArchiveEntries)
{
    // The case of the entry names differs from the archive's on purpose of the lookup, which
    // ignores it.
    const QString level = path("DARK.GOB/Dispense.Lev");
    const QString script = path("DARK.GOB/intro.vue");
    for (const QStringList &options :
         {QStringList {}, QStringList {QStringLiteral("--json")},
          QStringList {QStringLiteral("--sectors")},
          QStringList {QStringLiteral("--json"), QStringLiteral("--sectors")}}) {
        const auto fromFile
            = cli(QStringList {QStringLiteral("lev"), path("dispense.lev")} + options);
        const auto fromGob = cli(QStringList {QStringLiteral("lev"), level} + options);
        ASSERT_EQ(fromGob.exitCode, 0) << fromGob.err.toStdString();
        // The output must not depend on where the level came from, with each combination of the
        // two options.
        EXPECT_EQ(fromGob.out, fromFile.out);
    }

    const auto dumpFile = cli({QStringLiteral("dump"), path("intro.vue")});
    const auto dumpGob = cli({QStringLiteral("dump"), script});
    ASSERT_EQ(dumpGob.exitCode, 0) << dumpGob.err.toStdString();
    EXPECT_EQ(dumpGob.out, dumpFile.out);
    // Equal outputs could both lack the vertices, so a value of the second frame is looked for
    // too.
    EXPECT_TRUE(dumpGob.out.contains(QStringLiteral("\"X\": 12.5")));

    auto r = cli({QStringLiteral("convert"), script, path("from-gob.knr")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    r = cli({QStringLiteral("convert"), path("intro.vue"), path("from-file.knr")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(readAll(path("from-gob.knr")), readAll(path("from-file.knr")));
    EXPECT_FALSE(readAll(path("from-gob.knr")).isEmpty());

    // Both renders need the same view, since their PNG files are compared byte for byte.
    const QStringList view {QStringLiteral("--zoom"), QStringLiteral("2"),
                            QStringLiteral("--scroll"), QStringLiteral("5300,5300")};
    r = cli(QStringList {QStringLiteral("render"), script, path("gob.png"), QStringLiteral("--lev"),
                         level}
            + view);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    r = cli(QStringList {QStringLiteral("render"), path("intro.vue"), path("file.png"),
                         QStringLiteral("--lev"), path("dispense.lev")}
            + view);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(readAll(path("gob.png")), readAll(path("file.png")));

    // A missing entry is reported against the archive.
    r = cli({QStringLiteral("lev"), path("DARK.GOB/NONE.LEV")});
    EXPECT_EQ(r.exitCode, 1);
    // The message names the archive alone, and the entry in quotation marks with the case it was
    // asked for.
    EXPECT_EQ(r.err,
              QStringLiteral("kinora-cli: ") + shown("DARK.GOB")
                  + QStringLiteral(": no entry named 'NONE.LEV'.\n"));
    r = cli({QStringLiteral("dump"), path("DARK.GOB/NONE.VUE")});
    EXPECT_EQ(r.exitCode, 1);
}

TEST_F(CliGobTest, LevSectorsKeepsTheWallsJsonAsItWas)
{
    const auto walls = cli({QStringLiteral("lev"), path("dispense.lev"), QStringLiteral("--json")});
    const auto both = cli({QStringLiteral("lev"), path("dispense.lev"), QStringLiteral("--json"),
                           QStringLiteral("--sectors")});
    ASSERT_EQ(both.exitCode, 0);
    // Without --sectors the document ends by closing the walls array and the object. Chopping the
    // last two characters, the brace and the line feed, leaves the walls part, which must come
    // first and unchanged when the sectors are added.
    ASSERT_TRUE(walls.out.endsWith(QStringLiteral("\n]}\n")));
    EXPECT_TRUE(both.out.startsWith(walls.out.chopped(2) + QStringLiteral(", \"sectors\": [\n")));
    // The level has 20 sectors, 0 to 19; the text output below ends with sector 19.
    EXPECT_EQ(both.out.count(QStringLiteral("{\"Index\": ")), 20);
    // Y is the altitude with its sign turned: a floor at altitude -3 is at Y 3, a ceiling at -8 at
    // Y 8.
    EXPECT_TRUE(both.out.contains(QStringLiteral(
        "{\"Index\": 8, \"Name\": \"batt1\", \"Layer\": -1, \"FloorAltitude\": -3, "
        "\"CeilingAltitude\": -8, \"FloorY\": 3, \"CeilingY\": 8, \"Vertices\": [")));

    const auto text
        = cli({QStringLiteral("lev"), path("dispense.lev"), QStringLiteral("--sectors")});
    EXPECT_TRUE(text.out.contains(QStringLiteral(
        "Sector 0 start: layer 0, Y 0 to 24 (floor altitude 0, ceiling altitude -24), 18 vertices, "
        "18 walls, 10 adjoined\n")));
    EXPECT_TRUE(text.out.endsWith(QStringLiteral(
        "Sector 19 chute: layer 0, Y 0 to 16 (floor altitude 0, ceiling altitude -16), 4 vertices, "
        "4 walls, 1 adjoined\n")));
}

// A UTF-16 or binary level or script inside an archive read as empty and exited 0 ("No walls"),
// in every verb; and a file of another kind read as an empty level. Now an entry is refused as
// its file would be, with the same message, by every verb that reads it.
TEST_F(CliGobTest, EveryVerbRefusesAnEntryAsItRefusesTheFile)
{
    // The length is given because the text holds zero bytes, at the first of which the array would
    // otherwise end. The literal is split before the 2, as a digit right after \0 would be read as
    // part of the octal escape.
    const QByteArray utf16("\xFF\xFEL\0E\0V\0 \0"
                           "2\0",
                           12);
    const QByteArray binary("\x01\x02\x03\0junk", 8);
    const QByteArray script = "transform \"a\" 1 0 0 0 1 0 0 0 1 1 2 3\r\n";
    const QString utf16Reason
        = QStringLiteral("UTF-16 text is not supported: save the file as 8-bit text");
    // An entry's name, its content and the reason the program must give. The name also decides
    // which verbs are tried.
    struct Row
    {
        const char *entry;
        QByteArray bytes;
        QString reason;
    } rows[] = {
        {"U16.LEV", utf16, utf16Reason},
        {"U16.VUE", utf16, utf16Reason},
        {"BIN.LEV", binary, QStringLiteral("not a level: it looks like binary data")},
        {"BIN.VUE", binary, QStringLiteral("not a VUE script: it looks like binary data")},
        {"DEMO.LEV", script, QStringLiteral("not a level: it looks like a VUE script")},
    };
    std::vector<GobFileEntry> entries;
    for (const Row &row : rows)
        entries.push_back({row.entry, row.bytes});
    ASSERT_TRUE(writeFile(path("BAD.GOB"), gobBytes(entries)));
    // A path the verbs accept, so that check and render can fail only because of the level they
    // are given.
    const QString knr
        = writePath("p.knr", {test::vertexAt(0, 0, 0).steps(1), test::vertexAt(1, 0, 0).steps(0)});
    for (const Row &row : rows) {
        ASSERT_TRUE(writeFile(path(row.entry), row.bytes));
        // Names ending in .LEV go to the verbs that take a level, the others to those that read a
        // script.
        const bool level = QByteArray(row.entry).endsWith(".LEV");
        const QString inArchive = path("BAD.GOB/") + QLatin1String(row.entry);
        // The loose file first, then the entry with the same bytes.
        for (const QString &input : {path(row.entry), inArchive}) {
            const auto verbs = level
                ? std::vector<QStringList> {{QStringLiteral("lev"), input},
                                            {QStringLiteral("check"), knr, QStringLiteral("--lev"),
                                             input},
                                            {QStringLiteral("render"), knr, path("r.png"),
                                             QStringLiteral("--lev"), input}}
                : std::vector<QStringList> {{QStringLiteral("dump"), input},
                                            {QStringLiteral("info"), input},
                                            {QStringLiteral("frames"), input},
                                            {QStringLiteral("objects"), input},
                                            {QStringLiteral("check"), input},
                                            {QStringLiteral("convert"), input, path("out.knr")}};
            for (const QStringList &verb : verbs) {
                SCOPED_TRACE(verb.join(QLatin1Char(' ')).toStdString());
                const auto r = cli(verb);
                EXPECT_EQ(r.exitCode, 1);
                // Here the message names the input as given, entry included, unlike that for a
                // missing entry, which names the archive.
                EXPECT_EQ(r.err,
                          QStringLiteral("kinora-cli: ") + QDir::toNativeSeparators(input)
                              + QStringLiteral(": ") + row.reason + QStringLiteral(".\n"));
                EXPECT_EQ(r.out, QString());
            }
        }
    }
    // All the runs share these two output names, so one check at the end shows that none of them
    // left a file.
    EXPECT_FALSE(QFileInfo::exists(path("out.knr")));
    EXPECT_FALSE(QFileInfo::exists(path("r.png")));

    // A path given as a level.
    const auto r = cli({QStringLiteral("lev"), knr});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err,
              QStringLiteral("kinora-cli: ") + shown("p.knr")
                  + QStringLiteral(": not a level: it looks like a Kinora path.\n"));
}

TEST_F(CliGobTest, ExtractCopiesALargeEntryWhole)
{
    // Larger than the pieces the entry is copied in, and not a multiple of them.
    QByteArray big(2 * 1024 * 1024 + 12345, '\0');
    // The product reaches about 16.7 billion, more than a 32-bit int holds; the index is a
    // qsizetype, which has 64 bits on 64-bit systems.
    for (qsizetype i = 0; i < big.size(); ++i)
        big[i] = static_cast<char>((i * 7919) >> 5);
    // The five bytes of the first entry move the large one to offset 13, so copying from the start
    // of the data would show.
    ASSERT_TRUE(kinora::test::writeFile(
        path("BIG.GOB"), kinora::test::gobBytes({{"A.TXT", "first"}, {"BIG.DAT", big}})));
    const CliResult r = cli({QStringLiteral("gob"), QStringLiteral("extract"), path("BIG.GOB"),
                             QStringLiteral("big.dat"), path("big.dat")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // EXPECT_EQ would print both arrays, of some 2 MB each, if they differed.
    EXPECT_TRUE(readAll(path("big.dat")) == big);
}
