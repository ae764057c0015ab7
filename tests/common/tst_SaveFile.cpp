// Every file the program writes goes through SaveFile: a writer of its own (a QSaveFile, a file
// opened for writing) has missed a full disk before.
#include "common/SaveFile.h"

#include "support/SmallFilesystem.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Lines of src/ that write a file some other way than through SaveFile.
QStringList writersOutsideTheSavePath()
{
    const QString root = QStringLiteral(KINORA_SOURCE_DIR "/src");
    // A file opened for writing, or a writer that opens one itself.
    static const QRegularExpression writes(QStringLiteral(
        "QSaveFile|QIODevice::(WriteOnly|ReadWrite|Append)|ofstream|\\bfopen\\s*\\(|\\.save\\(\""));
    // Writes into memory, not into a file.
    static const QRegularExpression inMemory(QStringLiteral("\\bbuffer\\.open\\("));
    QStringList found;
    QDirIterator it(root, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString relative = file.mid(root.size() + 1);
        if (relative.startsWith(QLatin1String("common/SaveFile.")))
            continue;
        QFile source(file);
        if (!source.open(QIODevice::ReadOnly | QIODevice::Text)) {
            found << relative + QStringLiteral(": cannot be read");
            continue;
        }
        int number = 0;
        while (!source.atEnd()) {
            const QString line = QString::fromUtf8(source.readLine()).trimmed();
            ++number;
            if (line.startsWith(QLatin1String("//")))
                continue;
            if (writes.match(line).hasMatch() && !inMemory.match(line).hasMatch())
                found << relative + QLatin1Char(':') + QString::number(number)
                        + QStringLiteral(": ") + line;
        }
    }
    return found;
}

} // namespace

TEST(SaveFileWriters, EveryWriterOfSrcUsesTheOneSavePath)
{
    const QStringList found = writersOutsideTheSavePath();
    EXPECT_TRUE(found.isEmpty()) << found.join(QLatin1Char('\n')).toStdString();
}

namespace {

QByteArray sourceBytes()
{
    QByteArray bytes(300000, '\0');
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = char((i * 7919) >> 3);
    return bytes;
}

} // namespace

// Bytes copied within the system bypass Qt's buffer and its idea of the position: what was
// written before must go first, and what is written after must follow them, not overwrite them.
TEST(SaveFileAppend, BytesCopiedFromAFileSitBetweenTheWritesAroundThem)
{
    QTemporaryDir dir;
    const QByteArray bytes = sourceBytes();
    QFile source(dir.filePath(QStringLiteral("source")));
    ASSERT_TRUE(source.open(QIODevice::WriteOnly));
    source.write(bytes);
    source.close();
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));

    const QString out = dir.filePath(QStringLiteral("out"));
    kinora::SaveFile file(out);
    file.write("head", 4);
    const qint64 copied = file.appendFromFile(source, 1000, 250000);
    EXPECT_LE(copied, 250000);
    file.write(bytes.constData() + 1000 + copied, 250000 - copied);
    file.write("tail", 4);
    file.commit();
    QFile result(out);
    ASSERT_TRUE(result.open(QIODevice::ReadOnly));
    EXPECT_TRUE(result.readAll() == "head" + bytes.mid(1000, 250000) + "tail");
}

// A copy within the system that runs out of room fails as a write does, and the old file stays.
TEST(SaveFileAppend, AFullDiskFailsTheCopyAndKeepsTheOldFile)
{
    kinora::test::SmallFilesystem fs(256);
    KINORA_NEED_SMALL_FILESYSTEM(fs);
    QTemporaryDir dir;
    QFile source(dir.filePath(QStringLiteral("source")));
    ASSERT_TRUE(source.open(QIODevice::WriteOnly));
    source.write(sourceBytes());
    source.write(sourceBytes());
    source.close();
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QString out = fs.path(QStringLiteral("out"));
    {
        QFile old(out);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
    }
    try {
        kinora::SaveFile file(out);
        file.appendFromFile(source, 0, source.size());
        file.commit();
        ADD_FAILURE() << "the copy did not fail";
    } catch (const std::exception &e) {
        EXPECT_EQ(std::string(e.what()), out.toStdString() + ": No space left on device");
    }
    QFile old(out);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old"));
}

// A large save has its data stored while it is written: the old file stays until commit(), which
// puts every byte in its place; a save that is not committed leaves the old file as it was.
TEST(SaveFileLarge, ALargeSaveReplacesTheOldFileOnlyWhenCommitted)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("big.bin"));
    const auto contents = [&path] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const auto writeOld = [&path] {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("old");
    };
    QByteArray data(9 << 20, '\0');
    for (qsizetype i = 0; i < data.size(); ++i)
        data[i] = char(i * 7 + i / 4093);
    for (const bool committed : {false, true}) {
        writeOld();
        {
            kinora::SaveFile save(path);
            for (qsizetype at = 0; at < data.size(); at += 100000)
                save.write(data.constData() + at, std::min<qsizetype>(100000, data.size() - at));
            EXPECT_EQ(contents(), QByteArray("old"));
            if (committed)
                save.commit();
        }
        EXPECT_TRUE(contents() == (committed ? data : QByteArray("old")));
    }
}
