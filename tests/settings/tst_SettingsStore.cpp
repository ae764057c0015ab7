/*
 * Checks how typed settings pass through a registry hive. writeSetting stores a SettingValue as a
 * RegistryValue, and readSetting turns what is stored back into the kind of its default argument.
 * The parameterised tests run on the hives from allHives() and use the fixture's stored() and
 * store() to look at or plant registry values without the settings functions. The last test uses a
 * MemoryHive of its own, because it has to switch failures on and off.
 */
#include "HiveMakers.h"

#include "settings/SettingsStore.h"

#include <QtEndian>

#include <bit>
#include <limits>

using namespace kinora;
using namespace kinora::test;

namespace {

const QString Key = QStringLiteral("Software\\Kinora\\Test");
const QString Name = QStringLiteral("V");

// Eight bytes, least significant first on every host: 0xBFF8000000000000 becomes six zero bytes,
// then F8 and BF. The buffer may start uninitialised because the conversion fills all of it.
QByteArray le64(std::uint64_t bits)
{
    QByteArray b(8, Qt::Uninitialized);
    qToLittleEndian<quint64>(bits, b.data());
    return b;
}

struct KindRow
{
    const char *what;
    SettingValue value;
    RegistryValue stored;
    // A read that wrongly fell back to the default would pass unnoticed if both were equal.
    SettingValue readDefault; // same kind as value, other contents
};

std::vector<KindRow> kindRows()
{
    // The integer -123456 is stored as 2^32 - 123456 = 0xFFFE1DC0. A single is widened first, so
    // 0.1f is stored as the eight bytes of double(0.1f), which differ from those of 0.1. Currency
    // counts ten-thousandths in a 64-bit integer.
    return {
        {"integer", SettingValue::integer(-123456), RegistryValue::fromDword(0xFFFE1DC0u),
         SettingValue::integer(7)},
        {"small integer", SettingValue::smallInt(-1), RegistryValue::fromDword(0xFFFFFFFFu),
         SettingValue::smallInt(3)},
        {"byte", SettingValue::byte(200), RegistryValue::fromDword(200), SettingValue::byte(1)},
        {"single", SettingValue::single(0.1f),
         RegistryValue::fromBinary(le64(std::bit_cast<std::uint64_t>(double(0.1f)))),
         SettingValue::single(2)},
        {"double", SettingValue::doublePrecision(-1.5),
         RegistryValue::fromBinary(le64(0xBFF8000000000000ull)), SettingValue::doublePrecision(0)},
        {"currency", SettingValue::currency(-123456), // -12.3456
         RegistryValue::fromBinary(le64(static_cast<std::uint64_t>(std::int64_t(-123456)))),
         SettingValue::currency(1)},
        {"date-time", SettingValue::dateTime(45000.75),
         RegistryValue::fromBinary(le64(std::bit_cast<std::uint64_t>(45000.75))),
         SettingValue::dateTime(0)},
        {"true", SettingValue::boolean(true), RegistryValue::fromDword(1),
         SettingValue::boolean(false)},
        {"false", SettingValue::boolean(false), RegistryValue::fromDword(0),
         SettingValue::boolean(true)},
        {"string", SettingValue::string(QStringLiteral("C:\\paths\\\"ä\".knr")),
         RegistryValue::fromString(QStringLiteral("C:\\paths\\\"ä\".knr")),
         SettingValue::string({})},
        {"empty string", SettingValue::string({}), RegistryValue::fromString({}),
         SettingValue::string(QStringLiteral("x"))},
    };
}

class SettingsStoreTest : public HiveTest
{
};

TEST_P(SettingsStoreTest, EveryKindIsStoredAsItsTypeAndReadsBack)
{
    // The rows share one value name, so each write must replace the previous data and its type, as
    // when the single's eight bytes follow the byte's DWORD.
    for (const KindRow &row : kindRows()) {
        SCOPED_TRACE(row.what);
        writeSetting(*m_hive, HKey::CurrentUser, Key, Name, row.value);
        // Looks at the stored form directly, since matching mistakes in writing and reading would
        // cancel out in the round trip below.
        EXPECT_EQ(stored(RootKey::CurrentUser, Key, Name), row.stored);
        EXPECT_EQ(readSetting(*m_hive, HKey::CurrentUser, Key, Name, row.readDefault), row.value);
    }
}

TEST_P(SettingsStoreTest, ReadingConvertsToTheKindOfTheDefault)
{
    // One DWORD read three ways: boolean asks only whether it is non-zero, byte keeps the low 8
    // bits (0x45) and small integer the low 16 (0x2345).
    store(RootKey::CurrentUser, Key, QStringLiteral("D"), RegistryValue::fromDword(0x12345u));
    store(RootKey::CurrentUser, Key, QStringLiteral("E"),
          RegistryValue::fromExpandString(QStringLiteral("%TEMP%\\a")));
    store(RootKey::CurrentUser, Key, QStringLiteral("B"),
          RegistryValue::fromBinary(le64(std::bit_cast<std::uint64_t>(1e300))));
    auto read = [&](const char *name, const SettingValue &def) {
        return readSetting(*m_hive, 0, Key, QString::fromLatin1(name), def);
    };
    EXPECT_EQ(read("D", SettingValue::boolean(false)), SettingValue::boolean(true));
    EXPECT_EQ(read("D", SettingValue::byte(0)), SettingValue::byte(0x45));
    EXPECT_EQ(read("D", SettingValue::smallInt(0)), SettingValue::smallInt(0x2345));
    EXPECT_EQ(read("E", SettingValue::string({})), SettingValue::string("%TEMP%\\a"));
    EXPECT_EQ(read("B", SettingValue::single(0)),
              SettingValue::single(std::numeric_limits<float>::infinity()));
    // Currency takes the same eight bytes as a 64-bit integer; the double is not converted by
    // value.
    EXPECT_EQ(read("B", SettingValue::currency(0)),
              SettingValue::currency(std::bit_cast<std::int64_t>(1e300)));
    // Kinds without a stored form give the default back, whatever is stored.
    EXPECT_EQ(read("D", SettingValue()), SettingValue());
    EXPECT_EQ(read("D", SettingValue::null()), SettingValue::null());
}

TEST_P(SettingsStoreTest, StoredTypeThatDoesNotFitTheKindIsAnError)
{
    store(RootKey::CurrentUser, Key, QStringLiteral("Str"), RegistryValue::fromString("12"));
    store(RootKey::CurrentUser, Key, QStringLiteral("Dw"), RegistryValue::fromDword(12));
    store(RootKey::CurrentUser, Key, QStringLiteral("Bin4"), RegistryValue::fromBinary("\1\2\3\4"));
    store(RootKey::CurrentUser, Key, QStringLiteral("Bin9"),
          RegistryValue::fromBinary("123456789"));
    store(RootKey::CurrentUser, Key, QStringLiteral("Multi"),
          RegistryValue::fromRaw(7, QByteArray("a\0\0", 3)));
    // A 64-bit kind needs exactly eight binary bytes, so both four and nine are refused. Integers
    // are not parsed from the string "12", and four bytes of binary do not pass for a DWORD.
    const struct
    {
        const char *name;
        SettingValue def;
    } rows[] = {
        {"Str", SettingValue::integer(0)},          {"Str", SettingValue::boolean(false)},
        {"Str", SettingValue::doublePrecision(0)},  {"Dw", SettingValue::string({})},
        {"Dw", SettingValue::doublePrecision(0)},   {"Dw", SettingValue::currency(0)},
        {"Bin4", SettingValue::doublePrecision(0)}, {"Bin9", SettingValue::dateTime(0)},
        {"Bin9", SettingValue::currency(0)},        {"Bin4", SettingValue::integer(0)},
        {"Multi", SettingValue::string({})},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(
            errorOf([&] { readSetting(*m_hive, 0, Key, QString::fromLatin1(row.name), row.def); }),
            where() + "Invalid data type for '" + row.name + "'");
    }
}

TEST_P(SettingsStoreTest, MissingKeyOrValueGivesTheDefaultAndCreatesNothing)
{
    const QString missing = QStringLiteral("Software\\Kinora\\Nowhere");
    EXPECT_EQ(readSetting(*m_hive, 0, missing, Name, SettingValue::integer(42)),
              SettingValue::integer(42));
    EXPECT_FALSE(keyExists(RootKey::CurrentUser, missing));
    // Neither the key nor its parent may appear. This is checked before the write below, which
    // creates Software itself.
    EXPECT_FALSE(keyExists(RootKey::CurrentUser, QStringLiteral("Software")));

    writeSetting(*m_hive, 0, Key, QStringLiteral("Other"), SettingValue::integer(1));
    EXPECT_EQ(readSetting(*m_hive, 0, Key, Name, SettingValue::string("d")),
              SettingValue::string("d"));
}

TEST_P(SettingsStoreTest, RootArgumentSelectsAPredefinedRootOrElseTheCurrentUser)
{
    // The first five rows name no root the store knows and fall back to the current user. Two of
    // them have the high bit set, so that bit alone does not select a root.
    const struct
    {
        std::uint32_t root;
        RootKey meant;
    } rows[] = {
        {0, RootKey::CurrentUser},
        {1, RootKey::CurrentUser},
        {0x7FFFFFFFu, RootKey::CurrentUser},
        {0x80000007u, RootKey::CurrentUser},
        {0xFFFFFFFFu, RootKey::CurrentUser},
        {HKey::ClassesRoot, RootKey::ClassesRoot},
        {HKey::CurrentUser, RootKey::CurrentUser},
        {HKey::LocalMachine, RootKey::LocalMachine},
        {HKey::DynData, RootKey::DynData},
    };
    std::int32_t n = 0;
    for (const auto &row : rows) {
        SCOPED_TRACE(row.root);
        // A new number for each row, because six rows share the value under the current user and
        // an earlier row's leftover must not satisfy a later check.
        writeSetting(*m_hive, row.root, Key, Name, SettingValue::integer(++n));
        // stored() checks the root itself; readSetting alone would agree with a write that used
        // the same wrong root.
        EXPECT_EQ(stored(row.meant, Key, Name),
                  RegistryValue::fromDword(static_cast<std::uint32_t>(n)));
        EXPECT_EQ(readSetting(*m_hive, row.root, Key, Name, SettingValue::integer(0)).toInt(), n);
    }
    EXPECT_FALSE(keyExists(RootKey::Users, Key));
}

TEST_P(SettingsStoreTest, LeadingBackslashMakesNoDifference)
{
    writeSetting(*m_hive, 0, QStringLiteral("\\Software\\Kinora"), Name, SettingValue::integer(5));
    EXPECT_EQ(
        readSetting(*m_hive, 0, QStringLiteral("Software\\Kinora"), Name, SettingValue::integer(0)),
        SettingValue::integer(5));
    EXPECT_EQ(readSetting(*m_hive, 0, QStringLiteral("\\Software\\Kinora"), Name,
                          SettingValue::integer(0)),
              SettingValue::integer(5));
}

TEST_P(SettingsStoreTest, KindWithoutStoredFormWritesNothing)
{
    writeSetting(*m_hive, 0, Key, Name, SettingValue());
    writeSetting(*m_hive, 0, Key, Name, SettingValue::null());
    // Opened without creation, so finding the key proves that writeSetting made it.
    auto key = m_hive->openKey(RootKey::CurrentUser, Key, false);
    ASSERT_TRUE(key); // the key is opened with creation all the same
    RegistryValue value;
    EXPECT_EQ(key->readValue(Name, value), ReadStatus::Missing);
}

TEST_P(SettingsStoreTest, KeyThatCannotBeMadeFailsTheWrite)
{
    const HiveMaker &hive = GetParam();
    EXPECT_EQ(
        errorOf([&] { writeSetting(*m_hive, 0, hive.badKey, Name, SettingValue::integer(1)); }),
        where() + "Failed to set data for 'V'");
    // Here the key can be made and the value name is refused, yet the message has the same form as
    // for a bad key.
    EXPECT_EQ(errorOf([&] {
                  writeSetting(*m_hive, 0, Key, hive.badValueName, SettingValue::integer(1));
              }),
              where() + "Failed to set data for '" + hive.badValueName.toStdString() + "'");
}

INSTANTIATE_TEST_SUITE_P(Hives, SettingsStoreTest, testing::ValuesIn(allHives()), hiveName);

TEST(SettingsStoreFailures, HiveThatRefusesGivesTheMessages)
{
    MemoryHive hive;
    // Written while the hive still accepts changes, so the reads and writes below have an existing
    // value to fail on.
    writeSetting(hive, 0, Key, Name, SettingValue::integer(1));

    hive.setUnreadable(true);
    EXPECT_EQ(errorOf([&] { readSetting(hive, 0, Key, Name, SettingValue::integer(0)); }),
              "Failed to get data for 'V'");
    // A missing value is still no error.
    EXPECT_EQ(readSetting(hive, 0, Key, QStringLiteral("W"), SettingValue::integer(3)).toInt(), 3);
    hive.setUnreadable(false);

    hive.setReadOnly(true);
    // The key exists, so a read-only MemoryHive still opens it and the refusal comes from
    // writeValue. The new key further down fails earlier, in openKey.
    EXPECT_EQ(errorOf([&] { writeSetting(hive, 0, Key, Name, SettingValue::integer(2)); }),
              "Failed to set data for 'V'");
    EXPECT_EQ(errorOf([&] {
                  writeSetting(hive, 0, QStringLiteral("Software\\New"), QStringLiteral("N"),
                               SettingValue::string("x"));
              }),
              "Failed to set data for 'N'");
    EXPECT_FALSE(hive.keyExists(RootKey::CurrentUser, QStringLiteral("Software\\New")));
    // The refused write of 2 must leave the old 1 in place.
    EXPECT_EQ(readSetting(hive, 0, Key, Name, SettingValue::integer(0)).toInt(), 1);
}

} // namespace
