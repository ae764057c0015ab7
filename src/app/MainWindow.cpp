#include "app/MainWindow.h"

#include "app/StartPage.h"
#include "ui/HelpWindow.h"

#include "app/DocumentWindow.h"
#include "app/KinoraContext.h"
#include "app/RecentFilesMenu.h"
#include "app/RecoveryKeeper.h"
#include "app/ToolbarButton.h"
#include "document/FileContent.h"
#include "document/ProgressSink.h"
#include "settings/FormState.h"
#include "settings/SettingsStore.h"
#include "ui/CommandGuard.h"
#include "ui/UserPrompt.h"
#include "ui/settings/QtFormState.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace kinora {

namespace {

constexpr QSize DesignedSize(597, 454);

// A file named for a script or holding one (a script need not be called so); only the file's
// first bytes are read.
bool isVueScriptFile(const QString &path)
{
    if (QFileInfo(path).suffix().compare(QLatin1String("vue"), Qt::CaseInsensitive) == 0)
        return true;
    QFile file(path);
    return file.open(QIODevice::ReadOnly)
        && sniffFileContent(file.read(qint64(64) * 1024), file.size()) == FileContent::VueScript;
}

} // namespace

// The progress bar as the readers and writers see it: shown while a file is read or written, its
// position scaled to the bar's range 0..100.
class MainWindow::FrameProgress : public ProgressSink
{
public:
    explicit FrameProgress(QProgressBar &bar)
        : m_bar(bar)
    { }

    void setMaximum(int maximum) override { m_maximum = maximum; }
    void setPosition(int position) override
    {
        const int percent = m_maximum > 0
            ? static_cast<int>(std::clamp<long long>(100LL * position / m_maximum, 0, 100))
            : 0;
        // The reader runs in the event loop's thread: the bar is painted at once, not later.
        if (percent != m_bar.value()) {
            m_bar.setValue(percent);
            m_bar.repaint();
        }
    }
    void show() override
    {
        m_bar.setValue(0);
        m_bar.show();
        m_bar.raise();
        m_bar.repaint();
    }
    void hide() override { m_bar.hide(); }

private:
    QProgressBar &m_bar;
    int m_maximum = 0;
};

