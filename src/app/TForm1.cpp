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

    buildControlPanel();
    buildSurface();
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(controlPanel);
    layout->addWidget(panel1, 1);
    buildMenus();
    buildEditing();
    resize(460, 324);
}

UserPrompt &TForm1::prompt()
{
    return m_frame.context().prompt;
}

void TForm1::formCreate()
{
    // 1. The view starts afresh.
    view = ViewState();
    view.resize(paintBox1->width(), paintBox1->height());
    syncScrollBars();
    // 2. The document.
    document.ready = true;
    document.modified = false;
    document.fileName = QString::fromLatin1(UntitledFileName);
    document.addMode = false;
    document.selectedIndex = 0;
    // 3. The level backdrop draws layer 0.
    backdrop.drawLayer = 0;
    // 4. The colours; on first use (or whenever the stored background equals the standard line
    // colour) the colour dialog asks for a scheme, starting from all black.
    loadColors();
    if (needsColourSelection(scheme.colors)) {
        TForm5 &dialog = m_frame.context().colourDialog();
        dialog.workingColors = ColorValues::filled(0);
        prompt().execDialog(dialog);
        loadColors();
    }
    // 5. The labels of the vertex grid.
    labelVertexRows();
    // 6. The colours take effect.
    applyColors();
    // 7. The empty vertex list.
    document.freeVertexList();
}

bool TForm1::formCloseQuery()
{
    if (!document.modified)
        return true;
    const MessageAnswer answer = prompt().message(
        this, QStringLiteral("Kinora"),
        QStringLiteral("Do you wish to save changes to ") + document.fileName + QLatin1Char('?'),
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

void TForm1::formClose()
{
    // 1. The window's state, below the key of its class.
    runCommand(prompt(), this, [this] {
        QWidget &window = parentWidget() ? *parentWidget() : *this;
        const QtFormState state(window, *this, QStringLiteral("TForm1"));
        saveFormState(m_frame.context().hive, state, QString::fromLatin1(KinoraKey));
    });
    // 2. and 3. The vertices and the level.
    document.freeVertexList();
    if (backdrop.levLoaded)
        freeLevelBackdrop(backdrop);
    // 4. The last document window takes the path toolbar with it.
    if (m_frame.documentWindows().size() == 1)
        m_frame.setToolbarState(false);
    m_closed = true;
}

void TForm1::closeEvent(QCloseEvent *event)
{
    if (m_closed || m_releasedWithFrame) {
        event->accept();
        return;
    }
    if (!formCloseQuery()) {
        event->ignore();
        return;
    }
    formClose();
    event->accept();
}

void TForm1::close1Click()
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->close();
    else
        close();
}

void TForm1::closeAll1Click()
{
    m_frame.closeAll();
}

void TForm1::mnuFileNewClick()
{
    m_frame.new1Click();
}

void TForm1::mnuFileOpenClick()
{
    m_frame.open1Click();
}

void TForm1::mnuFileExitClick()
{
    m_frame.exit1Click();
}

QAction *TForm1::command(const QString &name) const
{
    return findChild<QAction *>(name);
}

bool TForm1::hasMenuShortcut(const QKeyEvent &key) const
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

bool TForm1::perform(const QString &name)
{
    QAction *action = command(name);
    if (!action || !action->isEnabled())
        return false;
    action->trigger();
    return true;
}

} // namespace kinora
