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

bool HiveTree::keyExists(const QString &fullPath) const
{
    if (!fullPath.contains(u'\\'))
        return true; // a root
    return std::any_of(m_keys.begin(), m_keys.end(),
                       [&](const Key &k) { return isSelfOrBelow(k.path, fullPath); });
}

const HiveTree::Key *HiveTree::findKey(const QString &fullPath) const
{
    auto it = std::find_if(m_keys.begin(), m_keys.end(),
                           [&](const Key &k) { return sameName(k.path, fullPath); });
    return it == m_keys.end() ? nullptr : &*it;
}

HiveTree::Key *HiveTree::find(const QString &fullPath)
{
    return const_cast<Key *>(std::as_const(*this).findKey(fullPath));
}

HiveTree::Key &HiveTree::ensureKey(const QString &fullPath)
{
    if (Key *k = find(fullPath))
        return *k;
    m_keys.push_back(Key {fullPath, {}});
    return m_keys.back();
}

bool HiveTree::removeKey(const QString &fullPath)
{
    const auto before = m_keys.size();
    std::erase_if(m_keys, [&](const Key &k) { return isSelfOrBelow(k.path, fullPath); });
    return m_keys.size() != before;
}

const RegistryValue *HiveTree::value(const QString &fullPath, const QString &name) const
{
    const Key *k = findKey(fullPath);
    if (!k)
        return nullptr;
    for (const auto &[n, v] : k->values) {
        if (sameName(n, name))
            return &v;
    }
    return nullptr;
}

bool HiveTree::setValue(const QString &fullPath, const QString &name, const RegistryValue &value)
{
    const bool existed = find(fullPath) != nullptr;
    Key &k = ensureKey(fullPath);
    for (auto &[n, v] : k.values) {
        if (sameName(n, name)) {
            if (v == value && n == name)
                return !existed;
            n = name;
            v = value;
            return true;
        }
    }
    k.values.emplace_back(name, value);
    return true;
}

} // namespace kinora
