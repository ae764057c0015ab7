/*
 * Tests how paths are saved to and loaded from files of 96-byte records, and how the older 64-byte
 * records are imported. Most tests build a PathDocument, write it into a temporary folder, read it
 * back whole or through NativeVertexStream, and compare the vertices bit by bit. Others change the
 * bytes in between, or feed pipes, devices and full disks, and check the exact wording of the
 * Error or of the damage text. Progress calls are counted on the way, so that a display once shown
 * is also hidden when a save fails.
 */
#include "common/Error.h"
#include "common/LittleEndian.h"
#include "document/NativeFile.h"
#include "support/SmallFilesystem.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <thread>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace kinora;
using namespace kinora::test;

namespace {

// Counts the calls instead of showing anything. The -1 starting values tell "never called" from a
// call with 0.
struct RecordingProgress : ProgressSink
{
    int maximum = -1;
    int positions = 0;
    int lastPosition = -1;
    int shown = 0;
    int hidden = 0;
    void setMaximum(int m) override { maximum = m; }
    void setPosition(int p) override
    {
        ++positions;
        lastPosition = p;
    }
    void show() override { ++shown; }
    void hide() override { ++hidden; }
};

// Uses EXPECT because ASSERT can't be used in a function that returns a value; a file that doesn't
// open gives a failure and empty bytes.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

// A failed ASSERT leaves only this function, and the calling test runs on. The file is closed, and
// so flushed, on return, which lets the caller read it at once.
void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// Comparing doubles with == would take -0.0 for 0.0 and would find a NaN unequal to itself; their
// bit patterns show exactly what was stored.
std::uint64_t bits(double d)
{
    return std::bit_cast<std::uint64_t>(d);
}

// Vertices that stress every field: signed zeros, NaN payloads, infinities, extreme Steps and
// every flag combination.
std::vector<PathVertex> trickyVertices()
{
    std::vector<PathVertex> out;
    // The top mantissa bit is clear, which on common processors makes this a signalling NaN.
    // Arithmetic on it would set that bit, so it survives only if the bytes are merely copied.
    const double nanPayload = std::bit_cast<double>(std::uint64_t(0x7FF4000000ABCDEFull));
    const double negNan = std::bit_cast<double>(std::uint64_t(0xFFF8000000000001ull));
    const std::int32_t steps[] = {0,
                                  -1,
                                  1,
                                  100,
                                  std::numeric_limits<std::int32_t>::min(),
                                  std::numeric_limits<std::int32_t>::max()};
    // Numbers the vertices from 0 to 23: two values for each flag times six Steps. It goes into z
    // and bezierMagnitude, so that swapped records are noticed.
    int k = 0;
    for (bool grad : {false, true})
        for (bool bez : {false, true})
            for (std::int32_t s : steps) {
                PathVertex v;
                v.x = -0.0;
                v.y = nanPayload;
                v.z = k * 0.1;
                v.pitch = negNan;
                v.yaw = std::numeric_limits<double>::infinity();
                v.roll = -std::numeric_limits<double>::denorm_min();
                v.scale = std::numeric_limits<double>::max();
                v.steps = s;
                v.gradiated = grad;
                v.isBezier = bez;
                // For the first vertex k is 0 and the product is -0.0, one more signed zero to
                // keep.
                v.bezierMagnitude = -1e-300 * k;
                out.push_back(v);
                ++k;
            }
    return out;
}

// Every check is an EXPECT, so one bad vertex reports all its differing fields at once.
void expectBitIdentical(const PathVertex &a, const PathVertex &b)
{
    EXPECT_EQ(bits(a.x), bits(b.x));
    EXPECT_EQ(bits(a.y), bits(b.y));
    EXPECT_EQ(bits(a.z), bits(b.z));
    EXPECT_EQ(bits(a.pitch), bits(b.pitch));
    EXPECT_EQ(bits(a.yaw), bits(b.yaw));
    EXPECT_EQ(bits(a.roll), bits(b.roll));
    EXPECT_EQ(bits(a.scale), bits(b.scale));
    EXPECT_EQ(a.steps, b.steps);
    EXPECT_EQ(a.gradiated, b.gradiated);
    EXPECT_EQ(a.isBezier, b.isBezier);
    EXPECT_EQ(bits(a.bezierMagnitude), bits(b.bezierMagnitude));
}

// Each test gets its own fixture object and with it a fresh folder, removed afterwards, so tests
// can use the same file names without meeting each other's files.
class NativeFileTest : public ::testing::Test
{
protected:
    QTemporaryDir m_dir;
    QString path(const char *name) const { return m_dir.filePath(QString::fromLatin1(name)); }
};

} // namespace

