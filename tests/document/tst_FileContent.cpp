/*
 * Checks that the kind of a file is told from its bytes, and the words used to describe four of
 * the kinds. Each case is written to a temporary file that sniffFileContent() then opens by its
 * path.
 */
#include "document/FileContent.h"
#include "document/NativeFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kinora;

namespace {

struct ContentCase
{
    const char *what;
    QByteArray bytes;
    FileContent content;
};

// Lays encoded records end to end with no header, record i at i * NativeRecordSize. Three vertices
// stand at X 0, 1.5 and 3.
QByteArray nativeBytes(int vertices)
{
    QByteArray bytes(qsizetype(vertices) * NativeRecordSize, '\0');
    for (int i = 0; i < vertices; ++i) {
        PathVertex vertex;
        vertex.x = 1.5 * i;
        vertex.scale = 1;
        vertex.steps = 10;
        encodeNativeRecord(vertex,
                           reinterpret_cast<unsigned char *>(bytes.data())
                               + std::ptrdiff_t(i) * NativeRecordSize);
    }
    return bytes;
}

} // namespace

// A save asks before it replaces a file by what the file holds, whatever it is called.
TEST(FileContent, IsToldByTheBytes)
{
    // Empty bytes count as a path, not as Other. The archive's first bytes are given with a length
    // so that its NULs are kept.
    const ContentCase cases[] = {
        {"empty", QByteArray(), FileContent::NativePath},
        {"path", nativeBytes(3), FileContent::NativePath},
        {"script", "/* a script */\r\ntransform cam 1 0 0 0 1 0 0 0 1 1 2 3\r\n",
         FileContent::VueScript},
        {"level", "LEV 2.1\r\n#\r\nLEVELNAME SECBASE\r\n", FileContent::Level},
        {"level after comments", "# made by hand\n\n  LEV 2.1\n", FileContent::Level},
        {"archive", QByteArray("GOB\x0A\x08\0\0\0", 8) + QByteArray(4, '\0'),
         FileContent::GobArchive},
        {"text", "notes about the level\n", FileContent::Other},
        // A word that merely starts like a frame line makes no script.
        {"transformed text", "transformer 1 2 3\n", FileContent::Other},
        {"binary of another size", QByteArray("\x01\x02\x00\x7f", 4), FileContent::Other},
        // Whole records of values no path holds.
        {"records of garbage", QByteArray(NativeRecordSize, '\xff'), FileContent::Other},
    };
    QTemporaryDir dir;
    for (const ContentCase &c : cases) {
        // One name serves all cases, so only the bytes can change the answer. Truncate removes the
        // bytes of the case before.
        const QString path = dir.filePath(QStringLiteral("file.knr"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.bytes);
        // Closing flushes the buffered bytes; without it the sniffer could find an empty or
        // partial file.
        file.close();
        EXPECT_EQ(sniffFileContent(path), c.content) << c.what;
    }
    // A file that does not exist gives Other and does not throw.
    EXPECT_EQ(sniffFileContent(dir.filePath(QStringLiteral("missing"))), FileContent::Other);
}

TEST(FileContent, IsDescribedInASentencesWords)
{
    EXPECT_EQ(describeFileContent(FileContent::VueScript), QStringLiteral("a VUE script"));
    EXPECT_EQ(describeFileContent(FileContent::Level), QStringLiteral("a LEV level"));
    EXPECT_EQ(describeFileContent(FileContent::GobArchive), QStringLiteral("a GOB archive"));
    EXPECT_EQ(describeFileContent(FileContent::Other), QStringLiteral("not a Kinora path"));
}
