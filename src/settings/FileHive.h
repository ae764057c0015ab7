#pragma once

#include "settings/HiveTree.h"
#include "settings/RegistryHive.h"

#include <QString>

#include <functional>

namespace kinora {

// The registry kept in one REGEDIT4 text file (see RegFileText.h), every root in the same file.
// Every call reads the file anew; changes are made under a lock file (<file>.lock) and written
// back atomically, so several processes can share the file. A missing file is an empty hive and
// reading never writes it. A file that cannot be parsed is renamed to <file>.bad (or
// <file>.bad.1, … when that name is taken), with a warning on stderr, and the hive starts empty.
class FileHive : public RegistryHive
{
public:
    // The hive at defaultPath().
    FileHive();
    explicit FileHive(const QString &filePath);

    // <config>/Kinora/registry.reg, <config> being the user's generic configuration folder
    // (on Linux $XDG_CONFIG_HOME, by default ~/.config).
    static QString defaultPath();

    const QString &filePath() const { return m_path; }

    std::unique_ptr<RegistryKey> openKey(RootKey root, const QString &path, bool create) override;
    bool deleteKey(RootKey root, const QString &path) override;

    // Used by the keys this hive hands out.
    ReadStatus readValue(const QString &fullKeyPath, const QString &name, RegistryValue &value);
    bool writeValue(const QString &fullKeyPath, const QString &name, const RegistryValue &value);

private:
    enum class FileState { Read, Unreadable, Unparsable };

    FileState readFile(HiveTree &tree, QString &reason) const;
    // The current contents; false when the file exists but cannot be read.
    bool load(HiveTree &tree);
    // Runs `change` on the current contents under the lock and writes them back when it reports
    // a change. False when the lock, the file or the write fails; the file is then unchanged.
    bool modify(const std::function<bool(HiveTree &)> &change);
    bool setAside(const QString &reason);
    void warn(const QString &text);

    QString m_path;
    bool m_warned = false;
};

} // namespace kinora
