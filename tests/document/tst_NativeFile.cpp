#include "common/Error.h"
#include "document/LittleEndian.h"
#include "document/NativeFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

using namespace kinora;

namespace {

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

QByteArray ReadAll(const QString &path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

void WriteAll(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

std::uint64_t Bits(double d)
{
    return std::bit_cast<std::uint64_t>(d);
}

// Vertices that stress every field: signed zeros, NaN payloads, infinities, extreme Steps and
// every flag combination.
std::vector<TVUEVertex> TrickyVertices()
{
    std::vector<TVUEVertex> out;
    const double nanPayload = std::bit_cast<double>(std::uint64_t(0x7FF4000000ABCDEFull));
    const double negNan = std::bit_cast<double>(std::uint64_t(0xFFF8000000000001ull));
    const std::int32_t steps[] = {0, -1, 1, 100, std::numeric_limits<std::int32_t>::min(),
                                  std::numeric_limits<std::int32_t>::max()};
    int k = 0;
    for (bool grad : {false, true})
        for (bool bez : {false, true})
            for (std::int32_t s : steps) {
                TVUEVertex v;
                v.X = -0.0;
                v.Y = nanPayload;
                v.Z = k * 0.1;
                v.Pitch = negNan;
                v.Yaw = std::numeric_limits<double>::infinity();
                v.Roll = -std::numeric_limits<double>::denorm_min();
                v.Scale = std::numeric_limits<double>::max();
                v.Steps = s;
                v.Gradiated = grad;
                v.IsBezier = bez;
                v.BezierMagnitude = -1e-300 * k;
                out.push_back(v);
                ++k;
            }
    return out;
}

void ExpectBitIdentical(const TVUEVertex &a, const TVUEVertex &b)
{
    EXPECT_EQ(Bits(a.X), Bits(b.X));
    EXPECT_EQ(Bits(a.Y), Bits(b.Y));
    EXPECT_EQ(Bits(a.Z), Bits(b.Z));
    EXPECT_EQ(Bits(a.Pitch), Bits(b.Pitch));
    EXPECT_EQ(Bits(a.Yaw), Bits(b.Yaw));
    EXPECT_EQ(Bits(a.Roll), Bits(b.Roll));
    EXPECT_EQ(Bits(a.Scale), Bits(b.Scale));
    EXPECT_EQ(a.Steps, b.Steps);
    EXPECT_EQ(a.Gradiated, b.Gradiated);
    EXPECT_EQ(a.IsBezier, b.IsBezier);
    EXPECT_EQ(Bits(a.BezierMagnitude), Bits(b.BezierMagnitude));
}

class NativeFileTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }
};

} // namespace

TEST_F(NativeFileTest, RecordLayoutIsLittleEndianFieldByField)
{
    TVUEVertex v;
    v.X = 1.0;
    v.Y = 2.0;
    v.Z = 3.0;
    v.Pitch = 4.0;
    v.Yaw = 5.0;
    v.Roll = 6.0;
    v.Scale = 7.0;
    v.Steps = -2;
    v.Gradiated = true;
    v.IsBezier = false;
    v.BezierMagnitude = 100.0;
    unsigned char r[NativeRecordSize];
    std::memset(r, 0xAA, sizeof r);
    EncodeNativeRecord(v, r);
    const double expected[] = {1, 2, 3, 4, 5, 6, 7};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(le::LoadDouble(r + 8 * i), expected[i]) << i;
    EXPECT_EQ(r[56], 0xFE);
    EXPECT_EQ(r[59], 0xFF);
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
    for (const TVUEVertex &v : TrickyVertices())
        doc.Append(v);
    RecordingProgress progress;
    WriteNativeFile(doc, path("a.knr"), &progress);
    EXPECT_EQ(progress.maximum, doc.Count());
    // Position 0 when shown, then once per record.
    EXPECT_EQ(progress.positions, doc.Count() + 1);
    EXPECT_EQ(progress.lastPosition, doc.Count() - 1);
    EXPECT_EQ(progress.shown, 1);
    EXPECT_EQ(progress.hidden, 1);

    const QByteArray bytes = ReadAll(path("a.knr"));
    ASSERT_EQ(bytes.size(), doc.Count() * NativeRecordSize);

    PathDocument back;
    back.Modified = true;
    RecordingProgress readProgress;
    ReadNativeFile(back, path("a.knr"), &readProgress);
    ASSERT_EQ(back.Count(), doc.Count());
    for (int i = 0; i < doc.Count(); ++i)
        ExpectBitIdentical(back.Vertex(i), doc.Vertex(i));
    EXPECT_EQ(back.SelectedIndex, doc.Count() - 1);
    EXPECT_FALSE(back.Modified);
    EXPECT_EQ(back.FileName, path("a.knr"));
    EXPECT_EQ(readProgress.positions, doc.Count() + 1);
    EXPECT_EQ(readProgress.hidden, 1);

    WriteNativeFile(back, path("b.knr"));
    EXPECT_EQ(ReadAll(path("b.knr")), bytes);
}

