// The object's model of a document window: chosen from a file or an archive, drawn at the
// preview's frame and remembered with the path beside its level.
#include "app/DocumentWindow.h"

#include "app/FileFilters.h"
#include "app/KinoraContext.h"
#include "app/MainWindow.h"
#include "level/GobArchive.h"
#include "ui/CommandGuard.h"
#include "ui/UserPrompt.h"
#include "ui/level/GobEntryDialog.h"
#include "ui/view/SideViewWidget.h"
#include "ui/view/ThreeDViewWindow.h"
#include "ui/view/TopViewWidget.h"

#include <QFileInfo>

namespace kinora {

void DocumentWindow::chooseObjectModel()
{
    const QString title = QString::fromUtf8("Object Model");
    const std::optional<QString> file
        = prompt().openFileName(this, title, QLatin1String(fileFilters::ObjectModel));
    if (!file)
        return;
    // Starts as the chosen file. For an archive the dialog's answer replaces it, and an empty
    // answer ends the command below without loading or remembering anything.
    std::optional<QString> path = file;
    // Only the text after the last dot counts, in any case, so both MODELS.GOB and a.b.gob are
    // opened as archives.
    if (QFileInfo(*file).suffix().compare(QLatin1String("gob"), Qt::CaseInsensitive) == 0) {
        if (!runCommand(prompt(), this, [&] {
                const GobArchive archive(*file);
                GobEntryDialog dialog(prompt(), this);
                path = dialog.choose(archive, QStringLiteral(".3DO"), title);
            }))
            return;
    }
    if (!path)
        return;
    if (runCommand(prompt(), this, [&] { loadObjectModel(*path); }))
        rememberLevel();
}

void DocumentWindow::loadObjectModel(const QString &path)
{
    // Read into a local first: if reading throws, the previous model, its path and the views stay
    // as they were.
    ObjectModel model = readObjectModelFile(path);
    m_objectModel = std::move(model);
    m_objectModelPath = path;
    // The views get the address of the member's model, not of the local one, which ends with this
    // method.
    m_threeDView->setModel(&*m_objectModel);
    m_sideView->setModel(&*m_objectModel);
    m_topView->setObjectModel(&*m_objectModel);
    requestRepaint();
}

} // namespace kinora
