#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdint>
#include <string>
#include <vector>

namespace kinora::test {

struct GobFileEntry
{
    std::string name; // at most 12 bytes, so that the directory's 13 bytes keep a NUL
    QByteArray data;
};

inline void putU32(QByteArray &bytes, qsizetype at, std::uint32_t value)
{
    for (int k = 0; k < 4; ++k)
        bytes[at + k] = static_cast<char>((value >> (8 * k)) & 0xFF);
}

inline void appendU32(QByteArray &bytes, std::uint32_t value)
{
    bytes.append(4, '\0');
    putU32(bytes, bytes.size() - 4, value);
}

// A GOB archive as the game's tools lay it out: the header, the entries' bytes one after the
// other, then the directory. The directory's position is DirectoryOffset(result).
inline QByteArray gobBytes(const std::vector<GobFileEntry> &entries)
{
    QByteArray bytes("GOB\n");
    appendU32(bytes, 0);
    std::vector<std::uint32_t> offsets;
    for (const GobFileEntry &e : entries) {
        offsets.push_back(std::uint32_t(bytes.size()));
        bytes.append(e.data);
    }
    putU32(bytes, 4, std::uint32_t(bytes.size()));
    appendU32(bytes, std::uint32_t(entries.size()));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        appendU32(bytes, offsets[i]);
        appendU32(bytes, std::uint32_t(entries[i].data.size()));
        QByteArray name(entries[i].name.c_str(), qsizetype(entries[i].name.size()));
        name.resize(13, '\0');
        bytes.append(name);
    }
    return bytes;
}

// Where entry i's 21-byte directory record begins.
inline qsizetype directoryRecord(const QByteArray &gob, int i)
{
    const auto u = [&](qsizetype at) {
        std::uint32_t v = 0;
        for (int k = 0; k < 4; ++k)
            v |= std::uint32_t(static_cast<unsigned char>(gob[at + k])) << (8 * k);
        return v;
    };
    return qsizetype(u(4)) + 4 + 21 * qsizetype(i);
}

inline bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace kinora::test
