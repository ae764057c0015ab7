#include "common/Error.h"
#include "common/TextLineReader.h"
#include "level/GobArchive.h"
#include "support/GobBuilder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace kinora;
using namespace kinora::test;

namespace {

// The temporary folder belongs to the fixture object, so each test starts with an empty one and it
// is removed when the test ends.
class GobArchiveTest : public ::testing::Test
{
protected:
    QString file(const char *name) const { return m_dir.filePath(QString::fromLatin1(name)); }

    // Returns the path so that a call can be nested in the opening of an archive. The check is
    // EXPECT because a fatal ASSERT cannot be used in a function that returns a value.
    QString write(const char *name, const QByteArray &bytes) const
    {
        QString path = file(name);
        EXPECT_TRUE(writeFile(path, bytes));
        return path;
    }

    // Gives the error text, or the word "opened" when construction succeeds, so a missing error
    // shows up as a failed comparison.
    std::string openError(const QString &path) const
    {
        try {
            GobArchive archive(path);
        } catch (const Error &e) {
            return e.what();
        }
        return "opened";
    }

    QTemporaryDir m_dir;
};

// The contents are 9, 39 and 0 bytes long. After the 8-byte header they start at 8, 17 and 56, and
// the directory follows at 56 with a 4-byte count and three 21-byte records, 123 bytes in total.
const std::vector<GobFileEntry> Three = {
    {"SECBASE.LEV", "LEV 2.1\r\n"},
    {"intro.vue", "transform CAM 1 0 0 0 1 0 0 0 1 0 0 0\r\n"},
    {"EMPTY.TXT", ""},
};

} // namespace

TEST_F(GobArchiveTest, ListsEntriesInDirectoryOrderAndReadsThemByNameInAnyCase)
{
    const QByteArray gob = gobBytes(Three);
    const GobArchive archive(write("DARK.GOB", gob));
    ASSERT_EQ(archive.entries().size(), 3u);
    EXPECT_EQ(archive.entries()[0].name, "SECBASE.LEV");
    EXPECT_EQ(archive.entries()[0].offset, 8u);
    EXPECT_EQ(archive.entries()[0].size, 9u);
    EXPECT_EQ(archive.entries()[1].name, "intro.vue");
    EXPECT_EQ(archive.entries()[1].offset, 17u);
    EXPECT_EQ(archive.entries()[2].size, 0u);

    EXPECT_EQ(archive.read("secbase.lev"), Three[0].data);
    EXPECT_EQ(archive.read("INTRO.VUE"), Three[1].data);
    EXPECT_EQ(archive.read("Empty.txt"), QByteArray());
    // Case is ignored but the whole name has to match: a prefix of intro.vue finds nothing. find()
    // reports that with a null pointer, whereas read() throws.
    EXPECT_EQ(archive.find("intro.vu"), nullptr);
    try {
        archive.read("MISSING.LEV");
        FAIL() << "a missing entry was read";
    } catch (const Error &e) {
        EXPECT_EQ(e.message(),
                  QDir::toNativeSeparators(archive.path())
                      + QStringLiteral(": no entry named 'MISSING.LEV'"));
    }
}

TEST_F(GobArchiveTest, AnEmptyDirectoryAndOverlappingEntriesAreValid)
{
    EXPECT_TRUE(GobArchive(write("EMPTY.GOB", gobBytes({}))).entries().empty());

    // Two entries share bytes, a third covers the header and the directory: each reads its own
    // range of the file.
    QByteArray gob = gobBytes({{"A", "abcdef"}, {"B", "ghij"}, {"C", ""}});
    // A record holds the offset at +0, the size at +4 and the name at +8. A lies at 8 to 13 and B
    // at 14 to 17, so moving B to offset 10 with size 6 makes it read cdef from A and gh from its
    // own bytes.
    putU32(gob, directoryRecord(gob, 1), 10);
    putU32(gob, directoryRecord(gob, 1) + 4, 6);
    putU32(gob, directoryRecord(gob, 2), 0);
    // The patches are complete before the file is written, so C, which spans the whole file, must
    // equal the patched bytes.
    putU32(gob, directoryRecord(gob, 2) + 4, std::uint32_t(gob.size()));
    const GobArchive archive(write("OVERLAP.GOB", gob));
    EXPECT_EQ(archive.read("A"), QByteArray("abcdef"));
    EXPECT_EQ(archive.read("B"), QByteArray("cdefgh"));
    EXPECT_EQ(archive.read("C"), gob);
}

