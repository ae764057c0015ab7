#pragma once

#include "settings/RegistryHive.h"

#include <QString>
#include <QStringList>

namespace kinora {

// The recent-file list of the main frame, without its menu: at most MaxEntries full paths, the
// most recent first. Choosing an entry does not move or remove it.
class RecentFileList
{
public:
    static constexpr qsizetype MaxEntries = 5;
    // Below HKEY_CURRENT_USER; values "F0", "F1", … hold the entries, most recent first.
    static constexpr const char *Key = "Software\\Kinora\\File List";

    const QStringList &entries() const { return m_entries; }
    qsizetype size() const { return m_entries.size(); }
    bool isEmpty() const { return m_entries.isEmpty(); }
    // The entry at `index` (0 is the most recent); throws "List index out of bounds".
    const QString &at(qsizetype index) const;

    // Puts `path` at the top: a name already in the list moves there, a new one pushes out the
    // entry beyond MaxEntries. Names compare as the platform's file names do (without regard to
    // case on Windows). An empty name is ignored.
    void add(const QString &path);
    void clear() { m_entries.clear(); }

    // Replaces the entries with the stored ones, "F0" first. Missing and empty values, values
    // that are not strings and repeated names are skipped.
    void load(RegistryHive &hive);
    // Deletes the key and writes the entries anew. Throws kinora::Error "Failed to set data for
    // '<name>'" when the key cannot be replaced or a value cannot be stored.
    void save(RegistryHive &hive) const;

private:
    qsizetype indexOf(const QString &path) const;

    QStringList m_entries;
};

} // namespace kinora
