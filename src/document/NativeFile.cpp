#include "document/NativeFile.h"

#include "common/Error.h"
#include "common/LittleEndian.h"
#include "common/SaveFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#include <algorithm>
#include <cmath>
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

bool hasOddFlags(const unsigned char *r, int recordSize)
{
    const auto odd = [](unsigned char flag) {
        return flag > 1;
    };
    // Bytes 61 to 63 of the older form are padding.
    return odd(r[60]) || (recordSize == NativeRecordSize && odd(r[61]));
}

QString tooLarge(qint64 size, qint64 limit, int recordSize)
{
    return QStringLiteral("%1, more than the %2 bytes (%3 vertices) a path file may have")
        .arg(size < 0 ? QStringLiteral("it goes on past that size")
                      : QStringLiteral("the file is %1 bytes").arg(size))
        .arg(limit)
        .arg(limit / recordSize);
}

template<typename Decode>
NativeReadReport readRecords(PathDocument &document, const QString &path, ProgressSink *progress,
                             int recordSize, qint64 sizeLimit, Decode decode)
{
    document.clearDocument();

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error::file(path, file.errorString());
    // A file too large is refused before anything is read; a pipe or device (/dev/zero) when it
    // goes on past the limit.
    if (!file.isSequential() && file.size() > sizeLimit)
        throw Error::file(path, tooLarge(file.size(), sizeLimit, recordSize));

    // The size only sizes the progress bar and the list: the records are read up to the end of
    // the input, which for a pipe is the only way to find them.
    const qint64 expected = file.isSequential() ? 0 : file.size() / recordSize;
    const int maximum
        = static_cast<int>(std::min<qint64>(expected, std::numeric_limits<int>::max()));
    ProgressScope scope(progress, maximum);
    document.fileName = path;
    document.reserve(static_cast<std::size_t>(maximum));

    NativeReadReport report;
    report.recordSize = recordSize;
    std::vector<unsigned char> block(static_cast<std::size_t>(RecordsPerBlock * recordSize));
    qint64 filled = 0;
    for (;;) {
        const qint64 got = file.read(reinterpret_cast<char *>(block.data()) + filled,
                                     static_cast<qint64>(block.size()) - filled);
        if (got < 0)
            throw Error::file(path, file.errorString());
        if (got == 0)
            break;
        filled += got;
        report.byteCount += got;
        if (report.byteCount > sizeLimit)
            throw Error::file(path, tooLarge(-1, sizeLimit, recordSize));
        const qint64 whole = filled / recordSize;
        for (qint64 k = 0; k < whole; ++k) {
            const int index = document.count();
            if (index == std::numeric_limits<int>::max())
                throw Error::file(path, QCoreApplication::translate("kinora", "File too large"));
            const unsigned char *record = block.data() + k * recordSize;
            if (report.firstOddFlagRecord < 0 && hasOddFlags(record, recordSize))
                report.firstOddFlagRecord = index;
            document.append(decode(record));
            scope.setPosition(index);
        }
        const qint64 used = whole * recordSize;
        std::memmove(block.data(), block.data() + used, static_cast<std::size_t>(filled - used));
        filled -= used;
    }
    report.trailingBytes = filled;
    file.close();
    document.selectedIndex = document.count() - 1;
    return report;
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

NativeReadReport readNativeFile(PathDocument &document, const QString &path, ProgressSink *progress,
                                qint64 sizeLimit)
{
    return readRecords(document, path, progress, NativeRecordSize, sizeLimit, decodeNativeRecord);
}

NativeReadReport importOldNativeFile(PathDocument &document, const QString &path,
                                     ProgressSink *progress, qint64 sizeLimit)
{
    return readRecords(document, path, progress, OldNativeRecordSize, sizeLimit,
                       decodeOldNativeRecord);
}

void writeNativeFile(const PathDocument &document, const QString &path, ProgressSink *progress)
{
    SaveFile file(path);
    writeNativeFile(document, file, progress);
}

void writeNativeFile(const PathDocument &document, SaveFile &file, ProgressSink *progress)
{
    const int n = document.count();
    ProgressScope scope(progress, n);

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
        file.write(reinterpret_cast<const char *>(block.data()), qint64(count) * NativeRecordSize);
    }
    file.commit();
}

QString nativeFileDamage(const PathDocument &document, const NativeReadReport &report)
{
    QStringList reasons;
    if (report.trailingBytes != 0)
        reasons << QStringLiteral("its size (%1 bytes) is not a whole number of %2-byte records")
                       .arg(report.byteCount)
                       .arg(report.recordSize);
    if (report.firstOddFlagRecord >= 0)
        reasons << QStringLiteral("vertex %1 has flag bytes other than 0 and 1")
                       .arg(report.firstOddFlagRecord + 1);
    int notFinite = -1;
    int huge = -1;
    int hugeSteps = -1;
    const auto &list = document.vertexList();
    for (std::size_t i = 0; i < list.size() && (notFinite < 0 || huge < 0 || hugeSteps < 0); ++i) {
        const PathVertex &v = list[i];
        for (const double value :
             {v.x, v.y, v.z, v.pitch, v.yaw, v.roll, v.scale, v.bezierMagnitude}) {
            if (!std::isfinite(value)) {
                if (notFinite < 0)
                    notFinite = static_cast<int>(i);
            } else if (std::abs(value) > DamagedMagnitude && huge < 0) {
                huge = static_cast<int>(i);
            }
        }
        if ((v.steps > DamagedSteps || v.steps < -DamagedSteps) && hugeSteps < 0)
            hugeSteps = static_cast<int>(i);
    }
    if (notFinite >= 0)
        reasons << QStringLiteral("vertex %1 holds a value that is not a finite number")
                       .arg(notFinite + 1);
    if (huge >= 0)
        reasons << QStringLiteral("vertex %1 holds a value beyond 1e7").arg(huge + 1);
    if (hugeSteps >= 0)
        reasons << QStringLiteral("vertex %1 has Steps beyond 1e6").arg(hugeSteps + 1);
    return reasons.join(QStringLiteral("; "));
}

} // namespace kinora
