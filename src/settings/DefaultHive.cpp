/*
 * Picks the settings backend at compile time: _WIN32 builds get a Win32Hive, all others a
 * FileHive.
 */
#include "settings/DefaultHive.h"

#ifdef _WIN32
#include "settings/Win32Hive.h"
#else
#include "settings/FileHive.h"
#endif

namespace kinora {

std::unique_ptr<RegistryHive> createDefaultHive()
{
#ifdef _WIN32
    return std::make_unique<Win32Hive>();
#else
    return std::make_unique<FileHive>();
#endif
}

} // namespace kinora
