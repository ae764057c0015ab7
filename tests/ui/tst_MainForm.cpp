// The main frame: start state, the toolbar-state rule, menu merging, the recent files, the
// routing of the toolbar buttons, Exit and the About box.
#include "ShellFixture.h"

#include "app/TExplorerButton.h"
#include "app/TForm7.h"
#include "app/TMRUFileList.h"
#include "settings/FormState.h"
#include "settings/RecentFileList.h"
#include "settings/SettingsStore.h"
#include "settings/ui/QtFormState.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>

namespace kinora {

namespace {

// Gathers the menus in the order they stand on the bar and skips actions that open no menu. The
// tests compare the result with lists of pointers, so a wrong order fails as surely as a missing
// menu, and two menus with the same title are still told apart.
QList<QMenu *> BarMenus(TMainForm &frame)
{
    QList<QMenu *> menus;
    for (QAction *action : frame.menuBar()->actions())
        if (action->menu())
            menus << action->menu();
    return menus;
}

} // namespace

class TestMainForm : public QObject
{
    Q_OBJECT

private slots:
    void startsWithoutDocuments()
    {
        ShellFixture f;
        RecentFileList stored;
        // The newest entry goes to the front: b is added first and a second, so the menu below
        // shows a as 1 and b as 2. The list has to be saved before Start, because the frame takes
        // it from the hive as it starts.
        stored.add(QStringLiteral("/paths/b.knr"));
        stored.add(QStringLiteral("/paths/a.knr"));
        stored.save(f.Hive);
        TMainForm &frame = f.Start();

        QCOMPARE(frame.windowTitle(), QStringLiteral("Kinora"));
        QCOMPARE(frame.StatusText(2), QStringLiteral("Welcome to Kinora Version 3.0!"));
        // Buttons 3 and 5 need an open document and button 1 does not; the next test sees the
        // first two switch on with a new document.
        QVERIFY(!frame.ExplorerButton3->isEnabled());
        QVERIFY(!frame.ExplorerButton5->isEnabled());
        QVERIFY(frame.ExplorerButton1->isEnabled());
        QVERIFY(frame.VUEPanel->isHidden());
        QVERIFY(frame.ProgressBar1->isHidden());
        QCOMPARE(BarMenus(frame), (QList<QMenu *> {frame.File1, frame.Window1, frame.Help1}));

        // The recent files stand in the frame's File menu, after a separator, just above N3.
        const QList<QAction *> items = frame.File1->actions();
        const qsizetype n3 = items.indexOf(frame.N3);
        // Guards the indexing below, which reaches back to n3 - 3. It also catches indexOf
        // returning -1 when N3 is not in the menu.
        QVERIFY(n3 >= 3);
        QCOMPARE(items[n3 - 2]->text(), QStringLiteral("&1 /paths/a.knr"));
        QCOMPARE(items[n3 - 1]->text(), QStringLiteral("&2 /paths/b.knr"));
        QVERIFY(items[n3 - 3]->isSeparator());
        QCOMPARE(items.constLast(), frame.Exit1);
    }

    void newDocumentMergesItsMenusAndShowsThePathToolbar()
    {
        ShellFixture f;
        TMainForm &frame = f.Start();
        frame.New1->trigger();

        QCOMPARE(f.Documents().size(), 1);
        TForm1 *form = f.Documents().constFirst();
        QCOMPARE(form->windowTitle(), QStringLiteral("Untitled.knr"));
        QVERIFY(!frame.VUEPanel->isHidden());
        QVERIFY(frame.ExplorerButton3->isEnabled());
        QVERIFY(frame.ExplorerButton5->isEnabled());
        // The document's File menu takes the place of the frame's, and its other three menus come
        // in between File and Window: four menus from the form, then two from the frame.
        QCOMPARE(BarMenus(frame),
                 (QList<QMenu *> {form->mnuFile, form->mnuView, form->mnuVUE, form->mnuLEV,
                                  frame.Window1, frame.Help1}));
        QVERIFY(f.Prompt.DialogsShown.isEmpty()); // the stored colours differ: no colour dialog

        // Closing the last window hides the toolbar again and brings the frame's File back.
        form->Close1Click();
        ShellFixture::Settle();
        QVERIFY(f.Documents().isEmpty());
        QVERIFY(frame.VUEPanel->isHidden());
        QVERIFY(!frame.ExplorerButton3->isEnabled());
        QCOMPARE(BarMenus(frame).constFirst(), frame.File1);
    }

    void openingTheSameFileTwiceGivesTwoWindows()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("twice.knr"));
        WriteTestFile(path, 4);
        ShellFixture f;
        TMainForm &frame = f.Start();
        // One name for each of the two Open commands below.
        f.Prompt.FileNames = {path, path};
        frame.Open1->trigger();
        frame.Open1->trigger();

