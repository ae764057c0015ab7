#include "app/DocumentWindow.h"

#include "app/ClipboardCommands.h"
#include "app/EditorActions.h"
#include "app/KinoraContext.h"
#include "app/MainWindow.h"
#include "app/PathCommands.h"
#include "settings/ColourSettings.h"
#include "settings/DefaultColours.h"
#include "settings/SettingsStore.h"
#include "ui/CommandGuard.h"
#include "ui/UserPrompt.h"
#include "ui/editing/VertexPanelWidget.h"
#include "ui/settings/QtFormState.h"
#include "ui/view/ColourSchemeDialog.h"
#include "ui/view/TopViewWidget.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMenu>
#include <QSplitter>

namespace kinora {

// The frame's status bar as the pointer handling sees it.
class DocumentWindow::FrameStatus : public StatusPanels
{
public:
    explicit FrameStatus(MainWindow &frame)
        : m_frame(frame)
    { }
    QString panelText(StatusPanel panel) const override { return m_frame.statusText(panel); }
    void setPanelText(StatusPanel panel, const QString &text) override
    {
        m_frame.setStatusText(panel, text);
    }

private:
    MainWindow &m_frame;
};

DocumentWindow::DocumentWindow(MainWindow &frame)
    : QWidget(nullptr)
    , m_frame(frame)
    , m_model(std::make_unique<DocumentModel>())
{
    setObjectName(QStringLiteral("documentWindow"));
    setWindowTitle(QString::fromLatin1(UntitledFileName));
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    setAttribute(Qt::WA_DeleteOnClose, false);

    // The editor listens to the model first, so that its panel model is up to date before the
    // panel's controls and the views hear of a change.
    m_editor = std::make_unique<VertexEditor>(*m_model, prompt());
    m_status = std::make_unique<FrameStatus>(m_frame);
    m_vertexPanel = new VertexPanelWidget(*m_editor, prompt(), this, this);
    connect(m_vertexPanel, &VertexPanelWidget::pendingEditsChanged, this,
            &DocumentWindow::commandStateChanged);
    buildHeights();
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_vertexPanel);
    layout->addWidget(m_heightSplitter, 1);
    m_clipboardCommands = std::make_unique<ClipboardCommands>(*m_model, prompt(), *this);
    connectCommands();
    followTyping();
    connect(&m_level, &LevelModel::levelChanged, this, &DocumentWindow::levelChanged);
    resize(460, 324);
}

const ViewState &DocumentWindow::view() const
{
    return m_topView->view();
}

const SurfaceLayers &DocumentWindow::surfaceLayers() const
{
    return m_topView->layers();
}

UserPrompt &DocumentWindow::prompt()
{
    return m_frame.context().prompt();
}

void DocumentWindow::initialise()
{
    m_topView->startFresh();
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
    m_vertexPanel->labelRows();
    applyColours();
    m_model->clearPath();
}

bool DocumentWindow::confirmClose()
{
    if (!m_model->isModified() && !hasPendingVertexEdits())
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
    // Nothing has been released yet, so a refusal leaves the window fully usable.
    if (!confirmClose()) {
        event->ignore();
        return;
    }
    finishClosing();
    event->accept();
}

void DocumentWindow::closeWindow()
{
    // The subwindow passes the close on to this widget, so closeEvent() still asks. Without such a
    // parent the cast gives null and the window closes itself.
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
    actions.attachKeys(*this, *m_topView->surface());
    // The view's tools end Add Vertex with a right click; otherwise it asks for the menu.
    connect(m_topView, &TopViewWidget::menuRequested, this,
            [this](const QPoint &at) { m_frame.actions().surfaceMenu()->popup(at); });
    const UndoHistory &history = m_model->history();
    connect(&history, &UndoHistory::indexChanged, this, &DocumentWindow::showUndoState);
    connect(&history, &UndoHistory::cleanChanged, this, &DocumentWindow::showUndoState);
    connect(m_model.get(), &DocumentModel::modifiedChanged, this, &DocumentWindow::showModified);
}

} // namespace kinora