TEST_F(NativeFileTest, RecordLayoutIsLittleEndianFieldByField)
{
    PathVertex v;
    // Each double has a different value, so two fields written in the wrong order can't pass.
    v.x = 1.0;
    v.y = 2.0;
    v.z = 3.0;
    v.pitch = 4.0;
    v.yaw = 5.0;
    v.roll = 6.0;
    v.scale = 7.0;
    v.steps = -2;
    v.gradiated = true;
    v.isBezier = false;
    v.bezierMagnitude = 100.0;
    unsigned char r[NativeRecordSize];
    // Filled with a non-zero pattern first: a reserved byte the encoder leaves alone would stay
    // 0xAA and fail the zero check below.
    std::memset(r, 0xAA, sizeof r);
    encodeNativeRecord(v, r);
    const double expected[] = {1, 2, 3, 4, 5, 6, 7};
    for (std::ptrdiff_t i = 0; i < 7; ++i)
        EXPECT_EQ(le::loadDouble(r + 8 * i), expected[i]) << i;
    // Steps is -2, or 0xFFFFFFFE, so the low byte FE comes first at 56 and the high byte FF last
    // at 59.
    EXPECT_EQ(r[56], 0xFE);
    EXPECT_EQ(r[59], 0xFF);
    // The two flags take one byte each, gradiated before isBezier.
    EXPECT_EQ(r[60], 1);
    EXPECT_EQ(r[61], 0);
    for (int i = 62; i < 88; ++i)
        EXPECT_EQ(r[i], 0) << "byte " << i;
    // 100.0 is 0x4059000000000000: its high byte is the record's last.
    EXPECT_EQ(r[95], 0x40);
    EXPECT_EQ(r[94], 0x59);
}

TEST_F(NativeFileTest, RoundTripIsBitIdentical)
{
    PathDocument doc;
    for (const PathVertex &v : trickyVertices())
        doc.append(v);
    RecordingProgress progress;
    writeNativeFile(doc, path("a.knr"), &progress);
    // With 24 vertices the maximum is 24, while the positions run from 0 to 23 in 25 calls.
    EXPECT_EQ(progress.maximum, doc.count());
    // Position 0 when shown, then once per record.
    EXPECT_EQ(progress.positions, doc.count() + 1);
    EXPECT_EQ(progress.lastPosition, doc.count() - 1);
    EXPECT_EQ(progress.shown, 1);
    EXPECT_EQ(progress.hidden, 1);

    const QByteArray bytes = readAll(path("a.knr"));
    // The records are the whole file, with no header or trailer: 24 vertices make 2304 bytes.
    ASSERT_EQ(bytes.size(), doc.count() * NativeRecordSize);

    PathDocument back;
    RecordingProgress readProgress;
    const NativeReadReport readReport = readNativeFile(back, path("a.knr"), &readProgress);
    ASSERT_EQ(back.count(), doc.count());
    for (int i = 0; i < doc.count(); ++i)
        expectBitIdentical(back.vertex(i), doc.vertex(i));
    // After a read the last vertex is the current one.
    EXPECT_EQ(readReport.currentIndex, doc.count() - 1);
    EXPECT_EQ(back.fileName, path("a.knr"));
    EXPECT_EQ(readProgress.positions, doc.count() + 1);
    EXPECT_EQ(readProgress.hidden, 1);

    // Writing the read document again must give the same file, which also covers bytes that no
    // field comparison looks at.
    writeNativeFile(back, path("b.knr"));
    EXPECT_EQ(readAll(path("b.knr")), bytes);
}

