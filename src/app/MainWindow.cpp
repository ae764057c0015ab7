#include "app/MainWindow.h"

#include "app/StartPage.h"
#include "ui/HelpWindow.h"

#include "app/DocumentWindow.h"
#include "app/EditorActions.h"
#include "app/KinoraContext.h"
#include "app/RecentFilesMenu.h"
#include "app/RecoveryKeeper.h"
#include "document/FileContent.h"
#include "document/ProgressSink.h"
#include "settings/FormState.h"
#include "settings/SettingsStore.h"
#include "ui/CommandGuard.h"
#include "ui/UserPrompt.h"
#include "ui/settings/QtFormState.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kinora {

namespace {

// The size the frame starts with and is centred by, before the stored placement is applied.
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
    {
        m_sincePaint.start();
    }

    void setMaximum(int maximum) override { m_maximum = maximum; }
    void setPosition(int position) override
    {
        const int percent = m_maximum > 0
            ? static_cast<int>(std::clamp<long long>(100LL * position / m_maximum, 0, 100))
            : 0;
        // The reader runs in the event loop's thread, so the bar is painted at once, not later;
        // and as painting it paints all that waits in the frame, only every so often, and when
        // it reaches its end.
        if (percent == m_percent)
            return;
        m_percent = percent;
        if (percent == 100 || m_sincePaint.hasExpired(PaintInterval))
            paint();
    }
    void show() override
    {
        m_percent = 0;
        m_bar.setValue(0);
        m_bar.show();
        m_bar.raise();
        m_bar.repaint();
        m_sincePaint.start();
    }
    void hide() override
    {
        // The last position is shown before the bar goes.
        if (m_percent != m_bar.value())
            paint();
        m_bar.hide();
    }

private:
    // Milliseconds between two paints of the bar while it moves.
    static constexpr qint64 PaintInterval = 60;

    void paint()
    {
        // QProgressBar::setValue paints the bar at once when the change shows.
        m_bar.setValue(m_percent);
        m_sincePaint.start();
    }

    QProgressBar &m_bar;
    int m_maximum = 0;
    int m_percent = 0;
    QElapsedTimer m_sincePaint;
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

    m_actions = new EditorActions(*this);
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

// This runs in the destructor's body, while the child widgets still exist. After an accepted close
// the same windows may be released a second time here, so releaseWithFrame has to bear being
// repeated.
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
    // The frame keeps ownership; callers must not delete the sink or use it after the frame is
    // gone.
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
    // A narrow frame cuts the row off at its right edge rather than growing for it.
    row->setSizeConstraint(QLayout::SetNoConstraint);

    // Each button is the toolbar's view of a command of the menus: its picture, tooltip, check
    // and whether it is enabled are the action's.
    auto toolbar = [this, row](const char *name) {
        auto *bar = new QToolBar(m_toolbars);
        bar->setObjectName(QLatin1String(name));
        bar->setMovable(false);
        bar->setFloatable(false);
        bar->setIconSize(QSize(16, 16));
        bar->setContentsMargins(0, 0, 0, 0);
        bar->layout()->setSpacing(0);
        bar->setFocusPolicy(Qt::NoFocus);
        // As wide as its buttons: the row never folds one away behind an extension arrow.
        bar->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        row->addWidget(bar);
        return bar;
    };
    // The buttons keep their designed sizes: 23 × 22 for a picture, 57 wide for a caption.
    auto button = [](QToolBar *bar, QAction *action, const char *name) {
        bar->addAction(action);
        auto *toolButton = qobject_cast<QToolButton *>(bar->widgetForAction(action));
        toolButton->setObjectName(QLatin1String(name));
        toolButton->setFocusPolicy(Qt::NoFocus);
        if (action->icon().isNull()) {
            toolButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
            toolButton->setFixedSize(57, 22);
        } else {
            toolButton->setFixedSize(23, 22);
        }
    };

