/*
 * Keeps a registry in memory by turning a root and a relative path into one full path and looking
 * that up in tree_. openKey() hands out a PathKey holding just this path and a reference to the
 * hive, so the hive must outlive the key. The key's reads and writes come back to readValue() and
 * writeValue() here.
 */
#include "settings/MemoryHive.h"
#include "settings/PathKey.h"

namespace kinora {

std::unique_ptr<RegistryKey> MemoryHive::openKey(RootKey root, const QString &path, bool create)
{
    const QString relative = NormalizeKeyPath(path);
    if (!HiveTree::IsValidKeyPath(relative))
        return nullptr;
    const QString full = HiveTree::FullPath(root, relative);
    if (!tree_.keyExists(full)) {
        if (!create || readOnly_)
            return nullptr;
        tree_.ensureKey(full);
    }
    return std::make_unique<PathKey<MemoryHive>>(*this, full);
}

bool MemoryHive::deleteKey(RootKey root, const QString &path)
{
    const QString relative = NormalizeKeyPath(path);
    // A path of backslashes alone normalizes to empty and would name the root itself, so it is
    // refused.
    if (relative.isEmpty())
        return false;
    const QString full = HiveTree::FullPath(root, relative);
    // Tested before readOnly_, so deleting an absent key succeeds even on a read-only hive.
    if (!tree_.keyExists(full))
        return true;
    if (readOnly_)
        return false;
    tree_.removeKey(full);
    return true;
}

bool MemoryHive::keyExists(RootKey root, const QString &path) const
{
    return tree_.keyExists(HiveTree::FullPath(root, NormalizeKeyPath(path)));
}

ReadStatus MemoryHive::readValue(const QString &fullKeyPath, const QString &name,
                                 RegistryValue &value)
{
    const RegistryValue *stored = tree_.value(fullKeyPath, name);
    if (!stored)
        return ReadStatus::Missing;
    // Only values that exist can fail; an absent one still reports Missing.
    if (unreadable_)
        return ReadStatus::Failed;
    value = *stored;
    return ReadStatus::Ok;
}

bool MemoryHive::writeValue(const QString &fullKeyPath, const QString &name,
                            const RegistryValue &value)
{
    if (readOnly_ || !HiveTree::IsValidValueName(name))
        return false;
    tree_.setValue(fullKeyPath, name, value);
    return true;
}

} // namespace kinora
