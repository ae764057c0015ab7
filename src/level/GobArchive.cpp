#include "level/GobArchive.h"

#include "common/Error.h"
#include "common/LittleEndian.h"
#include "common/SaveFile.h"
#include "common/TextLineReader.h"
#include "document/NativeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <bit>
#include <cstring>
#include <initializer_list>

namespace kinora {

// A name of at most GobName::MaxLength bytes as GobName keeps it, in two words: its bytes in
// order, NULs after them and its length in the last byte. Two names are alike, any case, when
// their words in upper case are equal (a length is below 'a', so upperWord() keeps it).
struct NameWords
{
    std::uint64_t low = 0;
    std::uint64_t high = 0;
};

namespace {

constexpr qint64 HeaderSize = 8;
constexpr qint64 CountSize = 4;
constexpr qint64 DirectoryEntrySize = 21;
constexpr int NameSize = 13;
// The directory is read this many entries at a time, so a large one needs no large buffer.
constexpr qint64 EntriesPerChunk = 1024;

constexpr std::size_t MaxNameLength = GobName::MaxLength;
static_assert(MaxNameLength == NameSize - 1);

// ASCII lower-case letters to upper case, eight bytes at once; other bytes are kept.
std::uint64_t upperWord(std::uint64_t x)
{
    constexpr std::uint64_t ones = 0x0101010101010101u;
    const std::uint64_t heptets = x & (0x7F * ones);
    const std::uint64_t fromA = heptets + (0x80 - 'a') * ones; // high bit: at least 'a'
    const std::uint64_t pastZ = heptets + (0x80 - 'z' - 1) * ones; // high bit: past 'z'
    const std::uint64_t lower = fromA & ~pastZ & ~x & (0x80 * ones);
    return x ^ (lower >> 2);
}

// The bytes of a word before the byte at position length (of 8 or more: all of them).
std::uint64_t wordBefore(std::uint64_t word, std::size_t length)
{
    return length >= 8 ? word : word & ((std::uint64_t(1) << (8 * length)) - 1);
}

// The words of the name of that length at bytes, which may be followed by anything: 16 bytes
// are read.
NameWords nameWords(const unsigned char *bytes, std::size_t length)
{
    return {wordBefore(le::loadU64(bytes), length),
            wordBefore(le::loadU64(bytes + 8), length < 8 ? 0 : length - 8)
                | std::uint64_t(length) << 56};
}

NameWords nameWords(std::string_view name)
{
    unsigned char bytes[16] = {};
    const std::size_t length = std::min(name.size(), MaxNameLength);
    std::copy(name.begin(), name.begin() + std::ptrdiff_t(length), bytes);
    return nameWords(bytes, length);
}

// Whether the name has these words, any case.
bool sameName(const GobName &name, const NameWords &words)
{
    const auto *bytes = reinterpret_cast<const unsigned char *>(name.data());
    return upperWord(le::loadU64(bytes)) == upperWord(words.low)
        && upperWord(le::loadU64(bytes + 8)) == upperWord(words.high);
}

// The position of the first NUL among the NameSize bytes of a name (NameSize when there is none);
// 16 bytes are read.
std::size_t nameLength(const unsigned char *bytes)
{
    constexpr std::uint64_t ones = 0x0101010101010101u;
    const auto zeros = [](std::uint64_t x) {
        return (x - ones) & ~x & (0x80 * ones);
    };
    if (const std::uint64_t low = zeros(le::loadU64(bytes)))
        return std::size_t(std::countr_zero(low) / 8);
    // Of the second word, the bytes up to the NameSize-th.
    constexpr std::uint64_t within = (std::uint64_t(1) << (8 * (NameSize - 8))) - 1;
    if (const std::uint64_t high = zeros(le::loadU64(bytes + 8)) & within)
        return 8 + std::size_t(std::countr_zero(high) / 8);
    return NameSize;
}

// The hash of a name's words, alike for names alike in any case: bit 5 of every byte, which
// tells a lower-case letter from its capital, is set in all of them first (and so some other
// bytes hash alike too, which only costs a comparison).
std::uint64_t nameHash(const NameWords &words)
{
    constexpr std::uint64_t caseBits = 0x2020202020202020u;
    const std::uint64_t h
        = ((words.low | caseBits) ^ ((words.high | caseBits) * 0x9E3779B97F4A7C15u))
        * 0xC2B2AE3D27D4EB4Fu;
    return h ^ (h >> 29);
}

std::uint32_t u32At(const char *p)
{
    return le::loadU32(reinterpret_cast<const unsigned char *>(p));
}

// Latin-1 gives each byte one character, so a name with bytes above 127 can still be shown in a
// message.
QString quotedName(std::string_view name)
{
    return QLatin1Char('\'') + QString::fromLatin1(name.data(), qsizetype(name.size()))
        + QLatin1Char('\'');
}

} // namespace

GobArchive::GobArchive(const QString &path)
    : m_path(path)
    , m_file(std::make_unique<QFile>(path))
{
    const auto fail = [this](const QString &reason) {
        return Error::file(m_path, reason);
    };
    if (!m_file->open(QIODevice::ReadOnly))
        throw fail(m_file->errorString());
    // Entries are found by their offsets, which a pipe or a terminal cannot go back to.
    if (m_file->isSequential())
        throw fail(QStringLiteral("a GOB archive needs a seekable file, not a pipe or device"));
    m_fileSize = m_file->size();

    char header[HeaderSize];
    const qint64 got = m_file->read(header, HeaderSize);
    if (got < 0)
        throw fail(m_file->errorString());
    if (got >= 4 && std::memcmp(header, "GOB\n", 4) != 0)
        throw fail(QStringLiteral("not a GOB archive (it does not begin with \"GOB\" and a line "
                                  "feed)"));
    if (got < HeaderSize)
        throw fail(QStringLiteral("not a GOB archive (it is %1 bytes long, too short for the "
                                  "%2-byte header)")
                       .arg(got)
                       .arg(HeaderSize));
    const qint64 directory = u32At(header + 4);
    if (directory + CountSize > m_fileSize)
        throw fail(QStringLiteral("the directory at offset %1 lies outside the file (%2 bytes)")
                       .arg(directory)
                       .arg(m_fileSize));

    char countBytes[CountSize];
    if (!m_file->seek(directory) || m_file->read(countBytes, CountSize) != CountSize)
        throw fail(m_file->errorString());
    const qint64 count = u32At(countBytes);
    const qint64 room = m_fileSize - directory - CountSize;
    if (count > room / DirectoryEntrySize)
        throw fail(QStringLiteral("the directory announces %1 entries, more than the %2 bytes "
                                  "after it can hold")
                       .arg(count)
                       .arg(room));

    // Entries are written in place, and kept only when their name is the first of its kind.
    m_entries.resize(static_cast<std::size_t>(count));
    std::size_t kept = 0;
    m_slotBits = 4;
    while ((std::size_t(1) << m_slotBits) < static_cast<std::size_t>(count + count / 2))
        ++m_slotBits;
    m_slots.assign(std::size_t(1) << m_slotBits, 0);
    const int positionBits = std::max(1, int(std::bit_width(static_cast<std::uint64_t>(count))));
    m_positionMask = positionBits >= 32 ? ~0u : (1u << positionBits) - 1;
    std::vector<char> chunk;
    for (qint64 first = 0; first < count; first += EntriesPerChunk) {
        const qint64 n = std::min(EntriesPerChunk, count - first);
        // Room past the last name for the 16 bytes that nameWords() reads.
        chunk.resize(static_cast<std::size_t>(n * DirectoryEntrySize) + 16);
        const qint64 want = n * DirectoryEntrySize;
        if (m_file->read(chunk.data(), want) != want)
            throw fail(QStringLiteral("the directory could not be read: ") + m_file->errorString());
        for (qint64 k = 0; k < n; ++k) {
            const char *record = chunk.data() + k * DirectoryEntrySize;
            const auto *name = reinterpret_cast<const unsigned char *>(record + 8);
            const std::size_t length = nameLength(name);
            if (length > MaxNameLength)
                throw fail(QStringLiteral("the name of entry %1 has no terminating NUL")
                               .arg(first + k + 1));
            GobEntry &entry = m_entries[kept];
            const NameWords words = nameWords(name, length);
            auto *bytes = reinterpret_cast<unsigned char *>(entry.name.m_bytes);
            le::storeU64(bytes, words.low);
            le::storeU64(bytes + 8, words.high);
            entry.offset = u32At(record);
            entry.size = u32At(record + 4);
            // One pass over the text: a name holding "%3" must stay as it is.
            if (qint64(entry.offset) + qint64(entry.size) > m_fileSize)
                throw fail(QStringLiteral("entry %1 (%2, %3 bytes at offset %4) lies outside the "
                                          "file (%5 bytes)")
                               .arg(QString::number(first + k + 1), quotedName(entry.name),
                                    QString::number(entry.size), QString::number(entry.offset),
                                    QString::number(m_fileSize)));
            // The first of several entries with one name is the one the game finds.
            const std::uint64_t hash = nameHash(words);
            const std::size_t home = std::size_t(hash >> (64 - m_slotBits));
            const std::size_t slot = m_slots[home] == 0 ? home : slotOf(words, hash);
            if (m_slots[slot] == 0) {
                m_slots[slot] = (std::uint32_t(hash) & ~m_positionMask) | std::uint32_t(kept + 1);
                ++kept;
            }
        }
    }
    m_entries.resize(kept);
}

// Defined here because the header only declares QFile, and deleting it through the unique_ptr
// needs the complete type.
GobArchive::~GobArchive() = default;

// A slot holds the entry's position plus one in its low bits (0 when free) and as many low bits
// of its name's hash as the other bits hold, so that most other names are told apart without
// their bytes.
std::size_t GobArchive::slotOf(const NameWords &words, std::uint64_t hash) const
{
    const std::size_t mask = m_slots.size() - 1;
    const std::uint32_t tag = std::uint32_t(hash) & ~m_positionMask;
    for (std::size_t slot = std::size_t(hash >> (64 - m_slotBits));; slot = (slot + 1) & mask) {
        const std::uint32_t held = m_slots[slot];
        if (held == 0)
            return slot;
        if ((held & ~m_positionMask) == tag
            && sameName(m_entries[(held & m_positionMask) - 1].name, words))
            return slot;
    }
}

const GobEntry *GobArchive::find(std::string_view name) const
{
    if (name.size() > MaxNameLength)
        return nullptr;
    const NameWords words = nameWords(name);
    const std::uint32_t held = m_slots[slotOf(words, nameHash(words))];
    return held == 0 ? nullptr : &m_entries[(held & m_positionMask) - 1];
}

QByteArray GobArchive::read(const GobEntry &entry) const
{
    QByteArray bytes;
    bytes.resize(qsizetype(entry.size));
    readAt(entry, 0, bytes.data(), qint64(entry.size));
    return bytes;
}

qint64 GobArchive::readAt(const GobEntry &entry, qint64 offset, char *buffer, qint64 size) const
{
    const qint64 want = std::clamp<qint64>(qint64(entry.size) - offset, 0, size);
    if (want == 0)
        return 0;
    if (!m_file->seek(qint64(entry.offset) + offset) || m_file->read(buffer, want) != want)
        throw Error::file(m_path,
                          QStringLiteral("entry %1 could not be read: %2")
                              .arg(quotedName(entry.name), m_file->errorString()));
    return want;
}

void GobArchive::copyTo(const GobEntry &entry, SaveFile &out) const
{
    // Within the system where it can; what it leaves goes in pieces through this process, whose
    // reads and writes then tell what failed.
    qint64 at = out.appendFromFile(*m_file, qint64(entry.offset), qint64(entry.size));
    std::vector<char> piece(
        std::min<std::size_t>(entry.size - std::size_t(at), std::size_t(4) << 20));
    while (at < qint64(entry.size)) {
        const qint64 got = readAt(entry, at, piece.data(), qint64(piece.size()));
        out.write(piece.data(), got);
        at += got;
    }
}

QByteArray GobArchive::read(std::string_view name) const
{
    const GobEntry *entry = find(name);
    if (!entry)
        throw Error::file(m_path, QStringLiteral("no entry named ") + quotedName(name));
    return read(*entry);
}

std::optional<GobEntryPath> findGobEntryPath(const QString &path)
{
    if (path.isEmpty() || QFileInfo::exists(path))
        return std::nullopt;
    const QString normal = QDir::fromNativeSeparators(path);
    // Prefixes are tried from the shortest, so the outermost archive wins. "data/A.GOB/B.LEV"
    // tries "data", then "data/A.GOB", and leaves "B.LEV". A folder whose name ends in ".gob"
    // fails isFile() and the search goes on.
    for (qsizetype slash = normal.indexOf(QLatin1Char('/')); slash >= 0;
         slash = normal.indexOf(QLatin1Char('/'), slash + 1)) {
        const QString prefix = normal.left(slash);
        if (prefix.endsWith(QLatin1String(".gob"), Qt::CaseInsensitive)
            && QFileInfo(prefix).isFile())
            return GobEntryPath {prefix, normal.mid(slash + 1)};
    }
    return std::nullopt;
}

namespace {

// Ctrl-Z ends the text, as the line reader reads it: what follows it does not count.
std::string_view textPart(std::string_view bytes)
{
    return bytes.substr(0, std::min(bytes.find('\x1A'), bytes.size()));
}

bool hasBinaryBytes(std::string_view bytes)
{
    for (const char c : textPart(bytes).substr(0, 4096)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 32 && byte != '\t' && byte != '\n' && byte != '\r' && byte != '\f'
            && byte != '\v')
            return true;
    }
    return false;
}

// Where a path record (see encodeNativeRecord) keeps its flags, Gradiated then (in the current
// form) IsBezier, each 0 or 1; the current form leaves the bytes after them zero up to its
// BezierMagnitude.
constexpr std::size_t RecordFlags = 60;
constexpr std::size_t RecordMagnitude = 88;

// Records of recordSize bytes whose flag bytes are 0 or 1 and whose unused bytes (up to
// unusedEnd) are zero, as the editor writes them (looked at in the first 64 records).
// The bytes may be the first of a longer file of size bytes.
bool looksLikeRecords(std::string_view bytes, std::uint64_t size, std::size_t recordSize,
                      std::size_t flags, std::size_t unusedEnd)
{
    if (size == 0 || size % recordSize != 0)
        return false;
    const std::size_t records
        = std::min<std::size_t>(std::min<std::uint64_t>(size, bytes.size()) / recordSize, 64);
    for (std::size_t r = 0; r < records; ++r) {
        const std::string_view record = bytes.substr(r * recordSize, recordSize);
        for (std::size_t k = RecordFlags; k < RecordFlags + flags; ++k)
            if (static_cast<unsigned char>(record[k]) > 1)
                return false;
        for (std::size_t k = RecordFlags + flags; k < unusedEnd; ++k)
            if (record[k] != '\0')
                return false;
    }
    return true;
}

// Whether some line's first word is one of the words.
bool hasLineStartingWith(std::string_view bytes, std::initializer_list<std::string_view> words)
{
    TextLineReader reader(bytes);
    std::string_view line;
    while (reader.nextLine(line)) {
        std::size_t end = 0;
        while (end < line.size() && static_cast<unsigned char>(line[end]) > 32)
            ++end;
        const std::string_view first = line.substr(0, end);
        for (const std::string_view word : words)
            if (first == word)
                return true;
    }
    return false;
}

bool hasLevelLine(std::string_view bytes)
{
    return hasLineStartingWith(bytes, {"LEV", "LAYER", "SECTOR", "VERTICES", "X:", "WALL"});
}

bool hasFrameLine(std::string_view bytes)
{
    return hasLineStartingWith(bytes, {"transform"});
}

// The first 64 records of either form, and the bytes that hasBinaryBytes() looks at.
constexpr std::size_t HeadSize = 8192;

// What binary bytes look like; empty for text. A path's records are told by their zero bytes,
// whatever the doubles before them hold (a Ctrl-Z among them ends no text here). The bytes may
// be the first HeadSize or more of a file of size bytes.
QString binaryKind(std::string_view bytes, std::uint64_t size)
{
    if (looksLikeRecords(bytes, size, NativeRecordSize, 2, RecordMagnitude))
        return QStringLiteral("a Kinora path");
    if (!hasBinaryBytes(bytes))
        return QString();
    if (looksLikeRecords(bytes, size, OldNativeRecordSize, 1, RecordFlags + 1))
        return QStringLiteral("an old Kinora path");
    return QStringLiteral("binary data");
}

} // namespace