TEST_F(GobArchiveTest, OfSeveralEntriesWithOneNameTheFirstIsKept)
{
    // a.lev matches A.LEV when case is ignored, so the later record is dropped from the list as
    // well as from the lookup.
    const GobArchive archive(
        write("DUP.GOB", gobBytes({{"A.LEV", "first"}, {"B.LEV", "b"}, {"a.lev", "second"}})));
    ASSERT_EQ(archive.entries().size(), 2u);
    EXPECT_EQ(archive.entries()[1].name, "B.LEV");
    EXPECT_EQ(archive.read("A.LEV"), QByteArray("first"));
}

// Bytes that differ as the cases of a letter do but are no letters ('@' and '`', '[' and '{')
// make different names, though they may share a place in the index.
TEST_F(GobArchiveTest, NamesThatDifferOnlyInBytesLikeCasesAreAllKept)
{
    const std::vector<GobFileEntry> entries
        = {{"A@.LEV", "1"}, {"A`.LEV", "2"}, {"a[.lev", "3"}, {"A{.LEV", "4"}, {"a@.lev", "5"}};
    const GobArchive archive(write("ALIKE.GOB", gobBytes(entries)));
    ASSERT_EQ(archive.entries().size(), 4u); // the last repeats the first in another case
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(archive.entries()[k].name, entries[k].name);
        EXPECT_EQ(archive.read(entries[k].name), entries[k].data) << entries[k].name;
    }
}

// Names of every length up to the longest, whose letters and bytes past the eighth tell them
// apart, are found in any case; names that no entry can have are not.
TEST_F(GobArchiveTest, NamesAreFoundInAnyCaseWhateverTheirLength)
{
    const std::vector<GobFileEntry> entries
        = {{"A", "1"},         {"ABCDEFG", "7"},       {"ABCDEFGH", "8"},
           {"ABCDEFGHI", "9"}, {"ABCDEFGHIJKL", "12"}, {"ABCDEFGHIJKM", "12b"},
           {"z@[`{~.x", "odd"}};
    const GobArchive archive(write("NAMES.GOB", gobBytes(entries)));
    ASSERT_EQ(archive.entries().size(), entries.size());
    for (const GobFileEntry &e : entries) {
        std::string lower = e.name;
        for (char &c : lower)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_EQ(archive.read(lower), e.data) << e.name;
        EXPECT_EQ(archive.read(e.name), e.data) << e.name;
    }
    // '@' '[' and '`' '{' differ from each other as the cases of a letter do, and are no letters.
    EXPECT_EQ(archive.find("Z`{@[~.X"), nullptr);
    for (const std::string_view missing :
         {std::string_view("ABCDEFGHIJKLM"), std::string_view("A\0", 2), std::string_view(""),
          std::string_view("ABCDEFGHIJK"), std::string_view("ABCDEFGHIJKN")})
        EXPECT_EQ(archive.find(missing), nullptr) << missing;
}

