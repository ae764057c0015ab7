#include "settings/HiveTree.h"

#include <QList>

#include <algorithm>

namespace kinora {

namespace {

bool SameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// True when `path` is `ancestor` itself or lies below it.
bool IsSelfOrBelow(const QString &path, const QString &ancestor)
{
    if (path.size() == ancestor.size())
        return SameName(path, ancestor);
    return path.size() > ancestor.size() && path.at(ancestor.size()) == u'\\'
        && QStringView(path).left(ancestor.size()).compare(ancestor, Qt::CaseInsensitive) == 0;
}

bool HasForbiddenCharacter(const QString &name)
{
    return name.contains(u'\r') || name.contains(u'\n') || name.contains(QChar(0));
}

} // namespace

QString HiveTree::FullPath(RootKey root, const QString &relativePath)
{
    if (relativePath.isEmpty())
        return RootKeyName(root);
    return RootKeyName(root) + u'\\' + relativePath;
}

bool HiveTree::IsValidKeyPath(const QString &relativePath)
{
    if (relativePath.isEmpty())
        return true;
    const auto parts = QStringView(relativePath).split(u'\\');
    return std::none_of(parts.begin(), parts.end(), [](QStringView part) {
        return part.isEmpty() || part.contains(u'\r') || part.contains(u'\n')
            || part.contains(QChar(0));
    });
}

bool HiveTree::IsValidValueName(const QString &name)
{
    return !HasForbiddenCharacter(name);
}

bool HiveTree::keyExists(const QString &fullPath) const
{
    if (!fullPath.contains(u'\\'))
        return true; // a root
    return std::any_of(keys_.begin(), keys_.end(),
                       [&](const Key &k) { return IsSelfOrBelow(k.path, fullPath); });
}

const HiveTree::Key *HiveTree::findKey(const QString &fullPath) const
{
    auto it = std::find_if(keys_.begin(), keys_.end(),
                           [&](const Key &k) { return SameName(k.path, fullPath); });
    return it == keys_.end() ? nullptr : &*it;
}

HiveTree::Key *HiveTree::find(const QString &fullPath)
{
    return const_cast<Key *>(std::as_const(*this).findKey(fullPath));
}

HiveTree::Key &HiveTree::ensureKey(const QString &fullPath)
{
    if (Key *k = find(fullPath))
        return *k;
    keys_.push_back(Key {fullPath, {}});
    return keys_.back();
}

bool HiveTree::removeKey(const QString &fullPath)
{
    const auto before = keys_.size();
    std::erase_if(keys_, [&](const Key &k) { return IsSelfOrBelow(k.path, fullPath); });
    return keys_.size() != before;
}

const RegistryValue *HiveTree::value(const QString &fullPath, const QString &name) const
{
    const Key *k = findKey(fullPath);
    if (!k)
        return nullptr;
    for (const auto &[n, v] : k->values) {
        if (SameName(n, name))
            return &v;
    }
    return nullptr;
}

bool HiveTree::setValue(const QString &fullPath, const QString &name, const RegistryValue &value)
{
    const bool existed = find(fullPath) != nullptr;
    Key &k = ensureKey(fullPath);
    for (auto &[n, v] : k.values) {
        if (SameName(n, name)) {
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
