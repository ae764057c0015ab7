#pragma once

#include "document/PathDocument.h"

#include <QDateTime>
#include <QString>

#include <memory>
#include <vector>

class QLockFile;

namespace kinora {

// A recovery copy left by an earlier run, as the start-up lists it.
struct RecoveryCopy
{
    QString copyPath; // the native copy
    QString infoPath; // its side file
    QString fileName; // the document's own file name
    QString caption; // its window's caption
    // The document has no file of its own: the file name names the file or archive entry it was
    // imported from.
    bool fileNameIsSource = false;
    QDateTime time; // when the copy was written
    int vertexCount = 0;
    // A copy that cannot be read: listed, never removed without the user's word.
    bool damaged = false;
    // Why it is damaged; for a copy that can be read but whose side file is missing or cannot
    // be read, what is missing (such a copy is offered by its own file name and time).
    QString problem;
};

// The recovery copies of the documents of one running editor, in one folder (by default
// <GenericDataLocation>/Kinora/recovery). Each copy is a native file written atomically, with a
// side file giving the document's file name, caption and the time. The copies of a run carry
// its instance name, and the run holds a lock file of that name while it lives, so another
// running editor never takes them; the copies of a run that ended without removing them (a
// crash, a killed process) are found by the next start.
class RecoveryStore
{
public:
    // The folder copies go to when no other is given.
    static QString defaultFolder();

    // Takes an instance name of its own in `folder` (created when missing) and locks it. Throws
    // kinora::Error when the folder cannot be made or locked.
    explicit RecoveryStore(const QString &folder);
    ~RecoveryStore();
    RecoveryStore(const RecoveryStore &) = delete;
    RecoveryStore &operator=(const RecoveryStore &) = delete;

    const QString &folder() const { return m_folder; }

    // Writes the copy of document `slot` (a number the caller keeps per document) and its side
    // file; an earlier copy of the slot is replaced atomically. Throws kinora::Error on failure,
    // leaving the earlier copy.
    void write(int slot, const PathDocument &document, const QString &caption,
               bool fileNameIsSource = false);
    // Removes the copy of `slot`, if any.
    void remove(int slot);
    // Removes every copy of this run.
    void removeAll();

    // The copies of earlier runs that no running editor owns. Their runs' locks are taken over
    // until release() or until they are discarded, so that a second editor starting meanwhile
    // does not offer them too. A lock that no process can hold is taken over too, with a warning
    // saying why: an empty one older than a few seconds, and one of another host (whose process
    // cannot be asked about) when neither it nor its run's copies changed for otherHostStaleMs.
    std::vector<RecoveryCopy> claimOrphans(qint64 otherHostStaleMs);
    // Makes a claimed copy the copy of `slot` of this run (its recovered document's window), so
    // that it stays until that document is saved, discarded or copied again. Throws
    // kinora::Error when it cannot be moved; it then stays where it was.
    void adopt(const RecoveryCopy &copy, int slot);
    // Marks this run's lock as alive (a running editor of another host judges it by its age).
    void touchLock();
    // Reads a claimed copy; throws kinora::Error when it cannot be read.
    PathDocument read(const RecoveryCopy &copy) const;
    // Removes a claimed copy and its side file (the user recovered or discarded it).
    void discard(const RecoveryCopy &copy);
    // Gives the claimed runs' locks back (the user chose Later): their copies stay for the next
    // start.
    void releaseOrphans();

private:
    QString copyPath(const QString &instance, int slot) const;
    QString infoPath(const QString &instance, int slot) const;
    QString lockPath(const QString &instance) const;

    QString m_folder;
    QString m_instance;
    std::unique_ptr<QLockFile> m_lock;
    std::vector<std::unique_ptr<QLockFile>> m_claimed;
    std::vector<int> m_written;
};

} // namespace kinora
