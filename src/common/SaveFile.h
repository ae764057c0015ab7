#pragma once

#include <QString>

#include <memory>

class QFile;
class QFileDevice;
class QIODevice;
class QSaveFile;

namespace kinora {

// Writes all of data to device, retrying what a short write left over. Throws kinora::Error with
// the path and the operating system's reason ("No space left on device").
void writeAll(QIODevice &device, const char *data, qint64 size, const QString &path);

// The one way a file is written. Two of Qt's ways of losing an error are closed here: a write
// that runs out of room part way stores fewer bytes and gives no reason, and the flush of the
// buffer inside QSaveFile::commit() may fail without commit() noticing, which would rename an
// incomplete (often empty) file over the old one. Every failure throws kinora::Error with the
// path and the operating system's reason.
//
// What the path names decides how it is written:
// - nothing yet, or a regular file: an atomic save. The data goes to a new file beside it that
//   takes the old one's place only at commit(); after any failure, or without commit(), the old
//   file stays as it was. A symbolic link stays a link: the file it points to (which need not
//   exist yet) is the one replaced.
// - an existing device, FIFO or socket (on Unix): written into directly, as cp does, since
//   nothing can take its place.
// - "-", when the caller lets it mean so: standard output.
//
// A large atomic save has the system store its data while more is still being written (on
// Linux), so that commit() finds little left to store; commit() stores all of it all the same
// before the new file takes the old one's place.
class SaveFile
{
public:
    enum class Dash { IsAFileName, IsStandardOutput };

    // Opens the output; throws kinora::Error when it cannot be opened.
    explicit SaveFile(const QString &path, Dash dash = Dash::IsAFileName);
    // Without commit() an atomic save is discarded.
    ~SaveFile();
    SaveFile(const SaveFile &) = delete;
    SaveFile &operator=(const SaveFile &) = delete;

    // The name messages give: the path, or "standard output".
    const QString &name() const { return m_name; }
    QIODevice &device();

    void write(const char *data, qint64 size);
    // Appends up to size bytes of source (a file open for reading) from offset within the system
    // where it can (copy_file_range(), sendfile()), so that the bytes never pass through this
    // process. Returns how many it appended: fewer, even none, when the system cannot copy
    // between the two or the source ends or fails; the caller then write()s the rest, and
    // write()s after it append as usual. A lack of room throws as write() does.
    qint64 appendFromFile(QFileDevice &source, qint64 offset, qint64 size);
    // Writes out what is buffered, has the system store the data, then (for an atomic save) puts
    // the new file in the old one's place.
    void commit();

    // True when path is written through an atomic save (see above): not standard output, not an
    // existing device, FIFO or socket.
    static bool isSavedAtomically(const QString &path, Dash dash);

    // True when path names standard output for a caller that lets "-" mean so.
    static bool isStandardOutput(const QString &path, Dash dash)
    {
        return dash == Dash::IsStandardOutput && path == QLatin1String("-");
    }

private:
    class EarlyStore;

    void stopEarlyStore();

    QString m_name;
    std::unique_ptr<QSaveFile> m_atomic;
    std::unique_ptr<QFile> m_direct;
    qint64 m_written = 0;
    std::unique_ptr<EarlyStore> m_earlyStore;
};

} // namespace kinora
