#pragma once

#include "settings/RegistryHive.h"

#include <QString>

#include <utility>

namespace kinora {

// An open key of a hive that stores values by full key path (the file and memory hives): every
// access goes back to the hive, so a key never holds stale values.
template<typename Hive>
class PathKey : public RegistryKey
{
public:
    PathKey(Hive &hive, QString fullPath)
        : hive_(hive)
        , fullPath_(std::move(fullPath))
    { }

    ReadStatus readValue(const QString &name, RegistryValue &value) override
    {
        return hive_.readValue(fullPath_, name, value);
    }

    bool writeValue(const QString &name, const RegistryValue &value) override
    {
        return hive_.writeValue(fullPath_, name, value);
    }

private:
    Hive &hive_;
    QString fullPath_;
};

} // namespace kinora
