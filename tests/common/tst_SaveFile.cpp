// Every file the program writes goes through SaveFile: a writer of its own (a QSaveFile, a file
// opened for writing) has missed a full disk before.
#include "common/SaveFile.h"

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
