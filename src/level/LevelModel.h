#pragma once

#include "level/LevelBackdrop.h"

#include <QObject>
#include <QString>

namespace kinora {

// The level backdrop of one document window and the file it was read from. Every way of loading
// a level (the menu, an archive, the level remembered with a path) goes through load(), and
// whoever shows the level listens for levelChanged() instead of being told by each of them.
class LevelModel : public QObject
{
    Q_OBJECT

public:
    explicit LevelModel(QObject *parent = nullptr)
        : QObject(parent)
    { }

    const LevelBackdrop &backdrop() const { return m_backdrop; }
    // For what is no new level: whether it is shown and its drawn layer.
    LevelBackdrop &backdrop() { return m_backdrop; }
    // The file (or "ARCHIVE.GOB/ENTRY") of the level loaded last; empty before the first.
    const QString &path() const { return m_path; }

    // Reads the level at `path` into the backdrop as readLevFile() does and then shows it. On an
    // error the backdrop is left as readLevFile() leaves it, path() stays, and the error goes on;
    // levelChanged() is emitted either way, since the walls may have changed.
    void load(const QString &path);

signals:
    void levelChanged();

private:
    LevelBackdrop m_backdrop;
    QString m_path;
};

} // namespace kinora
