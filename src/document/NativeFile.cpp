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

PathVertex decodeCommonFields(const unsigned char *r)
{
    PathVertex v;
    v.x = le::loadDouble(r + 0);
    v.y = le::loadDouble(r + 8);
    v.z = le::loadDouble(r + 16);
    v.pitch = le::loadDouble(r + 24);
    v.yaw = le::loadDouble(r + 32);
    v.roll = le::loadDouble(r + 40);
    v.scale = le::loadDouble(r + 48);
    v.steps = le::loadI32(r + 56);
    // Flags are stored as 0 or 1; any other byte counts as set.
    v.gradiated = r[60] != 0;
    return v;
}

QString readFailure(const QFile &file)
{
    if (file.error() != QFileDevice::NoError)
        return file.errorString();
    return QCoreApplication::translate("kinora", "Read beyond end of file");
}

template<typename Decode>
void readRecords(PathDocument &document, const QString &path, ProgressSink *progress,
                 int recordSize, Decode decode)
{
    document.clearDocument();

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error::file(path, file.errorString());

    const qint64 size = file.size();
    const qint64 records = size / recordSize;
    if (records > std::numeric_limits<int>::max())
        throw Error::file(path, QCoreApplication::translate("kinora", "File too large"));
    const int n = static_cast<int>(records);

    ProgressScope scope(progress, n);
    document.fileName = path;
    document.reserve(static_cast<std::size_t>(n));

    std::vector<unsigned char> block(static_cast<std::size_t>(RecordsPerBlock * recordSize));
    int index = 0;
    while (index < n) {
        const qint64 count = std::min<qint64>(RecordsPerBlock, n - index);
        const qint64 want = count * recordSize;
        const qint64 got = file.read(reinterpret_cast<char *>(block.data()), want);
        if (got != want)
            throw Error::file(path, readFailure(file));
        for (qint64 k = 0; k < count; ++k) {
            document.append(decode(block.data() + k * recordSize));
            scope.setPosition(index);
            ++index;
        }
    }
    file.close();
    document.selectedIndex = document.count() - 1;
}

} // namespace

void encodeNativeRecord(const PathVertex &v, unsigned char *r)
{
    std::memset(r, 0, NativeRecordSize);
    le::storeDouble(r + 0, v.x);
    le::storeDouble(r + 8, v.y);
    le::storeDouble(r + 16, v.z);
    le::storeDouble(r + 24, v.pitch);
    le::storeDouble(r + 32, v.yaw);
    le::storeDouble(r + 40, v.roll);
    le::storeDouble(r + 48, v.scale);
    le::storeI32(r + 56, v.steps);
    r[60] = v.gradiated ? 1 : 0;
    r[61] = v.isBezier ? 1 : 0;
    le::storeDouble(r + 88, v.bezierMagnitude);
}

PathVertex decodeNativeRecord(const unsigned char *r)
{
    PathVertex v = decodeCommonFields(r);
    v.isBezier = r[61] != 0;
    v.bezierMagnitude = le::loadDouble(r + 88);
    return v;
}

PathVertex decodeOldNativeRecord(const unsigned char *r)
{
    PathVertex v = decodeCommonFields(r);
    v.isBezier = false;
    v.bezierMagnitude = 100.0;
    return v;
}

void readNativeFile(PathDocument &document, const QString &path, ProgressSink *progress)
{
    readRecords(document, path, progress, NativeRecordSize, decodeNativeRecord);
}

void importOldNativeFile(PathDocument &document, const QString &path, ProgressSink *progress)
{
    readRecords(document, path, progress, OldNativeRecordSize, decodeOldNativeRecord);
}

void writeNativeFile(const PathDocument &document, const QString &path, ProgressSink *progress)
{
    const int n = document.count();
    ProgressScope scope(progress, n);

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw Error::file(path, file.errorString());

    const auto &vertices = document.vertexList();
    std::vector<unsigned char> block(static_cast<std::size_t>(RecordsPerBlock * NativeRecordSize));
    int index = 0;
    while (index < n) {
        const int count = static_cast<int>(std::min<qint64>(RecordsPerBlock, n - index));
        for (int k = 0; k < count; ++k) {
            encodeNativeRecord(vertices[static_cast<std::size_t>(index)],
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
