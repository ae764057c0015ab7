#pragma once

#include <QByteArray>
#include <QString>

namespace kinora {

// What an existing file holds, as far as the editor tells its files apart, judged by the bytes
// rather than the name: a save asks before it replaces anything but a path of its own.
enum class FileContent {
    NativePath, // a native path file, or an empty file
    VueScript, // a text with a "transform" frame line
    Level, // a LEV level ("LEV" its first word)
    GobArchive, // a GOB archive ("GOB" 0x0A)
    Other, // anything else, or a file that cannot be read
};

// The content of the file at path; a file that cannot be read counts as Other.
FileContent sniffFileContent(const QString &path);
// The same for the first bytes of a file; `size` is the whole file's size.
FileContent sniffFileContent(const QByteArray &head, qint64 size);
// The content said in a sentence's words: "a Kinora path", "a VUE script", "a LEV level",
// "a GOB archive", "not a Kinora path".
QString describeFileContent(FileContent content);

} // namespace kinora
