// The frame's import commands: a VUE script or an older native file, each in a new document
// window, and the frame's toolbars shown and hidden from the document windows' View menu.
#include "app/KinoraContext.h"
#include "app/TForm1.h"
#include "app/TMainForm.h"
#include "document/NativeFile.h"
#include "exchange/VueReader.h"
#include "view/ui/CommandGuard.h"

#include <QAction>
#include <QFrame>

namespace kinora {

void TMainForm::ImportVUE1Click()
{
    const std::optional<QString> path
        = AskOpenFile(QStringLiteral("Import VUE File"),
                      QStringLiteral("3DStudio VUE Animation Script|*.vue|All Files|*.*"));
    if (!path)
        return;
    TForm1 *form = CreateDocumentWindow();
    form->Document.FileName = *path;
    // The document names the script it came from: Save asks for a native file name instead.
    form->FileNameIsScript = true;
    const bool read
        = RunCommand(m_context.Prompt, this, [&] { ReadVUEFile(form->Document, *path); });
    if (read) {
        form->setWindowTitle(form->Document.FileName);
        SetToolbarState(true);
    }
    form->Repaint();
}

void TMainForm::ImportOldKinoraFile1Click()
{
    const std::optional<QString> path
        = AskOpenFile(QStringLiteral("Import Old KNR File"),
                      QStringLiteral("Kinora BETA 2.5 and Earlier Data File|*.knr|All Files|*.*"));
    if (!path)
        return;
    TForm1 *form = CreateDocumentWindow();
    form->Document.FileName = *path;
    const bool read = RunCommand(m_context.Prompt, this,
                                 [&] { ImportOldNativeFile(form->Document, *path, Progress()); });
    if (read) {
        form->setWindowTitle(form->Document.FileName);
        SetToolbarState(true);
    }
    form->Repaint();
}

void TMainForm::ShowStandardToolbar(bool shown)
{
    StandardPanel->setVisible(shown);
}

void TMainForm::ShowVUEToolbar(bool shown)
{
    m_vueToolbarWanted = shown;
    SetToolbarState(!DocumentWindows().isEmpty());
}

bool TMainForm::StandardToolbarShown() const
{
    return !StandardPanel->isHidden();
}

bool TMainForm::VUEToolbarShown() const
{
    return m_vueToolbarWanted;
}

} // namespace kinora
