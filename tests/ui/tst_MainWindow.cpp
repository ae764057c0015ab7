// The main frame: start state, the toolbar-state rule, menu merging, the recent files, the
// routing of the toolbar buttons, Exit, the stored placement (also as an earlier version wrote
// it), the size and state document windows open at, the About box and the splash.
#include "ShellFixture.h"

#include "app/AboutDialog.h"
#include "app/KinoraContext.h"
#include "app/RecoveryDialog.h"
#include "app/SplashScreen.h"
#include "app/Startup.h"
#include "settings/FileHive.h"
#include "settings/FormState.h"
#include "settings/RecentFileList.h"
#include "settings/SettingsStore.h"
#include "support/DialogLayout.h"
#include "support/VertexBuilder.h"
#include "ui/QtUserPrompt.h"
#include "ui/editing/MirrorDialog.h"
#include "ui/editing/PathCheckDialog.h"
#include "ui/editing/PathInfoDialog.h"
#include "ui/editing/TransformValuesDialog.h"
#include "ui/exchange/VueExportDialog.h"
#include "ui/exchange/VueImportDialog.h"
#include "ui/level/GobEntryDialog.h"
#include "ui/settings/QtFormState.h"
#include "ui/view/ColourSchemeDialog.h"
#include "ui/view/DrawingSurface.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QTemporaryDir>
#include <QTimer>

namespace kinora {

namespace {

// Reads the bar as it stands, in bar order, so a call before and one after a document opens show
// what merging changed. Actions without a menu are skipped, and the result compares directly with
// a list of expected menus.
QList<QMenu *> barMenus(MainWindow &frame)
{
    QList<QMenu *> menus;
    for (QAction *action : frame.menuBar()->actions())
        if (action->menu())
            menus << action->menu();
    return menus;
}

// The recent-file items of the frame's File menu: those after a separator of their own, just
// above the separator before Exit.
QList<QAction *> recentItems(const ShellFixture &f)
{
    // The walk starts one above exitSeparator and goes upwards until it meets a separator;
    // prepending turns that bottom-up order back into the order on screen, so element 0 is the
    // newest file. If exitSeparator were not in the menu, indexOf would give -1, the start would
    // be -2 and the result an empty list.
    const QList<QAction *> items = f.control<QMenu>("fileMenu")->actions();
    QList<QAction *> recent;
    for (qsizetype i = items.indexOf(f.control<QAction>("exitSeparator")) - 1;
         i >= 0 && !items[i]->isSeparator(); --i)
        recent.prepend(items[i]);
    return recent;
}

// The paints of the document windows' drawing surfaces (the vertices each showed) and of the
// progress bar (its value).
class PaintWatch : public QObject
{
public:
    // The filter sits on the application, not on single widgets, because the surfaces to watch do
    // not exist yet when the watch is made: they come with the window opened later.
    explicit PaintWatch(QProgressBar *bar)
        : m_bar(bar)
    {
        qApp->installEventFilter(this);
    }
    // Takes the filter off again, so the application never calls into a watch that has left its
    // scope.
    ~PaintWatch() override { qApp->removeEventFilter(this); }

    QList<int> surfacePaints;
    QList<int> barPaints;

    // Runs before the widget handles its paint event, so the recorded values are those the paint
    // is about to show. Every path returns false, which lets the event go on: returning true would
    // swallow the paint and change what is being measured.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        if (watched == m_bar)
            barPaints << m_bar->value();
        // A surface does not know its document, so the parents are climbed until a DocumentWindow
        // turns up, and its vertex count at this very moment is noted. The break keeps it to one
        // entry for each paint.
        if (qobject_cast<DrawingSurface *>(watched))
            for (QObject *up = watched; up; up = up->parent())
                if (auto *window = qobject_cast<DocumentWindow *>(up)) {
                    surfacePaints << window->document().count();
                    break;
                }
        return false;
    }

private:
    // Not owned: the bar belongs to the frame, so the watch has to go before the frame does.
    // Declaring the watch after the fixture in a test gives that order.
    QProgressBar *m_bar;
};

} // namespace

