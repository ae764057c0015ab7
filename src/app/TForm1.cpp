#include "app/TForm1.h"

#include "app/KinoraContext.h"
#include "app/TMainForm.h"
#include "settings/ColorSettings.h"
#include "settings/SettingsStore.h"
#include "settings/ui/QtFormState.h"
#include "view/ui/CommandGuard.h"
#include "view/ui/TForm5.h"
#include "view/ui/TPaintBox.h"
#include "view/ui/UserPrompt.h"

#include <QAction>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMenu>

namespace kinora {

TForm1::TForm1(TMainForm &frame)
    : QWidget(nullptr)
    , m_frame(frame)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString::fromLatin1(UntitledFileName));
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    setAttribute(Qt::WA_DeleteOnClose, false);

    BuildControlPanel();
    BuildSurface();
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ControlPanel);
    layout->addWidget(Panel1, 1);
    BuildMenus();
    BuildEditing();
    resize(460, 324);
}

UserPrompt &TForm1::Prompt()
{
    return m_frame.Context().Prompt;
}

void TForm1::FormCreate()
{
    // 1. The view starts afresh.
    View = ViewState();
    View.Resize(PaintBox1->width(), PaintBox1->height());
    SyncScrollBars();
    // 2. The document.
    Document.Ready = true;
    Document.Modified = false;
    Document.FileName = QString::fromLatin1(UntitledFileName);
    Document.AddMode = false;
    Document.SelectedIndex = 0;
    // 3. The level backdrop draws layer 0.
    Backdrop.DrawLayer = 0;
    // 4. The colours; on first use (or whenever the stored background equals the standard line
    // colour) the colour dialog asks for a scheme, starting from all black.
    LoadColors();
    if (NeedsColourSelection(Scheme.Colors)) {
        TForm5 &dialog = m_frame.Context().ColourDialog();
        dialog.WorkingColors = ColorValues::Filled(0);
        Prompt().ExecDialog(dialog);
        LoadColors();
    }
    // 5. The labels of the vertex grid.
    LabelVertexRows();
    // 6. The colours take effect.
    ApplyColors();
    // 7. The empty vertex list.
    Document.FreeVertexList();
}

bool TForm1::FormCloseQuery()
{
    if (!Document.Modified)
        return true;
    const MessageAnswer answer = Prompt().Message(
        this, QStringLiteral("Kinora"),
        QStringLiteral("Do you wish to save changes to ") + Document.FileName + QLatin1Char('?'),
        MessageIcon::Warning, MessageButtons::YesNoCancel);
    switch (answer) {
    case MessageAnswer::Yes:
        // A save that is cancelled or fails keeps the window, and the document, open.
        return mnuFileSaveClick();
    case MessageAnswer::No:
        return true;
    default:
        return false;
    }
}

void TForm1::FormClose()
{
    // 1. The window's state, below the key of its class.
    RunCommand(Prompt(), this, [this] {
        QWidget &window = parentWidget() ? *parentWidget() : *this;
        const QtFormState state(window, *this, QStringLiteral("TForm1"));
        SaveFormState(m_frame.Context().Hive, state, QString::fromLatin1(KinoraKey));
    });
    // 2. and 3. The vertices and the level.
    Document.FreeVertexList();
    if (Backdrop.LEVLoaded)
        FreeLevelBackdrop(Backdrop);
    // 4. The last document window takes the path toolbar with it.
    if (m_frame.DocumentWindows().size() == 1)
        m_frame.SetToolbarState(false);
    m_closed = true;
}

void TForm1::closeEvent(QCloseEvent *event)
{
    if (m_closed || m_releasedWithFrame) {
        event->accept();
        return;
    }
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
}

void TForm1::Close1Click()
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->close();
    else
        close();
}

void TForm1::CloseAll1Click()
{
    m_frame.CloseAll();
}

void TForm1::mnuFileNewClick()
{
    m_frame.New1Click();
}

void TForm1::mnuFileOpenClick()
{
    m_frame.Open1Click();
}

void TForm1::mnuFileExitClick()
{
    m_frame.Exit1Click();
}

QAction *TForm1::Command(const QString &name) const
{
    return findChild<QAction *>(name);
}

bool TForm1::HasMenuShortcut(const QKeyEvent &key) const
{
    const QKeySequence pressed(key.keyCombination());
    for (const QMenu *menu : {mnuFile, mnuView, mnuVUE, mnuLEV}) {
        for (const QAction *action : menu->findChildren<QAction *>()) {
            if (action->isEnabled() && !action->shortcut().isEmpty()
                && action->shortcut() == pressed)
                return true;
        }
    }
    return false;
}

bool TForm1::Perform(const QString &name)
{
    QAction *action = Command(name);
    if (!action || !action->isEnabled())
        return false;
    action->trigger();
    return true;
}

} // namespace kinora
