// Saving a document window's path.
#include "app/DocumentWindow.h"

#include "app/FileFilters.h"
#include "app/MainWindow.h"
#include "document/FileContent.h"
#include "document/NativeFile.h"
#include "level/GobArchive.h"
#include "ui/CommandGuard.h"
#include "ui/UserPrompt.h"

#include <QDir>
#include <QFileInfo>

namespace kinora {

namespace {

// The question before a save replaces an existing file, in the words of what the file holds;
// a file that is no path of ours, or the source the document was imported from, is replaced
// only on an explicit Yes.
bool mayReplace(UserPrompt &prompt, QWidget *parent, const QString &path, bool isSource)
{
    const QString name = QFileInfo(path).fileName();
    const FileContent content = sniffFileContent(path);
    QString text;
    MessageButtons buttons = MessageButtons::YesNoDefaultNo;
    if (isSource && (content == FileContent::NativePath || content == FileContent::Other))
        text = QStringLiteral("%1 is the file this path was imported from. Replace it with a "
                              "Kinora path?")
                   .arg(name);
    else if (content != FileContent::NativePath)
        text = QStringLiteral("%1 is %2. Replace it with a Kinora path?")
                   .arg(name, describeFileContent(content));
    else {
        text = QStringLiteral("%1 already exists. Do you wish to overwrite it?").arg(name);
        buttons = MessageButtons::YesNo;
    }
    return prompt.message(parent, QStringLiteral("Kinora"), text, MessageIcon::Warning, buttons)
        == MessageAnswer::Yes;
}

} // namespace

void DocumentWindow::setFileNameIsSource(bool isSource)
{
    m_fileNameIsSource = isSource;
    showFileName();
}

void DocumentWindow::showFileName()
{
    // Shown with the system's separators; the document keeps the name as stored.
    const QString shown = QDir::toNativeSeparators(document().fileName);
    setWindowTitle(m_fileNameIsSource ? shown + QStringLiteral(" (imported)") : shown);
}

QString DocumentWindow::proposedSaveName() const
{
    const QString &source = document().fileName;
    if (!m_fileNameIsSource)
        return source;
    // An entry of an archive is no folder to write in: the path goes beside the archive.
    if (const std::optional<GobEntryPath> entry = findGobEntryPath(source))
        return QFileInfo(entry->archive)
            .absoluteDir()
            .filePath(QFileInfo(entry->entry).completeBaseName() + QStringLiteral(".knr"));
    const QFileInfo file(source);
    return file.absoluteDir().filePath(file.completeBaseName() + QStringLiteral(".knr"));
}

bool DocumentWindow::writeDocument(const QString &path)
{
    // The native writer replaces the file atomically: after a failure the old file is intact.
    return kinora::runCommand(
        prompt(), this, [this, &path] { writeNativeFile(document(), path, m_frame.progress()); });
}

bool DocumentWindow::save()
{
    // A new document has no file yet, and an imported one has only its source, which must not
    // be replaced unasked: both are saved under a name the user chooses.
    if (document().isUntitled() || m_fileNameIsSource)
        return saveAs();
    if (!writeDocument(document().fileName))
        return false;
    m_model->setModified(false);
    m_frame.addRecentFile(document().fileName);
    return true;
}

bool DocumentWindow::saveAs()
{
    const std::optional<QString> chosen = prompt().saveFileName(
        this, QStringLiteral("Save As"), QLatin1String(fileFilters::Native), proposedSaveName());
    if (!chosen || chosen->isEmpty())
        return false;
    const QString &name = *chosen;
    const bool isSource = m_fileNameIsSource
        && QFileInfo(name).absoluteFilePath() == QFileInfo(document().fileName).absoluteFilePath();
    if (QFileInfo::exists(name) && !mayReplace(prompt(), this, name, isSource))
        return false;
    // The name, the caption and the recent files change only once the file is complete.
    if (!writeDocument(name))
        return false;
    m_model->setFileName(name);
    setFileNameIsSource(false);
    rememberLevel();
    m_model->setModified(false);
    m_frame.addRecentFile(name);
    return true;
}

} // namespace kinora