MainWindow::MainWindow(KinoraContext &context, const QStringList &arguments)
    : m_context(context)
{
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(QStringLiteral("Kinora"));
    setWindowIcon(QIcon(QStringLiteral(":/kinora/kinora.svg")));
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    // The shared dialogs are released with the frame.
    m_context.setOwner(this);

    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("central"));
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    buildToolbars();
    m_clientArea = new QMdiArea(central);
    m_clientArea->setObjectName(QStringLiteral("clientArea"));
    m_clientArea->setActivationOrder(QMdiArea::CreationOrder);
    // The frame's stored "Color" is that of the document area, designed as the button shadow, so
    // that a restored colour leaves the bars their own.
    m_clientArea->setBackground(QtFormState::colourFromCode(QtFormState::SystemButtonShadow));
    QtFormState::setColourCode(*m_clientArea, QtFormState::SystemButtonShadow);
    buildStatusBar();
    layout->addWidget(m_toolbars);
    layout->addWidget(m_clientArea, 1);
    layout->addWidget(m_statusBar);
    setCentralWidget(central);

    m_progress = std::make_unique<FrameProgress>(*m_progressBar);
    buildMenus();
    // Without a recovery folder the program runs on, unprotected: the user is told why.
    runCommand(m_context.prompt(), this,
               [this] { m_recovery = std::make_unique<RecoveryKeeper>(*this, m_context); });
    applyPreferences(m_context.preferences());

    connect(m_clientArea, &QMdiArea::subWindowActivated, &m_documentWatch,
            [this](QMdiSubWindow *window) { subWindowActivated(window); });

    // The start page fills the empty document area; it goes while any path is open.
    m_startPage = new StartPage(m_clientArea->viewport());
    auto *startLayout = new QVBoxLayout(m_clientArea->viewport());
    startLayout->setContentsMargins(0, 0, 0, 0);
    startLayout->addWidget(m_startPage);
    connect(m_startPage, &StartPage::newPathChosen, this, &MainWindow::newDocument);
    connect(m_startPage, &StartPage::openChosen, this, &MainWindow::openDocument);
    connect(m_startPage, &StartPage::recentFileChosen, this, &MainWindow::openRecentFile);
    connect(m_startPage, &StartPage::levelFromArchiveChosen, this,
            &MainWindow::openLevelFromArchive);
    connect(m_startPage, &StartPage::manualChosen, this, &MainWindow::showManual);
    connect(m_clientArea, &QMdiArea::subWindowActivated, &m_documentWatch,
            [this] { QTimer::singleShot(0, m_startPage, [this] { showStartPage(); }); });

    resize(DesignedSize);
    if (const QScreen *screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center()
             - QPoint(DesignedSize.width() / 2, DesignedSize.height() / 2));

    runCommand(m_context.prompt(), this, [this] { m_recentFiles->load(m_context.hive()); });
    showStartPage();
    setStatusText(StatusPanel::Message,
                  QStringLiteral("Welcome to Kinora Version " KINORA_VERSION "!"));
    restorePlacement();
    // Each file given opens in a window of its own; a script given to the program (by the file
    // manager too) is imported as from the menu.
    for (const QString &argument : arguments) {
        const QFileInfo file(argument);
        if (file.isFile() && isVueScriptFile(file.absoluteFilePath()))
            importVueScript(file.absoluteFilePath());
        else if (file.isFile())
            openInNewWindow(file.absoluteFilePath());
    }
}

MainWindow::~MainWindow()
{
    // The document windows go with the frame without closing one by one: each has answered its
    // save prompt already, or the program ends without asking.
    for (QMdiSubWindow *sub : m_clientArea->subWindowList())
        if (auto *window = qobject_cast<DocumentWindow *>(sub->widget()))
            window->releaseWithFrame();
}

ProgressSink *MainWindow::progress()
{
    return m_progress.get();
}

