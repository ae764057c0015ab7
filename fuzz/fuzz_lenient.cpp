// Checks the lenient decimal conversion against strtod: the value is strtod's reading (in the C
// locale) of the longest prefix of the grammar
//     blanks* [+-]? (digits [. digits*]? | . digits) ([eE] [+-]? digits)?
// and wellFormedNumberLength() is that prefix's length (0 when there is none).
#include "common/NumberText.h"

#include <bit>
#include <clocale>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

bool blank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool digit(char c)
{
    return c >= '0' && c <= '9';
}

// Start and end of the well-formed prefix; start == end when there is none.
void wellFormedPrefix(std::string_view s, std::size_t &start, std::size_t &end)
{
    std::size_t i = 0;
    while (i < s.size() && blank(s[i]))
        ++i;
    start = end = i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    const std::size_t intBegin = i;
    while (i < s.size() && digit(s[i]))
        ++i;
    const bool intDigits = i > intBegin;
    bool fracDigits = false;
    if (i < s.size() && s[i] == '.') {
        std::size_t j = i + 1;
        while (j < s.size() && digit(s[j]))
            ++j;
        fracDigits = j > i + 1;
        if (intDigits || fracDigits)
            i = j;
    }
    if (!intDigits && !fracDigits)
        return;
    end = i;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            ++j;
        if (j < s.size() && digit(s[j])) {
            while (j < s.size() && digit(s[j]))
                ++j;
            end = j;
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    std::setlocale(LC_ALL, "C");
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    std::size_t start = 0;
    std::size_t end = 0;
    wellFormedPrefix(text, start, end);

    const std::size_t length = kinora::wellFormedNumberLength(text);
    if (length != (end == start ? 0 : end))
        std::abort();

    const double value = kinora::strToFloatLenient(text);
    double expected = 0.0;
    if (end != start) {
        const std::string prefix(text.substr(start, end - start));
        char *stop = nullptr;
        expected = std::strtod(prefix.c_str(), &stop);
        if (stop != prefix.c_str() + prefix.size())
            std::abort(); // the reference grammar and strtod disagree
    }
    // Bit for bit: the sign of a zero counts too.
    if (std::bit_cast<std::uint64_t>(value) != std::bit_cast<std::uint64_t>(expected))
        std::abort();
    return 0;
}
