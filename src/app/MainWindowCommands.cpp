// The frame's commands that create document windows or act on the active one.
#include "app/KinoraContext.h"
#include "app/ToolbarButton.h"
#include "app/DocumentWindow.h"
#include "app/AboutDialog.h"
#include "app/MainWindow.h"
#include "app/RecentFilesMenu.h"
#include "document/NativeFile.h"
#include "ui/CommandGuard.h"
#include "ui/UserPrompt.h"

#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace kinora {

QList<DocumentWindow *> MainWindow::documentWindows() const
{
    QList<DocumentWindow *> forms;
    for (QMdiSubWindow *sub : clientArea->subWindowList(QMdiArea::CreationOrder))
        if (auto *form = qobject_cast<DocumentWindow *>(sub->widget()); form && !form->isClosing())
            forms << form;
    return forms;
}

DocumentWindow *MainWindow::activeDocument() const
{
    const QList<DocumentWindow *> forms = documentWindows();
    for (QMdiSubWindow *sub : {clientArea->activeSubWindow(), clientArea->currentSubWindow(),
                               m_lastActive}) {
        if (!sub)
            continue;
        for (DocumentWindow *form : forms)
            if (form->parentWidget() == sub)
                return form;
    }
    return forms.isEmpty() ? nullptr : forms.constLast();
}

DocumentWindow *MainWindow::createDocumentWindow()
{
    auto *form = new DocumentWindow(*this);
    auto *sub = clientArea->addSubWindow(form);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setObjectName(QStringLiteral("Form1Window"));
    sub->setWindowIcon(QIcon(QStringLiteral(":/kinora/document.svg")));
    connect(sub, &QObject::destroyed, this, [this, sub] {
        if (m_lastActive == sub)
            m_lastActive = nullptr;
        mergeMenus();
    });
    // Creation runs with the window in place; a failing step is shown and the window stays, as
    // far as it got.
    runCommand(m_context.prompt, this, [form] { form->formCreate(); });
    form->show();
    sub->resize(sub->sizeHint());
    sub->show();
    clientArea->setActiveSubWindow(sub);
    m_lastActive = sub;
    setToolbarState(true);
    mergeMenus();
    return form;
}

DocumentWindow *MainWindow::openNativeFile(const QString &path)
{
    DocumentWindow *form = createDocumentWindow();
    form->document.fileName = path;
    runCommand(m_context.prompt, this, [this, form, &path] {
        readNativeFile(form->document, path, progress());
        mru->add(form->document.fileName);
        form->setWindowTitle(form->document.fileName);
    });
    setToolbarState(true);
    form->requestRepaint();
    return form;
}

std::optional<QString> MainWindow::askOpenFile(const QString &title, const QString &filter)
{
    return m_context.prompt.openFileName(this, title, filter);
}

void MainWindow::new1Click()
{
    createDocumentWindow();
}

void MainWindow::open1Click()
{
    if (const auto path = askOpenFile(QStringLiteral("Open Kinora File"),
                                      QStringLiteral("Kinora Data File|*.knr|All Files|*.*")))
        openNativeFile(*path);
}

void MainWindow::exit1Click()
{
    close();
}

void MainWindow::mrumruItemClick(const QString &path)
{
    if (QFileInfo(path).isFile())
        openNativeFile(path);
}

void MainWindow::closeAll()
{
    QList<QMdiSubWindow *> windows = clientArea->subWindowList(QMdiArea::CreationOrder);
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        auto *form = qobject_cast<DocumentWindow *>((*it)->widget());
        if (form && !form->isClosing())
            (*it)->close();
    }
    setToolbarState(!documentWindows().isEmpty());
}

void MainWindow::forwardToDocument(const QString &command)
{
    if (DocumentWindow *form = activeDocument())
        form->perform(command);
}

void MainWindow::explorerButton15Click()
{
    // The button latches by itself; the active document's grid switches.
    if (DocumentWindow *form = activeDocument())
        form->popGridOnClick();
}

void MainWindow::about1Click()
{
    m_context.prompt.execDialog(m_context.aboutBox());
}

} // namespace kinora
