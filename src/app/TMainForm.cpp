/*
 * Builds the main frame around an MDI area and runs its life from start to close. The constructor
 * creates toolbars, document area, status bar, progress adapter and menus in that order, then
 * loads the recent files and calls FormCreate, which restores the stored placement and opens a
 * file given as argument. Toolbar clicks run frame commands or go by name to the active document.
 * An application-wide event filter lets document menu shortcuts win over the focused control.
 * Closing first asks every document, then releases them and saves the settings.
 */
#include "app/TMainForm.h"

#include "app/KinoraContext.h"
#include "app/TExplorerButton.h"
#include "app/TForm1.h"
#include "app/TMRUFileList.h"
#include "document/ProgressSink.h"
#include "settings/FormState.h"
#include "settings/SettingsStore.h"
#include "settings/ui/QtFormState.h"
#include "view/ui/CommandGuard.h"
#include "view/ui/UserPrompt.h"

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
class TMainForm::FrameProgress : public ProgressSink
{
public:
    explicit FrameProgress(QProgressBar &bar)
        : m_bar(bar)
    { }

    void setMaximum(int maximum) override { m_maximum = maximum; }
    void setPosition(int position) override
    {
        // The product is taken in 64 bits so that large positions do not overflow, and the result
        // is clamped to the bar's range. Position 3 of 8 gives 300 / 8 = 37; a maximum of 0 or
        // less gives 0 instead of a division by zero.
        const int percent = m_maximum > 0
            ? static_cast<int>(std::clamp<long long>(100LL * position / m_maximum, 0, 100))
            : 0;
        // Repainting only when the whole percentage changes keeps a long file from painting the
        // bar at every step. repaint() is used since the bar must move while the caller is still
        // busy and the event loop is not running.
        if (percent != m_bar.value()) {
            m_bar.setValue(percent);
            m_bar.repaint();
        }
    }
    void show() override
    {
        m_bar.setValue(0);
        m_bar.show();
        // The bar overlaps StatusBar1, its sibling in BottomPanel, so it has to be on top to be
        // seen.
        m_bar.raise();
        m_bar.repaint();
    }
    void hide() override { m_bar.hide(); }

private:
    // Not owned: the bar is a child widget of the frame's status area.
    QProgressBar &m_bar;
    // Stays 0 until setMaximum is called, and the bar then shows 0 percent.
    int m_maximum = 0;
};

TMainForm::TMainForm(KinoraContext &context, const QStringList &arguments)
    : m_context(context)
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Kinora"));
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    m_context.Owner = this;

    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("MainClient"));
    auto *layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    BuildToolbars();
    // Must exist before BuildStatusBar, which installs the application-wide event filter that uses
    // ClientArea.
    ClientArea = new QMdiArea(central);
    ClientArea->setObjectName(QStringLiteral("ClientArea"));
    ClientArea->setBackground(QtFormState::ColourFromCode(QtFormState::SystemButtonShadow));
    // Stepping to the next or previous window follows the order of opening, not of last use.
    ClientArea->setActivationOrder(QMdiArea::CreationOrder);
    BuildStatusBar();
    layout->addWidget(TopPanel);
    layout->addWidget(ClientArea, 1);
    layout->addWidget(BottomPanel);
    setCentralWidget(central);
    // The frame's stored "Color" is that of the document area: the button shadow.
    QtFormState::SetColourCode(*ClientArea, QtFormState::SystemButtonShadow);

    // Needs ProgressBar1, so it comes after BuildStatusBar.
    m_progress = std::make_unique<FrameProgress>(*ProgressBar1);
    BuildMenus();

    connect(ClientArea, &QMdiArea::subWindowActivated, this,
            [this](QMdiSubWindow *window) { SubWindowActivated(window); });

    // Outer size 597 x 454, centred on the screen.
    resize(597, 454);
    if (const QScreen *screen = QApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        // Half the frame's size is taken from the centre: on a free area of 1920 x 1040 at the
        // origin, the centre (959, 519) gives (661, 292).
        move(available.center() - QPoint(597 / 2, 454 / 2));
    }

    // The recent files are there before FormCreate runs.
    RunCommand(m_context.Prompt, this, [this] { MRU->Load(m_context.Hive); });
    // Comes last because it may open a document, which relies on the document area, menus,
    // progress bar and recent list.
    FormCreate(arguments);
}

