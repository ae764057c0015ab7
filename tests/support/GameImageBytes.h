#pragma once

#include <QByteArray>

#include <cstdint>
#include <vector>

// The game's image files written from texels, for the tests of their readers and of textured
// drawing.
namespace kinora::testimage {

inline void appendU16(QByteArray &b, std::uint32_t v)
{
    b.append(char(v & 0xff));
    b.append(char((v >> 8) & 0xff));
}

inline void appendU32(QByteArray &b, std::uint32_t v)
{
    appendU16(b, v & 0xffff);
    appendU16(b, v >> 16);
}

// The 32-byte header of a BM.
inline QByteArray bmHeader(int width, int height, int compression, std::uint32_t dataSize,
                           bool transparent = false)
{
    QByteArray b("BM \x1e", 4);
    appendU16(b, std::uint32_t(width));
    appendU16(b, std::uint32_t(height));
    appendU16(b, std::uint32_t(width));
    appendU16(b, std::uint32_t(height));
    b.append(char(transparent ? 0x3e : 0x36));
    b.append(char(0));
    appendU16(b, std::uint32_t(compression));
    appendU32(b, dataSize);
    b.append(12, '\0');
    return b;
}

// Column by column, each from the bottom up: texel(x, y) = columns[x][y].
using Columns = std::vector<std::vector<std::uint8_t>>;

inline QByteArray plainBm(const Columns &columns, bool transparent = false)
{
    QByteArray b = bmHeader(int(columns.size()), int(columns.front().size()), 0, 0, transparent);
    for (const auto &column : columns)
        for (const std::uint8_t t : column)
            b.append(char(t));
    return b;
}

// Each column as one literal run (RLE) or, in RLE0, runs of colour 0 packed.
inline QByteArray packedBm(const Columns &columns, bool zeroRuns)
{
    QByteArray data;
    std::vector<std::uint32_t> starts;
    for (const auto &column : columns) {
        starts.push_back(std::uint32_t(data.size()));
        std::size_t y = 0;
        while (y < column.size()) {
            if (zeroRuns && column[y] == 0) {
                std::size_t n = 0;
                while (y + n < column.size() && column[y + n] == 0 && n < 127)
                    ++n;
                data.append(char(128 + n));
                y += n;
                continue;
            }
            std::size_t n = 0;
            while (y + n < column.size() && n < 127 && !(zeroRuns && column[y + n] == 0))
                ++n;
            data.append(char(n));
            for (std::size_t i = 0; i < n; ++i)
                data.append(char(column[y + i]));
            y += n;
        }
    }
    QByteArray b = bmHeader(int(columns.size()), int(columns.front().size()), zeroRuns ? 2 : 1,
                            std::uint32_t(data.size()));
    b.append(data);
    for (const std::uint32_t s : starts)
        appendU32(b, s);
    return b;
}

// A BM of several frames, each stored plain.
inline QByteArray multiBm(const std::vector<Columns> &frames)
{
    std::vector<QByteArray> bodies;
    for (const Columns &c : frames) {
        QByteArray f;
        appendU16(f, std::uint32_t(c.size()));
        appendU16(f, std::uint32_t(c.front().size()));
        f.append(20, '\0');
        f.append(char(0x36));
        f.append(3, '\0');
        for (const auto &column : c)
            for (const std::uint8_t t : column)
                f.append(char(t));
        bodies.push_back(f);
    }
    QByteArray table;
    std::uint32_t at = std::uint32_t(frames.size() * 4);
    for (const QByteArray &f : bodies) {
        appendU32(table, at);
        at += std::uint32_t(f.size());
    }
    QByteArray b = bmHeader(1, 0, 0, 0);
    QByteArray rest;
    rest.append(char(10));
    rest.append(char(2));
    rest.append(table);
    for (const QByteArray &f : bodies)
        rest.append(f);
    b[6] = char(rest.size() & 0xff); // SizeY: the length after the header
    b[7] = char((rest.size() >> 8) & 0xff);
    b[10] = char(frames.size());
    b[11] = 0;
    b.append(rest);
    return b;
}

// A palette whose colour i is given by rgb(i) in six-bit parts.
template<typename Rgb> QByteArray palette(Rgb &&rgb)
{
    QByteArray b;
    for (int i = 0; i < 256; ++i) {
        const auto [r, g, bl] = rgb(i);
        b.append(char(r));
        b.append(char(g));
        b.append(char(bl));
    }
    return b;
}

// A colour map whose every light level maps each index to `shade(light, index)`.
template<typename Shade> QByteArray colourMap(Shade &&shade)
{
    QByteArray b;
    for (int light = 0; light < 32; ++light)
        for (int i = 0; i < 256; ++i)
            b.append(char(shade(light, i)));
    b.append(128, '\0'); // the headlight table
    return b;
}

} // namespace kinora::testimage
