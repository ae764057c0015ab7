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

QByteArray Le64(std::uint64_t bits)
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
    SettingValue readDefault; // same kind as value, other contents
};

std::vector<KindRow> KindRows()
{
    return {
        {"integer", SettingValue::Integer(-123456), RegistryValue::Dword(0xFFFE1DC0u),
         SettingValue::Integer(7)},
        {"small integer", SettingValue::SmallInt(-1), RegistryValue::Dword(0xFFFFFFFFu),
         SettingValue::SmallInt(3)},
        {"byte", SettingValue::Byte(200), RegistryValue::Dword(200), SettingValue::Byte(1)},
        {"single", SettingValue::Single(0.1f),
         RegistryValue::Binary(Le64(std::bit_cast<std::uint64_t>(double(0.1f)))),
         SettingValue::Single(2)},
        {"double", SettingValue::Double(-1.5), RegistryValue::Binary(Le64(0xBFF8000000000000ull)),
         SettingValue::Double(0)},
        {"currency", SettingValue::Currency(-123456), // -12.3456
         RegistryValue::Binary(Le64(static_cast<std::uint64_t>(std::int64_t(-123456)))),
         SettingValue::Currency(1)},
        {"date-time", SettingValue::DateTime(45000.75),
         RegistryValue::Binary(Le64(std::bit_cast<std::uint64_t>(45000.75))),
         SettingValue::DateTime(0)},
        {"true", SettingValue::Boolean(true), RegistryValue::Dword(1),
         SettingValue::Boolean(false)},
        {"false", SettingValue::Boolean(false), RegistryValue::Dword(0),
         SettingValue::Boolean(true)},
        {"string", SettingValue::String(QStringLiteral("C:\\paths\\\"ä\".knr")),
         RegistryValue::String(QStringLiteral("C:\\paths\\\"ä\".knr")), SettingValue::String({})},
        {"empty string", SettingValue::String({}), RegistryValue::String({}),
         SettingValue::String(QStringLiteral("x"))},
    };
}

class SettingsStoreTest : public HiveTest
{
};

TEST_P(SettingsStoreTest, EveryKindIsStoredAsItsTypeAndReadsBack)
{
    for (const KindRow &row : KindRows()) {
        SCOPED_TRACE(row.what);
        WriteSetting(*hive, HKey::CurrentUser, Key, Name, row.value);
        EXPECT_EQ(stored(RootKey::CurrentUser, Key, Name), row.stored);
        EXPECT_EQ(ReadSetting(*hive, HKey::CurrentUser, Key, Name, row.readDefault), row.value);
    }
}

TEST_P(SettingsStoreTest, ReadingConvertsToTheKindOfTheDefault)
{
    store(RootKey::CurrentUser, Key, QStringLiteral("D"), RegistryValue::Dword(0x12345u));
    store(RootKey::CurrentUser, Key, QStringLiteral("E"),
          RegistryValue::ExpandString(QStringLiteral("%TEMP%\\a")));
    store(RootKey::CurrentUser, Key, QStringLiteral("B"),
          RegistryValue::Binary(Le64(std::bit_cast<std::uint64_t>(1e300))));
    auto read = [&](const char *name, const SettingValue &def) {
        return ReadSetting(*hive, 0, Key, QString::fromLatin1(name), def);
    };
    EXPECT_EQ(read("D", SettingValue::Boolean(false)), SettingValue::Boolean(true));
    EXPECT_EQ(read("D", SettingValue::Byte(0)), SettingValue::Byte(0x45));
    EXPECT_EQ(read("D", SettingValue::SmallInt(0)), SettingValue::SmallInt(0x2345));
    EXPECT_EQ(read("E", SettingValue::String({})), SettingValue::String("%TEMP%\\a"));
    EXPECT_EQ(read("B", SettingValue::Single(0)),
              SettingValue::Single(std::numeric_limits<float>::infinity()));
    EXPECT_EQ(read("B", SettingValue::Currency(0)),
              SettingValue::Currency(std::bit_cast<std::int64_t>(1e300)));
    // Kinds without a stored form give the default back, whatever is stored.
    EXPECT_EQ(read("D", SettingValue()), SettingValue());
    EXPECT_EQ(read("D", SettingValue::Null()), SettingValue::Null());
}

TEST_P(SettingsStoreTest, StoredTypeThatDoesNotFitTheKindIsAnError)
{
    store(RootKey::CurrentUser, Key, QStringLiteral("Str"), RegistryValue::String("12"));
    store(RootKey::CurrentUser, Key, QStringLiteral("Dw"), RegistryValue::Dword(12));
    store(RootKey::CurrentUser, Key, QStringLiteral("Bin4"), RegistryValue::Binary("\1\2\3\4"));
    store(RootKey::CurrentUser, Key, QStringLiteral("Bin9"), RegistryValue::Binary("123456789"));
    store(RootKey::CurrentUser, Key, QStringLiteral("Multi"),
          RegistryValue::Raw(7, QByteArray("a\0\0", 3)));
    const struct
    {
        const char *name;
        SettingValue def;
    } rows[] = {
        {"Str", SettingValue::Integer(0)},   {"Str", SettingValue::Boolean(false)},
        {"Str", SettingValue::Double(0)},    {"Dw", SettingValue::String({})},
        {"Dw", SettingValue::Double(0)},     {"Dw", SettingValue::Currency(0)},
        {"Bin4", SettingValue::Double(0)},   {"Bin9", SettingValue::DateTime(0)},
        {"Bin9", SettingValue::Currency(0)}, {"Bin4", SettingValue::Integer(0)},
        {"Multi", SettingValue::String({})},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(
            ErrorOf([&] { ReadSetting(*hive, 0, Key, QString::fromLatin1(row.name), row.def); }),
            std::string("Invalid data type for '") + row.name + "'");
    }
}

