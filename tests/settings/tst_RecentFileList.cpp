/*
 * Checks the list of recently used files, both in memory and as stored in a hive. The list holds
 * up to five paths with the newest on top, and saving writes them as F0, F1 and so on, F0 being
 * the top. The tests for saving and loading run for each hive from allHives(), and some write
 * values straight into the key to see what a load makes of them. The last test uses a MemoryHive
 * because it has to turn writing off and on.
 */
#include "HiveMakers.h"

#include "settings/RecentFileList.h"
#include "settings/SettingsStore.h"

using namespace kinora;
using namespace kinora::test;

namespace {

const QString ListKey = QString::fromLatin1(RecentFileList::Key);

TEST(RecentFileList, AddingKeepsTheMostRecentFiveOnTop)
{
    // The paths in added go to add() from left to right, while expected reads from the top of the
    // list down, so a plain run of additions comes out reversed.
    const struct
    {
        const char *what;
        QStringList added;
        QStringList expected;
    } rows[] = {
        {"one", {"/a"}, {"/a"}},
        {"new on top", {"/a", "/b", "/c"}, {"/c", "/b", "/a"}},
        {"sixth drops the oldest",
         {"/1", "/2", "/3", "/4", "/5", "/6"},
         {"/6", "/5", "/4", "/3", "/2"}},
        {"known moves to top", {"/a", "/b", "/c", "/a"}, {"/a", "/c", "/b"}},
        {"top again changes nothing", {"/a", "/b", "/b"}, {"/b", "/a"}},
        {"known oldest of five",
         {"/1", "/2", "/3", "/4", "/5", "/1"},
         {"/1", "/5", "/4", "/3", "/2"}},
        {"empty ignored", {"/a", ""}, {"/a"}},
#ifdef _WIN32
        {"case ignored", {"C:/A.knr", "c:/a.KNR"}, {"c:/a.KNR"}},
#else
        {"case counts", {"/A.knr", "/a.knr"}, {"/a.knr", "/A.knr"}},
#endif
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        RecentFileList list;
        for (const QString &path : row.added)
            list.add(path);
        EXPECT_EQ(list.entries(), row.expected);
    }
    RecentFileList list;
    list.add(QStringLiteral("/a"));
    EXPECT_EQ(list.at(0), QStringLiteral("/a"));
    // With one entry, index 1 is the first one past the end and must raise an error.
    EXPECT_EQ(errorOf([&] { list.at(1); }), "List index out of bounds");
}

class RecentFileListTest : public HiveTest
{
};

TEST_P(RecentFileListTest, SaveReplacesTheKeyAndLoadReadsItBack)
{
    RecentFileList five;
    for (const char *p : {"/1", "/2", "/3", "/4", "/5"})
        five.add(QString::fromLatin1(p));
    five.save(*m_hive);
    // This value and the F2 to F4 of the longer list must be gone after the shorter list is saved,
    // so overwriting F0 and F1 alone would not be enough.
    writeSetting(*m_hive, 0, ListKey, QStringLiteral("Stale"), SettingValue::integer(1));

    RecentFileList two;
    two.add(QStringLiteral("/home/ann/paths/intro.knr"));
    two.add(QStringLiteral("/home/ann/paths/Ünïcode \"quoted\".knr"));
    two.save(*m_hive);
    // The path added last is on top and therefore becomes F0. Its quotes and non-ASCII letters
    // must be stored unchanged.
    EXPECT_EQ(stored(RootKey::CurrentUser, ListKey, QStringLiteral("F0")),
              RegistryValue::fromString(QStringLiteral("/home/ann/paths/Ünïcode \"quoted\".knr")));
    EXPECT_EQ(stored(RootKey::CurrentUser, ListKey, QStringLiteral("F1")),
              RegistryValue::fromString(QStringLiteral("/home/ann/paths/intro.knr")));
    auto key = m_hive->openKey(RootKey::CurrentUser, ListKey, false);
    ASSERT_TRUE(key);
    RegistryValue v;
    EXPECT_EQ(key->readValue(QStringLiteral("F2"), v), ReadStatus::Missing);
    EXPECT_EQ(key->readValue(QStringLiteral("Stale"), v), ReadStatus::Missing);

    RecentFileList loaded;
    // A load replaces what the list held, so this entry must not show up afterwards.
    loaded.add(QStringLiteral("/before"));
    loaded.load(*m_hive);
    EXPECT_EQ(loaded.entries(), two.entries());

    RecentFileList none;
    // Saving an empty list has to clear the stored entries too, otherwise the load below would
    // bring the two paths back.
    none.save(*m_hive);
    loaded.load(*m_hive);
    EXPECT_TRUE(loaded.isEmpty());
}

TEST_P(RecentFileListTest, LoadSkipsWhatIsNoEntry)
{
    // Of the slots F0 to F4, F1 has the wrong type, F2 is empty and F4 repeats F0, which leaves /a
    // and /b. F5 lies beyond the five slots and is not used to fill the gaps.
    writeSetting(*m_hive, 0, ListKey, QStringLiteral("F0"), SettingValue::string("/a"));
    writeSetting(*m_hive, 0, ListKey, QStringLiteral("F1"), SettingValue::integer(5));
    writeSetting(*m_hive, 0, ListKey, QStringLiteral("F2"), SettingValue::string(""));
    writeSetting(*m_hive, 0, ListKey, QStringLiteral("F4"), SettingValue::string("/a"));
    writeSetting(*m_hive, 0, ListKey, QStringLiteral("F3"), SettingValue::string("/b"));
    writeSetting(*m_hive, 0, ListKey, QStringLiteral("F5"), SettingValue::string("/c"));
    RecentFileList list;
    list.load(*m_hive);
    EXPECT_EQ(list.entries(), (QStringList {"/a", "/b"}));
}

INSTANTIATE_TEST_SUITE_P(Hives, RecentFileListTest, testing::ValuesIn(allHives()), hiveName);

TEST(RecentFileListFailures, SaveThatCannotWriteIsAnError)
{
    MemoryHive hive;
    RecentFileList list;
    list.add(QStringLiteral("/a"));
    list.save(hive);
    // Writing is turned off after one good save, so there is older content that the failing save
    // must leave as it was.
    hive.setReadOnly(true);
    list.add(QStringLiteral("/b"));
    // The error names F0 because that is the first value to be written, now meant for /b.
    EXPECT_EQ(errorOf([&] { list.save(hive); }), "Failed to set data for 'F0'");
    hive.setReadOnly(false);
    RecentFileList loaded;
    loaded.load(hive);
    EXPECT_EQ(loaded.entries(), QStringList {"/a"});
}

} // namespace
