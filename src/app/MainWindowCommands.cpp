// The frame's document windows and its file commands: each file it opens or imports comes up in
// a new document window.
#include "app/AboutDialog.h"
#include "app/ActionTips.h"
#include "app/DocumentWindow.h"
#include "app/EditorActions.h"
#include "app/FileFilters.h"
#include "app/KinoraContext.h"
#include "app/MainWindow.h"

#include "app/RecentFilesMenu.h"
#include "app/RecoveryKeeper.h"
#include "common/Error.h"
#include "common/TextLineReader.h"
#include "document/NativeFile.h"
#include "exchange/VueImport.h"
#include "exchange/VueReader.h"
#include "level/GobArchive.h"
#include "settings/SettingsStore.h"
#include "ui/CommandGuard.h"
#include "ui/HelpWindow.h"
#include "ui/UserPrompt.h"
#include "ui/exchange/VueExportDialog.h"
#include "ui/exchange/VueImportDialog.h"
#include "ui/level/GobEntryDialog.h"
#include "ui/settings/QtFormState.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QKeySequence>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <exception>

namespace kinora {

// Walks the MDI sub-windows in creation order and keeps those that hold a DocumentWindow not yet
// closing. A window on its way out is therefore never picked as active, counted for the toolbar or
// listed in the Window menu.
QList<DocumentWindow *> MainWindow::documentWindows() const
{
    QList<DocumentWindow *> windows;
    for (QMdiSubWindow *sub : m_clientArea->subWindowList(QMdiArea::CreationOrder))
        if (auto *window = qobject_cast<DocumentWindow *>(sub->widget());
            window && !window->isClosing())
            windows << window;
    return windows;
}

// Tries the active sub-window, then the current one, then m_lastActive, and takes the first that
// holds a live document window. The candidates are only compared by address with the parents of
// the windows from documentWindows(), so m_lastActive is not dereferenced here. When none matches,
// the newest window is taken; the result is null only when no document window is open.
DocumentWindow *MainWindow::activeDocument() const
{
    const QList<DocumentWindow *> windows = documentWindows();
    for (QMdiSubWindow *sub :
         {m_clientArea->activeSubWindow(), m_clientArea->currentSubWindow(), m_lastActive}) {
        if (!sub)
            continue;
        for (DocumentWindow *window : windows)
            if (window->parentWidget() == sub)
                return window;
    }
    return windows.isEmpty() ? nullptr : windows.constLast();
}

// Shared by New, Open and the imports. The sub-window takes ownership of the document window, so
// callers must not delete what they get back. The window is returned even when initialise()
// failed.
DocumentWindow *MainWindow::createDocumentWindow()
{
    auto *window = new DocumentWindow(*this);
    auto *sub = m_clientArea->addSubWindow(window);
    // Without this attribute, closing would only hide the sub-window: it would stay in the
    // sub-window list and the destroyed handler below would not run.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setObjectName(QStringLiteral("documentSubWindow"));
    sub->setWindowIcon(QIcon(QStringLiteral(":/kinora/document.svg")));
    // At this point `sub` is only an address to compare with, as its QMdiSubWindow part is already
    // gone. Clearing m_lastActive keeps a later sub-window at the same address from passing for
    // this one. The connection hangs on m_documentWatch and ends with that object.
    connect(sub, &QObject::destroyed, &m_documentWatch, [this, sub] {
        if (m_lastActive == sub)
            m_lastActive = nullptr;
        mergeMenus();
    });
    // Creation runs with the window in place; a failing step is shown and the window stays, as
    // far as it got.
    runCommand(m_context.prompt(), this, [window] { window->initialise(); });
    // The size and state the last closed window was left in, below the key it is stored under,
    // given while the sub-window is still hidden: showing it while another window is maximised
    // maximises it too, and a size set after that would shrink the maximised window instead of
    // setting the size it returns to.
    sub->resize(sub->sizeHint());
    // Run as a command of its own, so that a failure to restore the stored state is reported and
    // the window is still shown below.
    runCommand(m_context.prompt(), this, [this, window, sub] {
        QtFormState state(*sub, *window, QLatin1String(DocumentWindowStateName));
        restoreFormState(m_context.hive(), state, QString::fromLatin1(KinoraKey));
    });
    window->show();
    sub->show();
    m_clientArea->setActiveSubWindow(sub);
    // Set before mergeMenus(), which finds its document through activeDocument() and falls back on
    // this pointer when the area reports no active sub-window.
    m_lastActive = sub;
    setToolbarState(true);
    mergeMenus();
    if (m_recovery)
        m_recovery->watch(*window);
    return window;
}

DocumentWindow *MainWindow::openInNewWindow(PathDocument document, int current)
{
    DocumentWindow *window = createDocumentWindow();
    window->model().replacePath(std::move(document), current);
    window->showFileName();
    return window;
}

void MainWindow::offerRecovery()
{
    if (m_recovery)
        runCommand(m_context.prompt(), this, [this] { m_recovery->offerRecovery(); });
}

void MainWindow::warnOfDamage(DocumentWindow *window, const QString &damage)
{
    const QString name = QDir::toNativeSeparators(window->document().fileName);
    setStatusText(StatusPanel::Message,
                  QStringLiteral("Warning: %1 looks damaged: %2").arg(name, damage));
    UserPrompt &prompt = m_context.prompt();
    window->model().setFirstEditCheck([&prompt, window, name, damage] {
        return prompt.message(
                   window, QStringLiteral("Kinora"),
                   QStringLiteral("%1 looks damaged: %2.\nEdit it all the same?").arg(name, damage),
                   MessageIcon::Warning, MessageButtons::YesNo)
            == MessageAnswer::Yes;
    });
}

DocumentWindow *MainWindow::openInNewWindow(const QString &path, FileKind kind,
                                            const VueImportOptions &vueOptions)
{
    // The file is read before the window is made, so that the progress bar's paints during the
    // read do not paint the window empty first. What was read until a failure stays, as the
    // readers promise; the window shows it, and the failure is said once the window is there.
    PathDocument document;
    document.fileName = path;
    VueImportReport report;
    NativeReadReport nativeReport;
    std::exception_ptr failure;
    try {
        switch (kind) {
        case FileKind::Native:
            nativeReport = readNativeFile(document, path, progress());
            break;
        case FileKind::VueScript: {
            // The script may be an entry of a GOB archive ("ARCHIVE.GOB/ENTRY").
            const std::unique_ptr<TextPieces> text = openGameScript(path);
            try {
                report = readVueScript(document, *text, vueOptions);
            } catch (const TextLineError &e) {
                throw lineErrorOfFile(path, *text, e);
            }
            break;
        }
        case FileKind::OldNative:
            nativeReport = importOldNativeFile(document, path, progress());
            break;
        }
    } catch (...) {
        failure = std::current_exception();
    }
    DocumentWindow *window = createDocumentWindow();
    // Read from another format, the document has no file of its own: its name is its source.
    window->setFileNameIsSource(kind != FileKind::Native);
    const bool read = !failure
        || runCommand(m_context.prompt(), this, [&] { std::rethrow_exception(failure); });
    // The native formats have no header, so any file opens as a path; one that does not look
    // like one is said once now and asked about before the first edit.
    const QString damage
        = kind == FileKind::VueScript ? QString() : nativeFileDamage(document, nativeReport);
    // A native file stores no selection: its reader chose the last vertex.
    const int current = read && kind != FileKind::VueScript ? nativeReport.currentIndex : 0;
    window->model().replacePath(std::move(document), current);
    window->fitPath();
    if (read) {
        if (kind == FileKind::Native)
            addRecentFile(window->document().fileName);
        window->showFileName();
        window->restoreLevel();
    }
    if (read && !damage.isEmpty())
        warnOfDamage(window, damage);
    if (read && kind == FileKind::VueScript) {
        if (vueOptions.fold)
            m_context.remembered().vueExport.options.jointsOnce = report.jointsOnce;
        const QString summary = report.summary(vueOptions);
        if (report.approximatedFrames > 0 || report.framesNotReproduced > 0)
            m_context.prompt().message(this, QStringLiteral("Kinora"), summary,
                                       MessageIcon::Information, MessageButtons::Ok);
        else if (!summary.isEmpty())
            setStatusText(StatusPanel::Message, summary.section(QLatin1Char('\n'), 0, 0));
    }
    return window;
}

void MainWindow::importVueScript(const QString &path)
{
    std::vector<VueObject> objects;
    if (!runCommand(m_context.prompt(), this, [&] {
            const std::unique_ptr<TextPieces> text = openGameScript(path);
            try {
                objects = vueScriptObjects(*text);
            } catch (const TextLineError &e) {
                throw lineErrorOfFile(path, *text, e);
            }
        }))
        return;
    VueImportDialog dialog(m_context.prompt(), m_context.hive(), this);
    const std::optional<VueImportOptions> options = dialog.ask(path, objects);
    if (!options)
        return;
    DocumentWindow *window = openInNewWindow(path, FileKind::VueScript, *options);
    // The export proposes the object the path came from.
    if (!options->object.isEmpty())
        window->setExportObjectName(QString::fromLatin1(options->object));
    else if (objects.size() == 1)
        window->setExportObjectName(QString::fromLatin1(objects.front().name));
}

void MainWindow::importVueFromGob()
{
    const std::optional<QString> archivePath = m_context.prompt().openFileName(
        this, QStringLiteral("Import VUE from GOB"), QLatin1String(fileFilters::GobArchive));
    if (!archivePath)
        return;
    std::optional<QString> entry;
    runCommand(m_context.prompt(), this, [&] {
        const GobArchive archive(*archivePath);
        GobEntryDialog dialog(m_context.prompt(), this);
        entry
            = dialog.choose(archive, QStringLiteral(".VUE"), QStringLiteral("Import VUE from GOB"));
    });
    if (entry)
        importVueScript(*entry);
}

void MainWindow::askAndOpen(FileKind kind)
{
    QString title;
    const char *filter = fileFilters::Native;
    switch (kind) {
    case FileKind::Native:
        title = QStringLiteral("Open Kinora File");
        break;
    case FileKind::VueScript:
        title = QStringLiteral("Import VUE File");
        filter = fileFilters::VueScript;
        break;
    case FileKind::OldNative:
        title = QStringLiteral("Import Old KNR File");
        filter = fileFilters::OldNative;
        break;
    }
    const std::optional<QString> path
        = m_context.prompt().openFileName(this, title, QLatin1String(filter));
    if (!path)
        return;
    // A script takes the detour through the options dialog; the two native kinds open directly.
    if (kind == FileKind::VueScript)
        importVueScript(*path);
    else
        openInNewWindow(*path, kind);
}

void MainWindow::newDocument()
{
    createDocumentWindow();
}

void MainWindow::openLevelFromArchive()
{
    if (DocumentWindow *window = createDocumentWindow())
        window->importLevelFromGob();
}

void MainWindow::showManual()
{
    if (!m_helpWindow)
        m_helpWindow = new HelpWindow(this);
    m_helpWindow->showPage(
        manualPageFor(activeDocument() ? QStringLiteral("documentWindow") : objectName()));
}

void MainWindow::openDocument()
{
    askAndOpen(FileKind::Native);
}

void MainWindow::importVue()
{
    askAndOpen(FileKind::VueScript);
}

void MainWindow::importOldFile()
{
    askAndOpen(FileKind::OldNative);
}

void MainWindow::openRecentFile(const QString &path)
{
    // A path that is gone or names a directory is passed over without a message, and no window is
    // created.
    if (QFileInfo(path).isFile())
        openInNewWindow(path);
}

const RecentFileList &MainWindow::recentFiles() const
{
    // m_recentFiles is made in buildMenus(), which must have run before this or addRecentFile() is
    // called.
    return m_recentFiles->files();
}

void MainWindow::addRecentFile(const QString &path)
{
    m_recentFiles->add(path);
}

void MainWindow::exitProgram()
{
    // Goes through the frame's close event, so exiting here behaves like closing the frame by its
    // title bar.
    close();
}

// Closes the newest window first. The loop runs over its own copy of the list, so windows that
// leave the area don't disturb it. A window can refuse to close, which is why the toolbar state is
// taken from the windows left at the end.
void MainWindow::closeAllWindows()
{
    QList<QMdiSubWindow *> windows = m_clientArea->subWindowList(QMdiArea::CreationOrder);
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        auto *window = qobject_cast<DocumentWindow *>((*it)->widget());
        if (window && !window->isClosing())
            (*it)->close();
    }
    setToolbarState(!documentWindows().isEmpty());
}

void MainWindow::showAbout()
{
    m_context.prompt().execDialog(m_context.aboutBox());
}

void MainWindow::applyPreferences(const Preferences &preferences)
{
    if (m_recovery)
        m_recovery->setInterval(preferences.recoveryInterval);
    m_actions->applyCommandKeys(preferences.standardClipboardKeys);
}

} // namespace kinora