QString gameFileLooksLike(std::string_view bytes)
{
    if (bytes.empty())
        return QStringLiteral("an empty file");
    if (bytes.starts_with("GOB\n"))
        return QStringLiteral("a GOB archive");
    if (looksLikeUtf16(bytes))
        return QStringLiteral("UTF-16 text");
    if (const QString binary = binaryKind(bytes, bytes.size()); !binary.isEmpty())
        return binary;
    if (hasFrameLine(bytes))
        return QStringLiteral("a VUE script");
    if (hasLevelLine(bytes))
        return QStringLiteral("a LEV level");
    return QStringLiteral("text");
}

namespace {

QString notWantedAs(GameFileKind kind)
{
    return kind == GameFileKind::Level ? QStringLiteral("not a level")
        : kind == GameFileKind::Model  ? QStringLiteral("not a 3DO model")
                                       : QStringLiteral("not a VUE script");
}

Error refusal(const QString &path, GameFileKind kind, const QString &why)
{
    return Error::file(path, notWantedAs(kind) + QStringLiteral(": ") + why);
}

// The checks of checkGameFileBytes() that look at the first bytes of a file of size bytes only:
// head holds at least HeadSize of them (or all) and the whole first line.
void checkGameFileHead(const QString &path, std::string_view head, std::uint64_t size,
                       GameFileKind kind)
{
    if (head.starts_with("GOB\n"))
        throw refusal(path, kind,
                      QStringLiteral("it is a GOB archive (name an entry inside it: "
                                     "ARCHIVE.GOB/ENTRY)"));
    if (!looksLikeUtf16(head))
        if (const QString binary = binaryKind(head, size); !binary.isEmpty())
            throw refusal(path, kind, QStringLiteral("it looks like ") + binary);
    checkTextBytes(path, head);
}

Error looksLikeLevel(const QString &path)
{
    return refusal(path, GameFileKind::Script,
                   QStringLiteral("it looks like a LEV level (it has no transform line)"));
}

} // namespace