TMainForm::~TMainForm()
{
    // The document windows go with the frame, without closing one by one.
    // Nothing of the frame may run while its parts are taken down.
    ClientArea->disconnect(this);
    for (QMdiSubWindow *sub : ClientArea->subWindowList()) {
        sub->disconnect(this);
        // The cast gives null for a subwindow that holds something other than a TForm1, and such a
        // window is simply skipped.
        if (auto *form = qobject_cast<TForm1 *>(sub->widget()))
            form->ReleaseWithFrame();
    }
}

ProgressSink *TMainForm::Progress()
{
    return m_progress.get();
}

// Fills the two toolbars with buttons at fixed positions and connects them. The end state is that
// of a frame without documents, the same as SetToolbarState(false) would give.
void TMainForm::BuildToolbars()
{
    TopPanel = new QFrame(this);
    TopPanel->setObjectName(QStringLiteral("TopPanel"));
    TopPanel->setFixedHeight(26);
    auto *row = new QHBoxLayout(TopPanel);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    StandardPanel = new QFrame(TopPanel);
    StandardPanel->setObjectName(QStringLiteral("StandardPanel"));
    StandardPanel->setFixedSize(193, 26);
    VUEPanel = new QFrame(TopPanel);
    VUEPanel->setObjectName(QStringLiteral("VUEPanel"));
    VUEPanel->setFixedSize(291, 26);
    row->addWidget(StandardPanel);
    row->addWidget(VUEPanel);
    row->addStretch(1);

    // A null picture makes a text-only button, as for DF Import and DF Export; the others get a
    // resource path built from the file name.
    auto button = [](QFrame *panel, const char *name, const char *picture, const char *caption,
                     const char *hint, int x, int width) {
        auto *b = new TExplorerButton(QLatin1String(name),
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

    // Positions are laid out by hand: 23-pixel buttons stand edge to edge at 2, 25 and 48, and a
    // new group starts after a small gap. Inserting a button means moving all those to its right.
    ExplorerButton1 = button(StandardPanel, "ExplorerButton1", "new.svg", "", "New", 2, 23);
    ExplorerButton2 = button(StandardPanel, "ExplorerButton2", "open.svg", "", "Open", 25, 23);
    ExplorerButton3 = button(StandardPanel, "ExplorerButton3", "save.svg", "", "Save", 48, 23);
    ExplorerButton4 = button(StandardPanel, "ExplorerButton4", nullptr, "DF Import", "", 75, 57);
    ExplorerButton5 = button(StandardPanel, "ExplorerButton5", nullptr, "DF Export", "", 134, 57);

    ExplorerButton6 = button(VUEPanel, "ExplorerButton6", "mirror.svg", "", "Mirror", 2, 23);
    ExplorerButton7 = button(VUEPanel, "ExplorerButton7", "rotate.svg", "", "Rotate", 25, 23);
    ExplorerButton8 = button(VUEPanel, "ExplorerButton8", "scale.svg", "", "Scale", 48, 23);
    ExplorerButton9 = button(VUEPanel, "ExplorerButton9", "translate.svg", "", "Translate", 71, 23);
    separator(VUEPanel, 97);
    ExplorerButton10
        = button(VUEPanel, "ExplorerButton10", "newvertex.svg", "", "New Vertex", 102, 23);
    ExplorerButton11
        = button(VUEPanel, "ExplorerButton11", "accept.svg", "", "Accept Changes", 125, 23);
    ExplorerButton12
        = button(VUEPanel, "ExplorerButton12", "undo.svg", "", "Undo Changes", 148, 23);
    separator(VUEPanel, 174);
    ExplorerButton13 = button(VUEPanel, "ExplorerButton13", "zoomin.svg", "", "Zoom In", 179, 23);
    ExplorerButton14 = button(VUEPanel, "ExplorerButton14", "zoomout.svg", "", "Zoom Out", 202, 23);
    ExplorerButton15 = button(VUEPanel, "ExplorerButton15", "grid.svg", "", "Grid On/Off", 225, 23);
    ExplorerButton15->SetLatching(true);
    ExplorerButton16
        = button(VUEPanel, "ExplorerButton16", "reset.svg", "", "Reset Viewport", 248, 23);

    // Routing of the buttons: the frame's own commands, then those of the active document.
    connect(ExplorerButton1, &QToolButton::clicked, this, [this] { New1Click(); });
    connect(ExplorerButton2, &QToolButton::clicked, this, [this] { Open1Click(); });
    // ImportVUE1 is read at the click, not here, because BuildMenus runs only after the toolbars
    // are built.
    connect(ExplorerButton4, &QToolButton::clicked, this, [this] { ImportVUE1->trigger(); });
    // "Mirror" opens the Mirror dialog, as the document window's menu item does.
    const std::pair<TExplorerButton *, const char *> routes[] = {
        {ExplorerButton3, "mnuFileSave"},     {ExplorerButton5, "mnuFileExport"},
        {ExplorerButton6, "Mirror1"},         {ExplorerButton7, "Rotate1"},
        {ExplorerButton8, "Scale1"},          {ExplorerButton9, "Translate1"},
        {ExplorerButton10, "popAdd"},         {ExplorerButton11, "actAcceptChanges"},
        {ExplorerButton12, "actUndoChanges"}, {ExplorerButton13, "popzIn"},
        {ExplorerButton14, "popzOut"},        {ExplorerButton16, "mnuViewReset"},
    };
    for (const auto &[b, command] : routes) {
        // Each lambda keeps its own copy of the name, which is looked up in whichever document is
        // active at the time of the click.
        const QString name = QLatin1String(command);
        connect(b, &QToolButton::clicked, this, [this, name] { ForwardToDocument(name); });
    }
    // Kept out of the table because this button latches and has its own handler.
    connect(ExplorerButton15, &QToolButton::clicked, this, [this] { ExplorerButton15Click(); });

    ExplorerButton3->setEnabled(false);
    ExplorerButton5->setEnabled(false);
    VUEPanel->hide();
}

void TMainForm::BuildStatusBar()
{
    BottomPanel = new QFrame(this);
    BottomPanel->setObjectName(QStringLiteral("BottomPanel"));
    BottomPanel->setFixedHeight(19);

    StatusBar1 = new QFrame(BottomPanel);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    auto *fill = new QHBoxLayout(BottomPanel);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(StatusBar1);
    auto *panels = new QHBoxLayout(StatusBar1);
    panels->setContentsMargins(0, 1, 0, 0);
    panels->setSpacing(2);
    // Panels 0 and 1 have a fixed width of 57; panel 2 takes the remaining width through its
    // stretch factor of 1.
    for (int i = 0; i < 3; ++i) {
        auto *label = new QLabel(StatusBar1);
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
        StatusPanel[i] = label;
    }

    ProgressBar1 = new QProgressBar(BottomPanel);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setTextVisible(false);
    // The x position is the right edge of the second panel: 57 + 2 spacing + 57 = 116. The bar
    // therefore covers the text panel while it is shown.
    ProgressBar1->setGeometry(116, 1, 100, 17);
    ProgressBar1->hide();
    // Installed after ProgressBar1 exists, since a resize of BottomPanel leads to FormResize,
    // which uses the bar.
    BottomPanel->installEventFilter(this);
    // The key shortcuts of the document windows' menus (see eventFilter).
    QApplication::instance()->installEventFilter(this);
}

bool TMainForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == BottomPanel && event->type() == QEvent::Resize)
        FormResize();
    // A control inside a document window does not take the keys of the window's menu commands
    // for itself (a line edit would copy on Ctrl+C): the command runs.
    if (event->type() == QEvent::ShortcutOverride) {
        // The application filter sees events of objects that are not widgets as well; for these
        // the cast gives null and they pass on.
        auto *widget = qobject_cast<QWidget *>(watched);
        if (widget && ClientArea->isAncestorOf(widget)) {
            // Climbs from the focused control to the nearest document window and asks only that
            // one.
            for (QWidget *w = widget; w; w = w->parentWidget()) {
                if (auto *form = qobject_cast<TForm1 *>(w)) {
                    if (form->HasMenuShortcut(*static_cast<QKeyEvent *>(event))) {
                        // An ignored ShortcutOverride tells Qt that no control claims the key, so
                        // it goes on to match shortcuts. Returning true keeps the control from
                        // seeing the event and accepting it.
                        event->ignore();
                        return true;
                    }
                    break;
                }
            }
        }
    }
    return TGradientForm::eventFilter(watched, event);
}