TEST_F(NativeFileTest, ReservedBytesAndTrailingBytesAreIgnored)
{
    PathDocument doc;
    PathVertex a;
    a.x = 1;
    a.isBezier = true;
    a.bezierMagnitude = 5;
    PathVertex b;
    b.x = 2;
    b.gradiated = true;
    doc.append(a);
    doc.append(b);
    writeNativeFile(doc, path("clean.knr"));
    QByteArray bytes = readAll(path("clean.knr"));
    const QByteArray clean = bytes;
    // Bytes 62 to 87 lie between the flags and the handle length. They get values that are all
    // non-zero, from 0x98 upwards, so a reader that used them would give other vertices.
    for (int r = 0; r < 2; ++r)
        for (int i = 62; i < 88; ++i)
            bytes[r * NativeRecordSize + i] = char(0x5A + i);
    bytes.append(QByteArray(8, '\x7F')); // 200 bytes: two records and 8 stray bytes
    writeAll(path("dirty.knr"), bytes);

    PathDocument back;
    const NativeReadReport report = readNativeFile(back, path("dirty.knr"));
    ASSERT_EQ(back.count(), 2);
    EXPECT_EQ(back.vertex(0), a);
    EXPECT_EQ(back.vertex(1), b);
    EXPECT_EQ(report.currentIndex, 1);
    // Saving again drops the stray bytes and writes the reserved ones as zero, so the result
    // equals the file before it was changed.
    writeNativeFile(back, path("again.knr"));
    EXPECT_EQ(readAll(path("again.knr")), clean);
}

TEST_F(NativeFileTest, EmptyFileGivesEmptyDocumentWithNoSelection)
{
    writeAll(path("empty.knr"), QByteArray());
    PathDocument doc;
    // The document starts with a vertex, to show that reading replaces the contents and doesn't
    // add to them.
    doc.append(PathVertex {});
    const NativeReadReport report = readNativeFile(doc, path("empty.knr"));
    EXPECT_EQ(doc.count(), 0);
    // The index is the count less one, so no vertices give -1.
    EXPECT_EQ(report.currentIndex, -1);

    // Saving an empty document still makes a file, of zero bytes.
    writeNativeFile(doc, path("out.knr"));
    EXPECT_TRUE(QFile::exists(path("out.knr")));
    EXPECT_EQ(readAll(path("out.knr")).size(), 0);
}

TEST_F(NativeFileTest, MissingFileNamesPathAndReason)
{
    PathDocument doc;
    // A vertex that must be gone afterwards, although the read fails.
    doc.append(PathVertex {});
    try {
        readNativeFile(doc, path("missing.knr"));
        FAIL() << "no error";
    } catch (const Error &e) {
        const QString message = e.message();
        EXPECT_TRUE(message.contains(QStringLiteral("missing.knr"))) << e.what();
        // The system's own words for it ("No such file or directory" on POSIX systems).
        QFile missing(path("missing.knr"));
        // Opening the same path here gets the reason from the system itself, so the check holds
        // for any platform and language.
        ASSERT_FALSE(missing.open(QIODevice::ReadOnly));
        EXPECT_TRUE(message.endsWith(missing.errorString())) << e.what();
    }
    // The document was cleared before the file was opened.
    EXPECT_EQ(doc.count(), 0);
}

TEST_F(NativeFileTest, FailedWriteKeepsTheOldFileAndHidesProgress)
{
    PathDocument doc;
    doc.append(PathVertex {});
    RecordingProgress progress;
    EXPECT_THROW(writeNativeFile(doc, path("no/such/folder/x.knr"), &progress), Error);
    // Compares the two counts rather than asking for 1, as a save may fail before the progress is
    // shown at all.
    EXPECT_EQ(progress.shown, progress.hidden);
    EXPECT_FALSE(QFile::exists(path("no/such/folder/x.knr")));

    // A folder in the way of the target: the write fails and the folder stays.
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("taken.knr")));
    EXPECT_THROW(writeNativeFile(doc, path("taken.knr")), Error);
    EXPECT_TRUE(QFileInfo(path("taken.knr")).isDir());
}

