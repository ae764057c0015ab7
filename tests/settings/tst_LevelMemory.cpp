/*
 * Checks that remembered levels survive a save and a load through a registry hive. The tests fill
 * a LevelMemory with remember() or write raw values into the hive, then load and compare what
 * paths() and find() give. Under one key, an order value lists the paths separated by line breaks,
 * and a path's level sits in a value named after that path, as number|file. A model is kept apart
 * from it, so an entry may have either without the other.
 */
#include "settings/LevelMemory.h"
#include "settings/SettingsStore.h"
#include "support/MemoryHive.h"

#include <gtest/gtest.h>

using namespace kinora;

TEST(LevelMemory, KeepsTheNewestFiftyPathsAcrossSaving)
{
    MemoryHive hive;
    LevelMemory memory;
    // Five more than the limit. The numbers run from -4 to 4, so negative ones are stored too:
    // path 54 gets 54 % 9 - 4 = -4.
    for (int i = 0; i < 55; ++i)
        memory.remember(QStringLiteral("/paths/%1.knr").arg(i),
                        {QStringLiteral("/game/DARK.GOB/L%1.LEV").arg(i), i % 9 - 4, QString()});
    // A known path has its entry replaced and moves to the front instead of being listed twice.
    // The bar in the file name checks that only the first bar separates: 3|/levels/a|b.lev must
    // give back the whole name.
    memory.remember(QStringLiteral("/paths/10.knr"),
                    {QStringLiteral("/levels/a|b.lev"), 3, QString()});
    // An empty path has to be ignored; if kept, it would stand ahead of path 10 and push path 5
    // out.
    memory.remember(QString(), {QStringLiteral("/x.lev"), 0, QString()});
    memory.save(hive);

    LevelMemory loaded;
    loaded.load(hive);
    // An ASSERT, because front() below must not run on an empty list.
    ASSERT_EQ(loaded.paths().size(), LevelMemory::MaxEntries);
    EXPECT_EQ(loaded.paths().front(), QStringLiteral("/paths/10.knr"));
    EXPECT_EQ(loaded.find(QStringLiteral("/paths/10.knr")),
              (RememberedLevel {QStringLiteral("/levels/a|b.lev"), 3, QString()}));
    EXPECT_EQ(loaded.find(QStringLiteral("/paths/54.knr")),
              (RememberedLevel {QStringLiteral("/game/DARK.GOB/L54.LEV"), 54 % 9 - 4, QString()}));
    // The oldest five went; 10 came back to the top without pushing out another.
    EXPECT_FALSE(loaded.find(QStringLiteral("/paths/4.knr")));
    EXPECT_TRUE(loaded.find(QStringLiteral("/paths/5.knr")));
}

TEST(LevelMemory, SkipsValuesThatAreNoLevel)
{
    MemoryHive hive;
    const QString key = QString::fromLatin1(LevelMemory::Key);
    // The order names /a twice, but paths() must give it once.
    writeSetting(hive, HKey::CurrentUser, key, QString::fromLatin1(LevelMemory::OrderValue),
                 SettingValue::string(QStringLiteral("/a\n/b\n/c\n/d\n/a")));
    writeSetting(hive, HKey::CurrentUser, key, QStringLiteral("/a"),
                 SettingValue::string(QStringLiteral("1|/a.lev")));
    // This value and the next two are dropped on loading: x is not a number, /c holds an integer
    // instead of text, and /d has a number but neither a file nor a model.
    writeSetting(hive, HKey::CurrentUser, key, QStringLiteral("/b"),
                 SettingValue::string(QStringLiteral("x|/b.lev")));
    writeSetting(hive, HKey::CurrentUser, key, QStringLiteral("/c"), SettingValue::integer(4));
    writeSetting(hive, HKey::CurrentUser, key, QStringLiteral("/d"),
                 SettingValue::string(QStringLiteral("2|")));
    LevelMemory memory;
    memory.load(hive);
    EXPECT_EQ(memory.paths(), QStringList {QStringLiteral("/a")});
    EXPECT_EQ(memory.find(QStringLiteral("/a")),
              (RememberedLevel {QStringLiteral("/a.lev"), 1, QString()}));
}

TEST(LevelMemory, KeepsTheModelInAValueOfItsOwn)
{
    MemoryHive hive;
    LevelMemory memory;
    memory.remember(QStringLiteral("/a.knr"),
                    {QStringLiteral("/g/DARK.GOB/A.LEV"), 2, QStringLiteral("/g/DARK.GOB/X.3DO")});
    // A model without a level is still an entry worth keeping, unlike /d in the test above, which
    // had neither.
    memory.remember(QStringLiteral("/b.knr"), {QString(), 0, QStringLiteral("/m/ship.3do")});
    memory.remember(QStringLiteral("/c.knr"), {QStringLiteral("/c.lev"), 1, QString()});
    memory.save(hive);

    // The level's value reads as it did before models were kept.
    const QString key = QString::fromLatin1(LevelMemory::Key);
    EXPECT_EQ(readSetting(hive, HKey::CurrentUser, key, QStringLiteral("/a.knr"),
                          SettingValue::string(QString()))
                  .toString(),
              QStringLiteral("2|/g/DARK.GOB/A.LEV"));
    // A second object, so that what it finds can only have come from the hive.
    LevelMemory loaded;
    loaded.load(hive);
    EXPECT_EQ(loaded.find(QStringLiteral("/a.knr")),
              (RememberedLevel {QStringLiteral("/g/DARK.GOB/A.LEV"), 2,
                                QStringLiteral("/g/DARK.GOB/X.3DO")}));
    EXPECT_EQ(loaded.find(QStringLiteral("/b.knr")),
              (RememberedLevel {QString(), 0, QStringLiteral("/m/ship.3do")}));
    EXPECT_EQ(loaded.find(QStringLiteral("/c.knr")),
              (RememberedLevel {QStringLiteral("/c.lev"), 1, QString()}));
}
