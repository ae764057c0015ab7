// Feeds arbitrary bytes to the VUE script reader and compares its result with a plain reading of
// the same rules: TextLineReader's lines, WordSplitter's words and StrToFloatLenient of words 12
// to 14 of every line whose first word is "transform". Both must give the same vertices, bit for
// bit, and both must stop with "List index out of bounds" at the same short frame line.
#include "common/Error.h"
#include "common/NumberText.h"
#include "common/Strings.h"
#include "common/TextLineReader.h"
#include "exchange/VueReader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

bool Reference(kinora::PathDocument &document, std::string_view bytes)
{
    kinora::TextLineReader reader(bytes);
    kinora::WordSplitter parser;
    std::string_view line;
    while (reader.NextLine(line)) {
        if (line.substr(0, 9) != "transform" || (line.size() > 9 && !kinora::IsBlank(line[9])))
            continue;
        parser.Assign(line);
        if (parser.WordCount() < 14)
            return false;
        kinora::PathVertex v;
        v.X = kinora::StrToFloatLenient(parser[12]);
        v.Z = kinora::StrToFloatLenient(parser[13]);
        v.Y = kinora::StrToFloatLenient(parser[14]);
        v.Scale = 1.0;
        v.Steps = 1;
        document.Append(v);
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
        kinora::ReadVUEText(document, bytes);
    } catch (const kinora::Error &e) {
        if (std::strcmp(e.what(), kinora::ListIndexOutOfBounds) != 0)
            std::abort();
        complete = false;
    }
    kinora::PathDocument expected;
    if (Reference(expected, bytes) != complete || expected.Count() != document.Count())
        std::abort();
    for (int i = 0; i < document.Count(); ++i) {
        if (std::memcmp(&document.Vertex(i).X, &expected.Vertex(i).X, sizeof(double)) != 0
            || std::memcmp(&document.Vertex(i).Y, &expected.Vertex(i).Y, sizeof(double)) != 0
            || std::memcmp(&document.Vertex(i).Z, &expected.Vertex(i).Z, sizeof(double)) != 0
            || !(document.Vertex(i) == expected.Vertex(i)))
            std::abort();
    }
    return 0;
}
