/*
 * Checks the conversion between a HiveTree and the text of a REGEDIT4 file in both directions.
 * formatRegFile turns a tree into bytes; parseRegFile fills a tree from bytes and returns an error
 * message, which is empty on success. One sample tree serves the exact comparison of the text, the
 * round trip and the test with damaged input, so a change to it also changes the expected text.
 * Further tests feed in hand-written text that must be accepted or must fail with a given message.
 */
#include "settings/RegFileText.h"

#include <gtest/gtest.h>

#include <random>

using namespace kinora;

namespace {

const QString ColoursKey = QStringLiteral("HKEY_CURRENT_USER\\Software\\Kinora\\Colors");
const QString Files = QStringLiteral("HKEY_CURRENT_USER\\Software\\Kinora\\File List");

// Holds a value for each form the writer has to produce: dword, quoted string, default value, hex
// lists with and without a type, an empty list and a key without values. Keys and values appear in
// the text in the order they are set here.
HiveTree sampleTree()
{
    HiveTree tree;
    tree.setValue(ColoursKey, QStringLiteral("Background"), RegistryValue::fromDword(0));
    tree.setValue(ColoursKey, QStringLiteral("SLine"), RegistryValue::fromDword(0xff));
    // The backslashes and quotes need escaping, and the last three characters before the extension
    // take two, three and four bytes in UTF-8.
    tree.setValue(Files, QStringLiteral("F0"),
                  RegistryValue::fromString(QStringLiteral("C:\\paths\\\"intro\" ä€𝄞.knr")));
    // The empty name stands for the key's default value, which is written as @ instead of a quoted
    // name.
    tree.setValue(Files, QString(), RegistryValue::fromString(QStringLiteral("default")));
    const QString other = QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Kinora");
    tree.setValue(other, QStringLiteral("Pos"),
                  RegistryValue::fromBinary(QByteArray::fromHex("000000000000f83f")));
    // Thirty bytes are too many for one line, so the writer must continue the list: 22 bytes go on
    // the first line and 8 on the second. The last byte is 29 * 9 = 261, which wraps to 05.
    QByteArray long30;
    for (int i = 0; i < 30; ++i)
        long30.append(static_cast<char>(i * 9));
    tree.setValue(other, QStringLiteral("Long"), RegistryValue::fromBinary(long30));
    tree.setValue(other, QStringLiteral("Temp"),
                  RegistryValue::fromExpandString(QStringLiteral("%TEMP%")));
    // A line break cannot stand inside a quoted string, so this one is expected as a hex(1) list
    // of its bytes.
    tree.setValue(other, QStringLiteral("Lines"),
                  RegistryValue::fromString(QStringLiteral("a\r\nb")));
    // The length is given because the data holds NUL bytes, at which a plain literal would end.
    tree.setValue(other, QStringLiteral("Multi"),
                  RegistryValue::fromRaw(7, QByteArray("a\0\0", 3)));
    tree.setValue(other, QStringLiteral("Nothing"), RegistryValue::fromBinary({}));
    tree.ensureKey(QStringLiteral("HKEY_CURRENT_USER\\Software\\Empty"));
    return tree;
}

TEST(RegFileText, WritesRegedit4Text)
{
    // Lines end in CR LF, and a blank line closes each key, even the one without values. The
    // strings written as hex carry a final 00 byte, while the binary values are listed without any
    // addition.
    const QByteArray expected
        = "REGEDIT4\r\n"
          "\r\n"
          "[HKEY_CURRENT_USER\\Software\\Kinora\\Colors]\r\n"
          "\"Background\"=dword:00000000\r\n"
          "\"SLine\"=dword:000000ff\r\n"
          "\r\n"
          "[HKEY_CURRENT_USER\\Software\\Kinora\\File List]\r\n"
          "\"F0\"=\"C:\\\\paths\\\\\\\"intro\\\" \xC3\xA4\xE2\x82\xAC\xF0\x9D\x84\x9E.knr\"\r\n"
          "@=\"default\"\r\n"
          "\r\n"
          "[HKEY_LOCAL_MACHINE\\Software\\Kinora]\r\n"
          "\"Pos\"=hex:00,00,00,00,00,00,f8,3f\r\n"
          "\"Long\"=hex:00,09,12,1b,24,2d,36,3f,48,51,5a,63,6c,75,7e,87,90,99,a2,ab,b4,bd,\\\r\n"
          "  c6,cf,d8,e1,ea,f3,fc,05\r\n"
          "\"Temp\"=hex(2):25,54,45,4d,50,25,00\r\n"
          "\"Lines\"=hex(1):61,0d,0a,62,00\r\n"
          "\"Multi\"=hex(7):61,00,00\r\n"
          "\"Nothing\"=hex:\r\n"
          "\r\n"
          "[HKEY_CURRENT_USER\\Software\\Empty]\r\n"
          "\r\n";
    EXPECT_EQ(formatRegFile(sampleTree()).toStdString(), expected.toStdString());
}

TEST(RegFileText, ReadsBackWhatItWrites)
{
    const HiveTree tree = sampleTree();
    HiveTree back;
    EXPECT_EQ(parseRegFile(formatRegFile(tree), back).toStdString(), "");
    EXPECT_EQ(back, tree);
    // An empty tree still gives the header and its blank line.
    EXPECT_EQ(formatRegFile(HiveTree()), QByteArray("REGEDIT4\r\n\r\n"));
}

TEST(RegFileText, ReadsHandWrittenVariants)
{
    // LF endings, a byte order mark, comments, blank lines, spaces around '=', upper-case hex,
    // short dwords, continued hex lists, repeated keys and values (the last one counts).
    const QByteArray text = "\xEF\xBB\xBF\n\nREGEDIT4\n"
                            "; a comment\n"
                            "[hkey_current_user\\Software\\Kinora\\Colors]   \n"
                            "\"Grid\" = dword:FF\n"
                            "\"Bin\"=hex:01,\\\n"
                            "     02 , 03\n"
                            "\n"
                            "[HKEY_CURRENT_USER\\Software\\Kinora\\Colors]\n"
                            "\"grid\"=dword:0000000A\n"
                            "\"D\"=hex(4):78,56,34,12\n";
    HiveTree tree;
    ASSERT_EQ(parseRegFile(text, tree).toStdString(), "");
    // The second heading differs from the first only in the case of the root key, so both must
    // lead to one key, stored under the upper-case root name.
    ASSERT_EQ(tree.keys().size(), 1u);
    EXPECT_EQ(tree.keys()[0].path, QStringLiteral("HKEY_CURRENT_USER\\Software\\Kinora\\Colors"));
    // Value names match regardless of case, so the later grid with 0000000A replaces Grid with FF,
    // and looking up GRID finds 10.
    EXPECT_EQ(*tree.value(ColoursKey, QStringLiteral("GRID")), RegistryValue::fromDword(10));
    // The indent of the continued line and the spaces around the comma do not count.
    EXPECT_EQ(*tree.value(ColoursKey, QStringLiteral("Bin")), RegistryValue::fromBinary("\1\2\3"));
    // Type 4 lists its bytes lowest first, so 78,56,34,12 must equal the dword 0x12345678.
    EXPECT_EQ(*tree.value(ColoursKey, QStringLiteral("D")), RegistryValue::fromDword(0x12345678));
}

TEST(RegFileText, RejectsWhatIsNotRegedit4)
{
    // The reason is the complete message. It begins with the number of the line, except where the
    // text as a whole is refused for its encoding or for NUL characters. Rows with NUL bytes give
    // their length, since the literal would otherwise end at the first one.
    const struct
    {
        const char *what;
        QByteArray text;
        const char *reason;
    } rows[] = {
        {"empty", "", "line 1: the file does not start with REGEDIT4"},
        {"other header", "Windows Registry Editor Version 5.00\r\n",
         "line 1: the file does not start with REGEDIT4"},
        {"binary", QByteArray("\x00\x01\xFE\xFFgarbage", 11), "the file is not UTF-8 text"},
        {"NUL", QByteArray("REGEDIT4\r\n\0", 11), "the file holds NUL characters"},
        {"UTF-16", QByteArray("\xFF\xFER\0E\0", 6), "the file is not UTF-8 text"},
        {"value outside key", "REGEDIT4\r\n\"A\"=dword:1\r\n", "line 2: a value outside any key"},
        {"unknown root", "REGEDIT4\r\n[HKEY_NOWHERE\\A]\r\n",
         "line 2: unknown root key 'HKEY_NOWHERE'"},
        {"empty key part", "REGEDIT4\r\n[HKEY_USERS\\A\\\\B]\r\n", "line 2: an empty key name"},
        {"no bracket", "REGEDIT4\r\n[HKEY_USERS\\A\r\n",
         "line 2: a key name without its closing bracket"},
        {"deletion", "REGEDIT4\r\n[-HKEY_USERS\\A]\r\n", "line 2: key deletions are not supported"},
        {"truncated name", "REGEDIT4\r\n[HKEY_USERS\\A]\r\n\"Backgr",
         "line 3: a malformed value name"},
        {"no =", "REGEDIT4\r\n[HKEY_USERS\\A]\r\n\"A\" dword:1\r\n",
         "line 3: '=' expected after the value name"},
        {"truncated string", "REGEDIT4\r\n[HKEY_USERS\\A]\r\n\"A\"=\"abc",
         "line 3: a malformed string"},
        {"bad escape", "REGEDIT4\r\n[HKEY_USERS\\A]\r\n\"A\"=\"a\\nb\"",
         "line 3: a malformed string"},
        {"text after string", "REGEDIT4\r\n[HKEY_USERS\\A]\r\n\"A\"=\"a\" x",
         "line 3: a malformed string"},
        {"bad dword", "REGEDIT4\r\n[HKEY_USERS\\A]\r\n\"A\"=dword:xyz\r\n",
         "line 3: a malformed dword"},
        {"long dword", "REGEDIT4\r\n[HKEY_USERS\\A]\r\n\"A\"=dword:123456789\r\n",
         "line 3: a malformed dword"},
        {"bad hex", "REGEDIT4\r\n[HKEY_USERS\\A]\r\n\"A\"=hex:1,2\r\n",
         "line 3: a malformed hex list"},
        {"bad hex type", "REGEDIT4\r\n[HKEY_USERS\\A]\r\n\"A\"=hex(q):00\r\n",
         "line 3: a malformed hex type"},
        {"cut hex list", "REGEDIT4\r\n[HKEY_USERS\\A]\r\n\"A\"=hex:01,\\",
         "line 3: the file ends inside a hex list"},
        {"cut after continuation", "REGEDIT4\r\n[HKEY_USERS\\A]\r\n\"A\"=hex:01,\\\r\n",
         "line 3: a malformed hex list"},
        {"short dword", "REGEDIT4\r\n[HKEY_USERS\\A]\r\n\"A\"=hex(4):01,02\r\n",
         "line 3: a dword that is not 4 bytes long"},
        {"unknown data", "REGEDIT4\r\n[HKEY_USERS\\A]\r\n\"A\"=qword:1\r\n",
         "line 3: unknown value data"},
        {"stray text", "REGEDIT4\r\n[HKEY_USERS\\A]\r\nhello\r\n", "line 3: unexpected text"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        HiveTree tree;
        // The tree starts out with a key so that the check below proves two things: a failed parse
        // drops the old content, and it keeps nothing of the lines read before the error.
        tree.ensureKey(QStringLiteral("HKEY_USERS\\Old"));
        EXPECT_EQ(parseRegFile(row.text, tree).toStdString(), row.reason);
        EXPECT_TRUE(tree.isEmpty());
    }
}

TEST(RegFileText, DamagedTextNeverBreaksTheReader)
{
    // Whatever survives damage must write out and read back to the same tree.
    const QByteArray good = formatRegFile(sampleTree());
    // The fixed seed makes each run produce the same damage, so a failure can be repeated.
    std::mt19937 random(12345);
    for (int round = 0; round < 3000; ++round) {
        QByteArray text = good;
        const int edits = 1 + static_cast<int>(random() % 4);
        for (int e = 0; e < edits; ++e) {
            const auto at = static_cast<qsizetype>(random() % static_cast<unsigned>(text.size()));
            switch (random() % 3) {
            case 0:
                // The new byte is below 128, which includes NUL. Overwriting or cutting part of a
                // longer character can still leave invalid UTF-8.
                text[at] = static_cast<char>(random() % 128);
                break;
            case 1:
                text.remove(at, 1 + static_cast<qsizetype>(random() % 8));
                break;
            default:
                text.truncate(at);
                break;
            }
            // A removal or a cut at position 0 can leave nothing, and the next edit would then
            // take a remainder by a size of 0. The break stands outside the switch, so it ends the
            // loop over the edits.
            if (text.isEmpty())
                break;
        }
        HiveTree tree;
        // Refusing damaged text with a message is a good outcome; only text that was accepted goes
        // on to the round trip.
        if (!parseRegFile(text, tree).isEmpty())
            continue;
        HiveTree again;
        // The trees are compared rather than the texts, because accepted text may be laid out
        // differently from what the writer produces.
        ASSERT_EQ(parseRegFile(formatRegFile(tree), again).toStdString(), "") << text.toStdString();
        ASSERT_EQ(again, tree) << text.toStdString();
    }
}

} // namespace