// An old record has the seven doubles and Steps at the same offsets as the current one, then the
// gradiated flag at byte 60 and three bytes of padding. It has no place for Bézier data.
TEST_F(NativeFileTest, OldFormImport)
{
    // Two 64-byte records and 2 stray bytes.
    QByteArray bytes(2 * OldNativeRecordSize + 2, '\0');
    auto *p = reinterpret_cast<unsigned char *>(bytes.data());
    for (int r = 0; r < 2; ++r) {
        unsigned char *rec = p + std::ptrdiff_t(r) * OldNativeRecordSize;
        // Each value names its place: field 6 of record 1 is 16.5. Halves are exact in binary, so
        // the checks below can use plain equality.
        for (int f = 0; f < 7; ++f)
            le::storeDouble(rec + std::ptrdiff_t(8) * f, r * 10 + f + 0.5);
        le::storeI32(rec + 56, 7 - r);
        rec[60] = r == 0 ? 1 : 0;
        rec[61] = 1; // padding, even when it looks like a Bézier flag
        rec[62] = 0xFF;
        rec[63] = 0xFF;
    }
    writeAll(path("old.knr"), bytes);

    PathDocument doc;
    RecordingProgress progress;
    const NativeReadReport report = importOldNativeFile(doc, path("old.knr"), &progress);
    ASSERT_EQ(doc.count(), 2);
    EXPECT_EQ(report.currentIndex, 1);
    EXPECT_EQ(progress.positions, 3);
    EXPECT_EQ(progress.hidden, 1);
    for (int r = 0; r < 2; ++r) {
        const PathVertex &v = doc.vertex(r);
        EXPECT_EQ(v.x, r * 10 + 0.5);
        EXPECT_EQ(v.scale, r * 10 + 6.5);
        EXPECT_EQ(v.steps, 7 - r);
        EXPECT_EQ(v.gradiated, r == 0);
        // What the old form doesn't hold gets fixed values: no Bézier, even though byte 61 is 1,
        // and a handle length of 100.
        EXPECT_FALSE(v.isBezier);
        EXPECT_EQ(v.bezierMagnitude, 100.0);
    }

    // Saved in the current form and read back: the same vertices.
    writeNativeFile(doc, path("old.knr"));
    PathDocument back;
    readNativeFile(back, path("old.knr"));
    EXPECT_EQ(back.vertexList(), doc.vertexList());
}

namespace {

// The x values count up from 0, which makes each vertex different from its neighbours.
PathDocument documentOf(int count)
{
    PathDocument doc;
    for (int i = 0; i < count; ++i) {
        PathVertex v;
        v.x = i;
        v.steps = 10;
        doc.append(v);
    }
    return doc;
}

} // namespace

// Qt's write buffer holds small saves until commit() flushes it, where a full disk went
// unnoticed and an empty file replaced the old one; a save that runs out of room part way said
// "Unknown error".
TEST(NativeFileFullDisk, SaveFailsWithTheReasonAndKeepsTheOldFile)
{
    struct Row
    {
        int vertices;
        qint64 room;
    };
    // 3000 vertices take 288000 bytes. With nothing free the save fails from the start; with 65536
    // bytes free it gets part of the way first.
    for (const Row row :
         {Row {1, 0}, Row {100, 0}, Row {3000, 0}, Row {3000, qint64 {64} * 1024}}) {
        SCOPED_TRACE(testing::Message() << row.vertices << " vertices, " << row.room << " free");
        SmallFilesystem fs(512);
        KINORA_NEED_SMALL_FILESYSTEM(fs);
        const QString file = fs.path(QStringLiteral("path.knr"));
        // The old file must be written before the disk is filled; its bytes are what has to remain
        // after the failed save.
        writeNativeFile(documentOf(3), file);
        const QByteArray old = fileBytes(file);
        fs.fill(row.room);

        const PathDocument doc = documentOf(row.vertices);
        RecordingProgress progress;
        try {
            writeNativeFile(doc, file, &progress);
            // ADD_FAILURE doesn't leave the function, so the state of the old file is still
            // checked after a save that wrongly succeeded.
            ADD_FAILURE() << "the save reported success";
        } catch (const Error &e) {
            EXPECT_EQ(std::string(e.what()),
                      QDir::toNativeSeparators(file).toStdString() + ": No space left on device");
        }
        EXPECT_EQ(fileBytes(file), old);
        EXPECT_EQ(progress.shown, progress.hidden);
        // Nothing of the failed save is left beside it.
        EXPECT_EQ(QDir(fs.path(QString())).entryList(QDir::Files).size(), 2);
    }
}

