// The main frame: start state, the toolbar-state rule, menu merging, the recent files, the
// routing of the toolbar buttons, Exit and the About box.
#include "ShellFixture.h"

#include "app/AboutDialog.h"
#include "app/RecentFilesMenu.h"
#include "app/ToolbarButton.h"
#include "settings/FormState.h"
#include "settings/RecentFileList.h"
#include "settings/SettingsStore.h"
#include "settings/ui/QtFormState.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>

namespace kinora {

namespace {

QList<QMenu *> barMenus(MainWindow &frame)
{
    QList<QMenu *> menus;
    for (QAction *action : frame.menuBar()->actions())
        if (action->menu())
            menus << action->menu();
    return menus;
}

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void startsWithoutDocuments()
    {
        ShellFixture f;
        RecentFileList stored;
        stored.add(QStringLiteral("/paths/b.knr"));
        stored.add(QStringLiteral("/paths/a.knr"));
        stored.save(f.hive);
        MainWindow &frame = f.start();

        QCOMPARE(frame.windowTitle(), QStringLiteral("Kinora"));
        QCOMPARE(frame.statusText(2), QStringLiteral("Welcome to Kinora Version 3.0!"));
        QVERIFY(!frame.explorerButton3->isEnabled());
        QVERIFY(!frame.explorerButton5->isEnabled());
        QVERIFY(frame.explorerButton1->isEnabled());
        QVERIFY(frame.vuePanel->isHidden());
        QVERIFY(frame.progressBar1->isHidden());
        QCOMPARE(barMenus(frame), (QList<QMenu *> {frame.file1, frame.window1, frame.help1}));

        // The recent files stand in the frame's File menu, after a separator, just above N3.
        const QList<QAction *> items = frame.file1->actions();
        const qsizetype n3 = items.indexOf(frame.n3);
        QVERIFY(n3 >= 3);
        QCOMPARE(items[n3 - 2]->text(),
                 QStringLiteral("&1 ") + QDir::toNativeSeparators(QStringLiteral("/paths/a.knr")));
        QCOMPARE(items[n3 - 1]->text(),
                 QStringLiteral("&2 ") + QDir::toNativeSeparators(QStringLiteral("/paths/b.knr")));
        QVERIFY(items[n3 - 3]->isSeparator());
        QCOMPARE(items.constLast(), frame.exit1);
    }

    void newDocumentMergesItsMenusAndShowsThePathToolbar()
    {
        ShellFixture f;
        MainWindow &frame = f.start();
        frame.new1->trigger();

        QCOMPARE(f.documents().size(), 1);
        DocumentWindow *form = f.documents().constFirst();
        QCOMPARE(form->windowTitle(), QStringLiteral("Untitled.knr"));
        QVERIFY(!frame.vuePanel->isHidden());
        QVERIFY(frame.explorerButton3->isEnabled());
        QVERIFY(frame.explorerButton5->isEnabled());
        QCOMPARE(barMenus(frame),
                 (QList<QMenu *> {form->mnuFile, form->mnuView, form->mnuVUE, form->mnuLEV,
                                  frame.window1, frame.help1}));
        QVERIFY(f.prompt.dialogsShown.isEmpty()); // the stored colours differ: no colour dialog

        // Closing the last window hides the toolbar again and brings the frame's File back.
        form->close1Click();
        ShellFixture::settle();
        QVERIFY(f.documents().isEmpty());
        QVERIFY(frame.vuePanel->isHidden());
        QVERIFY(!frame.explorerButton3->isEnabled());
        QCOMPARE(barMenus(frame).constFirst(), frame.file1);
    }

    void openingTheSameFileTwiceGivesTwoWindows()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("twice.knr"));
        writeTestFile(path, 4);
        ShellFixture f;
        MainWindow &frame = f.start();
        f.prompt.fileNames = {path, path};
        frame.open1->trigger();
        frame.open1->trigger();

        QCOMPARE(f.prompt.fileDialogs.size(), 2);
        QCOMPARE(f.prompt.fileDialogs[0].title, QStringLiteral("Open Kinora File"));
        QCOMPARE(f.prompt.fileDialogs[0].filter,
                 QStringLiteral("Kinora Data File|*.knr|All Files|*.*"));
        const QList<DocumentWindow *> forms = f.documents();
        QCOMPARE(forms.size(), 2);
        QVERIFY(forms[0] != forms[1]);
        for (DocumentWindow *form : forms) {
            QCOMPARE(form->windowTitle(), path);
            QCOMPARE(form->document.fileName, path);
            QCOMPARE(form->document.count(), 4);
            QVERIFY(!form->document.modified);
        }
        QCOMPARE(frame.mru->files().entries(), QStringList {path});
        QVERIFY(frame.progressBar1->isHidden());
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
        frame.mru->add(kept);
        frame.mru->add(gone);
        QFile::remove(gone);

