/*
 * Checks that preferences are stored in the registry and read back, that values out of range are
 * refused on writing and replaced by defaults on reading, and which shortcuts follow from the
 * clipboard setting. The first two tests pass a MemoryHive to writePreferences and
 * readPreferences, and use readSetting and writeSetting to reach the raw values behind them. The
 * last one calls commandKeys alone and needs no hive.
 */
#include "common/Error.h"
#include "settings/Preferences.h"
#include "settings/SettingsStore.h"

#include "support/MemoryHive.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace kinora;

TEST(Preferences, StoredWhereTheyBelongAndReadBack)
{
    MemoryHive hive;
    // A hive with nothing stored gives the defaults, not an error.
    EXPECT_EQ(readPreferences(hive), Preferences());

    Preferences p;
    // Zero is a valid interval, while the next test has -1 refused.
    p.recoveryInterval = 0;
    p.defaultDecimals = 3;
    p.defaultFrameRate = 12.5;
    p.standardClipboardKeys = true;
    p.turnWithPath = false;
    writePreferences(hive, p);
    EXPECT_EQ(readPreferences(hive), p);
    // The interval where the recovery keeper has always read it.
    EXPECT_EQ(readSetting(hive, 0, QStringLiteral("Software\\Kinora\\Recovery"),
                          QStringLiteral("Interval"), SettingValue::integer(120))
                  .toInt(),
              0);
    EXPECT_EQ(readSetting(hive, 0, QLatin1String(PreferencesKey), QStringLiteral("Decimals"),
                          SettingValue::integer(5))
                  .toInt(),
              3);
}

TEST(Preferences, ValuesOutOfRange)
{
    MemoryHive hive;
    const Preferences good;
    // Each entry puts one field out of range. NaN needs a case of its own: every ordered
    // comparison with it is false, so a check that only asks whether the rate is too low or too
    // high would let it through.
    const struct
    {
        const char *what;
        Preferences p;
    } bad[] = {
        {"interval", {-1, 5, 0, false, true}}, {"decimals", {120, 21, 0, false, true}},
        {"rate", {120, 5, -3, false, true}},   {"rate", {120, 5, 200, false, true}},
        {"rate", {120, 5, NAN, false, true}},
    };
    for (const auto &b : bad) {
        EXPECT_THROW(writePreferences(hive, b.p), Error) << b.what;
        EXPECT_EQ(readPreferences(hive), good) << "nothing stored for a bad " << b.what;
    }
    // Stored out of range by another program: the default.
    writeSetting(hive, 0, QLatin1String(PreferencesKey), QStringLiteral("Decimals"),
                 SettingValue::integer(99));
    // Reading does not throw as writing does: with both stored values bad, each falls back to its
    // default.
    writeSetting(hive, 0, QLatin1String(PreferencesKey), QStringLiteral("Frame Rate"),
                 SettingValue::doublePrecision(-1));
    EXPECT_EQ(readPreferences(hive), good);
}

TEST(Preferences, TheClipboardKeysMoveScaleAndExit)
{
    const CommandKeys old = commandKeys(false);
    EXPECT_EQ(old.copy, QStringLiteral("Ctrl+Ins"));
    EXPECT_EQ(old.copyAlternative, QString());
    EXPECT_EQ(old.scale, QStringLiteral("Ctrl+C"));
    EXPECT_EQ(old.exit, QStringLiteral("Ctrl+X"));
    const CommandKeys standard = commandKeys(true);
    // One shortcut cannot serve two commands, so once Ctrl+C and Ctrl+X copy and cut, scale and
    // exit have to move to other keys.
    EXPECT_EQ(standard.copyAlternative, QStringLiteral("Ctrl+C"));
    EXPECT_EQ(standard.cutAlternative, QStringLiteral("Ctrl+X"));
    EXPECT_EQ(standard.scale, QStringLiteral("Ctrl+Alt+S"));
    EXPECT_EQ(standard.exit, QStringLiteral("Ctrl+Q"));
    EXPECT_EQ(standard.pasteAlternative, QStringLiteral("Ctrl+V"));
}
