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

QList<TForm1 *> TMainForm::DocumentWindows() const
{
    QList<TForm1 *> forms;
    for (QMdiSubWindow *sub : ClientArea->subWindowList(QMdiArea::CreationOrder))
        if (auto *form = qobject_cast<TForm1 *>(sub->widget()); form && !form->IsClosing())
            forms << form;
    return forms;
}

TForm1 *TMainForm::ActiveDocument() const
{
    const QList<TForm1 *> forms = DocumentWindows();
    for (QMdiSubWindow *sub : {ClientArea->activeSubWindow(), ClientArea->currentSubWindow(),
                               m_lastActive}) {
        if (!sub)
            continue;
        for (TForm1 *form : forms)
            if (form->parentWidget() == sub)
                return form;
    }
    return forms.isEmpty() ? nullptr : forms.constLast();
}

TForm1 *TMainForm::CreateDocumentWindow()
{
    auto *form = new TForm1(*this);
    auto *sub = ClientArea->addSubWindow(form);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setObjectName(QStringLiteral("Form1Window"));
    sub->setWindowIcon(QIcon(QStringLiteral(":/kinora/document.svg")));
    connect(sub, &QObject::destroyed, this, [this, sub] {
        if (m_lastActive == sub)
            m_lastActive = nullptr;
        MergeMenus();
    });
    // Creation runs with the window in place; a failing step is shown and the window stays, as
    // far as it got.
    RunCommand(m_context.Prompt, this, [form] { form->FormCreate(); });
    form->show();
    sub->resize(sub->sizeHint());
    sub->show();
    ClientArea->setActiveSubWindow(sub);
    m_lastActive = sub;
    SetToolbarState(true);
    MergeMenus();
    return form;
}

TForm1 *TMainForm::OpenNativeFile(const QString &path)
{
    TForm1 *form = CreateDocumentWindow();
    form->Document.FileName = path;
    RunCommand(m_context.Prompt, this, [this, form, &path] {
        ReadNativeFile(form->Document, path, Progress());
        MRU->Add(form->Document.FileName);
        form->setWindowTitle(form->Document.FileName);
    });
    SetToolbarState(true);
    form->Repaint();
    return form;
}

std::optional<QString> TMainForm::AskOpenFile(const QString &title, const QString &filter)
{
    return m_context.Prompt.OpenFileName(this, title, filter);
}

void TMainForm::New1Click()
{
    CreateDocumentWindow();
}

void TMainForm::Open1Click()
{
    if (const auto path = AskOpenFile(QStringLiteral("Open Kinora File"),
                                      QStringLiteral("Kinora Data File|*.knr|All Files|*.*")))
        OpenNativeFile(*path);
}

void TMainForm::Exit1Click()
{
    close();
}

void TMainForm::MRUMRUItemClick(const QString &path)
{
    if (QFileInfo(path).isFile())
        OpenNativeFile(path);
}

void TMainForm::CloseAll()
{
    QList<QMdiSubWindow *> windows = ClientArea->subWindowList(QMdiArea::CreationOrder);
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        auto *form = qobject_cast<TForm1 *>((*it)->widget());
        if (form && !form->IsClosing())
            (*it)->close();
    }
    SetToolbarState(!DocumentWindows().isEmpty());
}

void TMainForm::ForwardToDocument(const QString &command)
{
    if (TForm1 *form = ActiveDocument())
        form->Perform(command);
}

void TMainForm::ExplorerButton15Click()
{
    // The button latches by itself; the active document's grid switches.
    if (TForm1 *form = ActiveDocument())
        form->popGridOnClick();
}

void TMainForm::About1Click()
{
    m_context.Prompt.ExecDialog(m_context.AboutBox());
}

} // namespace kinora
