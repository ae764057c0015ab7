#include "app/MainWindow.h"

#include "app/KinoraContext.h"
#include "app/ToolbarButton.h"
#include "app/DocumentWindow.h"
#include "app/RecentFilesMenu.h"
#include "document/ProgressSink.h"
#include "settings/FormState.h"
#include "settings/SettingsStore.h"
#include "settings/ui/QtFormState.h"
#include "ui/CommandGuard.h"
#include "ui/UserPrompt.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace kinora {

// ProgressBar1 as the readers and writers see it: shown while a file is read or written, its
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
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Kinora"));
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    m_context.owner = this;

    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("MainClient"));
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    buildToolbars();
    clientArea = new QMdiArea(central);
    clientArea->setObjectName(QStringLiteral("ClientArea"));
    clientArea->setBackground(QtFormState::colourFromCode(QtFormState::SystemButtonShadow));
    clientArea->setActivationOrder(QMdiArea::CreationOrder);
    buildStatusBar();
    layout->addWidget(topPanel);
    layout->addWidget(clientArea, 1);
    layout->addWidget(bottomPanel);
    setCentralWidget(central);
    // The frame's stored "Color" is that of the document area: the button shadow.
    QtFormState::setColourCode(*clientArea, QtFormState::SystemButtonShadow);

    m_progress = std::make_unique<FrameProgress>(*progressBar1);
    buildMenus();

    connect(clientArea, &QMdiArea::subWindowActivated, this,
            [this](QMdiSubWindow *window) { subWindowActivated(window); });

    // Outer size 597 x 454, centred on the screen.
    resize(597, 454);
    if (const QScreen *screen = QApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        move(available.center() - QPoint(597 / 2, 454 / 2));
    }

    // The recent files are there before FormCreate runs.
    runCommand(m_context.prompt, this, [this] { mru->load(m_context.hive); });
    formCreate(arguments);
}

MainWindow::~MainWindow()
{
    // The document windows go with the frame, without closing one by one.
    // Nothing of the frame may run while its parts are taken down.
    clientArea->disconnect(this);
    for (QMdiSubWindow *sub : clientArea->subWindowList()) {
        sub->disconnect(this);
        if (auto *form = qobject_cast<DocumentWindow *>(sub->widget()))
            form->releaseWithFrame();
    }
}

ProgressSink *MainWindow::progress()
{
    return m_progress.get();
}

