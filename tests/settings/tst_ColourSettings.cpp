/*
 * Checks that colours go into a settings hive and come back unchanged, with white standing in for
 * whatever is not stored. The parameterised tests run once for each maker in allHives(), on a
 * fresh m_hive that HiveTest::SetUp builds. The plain tests use a MemoryHive of their own, whose
 * tree can be inspected directly and whose error messages carry no file name in front.
 */
#include "HiveMakers.h"

#include "settings/ColourSettings.h"
#include "settings/SettingsStore.h"

using namespace kinora;
using namespace kinora::test;

namespace {

class ColourSettingsTest : public HiveTest
{
};

TEST_P(ColourSettingsTest, NothingStoredReadsWhiteAndCreatesNoKey)
{
    EXPECT_EQ(loadColours(*m_hive), ColourValues::filled(0xFFFFFF));
    // Asked after the load, so a key created by reading would be caught here.
    EXPECT_FALSE(keyExists(RootKey::CurrentUser, QString::fromLatin1(ColoursKey)));
}

TEST_P(ColourSettingsTest, SavedColoursLoadBackAndMissingOnesAreWhite)
{
    ColourValues colours;
    // Each index gets its own multiple, so two fields swapped on the way out or back would show:
    // index 0 holds 0x010203, index 2 holds 0x030609.
    for (std::size_t i = 0; i < ColourValues::Names.size(); ++i)
        colours.at(i) = 0x010203u * static_cast<std::uint32_t>(i + 1);
    colours.adjoinedLevelLine = 0xFF000000u; // the top byte survives the signed DWORD
    saveColours(*m_hive, colours);
    EXPECT_EQ(loadColours(*m_hive), colours);

    // Black everywhere (as the first-use dialog's OK stores) reads back as black.
    saveColours(*m_hive, ColourValues::filled(0));
    EXPECT_EQ(loadColours(*m_hive), ColourValues::filled(0));

    // The black save above left a value under each name; without this the other colours would read
    // back as 0 instead of falling back to white.
    ASSERT_TRUE(m_hive->deleteKey(RootKey::CurrentUser, QString::fromLatin1(ColoursKey)));
    writeSetting(*m_hive, 0, QString::fromLatin1(ColoursKey), QStringLiteral("SLine"),
                 SettingValue::integer(0xff));
    ColourValues expected;
    expected.standardLine = 0xff;
    EXPECT_EQ(loadColours(*m_hive), expected);
}

TEST_P(ColourSettingsTest, ValueOfTheWrongTypeIsAnError)
{
    writeSetting(*m_hive, 0, QString::fromLatin1(ColoursKey), QStringLiteral("Grid"),
                 SettingValue::doublePrecision(1));
    EXPECT_EQ(errorOf([&] { loadColours(*m_hive); }), where() + "Invalid data type for 'Grid'");
}

INSTANTIATE_TEST_SUITE_P(Hives, ColourSettingsTest, testing::ValuesIn(allHives()), hiveName);

TEST(ColourSettings, SaveWritesTheElevenValuesInOrder)
{
    MemoryHive hive;
    saveColours(hive, ColourValues::filled(0));
    const auto *key
        = hive.tree().findKey(QStringLiteral("HKEY_CURRENT_USER\\Software\\Kinora\\Colors"));
    ASSERT_TRUE(key);
    QStringList names;
    // The names are gathered in the order the tree keeps them, so the comparison below also fails
    // if the values are written in another order.
    for (const auto &[name, value] : key->values) {
        names << name;
        EXPECT_EQ(value, RegistryValue::fromDword(0));
    }
    EXPECT_EQ(names,
              (QStringList {"Background", "Grid", "SLine", "GLine", "Text", "Vertex", "FVertex",
                            "LVertex", "SVertex", "LEVLine", "LEVALine"}));
}

TEST(ColourSettings, FieldsByIndex)
{
    ColourValues c;
    c.at(0) = 1;
    c.at(2) = 3;
    c.at(10) = 11;
    EXPECT_EQ(c.background, 1u);
    EXPECT_EQ(c.standardLine, 3u);
    EXPECT_EQ(c.adjoinedLevelLine, 11u);
    // Index 9 was not assigned above, so it still has the white of a default-constructed
    // ColourValues, read here through const access.
    EXPECT_EQ(std::as_const(c).at(9), 0xFFFFFFu);
    // Index 10 is the last valid one, so 11 is the first that must throw.
    EXPECT_EQ(errorOf([&] { c.at(11); }), "List index out of bounds");
}

} // namespace

namespace {

TEST(ColourSettings, PreviewIsStoredBesideTheEleven)
{
    MemoryHive hive;
    EXPECT_EQ(loadColours(hive).preview, 0xFFFFFFu); // white when missing, like the others
    saveColours(hive, ColourValues::filled(0));
    EXPECT_EQ(loadColours(hive).preview, 0xFFFFFFu); // the eleven leave it alone
    savePreviewColour(hive, 0x00FF80);
    const ColourValues loaded = loadColours(hive);
    EXPECT_EQ(loaded.preview, 0x00FF80u);
    // Still black from saveColours: saving the preview leaves the other colours as they were.
    EXPECT_EQ(loaded.standardLine, 0u);
    EXPECT_EQ(readSetting(hive, 0, QString::fromLatin1(ColoursKey), QStringLiteral("Preview"),
                          SettingValue::integer(0)),
              SettingValue::integer(0x00FF80));
    // Replaces the integer with a string, so the whole load throws although the other values are
    // still valid.
    writeSetting(hive, 0, QString::fromLatin1(ColoursKey), QStringLiteral("Preview"),
                 SettingValue::string(QStringLiteral("red")));
    EXPECT_EQ(errorOf([&] { loadColours(hive); }), "Invalid data type for 'Preview'");
}

} // namespace
