/*
 * Reads, checks and stores the editor's preferences, and derives the command shortcuts from the
 * clipboard preference. Reading and writing apply the same ranges but differ in the outcome: a
 * stored number out of range gives way to its default, while an attempt to write one throws.
 * commandKeys() uses no hive and takes the preference as a plain flag.
 */
#include "settings/Preferences.h"

#include "common/Error.h"
#include "settings/SettingsStore.h"

#include <cmath>

namespace kinora {

namespace {

const char *const RecoveryKey = "Software\\Kinora\\Recovery";
// The fastest rate the game plays: a delay of one tick of its 145.65 Hz clock.
constexpr double FastestFrameRate = 146.15;

// Zero is accepted on its own because it selects the game's default delay; NaN and infinity fail
// the isfinite test.
bool rateInRange(double rate)
{
    return rate == 0.0 || (std::isfinite(rate) && rate > 0.0 && rate <= FastestFrameRate);
}

SettingValue read(RegistryHive &hive, const char *key, const char *name,
                  const SettingValue &fallback)
{
    return readSetting(hive, 0, QLatin1String(key), QLatin1String(name), fallback);
}

} // namespace

Preferences readPreferences(RegistryHive &hive)
{
    Preferences p;
    // Untouched defaults, used both as the fallback for missing values and as the replacement for
    // numbers out of range: stored decimals of 25 become 5, a stored interval of -5 becomes 120.
    const Preferences d;
    p.recoveryInterval
        = read(hive, RecoveryKey, "Interval", SettingValue::integer(d.recoveryInterval)).toInt();
    if (p.recoveryInterval < 0)
        p.recoveryInterval = d.recoveryInterval;
    p.defaultDecimals
        = read(hive, PreferencesKey, "Decimals", SettingValue::integer(d.defaultDecimals)).toInt();
    if (p.defaultDecimals < 0 || p.defaultDecimals > 20)
        p.defaultDecimals = d.defaultDecimals;
    p.defaultFrameRate = read(hive, PreferencesKey, "Frame Rate",
                              SettingValue::doublePrecision(d.defaultFrameRate))
                             .toDouble();
    if (!rateInRange(p.defaultFrameRate))
        p.defaultFrameRate = d.defaultFrameRate;
    p.standardClipboardKeys = read(hive, PreferencesKey, "Standard Clipboard Keys",
                                   SettingValue::boolean(d.standardClipboardKeys))
                                  .toBool();
    p.turnWithPath
        = read(hive, PreferencesKey, "Turn With Path", SettingValue::boolean(d.turnWithPath))
              .toBool();
    return p;
}

void writePreferences(RegistryHive &hive, const Preferences &p)
{
    // All checks run before the first write, so a rejected set leaves the stored preferences as
    // they were. The limits must match those in readPreferences(), or a value accepted here would
    // be replaced by its default on the next read.
    if (p.recoveryInterval < 0)
        throw Error("The recovery interval must be 0 (no copies) or a number of seconds");
    if (p.defaultDecimals < 0 || p.defaultDecimals > 20)
        throw Error("The default decimals must be from 0 to 20");
    // The message spells out FastestFrameRate, so the two have to change together.
    if (!rateInRange(p.defaultFrameRate))
        throw Error("The default frame rate must be 0 (the game's) or a rate from above 0 to "
                    "146.15 frames per second");
    const auto write = [&](const char *key, const char *name, const SettingValue &value) {
        writeSetting(hive, 0, QLatin1String(key), QLatin1String(name), value);
    };
    write(RecoveryKey, "Interval", SettingValue::integer(p.recoveryInterval));
    write(PreferencesKey, "Decimals", SettingValue::integer(p.defaultDecimals));
    write(PreferencesKey, "Frame Rate", SettingValue::doublePrecision(p.defaultFrameRate));
    write(PreferencesKey, "Standard Clipboard Keys",
          SettingValue::boolean(p.standardClipboardKeys));
    write(PreferencesKey, "Turn With Path", SettingValue::boolean(p.turnWithPath));
}

CommandKeys commandKeys(bool standardClipboardKeys)
{
    CommandKeys keys;
    keys.copy = QStringLiteral("Ctrl+Ins");
    keys.cut = QStringLiteral("Shift+Del");
    keys.paste = QStringLiteral("Shift+Ins");
    keys.pasteAlternative = QStringLiteral("Ctrl+V");
    keys.duplicate = QStringLiteral("Ctrl+D");
    // Ctrl+C and Ctrl+X each belong to one command at a time: whichever branch runs, Scale and
    // Exit get keys that Copy and Cut do not use. In the other branch the two alternatives stay
    // empty.
    if (standardClipboardKeys) {
        keys.copyAlternative = QStringLiteral("Ctrl+C");
        keys.cutAlternative = QStringLiteral("Ctrl+X");
        keys.scale = QStringLiteral("Ctrl+Alt+S");
        keys.exit = QStringLiteral("Ctrl+Q");
    } else {
        keys.scale = QStringLiteral("Ctrl+C");
        keys.exit = QStringLiteral("Ctrl+X");
    }
    return keys;
}

} // namespace kinora
