/*
 * Converts between PathVertex values and fixed-size little-endian records, mostly in blocks of
 * RecordsPerBlock. There are two ways in: readRecords() fills a whole document, while
 * NativeVertexStream hands out one vertex at a time and can be rewound unless its input is a pipe
 * longer than it may hold. Vertices go out through the writeNativeFile() functions, which end by
 * committing the file, or through NativeRecordWriter, which encodes lists on its own thread and
 * does not commit. NativeDamageScan notes the first vertex with each kind of suspect value, and
 * reasons() joins these with the findings in NativeReadReport.
 */
#include "document/NativeFile.h"

#include "common/Error.h"
#include "common/LittleEndian.h"
#include "common/SaveFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <limits>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace kinora {

namespace {

// Records are read and written in blocks of this many.
constexpr qint64 RecordsPerBlock = 4096;

// Reads bytes 0 to 60, which both record forms lay out alike: seven doubles, steps in the four
// bytes from 56, and the gradiated flag.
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

// The decoders take any nonzero flag as set; this notices a flag byte that encodeNativeRecord()
// would not have written, so that the report can name the record.
bool hasOddFlags(const unsigned char *r, int recordSize)
{
    const auto odd = [](unsigned char flag) {
        return flag > 1;
    };
    // Bytes 61 to 63 of the older form are padding.
    return odd(r[60]) || (recordSize == NativeRecordSize && odd(r[61]));
}

// A negative size stands for an input of unknown size that ran past the limit.
QString tooLarge(qint64 size, qint64 limit, int recordSize)
{
    return QStringLiteral("%1, more than the %2 bytes (%3 vertices) a path file may have")
        .arg(size < 0 ? QStringLiteral("it goes on past that size")
                      : QStringLiteral("the file is %1 bytes").arg(size))
        .arg(limit)
        .arg(limit / recordSize);
}

// Reads records of recordSize bytes into the document; decode must fit that size. The document is
// emptied before the file is opened, so a failure to open leaves it empty, and a later failure
// leaves the vertices read so far.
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
        // A read may return fewer bytes than asked and may cut a record in two. New bytes go
        // behind the filled ones kept from before, which are always less than one record, so there
        // is room in the block.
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
        // Moves the cut record to the front for the next read to complete. With records of 100
        // bytes, a read that brings filled to 250 decodes two and keeps 50 bytes.
        std::memmove(block.data(), block.data() + used, static_cast<std::size_t>(filled - used));
        filled -= used;
    }
    report.trailingBytes = filled;
    file.close();
    report.currentIndex = document.count() - 1;
    return report;
}

} // namespace

// r must have room for NativeRecordSize bytes. The memset gives the bytes that hold no field, such
// as 62 to 87, a fixed value, so output does not depend on what the buffer held before.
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
    // The older form stores neither of these: its legs are straight, and the handle magnitude gets
    // a fixed start value.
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
        // The last block may be short: 5000 vertices go out as 4096 and 904.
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

// The writing thread: lists of vertices queued, written in turn, and handed back empty.
class NativeRecordWriter::Thread
{
public:
    explicit Thread(NativeRecordWriter &writer)
        : m_writer(writer)
        , m_thread([this] { run(); })
    { }
    Thread(const Thread &) = delete;
    Thread &operator=(const Thread &) = delete;
    ~Thread()
    {
        {
            // Set under the mutex, or the change could fall between run()'s test and its wait and
            // the wake-up be lost. run() looks at m_stop before the queue, so lists still waiting
            // are dropped: finish() has to come first if they are to be written.
            const std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_changed.notify_all();
        m_thread.join();
    }

    // Trades a full list for an empty one: the vertices move into the queue, and the caller gets
    // back an already written list with its memory, if one is free. Blocks while MaxQueued lists
    // wait.
    void take(std::vector<PathVertex> &vertices)
    {
        std::unique_lock lock(m_mutex);
        // Only so many lists wait: the memory stays bounded however fast they come.
        m_changed.wait(lock, [this] { return m_queued.size() < MaxQueued; });
        m_queued.push_back(std::move(vertices));
        vertices.clear();
        if (!m_free.empty()) {
            vertices = std::move(m_free.back());
            m_free.pop_back();
        }
        lock.unlock();
        // run(), take() and finish() wait on this one condition variable for different things;
        // notify_one could wake a thread whose condition does not hold.
        m_changed.notify_all();
    }

    // An empty queue is not enough: run() takes a list off before writing it, and m_writing, set
    // under the same lock, covers the time until it is written.
    void finish()
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_queued.empty() && !m_writing; });
    }

