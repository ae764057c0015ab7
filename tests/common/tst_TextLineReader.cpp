#include "common/Error.h"
#include "common/TextLineReader.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kinora;

namespace {

std::vector<std::string> lines(std::string_view bytes)
{
    TextLineReader reader(bytes);
    std::vector<std::string> lines;
    std::string_view line;
    while (reader.nextLine(line))
        lines.emplace_back(line);
    return lines;
}

struct LinesCase
{
    const char *name;
    std::string bytes;
    std::vector<std::string> lines;
};

class TextLineReaderTest : public ::testing::TestWithParam<LinesCase>
{
};

} // namespace

TEST_P(TextLineReaderTest, Lines)
{
    EXPECT_EQ(lines(GetParam().bytes), GetParam().lines);
}

using namespace std::string_literals;

INSTANTIATE_TEST_SUITE_P(
    Cases, TextLineReaderTest,
    ::testing::Values(
        LinesCase {"CrLf", "vue 1\r\n\r\nsecond line \r\n", {"vue 1", "second line "}},
        LinesCase {"LfOnly", "a\nb\n\nc", {"a", "b", "c"}},
        LinesCase {"CrOnly", "a\rb\r", {"a", "b"}},
        LinesCase {"LfCrIsTwoEnds", "a\n\rb", {"a", "b"}},
        LinesCase {"LeadingControlsSkipped",
                   "\t  \x01\x1f\x7f"
                   "a b\t\r\n  \tc",
                   {"\x7f"
                    "a b\t",
                    "c"}},
        LinesCase {"TabsAndControlsInsideALineStay",
                   "a\tb\x01"
                   "c\r\n",
                   {"a\tb\x01"
                    "c"}},
        LinesCase {"CtrlZBeforeALineEndsTheReading",
                   "a\r\n\x1a"
                   "b\r\n",
                   {"a"}},
        LinesCase {"CtrlZAfterBlanksEndsTheReading", "a\r\n   \x1a b", {"a"}},
        LinesCase {"CtrlZInsideALineEndsLineAndReading",
                   "ab\x1a"
                   "cd\r\ne",
                   {"ab"}},
        LinesCase {"NulSkipped", "\0\0a"s, {"a"}}, LinesCase {"Empty", "", {}},
        LinesCase {"OnlyBlanks", " \r\n\t\n", {}},
        LinesCase {"EightBitCharacters", "\xe9t\xe9\r\n", {"\xe9t\xe9"}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ReadTextFileBytes, MissingFileNamesThePath)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("missing.vue"));
    try {
        readTextFileBytes(path);
        FAIL();
    } catch (const Error &e) {
        EXPECT_TRUE(e.message().startsWith(QDir::toNativeSeparators(path) + QStringLiteral(": ")))
            << e.what();
    }
}
