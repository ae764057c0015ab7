/*
 * Assembles 32-bit values from bytes by shifting, lowest byte first, and builds the 64-bit, signed
 * and double access on top. Pointers need no alignment, but 4 or 8 bytes must be accessible.
 */
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace kinora::le {

// Field-by-field little-endian access to record bytes, the same on every host.

inline std::uint32_t loadU32(const unsigned char *p)
{
    // Widening before the shift keeps a high byte from overflowing int at 24 bits. Bytes 1, 2, 0,
    // 0 give 513.
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16
        | std::uint32_t(p[3]) << 24;
}

inline std::uint64_t loadU64(const unsigned char *p)
{
    return std::uint64_t(loadU32(p)) | std::uint64_t(loadU32(p + 4)) << 32;
}

inline void storeU32(unsigned char *p, std::uint32_t v)
{
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
    p[2] = static_cast<unsigned char>(v >> 16);
    p[3] = static_cast<unsigned char>(v >> 24);
}

inline void storeU64(unsigned char *p, std::uint64_t v)
{
    storeU32(p, static_cast<std::uint32_t>(v));
    storeU32(p + 4, static_cast<std::uint32_t>(v >> 32));
}

inline double loadDouble(const unsigned char *p)
{
    // The bits are reinterpreted, not converted, so negative zero keeps its sign.
    return std::bit_cast<double>(loadU64(p));
}
inline void storeDouble(unsigned char *p, double v)
{
    storeU64(p, std::bit_cast<std::uint64_t>(v));
}
inline std::int32_t loadI32(const unsigned char *p)
{
    return static_cast<std::int32_t>(loadU32(p));
}
inline void storeI32(unsigned char *p, std::int32_t v)
{
    storeU32(p, static_cast<std::uint32_t>(v));
}

} // namespace kinora::le
