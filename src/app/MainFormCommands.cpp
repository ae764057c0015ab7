// The frame's commands that create document windows or act on the active one.
#include "app/KinoraContext.h"
#include "app/TExplorerButton.h"
#include "app/TForm1.h"
#include "app/TForm7.h"
#include "app/TMainForm.h"
#include "app/TMRUFileList.h"
#include "document/NativeFile.h"
#include "view/ui/CommandGuard.h"
#include "view/ui/UserPrompt.h"

#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace kinora {

// Oldest window first. Sub-windows holding another kind of widget are left out, as are forms
// already closing, which can stay in the area's list until they are deleted.
QList<TForm1 *> TMainForm::documentWindows() const
{
    QList<TForm1 *> forms;
    for (QMdiSubWindow *sub : clientArea->subWindowList(QMdiArea::CreationOrder))
        if (auto *form = qobject_cast<TForm1 *>(sub->widget()); form && !form->isClosing())
            forms << form;
    return forms;
}

// Tries the active, the current and the last active sub-window in turn, skipping null ones and
// those whose form is closing. If none fits, the newest document is taken: with A, B and C open
// and no candidate, C. Null only when no document is open.
TForm1 *TMainForm::activeDocument() const
{
    const QList<TForm1 *> forms = documentWindows();
    for (QMdiSubWindow *sub : {clientArea->activeSubWindow(), clientArea->currentSubWindow(),
                               m_lastActive}) {
        if (!sub)
            continue;
        for (TForm1 *form : forms)
            if (form->parentWidget() == sub)
                return form;
    }
    return forms.isEmpty() ? nullptr : forms.constLast();
}

TForm1 *TMainForm::createDocumentWindow()
{
    auto *form = new TForm1(*this);
    auto *sub = clientArea->addSubWindow(form);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setObjectName(QStringLiteral("Form1Window"));
    sub->setWindowIcon(QIcon(QStringLiteral(":/kinora/document.svg")));
    connect(sub, &QObject::destroyed, this, [this, sub] {
        // The sub-window is already being destroyed here, so its pointer may be compared but not
        // followed.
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

// Returns the new window even when reading fails, so a caller cannot take the result as a sign of
// success.
TForm1 *TMainForm::openNativeFile(const QString &path)
{
    TForm1 *form = createDocumentWindow();
    form->document.fileName = path;
    runCommand(m_context.prompt, this, [this, form, &path] {
        readNativeFile(form->document, path, progress());
        // Reached only when readNativeFile() returns normally; a read that throws adds nothing to
        // the list and leaves the title alone.
        mru->add(form->document.fileName);
        form->setWindowTitle(form->document.fileName);
    });
    setToolbarState(true);
    form->requestRepaint();
    return form;
}

std::optional<QString> TMainForm::askOpenFile(const QString &title, const QString &filter)
{
    return m_context.prompt.openFileName(this, title, filter);
}

void TMainForm::new1Click()
{
    createDocumentWindow();
}

void TMainForm::open1Click()
{
    if (const auto path = askOpenFile(QStringLiteral("Open Kinora File"),
                                      QStringLiteral("Kinora Data File|*.knr|All Files|*.*")))
        openNativeFile(*path);
}

void TMainForm::exit1Click()
{
    close();
}

void TMainForm::mrumruItemClick(const QString &path)
{
    // Checked first because openNativeFile() creates its window before it reads; a path that is no
    // longer a file opens nothing.
    if (QFileInfo(path).isFile())
        openNativeFile(path);
}

void TMainForm::closeAll()
{
    // Works on a copy of the list, from the newest window to the oldest, so closing does not
    // disturb the loop.
    QList<QMdiSubWindow *> windows = clientArea->subWindowList(QMdiArea::CreationOrder);
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        auto *form = qobject_cast<TForm1 *>((*it)->widget());
        if (form && !form->isClosing())
            (*it)->close();
    }
    // Computed from the documents that remain, since a window may refuse to close.
    setToolbarState(!documentWindows().isEmpty());
}

// Does nothing when no document is open.
void TMainForm::forwardToDocument(const QString &command)
{
    if (TForm1 *form = activeDocument())
        form->perform(command);
}

void TMainForm::explorerButton15Click()
{
    // The button latches by itself; the active document's grid switches.
    if (TForm1 *form = activeDocument())
        form->popGridOnClick();
}

void TMainForm::about1Click()
{
    m_context.prompt.execDialog(m_context.aboutBox());
}

} // namespace kinora