private:
    static constexpr std::size_t MaxQueued = 8;

    void run()
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_changed.wait(lock, [this] { return m_stop || !m_queued.empty(); });
            if (m_stop)
                return;
            std::vector<PathVertex> vertices = std::move(m_queued.front());
            m_queued.pop_front();
            m_writing = true;
            lock.unlock();
            m_changed.notify_all();
            // The slow part runs without the mutex, so take() can go on queuing. write() keeps
            // exceptions in m_failure, because one leaving the thread's function would end the
            // program.
            m_writer.write(vertices);
            // clear() keeps the capacity, which is what makes the list worth handing back.
            vertices.clear();
            lock.lock();
            m_writing = false;
            m_free.push_back(std::move(vertices));
            m_changed.notify_all();
        }
    }

    NativeRecordWriter &m_writer;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::vector<PathVertex>> m_queued;
    std::vector<std::vector<PathVertex>> m_free;
    bool m_writing = false;
    bool m_stop = false;
    std::thread m_thread; // last: it starts once the rest is made
};

NativeRecordWriter::NativeRecordWriter(SaveFile &file)
    : m_file(file)
{
    try {
        m_thread = std::make_unique<Thread>(*this);
    } catch (const std::system_error &) {
        m_thread = nullptr; // written on the caller's thread instead
    }
}

// Stands after Thread's definition, which must be complete for it to be deleted. Destroying it
// joins the writing thread.
NativeRecordWriter::~NativeRecordWriter() = default;

// Either way vertices comes back empty, to be filled again. A failed write does not show here but
// in finish().
void NativeRecordWriter::take(std::vector<PathVertex> &vertices)
{
    if (m_thread) {
        m_thread->take(vertices);
        return;
    }
    write(vertices);
    vertices.clear();
}

void NativeRecordWriter::finish()
{
    // The thread has to be idle before m_failure is read, since write() sets it there without
    // holding the mutex.
    if (m_thread)
        m_thread->finish();
    if (m_failure)
        std::rethrow_exception(m_failure);
}

void NativeRecordWriter::write(const std::vector<PathVertex> &vertices)
{
    // After the first failure the rest is skipped, so that nothing is written behind a gap.
    if (m_failure)
        return;
    try {
        const PathVertex *v = vertices.data();
        std::size_t count = vertices.size();
        while (count > 0) {
            const std::size_t n = std::min(count, std::size_t(RecordsPerBlock));
            if (m_block.size() < n * NativeRecordSize)
                m_block.resize(n * NativeRecordSize);
            for (std::size_t k = 0; k < n; ++k)
                encodeNativeRecord(v[k], m_block.data() + k * NativeRecordSize);
            m_file.write(reinterpret_cast<const char *>(m_block.data()),
                         static_cast<qint64>(n) * NativeRecordSize);
            v += n;
            count -= n;
        }
    } catch (...) {
        m_failure = std::current_exception();
    }
}

// Keeps the first index of each kind, which relies on vertices coming in ascending order. One
// vertex can count for several kinds: a NaN in x and too many steps set both m_notFinite and
// m_hugeSteps.
void NativeDamageScan::add(const PathVertex &v, std::int64_t index)
{
    if (m_notFinite >= 0 && m_huge >= 0 && m_hugeSteps >= 0)
        return;
    // Most vertices are sound: one comparison each (false for a NaN too), combined without
    // branches, clears them.
    const auto sound = [](double value) -> unsigned {
        return std::abs(value) <= DamagedMagnitude ? 1U : 0U;
    };
    // Compared on both sides rather than through abs(), which overflows for the smallest 32-bit
    // integer.
    const unsigned steps
        = (v.steps <= DamagedSteps ? 1U : 0U) & (v.steps >= -DamagedSteps ? 1U : 0U);
    if ((sound(v.x) & sound(v.y) & sound(v.z) & sound(v.pitch) & sound(v.yaw) & sound(v.roll)
         & sound(v.scale) & sound(v.bezierMagnitude) & steps)
        != 0U)
        return;
    for (const double value : {v.x, v.y, v.z, v.pitch, v.yaw, v.roll, v.scale, v.bezierMagnitude}) {
        if (!std::isfinite(value)) {
            if (m_notFinite < 0)
                m_notFinite = index;
        } else if (std::abs(value) > DamagedMagnitude && m_huge < 0) {
            m_huge = index;
        }
    }
    if ((v.steps > DamagedSteps || v.steps < -DamagedSteps) && m_hugeSteps < 0)
        m_hugeSteps = index;
}