void MainWindow::buildToolbars()
{
    topPanel = new QFrame(this);
    topPanel->setObjectName(QStringLiteral("TopPanel"));
    topPanel->setFixedHeight(26);
    auto *row = new QHBoxLayout(topPanel);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    standardPanel = new QFrame(topPanel);
    standardPanel->setObjectName(QStringLiteral("StandardPanel"));
    standardPanel->setFixedSize(193, 26);
    vuePanel = new QFrame(topPanel);
    vuePanel->setObjectName(QStringLiteral("VUEPanel"));
    vuePanel->setFixedSize(291, 26);
    row->addWidget(standardPanel);
    row->addWidget(vuePanel);
    row->addStretch(1);

    auto button = [](QFrame *panel, const char *name, const char *picture, const char *caption,
                     const char *hint, int x, int width) {
        auto *b = new ToolbarButton(QLatin1String(name),
                                      picture ? QStringLiteral(":/kinora/") + QLatin1String(picture)
                                              : QString(),
                                      QLatin1String(caption), QLatin1String(hint), panel);
        b->setGeometry(x, 2, width, 22);
        b->setIconSize(QSize(16, 16));
        return b;
    };
    auto separator = [](QFrame *panel, int x) {
        auto *line = new QFrame(panel);
        line->setFrameShape(QFrame::VLine);
        line->setFrameShadow(QFrame::Sunken);
        line->setGeometry(x, 3, 2, 20);
    };

    explorerButton1 = button(standardPanel, "ExplorerButton1", "new.svg", "", "New", 2, 23);
    explorerButton2 = button(standardPanel, "ExplorerButton2", "open.svg", "", "Open", 25, 23);
    explorerButton3 = button(standardPanel, "ExplorerButton3", "save.svg", "", "Save", 48, 23);
    explorerButton4 = button(standardPanel, "ExplorerButton4", nullptr, "DF Import", "", 75, 57);
    explorerButton5 = button(standardPanel, "ExplorerButton5", nullptr, "DF Export", "", 134, 57);

    explorerButton6 = button(vuePanel, "ExplorerButton6", "mirror.svg", "", "Mirror", 2, 23);
    explorerButton7 = button(vuePanel, "ExplorerButton7", "rotate.svg", "", "Rotate", 25, 23);
    explorerButton8 = button(vuePanel, "ExplorerButton8", "scale.svg", "", "Scale", 48, 23);
    explorerButton9 = button(vuePanel, "ExplorerButton9", "translate.svg", "", "Translate", 71, 23);
    separator(vuePanel, 97);
    explorerButton10
        = button(vuePanel, "ExplorerButton10", "newvertex.svg", "", "New Vertex", 102, 23);
    explorerButton11
        = button(vuePanel, "ExplorerButton11", "accept.svg", "", "Accept Changes", 125, 23);
    explorerButton12
        = button(vuePanel, "ExplorerButton12", "undo.svg", "", "Undo Changes", 148, 23);
    separator(vuePanel, 174);
    explorerButton13 = button(vuePanel, "ExplorerButton13", "zoomin.svg", "", "Zoom In", 179, 23);
    explorerButton14 = button(vuePanel, "ExplorerButton14", "zoomout.svg", "", "Zoom Out", 202, 23);
    explorerButton15 = button(vuePanel, "ExplorerButton15", "grid.svg", "", "Grid On/Off", 225, 23);
    explorerButton15->setLatching(true);
    explorerButton16
        = button(vuePanel, "ExplorerButton16", "reset.svg", "", "Reset Viewport", 248, 23);

    // Routing of the buttons: the frame's own commands, then those of the active document.
    connect(explorerButton1, &QToolButton::clicked, this, [this] { new1Click(); });
    connect(explorerButton2, &QToolButton::clicked, this, [this] { open1Click(); });
    connect(explorerButton4, &QToolButton::clicked, this, [this] { importVuE1->trigger(); });
    // "Mirror" opens the Mirror dialog, as the document window's menu item does.
    const std::pair<ToolbarButton *, const char *> routes[] = {
        {explorerButton3, "mnuFileSave"},     {explorerButton5, "mnuFileExport"},
        {explorerButton6, "Mirror1"},         {explorerButton7, "Rotate1"},
        {explorerButton8, "Scale1"},          {explorerButton9, "Translate1"},
        {explorerButton10, "popAdd"},         {explorerButton11, "actAcceptChanges"},
        {explorerButton12, "actUndoChanges"}, {explorerButton13, "popzIn"},
        {explorerButton14, "popzOut"},        {explorerButton16, "mnuViewReset"},
    };
    for (const auto &[b, command] : routes) {
        const QString name = QLatin1String(command);
        connect(b, &QToolButton::clicked, this, [this, name] { forwardToDocument(name); });
    }
    connect(explorerButton15, &QToolButton::clicked, this, [this] { explorerButton15Click(); });

    explorerButton3->setEnabled(false);
    explorerButton5->setEnabled(false);
    vuePanel->hide();
}

