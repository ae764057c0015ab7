/*
 * Checks how bytes are split into lines, how a text file is read or refused, and how an offset
 * becomes a line number. Line cases pass through lines(), which runs a TextLineReader to its end,
 * and are compared as whole lists. The file tests write real files and look at the bytes returned
 * or at the text of the Error thrown.
 */
#include "common/Error.h"
#include "common/TextLineReader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace kinora;

namespace {

// Copies each view into a string of its own, so the result does not depend on the bytes or the
// reader.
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
    // Not a C string, because a case may hold NUL bytes: "\0\0a"s keeps all three bytes, where the
    // plain literal would convert to an empty string.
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

// Some literals are split because a hex escape takes every hex digit after it: "\x01c" would be
// one escape, not byte 1 and a c. The final function supplies test names, so each must be unique
// and alphanumeric.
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

namespace {

// A failed assertion returns from this function only, and the calling test goes on. Opening
// write-only truncates, so no bytes of an earlier, longer row remain.
void putBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

std::string errorOf(const QString &path, qint64 maxSize = MaxTextFileSize)
{
    try {
        readTextFileBytes(path, maxSize);
    } catch (const Error &e) {
        return e.what();
    }
    return "no error";
}

} // namespace

// UTF-16 text used to read as an empty script or level.
TEST(ReadTextFileBytes, Utf16TextIsRefusedWithTheReason)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("level.lev"));
    const std::string refused
        = QDir::toNativeSeparators(path).toStdString() + ": " + Utf16NotSupported;
    struct Row
    {
        const char *name;
        // The length is given where NULs occur, as it would otherwise end at the first. \x32
        // stands for the digit 2 because "\02" would be one octal escape.
        QByteArray bytes;
        bool refused;
    } rows[] = {
        {"little-endian mark", QByteArray("\xFF\xFEL\0E\0V\0", 8), true},
        {"big-endian mark", QByteArray("\xFE\xFF\0L\0E\0V", 8), true},
        {"no mark", QByteArray("L\0E\0V\0 \0\x32\0\r\0\n\0", 14), true},
        {"NUL after the first line", QByteArray("LEV 2.1\r\nX\0", 11), false},
        {"8-bit text", QByteArray("LEV 2.1 \xe9\r\n"), false},
        {"UTF-8 mark", QByteArray("\xEF\xBB\xBFLEV\r\n"), false},
    };
    for (const Row &row : rows) {
        putBytes(path, row.bytes);
        if (row.refused)
            EXPECT_EQ(errorOf(path), refused) << row.name;
        else
            EXPECT_EQ(readTextFileBytes(path), row.bytes) << row.name;
    }
    // NUL bytes that are not every other byte are binary data, which no UTF-16 text becomes.
    putBytes(path, QByteArray("LEV\0\0\0\x01\x02\r\n", 10));
    EXPECT_EQ(errorOf(path),
              QDir::toNativeSeparators(path).toStdString()
                  + ": the file holds binary data, not text");
}

#ifdef Q_OS_UNIX
// An endless device used to end in std::bad_alloc; a pipe has no size but is read to its end.
TEST(ReadTextFileBytes, EndlessInputStopsAtTheLimitAndPipesAreReadToTheirEnd)
{
    const std::string message = errorOf(QStringLiteral("/dev/zero"), 3000000);
    EXPECT_EQ(message,
              "/dev/zero: the file is larger than 3000000 bytes, more than a text "
              "file may hold");

    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("pipe"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QByteArray text;
    for (int i = 0; i < 100000; ++i)
        text += "X: 1 Z: 2\r\n";
    // Opening a pipe for writing waits for a reader and the reverse, so each end needs its own
    // thread. The text is 1,100,000 bytes, more than a pipe usually buffers, so both sides must
    // run together. The reader sees the end only when out is destroyed and closes the pipe.
    std::thread writer([&] {
        QFile out(fifo);
        if (out.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            out.write(text);
    });
    const QByteArray read = readTextFileBytes(fifo);
    writer.join();
    EXPECT_EQ(read, text);
}
#endif

TEST(LineNumberAt, CountsLinesAsTheReaderEndsThem)
{
    const std::string_view text = "a\r\nb\nc\rd\r\n\r\ne";
    struct Row
    {
        std::size_t offset;
        qint64 line;
    } rows[] = {{0, 1}, {3, 2}, {5, 3}, {7, 4}, {10, 5}, {12, 6}, {100, 6}};
    for (const Row &row : rows)
        EXPECT_EQ(lineNumberAt(text, row.offset), row.line) << row.offset;
}
