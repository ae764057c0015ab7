#pragma once

#include "document/PathDocument.h"
#include "document/PathVertex.h"
#include "document/ProgressSink.h"

#include <QString>

namespace kinora {

// The native document file (.knr): a headerless sequence of 96-byte little-endian records, one
// per vertex. Trailing bytes that do not fill a record are ignored.
inline constexpr int NativeRecordSize = 96;
// The older form: 64-byte records without the leg kind and the handle length.
inline constexpr int OldNativeRecordSize = 64;

// Record encoding, field by field. Padding and reserved bytes are written as zero and ignored
// when reading.
void encodeNativeRecord(const PathVertex &vertex, unsigned char *record);
PathVertex decodeNativeRecord(const unsigned char *record);
// Older record: isBezier false and bezierMagnitude 100.0, whatever bytes 61-63 hold.
PathVertex decodeOldNativeRecord(const unsigned char *record);

// Replaces the document with the file's vertices: the document is cleared, fileName becomes
// path, one vertex per record, the last vertex is selected. modified stays false. On an error the
// vertices read so far stay, the progress sink is hidden again, and kinora::Error names the path
// and the reason.
void readNativeFile(PathDocument &document, const QString &path, ProgressSink *progress = nullptr);
// The same for the older 64-byte form.
void importOldNativeFile(PathDocument &document, const QString &path,
                         ProgressSink *progress = nullptr);

// Writes the document as a native file through an atomic save: on any error the previous file
// stays as it was. Changes nothing in the document.
void writeNativeFile(const PathDocument &document, const QString &path,
                     ProgressSink *progress = nullptr);

} // namespace kinora
