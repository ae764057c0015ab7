/*
 * Keeps a hive's keys and values in a HiveTree. openKey joins root and path into one full path and
 * hands out a PathKey that works back through readValue and writeValue here, so the hive must
 * outlive its keys.
 */
#include "support/MemoryHive.h"
#include "settings/PathKey.h"

namespace kinora {

std::unique_ptr<RegistryKey> MemoryHive::openKey(RootKey root, const QString &path, bool create)
{
    const QString relative = normalizeKeyPath(path);
    if (!HiveTree::isValidKeyPath(relative))
        return nullptr;
    const QString full = HiveTree::fullPath(root, relative);
    if (!m_tree.keyExists(full)) {
        // An existing key still opens on a read-only hive; only creation is refused.
        if (!create || m_readOnly)
            return nullptr;
        m_tree.ensureKey(full);
    }
    return std::make_unique<PathKey<MemoryHive>>(*this, full);
}

bool MemoryHive::deleteKey(RootKey root, const QString &path)
{
    const QString relative = normalizeKeyPath(path);
    // An empty path would mean the root itself, which is not to be deleted.
    if (relative.isEmpty())
        return false;
    const QString full = HiveTree::fullPath(root, relative);
    // A key already gone counts as deleted, even on a read-only hive.
    if (!m_tree.keyExists(full))
        return true;
    if (m_readOnly)
        return false;
    m_tree.removeKey(full);
    return true;
}

bool MemoryHive::keyExists(RootKey root, const QString &path) const
{
    return m_tree.keyExists(HiveTree::fullPath(root, normalizeKeyPath(path)));
}

ReadStatus MemoryHive::readValue(const QString &fullKeyPath, const QString &name,
                                 RegistryValue &value)
{
    const RegistryValue *stored = m_tree.value(fullKeyPath, name);
    if (!stored)
        return ReadStatus::Missing;
    // Tested after the lookup, so a missing value stays Missing on an unreadable hive.
    if (m_unreadable)
        return ReadStatus::Failed;
    value = *stored;
    return ReadStatus::Ok;
}

bool MemoryHive::writeValue(const QString &fullKeyPath, const QString &name,
                            const RegistryValue &value)
{
    if (m_readOnly || !HiveTree::isValidValueName(name))
        return false;
    m_tree.setValue(fullKeyPath, name, value);
    return true;
}

} // namespace kinora
