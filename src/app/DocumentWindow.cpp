#include "app/DocumentWindow.h"

#include "app/EditorActions.h"
#include "app/KinoraContext.h"
#include "app/MainWindow.h"
#include "settings/ColourSettings.h"
#include "settings/DefaultColours.h"
#include "settings/SettingsStore.h"
#include "ui/CommandGuard.h"
#include "ui/UserPrompt.h"
#include "ui/settings/QtFormState.h"
#include "ui/view/ColourSchemeDialog.h"
#include "ui/view/DrawingSurface.h"

#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMenu>
#include <QSplitter>

namespace kinora {

DocumentWindow::DocumentWindow(MainWindow &frame)
    : QWidget(nullptr)
    , m_frame(frame)
    , m_model(std::make_unique<DocumentModel>())
{
    setObjectName(QStringLiteral("documentWindow"));
    setWindowTitle(QString::fromLatin1(UntitledFileName));
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    setAttribute(Qt::WA_DeleteOnClose, false);

    buildVertexPanel();
    buildSurface();
    buildHeights();
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_vertexPanel);
    layout->addWidget(m_heightSplitter, 1);
    buildEditing();
    connectCommands();
    followTyping();
    connect(&m_level, &LevelModel::levelChanged, this, &DocumentWindow::levelChanged);
    resize(460, 324);
}

UserPrompt &DocumentWindow::prompt()
{
    return m_frame.context().prompt();
}

void DocumentWindow::initialise()
{
    m_view = ViewState();
    m_view.resize(m_surface->width(), m_surface->height());
    syncScrollBars();
    m_model->replacePath(PathDocument());
    m_level.backdrop().drawLayer = 0;
    // On first use (or whenever the stored background equals the standard line colour) the
    // colour dialog asks for a scheme, starting from a readable one, so that OK gives a usable
    // picture at once.
    loadColours();
    if (needsColourSelection(m_scheme.colours)) {
        ColourSchemeDialog &dialog = m_frame.context().colourDialog();
        dialog.setColours(readableDefaultColours());
        prompt().execDialog(dialog);
        loadColours();
    }
    labelVertexRows();
    applyColours();
    m_model->clearPath();
}

bool DocumentWindow::confirmClose()
{
    if (!document().modified && !hasPendingVertexEdits())
        return true;
    const MessageAnswer answer = prompt().message(
        this, QStringLiteral("Kinora"),
        QStringLiteral("Do you wish to save changes to ") + document().fileName + QLatin1Char('?'),
        MessageIcon::Warning, MessageButtons::YesNoCancel);
    switch (answer) {
    case MessageAnswer::Yes:
        // A save that is cancelled or fails keeps the window, and the document, open.
        return save();
    case MessageAnswer::No:
        return true;
    default:
        return false;
    }
}

void DocumentWindow::finishClosing()
{
    // The window's placement, below the key the settings have always used for it.
    runCommand(prompt(), this, [this] {
        QWidget &window = parentWidget() ? *parentWidget() : *this;
        const QtFormState state(window, *this, QLatin1String(DocumentWindowStateName));
        saveFormState(m_frame.context().hive(), state, QString::fromLatin1(KinoraKey));
    });
    m_model->clearPath();
    if (m_level.backdrop().levLoaded)
        freeLevelBackdrop(m_level.backdrop());
    // The last document window takes the path toolbar with it.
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
    if (!confirmClose()) {
        event->ignore();
        return;
    }
    finishClosing();
    event->accept();
}

void DocumentWindow::closeWindow()
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->close();
    else
        close();
}

void DocumentWindow::closeAllWindows()
{
    m_frame.closeAllWindows();
}

void DocumentWindow::newDocument()
{
    m_frame.newDocument();
}

void DocumentWindow::openDocument()
{
    m_frame.openDocument();
}

void DocumentWindow::exitProgram()
{
    m_frame.exitProgram();
}

void DocumentWindow::connectCommands()
{
    EditorActions &actions = m_frame.actions();
    actions.attachKeys(*this, *m_surface);
    connect(m_surface, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        // A right click ends Add Vertex instead of opening the menu.
        if (m_model->addMode()) {
            m_model->setAddMode(false);
            return;
        }
        m_frame.actions().surfaceMenu()->popup(m_surface->mapToGlobal(pos));
    });
    const UndoHistory &history = m_model->history();
    connect(&history, &UndoHistory::indexChanged, this, &DocumentWindow::showUndoState);
    connect(&history, &UndoHistory::cleanChanged, this, &DocumentWindow::showUndoState);
    connect(m_model.get(), &DocumentModel::modifiedChanged, this, &DocumentWindow::showModified);
}

} // namespace kinora