TEST_F(GobArchiveTest, MalformedArchivesAreRejectedNamingTheArchive)
{
    const QByteArray good = gobBytes(Three);
    const qsizetype dir = directoryRecord(good, 0) - 4;
    struct Row
    {
        const char *name;
        QByteArray bytes;
        std::string reason;
    };
    std::vector<Row> rows;
    rows.push_back({"empty file", QByteArray(), "not a GOB archive"});
    rows.push_back({"other magic", QByteArray("GOB ") + good.mid(4), "not a GOB archive"});
    rows.push_back({"header cut short", good.left(6),
                    "not a GOB archive (it is 6 bytes long, too short for the 8-byte header)"});
    rows.push_back({"the magic alone", QByteArray("GOB\n"), "it is 4 bytes long, too short"});
    rows.push_back({"short and other", QByteArray("GO"), "it is 2 bytes long, too short"});
    {
        QByteArray b = good;
        putU32(b, 4, std::uint32_t(b.size() - 3));
        rows.push_back({"directory past the end", b,
                        "the directory at offset " + std::to_string(b.size() - 3)
                            + " lies outside the file (" + std::to_string(b.size()) + " bytes)"});
    }
    {
        QByteArray b = good;
        putU32(b, 4, 0xFFFFFFFFu);
        rows.push_back({"directory offset at the u32 limit", b, "lies outside the file"});
    }
    {
        QByteArray b = good;
        putU32(b, dir, 0xFFFFFFFFu);
        rows.push_back({"huge count", b,
                        "the directory announces 4294967295 entries, more than the 63 bytes "
                        "after it can hold"});
    }
    {
        QByteArray b = good;
        putU32(b, dir, 4);
        rows.push_back({"one entry too many", b, "announces 4 entries"});
    }
    rows.push_back({"truncated in the directory", good.left(good.size() - 5), "announces 3"});
    {
        // The directory is whole but the entries' bytes are gone.
        QByteArray b = gobBytes({{"BIG.LEV", QByteArray(100, 'x')}});
        b.remove(8, 60);
        putU32(b, 4, std::uint32_t(b.size() - 25));
        rows.push_back({"truncated in the data", b,
                        "entry 1 ('BIG.LEV', 100 bytes at offset 8) lies outside the file "
                        "(73 bytes)"});
    }
    {
        QByteArray b = good;
        putU32(b, directoryRecord(b, 1), 0xFFFFFFF0u);
        putU32(b, directoryRecord(b, 1) + 4, 0x20u); // the sum wraps around in 32 bits
        b[directoryRecord(b, 1) + 8] = '%';
        b[directoryRecord(b, 1) + 9] = '3';
        rows.push_back({"entry beyond 4 GB", b,
                        "entry 2 ('%3tro.vue', 32 bytes at offset 4294967280) lies outside"});
    }
    {
        QByteArray b = good;
        for (int k = 0; k < 13; ++k)
            b[directoryRecord(b, 2) + 8 + k] = 'N';
        rows.push_back({"name without NUL", b, "the name of entry 3 has no terminating NUL"});
    }
    for (const Row &r : rows) {
        const QString path = write("BAD.GOB", r.bytes);
        const std::string message = openError(path);
        const std::string prefix = QDir::toNativeSeparators(path).toStdString() + ": ";
        EXPECT_EQ(message.rfind(prefix, 0), 0u) << r.name << ": " << message;
        EXPECT_NE(message.find(r.reason), std::string::npos) << r.name << ": " << message;
    }
    EXPECT_NE(openError(file("NONE.GOB")), "opened");
}

#ifdef Q_OS_UNIX
// Through a pipe the size is 0, and the message said the directory lay outside the file.
TEST_F(GobArchiveTest, APipeIsRefusedAsNotSeekable)
{
    const QString fifo = file("PIPE.GOB");
    const QByteArray name = QFile::encodeName(fifo);
    ASSERT_EQ(::mkfifo(name.constData(), 0600), 0);
    // Held open for writing by the test, so that opening it to read does not wait.
    const int holder = ::open(name.constData(), O_RDWR);
    ASSERT_GE(holder, 0);
    EXPECT_EQ(openError(fifo),
              QDir::toNativeSeparators(fifo).toStdString()
                  + ": a GOB archive needs a seekable file, not a pipe or device");
    ::close(holder);
}
#endif

TEST_F(GobArchiveTest, GameFilesAreReadFromDiskOrFromAnArchiveEntry)
{
    write("DARK.gOb", gobBytes(Three));
    write("plain.lev", "plain");
    ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("folder.gob")));
    write("folder.gob/inside.lev", "inside");

    EXPECT_EQ(readGameFileBytes(file("plain.lev")), QByteArray("plain"));
    EXPECT_EQ(readGameFileBytes(file("DARK.gOb/SecBase.LEV"), GameFileKind::Level), Three[0].data);
    EXPECT_EQ(readGameFileBytes(file("DARK.gOb/intro.VUE")), Three[1].data);
    // A folder whose name ends in .gob is a folder.
    EXPECT_EQ(readGameFileBytes(file("folder.gob/inside.lev")), QByteArray("inside"));
    EXPECT_FALSE(findGobEntryPath(file("folder.gob/other.lev")));

    const auto address = findGobEntryPath(file("DARK.gOb/nested/X.LEV"));
    ASSERT_TRUE(address);
    EXPECT_EQ(address->archive, file("DARK.gOb"));
    EXPECT_EQ(address->entry, QStringLiteral("nested/X.LEV"));
    EXPECT_FALSE(findGobEntryPath(file("plain.lev")));

    const auto errorOf = [](const QString &path) -> std::string {
        try {
            readGameFileBytes(path);
        } catch (const Error &e) {
            return e.what();
        }
        return "read";
    };
    EXPECT_EQ(errorOf(file("DARK.gOb/NONE.LEV")),
              QDir::toNativeSeparators(file("DARK.gOb")).toStdString()
                  + ": no entry named 'NONE.LEV'");
    // Without an archive on the way, the error is the one of the path itself.
    const std::string missing = errorOf(file("missing/plain.lev"));
    EXPECT_EQ(missing.rfind(QDir::toNativeSeparators(file("missing/plain.lev")).toStdString(), 0),
              0u)
        << missing;
    write("BROKEN.GOB", "GOB\n");
    EXPECT_NE(errorOf(file("BROKEN.GOB/A.LEV")).find("not a GOB archive"), std::string::npos);
}

