#pragma once

#include "settings/RegistryHive.h"

#include <QString>

#include <utility>

namespace kinora {

// An open key of a hive that stores values by full key path (the file and memory hives): every
// access goes back to the hive, so a key never holds stale values.
template<typename Hive> class PathKey : public RegistryKey
{
public:
    PathKey(Hive &hive, QString fullPath)
        : m_hive(hive)
        , m_fullPath(std::move(fullPath))
    { }

    ReadStatus readValue(const QString &name, RegistryValue &value) override
    {
        return m_hive.readValue(m_fullPath, name, value);
    }

    bool writeValue(const QString &name, const RegistryValue &value) override
    {
        return m_hive.writeValue(m_fullPath, name, value);
    }

private:
    Hive &m_hive;
    QString m_fullPath;
};

} // namespace kinora
