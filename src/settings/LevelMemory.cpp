/*
 * Keeps a bounded, newest-first list of paths with the level, layer and model last used for each,
 * and moves it to and from the registry hive. Paths and levels sit in two parallel lists, so each
 * insertion or removal must hit the same index in both. Since registry values carry no order of
 * their own here, save() writes the order as a separate value and load() starts from it.
 */
#include "settings/LevelMemory.h"

#include "common/Error.h"
#include "settings/SettingsStore.h"

namespace kinora {

namespace {

QString storedText(RegistryHive &hive, const QString &name)
{
    try {
        return readSetting(hive, HKey::CurrentUser, QString::fromLatin1(LevelMemory::Key), name,
                           SettingValue::string(QString()))
            .toString();
    } catch (const Error &) {
        return QString(); // not a string: no entry
    }
}

} // namespace

std::optional<RememberedLevel> LevelMemory::find(const QString &path) const
{
    const qsizetype i = m_paths.indexOf(path);
    if (i < 0)
        return std::nullopt;
    return m_levels[std::size_t(i)];
}

void LevelMemory::remember(const QString &path, const RememberedLevel &level)
{
    if (path.isEmpty())
        return;
    const qsizetype i = m_paths.indexOf(path);
    if (i >= 0) {
        m_paths.removeAt(i);
        m_levels.erase(m_levels.begin() + i);
    }
    m_paths.prepend(path);
    m_levels.insert(m_levels.begin(), level);
    while (m_paths.size() > MaxEntries) {
        m_paths.removeLast();
        m_levels.pop_back();
    }
}

void LevelMemory::load(RegistryHive &hive)
{
    m_paths.clear();
    m_levels.clear();
    // A missing order value reads as an empty string, which splits into one empty part that the
    // loop skips, leaving the memory empty.
    const QStringList order
        = storedText(hive, QString::fromLatin1(OrderValue)).split(QLatin1Char('\n'));
    for (const QString &path : order) {
        if (path.isEmpty() || m_paths.contains(path) || m_paths.size() >= MaxEntries)
            continue;
        const QString text = storedText(hive, path);
        const QString model = storedText(hive, QString::fromLatin1(ModelPrefix) + path);
        // The first bar separates the two parts, so a level name may contain more of them.
        // "3|A.LEV" gives layer 3 and level "A.LEV"; "0|", which save() writes for an entry
        // without a level, counts as no level and is kept only if a model is stored.
        const qsizetype bar = text.indexOf(QLatin1Char('|'));
        bool ok = false;
        const int layer = bar > 0 ? text.left(bar).toInt(&ok) : 0;
        const bool hasLevel = ok && text.size() > bar + 1;
        if (!hasLevel && model.isEmpty())
            continue;
        m_paths.append(path);
        m_levels.push_back({hasLevel ? text.mid(bar + 1) : QString(), hasLevel ? layer : 0, model});
    }
}

void LevelMemory::save(RegistryHive &hive) const
{
    const QString key = QString::fromLatin1(Key);
    const QString order = QString::fromLatin1(OrderValue);
    // Deleting first removes the values of paths that have since dropped off the list.
    if (!hive.deleteKey(RootKey::CurrentUser, key))
        throw Error(QStringLiteral("Failed to set data for '%1'").arg(order));
    for (qsizetype i = 0; i < m_paths.size(); ++i) {
        const RememberedLevel &level = m_levels[std::size_t(i)];
        writeSetting(
            hive, HKey::CurrentUser, key, m_paths.at(i),
            SettingValue::string(QString::number(level.layer) + QLatin1Char('|') + level.level));
        if (!level.model.isEmpty())
            writeSetting(hive, HKey::CurrentUser, key,
                         QString::fromLatin1(ModelPrefix) + m_paths.at(i),
                         SettingValue::string(level.model));
    }
    writeSetting(hive, HKey::CurrentUser, key, order,
                 SettingValue::string(m_paths.join(QLatin1Char('\n'))));
}

} // namespace kinora