void MainWindow::buildStatusBar()
{
    bottomPanel = new QFrame(this);
    bottomPanel->setObjectName(QStringLiteral("BottomPanel"));
    bottomPanel->setFixedHeight(19);

    statusBar1 = new QFrame(bottomPanel);
    statusBar1->setObjectName(QStringLiteral("StatusBar1"));
    auto *fill = new QHBoxLayout(bottomPanel);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(statusBar1);
    auto *panels = new QHBoxLayout(statusBar1);
    panels->setContentsMargins(0, 1, 0, 0);
    panels->setSpacing(2);
    for (int i = 0; i < 3; ++i) {
        auto *label = new QLabel(statusBar1);
        label->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        if (i < 2) {
            label->setFixedWidth(57);
            label->setAlignment(Qt::AlignCenter);
            label->setFrameShape(QFrame::Panel);
            label->setFrameShadow(QFrame::Sunken);
        } else {
            label->setMinimumWidth(50);
            label->setIndent(2);
        }
        panels->addWidget(label, i == 2 ? 1 : 0);
        statusPanel[i] = label;
    }

    progressBar1 = new QProgressBar(bottomPanel);
    progressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    progressBar1->setRange(0, 100);
    progressBar1->setTextVisible(false);
    progressBar1->setGeometry(116, 1, 100, 17);
    progressBar1->hide();
    bottomPanel->installEventFilter(this);
    // The key shortcuts of the document windows' menus (see eventFilter).
    QApplication::instance()->installEventFilter(this);
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == bottomPanel && event->type() == QEvent::Resize)
        formResize();
    // A control inside a document window does not take the keys of the window's menu commands
    // for itself (a line edit would copy on Ctrl+C): the command runs.
    if (event->type() == QEvent::ShortcutOverride) {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (widget && clientArea->isAncestorOf(widget)) {
            for (QWidget *w = widget; w; w = w->parentWidget()) {
                if (auto *form = qobject_cast<DocumentWindow *>(w)) {
                    if (form->hasMenuShortcut(*static_cast<QKeyEvent *>(event))) {
                        event->ignore();
                        return true;
                    }
                    break;
                }
            }
        }
    }
    return GradientFrame::eventFilter(watched, event);
}

void MainWindow::formResize()
{
    progressBar1->setFixedWidth(std::max(0, bottomPanel->width() - progressBar1->x()));
}

void MainWindow::setStatusText(int panel, const QString &text)
{
    if (panel >= 0 && panel < 3)
        statusPanel[panel]->setText(text);
}

QString MainWindow::statusText(int panel) const
{
    return panel >= 0 && panel < 3 ? statusPanel[panel]->text() : QString();
}

void MainWindow::formCreate(const QStringList &arguments)
{
    // 1. The welcome text.
    setStatusText(2, QStringLiteral("Welcome to Kinora Version " KINORA_VERSION "!"));
    // 2. The placement, state, colour and font of the last run.
    runCommand(m_context.prompt, this, [this] {
        QtFormState state(*this, *this, QStringLiteral("TMainForm"), clientArea);
        restoreFormState(m_context.hive, state, QString::fromLatin1(KinoraKey));
    });
    // 3. A file named on the command line.
    if (!arguments.isEmpty()) {
        const QFileInfo file(arguments.constFirst());
        if (file.isFile())
            openNativeFile(file.absoluteFilePath());
    }
}

void MainWindow::setToolbarState(bool documentsOpen)
{
    vuePanel->setVisible(documentsOpen && m_vueToolbarWanted);
    explorerButton3->setEnabled(documentsOpen);
    explorerButton5->setEnabled(documentsOpen);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // Every document window is asked in turn; a Cancel keeps the program running.
    const QList<DocumentWindow *> forms = documentWindows();
    for (DocumentWindow *form : forms) {
        if (!form->formCloseQuery()) {
            event->ignore();
            return;
        }
    }
    for (DocumentWindow *form : forms)
        form->releaseWithFrame();
    // The frame's placement for the next start, and the recent files.
    runCommand(m_context.prompt, this, [this] {
        const QtFormState state(*this, *this, QStringLiteral("TMainForm"), clientArea);
        saveFormState(m_context.hive, state, QString::fromLatin1(KinoraKey));
    });
    runCommand(m_context.prompt, this, [this] { mru->save(m_context.hive); });
    event->accept();
}

} // namespace kinora
