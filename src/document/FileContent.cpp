#include "document/FileContent.h"

#include "document/NativeFile.h"

#include <QFile>

namespace kinora {

namespace {

// Enough of a script or level to reach its first frame line or its first word.
constexpr qint64 HeadSize = qint64(64) * 1024;

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

// The first word of each line of the text, until visit returns true.
template<typename Visit> bool anyLineStart(const QByteArray &text, Visit visit)
{
    qsizetype at = 0;
    while (at < text.size()) {
        qsizetype end = text.indexOf('\n', at);
        if (end < 0)
            end = text.size();
        qsizetype start = at;
        while (start < end && isBlank(text[start]))
            ++start;
        qsizetype wordEnd = start;
        while (wordEnd < end && !isBlank(text[wordEnd]))
            ++wordEnd;
        if (wordEnd > start && visit(QByteArrayView(text).sliced(start, wordEnd - start)))
            return true;
        at = end + 1;
    }
    return false;
}

bool looksLikeText(const QByteArray &head)
{
    for (const char c : head) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == 0 || (byte < 0x20 && !isBlank(c)))
            return false;
    }
    return true;
}

} // namespace

FileContent sniffFileContent(const QByteArray &head, qint64 size)
{
    if (size == 0)
        return FileContent::NativePath;
    if (head.startsWith(QByteArray("GOB\x0A", 4)))
        return FileContent::GobArchive;
    if (looksLikeText(head)) {
        // A level's first word that is no comment is "LEV".
        bool level = false;
        anyLineStart(head, [&level](QByteArrayView word) {
            if (word.startsWith('#'))
                return false;
            level = word == "LEV";
            return true;
        });
        if (level)
            return FileContent::Level;
        if (anyLineStart(head, [](QByteArrayView word) { return word == "transform"; }))
            return FileContent::VueScript;
        return FileContent::Other;
    }
    return size % NativeRecordSize == 0 ? FileContent::NativePath : FileContent::Other;
}

FileContent sniffFileContent(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return FileContent::Other;
    const qint64 size = file.size();
    const FileContent content = sniffFileContent(file.read(HeadSize), size);
    if (content != FileContent::NativePath || size == 0)
        return content;
    // Records of plausible values: a file that merely has the size of whole records is not
    // taken for a path.
    PathDocument document;
    try {
        const NativeReadReport report = readNativeFile(document, path);
        return nativeFileDamage(document, report).isEmpty() ? FileContent::NativePath
                                                            : FileContent::Other;
    } catch (const std::exception &) {
        return FileContent::Other;
    }
}

QString describeFileContent(FileContent content)
{
    switch (content) {
    case FileContent::NativePath:
        return QStringLiteral("a Kinora path");
    case FileContent::VueScript:
        return QStringLiteral("a VUE script");
    case FileContent::Level:
        return QStringLiteral("a LEV level");
    case FileContent::GobArchive:
        return QStringLiteral("a GOB archive");
    case FileContent::Other:
        break;
    }
    return QStringLiteral("not a Kinora path");
}

} // namespace kinora
