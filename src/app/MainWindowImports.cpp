// The frame's import commands: a VUE script or an older native file, each in a new document
// window, and the frame's toolbars shown and hidden from the document windows' View menu.
#include "app/KinoraContext.h"
#include "app/DocumentWindow.h"
#include "app/MainWindow.h"
#include "document/NativeFile.h"
#include "exchange/VueReader.h"
#include "ui/CommandGuard.h"

#include <QAction>
#include <QFrame>

namespace kinora {

void MainWindow::importVuE1Click()
{
    const std::optional<QString> path
        = askOpenFile(QStringLiteral("Import VUE File"),
                      QStringLiteral("3DStudio VUE Animation Script|*.vue|All Files|*.*"));
    if (!path)
        return;
    DocumentWindow *form = createDocumentWindow();
    form->document.fileName = *path;
    // The document names the script it came from: Save asks for a native file name instead.
    form->fileNameIsScript = true;
    const bool read
        = runCommand(m_context.prompt, this, [&] { readVueFile(form->document, *path); });
    if (read) {
        form->setWindowTitle(form->document.fileName);
        setToolbarState(true);
    }
    form->requestRepaint();
}

void MainWindow::importOldKinoraFile1Click()
{
    const std::optional<QString> path
        = askOpenFile(QStringLiteral("Import Old KNR File"),
                      QStringLiteral("Kinora BETA 2.5 and Earlier Data File|*.knr|All Files|*.*"));
    if (!path)
        return;
    DocumentWindow *form = createDocumentWindow();
    form->document.fileName = *path;
    const bool read = runCommand(m_context.prompt, this,
                                 [&] { importOldNativeFile(form->document, *path, progress()); });
    if (read) {
        form->setWindowTitle(form->document.fileName);
        setToolbarState(true);
    }
    form->requestRepaint();
}

void MainWindow::showStandardToolbar(bool shown)
{
    standardPanel->setVisible(shown);
}

void MainWindow::showVueToolbar(bool shown)
{
    m_vueToolbarWanted = shown;
    setToolbarState(!documentWindows().isEmpty());
}

bool MainWindow::standardToolbarShown() const
{
    return !standardPanel->isHidden();
}

bool MainWindow::vueToolbarShown() const
{
    return m_vueToolbarWanted;
}

} // namespace kinora
