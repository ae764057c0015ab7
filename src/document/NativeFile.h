#pragma once

#include "document/PathDocument.h"
#include "document/PathVertex.h"
#include "document/ProgressSink.h"
#include "document/VertexSequence.h"

#include <QFile>
#include <QString>

#include <exception>
#include <memory>
#include <vector>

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
    std::int64_t firstOddFlagRecord = -1; // first record whose flag bytes are not all 0 or 1
    // The vertex to select: the file stores none, so it is the last (-1 for an empty file).
    std::int32_t currentIndex = -1;
};

// The largest file read (about ten million vertices, as much memory again): beyond it a file is
// refused with its size and this figure, and a pipe or device stops being read.
inline constexpr qint64 NativeFileSizeLimit = 1000000000;

// Replaces the document with the file's vertices: the document is cleared, fileName becomes path,
// one vertex per record; the report's currentIndex is the last vertex. On an error the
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

// The same reasons gathered vertex by vertex, for a path that is not held as a whole.
class NativeDamageScan
{
public:
    // Vertex index (from 0) as read.
    void add(const PathVertex &vertex, std::int64_t index);
    QString reasons(const NativeReadReport &report) const;

private:
    std::int64_t m_notFinite = -1;
    std::int64_t m_huge = -1;
    std::int64_t m_hugeSteps = -1;
};

// A native file read a block at a time, so that a path of any length takes bounded memory. A
// file is read up to the size it had when opened and counted by that size. A pipe or device is
// read ahead up to heldBytes: when it ends within them it is held whole and counted; otherwise
// its vertices are handed on as they come, and it can be gone through only once.
class NativeVertexStream final : public VertexSequence
{
public:
    NativeVertexStream(const QString &path, int recordSize, qint64 heldBytes);

    const QString &path() const { return m_path; }
    int recordSize() const { return m_recordSize; }
    // Whether the number of vertices is known before they are read.
    bool isCounted() const { return m_counted; }
    // Throws, for an input that is not counted, that it goes on past heldBytes.
    void requireCount() const;
    // The number of vertices (of a counted input; -1 otherwise).
    std::int64_t count() const override { return m_count; }
    // A counted input at any time; another only before its first vertex (else as
    // requireCount()).
    void rewind() override;
    bool next(PathVertex &vertex) override;
    // Once the last vertex has been read, whether the file looks damaged (see
    // nativeFileDamage()): the reasons, or an empty text.
    QString damage() const { return m_scan.reasons(m_report); }
    // Whether the last vertex has been read.
    bool atEnd() const { return m_ended; }

private:
    bool refill();
    void readAhead(qint64 heldBytes);

    QString m_path;
    int m_recordSize;
    qint64 m_heldBytes;
    QFile m_file;
    bool m_held = false; // a pipe's whole content is in the buffer
    bool m_counted = false;
    bool m_ended = false;
    qint64 m_size = -1; // a file's size when opened
    std::int64_t m_count = -1;
    std::vector<unsigned char> m_buffer;
    std::size_t m_at = 0; // next record in the buffer
    std::size_t m_filled = 0; // bytes in the buffer
    std::int64_t m_index = 0; // of the next vertex
    NativeReadReport m_report;
    NativeDamageScan m_scan;
};

// Writes the document as a native file through an atomic save: on any error the previous file
// stays as it was. Changes nothing in the document.
void writeNativeFile(const PathDocument &document, const QString &path,
                     ProgressSink *progress = nullptr);
// The same into an output already opened (and committed here).
void writeNativeFile(const PathDocument &document, SaveFile &file,
                     ProgressSink *progress = nullptr);
// The vertices of a sequence, from its start, into an output already opened (and committed
// here).
void writeNativeFile(VertexSequence &vertices, SaveFile &file);

// Writes vertices into an output as they come, as records, on a thread of its own, so that
// whoever hands them on goes on meanwhile. The output is committed by its owner once finish()
// has returned. A failure to write is kept and thrown by finish(); the vertices after it are
// not written.
class NativeRecordWriter
{
public:
    explicit NativeRecordWriter(SaveFile &file);
    // Stops the thread, whether or not all has been written.
    ~NativeRecordWriter();
    NativeRecordWriter(const NativeRecordWriter &) = delete;
    NativeRecordWriter &operator=(const NativeRecordWriter &) = delete;

    // Takes the vertices to be written, leaving an empty list (with room) in their place.
    void take(std::vector<PathVertex> &vertices);
    // Returns once all that was taken has been written; throws the first failure.
    void finish();

private:
    class Thread;

    void write(const std::vector<PathVertex> &vertices);

    SaveFile &m_file;
    std::vector<unsigned char> m_block; // the records of one write
    std::exception_ptr m_failure;
    std::unique_ptr<Thread> m_thread; // none when no thread could be started
};

} // namespace kinora
