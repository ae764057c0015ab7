#include "document/NativeFile.h"

#include "common/Error.h"
#include "document/LittleEndian.h"

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

namespace kinora {

namespace {

// Records are read and written in blocks of this many.
constexpr qint64 RecordsPerBlock = 4096;

TVUEVertex DecodeCommonFields(const unsigned char *r)
{
    TVUEVertex v;
    v.X = le::LoadDouble(r + 0);
    v.Y = le::LoadDouble(r + 8);
    v.Z = le::LoadDouble(r + 16);
    v.Pitch = le::LoadDouble(r + 24);
    v.Yaw = le::LoadDouble(r + 32);
    v.Roll = le::LoadDouble(r + 40);
    v.Scale = le::LoadDouble(r + 48);
    v.Steps = le::LoadI32(r + 56);
    // Flags are stored as 0 or 1; any other byte counts as set.
    v.Gradiated = r[60] != 0;
    return v;
}

QString ReadFailure(const QFile &file)
{
    if (file.error() != QFileDevice::NoError)
        return file.errorString();
    return QCoreApplication::translate("kinora", "Read beyond end of file");
}

template<typename Decode>
void ReadRecords(PathDocument &document, const QString &path, ProgressSink *progress,
                 int recordSize, Decode decode)
{
    document.ClearDocument();

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error::file(path, file.errorString());

    const qint64 size = file.size();
    const qint64 records = size / recordSize;
    if (records > std::numeric_limits<int>::max())
        throw Error::file(path, QCoreApplication::translate("kinora", "File too large"));
    const int n = static_cast<int>(records);

    ProgressScope scope(progress, n);
    document.FileName = path;
    document.Reserve(static_cast<std::size_t>(n));

    std::vector<unsigned char> block(static_cast<std::size_t>(RecordsPerBlock * recordSize));
    int index = 0;
    while (index < n) {
        const qint64 count = std::min<qint64>(RecordsPerBlock, n - index);
        const qint64 want = count * recordSize;
        const qint64 got = file.read(reinterpret_cast<char *>(block.data()), want);
        if (got != want)
            throw Error::file(path, ReadFailure(file));
        for (qint64 k = 0; k < count; ++k) {
            document.Append(decode(block.data() + k * recordSize));
            scope.setPosition(index);
            ++index;
        }
    }
    file.close();
    document.SelectedIndex = document.Count() - 1;
}

} // namespace

void EncodeNativeRecord(const TVUEVertex &v, unsigned char *r)
{
    std::memset(r, 0, NativeRecordSize);
    le::StoreDouble(r + 0, v.X);
    le::StoreDouble(r + 8, v.Y);
    le::StoreDouble(r + 16, v.Z);
    le::StoreDouble(r + 24, v.Pitch);
    le::StoreDouble(r + 32, v.Yaw);
    le::StoreDouble(r + 40, v.Roll);
    le::StoreDouble(r + 48, v.Scale);
    le::StoreI32(r + 56, v.Steps);
    r[60] = v.Gradiated ? 1 : 0;
    r[61] = v.IsBezier ? 1 : 0;
    le::StoreDouble(r + 88, v.BezierMagnitude);
}

TVUEVertex DecodeNativeRecord(const unsigned char *r)
{
    TVUEVertex v = DecodeCommonFields(r);
    v.IsBezier = r[61] != 0;
    v.BezierMagnitude = le::LoadDouble(r + 88);
    return v;
}

TVUEVertex DecodeOldNativeRecord(const unsigned char *r)
{
    TVUEVertex v = DecodeCommonFields(r);
    v.IsBezier = false;
    v.BezierMagnitude = 100.0;
    return v;
}

void ReadNativeFile(PathDocument &document, const QString &path, ProgressSink *progress)
{
    ReadRecords(document, path, progress, NativeRecordSize, DecodeNativeRecord);
}

void ImportOldNativeFile(PathDocument &document, const QString &path, ProgressSink *progress)
{
    ReadRecords(document, path, progress, OldNativeRecordSize, DecodeOldNativeRecord);
}

void WriteNativeFile(const PathDocument &document, const QString &path, ProgressSink *progress)
{
    const int n = document.Count();
    ProgressScope scope(progress, n);

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw Error::file(path, file.errorString());

    const auto &vertices = document.VertexList();
    std::vector<unsigned char> block(static_cast<std::size_t>(RecordsPerBlock * NativeRecordSize));
    int index = 0;
    while (index < n) {
        const int count = static_cast<int>(std::min<qint64>(RecordsPerBlock, n - index));
        for (int k = 0; k < count; ++k) {
            EncodeNativeRecord(vertices[static_cast<std::size_t>(index)],
                               block.data() + std::size_t(k) * NativeRecordSize);
            scope.setPosition(index);
            ++index;
        }
        const qint64 want = qint64(count) * NativeRecordSize;
        if (file.write(reinterpret_cast<const char *>(block.data()), want) != want)
            throw Error::file(path, file.errorString());
    }
    if (!file.commit())
        throw Error::file(path, file.errorString());
}

} // namespace kinora
