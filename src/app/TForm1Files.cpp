// Saving a document window's path.
#include "app/TForm1.h"

#include "app/TMainForm.h"
#include "app/TMRUFileList.h"
#include "document/NativeFile.h"
#include "view/ui/CommandGuard.h"
#include "view/ui/UserPrompt.h"

#include <QFileInfo>

namespace kinora {

namespace {
const char *const NativeFilter = "Kinora Data File|*.knr|All Files|*.*";
}

bool TForm1::WriteDocument(const QString &path)
{
    // The native writer replaces the file atomically: after a failure the old file is intact.
    return kinora::RunCommand(Prompt(), this, [this, &path] {
        WriteNativeFile(Document, path, m_frame.Progress());
    });
}

bool TForm1::mnuFileSaveClick()
{
    // A new document has no file yet, and one imported from a VUE script must not replace the
    // script with a native file unasked: both are saved under a name the user chooses.
    if (Document.IsUntitled() || FileNameIsScript)
        return mnuFileSaveAsClick();
    if (!WriteDocument(Document.FileName))
        return false;
    Document.Modified = false;
    m_frame.MRU->Add(Document.FileName);
    return true;
}

bool TForm1::mnuFileSaveAsClick()
{
    const std::optional<QString> chosen = Prompt().SaveFileName(
        this, QStringLiteral("Save As"), QLatin1String(NativeFilter), Document.FileName);
    if (!chosen || chosen->isEmpty())
        return false;
    const QString name = *chosen;
    if (QFileInfo::exists(name)
        && Prompt().Message(this, QStringLiteral("Kinora"),
                            QStringLiteral("Do you wish to overwrite the specified file?"),
                            MessageIcon::None, MessageButtons::YesNo)
               != MessageAnswer::Yes)
        return false;
    // The name, the caption and the recent files change only once the file is complete.
    if (!WriteDocument(name))
        return false;
    Document.FileName = name;
    FileNameIsScript = false;
    setWindowTitle(name);
    Document.Modified = false;
    m_frame.MRU->Add(name);
    return true;
}

} // namespace kinora
