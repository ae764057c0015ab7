#pragma once

#include "settings/RegistryHive.h"

#include <memory>

namespace kinora {

// The hive the program and kinora-cli keep their settings in: the Windows registry on Windows,
// the file FileHive::defaultPath() everywhere else.
std::unique_ptr<RegistryHive> createDefaultHive();

} // namespace kinora