void checkGameFileBytes(const QString &path, std::string_view bytes, GameFileKind kind)
{
    checkGameFileHead(path, bytes, bytes.size(), kind);
    if (kind == GameFileKind::Level && !hasLevelLine(bytes)) {
        const QString looks = gameFileLooksLike(bytes);
        if (bytes.empty())
            throw refusal(path, kind, QStringLiteral("the file is empty"));
        throw refusal(path, kind,
                      looks == QLatin1String("text") ? QStringLiteral(
                          "it has no LEV, LAYER, SECTOR, VERTICES, X: or WALL line")
                                                     : QStringLiteral("it looks like ") + looks);
    }
    if (kind == GameFileKind::Script && !hasFrameLine(bytes) && hasLevelLine(bytes))
        throw looksLikeLevel(path);
}

QByteArray readGameFileBytes(const QString &path, GameFileKind kind)
{
    const std::optional<GobEntryPath> inArchive = findGobEntryPath(path);
    QByteArray bytes;
    if (!inArchive) {
        bytes = readFileBytes(path);
    } else {
        const GobArchive archive(inArchive->archive);
        const std::string name = inArchive->entry.toLatin1().toStdString();
        const GobEntry *entry = archive.find(name);
        if (entry && entry->size > MaxTextFileSize)
            throw Error::file(path, textFileTooLargeReason(MaxTextFileSize));
        bytes = entry ? archive.read(*entry) : archive.read(name);
    }
    checkGameFileBytes(path, std::string_view(bytes.constData(), std::size_t(bytes.size())), kind);
    return bytes;
}

