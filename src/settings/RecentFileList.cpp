/*
 * Keeps a short list of file names in order of use and moves it to and from numbered registry
 * values. The position in m_entries is the number in the value name, so the order survives a save
 * and a load. Both add() and load() look names up with indexOf(), which keeps the list free of
 * names that differ only in ways the platform ignores.
 */
#include "settings/RecentFileList.h"

#include "common/Error.h"
#include "settings/SettingsStore.h"

namespace kinora {

namespace {

constexpr Qt::CaseSensitivity FileNameCase =
#ifdef _WIN32
    Qt::CaseInsensitive;
#else
    Qt::CaseSensitive;
#endif

QString entryName(qsizetype index)
{
    return u'F' + QString::number(index);
}

} // namespace

const QString &RecentFileList::at(qsizetype index) const
{
    if (index < 0 || index >= m_entries.size())
        throw Error(ListIndexOutOfBounds);
    return m_entries.at(index);
}

qsizetype RecentFileList::indexOf(const QString &path) const
{
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        if (m_entries.at(i).compare(path, FileNameCase) == 0)
            return i;
    }
    return -1;
}

void RecentFileList::add(const QString &path)
{
    if (path.isEmpty())
        return;
    // Removing the old entry before prepending keeps the name unique and takes over the new
    // spelling, for example another case on Windows.
    const qsizetype known = indexOf(path);
    if (known >= 0)
        m_entries.removeAt(known);
    m_entries.prepend(path);
    while (m_entries.size() > MaxEntries)
        m_entries.removeLast();
}

void RecentFileList::load(RegistryHive &hive)
{
    m_entries.clear();
    const QString key = QString::fromLatin1(Key);
    for (qsizetype i = 0; i < MaxEntries; ++i) {
        QString path;
        try {
            path = readSetting(hive, HKey::CurrentUser, key, entryName(i),
                               SettingValue::string(QString()))
                       .toString();
        } catch (const Error &) {
            continue; // a value that is not a file name is no entry
        }
        // A gap does not end the loop: with "F1" missing, "F2" becomes entry 1.
        if (!path.isEmpty() && indexOf(path) < 0)
            m_entries.append(path);
    }
}

void RecentFileList::save(RegistryHive &hive) const
{
    const QString key = QString::fromLatin1(Key);
    // Deleting first removes leftovers: after a save of five entries, a save of two would
    // otherwise leave "F2" to "F4" for load() to find.
    if (!hive.deleteKey(RootKey::CurrentUser, key))
        throw Error(QStringLiteral("Failed to set data for '%1'").arg(entryName(0)));
    for (qsizetype i = 0; i < m_entries.size(); ++i)
        writeSetting(hive, HKey::CurrentUser, key, entryName(i),
                     SettingValue::string(m_entries.at(i)));
}

} // namespace kinora
