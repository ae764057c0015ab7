#pragma once

#include "common/TextPieces.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QFile;

namespace kinora {
class SaveFile;
}

namespace kinora {

struct NameWords;

// The 8-bit name of an entry, at most 12 bytes, kept in place: its bytes, NULs after them, and
// its length in the last byte.
class GobName
{
public:
    static constexpr std::size_t MaxLength = 12;

    const char *data() const { return m_bytes; }
    std::size_t size() const { return static_cast<unsigned char>(m_bytes[Capacity - 1]); }
    const char *begin() const { return m_bytes; }
    const char *end() const { return m_bytes + size(); }
    std::string_view view() const { return std::string_view(m_bytes, size()); }
    operator std::string_view() const { return view(); }

    friend bool operator==(const GobName &a, std::string_view b) { return a.view() == b; }

private:
    friend class GobArchive;
    static constexpr std::size_t Capacity = 16;
    char m_bytes[Capacity] = {};
};

// One file inside a GOB archive.
struct GobEntry
{
    GobName name; // the directory's name, without its NUL padding
    std::uint32_t offset = 0;
    std::uint32_t size = 0;
};

// A Dark Forces GOB archive: the bytes "GOB" 0x0A, a little-endian u32 offset of the directory;
// the directory is a u32 entry count followed by 21-byte entries (u32 offset, u32 length, a
// 13-byte NUL-padded name). Only the header and the directory are read when the archive is
// opened; an entry's bytes are read when it is asked for, so the archive is never loaded whole.
//
// Opening throws an Error naming the archive when the file is not such an archive, when its
// directory or an entry lies outside the file, when the count cannot fit in the file, or when a
// name has no NUL. Names are compared without regard to ASCII case, as the game does; of
// several entries with the same name only the first is kept.
class GobArchive
{
public:
    explicit GobArchive(const QString &path);
    ~GobArchive();
    GobArchive(const GobArchive &) = delete;
    GobArchive &operator=(const GobArchive &) = delete;

    const QString &path() const { return m_path; }
    // In directory order.
    const std::vector<GobEntry> &entries() const { return m_entries; }
    // The entry of that name, any case; nullptr when there is none.
    const GobEntry *find(std::string_view name) const;
    // The entry's bytes, read from the archive now.
    QByteArray read(const GobEntry &entry) const;
    // Up to size bytes of the entry from offset into buffer, read from the archive now; returns
    // how many (0 past its end). Throws as read() does.
    qint64 readAt(const GobEntry &entry, qint64 offset, char *buffer, qint64 size) const;
    // Writes the entry's bytes to out, copied from the archive now within the system where it
    // can, else a piece at a time; throws as read() does.
    void copyTo(const GobEntry &entry, SaveFile &out) const;
    // The bytes of the entry of that name; throws an Error naming the archive when there is none.
    QByteArray read(std::string_view name) const;

private:
    QString m_path;
    std::unique_ptr<QFile> m_file;
    qint64 m_fileSize = 0;
    std::vector<GobEntry> m_entries;
    // Open addressing over m_entries by name (see slotOf), 2 to the m_slotBits slots.
    std::vector<std::uint32_t> m_slots;
    int m_slotBits = 0;
    std::uint32_t m_positionMask = 0; // the bits of a slot that hold a position

    // The slot of the entry whose name has these words, any case, or the free one where it would
    // go; hash is theirs.
    std::size_t slotOf(const NameWords &words, std::uint64_t hash) const;
};

// A path that names an entry of an archive: "ARCHIVE.GOB/ENTRY".
struct GobEntryPath
{
    QString archive;
    QString entry;
};

// When the path does not exist and one of its leading parts is a file whose name ends in ".gob"
// (any case), that file and the rest of the path; otherwise nothing.
std::optional<GobEntryPath> findGobEntryPath(const QString &path);

// What a game file is read as.
enum class GameFileKind { Script, Level, Model };

// What the bytes look like, for a message that refuses them: "an empty file", "a GOB archive",
// "a Kinora path", "an old Kinora path", "UTF-16 text", "binary data", "a VUE script", "a LEV
// level" or "text".
QString gameFileLooksLike(std::string_view bytes);

// The one check of the bytes of a game file, whether they came from a file or from an archive
// entry. Refuses, with a file error naming the path, what is not 8-bit text (UTF-16 text, as
// checkTextBytes() says; a GOB archive, a Kinora path or other binary data: "not a level: it
// looks like a Kinora path"), a level that has no level line (an empty file, a VUE script, other
// text), and a script that has no frame line but level lines. A 3DO model's text has no lines
// to look for here: its reader tells what is wrong with it.
void checkGameFileBytes(const QString &path, std::string_view bytes, GameFileKind kind);

// The bytes of a game file (a level, a script): the file itself when it exists, else the entry
// that the path names inside an archive (see findGobEntryPath), with the same limit of size
// (MaxTextFileSize) and the checks of checkGameFileBytes() either way. A file that cannot be
// read throws a file error naming the path; a missing entry or a bad archive throws an Error
// naming the archive.
QByteArray readGameFileBytes(const QString &path, GameFileKind kind = GameFileKind::Script);

// The text of a script as readGameFileBytes() finds it and checks it, in pieces, so that it is
// never held whole: the checks that look at the beginning are made now, the one that needs the
// whole text when the last piece has been taken. With anySize, a file past MaxTextFileSize is
// read too (a pipe or a device is read whole, within the limit, all the same).
std::unique_ptr<TextPieces> openGameScript(const QString &path, bool anySize = false);
// The same for a game file of either kind.
std::unique_ptr<TextPieces> openGameText(const QString &path, GameFileKind kind,
                                         bool anySize = false);

} // namespace kinora