        QCOMPARE(f.Prompt.FileDialogs.size(), 2);
        QCOMPARE(f.Prompt.FileDialogs[0].Title, QStringLiteral("Open Kinora File"));
        QCOMPARE(f.Prompt.FileDialogs[0].Filter,
                 QStringLiteral("Kinora Data File|*.knr|All Files|*.*"));
        const QList<TForm1 *> forms = f.Documents();
        QCOMPARE(forms.size(), 2);
        QVERIFY(forms[0] != forms[1]);
        for (TForm1 *form : forms) {
            QCOMPARE(form->windowTitle(), path);
            QCOMPARE(form->Document.FileName, path);
            QCOMPARE(form->Document.Count(), 4);
            QVERIFY(!form->Document.Modified);
        }
        // Opening the path twice gives two windows but a single recent entry: adding a path that
        // is already listed does not repeat it.
        QCOMPARE(frame.MRU->Files().entries(), QStringList {path});
        QVERIFY(frame.ProgressBar1->isHidden());
    }

    void aRecentFileThatIsGoneDoesNothing()
    {
        QTemporaryDir dir;
        const QString kept = dir.filePath(QStringLiteral("kept.knr"));
        const QString gone = dir.filePath(QStringLiteral("gone.knr"));
        WriteTestFile(kept);
        WriteTestFile(gone);
        ShellFixture f;
        TMainForm &frame = f.Start();
        frame.MRU->Add(kept);
        frame.MRU->Add(gone);
        // Removed only after both paths are in the list, so the entry outlives its file. As the
        // last one added, it is item 0.
        QFile::remove(gone);

        frame.MRU->Items()[0]->trigger(); // gone
        QVERIFY(f.Documents().isEmpty());
        QVERIFY(f.Prompt.Messages.isEmpty());
        // The failed open neither drops the dead entry nor reorders the list, so kept is still
        // item 1 for the next step.
        QCOMPARE(frame.MRU->Files().entries(), (QStringList {gone, kept}));

        frame.MRU->Items()[1]->trigger(); // kept: opens, and moves to the top
        QCOMPARE(f.Documents().size(), 1);
        QCOMPARE(f.Documents().constFirst()->windowTitle(), kept);
        QCOMPARE(frame.MRU->Files().entries(), (QStringList {kept, gone}));
    }

    void commandLineFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("start.knr"));
        WriteTestFile(path, 2);
        {
            // The inner blocks destroy the first fixture before the second is built, so the two
            // frames never exist together. The folder is declared outside and outlasts both.
            ShellFixture f;
            f.Start({path});
            QCOMPARE(f.Documents().size(), 1);
            QCOMPARE(f.Documents().constFirst()->windowTitle(), path);
            QCOMPARE(f.Documents().constFirst()->Document.SelectedIndex, 1);
        }
        {
            ShellFixture f;
            // A missing file on the command line opens no window and shows no message, unlike the
            // failed read in the next test, which does both.
            TMainForm &frame = f.Start({dir.filePath(QStringLiteral("missing.knr"))});
            QVERIFY(f.Documents().isEmpty());
            QVERIFY(frame.VUEPanel->isHidden());
            QVERIFY(f.Prompt.Messages.isEmpty());
        }
    }

    void aFailedReadLeavesAnUntitledWindow()
    {
        // A folder cannot be read as a file: the window stays, as far as it got.
        QTemporaryDir dir;
        ShellFixture f;
        TMainForm &frame = f.Start();
        // Called directly, since a file dialog would not normally return a folder.
        TForm1 *form = frame.OpenNativeFile(dir.path());
        QCOMPARE(f.Prompt.Messages.size(), 1);
        QCOMPARE(f.Prompt.Messages[0].Caption, QStringLiteral("Kinora"));
        QCOMPARE(f.Prompt.Messages[0].Icon, MessageIcon::Error);
        // Only the closing full stop is checked, so the test does not depend on the wording of the
        // error.
        QVERIFY(f.Prompt.LastText().endsWith(QLatin1Char('.')));
        // The failure leaves a mixed state: the document already carries the path, while the
        // caption is still that of a new window and the recent files have not been touched.
        QCOMPARE(form->windowTitle(), QStringLiteral("Untitled.knr"));
        QCOMPARE(form->Document.FileName, dir.path());
        QVERIFY(frame.MRU->Files().isEmpty());
        QVERIFY(!frame.VUEPanel->isHidden());
        QVERIFY(frame.ProgressBar1->isHidden());
    }

    void toolbarButtonsActOnTheActiveDocument()
    {
        ShellFixture f;
        TMainForm &frame = f.Start();
        frame.New1->trigger();
        frame.New1->trigger();
        TForm1 *second = f.Documents()[1];
        TForm1 *first = f.Documents()[0];
        // The window created last is the active one, so the clicks below must change second and
        // leave first alone.
        QCOMPARE(frame.ActiveDocument(), second);

        frame.ExplorerButton13->click(); // Zoom In
        QCOMPARE(second->View.Zoom, 1.2);
        QCOMPARE(first->View.Zoom, 1.0);
        frame.ExplorerButton14->click(); // Zoom Out
        // Going up by 1.2 and down again may leave a rounding error, hence the tolerance.
        QVERIFY(qAbs(second->View.Zoom - 1.0) < 1e-12);

        frame.ExplorerButton15->click(); // Grid On/Off latches and switches the grid
        QVERIFY(frame.ExplorerButton15->isChecked());
        QVERIFY(second->View.GridOn);
        // The toolbar button, the popup command and the View menu command show one grid state, so
        // switching it from the button has to check the other two as well.
        QVERIFY(second->Command(QStringLiteral("popGridOn"))->isChecked());
        QVERIFY(second->Command(QStringLiteral("mnuViewGridOn"))->isChecked());

        // Moves the scroll bar 100 off its resting value of 5000 and changes the zoom, so that the
        // reset has something to undo. The grid is not part of the viewport and stays on.
        second->ScrollBar1->setValue(5100);
        second->View.ZoomIn();
        frame.ExplorerButton16->click(); // Reset Viewport
        QCOMPARE(second->View.Zoom, 1.0);
        QCOMPARE(second->ScrollBar1->value(), 5000);
        QCOMPARE(second->View.OriginX, 0);
        QVERIFY(second->View.GridOn);

        // Save goes to the active document: a new one asks for a name.
        frame.ExplorerButton3->click();
        QCOMPARE(f.Prompt.FileDialogs.size(), 1);
        QCOMPARE(f.Prompt.FileDialogs[0].InitialName, QStringLiteral("Untitled.knr"));
    }

    void windowMenuListsTheDocuments()
    {
        ShellFixture f;
        TMainForm &frame = f.Start();
        frame.New1->trigger();
        frame.New1->trigger();
        // The menu is never opened here, so its window entries are brought up to date by hand.
        frame.UpdateWindowList();
        QStringList captions;
        for (QAction *action : frame.Window1->actions())
            if (!action->isSeparator())
                captions << action->text();
        QCOMPARE(captions,
                 (QStringList {QStringLiteral("&Tile"), QStringLiteral("&Cascade"),
                               QStringLiteral("&Arrange Icons"), QStringLiteral("&1 Untitled.knr"),
                               QStringLiteral("&2 Untitled.knr")}));

        frame.Tile1->trigger();
        const QRect area = frame.ClientArea->viewport()->rect();
        // Creation order is asked for by name, as the stacking or activation order would depend on
        // which window is active.
        const auto subs = frame.ClientArea->subWindowList(QMdiArea::CreationOrder);
        // Two tiled windows share the height, one above the other: in an area 401 high, the first
        // is 200 high and the second starts at 200. Only the top of the second is checked, which
        // leaves the odd pixel open.
        QCOMPARE(subs[0]->geometry(), QRect(0, 0, area.width(), area.height() / 2));
        QCOMPARE(subs[1]->geometry().top(), area.height() / 2);
    }

    void exitAsksEachModifiedDocumentInTurn()
    {
        ShellFixture f;
        TMainForm &frame = f.Start();
        frame.New1->trigger();
        frame.New1->trigger();
        for (TForm1 *form : f.Documents())
            form->Document.Modified = true;

        // Cancel on the first stops the exit: the second is not asked.
        f.Prompt.Answers = {MessageAnswer::Cancel};
        // close() returns false when the close event is refused, which is how the Cancel reaches
        // the caller.
        QVERIFY(!frame.close());
        QCOMPARE(f.Prompt.Messages.size(), 1);
        QCOMPARE(f.Documents().size(), 2);
        QVERIFY(frame.isVisible());

        // No, No: both are asked and the frame closes, storing its state and the recent files.
        frame.MRU->Add(QStringLiteral("/paths/recent.knr"));
        f.Prompt.Answers = {MessageAnswer::No, MessageAnswer::No};
        frame.Exit1->trigger();
        // Messages add up over the whole test: one from the cancelled exit and two from this one.
        QCOMPARE(f.Prompt.Messages.size(), 3);
        QVERIFY(!frame.isVisible());
        // Loaded afresh from the hive, so the check covers what was stored and not what the frame
        // still holds in memory.
        RecentFileList stored;
        stored.load(f.Hive);
        QCOMPARE(stored.entries(), QStringList {QStringLiteral("/paths/recent.knr")});
        // The fallback of -1 differs from the expected 0, so a value that was never stored fails
        // the check.
        QCOMPARE(ReadSetting(f.Hive, 0, QStringLiteral("Software\\Kinora\\TMainForm"),
                             QStringLiteral("WindowState"), SettingValue::Integer(-1))
                     .toInt(),
                 0);
        // The document windows go with the frame without storing their state.
        QVERIFY(
            !f.Hive.keyExists(RootKey::CurrentUser, QStringLiteral("Software\\Kinora\\TForm1")));
    }

    void theFrameRestoresItsPlacement()
    {
        ShellFixture f;
        const QString key = QStringLiteral("Software\\Kinora\\TMainForm");
        WriteSetting(f.Hive, 0, key, QStringLiteral("Width"), SettingValue::Integer(700));
        WriteSetting(f.Hive, 0, key, QStringLiteral("Left"), SettingValue::Integer(40));
        // Red is in the lowest byte of the stored number, so 0x0000FF is red and not blue.
        WriteSetting(f.Hive, 0, key, QStringLiteral("Color"), SettingValue::Integer(0x0000FF));
        TMainForm &frame = f.Start();
        // Retries for a while, because the window system may apply the new size only after Start
        // has returned.
        QTRY_COMPARE(frame.frameGeometry().width(), 700);
        QCOMPARE(frame.frameGeometry().left(), 40);
        // The colour is that of the document area; the bars keep theirs.
        QCOMPARE(frame.ClientArea->background().color(), QColor(Qt::red));
        const QColor face = QApplication::palette().color(QPalette::Window);
        QCOMPARE(frame.palette().color(QPalette::Window), face);
        QCOMPARE(frame.TopPanel->palette().color(QPalette::Window), face);

        // Stored again when the frame closes, as the system colour index it was designed in.
        WriteSetting(f.Hive, 0, key, QStringLiteral("Color"),
                     SettingValue::Integer(QtFormState::SystemButtonShadow));
        // Destroying the frame without close() keeps it from storing its own colour over the index
        // just written. The reference frame dangles from here on, so the rest goes through
        // f.Frame.
        f.Frame.reset();
        f.Start();
        QCOMPARE(f.Frame->ClientArea->background().color(),
                 QtFormState::ColourFromCode(QtFormState::SystemButtonShadow));
        QCOMPARE(f.Frame->palette().color(QPalette::Window), face);
        QVERIFY(f.Frame->close());
        // What comes back is the index itself and not the colour it stood for, so the setting can
        // still follow the system colours.
        QCOMPARE(
            ReadSetting(f.Hive, 0, key, QStringLiteral("Color"), SettingValue::Integer(0)).toInt(),
            QtFormState::SystemButtonShadow);
    }

    void aboutBoxIsOneWindow()
    {
        ShellFixture f;
        TMainForm &frame = f.Start();
        // One handler for each time the box is shown. The first clicks through the box and the
        // second only returns its result. The static_cast is unchecked, so the dialog handed over
        // has to be a TForm7.
        f.Prompt.Dialogs = {[](QDialog &d) {
                                auto &about = static_cast<TForm7 &>(d);
                                about.FWBut->click();
                                about.ThankBut->click();
                                about.BitBtn1->click();
                                return d.result();
                            },
                            [](QDialog &d) {
                                return d.result();
                            }};
        frame.About1->trigger();
        frame.About1->trigger();
        QCOMPARE(f.Prompt.DialogsShown.size(), 2);
        // The same pointer both times: the second command shows the existing box again instead of
        // building another.
        QCOMPARE(f.Prompt.DialogsShown[0], f.Prompt.DialogsShown[1]);
        QCOMPARE(f.Prompt.DialogsShown[0]->windowTitle(), QStringLiteral("About Kinora"));
        // Both messages come from the first showing, one from FWBut and one from ThankBut.
        QCOMPARE(f.Prompt.Messages.size(), 2);
        QCOMPARE(f.Prompt.Messages[0].Caption, QStringLiteral("Kinora is FREEWARE?"));
        QCOMPARE(f.Prompt.Messages[1].Caption, QStringLiteral("Thanks to everyone!"));
        for (const auto &m : f.Prompt.Messages) {
            QCOMPARE(m.Icon, MessageIcon::Warning);
            QCOMPARE(m.Buttons, MessageButtons::Ok);
        }
    }
};

static RegisterTest<TestMainForm> registerMainForm;

} // namespace kinora

#include "tst_MainForm.moc"