void TMainForm::FormResize()
{
    // Stretches the bar from its x position to the right edge: a panel 597 wide gives 597 - 116 =
    // 481. A panel narrower than 116 gives 0 rather than a negative width.
    ProgressBar1->setFixedWidth(std::max(0, BottomPanel->width() - ProgressBar1->x()));
}

void TMainForm::SetStatusText(int panel, const QString &text)
{
    // An index outside 0..2 is ignored here, and StatusText answers it with an empty string.
    if (panel >= 0 && panel < 3)
        StatusPanel[panel]->setText(text);
}

QString TMainForm::StatusText(int panel) const
{
    return panel >= 0 && panel < 3 ? StatusPanel[panel]->text() : QString();
}

void TMainForm::FormCreate(const QStringList &arguments)
{
    // 1. The welcome text.
    SetStatusText(2, QStringLiteral("Welcome to Kinora Version 3.0!"));
    // 2. The placement, state, colour and font of the last run.
    RunCommand(m_context.Prompt, this, [this] {
        // ClientArea is handed over as well because the stored colour is that of the document
        // area, not of the frame.
        QtFormState state(*this, *this, QStringLiteral("TMainForm"), ClientArea);
        RestoreFormState(m_context.Hive, state, QString::fromLatin1(KinoraKey));
    });
    // 3. A file named on the command line.
    if (!arguments.isEmpty()) {
        // Only the first argument is used. A path that is missing or names a directory is passed
        // over without a message, and a relative one is made absolute before opening.
        const QFileInfo file(arguments.constFirst());
        if (file.isFile())
            OpenNativeFile(file.absoluteFilePath());
    }
}