void MainWindow::buildToolbars()
{
    m_toolbars = new QFrame(this);
    m_toolbars->setObjectName(QStringLiteral("toolbars"));
    m_toolbars->setFixedHeight(26);
    auto *row = new QHBoxLayout(m_toolbars);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    m_standardToolbar = new QFrame(m_toolbars);
    m_standardToolbar->setObjectName(QStringLiteral("standardToolbar"));
    m_standardToolbar->setFixedSize(193, 26);
    m_pathToolbar = new QFrame(m_toolbars);
    m_pathToolbar->setObjectName(QStringLiteral("pathToolbar"));
    m_pathToolbar->setFixedSize(372, 26);
    row->addWidget(m_standardToolbar);
    row->addWidget(m_pathToolbar);
    row->addStretch(1);

    auto button = [](QFrame *toolbar, const char *name, const char *picture, const char *caption,
                     const char *hint, int x, int width) {
        auto *b = new ToolbarButton(QLatin1String(name),
                                    picture ? QStringLiteral(":/kinora/") + QLatin1String(picture)
                                            : QString(),
                                    QLatin1String(caption), QLatin1String(hint), toolbar);
        b->setGeometry(x, 2, width, 22);
        b->setIconSize(QSize(16, 16));
        return b;
    };
    auto separator = [](QFrame *toolbar, int x) {
        auto *line = new QFrame(toolbar);
        line->setFrameShape(QFrame::VLine);
        line->setFrameShadow(QFrame::Sunken);
        line->setGeometry(x, 3, 2, 20);
    };

    QFrame *standard = m_standardToolbar;
    m_newButton = button(standard, "newButton", "new.svg", "", "New", 2, 23);
    m_openButton = button(standard, "openButton", "open.svg", "", "Open", 25, 23);
    m_saveButton = button(standard, "saveButton", "save.svg", "", "Save", 48, 23);
    m_importButton = button(standard, "importButton", nullptr, "DF Import", "", 75, 57);
    m_exportButton = button(standard, "exportButton", nullptr, "DF Export", "", 134, 57);

    QFrame *path = m_pathToolbar;
    m_mirrorButton = button(path, "mirrorButton", "mirror.svg", "", "Mirror", 2, 23);
    m_rotateButton = button(path, "rotateButton", "rotate.svg", "", "Rotate", 25, 23);
    m_scaleButton = button(path, "scaleButton", "scale.svg", "", "Scale", 48, 23);
    m_translateButton = button(path, "translateButton", "translate.svg", "", "Translate", 71, 23);
    separator(path, 97);
    m_newVertexButton = button(path, "newVertexButton", "newvertex.svg", "", "New Vertex", 102, 23);
    m_applyEditsButton
        = button(path, "applyEditsButton", "accept.svg", "", "Accept Changes", 125, 23);
    m_revertEditsButton
        = button(path, "revertEditsButton", "undo.svg", "", "Undo Changes", 148, 23);
    separator(path, 174);
    m_zoomInButton = button(path, "zoomInButton", "zoomin.svg", "", "Zoom In", 179, 23);
    m_zoomOutButton = button(path, "zoomOutButton", "zoomout.svg", "", "Zoom Out", 202, 23);
    m_gridButton = button(path, "gridButton", "grid.svg", "", "Grid On/Off", 225, 23);
    m_gridButton->setLatching(true);
    m_resetViewButton = button(path, "resetViewButton", "reset.svg", "", "Reset Viewport", 248, 23);
    separator(path, 274);
    m_previewButton = button(path, "previewButton", "animate.svg", "", "Preview Motion", 279, 23);
    m_undoButton = button(path, "undoButton", "editundo.svg", "", "Undo", 302, 23);
    m_redoButton = button(path, "redoButton", "editredo.svg", "", "Redo", 325, 23);
    m_threeDViewButton = button(path, "threeDViewButton", "view3d.svg", "", "3D View", 348, 23);

    connect(m_newButton, &QToolButton::clicked, this, &MainWindow::newDocument);
    connect(m_openButton, &QToolButton::clicked, this, &MainWindow::openDocument);
    connect(m_importButton, &QToolButton::clicked, this, &MainWindow::importVue);
    const std::pair<ToolbarButton *, void (DocumentWindow::*)()> documentCommands[] = {
        {m_exportButton, &DocumentWindow::exportVue},
        // As the document window's menu item, Mirror opens the Mirror dialog.
        {m_mirrorButton, &DocumentWindow::mirrorPath},
        {m_rotateButton, &DocumentWindow::rotatePath},
        {m_scaleButton, &DocumentWindow::scalePath},
        {m_translateButton, &DocumentWindow::translatePath},
        {m_newVertexButton, &DocumentWindow::startAddingVertex},
        {m_applyEditsButton, &DocumentWindow::applyVertexEdits},
        {m_revertEditsButton, &DocumentWindow::revertVertexEdits},
        {m_zoomInButton, &DocumentWindow::zoomIn},
        {m_zoomOutButton, &DocumentWindow::zoomOut},
        {m_resetViewButton, &DocumentWindow::resetView},
        {m_previewButton, &DocumentWindow::previewMotion},
        {m_undoButton, &DocumentWindow::undo},
        {m_redoButton, &DocumentWindow::redo},
        {m_threeDViewButton, &DocumentWindow::toggleThreeDView},
    };
    for (const auto &route : documentCommands) {
        const auto command = route.second;
        connect(route.first, &QToolButton::clicked, this,
                [this, command] { onActiveDocument(command); });
    }
    connect(m_saveButton, &QToolButton::clicked, this,
            [this] { onActiveDocument(&DocumentWindow::save); });
    connect(m_gridButton, &QToolButton::clicked, this, &MainWindow::toggleGrid);

    m_saveButton->setEnabled(false);
    m_exportButton->setEnabled(false);
    m_undoButton->setEnabled(false);
    m_redoButton->setEnabled(false);
    m_pathToolbar->hide();
}