// dump /dev/zero grew to 12.9 GB: a file beyond the limit is refused before it is read, and a
// device or pipe stops being read there.
TEST_F(NativeFileTest, InputsBeyondTheSizeLimitAreRefusedWithTheFigures)
{
    const QString big = path("big.knr");
    {
        QFile f(big);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // One record past the limit gives the 1000000096 bytes of the message. The vertex figure
        // there is rounded down: 1000000000 / 96 is 10416666 and a remainder.
        ASSERT_TRUE(f.resize(NativeFileSizeLimit + NativeRecordSize)); // sparse: nothing written
    }
    PathDocument doc;
    try {
        readNativeFile(doc, big);
        ADD_FAILURE() << "read";
    } catch (const Error &e) {
        EXPECT_EQ(e.message(),
                  QDir::toNativeSeparators(big)
                      + QStringLiteral(": the file is 1000000096 bytes, more than "
                                       "the 1000000000 bytes (10416666 vertices) a "
                                       "path file may have"));
    }
    EXPECT_EQ(doc.count(), 0);
#ifdef Q_OS_UNIX
    // /dev/zero never ends and has no size to check beforehand, so the limit must stop the read
    // itself. Both forms get a limit of 100 of their own records, 9600 and 6400 bytes, to keep the
    // test quick.
    for (const bool oldForm : {false, true}) {
        const int record = oldForm ? OldNativeRecordSize : NativeRecordSize;
        try {
            if (oldForm)
                importOldNativeFile(doc, QStringLiteral("/dev/zero"), nullptr,
                                    qint64(100) * record);
            else
                readNativeFile(doc, QStringLiteral("/dev/zero"), nullptr, qint64(100) * record);
            ADD_FAILURE() << "read to the end of /dev/zero";
        } catch (const Error &e) {
            EXPECT_EQ(e.message(),
                      QStringLiteral("/dev/zero: it goes on past that size, more "
                                     "than the %1 bytes (100 vertices) a path file "
                                     "may have")
                          .arg(100 * record));
        }
        // Records read before the limit was met may be in the document, but no more than the limit
        // allows.
        EXPECT_LE(doc.count(), 100);
    }
#endif
}

