#pragma once

#include <QString>

class QIODevice;
class QSaveFile;

namespace kinora {

// The checked steps of a save through QSaveFile. Two of Qt's ways of losing an error are closed
// here: a write that runs out of room part way stores fewer bytes and gives no reason, and the
// flush of the save file's buffer inside commit() may fail without commit() noticing, which
// would rename an incomplete (often empty) file over the old one. Every failure throws
// kinora::Error with the path and the operating system's reason ("No space left on device");
// the save file is then left uncommitted, so the old file stays as it was.

// Writes all of data to device, retrying what a short write left over.
void writeAll(QIODevice &device, const char *data, qint64 size, const QString &path);
// Writes out the buffer, has the system store the data, then commits.
void commitSave(QSaveFile &file, const QString &path);

} // namespace kinora