TEST_F(NativeFileTest, ReservedBytesAndTrailingBytesAreIgnored)
{
    PathDocument doc;
    TVUEVertex a;
    a.X = 1;
    a.IsBezier = true;
    a.BezierMagnitude = 5;
    TVUEVertex b;
    b.X = 2;
    b.Gradiated = true;
    doc.Append(a);
    doc.Append(b);
    WriteNativeFile(doc, path("clean.knr"));
    QByteArray bytes = ReadAll(path("clean.knr"));
    const QByteArray clean = bytes;
    for (int r = 0; r < 2; ++r)
        for (int i = 62; i < 88; ++i)
            bytes[r * NativeRecordSize + i] = char(0x5A + i);
    bytes.append(QByteArray(8, '\x7F')); // 200 bytes: two records and 8 stray bytes
    WriteAll(path("dirty.knr"), bytes);

    PathDocument back;
    ReadNativeFile(back, path("dirty.knr"));
    ASSERT_EQ(back.Count(), 2);
    EXPECT_EQ(back.Vertex(0), a);
    EXPECT_EQ(back.Vertex(1), b);
    EXPECT_EQ(back.SelectedIndex, 1);
    WriteNativeFile(back, path("again.knr"));
    EXPECT_EQ(ReadAll(path("again.knr")), clean);
}

TEST_F(NativeFileTest, EmptyFileGivesEmptyDocumentWithNoSelection)
{
    WriteAll(path("empty.knr"), QByteArray());
    PathDocument doc;
    doc.Append(TVUEVertex{});
    ReadNativeFile(doc, path("empty.knr"));
    EXPECT_EQ(doc.Count(), 0);
    EXPECT_EQ(doc.SelectedIndex, -1);

    WriteNativeFile(doc, path("out.knr"));
    EXPECT_TRUE(QFile::exists(path("out.knr")));
    EXPECT_EQ(ReadAll(path("out.knr")).size(), 0);
}

TEST_F(NativeFileTest, MissingFileNamesPathAndReason)
{
    PathDocument doc;
    doc.Append(TVUEVertex{});
    try {
        ReadNativeFile(doc, path("missing.knr"));
        FAIL() << "no error";
    } catch (const Error &e) {
        const QString message = e.message();
        EXPECT_TRUE(message.contains(QStringLiteral("missing.knr"))) << e.what();
        EXPECT_TRUE(message.contains(QStringLiteral("No such file"))) << e.what();
    }
    // The document was cleared before the file was opened.
    EXPECT_EQ(doc.Count(), 0);
}

TEST_F(NativeFileTest, FailedWriteKeepsTheOldFileAndHidesProgress)
{
    PathDocument doc;
    doc.Append(TVUEVertex{});
    RecordingProgress progress;
    EXPECT_THROW(WriteNativeFile(doc, path("no/such/folder/x.knr"), &progress), Error);
    EXPECT_EQ(progress.shown, progress.hidden);
    EXPECT_FALSE(QFile::exists(path("no/such/folder/x.knr")));

    // A folder in the way of the target: the write fails and the folder stays.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("taken.knr")));
    EXPECT_THROW(WriteNativeFile(doc, path("taken.knr")), Error);
    EXPECT_TRUE(QFileInfo(path("taken.knr")).isDir());
}

TEST_F(NativeFileTest, OldFormImport)
{
    // Two 64-byte records and 2 stray bytes.
    QByteArray bytes(2 * OldNativeRecordSize + 2, '\0');
    auto *p = reinterpret_cast<unsigned char *>(bytes.data());
    for (int r = 0; r < 2; ++r) {
        unsigned char *rec = p + r * OldNativeRecordSize;
        for (int f = 0; f < 7; ++f)
            le::StoreDouble(rec + 8 * f, r * 10 + f + 0.5);
        le::StoreI32(rec + 56, 7 - r);
        rec[60] = r == 0 ? 1 : 0;
        rec[61] = 1; // padding, even when it looks like a Bézier flag
        rec[62] = 0xFF;
        rec[63] = 0xFF;
    }
    WriteAll(path("old.knr"), bytes);

    PathDocument doc;
    RecordingProgress progress;
    ImportOldNativeFile(doc, path("old.knr"), &progress);
    ASSERT_EQ(doc.Count(), 2);
    EXPECT_EQ(doc.SelectedIndex, 1);
    EXPECT_EQ(progress.positions, 3);
    EXPECT_EQ(progress.hidden, 1);
    for (int r = 0; r < 2; ++r) {
        const TVUEVertex &v = doc.Vertex(r);
        EXPECT_EQ(v.X, r * 10 + 0.5);
        EXPECT_EQ(v.Scale, r * 10 + 6.5);
        EXPECT_EQ(v.Steps, 7 - r);
        EXPECT_EQ(v.Gradiated, r == 0);
        EXPECT_FALSE(v.IsBezier);
        EXPECT_EQ(v.BezierMagnitude, 100.0);
    }

    // Saved in the current form and read back: the same vertices.
    WriteNativeFile(doc, path("old.knr"));
    PathDocument back;
    ReadNativeFile(back, path("old.knr"));
    EXPECT_EQ(back.VertexList(), doc.VertexList());
}
