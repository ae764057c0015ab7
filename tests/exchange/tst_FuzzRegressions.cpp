// Inputs the fuzz harnesses in fuzz/ once failed on, replayed with the harnesses' checks.
#include "settings/RegFileText.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace kinora;

namespace {

QByteArray readBytes(const QString &path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

QStringList fuzzInputs(const QString &harness)
{
    const QDir dir(QStringLiteral(KINORA_TEST_DATA_DIR "/fuzz/") + harness);
    QStringList paths;
    for (const QString &name : dir.entryList(QDir::Files, QDir::Name))
        paths << dir.filePath(name);
    return paths;
}

} // namespace

// A string value that starts with U+FEFF and holds a line break is written as hex(1) bytes; it
// read back without its U+FEFF.
TEST(FuzzRegressions, RegFileTextFormatsAndReadsBackToTheSameTree)
{
    const QStringList inputs = fuzzInputs(QStringLiteral("regfile"));
    ASSERT_FALSE(inputs.isEmpty());
    for (const QString &path : inputs) {
        SCOPED_TRACE(path.toStdString());
        HiveTree tree;
        ASSERT_TRUE(parseRegFile(readBytes(path), tree).isEmpty());
        const QByteArray text = formatRegFile(tree);
        HiveTree again;
        ASSERT_TRUE(parseRegFile(text, again).isEmpty());
        EXPECT_EQ(again, tree);
        EXPECT_EQ(formatRegFile(again), text);
    }

    HiveTree tree;
    ASSERT_TRUE(parseRegFile("REGEDIT4\r\n[HKEY_CURRENT_USER\\A]\r\n@=hex(2):ef,bb,bf,61,00\r\n"
                             "\"S\"=hex(1):ef,bb,bf,0d,00\r\n",
                             tree)
                    .isEmpty());
    const QString key = QStringLiteral("HKEY_CURRENT_USER\\A");
    ASSERT_NE(tree.value(key, QString()), nullptr);
    EXPECT_EQ(tree.value(key, QString())->text, QStringLiteral(u"\uFEFFa"));
    ASSERT_NE(tree.value(key, QStringLiteral("S")), nullptr);
    EXPECT_EQ(tree.value(key, QStringLiteral("S"))->text, QStringLiteral(u"\uFEFF\r"));
}
