// Feeds arbitrary bytes to the VUE script reader and compares its result with a plain reading of
// the same rules: TextLineReader's lines, WordSplitter's words and strToFloatLenient() of words 12
// to 14 of every line whose first word is "transform". Both must give the same vertices, bit for
// bit, and both must stop with "List index out of bounds" at the same short frame line.
#include "common/Error.h"
#include "common/NumberText.h"
#include "common/Strings.h"
#include "common/TextLineReader.h"
#include "exchange/VueReader.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

// Bit for bit: tells -0 from +0 and compares NaNs by their payload.
bool sameBits(double a, double b)
{
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

bool reference(kinora::PathDocument &document, std::string_view bytes)
{
    kinora::TextLineReader reader(bytes);
    kinora::WordSplitter parser;
    std::string_view line;
    while (reader.nextLine(line)) {
        if (line.substr(0, 9) != "transform" || (line.size() > 9 && !kinora::isBlank(line[9])))
            continue;
        parser.assign(line);
        if (parser.wordCount() < 14)
            return false;
        kinora::PathVertex v;
        v.x = kinora::strToFloatLenient(parser[12]);
        v.z = kinora::strToFloatLenient(parser[13]);
        v.y = kinora::strToFloatLenient(parser[14]);
        v.scale = 1.0;
        v.steps = 1;
        document.append(v);
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // An exact-size copy, so that reads past the end are caught.
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    kinora::PathDocument document;
    bool complete = true;
    try {
        kinora::readVueText(document, bytes);
    } catch (const kinora::Error &e) {
        if (std::strcmp(e.what(), kinora::ListIndexOutOfBounds) != 0)
            std::abort();
        complete = false;
    }
    kinora::PathDocument expected;
    if (reference(expected, bytes) != complete || expected.count() != document.count())
        std::abort();
    for (int i = 0; i < document.count(); ++i) {
        const kinora::PathVertex &got = document.vertex(i);
        const kinora::PathVertex &want = expected.vertex(i);
        if (!sameBits(got.x, want.x) || !sameBits(got.y, want.y) || !sameBits(got.z, want.z)
            || !(got == want))
            std::abort();
    }
    return 0;
}