        frame.mru->items()[0]->trigger(); // gone
        QVERIFY(f.documents().isEmpty());
        QVERIFY(f.prompt.messages.isEmpty());
        QCOMPARE(frame.mru->files().entries(), (QStringList {gone, kept}));

        frame.mru->items()[1]->trigger(); // kept: opens, and moves to the top
        QCOMPARE(f.documents().size(), 1);
        QCOMPARE(f.documents().constFirst()->windowTitle(), kept);
        QCOMPARE(frame.mru->files().entries(), (QStringList {kept, gone}));
    }

    void commandLineFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("start.knr"));
        writeTestFile(path, 2);
        {
            ShellFixture f;
            f.start({path});
            QCOMPARE(f.documents().size(), 1);
            QCOMPARE(f.documents().constFirst()->windowTitle(), path);
            QCOMPARE(f.documents().constFirst()->document.selectedIndex, 1);
        }
        {
            ShellFixture f;
            MainWindow &frame = f.start({dir.filePath(QStringLiteral("missing.knr"))});
            QVERIFY(f.documents().isEmpty());
            QVERIFY(frame.vuePanel->isHidden());
            QVERIFY(f.prompt.messages.isEmpty());
        }
    }

    void aFailedReadLeavesAnUntitledWindow()
    {
        // A folder cannot be read as a file: the window stays, as far as it got.
        QTemporaryDir dir;
        ShellFixture f;
        MainWindow &frame = f.start();
        DocumentWindow *form = frame.openNativeFile(dir.path());
        QCOMPARE(f.prompt.messages.size(), 1);
        QCOMPARE(f.prompt.messages[0].caption, QStringLiteral("Kinora"));
        QCOMPARE(f.prompt.messages[0].icon, MessageIcon::Error);
        QVERIFY(f.prompt.lastText().endsWith(QLatin1Char('.')));
        QCOMPARE(form->windowTitle(), QStringLiteral("Untitled.knr"));
        QCOMPARE(form->document.fileName, dir.path());
        QVERIFY(frame.mru->files().isEmpty());
        QVERIFY(!frame.vuePanel->isHidden());
        QVERIFY(frame.progressBar1->isHidden());
    }

    void toolbarButtonsActOnTheActiveDocument()
    {
        ShellFixture f;
        MainWindow &frame = f.start();
        frame.new1->trigger();
        frame.new1->trigger();
        DocumentWindow *second = f.documents()[1];
        DocumentWindow *first = f.documents()[0];
        QCOMPARE(frame.activeDocument(), second);

        frame.explorerButton13->click(); // Zoom In
        QCOMPARE(second->view.zoom, 1.2);
        QCOMPARE(first->view.zoom, 1.0);
        frame.explorerButton14->click(); // Zoom Out
        QVERIFY(qAbs(second->view.zoom - 1.0) < 1e-12);

        frame.explorerButton15->click(); // Grid On/Off latches and switches the grid
        QVERIFY(frame.explorerButton15->isChecked());
        QVERIFY(second->view.gridOn);
        QVERIFY(second->command(QStringLiteral("popGridOn"))->isChecked());
        QVERIFY(second->command(QStringLiteral("mnuViewGridOn"))->isChecked());

        second->scrollBar1->setValue(5100);
        second->view.zoomIn();
        frame.explorerButton16->click(); // Reset Viewport
        QCOMPARE(second->view.zoom, 1.0);
        QCOMPARE(second->scrollBar1->value(), 5000);
        QCOMPARE(second->view.originX, 0);
        QVERIFY(second->view.gridOn);

        // Save goes to the active document: a new one asks for a name.
        frame.explorerButton3->click();
        QCOMPARE(f.prompt.fileDialogs.size(), 1);
        QCOMPARE(f.prompt.fileDialogs[0].initialName, QStringLiteral("Untitled.knr"));
    }

    void windowMenuListsTheDocuments()
    {
        ShellFixture f;
        MainWindow &frame = f.start();
        frame.new1->trigger();
        frame.new1->trigger();
        frame.updateWindowList();
        QStringList captions;
        for (QAction *action : frame.window1->actions())
            if (!action->isSeparator())
                captions << action->text();
        QCOMPARE(captions,
                 (QStringList {QStringLiteral("&Tile"), QStringLiteral("&Cascade"),
                               QStringLiteral("&Arrange Icons"), QStringLiteral("&1 Untitled.knr"),
                               QStringLiteral("&2 Untitled.knr")}));

        frame.tile1->trigger();
        const QRect area = frame.clientArea->viewport()->rect();
        const auto subs = frame.clientArea->subWindowList(QMdiArea::CreationOrder);
        QCOMPARE(subs[0]->geometry(), QRect(0, 0, area.width(), area.height() / 2));
        QCOMPARE(subs[1]->geometry().top(), area.height() / 2);
    }

    void exitAsksEachModifiedDocumentInTurn()
    {
        ShellFixture f;
        MainWindow &frame = f.start();
        frame.new1->trigger();
        frame.new1->trigger();
        for (DocumentWindow *form : f.documents())
            form->document.modified = true;

        // Cancel on the first stops the exit: the second is not asked.
        f.prompt.answers = {MessageAnswer::Cancel};
        QVERIFY(!frame.close());
        QCOMPARE(f.prompt.messages.size(), 1);
        QCOMPARE(f.documents().size(), 2);
        QVERIFY(frame.isVisible());

        // No, No: both are asked and the frame closes, storing its state and the recent files.
        frame.mru->add(QStringLiteral("/paths/recent.knr"));
        f.prompt.answers = {MessageAnswer::No, MessageAnswer::No};
        frame.exit1->trigger();
        QCOMPARE(f.prompt.messages.size(), 3);
        QVERIFY(!frame.isVisible());
        RecentFileList stored;
        stored.load(f.hive);
        QCOMPARE(stored.entries(), QStringList {QStringLiteral("/paths/recent.knr")});
        QCOMPARE(readSetting(f.hive, 0, QStringLiteral("Software\\Kinora\\TMainForm"),
                             QStringLiteral("WindowState"), SettingValue::integer(-1))
                     .toInt(),
                 0);
        // The document windows go with the frame without storing their state.
        QVERIFY(
            !f.hive.keyExists(RootKey::CurrentUser, QStringLiteral("Software\\Kinora\\TForm1")));
    }

    void theFrameRestoresItsPlacement()
    {
        ShellFixture f;
        const QString key = QStringLiteral("Software\\Kinora\\TMainForm");
        writeSetting(f.hive, 0, key, QStringLiteral("Width"), SettingValue::integer(700));
        writeSetting(f.hive, 0, key, QStringLiteral("Left"), SettingValue::integer(40));
        writeSetting(f.hive, 0, key, QStringLiteral("Color"), SettingValue::integer(0x0000FF));
        MainWindow &frame = f.start();
        QTRY_COMPARE(frame.frameGeometry().width(), 700);
        QCOMPARE(frame.frameGeometry().left(), 40);
        // The colour is that of the document area; the bars keep theirs.
        QCOMPARE(frame.clientArea->background().color(), QColor(Qt::red));
        const QColor face = QApplication::palette().color(QPalette::Window);
        QCOMPARE(frame.palette().color(QPalette::Window), face);
        QCOMPARE(frame.topPanel->palette().color(QPalette::Window), face);

        // Stored again when the frame closes, as the system colour index it was designed in.
        writeSetting(f.hive, 0, key, QStringLiteral("Color"),
                     SettingValue::integer(QtFormState::SystemButtonShadow));
        f.frame.reset();
        f.start();
        QCOMPARE(f.frame->clientArea->background().color(),
                 QtFormState::colourFromCode(QtFormState::SystemButtonShadow));
        QCOMPARE(f.frame->palette().color(QPalette::Window), face);
        QVERIFY(f.frame->close());
        QCOMPARE(
            readSetting(f.hive, 0, key, QStringLiteral("Color"), SettingValue::integer(0)).toInt(),
            QtFormState::SystemButtonShadow);
    }

    void aboutBoxIsOneWindow()
    {
        ShellFixture f;
        MainWindow &frame = f.start();
        f.prompt.dialogs = {[](QDialog &d) {
                                auto &about = static_cast<AboutDialog &>(d);
                                about.fwBut->click();
                                about.thankBut->click();
                                about.bitBtn1->click();
                                return d.result();
                            },
                            [](QDialog &d) {
                                return d.result();
                            }};
        frame.about1->trigger();
        frame.about1->trigger();
        QCOMPARE(f.prompt.dialogsShown.size(), 2);
        QCOMPARE(f.prompt.dialogsShown[0], f.prompt.dialogsShown[1]);
        QCOMPARE(f.prompt.dialogsShown[0]->windowTitle(), QStringLiteral("About Kinora"));
        QCOMPARE(f.prompt.messages.size(), 2);
        QCOMPARE(f.prompt.messages[0].caption, QStringLiteral("Kinora is FREEWARE?"));
        QCOMPARE(f.prompt.messages[1].caption, QStringLiteral("Thanks to everyone!"));
        for (const auto &m : f.prompt.messages) {
            QCOMPARE(m.icon, MessageIcon::Warning);
            QCOMPARE(m.buttons, MessageButtons::Ok);
        }
    }
};

static RegisterTest<TestMainWindow> registerMainForm;

} // namespace kinora

#include "tst_MainWindow.moc"
