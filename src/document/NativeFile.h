#pragma once

#include "document/PathDocument.h"
#include "document/PathVertex.h"
#include "document/ProgressSink.h"

#include <QString>

namespace kinora {

class SaveFile;

// The native document file (.knr): a headerless sequence of 96-byte little-endian records, one
// per vertex. Trailing bytes that do not fill a record are ignored. Files are read to their end
// whatever they are (a pipe has no size to count records by), up to a limit.
inline constexpr int NativeRecordSize = 96;
// The older form: 64-byte records without the leg kind and the handle length.
inline constexpr int OldNativeRecordSize = 64;

// Record encoding, field by field. Padding and reserved bytes are written as zero and ignored
// when reading.
void encodeNativeRecord(const PathVertex &vertex, unsigned char *record);
PathVertex decodeNativeRecord(const unsigned char *record);
// Older record: isBezier false and bezierMagnitude 100.0, whatever bytes 61-63 hold.
PathVertex decodeOldNativeRecord(const unsigned char *record);

// What a read saw of the file's bytes besides the vertices, for telling a path from a file that
// only opens as one (the format has no header).
struct NativeReadReport
{
    qint64 byteCount = 0; // bytes read
    int recordSize = NativeRecordSize;
    qint64 trailingBytes = 0; // bytes after the last whole record, ignored
    int firstOddFlagRecord = -1; // first record whose flag bytes are not all 0 or 1
};

// The largest file read (about ten million vertices, as much memory again): beyond it a file is
// refused with its size and this figure, and a pipe or device stops being read.
inline constexpr qint64 NativeFileSizeLimit = 1000000000;

// Replaces the document with the file's vertices: the document is cleared, fileName becomes path,
// one vertex per record, the last vertex is selected; modified stays false. On an error the
// vertices read so far stay, the progress sink is hidden again, and kinora::Error names the path
// and the reason. A file larger than sizeLimit is an error.
NativeReadReport readNativeFile(PathDocument &document, const QString &path,
                                ProgressSink *progress = nullptr,
                                qint64 sizeLimit = NativeFileSizeLimit);
// The same for the older 64-byte form.
NativeReadReport importOldNativeFile(PathDocument &document, const QString &path,
                                     ProgressSink *progress = nullptr,
                                     qint64 sizeLimit = NativeFileSizeLimit);

// Values no level uses: a file holding them is most likely not a path.
inline constexpr double DamagedMagnitude = 1e7;
inline constexpr std::int32_t DamagedSteps = 1000000;

// Why a document just read from a native file looks damaged, or an empty text when it looks like
// a path: a size that is not a whole number of records, flag bytes other than 0 and 1, values
// that are not finite, magnitudes beyond DamagedMagnitude or Steps beyond DamagedSteps (either
// sign). Each reason once, with the first vertex it concerns (counted from 1), "; " between them.
// An empty file is an empty path and looks fine.
QString nativeFileDamage(const PathDocument &document, const NativeReadReport &report);

// Writes the document as a native file through an atomic save: on any error the previous file
// stays as it was. Changes nothing in the document.
void writeNativeFile(const PathDocument &document, const QString &path,
                     ProgressSink *progress = nullptr);
// The same into an output already opened (and committed here).
void writeNativeFile(const PathDocument &document, SaveFile &file,
                     ProgressSink *progress = nullptr);

} // namespace kinora
