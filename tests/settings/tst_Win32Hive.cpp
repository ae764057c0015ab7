// The Windows registry through Win32Hive, checked against what the Win32 registry functions
// themselves see. Runs on Windows only (under Wine on the build machine), in a private key below
// HKEY_CURRENT_USER\Software\KinoraTest that is removed afterwards.
#ifdef _WIN32

#include "HiveMakers.h"

#include "settings/Win32Hive.h"

#include <QUuid>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace kinora;
using namespace kinora::test;

namespace {

std::wstring wide(const QString &s)
{
    return s.toStdWString();
}

class Win32HiveTest : public testing::Test
{
protected:
    // Removes the parent named by m_name, not just m_key below it, then checks with the Win32
    // functions that nothing remains. EXPECT lets the second check run even when the first fails.
    void TearDown() override
    {
        EXPECT_TRUE(removeTestRegistryKey(m_name));
        EXPECT_EQ(rawOpen(m_key), nullptr) << "the test key is left behind";
    }

    // The key with the Win32 functions, or null when it does not exist.
    static HKEY rawOpen(const QString &path)
    {
        // Any failure gives null, refused access included. A handle that is returned belongs to
        // the caller, as in rawRead, which closes it.
        HKEY key = nullptr;
        if (RegOpenKeyExW(HKEY_CURRENT_USER, wide(path).c_str(), 0, KEY_READ | KEY_WRITE, &key)
            != ERROR_SUCCESS)
            return nullptr;
        return key;
    }

    // Type and bytes as RegQueryValueExW reports them. Comparison covers both, so a REG_SZ and a
    // REG_EXPAND_SZ with equal bytes differ.
    struct RawValue
    {
        DWORD type = 0;
        QByteArray data;
        bool operator==(const RawValue &) const = default;
    };

    RawValue rawRead(const QString &name)
    {
        RawValue value;
        HKEY key = rawOpen(m_key);
        EXPECT_NE(key, nullptr);
        // EXPECT_NE only records the failure, and the ASSERT macros cannot be used in a function
        // that returns a value, so the early return is explicit.
        if (!key)
            return value;
        DWORD size = 0;
        const std::wstring wname = wide(name);
        // Without a buffer the call only reports the type and the size in bytes; the second call
        // then fills data resized to that.
        EXPECT_EQ(RegQueryValueExW(key, wname.c_str(), nullptr, &value.type, nullptr, &size),
                  ERROR_SUCCESS);
        value.data.resize(size);
        EXPECT_EQ(RegQueryValueExW(key, wname.c_str(), nullptr, &value.type,
                                   reinterpret_cast<BYTE *>(value.data.data()), &size),
                  ERROR_SUCCESS);
        RegCloseKey(key);
        return value;
    }

    // Bypasses Win32Hive, so that the tests can plant data such as an unterminated string. The key
    // is created when absent. Returning void is what allows the ASSERT macros here; their failure
    // leaves only this function, not the test that called it.
    void rawWrite(const QString &name, DWORD type, const QByteArray &data)
    {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, wide(m_key).c_str(), 0, nullptr, 0, KEY_WRITE,
                                  nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        ASSERT_EQ(RegSetValueExW(key, wide(name).c_str(), 0, type,
                                 reinterpret_cast<const BYTE *>(data.constData()),
                                 static_cast<DWORD>(data.size())),
                  ERROR_SUCCESS);
        RegCloseKey(key);
    }