// Indexes count from 0, the vertex numbers in the text from 1. The result is empty when nothing
// was found.
QString NativeDamageScan::reasons(const NativeReadReport &report) const
{
    QStringList reasons;
    if (report.trailingBytes != 0)
        reasons << QStringLiteral("its size (%1 bytes) is not a whole number of %2-byte records")
                       .arg(report.byteCount)
                       .arg(report.recordSize);
    if (report.firstOddFlagRecord >= 0)
        reasons << QStringLiteral("vertex %1 has flag bytes other than 0 and 1")
                       .arg(report.firstOddFlagRecord + 1);
    if (m_notFinite >= 0)
        reasons << QStringLiteral("vertex %1 holds a value that is not a finite number")
                       .arg(m_notFinite + 1);
    if (m_huge >= 0)
        reasons << QStringLiteral("vertex %1 holds a value beyond 1e7").arg(m_huge + 1);
    if (m_hugeSteps >= 0)
        reasons << QStringLiteral("vertex %1 has Steps beyond 1e6").arg(m_hugeSteps + 1);
    return reasons.join(QStringLiteral("; "));
}

void writeNativeFile(VertexSequence &vertices, SaveFile &file)
{
    std::vector<unsigned char> block(static_cast<std::size_t>(RecordsPerBlock * NativeRecordSize));
    vertices.rewind();
    PathVertex vertex;
    bool more = true;
    while (more) {
        qint64 count = 0;
        // The count is tested before next() is called, so a full block does not draw a vertex that
        // would then be lost. With exactly 4096 vertices a second round finds none and writes 0
        // bytes.
        while (count < RecordsPerBlock && (more = vertices.next(vertex)))
            encodeNativeRecord(vertex, block.data() + std::size_t(count++) * NativeRecordSize);
        file.write(reinterpret_cast<const char *>(block.data()), count * NativeRecordSize);
    }
    file.commit();
}

QString nativeFileDamage(const PathDocument &document, const NativeReadReport &report)
{
    NativeDamageScan scan;
    const auto &list = document.vertexList();
    for (std::size_t i = 0; i < list.size(); ++i)
        scan.add(list[i], std::int64_t(i));
    return scan.reasons(report);
}

// A regular file's count comes from its size at opening. A pipe is read ahead up to heldBytes and
// gets a count only if it ends within them.
NativeVertexStream::NativeVertexStream(const QString &path, int recordSize, qint64 heldBytes)
    : m_path(path)
    , m_recordSize(recordSize)
    , m_heldBytes(heldBytes)
    , m_file(path)
{
    m_report.recordSize = recordSize;
    if (!m_file.open(QIODevice::ReadOnly))
        throw Error::file(path, m_file.errorString());
    if (m_file.isSequential()) {
        readAhead(heldBytes);
        return;
    }
    m_size = m_file.size();
    m_counted = true;
    m_count = m_size / recordSize;
    m_buffer.resize(std::size_t(RecordsPerBlock * recordSize));
}

// Ends in one of two states: the whole pipe in m_buffer with m_held and m_counted set, or
// heldBytes plus one probe byte in it and neither set, after which refill() reads on from the
// pipe.
void NativeVertexStream::readAhead(qint64 heldBytes)
{
    // In pieces, so that a short pipe takes no more memory than it holds; room for the first
    // 64 MiB is set aside at once, so that growing does not hold two copies.
    constexpr qint64 piece = 4 << 20;
    m_buffer.reserve(std::size_t(std::min<qint64>(heldBytes, qint64(64) << 20) + 1));
    for (;;) {
        if (qint64(m_filled) >= heldBytes) {
            // Whether it ends right there can only be told by reading on.
            char probe = 0;
            const qint64 got = m_file.read(&probe, 1);
            if (got < 0)
                throw Error::file(m_path, m_file.errorString());
            if (got == 0)
                break;
            // heldBytes is reached only when the last read brought all it asked for, so the buffer
            // ends with the data and the byte lands right behind it.
            m_buffer.push_back(static_cast<unsigned char>(probe));
            ++m_filled;
            m_report.byteCount = qint64(m_filled);
            return; // goes on: handed on as it comes
        }
        const qint64 want = std::min<qint64>(piece, heldBytes - qint64(m_filled));
        m_buffer.resize(m_filled + std::size_t(want));
        const qint64 got = m_file.read(reinterpret_cast<char *>(m_buffer.data() + m_filled), want);
        if (got < 0)
            throw Error::file(m_path, m_file.errorString());
        if (got == 0)
            break;
        m_filled += std::size_t(got);
        m_report.byteCount = qint64(m_filled);
    }
    m_buffer.resize(m_filled);
    m_held = true;
    m_counted = true;
    m_count = qint64(m_filled) / m_recordSize;
}

