// The frame's document windows and its file commands: each file it opens or imports comes up in
// a new document window.
#include "app/AboutDialog.h"
#include "app/DocumentWindow.h"
#include "app/FileFilters.h"
#include "app/KinoraContext.h"
#include "app/MainWindow.h"
#include "app/RecentFilesMenu.h"
#include "document/NativeFile.h"
#include "exchange/VueReader.h"
#include "settings/SettingsStore.h"
#include "settings/ui/QtFormState.h"
#include "ui/CommandGuard.h"
#include "ui/UserPrompt.h"

#include <QFileInfo>
#include <QIcon>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace kinora {

QList<DocumentWindow *> MainWindow::documentWindows() const
{
    QList<DocumentWindow *> windows;
    for (QMdiSubWindow *sub : m_clientArea->subWindowList(QMdiArea::CreationOrder))
        if (auto *window = qobject_cast<DocumentWindow *>(sub->widget());
            window && !window->isClosing())
            windows << window;
    return windows;
}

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

DocumentWindow *MainWindow::createDocumentWindow()
{
    auto *window = new DocumentWindow(*this);
    auto *sub = m_clientArea->addSubWindow(window);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setObjectName(QStringLiteral("documentSubWindow"));
    sub->setWindowIcon(QIcon(QStringLiteral(":/kinora/document.svg")));
    connect(sub, &QObject::destroyed, &m_documentWatch, [this, sub] {
        if (m_lastActive == sub)
            m_lastActive = nullptr;
        mergeMenus();
    });
    // Creation runs with the window in place; a failing step is shown and the window stays, as
    // far as it got.
    runCommand(m_context.prompt(), this, [window] { window->initialise(); });
    window->show();
    sub->resize(sub->sizeHint());
    // The size and state the last closed window was left in, below the key it is stored under.
    runCommand(m_context.prompt(), this, [this, window, sub] {
        QtFormState state(*sub, *window, QStringLiteral("TForm1"));
        restoreFormState(m_context.hive(), state, QString::fromLatin1(KinoraKey));
    });
    sub->show();
    m_clientArea->setActiveSubWindow(sub);
    m_lastActive = sub;
    setToolbarState(true);
    mergeMenus();
    return window;
}

DocumentWindow *MainWindow::openInNewWindow(const QString &path, FileKind kind)
{
    DocumentWindow *window = createDocumentWindow();
    window->setFileNameIsScript(kind == FileKind::VueScript);
    // The file is read beside the window's document and handed over whole, also after a failed
    // read: what was read until then stays, as the readers promise, and the window shows it.
    PathDocument document = window->document();
    document.fileName = path;
    const bool read = runCommand(m_context.prompt(), this, [this, kind, &document, &path] {
        switch (kind) {
        case FileKind::Native:
            readNativeFile(document, path, progress());
            break;
        case FileKind::VueScript:
            readVueFile(document, path);
            break;
        case FileKind::OldNative:
            importOldNativeFile(document, path, progress());
            break;
        }
    });
    window->model().edit([&document](PathDocument &shown) { shown = std::move(document); });
    window->fitPath();
    if (read) {
        if (kind == FileKind::Native)
            addRecentFile(window->document().fileName);
        window->setWindowTitle(window->document().fileName);
    }
    return window;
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
    if (const std::optional<QString> path
        = m_context.prompt().openFileName(this, title, QLatin1String(filter)))
        openInNewWindow(*path, kind);
}

void MainWindow::newDocument()
{
    createDocumentWindow();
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
    if (QFileInfo(path).isFile())
        openInNewWindow(path);
}

const RecentFileList &MainWindow::recentFiles() const
{
    return m_recentFiles->files();
}

void MainWindow::addRecentFile(const QString &path)
{
    m_recentFiles->add(path);
}

void MainWindow::exitProgram()
{
    close();
}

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

} // namespace kinora