    static QByteArray utf16(const QString &text, bool terminated = true)
    {
        // Two bytes for each UTF-16 unit: "abc" gives 6 bytes, or 8 with the terminator.
        QByteArray bytes(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
        if (terminated)
            bytes.append(2, '\0');
        return bytes;
    }

    // GoogleTest builds a new fixture for each test, so every test gets a key of its own. m_key
    // uses m_name and must stay declared after it.
    const QString m_name = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QString m_key = TestRegistryKey + u'\\' + m_name + QStringLiteral("\\Kinora");
    Win32Hive m_hive;
};

TEST_F(Win32HiveTest, WrittenValuesAreInTheRegistryAsTheirOwnTypes)
{
    const QString text = QStringLiteral("C:\\Пути\\intro.knr");
    // Raw bytes are written out in the registry's order: 0x01020304 is 04 03 02 01. The byte
    // arrays state their length because a zero byte would otherwise end them.
    const struct
    {
        const char *name;
        RegistryValue value;
        RawValue raw;
    } rows[] = {
        {"Dword",
         RegistryValue::fromDword(0x01020304u),
         {REG_DWORD, QByteArray("\x04\x03\x02\x01", 4)}},
        {"String", RegistryValue::fromString(text), {REG_SZ, utf16(text)}},
        {"Empty", RegistryValue::fromString({}), {REG_SZ, utf16({})}},
        {"Expand",
         RegistryValue::fromExpandString(QStringLiteral("%TEMP%\\x")),
         {REG_EXPAND_SZ, utf16(QStringLiteral("%TEMP%\\x"))}},
        {"Binary",
         RegistryValue::fromBinary(QByteArray("\x00\xff\x10", 3)),
         {REG_BINARY, QByteArray("\x00\xff\x10", 3)}},
        {"Qword",
         RegistryValue::fromRaw(REG_QWORD, QByteArray(8, '\x7f')),
         {REG_QWORD, QByteArray(8, '\x7f')}},
        {"Имя", RegistryValue::fromDword(7), {REG_DWORD, QByteArray("\x07\0\0\0", 4)}},
    };
    {
        // The inner scope closes the writing key, so the checks below go through one opened
        // afresh.
        auto key = m_hive.openKey(RootKey::CurrentUser, m_key, true);
        ASSERT_TRUE(key);
        for (const auto &row : rows)
            ASSERT_TRUE(key->writeValue(QString::fromUtf8(row.name), row.value)) << row.name;
    }
    auto key = m_hive.openKey(RootKey::CurrentUser, m_key, false);
    ASSERT_TRUE(key);
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const QString name = QString::fromUtf8(row.name);
        // Comparing with the raw bytes first catches a mistake that writeValue and readValue
        // share.
        EXPECT_EQ(rawRead(name), row.raw);
        RegistryValue back;
        ASSERT_EQ(key->readValue(name, back), ReadStatus::Ok);
        EXPECT_EQ(back, row.value);
    }
}

TEST_F(Win32HiveTest, ValuesWrittenByOthersReadAsTheRegistryHoldsThem)
{
    const struct
    {
        const char *name;
        DWORD type;
        QByteArray data;
        RegistryValue expected;
    } rows[] = {
        {"Dword", REG_DWORD, QByteArray("\x2a\0\0\0", 4), RegistryValue::fromDword(42)},
        // A DWORD of the wrong length is no number: it reads as data of no known type.
        {"Short dword", REG_DWORD, QByteArray("\x2a\0", 2),
         RegistryValue::fromRaw(RegNone, QByteArray("\x2a\0", 2))},
        {"Unterminated", REG_SZ, utf16(QStringLiteral("abc"), false),
         RegistryValue::fromString(QStringLiteral("abc"))},
        // A string ends at its first NUL.
        {"Inner NUL", REG_SZ, utf16(QStringLiteral("ab")) + utf16(QStringLiteral("cd")),
         RegistryValue::fromString(QStringLiteral("ab"))},
        {"Multi", REG_MULTI_SZ, utf16(QStringLiteral("a")) + utf16({}),
         RegistryValue::fromRaw(REG_MULTI_SZ, utf16(QStringLiteral("a")) + utf16({}))},
        {"Long", REG_BINARY, QByteArray(100000, 'x'),
         RegistryValue::fromBinary(QByteArray(100000, 'x'))},
    };
    // These writes also create the key, which the hive then opens without create.
    for (const auto &row : rows)
        rawWrite(QString::fromUtf8(row.name), row.type, row.data);
    // Extra backslashes at both ends must lead to the same key that rawWrite filled.
    auto key = m_hive.openKey(RootKey::CurrentUser, QStringLiteral("\\") + m_key + u'\\', false);
    ASSERT_TRUE(key);
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        RegistryValue value;
        // Odd data such as the two-byte DWORD still reads with Ok; the mismatch shows in the
        // result as type RegNone.
        ASSERT_EQ(key->readValue(QString::fromUtf8(row.name), value), ReadStatus::Ok);
        EXPECT_EQ(value, row.expected);
    }
    RegistryValue value;
    EXPECT_EQ(key->readValue(QStringLiteral("Nothing"), value), ReadStatus::Missing);
}

TEST_F(Win32HiveTest, KeysOpenOnlyWhenTheyExistAndDeleteWithEverythingInThem)
{
    // The key name is new for this test, so nothing exists until the hive creates it.
    EXPECT_FALSE(m_hive.openKey(RootKey::CurrentUser, m_key, false));
    EXPECT_EQ(rawOpen(m_key), nullptr) << "opening without create made the key";

    // Creating this path must also make the missing levels above it, m_key and A.
    const QString deep = m_key + QStringLiteral("\\A\\B");
    ASSERT_TRUE(m_hive.openKey(RootKey::CurrentUser, deep, true));
    ASSERT_TRUE(m_hive.openKey(RootKey::CurrentUser, m_key + QStringLiteral("\\C"), true)
                    ->writeValue(QStringLiteral("V"), RegistryValue::fromDword(1)));
    ASSERT_TRUE(m_hive.openKey(RootKey::CurrentUser, deep, false));

    // m_key now holds the nested subkeys A and B, and C with a value in it, so the deletion has to
    // be recursive.
    EXPECT_TRUE(m_hive.deleteKey(RootKey::CurrentUser, m_key));
    EXPECT_EQ(rawOpen(m_key), nullptr);
    // Gone already: still true. The root itself is never deleted.
    EXPECT_TRUE(m_hive.deleteKey(RootKey::CurrentUser, m_key));
    EXPECT_FALSE(m_hive.deleteKey(RootKey::CurrentUser, QStringLiteral("\\")));
    // Other roots are there to read.
    EXPECT_TRUE(m_hive.openKey(RootKey::LocalMachine, QStringLiteral("Software"), false));
}

} // namespace

#endif // _WIN32
