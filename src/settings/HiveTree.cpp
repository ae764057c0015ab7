/*
 * Holds keys and values in m_keys, in order of creation, and finds them through case-folded
 * indexes built beside it. The indexes store positions in the vectors, not pointers, so appending
 * leaves them correct, while removal shifts positions and needs a full rebuild. ensureKey() adds a
 * key and setValue() a value, each updating list and index together. Paths and names are not
 * checked on the way in; the two validity functions are there for callers to use first.
 */
#include "settings/HiveTree.h"

#include <QList>

#include <algorithm>

namespace kinora {

namespace {

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// True when `path` is `ancestor` itself or lies below it.
bool isSelfOrBelow(const QString &path, const QString &ancestor)
{
    if (path.size() == ancestor.size())
        return sameName(path, ancestor);
    // The backslash after the prefix is what separates a subkey from a longer sibling: A\B\C lies
    // below A\B, but A\BC does not.
    return path.size() > ancestor.size() && path.at(ancestor.size()) == u'\\'
        && QStringView(path).left(ancestor.size()).compare(ancestor, Qt::CaseInsensitive) == 0;
}

bool hasForbiddenCharacter(const QString &name)
{
    return name.contains(u'\r') || name.contains(u'\n') || name.contains(QChar(0));
}

} // namespace

QString HiveTree::fullPath(RootKey root, const QString &relativePath)
{
    if (relativePath.isEmpty())
        return rootKeyName(root);
    return rootKeyName(root) + u'\\' + relativePath;
}

bool HiveTree::isValidKeyPath(const QString &relativePath)
{
    // The empty path is the root itself; a doubled, leading or trailing backslash yields an empty
    // part and is refused.
    if (relativePath.isEmpty())
        return true;
    const auto parts = QStringView(relativePath).split(u'\\');
    return std::none_of(parts.begin(), parts.end(), [](QStringView part) {
        return part.isEmpty() || part.contains(u'\r') || part.contains(u'\n')
            || part.contains(QChar(0));
    });
}

bool HiveTree::isValidValueName(const QString &name)
{
    return !hasForbiddenCharacter(name);
}

void HiveTree::clear()
{
    m_keys.clear();
    m_keyIndex.clear();
    m_valueIndex.clear();
    m_ancestors.clear();
}

void HiveTree::indexKey(std::size_t position)
{
    const QString folded = m_keys[position].path.toCaseFolded();
    m_keyIndex.insert(folded, position);
    // Adds each proper ancestor: HKEY_CURRENT_USER\Software\Kinora gives hkey_current_user and
    // hkey_current_user\software, but not the path itself, which m_keyIndex holds.
    for (qsizetype slash = folded.indexOf(u'\\'); slash >= 0;
         slash = folded.indexOf(u'\\', slash + 1))
        m_ancestors.insert(folded.left(slash));
    if (m_valueIndex.size() <= position)
        m_valueIndex.resize(position + 1);
    QHash<QString, std::size_t> &values = m_valueIndex[position];
    values.clear();
    const auto &list = m_keys[position].values;
    for (std::size_t i = 0; i < list.size(); ++i)
        values.insert(list[i].first.toCaseFolded(), i);
}

void HiveTree::rebuildIndex()
{
    m_keyIndex.clear();
    m_valueIndex.clear();
    m_ancestors.clear();
    for (std::size_t i = 0; i < m_keys.size(); ++i)
        indexKey(i);
}

bool HiveTree::keyExists(const QString &fullPath) const
{
    if (!fullPath.contains(u'\\'))
        return true; // a root
    const QString folded = fullPath.toCaseFolded();
    return m_keyIndex.contains(folded) || m_ancestors.contains(folded);
}

const HiveTree::Key *HiveTree::findKey(const QString &fullPath) const
{
    const auto it = m_keyIndex.constFind(fullPath.toCaseFolded());
    return it == m_keyIndex.constEnd() ? nullptr : &m_keys[*it];
}

HiveTree::Key *HiveTree::find(const QString &fullPath)
{
    return const_cast<Key *>(std::as_const(*this).findKey(fullPath));
}

// The reference lasts until the next key is added or removed. A value pushed straight into it
// would be missing from m_valueIndex, so value() would not find it.
HiveTree::Key &HiveTree::ensureKey(const QString &fullPath)
{
    if (Key *k = find(fullPath))
        return *k;
    m_keys.push_back(Key {fullPath, {}});
    indexKey(m_keys.size() - 1);
    return m_keys.back();
}

bool HiveTree::removeKey(const QString &fullPath)
{
    const auto before = m_keys.size();
    std::erase_if(m_keys, [&](const Key &k) { return isSelfOrBelow(k.path, fullPath); });
    if (m_keys.size() == before)
        return false;
    // Later entries have moved forward, and an ancestor known only through the removed keys must
    // no longer exist.
    rebuildIndex();
    return true;
}

const RegistryValue *HiveTree::value(const QString &fullPath, const QString &name) const
{
    const auto key = m_keyIndex.constFind(fullPath.toCaseFolded());
    if (key == m_keyIndex.constEnd())
        return nullptr;
    const QHash<QString, std::size_t> &values = m_valueIndex[*key];
    const auto it = values.constFind(name.toCaseFolded());
    return it == values.constEnd() ? nullptr : &m_keys[*key].values[*it].second;
}

bool HiveTree::setValue(const QString &fullPath, const QString &name, const RegistryValue &value)
{
    const bool existed = find(fullPath) != nullptr;
    Key &k = ensureKey(fullPath);
    // Looked up after ensureKey(), which may grow both m_keys and m_valueIndex and so invalidate
    // earlier references.
    const std::size_t position = static_cast<std::size_t>(&k - m_keys.data());
    QHash<QString, std::size_t> &values = m_valueIndex[position];
    const QString folded = name.toCaseFolded();
    const auto it = values.constFind(folded);
    if (it != values.constEnd()) {
        auto &[n, v] = k.values[*it];
        if (v == value && n == name)
            return !existed;
        // A change of case alone, such as color to Color, also counts: the stored spelling is
        // replaced while the position and the folded index entry stay.
        n = name;
        v = value;
        return true;
    }
    values.insert(folded, k.values.size());
    k.values.emplace_back(name, value);
    return true;
}

} // namespace kinora