template<typename Command> void MainWindow::onActiveDocument(Command command)
{
    if (DocumentWindow *window = activeDocument())
        (window->*command)();
}

void MainWindow::toggleGrid()
{
    // The button latches by itself and the active document's grid switches. Its state is not
    // brought into line with the grid of a document window that becomes active later.
    onActiveDocument(&DocumentWindow::toggleGrid);
}

void MainWindow::buildStatusBar()
{
    m_statusBar = new QFrame(this);
    m_statusBar->setObjectName(QStringLiteral("statusBar"));
    m_statusBar->setFixedHeight(19);

    m_statusPanels = new QFrame(m_statusBar);
    m_statusPanels->setObjectName(QStringLiteral("statusPanels"));
    auto *fill = new QHBoxLayout(m_statusBar);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(m_statusPanels);
    auto *panels = new QHBoxLayout(m_statusPanels);
    panels->setContentsMargins(0, 1, 0, 0);
    panels->setSpacing(2);
    for (std::size_t i = 0; i < m_statusPanel.size(); ++i) {
        auto *label = new QLabel(m_statusPanels);
        label->setObjectName(QStringLiteral("statusPanel%1").arg(i));
        const bool coordinate = i < 2;
        if (coordinate) {
            label->setFixedWidth(57);
            label->setAlignment(Qt::AlignCenter);
            label->setFrameShape(QFrame::Panel);
            label->setFrameShadow(QFrame::Sunken);
        } else {
            label->setMinimumWidth(50);
            label->setIndent(2);
        }
        panels->addWidget(label, coordinate ? 0 : 1);
        m_statusPanel[i] = label;
    }

    // Over the message panel while a file is read or written, from x = 116 to the right edge.
    m_progressBar = new QProgressBar(m_statusBar);
    m_progressBar->setObjectName(QStringLiteral("progressBar"));
    m_progressBar->setRange(0, 100);
    m_progressBar->setTextVisible(false);
    m_progressBar->setGeometry(116, 1, 100, 17);
    m_progressBar->hide();
    m_statusBar->installEventFilter(this);
    // The key shortcuts of the document windows' menus (see eventFilter).
    QApplication::instance()->installEventFilter(this);
}

