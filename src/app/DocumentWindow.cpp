#include "app/DocumentWindow.h"

#include "app/KinoraContext.h"
#include "app/MainWindow.h"
#include "settings/ColourSettings.h"
#include "settings/SettingsStore.h"
#include "settings/ui/QtFormState.h"
#include "ui/CommandGuard.h"
#include "view/ui/ColourSchemeDialog.h"
#include "view/ui/DrawingSurface.h"
#include "ui/UserPrompt.h"

#include <QAction>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMenu>

namespace kinora {

DocumentWindow::DocumentWindow(MainWindow &frame)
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

UserPrompt &DocumentWindow::prompt()
{
    return m_frame.context().prompt;
}

void DocumentWindow::formCreate()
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
        ColourSchemeDialog &dialog = m_frame.context().colourDialog();
        dialog.workingColors = ColourValues::filled(0);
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

bool DocumentWindow::formCloseQuery()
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

void DocumentWindow::formClose()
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

void DocumentWindow::closeEvent(QCloseEvent *event)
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

void DocumentWindow::close1Click()
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->close();
    else
        close();
}

void DocumentWindow::closeAll1Click()
{
    m_frame.closeAll();
}

void DocumentWindow::mnuFileNewClick()
{
    m_frame.new1Click();
}

void DocumentWindow::mnuFileOpenClick()
{
    m_frame.open1Click();
}

void DocumentWindow::mnuFileExitClick()
{
    m_frame.exit1Click();
}

QAction *DocumentWindow::command(const QString &name) const
{
    return findChild<QAction *>(name);
}

bool DocumentWindow::hasMenuShortcut(const QKeyEvent &key) const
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

bool DocumentWindow::perform(const QString &name)
{
    QAction *action = command(name);
    if (!action || !action->isEnabled())
        return false;
    action->trigger();
    return true;
}

} // namespace kinora