// An entry used to skip the checks of a file: UTF-16 or binary text inside an archive read as an
// empty level or script. Both ways now give the same message, and a file that is not what it is
// read as says what it looks like.
TEST_F(GobArchiveTest, AnEntryIsCheckedAsAFileIs)
{
    QByteArray path(qsizetype(2) * 96, '\0'); // two vertices of Scale 1, as the editor writes them
    for (const int record : {0, 96})
        path.replace(record + 48, 8, QByteArray("\0\0\0\0\0\0\xF0\x3F", 8));
    // An X whose bytes are all Ctrl-Z, which would end a text before its first NUL.
    QByteArray oddPath = path;
    oddPath.replace(0, 8, QByteArray(8, '\x1A'));
    const QByteArray script = "vue 1\r\ntransform \"a\" 1 0 0 0 1 0 0 0 1 5 6 7\r\n";
    const auto level = GameFileKind::Level;
    const auto vue = GameFileKind::Script;
    struct Row
    {
        std::string name;
        QByteArray bytes;
        GameFileKind kind;
        std::string reason; // empty: read as it is
    } rows[] = {
        {"GOOD.LEV", "LEV 2.1\r\n", level, ""},
        {"GOOD.VUE", script, vue, ""},
        {"PLAIN.VUE", "no frames\r\n", vue, ""},
        {"U16.LEV", QByteArray("\xFF\xFEL\0E\0V\0", 8), level, Utf16NotSupported},
        {"U16.VUE", QByteArray("t\0r\0a\0n\0s\0", 10), vue, Utf16NotSupported},
        {"BIN.LEV", QByteArray("\x01\x02\x03\0junk", 8), level,
         "not a level: it looks like binary data"},
        {"BIN.VUE", QByteArray("vue\0\x05", 5), vue, "not a VUE script: it looks like binary data"},
        {"PATH.LEV", path, level, "not a level: it looks like a Kinora path"},
        {"ODD.VUE", oddPath, vue, "not a VUE script: it looks like a Kinora path"},
        {"DEMO.LEV", script, level, "not a level: it looks like a VUE script"},
        {"TEXT.LEV", "hello\r\n", level,
         "not a level: it has no LEV, LAYER, SECTOR, VERTICES, X: or WALL line"},
        {"EMPTY.LEV", "", level, "not a level: the file is empty"},
        {"LEVEL.VUE", "LEV 2.1\r\nVERTICES 0\r\n", vue,
         "not a VUE script: it looks like a LEV level (it has no transform line)"},
        {"INNER.GOB", gobBytes(Three), level,
         "not a level: it is a GOB archive (name an entry inside it: ARCHIVE.GOB/ENTRY)"},
    };
    std::vector<GobFileEntry> entries;
    for (const Row &row : rows)
        entries.push_back({row.name, row.bytes});
    write("ALL.GOB", gobBytes(entries));
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const QString onDisk = write(row.name.c_str(), row.bytes);
        const QString inArchive = file("ALL.GOB/") + QString::fromStdString(row.name);
        for (const QString &where : {onDisk, inArchive}) {
            try {
                EXPECT_EQ(readGameFileBytes(where, row.kind), row.bytes);
                EXPECT_EQ(row.reason, "");
            } catch (const Error &e) {
                EXPECT_EQ(std::string(e.what()),
                          QDir::toNativeSeparators(where).toStdString() + ": " + row.reason);
            }
        }
    }
}