    const EditorActions &a = *m_actions;
    m_standardToolbar = toolbar("standardToolbar");
    button(m_standardToolbar, a.newAction, "newButton");
    button(m_standardToolbar, a.openAction, "openButton");
    button(m_standardToolbar, a.saveAction, "saveButton");
    button(m_standardToolbar, a.importVueAction, "importButton");
    button(m_standardToolbar, a.exportVueAction, "exportButton");

    m_pathToolbar = toolbar("pathToolbar");
    button(m_pathToolbar, a.mirrorAction, "mirrorButton");
    button(m_pathToolbar, a.rotateAction, "rotateButton");
    button(m_pathToolbar, a.scaleAction, "scaleButton");
    button(m_pathToolbar, a.translateAction, "translateButton");
    m_pathToolbar->addSeparator();
    button(m_pathToolbar, a.addVertexAction, "newVertexButton");
    button(m_pathToolbar, a.applyEditsAction, "applyEditsButton");
    button(m_pathToolbar, a.revertEditsAction, "revertEditsButton");
    m_pathToolbar->addSeparator();
    button(m_pathToolbar, a.zoomInAction, "zoomInButton");
    button(m_pathToolbar, a.zoomOutAction, "zoomOutButton");
    button(m_pathToolbar, a.gridAction, "gridButton");
    button(m_pathToolbar, a.resetViewAction, "resetViewButton");
    m_pathToolbar->addSeparator();
    button(m_pathToolbar, a.previewAction, "previewButton");
    button(m_pathToolbar, a.undoAction, "undoButton");
    button(m_pathToolbar, a.redoAction, "redoButton");
    button(m_pathToolbar, a.threeDViewAction, "threeDViewButton");
    row->addStretch(1);
    m_pathToolbar->hide();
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
    // The two coordinate panels keep their width, and the message panel alone has a stretch and
    // takes the rest.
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
    // Two panels of 57 with a gap of 2 end at x = 116. The width of 100 is provisional: the bar is
    // in no layout, and fitProgressBar sets it when the status bar is resized.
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
                if (qobject_cast<DocumentWindow *>(w)) {
                    if (m_actions->hasMenuShortcut(*static_cast<QKeyEvent *>(event))) {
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
    // A status bar 597 wide gives 481. One narrower than 116 would give a negative width, which is
    // held at 0.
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
        // The state name and the key must be the same as in closeEvent, or the stored placement
        // would not be found again.
        QtFormState state(*this, *this, QLatin1String(MainWindowStateName), m_clientArea);
        restoreFormState(m_context.hive(), state, QString::fromLatin1(KinoraKey));
    });
}

// When the pending size cannot be applied yet, one more try is queued for the event loop's next
// turn. The frame is the timer's context, so the try is dropped if the frame is destroyed first.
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
}

void MainWindow::showStandardToolbar(bool shown)
{
    m_standardToolbar->setVisible(shown);
}

void MainWindow::showPathToolbar(bool shown)
{
    // The wish is stored first, because setToolbarState reads it; with no document open it takes
    // effect later.
    m_pathToolbarWanted = shown;
    setToolbarState(!documentWindows().isEmpty());
}

bool MainWindow::standardToolbarShown() const
{
    // isVisible would also be false while the frame itself is not shown; isHidden tells whether
    // the toolbar itself is hidden.
    return !m_standardToolbar->isHidden();
}

bool MainWindow::pathToolbarShown() const
{
    // Gives the user's wish, not what is on the screen, so the answer does not change when the
    // last document closes.
    return m_pathToolbarWanted;
}

// Works in two passes: all windows are asked before the first is released. If the third of three
// answers Cancel, the first two are still open and usable, and neither settings nor recovery
// copies have been touched.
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
    // Apart from the placement above, so that a failure to store one does not lose the other;
    // neither failure keeps the program from closing.
    runCommand(m_context.prompt(), this, [this] { m_recentFiles->save(m_context.hive()); });
    // A clean exit: every document was saved or discarded by the user.
    if (m_recovery)
        m_recovery->removeAll();
    event->accept();
}

} // namespace kinora
