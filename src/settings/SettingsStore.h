#pragma once

#include "settings/RegistryHive.h"
#include "settings/SettingValue.h"

#include <QString>

#include <cstdint>

namespace kinora {

// The key below which the program keeps its settings (in HKEY_CURRENT_USER).
inline constexpr const char *KinoraKey = "Software\\Kinora";

// Writes `value` as the value `name` of `key` below `root` (a predefined root number; any other
// number, 0 included, means HKEY_CURRENT_USER), creating the key and any missing parent keys.
// Kinds that have no stored form (Empty, Null) write nothing. Throws kinora::Error "Failed to set
// data for '<name>'" when the key cannot be opened or created or the value cannot be stored.
void writeSetting(RegistryHive &hive, std::uint32_t root, const QString &key, const QString &name,
                  const SettingValue &value);

// The stored value `name` of `key`, converted to the kind of `defaultValue`; `defaultValue`
// itself when the key or the value does not exist, or when its kind has no stored form. Never
// creates a key. Throws kinora::Error "Invalid data type for '<name>'" when the stored type does
// not fit the kind, and "Failed to get data for '<name>'" when the value cannot be read.
// Every message of either function starts with the hive's location and ": " when it has one
// (the settings file), so that the user can find the value.
SettingValue readSetting(RegistryHive &hive, std::uint32_t root, const QString &key,
                         const QString &name, const SettingValue &defaultValue);

} // namespace kinora