void TMainForm::SetToolbarState(bool documentsOpen)
{
    // The path toolbar needs both an open document and the user's wish to see it, so the wish
    // survives while no document is open.
    VUEPanel->setVisible(documentsOpen && m_vueToolbarWanted);
    ExplorerButton3->setEnabled(documentsOpen);
    ExplorerButton5->setEnabled(documentsOpen);
}

void TMainForm::closeEvent(QCloseEvent *event)
{
    // Every document window is asked in turn; a Cancel keeps the program running.
    const QList<TForm1 *> forms = DocumentWindows();
    // Asking and releasing are separate passes: if the third document refuses, the first two are
    // still open and nothing has been saved to the settings.
    for (TForm1 *form : forms) {
        if (!form->FormCloseQuery()) {
            event->ignore();
            return;
        }
    }
    for (TForm1 *form : forms)
        form->ReleaseWithFrame();
    // The frame's placement for the next start, and the recent files.
    RunCommand(m_context.Prompt, this, [this] {
        // Taken after every document has agreed, so a cancelled close does not overwrite the
        // stored placement.
        const QtFormState state(*this, *this, QStringLiteral("TMainForm"), ClientArea);
        SaveFormState(m_context.Hive, state, QString::fromLatin1(KinoraKey));
    });
    RunCommand(m_context.Prompt, this, [this] { MRU->Save(m_context.Hive); });
    event->accept();
}

} // namespace kinora
