#pragma once

#include "settings/RegistryHive.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <utility>
#include <vector>

namespace kinora {

// The keys and values of a hive held in memory, as a list of keys in the order they were first
// made, each with its values in the order they were first written. A key exists when it is in
// the list or when one of its subkeys is (so a parent needs no entry of its own); a root always
// exists. Key and value names compare without regard to case, as in the registry. Lookups are
// hashed, so building a tree of n values takes time linear in n.
class HiveTree
{
public:
    struct Key
    {
        QString path; // with the root: "HKEY_CURRENT_USER\Software\Kinora\Colors"
        std::vector<std::pair<QString, RegistryValue>> values;

        friend bool operator==(const Key &, const Key &) = default;
    };

    // "HKEY_CURRENT_USER\Software\Kinora" from the root and a normalised relative path.
    static QString fullPath(RootKey root, const QString &relativePath);
    // A relative key path that can be stored: no empty part and no line break or NUL in a name.
    static bool isValidKeyPath(const QString &relativePath);
    // A value name that can be stored: no line break or NUL.
    static bool isValidValueName(const QString &name);

    bool keyExists(const QString &fullPath) const;
    // The entry of the key itself; null when it has none (even if the key exists as a parent).
    const Key *findKey(const QString &fullPath) const;
    // The key's entry, made when missing.
    Key &ensureKey(const QString &fullPath);
    // Removes the key and all its subkeys; true when anything was removed.
    bool removeKey(const QString &fullPath);

    const RegistryValue *value(const QString &fullPath, const QString &name) const;
    // Sets the value, making the key's entry when needed; true when anything changed.
    bool setValue(const QString &fullPath, const QString &name, const RegistryValue &value);

    const std::vector<Key> &keys() const { return m_keys; }
    bool isEmpty() const { return m_keys.empty(); }
    void clear();

    friend bool operator==(const HiveTree &a, const HiveTree &b) { return a.m_keys == b.m_keys; }

private:
    Key *find(const QString &fullPath);
    void indexKey(std::size_t position);
    void rebuildIndex();

    std::vector<Key> m_keys;
    // Case-folded names: key path -> position in m_keys, and per key value name -> position in
    // its values; every proper ancestor of a key, for KeyExists.
    QHash<QString, std::size_t> m_keyIndex;
    std::vector<QHash<QString, std::size_t>> m_valueIndex;
    QSet<QString> m_ancestors;
};

} // namespace kinora
