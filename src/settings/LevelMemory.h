#pragma once

#include "settings/RegistryHive.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace kinora {

// The level a document window showed for a path, its layer and the object's model.
struct RememberedLevel
{
    QString level; // the LEV file, or "ARCHIVE.GOB/ENTRY"; empty for none
    int layer = 0;
    QString model; // the 3DO file, or "ARCHIVE.GOB/ENTRY"; empty for none

    friend bool operator==(const RememberedLevel &, const RememberedLevel &) = default;
};

// The levels of the paths the user worked on: at most MaxEntries paths, the most recent first.
// Stored below HKEY_CURRENT_USER in Key, one string value per path ("LAYER|LEVEL", named by the
// path) and the order of the paths, newest first, in the value OrderValue (one path a line;
// the name holds a character no path has). A path's model is the string value named
// ModelPrefix followed by the path.
class LevelMemory
{
public:
    static constexpr qsizetype MaxEntries = 50;
    static constexpr const char *Key = "Software\\Kinora\\Levels";
    static constexpr const char *OrderValue = "*Order";
    static constexpr const char *ModelPrefix = "*Model|";

    // The level remembered for the path; nothing when there is none.
    std::optional<RememberedLevel> find(const QString &path) const;
    // Puts the path first with this level; the oldest beyond MaxEntries is dropped. An empty
    // path is ignored.
    void remember(const QString &path, const RememberedLevel &level);
    const QStringList &paths() const { return m_paths; }

    // Replaces the entries with the stored ones; a path whose level value is missing or not of
    // the form "LAYER|LEVEL" is skipped unless it has a model.
    void load(RegistryHive &hive);
    // Replaces the stored key with the entries. Throws kinora::Error "Failed to set data for
    // '<name>'" when the key cannot be replaced or a value cannot be stored.
    void save(RegistryHive &hive) const;

private:
    QStringList m_paths;
    std::vector<RememberedLevel> m_levels; // of m_paths, in the same order
};

} // namespace kinora
