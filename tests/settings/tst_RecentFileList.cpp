#include "HiveMakers.h"

#include "settings/RecentFileList.h"
#include "settings/SettingsStore.h"

using namespace kinora;
using namespace kinora::test;

namespace {

const QString ListKey = QString::fromLatin1(RecentFileList::Key);

TEST(RecentFileList, AddingKeepsTheMostRecentFiveOnTop)
{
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
    EXPECT_EQ(ErrorOf([&] { list.at(1); }), "List index out of bounds");
}

class RecentFileListTest : public HiveTest
{
};

TEST_P(RecentFileListTest, SaveReplacesTheKeyAndLoadReadsItBack)
{
    RecentFileList five;
    for (const char *p : {"/1", "/2", "/3", "/4", "/5"})
        five.add(QString::fromLatin1(p));
    five.save(*hive);
    WriteSetting(*hive, 0, ListKey, QStringLiteral("Stale"), SettingValue::Integer(1));

    RecentFileList two;
    two.add(QStringLiteral("/home/ann/paths/intro.knr"));
    two.add(QStringLiteral("/home/ann/paths/Ünïcode \"quoted\".knr"));
    two.save(*hive);
    EXPECT_EQ(stored(RootKey::CurrentUser, ListKey, QStringLiteral("F0")),
              RegistryValue::String(QStringLiteral("/home/ann/paths/Ünïcode \"quoted\".knr")));
    EXPECT_EQ(stored(RootKey::CurrentUser, ListKey, QStringLiteral("F1")),
              RegistryValue::String(QStringLiteral("/home/ann/paths/intro.knr")));
    auto key = hive->openKey(RootKey::CurrentUser, ListKey, false);
    ASSERT_TRUE(key);
    RegistryValue v;
    EXPECT_EQ(key->readValue(QStringLiteral("F2"), v), ReadStatus::Missing);
    EXPECT_EQ(key->readValue(QStringLiteral("Stale"), v), ReadStatus::Missing);

    RecentFileList loaded;
    loaded.add(QStringLiteral("/before"));
    loaded.load(*hive);
    EXPECT_EQ(loaded.entries(), two.entries());

    RecentFileList none;
    none.save(*hive);
    loaded.load(*hive);
    EXPECT_TRUE(loaded.isEmpty());
}

TEST_P(RecentFileListTest, LoadSkipsWhatIsNoEntry)
{
    WriteSetting(*hive, 0, ListKey, QStringLiteral("F0"), SettingValue::String("/a"));
    WriteSetting(*hive, 0, ListKey, QStringLiteral("F1"), SettingValue::Integer(5));
    WriteSetting(*hive, 0, ListKey, QStringLiteral("F2"), SettingValue::String(""));
    WriteSetting(*hive, 0, ListKey, QStringLiteral("F4"), SettingValue::String("/a"));
    WriteSetting(*hive, 0, ListKey, QStringLiteral("F3"), SettingValue::String("/b"));
    WriteSetting(*hive, 0, ListKey, QStringLiteral("F5"), SettingValue::String("/c"));
    RecentFileList list;
    list.load(*hive);
    EXPECT_EQ(list.entries(), (QStringList {"/a", "/b"}));
}

INSTANTIATE_TEST_SUITE_P(Hives, RecentFileListTest, testing::ValuesIn(AllHives()), HiveName);

TEST(RecentFileListFailures, SaveThatCannotWriteIsAnError)
{
    MemoryHive hive;
    RecentFileList list;
    list.add(QStringLiteral("/a"));
    list.save(hive);
    hive.setReadOnly(true);
    list.add(QStringLiteral("/b"));
    EXPECT_EQ(ErrorOf([&] { list.save(hive); }), "Failed to set data for 'F0'");
    hive.setReadOnly(false);
    RecentFileList loaded;
    loaded.load(hive);
    EXPECT_EQ(loaded.entries(), QStringList {"/a"});
}

} // namespace