// The tests work the frame through its named actions, buttons and menus and look at the result in
// the windows, the stored settings and the scripted prompt. Answers, file names and dialog
// handlers for that prompt are queued before the command that will ask for them, and what it was
// asked piles up in its lists over the whole test, so expected counts are running totals.
class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void startsWithoutDocuments()
    {
        ShellFixture f;
        // The list is saved to the hive before f.start(), since the frame takes its recent files
        // from there as it starts. Adding b and then a leaves a on top, which is why a is expected
        // as item 1 and b as item 2.
        RecentFileList stored;
        stored.add(QStringLiteral("/paths/b.knr"));
        stored.add(QStringLiteral("/paths/a.knr"));
        stored.save(f.hive);
        MainWindow &frame = f.start();

        QCOMPARE(frame.windowTitle(), QStringLiteral("Kinora"));
        QCOMPARE(frame.statusText(StatusPanel::Message),
                 QStringLiteral("Welcome to Kinora Version 3.0!"));
        QVERIFY(!f.control<QToolButton>("saveButton")->isEnabled());
        QVERIFY(!f.control<QToolButton>("exportButton")->isEnabled());
        QVERIFY(f.control<QToolButton>("newButton")->isEnabled());
        // isHidden() asks whether the widget itself was hidden, whereas !isVisible() would also be
        // true just because a parent is not shown.
        QVERIFY(f.control<QToolBar>("pathToolbar")->isHidden());
        QVERIFY(f.control<QProgressBar>("progressBar")->isHidden());
        QMenu *fileMenu = f.control<QMenu>("fileMenu");
        QCOMPARE(barMenus(frame),
                 (QList<QMenu *> {fileMenu, f.control<QMenu>("windowMenu"),
                                  f.control<QMenu>("helpMenu")}));

        const QList<QAction *> recent = recentItems(f);
        QCOMPARE(recent.size(), 2);
        QCOMPARE(recent[0]->text(),
                 QStringLiteral("&1 ") + QDir::toNativeSeparators(QStringLiteral("/paths/a.knr")));
        QCOMPARE(recent[1]->text(),
                 QStringLiteral("&2 ") + QDir::toNativeSeparators(QStringLiteral("/paths/b.knr")));
        // Open, Import VUE, Import VUE from GOB and Import Old Kinora File come first, Exit last.
        QCOMPARE(fileMenu->actions().indexOf(recent[0]), 7);
        // Exit stays last even with recent files listed: they go in above the separator before it.
        QCOMPARE(fileMenu->actions().constLast(), f.control<QAction>("exitAction"));
    }

    void newDocumentMergesItsMenusAndShowsThePathToolbar()
    {
        ShellFixture f;
        MainWindow &frame = f.start();
        f.control<QAction>("newAction")->trigger();

        QCOMPARE(f.documents().size(), 1);
        // The pointer is held on purpose: the window is closed through it further down, when the
        // list of documents is about to become empty.
        DocumentWindow *form = f.documents().constFirst();
        QCOMPARE(form->windowTitle(), QStringLiteral("Untitled.knr"));
        QToolBar *pathToolbar = f.control<QToolBar>("pathToolbar");
        QVERIFY(!pathToolbar->isHidden());
        QVERIFY(f.control<QToolButton>("saveButton")->isEnabled());
        QVERIFY(f.control<QToolButton>("exportButton")->isEnabled());
        QCOMPARE(frame.actions().documentMenus().size(), 5);
        // The frame's File menu is missing from the expected list: while a document is active, the
        // document's five menus take its place at the front of the bar, and Window and Help follow
        // them.
        const QList<QMenu *> frameMenus {f.control<QMenu>("windowMenu"),
                                         f.control<QMenu>("helpMenu")};
        QCOMPARE(barMenus(frame), frame.actions().documentMenus() + frameMenus);
        QVERIFY(f.prompt.dialogsShown.isEmpty()); // the stored colours differ: no colour dialog

        // Closing the last window hides the toolbar again and brings the frame's File back.
        form->closeWindow();
        // Lets the close run to its end before the frame is looked at; part of a window's removal
        // is left to the event loop.
        ShellFixture::settle();
        QVERIFY(f.documents().isEmpty());
        QVERIFY(pathToolbar->isHidden());
        QVERIFY(!f.control<QToolButton>("saveButton")->isEnabled());
        QCOMPARE(barMenus(frame).constFirst(), f.control<QMenu>("fileMenu"));
    }

    void openingTheSameFileTwiceGivesTwoWindows()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("twice.knr"));
        writeTestFile(path, 4);
        ShellFixture f;
        MainWindow &frame = f.start();
        // Two names, since two file dialogs are coming: one from the menu item and one from the
        // toolbar button. Both routes have to ask the same way and open the same path.
        f.prompt.fileNames = {path, path};
        f.control<QAction>("openAction")->trigger();
        f.control<QToolButton>("openButton")->click();

        QCOMPARE(f.prompt.fileDialogs.size(), 2);
        QCOMPARE(f.prompt.fileDialogs[0].title, QStringLiteral("Open Kinora File"));
        QCOMPARE(f.prompt.fileDialogs[0].filter,
                 QStringLiteral("Kinora Data File|*.knr|All Files|*.*"));
        const QList<DocumentWindow *> forms = f.documents();
        QCOMPARE(forms.size(), 2);
        // Opening a path that is already open makes a second window with a document of its own; it
        // does not bring the first one forward.
        QVERIFY(forms[0] != forms[1]);
        for (DocumentWindow *form : forms) {
            QCOMPARE(form->windowTitle(), QDir::toNativeSeparators(path));
            QCOMPARE(form->document().fileName, path);
            QCOMPARE(form->document().count(), 4);
            // Reading a file fills the model without marking it as modified, so closing such a
            // window straight away has nothing to ask.
            QVERIFY(!form->model().isModified());
        }
        // The path was opened twice but is listed once: a file already in the recent list is
        // moved, not added again.
        QCOMPARE(frame.recentFiles().entries(), QStringList {path});
        QVERIFY(f.control<QProgressBar>("progressBar")->isHidden());
    }

    void aRecentFileThatIsGoneDoesNothing()
    {
        QTemporaryDir dir;
        const QString kept = dir.filePath(QStringLiteral("kept.knr"));
        const QString gone = dir.filePath(QStringLiteral("gone.knr"));
        writeTestFile(kept);
        writeTestFile(gone);
        ShellFixture f;
        MainWindow &frame = f.start();
        // Added in this order, gone ends up at index 0 and kept at index 1, which the two triggers
        // below count on.
        frame.addRecentFile(kept);
        frame.addRecentFile(gone);
        QFile::remove(gone);

        // The items are fetched afresh for each trigger, not kept in a variable, because opening a
        // file reorders the list and its menu items with it.
        recentItems(f)[0]->trigger(); // gone
        QVERIFY(f.documents().isEmpty());
        QVERIFY(f.prompt.messages.isEmpty());
        // The entry of a missing file is neither dropped nor moved: a drive that is away for now
        // does not cost the user the entry.
        QCOMPARE(frame.recentFiles().entries(), (QStringList {gone, kept}));

        recentItems(f)[1]->trigger(); // kept: opens, and moves to the top
        QCOMPARE(f.documents().size(), 1);
        QCOMPARE(f.documents().constFirst()->windowTitle(), QDir::toNativeSeparators(kept));
        QCOMPARE(frame.recentFiles().entries(), (QStringList {kept, gone}));
    }

    void commandLineFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("start.knr"));
        writeTestFile(path, 2);
        {
            // Each case has a block and a fixture of its own, so nothing opened or stored by the
            // first start can reach the second.
            ShellFixture f;
            f.start({path});
            QCOMPARE(f.documents().size(), 1);
            QCOMPARE(f.documents().constFirst()->windowTitle(), QDir::toNativeSeparators(path));
            // The file has two vertices, and index 1 is the second: a path opens with its last
            // vertex as the current one.
            QCOMPARE(f.documents().constFirst()->model().currentIndex(), 1);
        }
        {
            ShellFixture f;
            // A start with a missing file is silent and leaves the frame as if no file had been
            // given: no window, no path toolbar and no message.
            f.start({dir.filePath(QStringLiteral("missing.knr"))});
            QVERIFY(f.documents().isEmpty());
            QVERIFY(f.control<QToolBar>("pathToolbar")->isHidden());
            QVERIFY(f.prompt.messages.isEmpty());
        }
    }

    void aFailedReadLeavesAnUntitledWindow()
    {
        // A folder cannot be read as a file: the window stays, as far as it got.
        QTemporaryDir dir;
        ShellFixture f;
        MainWindow &frame = f.start();
        // The window is returned although the read fails, so the caller gets something to look at
        // in either case.
        DocumentWindow *form = frame.openInNewWindow(dir.path());
        QCOMPARE(f.prompt.messages.size(), 1);
        QCOMPARE(f.prompt.messages[0].caption, QStringLiteral("Kinora"));
        QCOMPARE(f.prompt.messages[0].icon, MessageIcon::Error);
        // Just the full stop at the end is checked, because the wording of the reason can differ
        // from system to system.
        QVERIFY(f.prompt.lastText().endsWith(QLatin1Char('.')));
        QCOMPARE(form->windowTitle(), QStringLiteral("Untitled.knr"));
        // The document has taken the path while the caption still says Untitled.knr: the caption
        // follows a read that succeeded, the name is set before it. For the same reason the path
        // is not among the recent files.
        QCOMPARE(form->document().fileName, dir.path());
        QVERIFY(frame.recentFiles().isEmpty());
        QVERIFY(!f.control<QToolBar>("pathToolbar")->isHidden());
        QVERIFY(f.control<QProgressBar>("progressBar")->isHidden());
    }

    // The file is read before its window is painted: the window's first paint shows the whole
    // path. The progress bar, painted only now and then while the file is read, is last painted
    // at the read's end. The vertex slider's ticks stay apart (a tick per vertex would paint a
    // line for each).
    void openingPaintsTheReadPathAndTheBarToItsEnd()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("long.knr"));
        writeTestFile(path, 5000);
        ShellFixture f;
        MainWindow &frame = f.start();
        auto *bar = f.control<QProgressBar>("progressBar");
        // Made after the frame has started and before the file is opened, so paints from the
        // start-up do not get into the lists.
        PaintWatch watch(bar);
        DocumentWindow *form = frame.openInNewWindow(path);
        // Delivers the paints still waiting. Without it the surface might not have been painted at
        // all and the check for a non-empty list would fail.
        QCoreApplication::processEvents();
        QVERIFY(!watch.surfacePaints.isEmpty());
        for (int shown : std::as_const(watch.surfacePaints))
            QCOMPARE(shown, 5000);
        QVERIFY(!watch.barPaints.isEmpty());
        // Progress is counted from the index of the vertex being read, and the last index is 4999:
        // 100 * 4999 / 5000 is 499900 / 5000, which whole-number division cuts to 99. The last
        // painted value is therefore 99, not 100.
        QCOMPARE(watch.barPaints.constLast(), 100 * 4999 / 5000);
        QVERIFY(bar->isHidden());
        auto *slider = form->findChild<QSlider *>(QStringLiteral("vertexSlider"));
        QVERIFY(slider);
        QCOMPARE(slider->maximum(), 4999);
        // There is room for one tick in every 4 pixels of the slider. At a width of 400, for
        // example, that is 100 ticks, and 4999 / 100 gives an interval of 49. Both divisions drop
        // the remainder, and the slider has to be at least 4 pixels wide for the second one to
        // work.
        QCOMPARE(slider->tickInterval(), 4999 / (slider->width() / 4));
        QVERIFY(slider->tickInterval() > 1);
    }

    // Each toolbar button is its menu item's action: the check, whether it is offered and the tip
    // come from the active document window and follow it when another one becomes active.
    void toolbarButtonsFollowTheActiveDocument()
    {
        ShellFixture f;
        MainWindow &frame = f.start();
        frame.newDocument();
        DocumentWindow *first = frame.activeDocument();
        // The vertex goes in without an undo step, so that the move after it is the one step in
        // the history and its name is what Undo shows.
        first->model().editWithoutHistory([](PathDocument &d) {
            d.append(test::vertexAt(1, 0, 2).steps(10).bezierMagnitude(100));
        });
        first->model().edit(QStringLiteral("Move Vertex 1"),
                            [](PathDocument &d) { d.vertex(0).x = 7; });
        first->toggleGrid();
        // The second document becomes the active one with its grid off and nothing to undo, the
        // opposite of the first, so a button that failed to follow the change would be caught in
        // either direction.
        frame.newDocument();
        auto *grid = f.control<QToolButton>("gridButton");
        auto *undo = f.control<QToolButton>("undoButton");
        // Button and menu item share one QAction. That is what keeps the check mark, the enabled
        // state and the tip the same in both places, with no code to copy them across.
        QCOMPARE(grid->defaultAction(), frame.actions().gridAction);
        QCOMPARE(grid->toolTip(), QStringLiteral("Grid On/Off (G)"));
        QCOMPARE(undo->defaultAction(), frame.actions().undoAction);
        QVERIFY(!grid->isChecked());
        QVERIFY(!undo->isEnabled());

        // The MDI area knows the QMdiSubWindow wrapped around a document, not the DocumentWindow
        // itself, so the parent widget is what has to be activated.
        f.control<QMdiArea>("clientArea")
            ->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(first->parentWidget()));
        QCOMPARE(frame.activeDocument(), first);
        QVERIFY(grid->isChecked());
        QVERIFY(frame.actions().gridAction->isChecked());
        QVERIFY(undo->isEnabled());
        QCOMPARE(frame.actions().undoAction->text(), QStringLiteral("&Undo Move Vertex 1"));
        // The tip is made from the same text as the menu item, but without the ampersand of the
        // access key and with the shortcut added in brackets.
        QCOMPARE(undo->toolTip(), QStringLiteral("Undo Move Vertex 1 (Ctrl+Z)"));

        // Without a document window the document's commands are not offered.
        f.prompt.answers = {MessageAnswer::No};
        // One answer is enough for two windows: the first document was edited and asks, the second
        // is untouched and closes without a question.
        frame.closeAllWindows();
        ShellFixture::settle();
        QVERIFY(!f.control<QToolButton>("mirrorButton")->isEnabled());
        QVERIFY(!frame.actions().mirrorAction->isEnabled());
        QVERIFY(f.control<QToolButton>("newButton")->isEnabled());
    }

    void toolbarButtonsActOnTheActiveDocument()
    {
        ShellFixture f;
        MainWindow &frame = f.start();
        f.control<QToolButton>("newButton")->click();
        f.control<QToolButton>("newButton")->click();
        // The documents are listed in the order they were made, so index 1 is the newer window,
        // which is also the active one.
        DocumentWindow *second = f.documents()[1];
        DocumentWindow *first = f.documents()[0];
        QCOMPARE(frame.activeDocument(), second);

        f.control<QToolButton>("zoomInButton")->click();
        QCOMPARE(second->view().zoom, 1.2);
        QCOMPARE(first->view().zoom, 1.0);
        f.control<QToolButton>("zoomOutButton")->click();
        // Zooming in and out again multiplies and divides by 1.2, which need not give exactly 1.0
        // in floating point, hence the tolerance. Resetting the view below sets 1.0 outright and
        // is compared exactly.
        QVERIFY(qAbs(second->view().zoom - 1.0) < 1e-12);

        // Grid On/Off latches and switches the grid.
        QToolButton *grid = f.control<QToolButton>("gridButton");
        grid->click();
        QVERIFY(grid->isChecked());
        QVERIFY(second->view().gridOn);
        QVERIFY(frame.actions().gridAction->isChecked());
        QVERIFY(!first->view().gridOn);

        // The scroll bar rests at 5000, which stands for an origin of 0. Moving it to 5100 and
        // zooming in gives the reset two things to undo.
        auto *scrollBar = second->findChild<QScrollBar *>(QStringLiteral("hScrollBar"));
        scrollBar->setValue(5100);
        second->zoomIn();
        f.control<QToolButton>("resetViewButton")->click();
        QCOMPARE(second->view().zoom, 1.0);
        QCOMPARE(scrollBar->value(), 5000);
        QCOMPARE(second->view().originX, 0);
        // Resetting the view covers zoom and position; the grid is a separate choice and stays on.
        QVERIFY(second->view().gridOn);

        // Save goes to the active document: a new one asks for a name.
        f.control<QToolButton>("saveButton")->click();
        QCOMPARE(f.prompt.fileDialogs.size(), 1);
        QCOMPARE(f.prompt.fileDialogs[0].initialName, QStringLiteral("Untitled.knr"));
    }

    void windowMenuListsTheDocuments()
    {
        ShellFixture f;
        f.start();
        f.control<QAction>("newAction")->trigger();
        f.control<QAction>("newAction")->trigger();
        QMenu *windowMenu = f.control<QMenu>("windowMenu");
        // The entries for the windows are brought up to date when the menu is about to show.
        // Sending the signal by hand does that without a real popup, which would hold the test up
        // in its own loop.
        emit windowMenu->aboutToShow();
        QStringList captions;
        for (QAction *action : windowMenu->actions())
            if (!action->isSeparator())
                captions << action->text();
        QCOMPARE(captions,
                 (QStringList {QStringLiteral("&Tile"), QStringLiteral("&Cascade"),
                               QStringLiteral("&Arrange Icons"), QStringLiteral("&1 Untitled.knr"),
                               QStringLiteral("&2 Untitled.knr")}));
        // Shown again, the menu lists each window once.
        emit windowMenu->aboutToShow();
        // The five captions and one separator make six actions. A refresh that added to the old
        // entries instead of replacing them would give eight or more.
        QCOMPARE(windowMenu->actions().size(), captions.size() + 1);

        f.control<QAction>("tileAction")->trigger();
        auto *clientArea = f.control<QMdiArea>("clientArea");
        // Tiling divides the viewport, the part of the area the windows really have. With two
        // windows each takes the full width and half the height: in a viewport 600 high the first
        // covers 0 to 300 and the second starts at 300.
        const QRect area = clientArea->viewport()->rect();
        // Creation order is asked for because stacking order changes whenever another window is
        // activated.
        const auto subs = clientArea->subWindowList(QMdiArea::CreationOrder);
        QCOMPARE(subs[0]->geometry(), QRect(0, 0, area.width(), area.height() / 2));
        QCOMPARE(subs[1]->geometry().top(), area.height() / 2);
    }

    void exitAsksEachModifiedDocumentInTurn()
    {
        ShellFixture f;
        MainWindow &frame = f.start();
        f.control<QAction>("newAction")->trigger();
        f.control<QAction>("newAction")->trigger();
        // Marked as modified so that each window has a question to ask on closing.
        for (DocumentWindow *form : f.documents())
            form->model().setModified(true);

        // Cancel on the first stops the exit: the second is not asked.
        f.prompt.answers = {MessageAnswer::Cancel};
        // close() returns false when a document window refuses, which is how Cancel in one
        // document keeps the whole frame open.
        QVERIFY(!frame.close());
        QCOMPARE(f.prompt.messages.size(), 1);
        QCOMPARE(f.documents().size(), 2);
        QVERIFY(frame.isVisible());

        // No, No: both are asked and the frame closes, storing its state and the recent files.
        frame.addRecentFile(QStringLiteral("/paths/recent.knr"));
        f.prompt.answers = {MessageAnswer::No, MessageAnswer::No};
        f.control<QAction>("exitAction")->trigger();
        // The running total: one question from the cancelled exit and two from this one.
        QCOMPARE(f.prompt.messages.size(), 3);
        QVERIFY(!frame.isVisible());
        RecentFileList stored;
        stored.load(f.hive);
        QCOMPARE(stored.entries(), QStringList {QStringLiteral("/paths/recent.knr")});
        // The default of -1 tells a stored 0, the normal state, from a value that was never
        // written.
        QCOMPARE(readSetting(f.hive, 0, frameStateKey(), QStringLiteral("WindowState"),
                             SettingValue::integer(-1))
                     .toInt(),
                 0);
        // The document windows go with the frame without storing their state.
        QVERIFY(!f.hive.keyExists(RootKey::CurrentUser, documentWindowStateKey()));
    }

    void aClosedWindowStillBeingDeletedGoesWithTheFrame()
    {
        // A window closed just before the frame goes is deleted with it, not by the event loop:
        // the frame must not act on its own menus while it is being taken down.
        ShellFixture f;
        f.start();
        f.control<QAction>("newAction")->trigger();
        f.control<QAction>("newAction")->trigger();
        f.documents().constLast()->closeWindow();
        // The closed window is already out of the list although its object still exists. No events
        // are processed between here and the reset, since that would delete it and leave nothing
        // to test.
        QCOMPARE(f.documents().size(), 1);
        // Takes down the frame with one open window and one waiting for its deletion. There is
        // nothing to compare afterwards: getting through the destructor is the test.
        f.frame.reset();
    }

    void theFrameRestoresItsPlacement()
    {
        ShellFixture f;
        const QString key = frameStateKey();
        // Width, Left and Color are the only values written, so this also covers a key that is
        // incomplete: what is missing must not keep the others from being applied.
        writeSetting(f.hive, 0, key, QStringLiteral("Width"), SettingValue::integer(700));
        writeSetting(f.hive, 0, key, QStringLiteral("Left"), SettingValue::integer(40));
        // Colour codes keep red in the lowest byte, so 0x0000FF is red here, not blue as it would
        // be in a QRgb value.
        writeSetting(f.hive, 0, key, QStringLiteral("Color"), SettingValue::integer(0x0000FF));
        MainWindow &frame = f.start();
        // Window systems may apply a geometry some time after the window is shown, so the first
        // check waits for it; the left edge is then in place as well.
        QTRY_COMPARE(frame.frameGeometry().width(), 700);
        QCOMPARE(frame.frameGeometry().left(), 40);
        // The colour is that of the document area; the bars keep theirs.
        QCOMPARE(f.control<QMdiArea>("clientArea")->background().color(), QColor(Qt::red));
        const QColor face = QApplication::palette().color(QPalette::Window);
        QCOMPARE(frame.palette().color(QPalette::Window), face);
        QCOMPARE(f.control<QFrame>("toolbars")->palette().color(QPalette::Window), face);

        // Stored again when the frame closes, as the system colour index it was designed in.
        writeSetting(f.hive, 0, key, QStringLiteral("Color"),
                     SettingValue::integer(QtFormState::SystemButtonShadow));
        // The frame is destroyed without being closed. A close would store the red it is showing
        // over the index just written, and the second start would never see that index.
        f.frame.reset();
        f.start();
        QCOMPARE(f.control<QMdiArea>("clientArea")->background().color(),
                 QtFormState::colourFromCode(QtFormState::SystemButtonShadow));
        QCOMPARE(f.frame->palette().color(QPalette::Window), face);
        QVERIFY(f.frame->close());
        // The index itself comes back, not the colour it stands for at the moment, so the stored
        // setting keeps following the system colours.
        QCOMPARE(
            readSetting(f.hive, 0, key, QStringLiteral("Color"), SettingValue::integer(0)).toInt(),
            QtFormState::SystemButtonShadow);
    }

    void aFrameClosedMaximisedComesBackMaximised()
    {
        ShellFixture f;
        f.start().setGeometry(70, 60, 640, 480);
        QCoreApplication::processEvents();
        // Taken with the borders and the title bar, because the placement is stored and restored
        // by the outer frame. The 640 x 480 set above is the inner size.
        const QRect normal = f.frame->frameGeometry();
        QVERIFY(f.frame->close());
        f.frame.reset();
        MainWindow &frame = f.start();
        QTRY_COMPARE(frame.frameGeometry(), normal);
        frame.showMaximized();
        QTRY_VERIFY(frame.isMaximized());
        QVERIFY(frame.close());
        // Only the state is stored: the normal placement stays that of the last normal close.
        const QString key = frameStateKey();
        // Zero is the normal state and also the default given here, so a value that was not stored
        // fails the comparison just as a wrong one does.
        QCOMPARE(
            readSetting(f.hive, 0, key, QStringLiteral("WindowState"), SettingValue::integer(0))
                .toInt(),
            WindowStateMaximized);
        QCOMPARE(
            readSetting(f.hive, 0, key, QStringLiteral("Width"), SettingValue::integer(0)).toInt(),
            normal.width());

        f.frame.reset();
        MainWindow &again = f.start();
        QTRY_VERIFY(again.isMaximized());
        // Looks a second time after the waiting events have run: a resize arriving late could
        // still take the window out of its maximised state.
        QCoreApplication::processEvents();
        QVERIFY(again.isMaximized());
        again.showNormal();
        // The restored frame knew its normal placement all along, though it opened maximised: two
        // stored parts, the state from the last close and the rectangle from the one before.
        QTRY_COMPARE(again.frameGeometry(), normal);

        // Where the frame is known only after the first show, the outer size waits for the
        // normal state: a resize would take a maximised window out of its state.
        QWidget window;
        window.setGeometry(40, 40, 300, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The property carries the wanted outer size until it can be applied. The size of the
        // borders is needed to turn it into an inner size, and that is known only once the window
        // has been shown.
        window.setProperty(QtFormState::PendingOuterSizeProperty, QSize(320, 240));
        window.showMaximized();
        QTRY_VERIFY(window.isMaximized());
        const QSize maximised = window.size();
        // A false result means that nothing was done yet: the size is unchanged and the property
        // stays set for a later try.
        QVERIFY(!QtFormState::applyPendingOuterSize(window));
        QCOMPARE(window.size(), maximised);
        window.showNormal();
        QTRY_VERIFY(!window.isMaximized());
        QVERIFY(QtFormState::applyPendingOuterSize(window));
        QTRY_COMPARE(window.frameGeometry().size(), QSize(320, 240));
        // Removed once applied, so the size is set a single time and does not undo a later resize
        // by the user.
        QVERIFY(!window.property(QtFormState::PendingOuterSizeProperty).isValid());
    }

    void surfaceFillsAWindowOpenedWhileAnotherIsMaximised_data()
    {
        // Qt Test runs the test of the same name once for each row. The rows stand for the three
        // ways a window can come up: empty, from a native file and from a VUE script.
        QTest::addColumn<int>("kind");
        QTest::newRow("new") << 0;
        QTest::newRow("opened") << 1;
        QTest::newRow("imported") << 2;
    }

    void surfaceFillsAWindowOpenedWhileAnotherIsMaximised()
    {
        QFETCH(int, kind);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("path.knr"));
        const QString script = dir.filePath(QStringLiteral("path.vue"));
        PathDocument written;
        written.append(PathVertex {});
        written.vertex(0).scale = 1.0;
        writeNativeFile(written, path);
        {
            // The block closes the file, and so writes it out, before the script is opened further
            // down.
            QFile file(script);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("vue 1\ntransform \"ship\" 1 0 0 0 1 0 0 0 1 10 -5 2\n"
                       "transform \"ship\" 1 0 0 0 1 0 0 0 1 90 -5 40\n");
        }
        ShellFixture e;
        e.startEditor();
        // A window closed at 520 x 410 leaves the size new windows open at.
        e.frame->newDocument();
        // The size belongs to the sub-window, the document window's parent, because that is the
        // outer window the user resizes.
        e.frame->activeDocument()->parentWidget()->resize(520, 410);
        e.frame->activeDocument()->closeWindow();
        QCoreApplication::processEvents();
        e.frame->newDocument();
        e.frame->activeDocument()->parentWidget()->showMaximized();
        QCoreApplication::processEvents();
        switch (kind) {
        case 0:
            e.frame->newDocument();
            break;
        case 1:
            e.frame->openInNewWindow(path);
            break;
        default:
            e.frame->openInNewWindow(script, MainWindow::FileKind::VueScript);
            break;
        }
        DocumentWindow *form = e.frame->activeDocument();
        auto *sub = qobject_cast<QMdiSubWindow *>(form->parentWidget());
        QVERIFY(sub && sub->isMaximized());
        // Two windows: the maximised one and the one just opened. The first one, closed after its
        // resize, no longer counts.
        QCOMPARE(e.frame->documentWindows().size(), 2);
        // The view is fitted right after the window opens: the surface has its final size then.
        const auto fills = [&] {
            auto *surface = form->findChild<QWidget *>(QStringLiteral("surface"));
            auto *frame = form->findChild<QWidget *>(QStringLiteral("surfaceFrame"));
            QVERIFY(surface && frame);
            QCOMPARE(sub->size(), sub->mdiArea()->viewport()->size());
            QCOMPARE(form->geometry(), sub->contentsRect());
            // The surface fills its frame but for the two scroll bars and the frame's line.
            QCOMPARE(surface->width(), frame->width() - 16 - 2);
            QCOMPARE(surface->height(), frame->height() - 16 - 2);
            // The view keeps its own copy of the surface size and fits the path with it. If the
            // copy lagged behind the widget, the path would be fitted to a window of another size.
            QCOMPARE(form->view().surfaceWidth, surface->width());
            QCOMPARE(form->view().surfaceHeight, surface->height());
        };
        fills();
        if (QTest::currentTestFailed())
            return;
        // The same checks are made before and after the waiting events: the first call shows that
        // the size is right at once, the second that no later layout pass changes it.
        QCoreApplication::processEvents();
        fills();
        if (QTest::currentTestFailed())
            return;
        // Restored, it takes the size a new window opens at, not the maximised one.
        sub->showNormal();
        QCoreApplication::processEvents();
        QCOMPARE(sub->size(), QSize(520, 410));
    }

    void newWindowOpensAtTheStoredSize()
    {
        ShellFixture e;
        e.startEditor();
        e.frame->newDocument();
        QWidget *first = e.frame->activeDocument()->parentWidget();
        first->resize(520, 410);
        QCoreApplication::processEvents();
        // The size is stored as the window closes, so it is the close, not the resize, that makes
        // it the size of the next window.
        e.frame->activeDocument()->closeWindow();
        QCoreApplication::processEvents();
        e.frame->newDocument();
        // Compared without processing events first: the window has to open at that size, not grow
        // into it afterwards.
        QCOMPARE(e.frame->activeDocument()->parentWidget()->size(), QSize(520, 410));
    }

    void aWindowClosedMaximisedOpensMaximised()
    {
        ShellFixture e;
        e.startEditor();
        e.frame->newDocument();
        e.frame->activeDocument()->parentWidget()->resize(520, 410);
        // This first close stores the normal size. The second close below happens while maximised
        // and must add the state without replacing 520 x 410, which the last line of the test
        // depends on.
        e.frame->activeDocument()->closeWindow();
        QCoreApplication::processEvents();
        e.frame->newDocument();
        e.frame->activeDocument()->parentWidget()->showMaximized();
        QCoreApplication::processEvents();
        e.frame->activeDocument()->closeWindow();
        QCoreApplication::processEvents();
        QVERIFY(e.frame->documentWindows().isEmpty());

        e.frame->newDocument();
        DocumentWindow *form = e.frame->activeDocument();
        auto *sub = qobject_cast<QMdiSubWindow *>(form->parentWidget());
        QVERIFY(sub);
        QCoreApplication::processEvents();
        QVERIFY(sub->isMaximized());
        // Maximised inside an MDI area means filling its viewport, not the screen.
        QCOMPARE(sub->size(), sub->mdiArea()->viewport()->size());
        auto *surface = form->findChild<QWidget *>(QStringLiteral("surface"));
        QCOMPARE(form->view().surfaceWidth, surface->width());
        QVERIFY(surface->width() > 520 - 113);
        sub->showNormal();
        QCoreApplication::processEvents();
        QCOMPARE(sub->size(), QSize(520, 410));
    }

    void settingsOfVersion3()
    {
        // Written by version 3.0 through its own windows (see the README beside the file).
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("registry.reg"));
        const QString written = QStringLiteral(KINORA_TEST_DATA_DIR "/settings/registry-v3.reg");
        // The test works on a copy, since the frame writes to its hive when it closes and the
        // original is needed untouched for the comparison at the end.
        QVERIFY(QFile::copy(written, path));
        FileHive hive(path);
        FakePrompt prompt;
        KinoraContext context(hive, prompt);
        const QTemporaryDir recoveryFolder;
        // Recovery copies go to a temporary folder, so the test neither finds nor leaves any in
        // the user's own.
        context.setRecoveryFolder(recoveryFolder.path());
        {
            // The frame lives in a block of its own and is gone, with everything it stores, before
            // the file is compared.
            MainWindow frame(context, {});
            frame.show();
            QVERIFY(QTest::qWaitForWindowExposed(&frame));
            QTRY_COMPARE(frame.frameGeometry(), QRect(61, 43, 659, 496));
            QCOMPARE(frame.windowState(), Qt::WindowNoState);
            QCOMPARE(
                frame.findChild<QMdiArea *>(QStringLiteral("clientArea"))->background().color(),
                QtFormState::colourFromCode(QtFormState::SystemButtonShadow));
            QCOMPARE(frame.recentFiles().entries(),
                     (QStringList {QStringLiteral("/tmp/kinora/levels/talay.knr"),
                                   QStringLiteral("/tmp/kinora/levels/secbase.knr")}));
            QCOMPARE(frame.findChild<QAction *>(QStringLiteral("recentFile1"))->text(),
                     QStringLiteral("&1 ") + QDir::toNativeSeparators(frame.recentFiles().at(0)));

            // The eleven colours as chosen, each in its role; no colour dialog asks again.
            ColourValues chosen;
            // The eleven values all differ from one another, so two roles read from each other's
            // entries would show up in the comparison.
            chosen.background = 0x102030;
            chosen.grid = 0x404040;
            chosen.standardLine = 0x00FF00;
            chosen.gradiatedLine = 0x0000FF;
            chosen.text = 0xE0E0E0;
            chosen.vertex = 0x00FFFF;
            chosen.firstVertex = 0x00C000;
            chosen.lastVertex = 0xC00000;
            chosen.selectedVertex = 0xFF00FF;
            chosen.levelLine = 0x808000;
            chosen.adjoinedLevelLine = 0x800080;
            QCOMPARE(loadColours(hive), chosen);
            frame.newDocument();
            DocumentWindow *window = frame.activeDocument();
            QVERIFY(window);
            QVERIFY(prompt.dialogsShown.isEmpty());
            QCOMPARE(window->scheme().colours, chosen);

            // The document window's placement, restored by the same code that stored it.
            auto *sub = qobject_cast<QMdiSubWindow *>(window->parentWidget());
            // The state is tied to two widgets, the sub-window for the placement and the document
            // window inside it, and to the name its values are stored under.
            QtFormState state(*sub, *window, QLatin1String(DocumentWindowStateName));
            restoreFormState(hive, state, QString::fromLatin1(KinoraKey));
            QCOMPARE(sub->geometry(), QRect(24, 17, 431, 297));
            QCOMPARE(sub->windowState() & Qt::WindowMinimized, Qt::WindowNoState);

            // Closed again, the frame stores what it read: the file is as version 3.0 left it.
            window->releaseWithFrame();
            QVERIFY(frame.close());
        }
        // Compared byte by byte: a value added, dropped, reordered or merely written in another
        // form fails, even if it would read back the same.
        QCOMPARE(fileBytes(path), fileBytes(written));
    }

    void aboutBoxIsOneWindow()
    {
        ShellFixture f;
        f.start();
        // One handler for each time the box is shown. The first presses the two text buttons and
        // then OK; the second touches nothing and hands back the result the first left, which is
        // why Accepted is still found after both.
        f.prompt.dialogs
            = {[](QDialog &d) {
                   d.findChild<QToolButton *>(QStringLiteral("freewareButton"))->click();
                   d.findChild<QToolButton *>(QStringLiteral("thanksButton"))->click();
                   d.findChild<QPushButton *>(QStringLiteral("okButton"))->click();
                   return d.result();
               },
               [](QDialog &d) {
                   return d.result();
               }};
        f.control<QAction>("aboutAction")->trigger();
        f.control<QAction>("aboutAction")->trigger();
        QCOMPARE(f.prompt.dialogsShown.size(), 2);
        // The same address twice: the box is made once and shown again, not built anew for each
        // command.
        QCOMPARE(f.prompt.dialogsShown[0], f.prompt.dialogsShown[1]);
        QCOMPARE(f.prompt.dialogsShown[0]->windowTitle(), QStringLiteral("About Kinora"));
        QCOMPARE(f.prompt.dialogsShown[0]->result(), int(QDialog::Accepted));
        QCOMPARE(f.prompt.messages.size(), 2);
        QCOMPARE(f.prompt.messages[0].caption, QStringLiteral("Kinora is free software"));
        QCOMPARE(f.prompt.messages[1].caption, QStringLiteral("Thanks to everyone!"));
        for (const auto &m : f.prompt.messages) {
            QCOMPARE(m.icon, MessageIcon::Warning);
            QCOMPARE(m.buttons, MessageButtons::Ok);
        }
    }

    void aboutShowsVersionAndLicence()
    {
        ShellFixture e;
        e.startEditor();
        // Taken straight from the context, which owns the box, so it can be examined without being
        // shown.
        AboutDialog &about = e.context.aboutBox();
        auto *version = about.findChild<QLabel *>(QStringLiteral("version"));
        auto *licence = about.findChild<QLabel *>(QStringLiteral("licence"));
        QVERIFY(version && licence);
        QCOMPARE(version->text(), QStringLiteral("Version " KINORA_VERSION));
        QVERIFY(licence->text().contains(QStringLiteral("GNU GPL, version 3 or later")));
    }
    void splashScreenShowsTheVersionAndHidesOnAClick()
    {
        SplashScreen splash;
        splash.show();
        QVERIFY(QTest::qWaitForWindowExposed(&splash));
        QCOMPARE(splash.findChild<QLabel *>(QStringLiteral("versionLabel"))->text(),
                 QStringLiteral("Version 3.0"));
        auto *name = splash.findChild<QLabel *>(QStringLiteral("nameLabel"));
        QTest::mouseClick(name, Qt::LeftButton); // only the picture hides it
        QVERIFY(splash.isVisible());
        QTest::mouseClick(splash.findChild<QLabel *>(QStringLiteral("picture")), Qt::LeftButton);
        QVERIFY(!splash.isVisible());
    }

    // Every shared dialog shows each of its controls whole: inside the dialog and clear of the
    // others, as it opens.
    void everySharedDialogShowsItsControlsWhole()
    {
        ShellFixture f;
        f.start();
        // Runs before the list below asks the context for its information, colour and About
        // dialogs.
        createSharedWindows(f.context);
        // The dialogs made here come after the fixture, so they are destroyed before the frame
        // they are given as parent. The other way round the frame would delete objects that live
        // on the stack.
        VueExportDialog exportDialog(f.prompt, f.context.remembered().vueExport, f.frame.get());
        TransformValuesDialog transformValuesDialog(f.prompt, f.frame.get());
        MirrorDialog mirrorDialog(f.prompt, f.frame.get());
        VueImportDialog vueImportDialog(f.prompt, f.hive, f.frame.get());
        GobEntryDialog gobEntryDialog(f.prompt, f.frame.get());
        const QList<QDialog *> dialogs {&exportDialog,
                                        &f.context.informationDialog(),
                                        &f.context.colourDialog(),
                                        &f.context.aboutBox(),
                                        &transformValuesDialog,
                                        &mirrorDialog,
                                        &vueImportDialog,
                                        &gobEntryDialog};
        // The message names the dialog, because a failure in a loop would otherwise not tell which
        // one it was.
        for (QDialog *dialog : dialogs)
            QVERIFY2(test::laidOutWhole(*dialog), qPrintable(dialog->objectName()));
        // And those a command makes for itself.
        RecoveryCopy copy;
        // One entry with a name and a time, so the dialog is laid out with a row in its list as it
        // would be in use.
        copy.fileName = QStringLiteral("/tmp/flight.vue");
        copy.time = QDateTime::currentDateTime();
        RecoveryDialog recovery({copy}, f.frame.get());
        QVERIFY(test::laidOutWhole(recovery));
        PathCheckDialog check(f.frame.get());
        QVERIFY(test::laidOutWhole(check));
    }

    // A question at start-up (the first colour scheme) shows with the splash gone: the splash
    // stays above every window and would hide it. The real prompt runs, in its own loop.
    void theSplashGoesBeforeAnyDialogShows()
    {
        SplashScreen splash;
        splash.show();
        QVERIFY(QTest::qWaitForWindowExposed(&splash));
        QtUserPrompt prompt;
        hideBeforeDialogs(splash, prompt);
        QDialog question;
        // Starts out true, so the check below fails if the timer's code never gets to run.
        bool splashShownWithTheQuestion = true;
        // execDialog() blocks in a loop of its own, so the look at the splash has to be queued
        // first. A timer of 0 fires once that loop runs, and reject() then ends it; without that
        // the test would hang.
        QTimer::singleShot(0, &question, [&] {
            splashShownWithTheQuestion = splash.isVisible() && question.isVisible();
            question.reject();
        });
        prompt.execDialog(question);
        QVERIFY(!splashShownWithTheQuestion);
        QVERIFY(!splash.isVisible());

        // Shown again for the second kind of question: a message box has to send the splash away
        // just as a dialog does.
        splash.show();
        QTimer::singleShot(0, [&] {
            splashShownWithTheQuestion = splash.isVisible();
            // The prompt makes the message box itself, so there is no pointer to it here; it is
            // found as the active modal widget. The splash is looked at before the box closes, and
            // closing it lets message() return.
            if (QWidget *box = QApplication::activeModalWidget())
                box->close();
        });
        prompt.message(nullptr, QStringLiteral("Kinora"), QStringLiteral("A question"),
                       MessageIcon::None, MessageButtons::YesNo);
        QVERIFY(!splashShownWithTheQuestion);
    }
};

// Made during static initialisation, before main() runs, so the class is registered simply by
// being linked into the test program.
static RegisterTest<TestMainWindow> registerMainWindow;

} // namespace kinora

#include "tst_MainWindow.moc"
