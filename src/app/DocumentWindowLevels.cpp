// The level backdrop of a document window read from game archives, and the level and layer each
// path is remembered with.
#include "app/DocumentWindow.h"

#include "app/FileFilters.h"
#include "app/KinoraContext.h"
#include "app/MainWindow.h"
#include "common/Error.h"
#include "level/GobArchive.h"
#include "settings/LevelMemory.h"
#include "ui/CommandGuard.h"
#include "ui/UserPrompt.h"
#include "ui/level/GobEntryDialog.h"
#include "ui/view/TopViewWidget.h"

#include <QDir>

#include <algorithm>

namespace kinora {

// The level is remembered only after runCommand() returns true, so a cancelled dialog or a failed
// load leaves the stored entry for this path as it was.
void DocumentWindow::importLevel()
{
    const std::optional<QString> path = prompt().openFileNameAt(
        this, QStringLiteral("Open"), QString::fromLatin1(fileFilters::Level),
        fileFilters::LevelFilterIndex);
    if (!path)
        return;
    if (runCommand(prompt(), this, [&] { loadLevel(*path); }))
        rememberLevel();
}

// Works in two guarded steps: the first opens the archive and asks for an entry, the second loads
// that entry just as importLevel() loads a file. The archive object is gone by the second step, so
// loadLevel() has only the string in entry to go by.
void DocumentWindow::importLevelFromGob()
{
    const std::optional<QString> archivePath = prompt().openFileName(
        this, QStringLiteral("Import LEV from GOB"), QLatin1String(fileFilters::GobArchive));
    if (!archivePath)
        return;
    std::optional<QString> entry;
    if (!runCommand(prompt(), this, [&] {
            const GobArchive archive(*archivePath);
            GobEntryDialog dialog(prompt(), this);
            entry = dialog.choose(archive, QStringLiteral(".LEV"),
                                  QStringLiteral("Import LEV from GOB"));
        }))
        return;
    if (!entry)
        return;
    if (runCommand(prompt(), this, [&] { loadLevel(*entry); }))
        rememberLevel();
}

// A load that throws skips both the signal and the fit. The import commands call this inside
// runCommand(), while restoreLevel() catches Error itself.
void DocumentWindow::loadLevel(const QString &path)
{
    m_level.load(path);
    emit commandStateChanged();
    // A level loaded beside an empty path is shown whole.
    if (document().isEmpty())
        fitLevel();
}

void DocumentWindow::levelChanged()
{
    // The top view follows the level by itself.
    heightViewsFollowLevel();
    requestRepaint();
}

// Writes the level, its draw layer and the object model as one entry under the document's file
// name, so choosing just a model also stores the present level and layer. An untitled document has
// no name to store under and is passed over.
void DocumentWindow::rememberLevel()
{
    const QString &path = document().fileName;
    if ((m_level.path().isEmpty() && m_objectModelPath.isEmpty()) || document().isUntitled()
        || path.isEmpty())
        return;
    runCommand(prompt(), this, [&] {
        RegistryHive &hive = m_frame.context().hive();
        LevelMemory memory;
        // Loaded first, so that the new entry is added to what the hive already holds before
        // save() writes it back.
        memory.load(hive);
        memory.remember(path, {m_level.path(), m_level.backdrop().drawLayer, m_objectModelPath});
        memory.save(hive);
    });
}

// Model and level are restored independently: a model that cannot be read leaves a status message,
// and the level is still tried.
void DocumentWindow::restoreLevel()
{
    const QString &path = document().fileName;
    if (document().isUntitled() || path.isEmpty())
        return;
    LevelMemory memory;
    memory.load(m_frame.context().hive());
    const std::optional<RememberedLevel> level = memory.find(path);
    if (!level)
        return;
    if (!level->model.isEmpty()) {
        try {
            loadObjectModel(level->model);
        } catch (const Error &e) {
            m_frame.setStatusText(StatusPanel::Message,
                                  QStringLiteral("The object model %1 of this path could not "
                                                 "be read: %2")
                                      .arg(QDir::toNativeSeparators(level->model), e.message()));
        }
    }
    if (level->level.isEmpty())
        return;
    try {
        loadLevel(level->level);
    } catch (const Error &e) {
        // Not worth an error box: the path itself opened.
        m_frame.setStatusText(StatusPanel::Message,
                              QStringLiteral("The level %1 of this path could not be read: %2")
                                  .arg(QDir::toNativeSeparators(level->level), e.message()));
        return;
    }
    // A layer the level has comes back as it was; any other is held within -4 ... +4.
    const std::vector<std::int32_t> layers = sectorLayers(m_level.backdrop());
    // The binary search needs the layers in ascending order. With layers -6, 0 and 2, a remembered
    // -6 is kept, a remembered 7 is not found and becomes 4, and a remembered 1 stays 1.
    setDrawLayer(std::ranges::binary_search(layers, level->layer)
                     ? level->layer
                     : std::clamp(level->layer, -4, 4));
}

} // namespace kinora
