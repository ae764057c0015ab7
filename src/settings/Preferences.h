#pragma once

#include "settings/RegistryHive.h"

#include <QString>

#include <cstdint>

namespace kinora {

// The preferences of the editor. The recovery interval stays where it has always been stored
// (Software\Kinora\Recovery, "Interval"); the others are kept under Software\Kinora\Preferences.
inline constexpr const char *PreferencesKey = "Software\\Kinora\\Preferences";

struct Preferences
{
    static constexpr int DefaultRecoveryInterval = 120;

    int recoveryInterval = DefaultRecoveryInterval; // seconds between recovery copies; 0: none
    int defaultDecimals = 5; // of a VUE export, 0 ... 20
    // Frames per second as a script's FRAME_RATE gives them; 0: the game's default delay.
    double defaultFrameRate = 0.0;
    // Ctrl+C and Ctrl+X copy and cut (Scale moves to Ctrl+Alt+S, Exit to Ctrl+Q).
    bool standardClipboardKeys = false;
    // "Turn headings and curves with the path" of Mirror, Rotate and Scale.
    bool turnWithPath = true;

    friend bool operator==(const Preferences &, const Preferences &) = default;
};

// The stored preferences; each one that is missing takes its default, and one stored out of its
// range (a negative interval, decimals beyond 0 ... 20, a rate that is no positive number the
// game takes) takes its default too. A value of the wrong type throws as readSetting does.
Preferences readPreferences(RegistryHive &hive);
// Checks every value first (the ranges above; "… must be …" otherwise) and then stores them all.
void writePreferences(RegistryHive &hive, const Preferences &preferences);

// The keys of the commands that the clipboard preference moves, as QKeySequence text.
struct CommandKeys
{
    QString copy, cut, paste, pasteAlternative, duplicate, scale, exit;
    // The second key of Copy and Cut besides Ctrl+Insert and Shift+Delete; empty when none.
    QString copyAlternative, cutAlternative;
};
// Copy Ctrl+Insert, Cut Shift+Del, Paste Shift+Ins and Ctrl+V, Duplicate Ctrl+D; Scale Ctrl+C and
// Exit Ctrl+X as the program has always had them, or with the standard clipboard keys Copy and
// Cut also on Ctrl+C and Ctrl+X, Scale on Ctrl+Alt+S and Exit on Ctrl+Q.
CommandKeys commandKeys(bool standardClipboardKeys);

} // namespace kinora