void NativeVertexStream::requireCount() const
{
    if (!m_counted)
        throw Error::file(m_path, tooLarge(-1, m_heldBytes, m_recordSize));
}

// Starts a new pass with a fresh damage scan and report. A pipe too long to hold can be read once:
// rewinding it before the first vertex does nothing, and after that requireCount() throws.
void NativeVertexStream::rewind()
{
    if (!m_counted && m_index == 0 && m_at == 0)
        return; // still at the start
    requireCount();
    m_at = 0;
    m_index = 0;
    m_ended = false;
    m_scan = NativeDamageScan();
    m_report = NativeReadReport();
    m_report.recordSize = m_recordSize;
    if (m_held) {
        // The held bytes are not read again, so their count has to be put back here.
        m_report.byteCount = qint64(m_filled);
        return;
    }
    m_filled = 0;
    if (!m_file.seek(0))
        throw Error::file(m_path, m_file.errorString());
}

// Called when less than a whole record is left in the buffer. Returns true with at least one
// record from m_at on, or false at the end, with the cut-off rest noted in trailingBytes.
bool NativeVertexStream::refill()
{
    const std::size_t left = m_filled - m_at;
    if (m_held) {
        m_report.trailingBytes = qint64(left);
        m_ended = true;
        return false;
    }
    const auto blockBytes = std::size_t(RecordsPerBlock * m_recordSize);
    if (m_buffer.size() > blockBytes) {
        // What a pipe was read ahead by is gone through: back to a block.
        std::vector<unsigned char> block(blockBytes);
        std::memcpy(block.data(), m_buffer.data() + m_at, left);
        m_buffer.swap(block);
    } else {
        std::memmove(m_buffer.data(), m_buffer.data() + m_at, left);
    }
    m_at = 0;
    m_filled = left;
    // A read may bring less than a record, hence the loop.
    while (m_filled < std::size_t(m_recordSize)) {
        qint64 want = qint64(m_buffer.size() - m_filled);
        // Stops at the size measured at opening, so that a file that grows meanwhile gives no more
        // vertices than m_count: with 1000 bytes measured and 900 read, at most 100 are asked for.
        if (m_size >= 0)
            want = std::min(want, m_size - m_report.byteCount);
        const qint64 got = want <= 0
            ? 0
            : m_file.read(reinterpret_cast<char *>(m_buffer.data() + m_filled), want);
        if (got < 0)
            throw Error::file(m_path, m_file.errorString());
        if (got == 0) {
            m_report.trailingBytes = qint64(m_filled);
            m_ended = true;
            return false;
        }
        m_filled += std::size_t(got);
        m_report.byteCount += got;
    }
    return true;
}

// Vertices are checked as they pass, so the report and the damage scan cover those handed out in
// this pass; trailingBytes is settled once this has returned false.
bool NativeVertexStream::next(PathVertex &vertex)
{
    if (m_ended || (m_filled - m_at < std::size_t(m_recordSize) && !refill()))
        return false;
    const unsigned char *record = m_buffer.data() + m_at;
    m_at += std::size_t(m_recordSize);
    if (m_report.firstOddFlagRecord < 0 && hasOddFlags(record, m_recordSize))
        m_report.firstOddFlagRecord = m_index;
    vertex = m_recordSize == NativeRecordSize ? decodeNativeRecord(record)
                                              : decodeOldNativeRecord(record);
    m_scan.add(vertex, m_index);
    ++m_index;
    return true;
}

} // namespace kinora
