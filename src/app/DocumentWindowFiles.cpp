// Saving a document window's path.
#include "app/DocumentWindow.h"

#include "app/FileFilters.h"
#include "app/MainWindow.h"
#include "document/NativeFile.h"
#include "ui/CommandGuard.h"
#include "ui/UserPrompt.h"

#include <QFileInfo>

namespace kinora {

bool DocumentWindow::writeDocument(const QString &path)
{
    // The native writer replaces the file atomically: after a failure the old file is intact.
    return kinora::runCommand(
        prompt(), this, [this, &path] { writeNativeFile(document(), path, m_frame.progress()); });
}

bool DocumentWindow::save()
{
    // A new document has no file yet, and one imported from a VUE script must not replace the
    // script with a native file unasked: both are saved under a name the user chooses.
    if (document().isUntitled() || m_fileNameIsScript)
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
        this, QStringLiteral("Save As"), QLatin1String(fileFilters::Native), document().fileName);
    if (!chosen || chosen->isEmpty())
        return false;
    const QString &name = *chosen;
    if (QFileInfo::exists(name)
        && prompt().message(this, QStringLiteral("Kinora"),
                            QStringLiteral("Do you wish to overwrite the specified file?"),
                            MessageIcon::None, MessageButtons::YesNo)
            != MessageAnswer::Yes)
        return false;
    // The name, the caption and the recent files change only once the file is complete.
    if (!writeDocument(name))
        return false;
    m_model->setFileName(name);
    m_fileNameIsScript = false;
    setWindowTitle(name);
    rememberLevel();
    m_model->setModified(false);
    m_frame.addRecentFile(name);
    return true;
}

} // namespace kinora