// A pipe has no size: the records are read up to its end.
TEST_F(NativeFileTest, PipesAreReadToTheirEnd)
{
#ifdef Q_OS_UNIX
    PathDocument doc;
    for (const PathVertex &v : trickyVertices())
        doc.append(v);
    for (int i = 0; i < 5000; ++i) // more than one read block
        doc.append(PathVertex {});
    writeNativeFile(doc, path("a.knr"));
    const QByteArray native = readAll(path("a.knr"));
    // The first 64 bytes of a current record serve as an old record. Byte 61, the Bézier flag in
    // one form and padding in the other, is 0 in the first three vertices.
    QByteArray old;
    for (int r = 0; r < 3; ++r)
        old += native.mid(qsizetype(r) * NativeRecordSize, OldNativeRecordSize);

    struct Row
    {
        QByteArray bytes;
        bool oldForm;
        int count;
    };
    for (const Row &row : {Row {native, false, doc.count()}, Row {old, true, 3}}) {
        const QString fifo = path("pipe");
        // The second row uses the same name, and mkfifo fails where something already exists.
        QFile::remove(fifo);
        ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        // Opening a pipe for writing waits until a reader opens the other end, so writer and
        // reader need separate threads. The writer uses fifo and row by reference and must be
        // joined before they go out of scope.
        std::thread writer([&] {
            QFile out(fifo);
            // Unbuffered, so that each piece goes to the pipe by itself. 1000 bytes are 10 current
            // records and 40 bytes more, so the pieces end inside records.
            if (out.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
                // Small pieces, so that reads see parts of records.
                for (qsizetype at = 0; at < row.bytes.size(); at += 1000)
                    out.write(row.bytes.mid(at, 1000));
        });
        PathDocument back;
        const NativeReadReport report
            = row.oldForm ? importOldNativeFile(back, fifo) : readNativeFile(back, fifo);
        // Joined before the first ASSERT: that may leave the function, and destroying a thread not
        // yet joined ends the program.
        writer.join();
        ASSERT_EQ(back.count(), row.count);
        EXPECT_EQ(report.byteCount, row.bytes.size());
        EXPECT_EQ(report.currentIndex, row.count - 1);
        // Only the current form can be compared in full; the old one lost the handle length, which
        // the import fills in.
        if (!row.oldForm)
            for (int i = 0; i < doc.count(); ++i)
                expectBitIdentical(back.vertex(i), doc.vertex(i));
        else
            EXPECT_EQ(back.vertex(2).steps, doc.vertex(2).steps);
    }
#else
    GTEST_SKIP() << "no named pipes here";
#endif
}

// dump, info, frames, check and convert read a path of any length a block at a time: a file as
// often as they need, a pipe held while it is short, else once as it comes.
TEST_F(NativeFileTest, StreamsGiveTheFilesVerticesAsOftenAsTheInputAllows)
{
    PathDocument doc;
    for (const PathVertex &v : trickyVertices())
        doc.append(v);
    for (int i = 0; i < 5000; ++i) // more than one read block
        doc.append(PathVertex {});
    writeNativeFile(doc, path("a.knr"));
    // Two stray bytes at the end, so that the damage text has a size to report besides the odd
    // values in the vertices.
    const QByteArray bytes = readAll(path("a.knr")) + "xy";
    writeAll(path("a.knr"), bytes);
    PathDocument read;
    // The text from reading the whole document is the measure for the streams below: both ways
    // must report the same damage.
    const std::string damage
        = nativeFileDamage(read, readNativeFile(read, path("a.knr"))).toStdString();
    ASSERT_NE(damage.find("not a whole number"), std::string::npos);
    // Reads a stream from where it stands to its end. The ASSERT on n keeps a stream that gives
    // too many vertices from indexing past the document; it leaves only the lambda.
    const auto expectVertices = [&](NativeVertexStream &stream) {
        PathVertex v;
        int n = 0;
        while (stream.next(v)) {
            ASSERT_LT(n, doc.count());
            expectBitIdentical(v, doc.vertex(n++));
        }
        EXPECT_EQ(n, doc.count());
        EXPECT_TRUE(stream.atEnd());
        EXPECT_EQ(stream.damage().toStdString(), damage);
    };

    // The last argument is how many bytes of a pipe may be held. A regular file is counted and can
    // be rewound even with 0.
    NativeVertexStream file(path("a.knr"), NativeRecordSize, 0);
    ASSERT_TRUE(file.isCounted());
    EXPECT_EQ(file.count(), doc.count());
    // The second pass shows that rewind also starts the damage report afresh, as the same text is
    // expected again.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        file.rewind();
        expectVertices(file);
    }
#ifdef Q_OS_UNIX
    struct Row
    {
        const char *name;
        qint64 held;
        bool counted;
    };
    // The limit is inclusive: a pipe of exactly the held size is still counted. The last row holds
    // 967 bytes, 10 records and 7 bytes, far less than the pipe brings.
    for (const Row &row : {Row {"held whole", bytes.size() + 1, true},
                           Row {"held to its last byte", bytes.size(), true},
                           Row {"read on", 10 * NativeRecordSize + 7, false}}) {
        SCOPED_TRACE(row.name);
        const QString fifo = path("pipe");
        QFile::remove(fifo);
        ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        std::thread writer([&] {
            QFile out(fifo);
            if (out.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
                for (qsizetype at = 0; at < bytes.size(); at += 1000)
                    out.write(bytes.mid(at, 1000));
        });
        NativeVertexStream pipe(fifo, NativeRecordSize, row.held);
        EXPECT_EQ(pipe.isCounted(), row.counted);
        // A pipe too long to hold has no known count, given as -1.
        EXPECT_EQ(pipe.count(), row.counted ? doc.count() : -1);
        pipe.rewind(); // still at the start
        expectVertices(pipe);
        // A pipe takes only a limited amount before its writer has to wait, so the join comes
        // after the stream has been read.
        writer.join();
        if (row.counted) {
            pipe.rewind();
            expectVertices(pipe);
        } else {
            // The vertices already read on were not kept, so a second pass must fail with the
            // limit that was in force: 967 bytes, or 10 whole vertices.
            try {
                pipe.rewind();
                ADD_FAILURE() << "went through a pipe twice";
            } catch (const Error &e) {
                EXPECT_EQ(e.message(),
                          fifo
                              + QStringLiteral(": it goes on past that size, more than the 967 "
                                               "bytes (10 vertices) a path file may have"));
            }
        }
    }
#endif
}

TEST_F(NativeFileTest, FilesThatDoNotLookLikeAPathAreNamedWithTheReason)
{
    PathDocument sample = documentOf(3);
    // A negative handle length and negative Steps belong to the good file, to show that neither
    // counts as damage.
    sample.vertex(1).isBezier = true;
    sample.vertex(1).bezierMagnitude = -250.5;
    sample.vertex(2).steps = -1;
    writeNativeFile(sample, path("good.knr"));
    const QByteArray good = readAll(path("good.knr"));

    // Gives a copy of the good file with one double replaced, leaving the original for the next
    // row. Records count from 0 here but vertices from 1 in the messages: record 2 is reported as
    // vertex 3.
    const auto withDouble = [&](int record, int offset, double value) {
        QByteArray bytes = good;
        le::storeDouble(reinterpret_cast<unsigned char *>(bytes.data())
                            + std::ptrdiff_t(record) * NativeRecordSize + offset,
                        value);
        return bytes;
    };
    QByteArray flags = good;
    // Byte 61 of the second record is its Bézier flag.
    flags[NativeRecordSize + 61] = 2;
    QByteArray steps = good;
    // Byte 56 is where Steps starts in the first record. The value fits 32 bits but is far beyond
    // 1e6.
    le::storeI32(reinterpret_cast<unsigned char *>(steps.data()) + 56, 2000000000);

    struct Row
    {
        const char *name;
        QByteArray bytes;
        QString damage;
    };
    // A value of exactly -1e7 is still accepted. Where several things are wrong, the size comes
    // first and a semicolon separates the reasons: 3 records and "x" are 289 bytes.
    const Row rows[] = {
        {"a path", good, QString()},
        {"an empty file", QByteArray(), QString()},
        {"largest plain values", withDouble(0, 0, -1e7), QString()},
        {"a text file", QByteArray("REGEDIT4\r\n"),
         QStringLiteral("its size (10 bytes) is not a whole number of 96-byte records")},
        {"a cut record", good.left(2 * NativeRecordSize + 50),
         QStringLiteral("its size (242 bytes) is not a whole number of 96-byte records")},
        {"odd flag bytes", flags, QStringLiteral("vertex 2 has flag bytes other than 0 and 1")},
        {"a NaN", withDouble(2, 32, std::nan("")),
         QStringLiteral("vertex 3 holds a value that is not a finite number")},
        {"a huge handle", withDouble(1, 88, 1e289),
         QStringLiteral("vertex 2 holds a value beyond 1e7")},
        {"huge Steps", steps, QStringLiteral("vertex 1 has Steps beyond 1e6")},
        {"several", withDouble(0, 8, -std::numeric_limits<double>::infinity()) + "x",
         QStringLiteral("its size (289 bytes) is not a whole number of 96-byte records; vertex 1 "
                        "holds a value that is not a finite number")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        writeAll(path("x.knr"), row.bytes);
        PathDocument doc;
        EXPECT_EQ(nativeFileDamage(doc, readNativeFile(doc, path("x.knr"))).toStdString(),
                  row.damage.toStdString());
        // Read as a stream, the same reasons.
        NativeVertexStream stream(path("x.knr"), NativeRecordSize, NativeFileSizeLimit);
        PathVertex v;
        // The vertices themselves are not needed; the stream is run to its end so that the damage
        // covers every record.
        while (stream.next(v)) { }
        EXPECT_EQ(stream.damage().toStdString(), row.damage.toStdString());
    }

    // The older form: its padding bytes do not count as flags.
    QByteArray old(qsizetype {2} * OldNativeRecordSize, '\0');
    old[61] = 1;
    old[62] = char(0xFF);
    writeAll(path("old.knr"), old);
    PathDocument doc;
    EXPECT_EQ(nativeFileDamage(doc, importOldNativeFile(doc, path("old.knr"))), QString());
    // Byte 60 is the only flag of an old record, so a 7 there is damage, while the padding set
    // above was not. Two records and "abc" make the 131 bytes of the message.
    old[OldNativeRecordSize + 60] = 7;
    writeAll(path("old.knr"), old + "abc");
    EXPECT_EQ(nativeFileDamage(doc, importOldNativeFile(doc, path("old.knr"))),
              QStringLiteral("its size (131 bytes) is not a whole number of 64-byte records; "
                             "vertex 2 has flag bytes other than 0 and 1"));
}
