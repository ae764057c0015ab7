#pragma once

#ifdef _WIN32

#include "settings/RegistryHive.h"

namespace kinora {

// The Windows registry itself, through the Win32 registry functions.
class Win32Hive : public RegistryHive
{
public:
    std::unique_ptr<RegistryKey> openKey(RootKey root, const QString &path, bool create) override;
    bool deleteKey(RootKey root, const QString &path) override;
};

} // namespace kinora

#endif // _WIN32
