#pragma once

#include "settings/HiveTree.h"
#include "settings/RegistryHive.h"

#include <QString>

#include <functional>

class QLockFile;

namespace kinora {

// The registry kept in one REGEDIT4 text file (see RegFileText.h), every root in the same file.
// Every call works on the file's current contents: the file is read again whenever its size,
// modification time (or, where there is one, its file number) differ from those of the last
// reading, so a command reads an unchanged file once. Changes are made under a lock file
// (<file>.lock) and written back atomically, so several processes can share the file; a lock
// left behind by another host is taken as stale after a short wait, with a warning on stderr. A
// missing file is an empty hive and reading never writes it. A file that cannot be parsed is
// renamed to <file>.bad (or <file>.bad.1, … when that name is taken), with a warning on stderr,
// and the hive starts empty. A write that fails (a full disk) leaves the file as it was.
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
    QString location() const override;

    // Used by the keys this hive hands out.
    ReadStatus readValue(const QString &fullKeyPath, const QString &name, RegistryValue &value);
    bool writeValue(const QString &fullKeyPath, const QString &name, const RegistryValue &value);

private:
    enum class FileState { Read, Unreadable, Unparsable };

    // What tells one version of the file from another without reading it.
    struct Stamp
    {
        bool exists = false;
        qint64 size = 0;
        qint64 modified = 0; // nanoseconds where the system tells them, else milliseconds
        quint64 fileNumber = 0; // the inode: every atomic save makes a new one

        friend bool operator==(const Stamp &, const Stamp &) = default;
    };

    Stamp stamp() const;
    FileState readFile(HiveTree &tree, QString &reason) const;
    // The current contents; null when the file exists but cannot be read.
    const HiveTree *load();
    // Runs `change` on the current contents under the lock and writes them back when it reports
    // a change. False when the lock, the file or the write fails; the file is then unchanged.
    bool modify(const std::function<bool(HiveTree &)> &change);
    // Takes the lock within timeoutMs; an empty lock, or one of another host, older than a few
    // seconds counts as left behind and is removed.
    bool takeLock(QLockFile &lock, int timeoutMs);
    bool setAside(const QString &reason);
    void warn(const QString &text);

    QString m_path;
    bool m_warned = false;
    // The contents as last read or written, valid while the file's stamp is m_stamp.
    HiveTree m_tree;
    Stamp m_stamp;
    bool m_cached = false;
};

} // namespace kinora
