#pragma once

#include "settings/HiveTree.h"
#include "settings/RegistryHive.h"

namespace kinora {

// A hive in memory for the tests. It can be told to refuse changes or reads, to exercise the
// store's failure paths.
class MemoryHive : public RegistryHive
{
public:
    std::unique_ptr<RegistryKey> openKey(RootKey root, const QString &path, bool create) override;
    bool deleteKey(RootKey root, const QString &path) override;

    HiveTree &tree() { return m_tree; }
    const HiveTree &tree() const { return m_tree; }
    bool keyExists(RootKey root, const QString &path) const;

    // Refuses to create keys and to write values (as a registry without write access does).
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    // Fails every read of an existing value.
    void setUnreadable(bool unreadable) { m_unreadable = unreadable; }

    // Used by the keys this hive hands out.
    ReadStatus readValue(const QString &fullKeyPath, const QString &name, RegistryValue &value);
    bool writeValue(const QString &fullKeyPath, const QString &name, const RegistryValue &value);

private:
    HiveTree m_tree;
    bool m_readOnly = false;
    bool m_unreadable = false;
};

} // namespace kinora