TEST_P(SettingsStoreTest, MissingKeyOrValueGivesTheDefaultAndCreatesNothing)
{
    const QString missing = QStringLiteral("Software\\Kinora\\Nowhere");
    EXPECT_EQ(ReadSetting(*hive, 0, missing, Name, SettingValue::Integer(42)),
              SettingValue::Integer(42));
    EXPECT_FALSE(keyExists(RootKey::CurrentUser, missing));
    EXPECT_FALSE(keyExists(RootKey::CurrentUser, QStringLiteral("Software")));

    WriteSetting(*hive, 0, Key, QStringLiteral("Other"), SettingValue::Integer(1));
    EXPECT_EQ(ReadSetting(*hive, 0, Key, Name, SettingValue::String("d")),
              SettingValue::String("d"));
}

TEST_P(SettingsStoreTest, RootArgumentSelectsAPredefinedRootOrElseTheCurrentUser)
{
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
        WriteSetting(*hive, row.root, Key, Name, SettingValue::Integer(++n));
        EXPECT_EQ(stored(row.meant, Key, Name),
                  RegistryValue::Dword(static_cast<std::uint32_t>(n)));
        EXPECT_EQ(ReadSetting(*hive, row.root, Key, Name, SettingValue::Integer(0)).toInt(), n);
    }
    EXPECT_FALSE(keyExists(RootKey::Users, Key));
}

TEST_P(SettingsStoreTest, LeadingBackslashMakesNoDifference)
{
    WriteSetting(*hive, 0, QStringLiteral("\\Software\\Kinora"), Name, SettingValue::Integer(5));
    EXPECT_EQ(
        ReadSetting(*hive, 0, QStringLiteral("Software\\Kinora"), Name, SettingValue::Integer(0)),
        SettingValue::Integer(5));
    EXPECT_EQ(
        ReadSetting(*hive, 0, QStringLiteral("\\Software\\Kinora"), Name, SettingValue::Integer(0)),
        SettingValue::Integer(5));
}

TEST_P(SettingsStoreTest, KindWithoutStoredFormWritesNothing)
{
    WriteSetting(*hive, 0, Key, Name, SettingValue());
    WriteSetting(*hive, 0, Key, Name, SettingValue::Null());
    auto key = hive->openKey(RootKey::CurrentUser, Key, false);
    ASSERT_TRUE(key); // the key is opened with creation all the same
    RegistryValue value;
    EXPECT_EQ(key->readValue(Name, value), ReadStatus::Missing);
}

TEST_P(SettingsStoreTest, KeyThatCannotBeMadeFailsTheWrite)
{
    // A key name with a line break cannot be stored in every hive.
    EXPECT_EQ(ErrorOf([&] {
                  WriteSetting(*hive, 0, QStringLiteral("Software\\Bad\nKey"), Name,
                               SettingValue::Integer(1));
              }),
              "Failed to set data for 'V'");
    EXPECT_EQ(ErrorOf([&] {
                  WriteSetting(*hive, 0, Key, QStringLiteral("Bad\nName"),
                               SettingValue::Integer(1));
              }),
              "Failed to set data for 'Bad\nName'");
}

INSTANTIATE_TEST_SUITE_P(Hives, SettingsStoreTest, testing::ValuesIn(AllHives()), HiveName);

TEST(SettingsStoreFailures, HiveThatRefusesGivesTheMessages)
{
    MemoryHive hive;
    WriteSetting(hive, 0, Key, Name, SettingValue::Integer(1));

    hive.setUnreadable(true);
    EXPECT_EQ(ErrorOf([&] { ReadSetting(hive, 0, Key, Name, SettingValue::Integer(0)); }),
              "Failed to get data for 'V'");
    // A missing value is still no error.
    EXPECT_EQ(ReadSetting(hive, 0, Key, QStringLiteral("W"), SettingValue::Integer(3)).toInt(), 3);
    hive.setUnreadable(false);

    hive.setReadOnly(true);
    EXPECT_EQ(ErrorOf([&] { WriteSetting(hive, 0, Key, Name, SettingValue::Integer(2)); }),
              "Failed to set data for 'V'");
    EXPECT_EQ(ErrorOf([&] {
                  WriteSetting(hive, 0, QStringLiteral("Software\\New"), QStringLiteral("N"),
                               SettingValue::String("x"));
              }),
              "Failed to set data for 'N'");
    EXPECT_FALSE(hive.keyExists(RootKey::CurrentUser, QStringLiteral("Software\\New")));
    EXPECT_EQ(ReadSetting(hive, 0, Key, Name, SettingValue::Integer(0)).toInt(), 1);
}

} // namespace
