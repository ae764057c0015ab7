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

QString EntryName(qsizetype index)
{
    return u'F' + QString::number(index);
}

} // namespace

const QString &RecentFileList::at(qsizetype index) const
{
    if (index < 0 || index >= entries_.size())
        throw Error(ListIndexOutOfBounds);
    return entries_.at(index);
}

qsizetype RecentFileList::indexOf(const QString &path) const
{
    for (qsizetype i = 0; i < entries_.size(); ++i) {
        if (entries_.at(i).compare(path, FileNameCase) == 0)
            return i;
    }
    return -1;
}

void RecentFileList::add(const QString &path)
{
    if (path.isEmpty())
        return;
    const qsizetype known = indexOf(path);
    if (known >= 0)
        entries_.removeAt(known);
    entries_.prepend(path);
    while (entries_.size() > MaxEntries)
        entries_.removeLast();
}

void RecentFileList::load(RegistryHive &hive)
{
    entries_.clear();
    const QString key = QString::fromLatin1(Key);
    for (qsizetype i = 0; i < MaxEntries; ++i) {
        QString path;
        try {
            path = ReadSetting(hive, HKey::CurrentUser, key, EntryName(i),
                               SettingValue::String(QString()))
                       .toString();
        } catch (const Error &) {
            continue; // a value that is not a file name is no entry
        }
        if (!path.isEmpty() && indexOf(path) < 0)
            entries_.append(path);
    }
}

void RecentFileList::save(RegistryHive &hive) const
{
    const QString key = QString::fromLatin1(Key);
    if (!hive.deleteKey(RootKey::CurrentUser, key))
        throw Error(QStringLiteral("Failed to set data for '%1'").arg(EntryName(0)));
    for (qsizetype i = 0; i < entries_.size(); ++i)
        WriteSetting(hive, HKey::CurrentUser, key, EntryName(i),
                     SettingValue::String(entries_.at(i)));
}

} // namespace kinora