std::unique_ptr<TextPieces> openGameScript(const QString &path, bool anySize)
{
    return openGameText(path, GameFileKind::Script, anySize);
}

std::unique_ptr<TextPieces> openGameText(const QString &path, GameFileKind kind, bool anySize)
{
    const std::optional<GobEntryPath> inArchive = findGobEntryPath(path);
    std::unique_ptr<TextPieces> text;
    const auto tooLarge = [&](qint64 size) {
        return !anySize && size > MaxTextFileSize;
    };
    if (!inArchive) {
        auto file = std::make_shared<QFile>(path);
        if (!file->open(QIODevice::ReadOnly))
            throw Error::file(path, file->errorString());
        if (file->isSequential()) {
            // A pipe or a device: read whole, within the limit.
            file.reset();
            text = std::make_unique<TextPieces>(readFileBytes(path));
        } else {
            if (tooLarge(file->size()))
                throw Error::file(path, textFileTooLargeReason(MaxTextFileSize));
            const qint64 size = file->size();
            text = std::make_unique<TextPieces>(
                [file, path](qint64 offset, char *buffer, qint64 want) {
                    const qint64 got = file->seek(offset) ? file->read(buffer, want) : -1;
                    if (got < 0)
                        throw Error::file(path, file->errorString());
                    return got;
                },
                size);
        }
    } else {
        auto archive = std::make_shared<const GobArchive>(inArchive->archive);
        const std::string name = inArchive->entry.toLatin1().toStdString();
        const GobEntry *entry = archive->find(name);
        if (!entry)
            archive->read(name); // throws the archive's message of a missing entry
        if (tooLarge(entry->size))
            throw Error::file(path, textFileTooLargeReason(MaxTextFileSize));
        text = std::make_unique<TextPieces>(
            [archive, entry](qint64 offset, char *buffer, qint64 want) {
                return archive->readAt(*entry, offset, buffer, want);
            },
            qint64(entry->size));
    }
    checkGameFileHead(path, text->head(HeadSize), static_cast<std::uint64_t>(text->size()), kind);
    // What needs the whole text is told once it has been read through: a script whose lines are
    // all a level's, a level without a level line (and then what it looks like instead).
    const bool empty = text->size() == 0;
    text->setPieceCheck([path, kind, empty, frameLine = false,
                         levelLine = false](std::string_view piece, bool end) mutable {
        if (end) {
            if (kind == GameFileKind::Script && !frameLine && levelLine)
                throw looksLikeLevel(path);
            if (kind == GameFileKind::Level && !levelLine) {
                if (empty)
                    throw refusal(path, kind, QStringLiteral("the file is empty"));
                throw refusal(path, kind,
                              frameLine ? QStringLiteral("it looks like a VUE script")
                                        : QStringLiteral("it has no LEV, LAYER, SECTOR, VERTICES, "
                                                         "X: or WALL line"));
            }
            return;
        }
        if (kind == GameFileKind::Script) {
            if (!frameLine)
                frameLine = hasFrameLine(piece);
            if (!frameLine && !levelLine)
                levelLine = hasLevelLine(piece);
        } else if (!levelLine) {
            levelLine = hasLevelLine(piece);
            if (!levelLine && !frameLine)
                frameLine = hasFrameLine(piece);
        }
    });
    return text;
}

} // namespace kinora
