// Checks the strict whole-number conversion against the grammar
//     blanks* [+-]? (digits+ | "$" hexdigits+)
// with nothing after it: decimal values in the 32-bit range, hexadecimal up to $FFFFFFFF taken as
// a 32-bit pattern (negated when signed "-"). Valid decimal text and every 32-bit value written
// in decimal or hexadecimal read back to the same value; invalid text throws the named message.
#include "common/Error.h"
#include "common/NumberText.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

bool blank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool reference(std::string_view s, std::int32_t &value)
{
    std::size_t i = 0;
    while (i < s.size() && blank(s[i]))
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        negative = s[i++] == '-';
    const bool hex = i < s.size() && s[i] == '$';
    if (hex)
        ++i;
    if (i == s.size())
        return false;
    const int base = hex ? 16 : 10;
    // Value with leading zeros dropped, saturated well above the range.
    std::uint64_t magnitude = 0;
    for (; i < s.size(); ++i) {
        const int d = hexDigit(s[i]);
        if (d < 0 || d >= base)
            return false;
        magnitude = magnitude * std::uint64_t(base) + std::uint64_t(d);
        if (magnitude > (std::uint64_t(1) << 40))
            magnitude = std::uint64_t(1) << 40;
    }
    if (hex) {
        if (magnitude > 0xFFFFFFFFull)
            return false;
        const std::uint32_t bits
            = negative ? 0u - std::uint32_t(magnitude) : std::uint32_t(magnitude);
        std::memcpy(&value, &bits, sizeof value);
        return true;
    }
    const std::int64_t v = negative ? -std::int64_t(magnitude) : std::int64_t(magnitude);
    if (v < INT32_MIN || v > INT32_MAX)
        return false;
    value = std::int32_t(v);
    return true;
}

void check(std::string_view text)
{
    std::int32_t expected = 0;
    const bool valid = reference(text, expected);
    std::int32_t value = 0x5A5A5A5A;
    if (kinora::tryStrToIntStrict(text, value) != valid)
        std::abort();
    if (valid && value != expected)
        std::abort();
    try {
        const std::int32_t thrown = kinora::strToIntStrict(text);
        if (!valid || thrown != expected)
            std::abort();
    } catch (const kinora::Error &e) {
        const std::string message = "'" + std::string(text) + "' is not a valid integer value";
        if (valid || std::strcmp(e.what(), message.c_str()) != 0)
            std::abort();
    }
}

void roundTrip(std::int32_t n)
{
    char buffer[32];
    std::int32_t back = 0;
    std::snprintf(buffer, sizeof buffer, "%d", int(n));
    if (!kinora::tryStrToIntStrict(buffer, back) || back != n)
        std::abort();
    std::snprintf(buffer, sizeof buffer, "$%X", unsigned(n));
    if (!kinora::tryStrToIntStrict(buffer, back) || back != n)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    check(text);
    std::int32_t n = 0;
    if (kinora::tryStrToIntStrict(text, n) && text.find('$') == std::string_view::npos)
        roundTrip(n);
    if (size >= 4) {
        std::int32_t raw;
        std::memcpy(&raw, data, sizeof raw);
        roundTrip(raw);
    }
    return 0;
}