namespace {

// The keys that edit the text of a text field: copy, cut, paste, select all, delete and the
// cursor keys (with Shift or Ctrl too, but not with Alt).
bool isTextEditingKey(const QKeyEvent &key)
{
    if (key.matches(QKeySequence::Copy) || key.matches(QKeySequence::Cut)
        || key.matches(QKeySequence::Paste) || key.matches(QKeySequence::SelectAll))
        return true;
    if (key.modifiers() & (Qt::AltModifier | Qt::MetaModifier))
        return false;
    switch (key.key()) {
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    default:
        return false;
    }
}

} // namespace

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_statusBar && event->type() == QEvent::Resize)
        fitProgressBar();
    // F1 in a dialog or another window of the program opens the manual on its page, in a help
    // window of its own above it (which a modal dialog would not let the user reach otherwise).
    // The frame and its document windows have Help > Contents for the key.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F1
        && static_cast<QKeyEvent *>(event)->modifiers() == Qt::NoModifier) {
        auto *widget = qobject_cast<QWidget *>(watched);
        QWidget *top = widget ? widget->window() : nullptr;
        if (top && top != this && !qobject_cast<HelpWindow *>(top)) {
            auto *help = new HelpWindow(top);
            help->setAttribute(Qt::WA_DeleteOnClose);
            help->showPage(manualPageFor(top->objectName()));
            return true;
        }
    }
    // A control inside a document window does not take the keys of the window's menu commands
    // for itself: the command runs. A text field (a grid cell being edited) keeps its editing
    // keys, so Ctrl+C copies its text there and Ctrl+X cuts it.
    if (event->type() == QEvent::ShortcutOverride) {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (widget && qobject_cast<QLineEdit *>(widget)
            && isTextEditingKey(*static_cast<QKeyEvent *>(event)))
            return QMainWindow::eventFilter(watched, event);
        if (widget && m_clientArea->isAncestorOf(widget)) {
            for (QWidget *w = widget; w; w = w->parentWidget()) {
                if (auto *window = qobject_cast<DocumentWindow *>(w)) {
                    if (window->hasMenuShortcut(*static_cast<QKeyEvent *>(event))) {
                        event->ignore();
                        return true;
                    }
                    break;
                }
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::fitProgressBar()
{
    m_progressBar->setFixedWidth(std::max(0, m_statusBar->width() - m_progressBar->x()));
}

void MainWindow::setStatusText(StatusPanel panel, const QString &text)
{
    m_statusPanel[static_cast<std::size_t>(panel)]->setText(text);
}

void MainWindow::showStartPage()
{
    const bool empty = m_clientArea->subWindowList().isEmpty();
    if (empty)
        m_startPage->showRecentFiles(m_recentFiles->files().entries());
    m_startPage->setVisible(empty);
}

QString MainWindow::statusText(StatusPanel panel) const
{
    return m_statusPanel[static_cast<std::size_t>(panel)]->text();
}

void MainWindow::restorePlacement()
{
    // The placement, state, colour and font of the last run.
    runCommand(m_context.prompt(), this, [this] {
        QtFormState state(*this, *this, QLatin1String(MainWindowStateName), m_clientArea);
        restoreFormState(m_context.hive(), state, QString::fromLatin1(KinoraKey));
    });
}

void MainWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Some platforms report the frame only after the first show has been handled.
    if (!QtFormState::applyPendingOuterSize(*this))
        QTimer::singleShot(0, this, [this] { QtFormState::applyPendingOuterSize(*this); });
}

void MainWindow::moveEvent(QMoveEvent *event)
{
    QMainWindow::moveEvent(event);
    QtFormState::applyPendingOuterSize(*this);
}

void MainWindow::setToolbarState(bool documentsOpen)
{
    m_pathToolbar->setVisible(documentsOpen && m_pathToolbarWanted);
    m_saveButton->setEnabled(documentsOpen);
    m_exportButton->setEnabled(documentsOpen);
}

void MainWindow::showStandardToolbar(bool shown)
{
    m_standardToolbar->setVisible(shown);
}

void MainWindow::showPathToolbar(bool shown)
{
    m_pathToolbarWanted = shown;
    setToolbarState(!documentWindows().isEmpty());
}

bool MainWindow::standardToolbarShown() const
{
    return !m_standardToolbar->isHidden();
}

bool MainWindow::pathToolbarShown() const
{
    return m_pathToolbarWanted;
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // Every document window is asked in turn; a Cancel keeps the program running.
    const QList<DocumentWindow *> windows = documentWindows();
    for (DocumentWindow *window : windows) {
        if (!window->confirmClose()) {
            event->ignore();
            return;
        }
    }
    for (DocumentWindow *window : windows)
        window->releaseWithFrame();
    // The frame's placement for the next start, and the recent files.
    runCommand(m_context.prompt(), this, [this] {
        const QtFormState state(*this, *this, QLatin1String(MainWindowStateName), m_clientArea);
        saveFormState(m_context.hive(), state, QString::fromLatin1(KinoraKey));
    });
    runCommand(m_context.prompt(), this, [this] { m_recentFiles->save(m_context.hive()); });
    // A clean exit: every document was saved or discarded by the user.
    if (m_recovery)
        m_recovery->removeAll();
    event->accept();
}

} // namespace kinora
