// The Edit menu of a document window with its keys, the caption's asterisk, and the recovery
// copies with the start-up question.
#include "ShellFixture.h"

#include "app/RecoveryDialog.h"
#include "app/RecoveryKeeper.h"
#include "settings/SettingsStore.h"
#include "support/VertexBuilder.h"
#include "ui/editing/VertexPanelBinding.h"
#include "ui/view/DrawingSurface.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QMdiSubWindow>

namespace kinora {

namespace {

// Each document's copy is a pair, a .knr and its .info, and both are listed. A size of 2 in the
// tests below therefore means one document, and an empty list means that neither half stayed
// behind.
QStringList copiesIn(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral("*.knr"), QStringLiteral("*.info")}, QDir::Files);
}

} // namespace

// The tests drive a whole shell through ShellFixture. A second run of the program is a second
// fixture: the first one goes out of scope without closing its windows, and the two runs share
// nothing but a recovery folder that outlives both. The timer plays no part, as the tests that
// need a copy call writeCopies() themselves.
class TestUndoRecovery : public QObject
{
    Q_OBJECT

private slots:
    // Follows one document through remove, undo, save, redo and save again. The asterisk depends
    // on where the last save stands in the history, not on whether anything was ever edited, so
    // each save below moves the point that counts as unmodified.
    void undoAndRedoFollowSaveAndTheAsterisk()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("three.knr"));
        writeTestFile(path, 3);
        // Kept to show that removing a vertex, undoing it and saving gives back the same bytes,
        // not just the same number of vertices.
        const QByteArray original = fileBytes(path);
        ShellFixture f;
        f.start();
        DocumentWindow *form = f.frame->openInNewWindow(path);
        // The caption belongs to the MDI frame around the form. Qt keeps the "[*]" in
        // windowTitle() and draws it as an asterisk only while isWindowModified() is true, so the
        // frame's title carries the placeholder whether modified or not, while the form's own
        // title goes without it.
        auto *sub = qobject_cast<QMdiSubWindow *>(form->parentWidget());
        QVERIFY(sub);
        QAction *undo = f.frame->actions().undoAction;
        QAction *redo = f.frame->actions().redoAction;
        QVERIFY(!undo->isEnabled());
        QVERIFY(!redo->isEnabled());
        QCOMPARE(undo->text(), QStringLiteral("&Undo"));
        QVERIFY(!sub->isWindowModified());
        QCOMPARE(sub->windowTitle(), QDir::toNativeSeparators(path + QStringLiteral("[*]")));
        QCOMPARE(form->windowTitle(), QDir::toNativeSeparators(path));

        // Removing asks first, so the answer has to be queued before the call. The undo text then
        // names vertex 3, which means that the file opens with its last vertex, index 2, selected.
        f.prompt.answers = {MessageAnswer::Yes};
        form->removeSelectedVertex();
        QCOMPARE(form->document().count(), 2);
        QCOMPARE(undo->text(), QStringLiteral("&Undo Remove Vertex 3"));
        QVERIFY(sub->isWindowModified());
        QVERIFY(f.control<QToolButton>("undoButton")->isEnabled());
        QVERIFY(!f.control<QToolButton>("redoButton")->isEnabled());

        // Ctrl+Z while the surface has the focus: the vertex is back and selected; saving
        // writes the file as it was.
        DrawingSurface *surface = f.control<DrawingSurface>("surface");
        // The key is sent to the surface rather than triggering the action, so this also covers
        // that the surface does not keep Ctrl+Z for itself.
        surface->setFocus();
        QTest::keyClick(surface, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(form->document().count(), 3);
        QCOMPARE(form->model().currentIndex(), 2);
        QVERIFY(!form->model().isModified());
        QVERIFY(!sub->isWindowModified());
        QCOMPARE(redo->text(), QStringLiteral("&Redo Remove Vertex 3"));
        QVERIFY(f.control<QToolButton>("redoButton")->isEnabled());
        // Saving must not clear the history: the redo step is still needed by the Ctrl+Y that
        // follows.
        QVERIFY(form->save());
        QCOMPARE(fileBytes(path), original);

        // Ctrl+Y and Ctrl+Shift+Z redo.
        QTest::keyClick(surface, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(form->document().count(), 2);
        // Ctrl+Z brings the count back to 3 first, so that the 2 compared after it is the work of
        // Ctrl+Shift+Z.
        QTest::keyClick(surface, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(surface, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(form->document().count(), 2);
        QVERIFY(form->save());
        // The file is its records and nothing more, so two vertices give exactly two record sizes.
        QCOMPARE(fileBytes(path).size(), 2 * NativeRecordSize);
        QVERIFY(!sub->isWindowModified());
        // Undoing past the saved state marks the document modified again.
        undo->trigger();
        // The file now holds 2 vertices, so going back to 3 counts as a change, although the same
        // 3 were unmodified when the document was opened.
        QVERIFY(form->model().isModified());
        QVERIFY(sub->isWindowModified());
    }

    // Two histories compete for Ctrl+Z here: the line edit's own typing and the document's steps.
    // The cell's comes first, and the document's turn comes when the cell has nothing left to
    // undo.
    void inAGridCellCtrlZUndoesTheTypingFirst()
    {
        ShellFixture f;
        f.start();
        f.frame->newDocument();
        DocumentWindow *form = f.documents().constFirst();
        // These two vertices leave no undo step, so the move below is the only one in the
        // document's history and undoing it must land on x = 1.
        form->model().editWithoutHistory([](PathDocument &d) {
            d.append(test::vertexAt(1, 0, 2).steps(10).bezierMagnitude(100));
            d.append(test::vertexAt(3, 0, 4).steps(10).bezierMagnitude(100));
        });
        form->model().edit(QStringLiteral("Move Vertex 1"),
                           [](PathDocument &d) { d.vertex(0).x = 7; });
        form->model().select(0);
        auto *cell = f.control<QLineEdit>("vertexGridCell0");
        cell->setFocus();
        QTRY_VERIFY(cell->hasFocus());
        // Without the selection the typed digits would be added to the "7.000" shown instead of
        // replacing it.
        cell->selectAll();
        QTest::keyClicks(cell, QStringLiteral("42"));
        QCOMPARE(cell->text(), QStringLiteral("42"));
        // While typed text is pending the action no longer names "Move Vertex 1", since that is
        // not what the next undo would take back.
        QCOMPARE(f.frame->actions().undoAction->text(), QStringLiteral("&Undo"));
        QTest::keyClick(cell, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(cell->text(), QStringLiteral("7.000"));
        // The typing never reached the document, so x is still 7 and the document's step is still
        // unused.
        QCOMPARE(form->document().vertex(0).x, 7.0);
        // Nothing left to undo in the cell: the document's step goes.
        QTest::keyClick(cell, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(form->document().vertex(0).x, 1.0);
        QCOMPARE(cell->text(), QStringLiteral("1.000"));
    }

    // Goes through the life of a copy: none for an unchanged document, one after an edit, no
    // rewrite while nothing more changes, and none left after a save or after closing without
    // saving.
    void copiesAreWrittenOnlyWhenSomethingChangedAndGoOnSave()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("three.knr"));
        writeTestFile(path, 3);
        ShellFixture f;
        f.start();
        RecoveryKeeper *keeper = f.frame->recoveryKeeper();
        QVERIFY(keeper);
        QCOMPARE(keeper->interval(), RecoveryKeeper::DefaultInterval);
        const QString folder = f.recoveryFolder.path();
        DocumentWindow *form = f.frame->openInNewWindow(path);
        keeper->writeCopies();
        QVERIFY(copiesIn(folder).isEmpty());

        form->model().edit(QStringLiteral("Move Vertex 1"),
                           [](PathDocument &d) { d.vertex(0).x = 99; });
        keeper->writeCopies();
        QCOMPARE(copiesIn(folder).size(), 2);
        const QString copy = folder + QLatin1Char('/') + copiesIn(folder).filter(".knr").first();
        const QDateTime written = QFileInfo(copy).lastModified();
        // Lets the clock move on, so that a rewritten copy would carry a later time than the one
        // noted. Without the wait a needless rewrite could fall on the same time stamp and pass
        // unseen.
        QTest::qWait(20);
        keeper->writeCopies();
        QCOMPARE(QFileInfo(copy).lastModified(), written);
        // The user's own file is untouched.
        PathDocument onDisk;
        readNativeFile(onDisk, path);
        // The test file's first vertex has x = 0; a 99 here would mean that writeCopies() had
        // written over the user's file.
        QCOMPARE(onDisk.vertex(0).x, 0.0);

        QVERIFY(form->save());
        QVERIFY(copiesIn(folder).isEmpty());
        form->model().edit(QStringLiteral("Move Vertex 1"),
                           [](PathDocument &d) { d.vertex(0).x = 5; });
        keeper->writeCopies();
        QCOMPARE(copiesIn(folder).size(), 2);
        // Closed without saving: the user discarded the changes.
        f.prompt.answers = {MessageAnswer::No};
        form->closeWindow();
        ShellFixture::settle();
        QVERIFY(copiesIn(folder).isEmpty());
    }

    // The setting is written before start() so that the run finds it there. Zero has to come
    // through as zero and must not be taken for a missing value that falls back to the default.
    void theIntervalComesFromTheSettings()
    {
        ShellFixture f;
        writeSetting(f.hive, 0, QStringLiteral("Software\\Kinora\\Recovery"),
                     QStringLiteral("Interval"), SettingValue::integer(0));
        f.start();
        QCOMPARE(f.frame->recoveryKeeper()->interval(), 0);
    }

    void theStartUpOffersTheCopiesOfAnEndedRun_data()
    {
        // The last column counts files, not documents: 2 is one .knr with its .info.
        QTest::addColumn<int>("choice");
        QTest::addColumn<int>("windows");
        QTest::addColumn<int>("copiesLeft");
        // A recovered document keeps its copy until it is saved.
        QTest::newRow("recover") << int(RecoveryDialog::Recover) << 1 << 2;
        QTest::newRow("discard") << int(RecoveryDialog::Discard) << 0 << 0;
        QTest::newRow("later") << int(RecoveryDialog::Later) << 0 << 2;
    }

    // The inner block is the run that ended badly, the fixture after it the next start. Everything
    // the second run is compared with is declared outside the block.
    void theStartUpOffersTheCopiesOfAnEndedRun()
    {
        QFETCH(int, choice);
        QFETCH(int, windows);
        QFETCH(int, copiesLeft);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("three.knr"));
        writeTestFile(path, 3);
        QTemporaryDir folder;
        std::vector<PathVertex> edited;
        {
            ShellFixture crashed;
            crashed.context.setRecoveryFolder(folder.path());
            crashed.start();
            DocumentWindow *form = crashed.frame->openInNewWindow(path);
            // A z of 1e-7 would vanish if the copy were rounded to the three decimals a grid cell
            // shows. Comparing the recovered vertices with the edited ones thus checks that the
            // copy keeps the full value.
            form->model().edit(QStringLiteral("Move Vertex 2"),
                               [](PathDocument &d) { d.vertex(1).z = 1e-7; });
            edited = form->document().vertexList();
            crashed.frame->recoveryKeeper()->writeCopies();
            // The frame goes without closing, as in a crash: the copies stay.
        }
        QCOMPARE(copiesIn(folder.path()).size(), 2);

        ShellFixture next;
        next.context.setRecoveryFolder(folder.path());
        next.start();
        QStringList rows;
        // The returned number is taken as the dialog's result. Should another dialog come up, -1
        // is returned and rows stays empty, so the count below fails.
        next.prompt.dialogs.push_back([&](QDialog &dialog) {
            auto *recovery = qobject_cast<RecoveryDialog *>(&dialog);
            if (recovery)
                rows = recovery->rows();
            return recovery ? choice : -1;
        });
        next.frame->offerRecovery();
        QCOMPARE(rows.size(), 1);
        // A row is separated by tabs: the document's own path comes first, not that of the copy,
        // and the last field is 3, as many as the file has vertices.
        QVERIFY(rows[0].startsWith(path + QLatin1Char('\t')));
        QVERIFY(rows[0].endsWith(QStringLiteral("\t3")));
        QCOMPARE(next.documents().size(), windows);
        QCOMPARE(copiesIn(folder.path()).size(), copiesLeft);
        if (windows == 1) {
            DocumentWindow *form = next.documents().constFirst();
            QCOMPARE(form->document().vertexList(), edited);
            // The document keeps the name of the user's file, so save() writes there and not into
            // the recovery folder. Until then it counts as modified, because that file still holds
            // the old vertices.
            QCOMPARE(form->document().fileName, path);
            QCOMPARE(form->windowTitle(), QDir::toNativeSeparators(path));
            QVERIFY(form->model().isModified());
            QVERIFY(form->save());
            PathDocument saved;
            readNativeFile(saved, path);
            QCOMPARE(saved.vertexList(), edited);
            QVERIFY(copiesIn(folder.path()).isEmpty());
        }
        // Nothing is offered twice.
        next.frame->offerRecovery();
        // Only Later leads to a second question: 0 windows and 2 files left give 2 dialogs in all.
        // Discard leaves 0 files, and Recover was saved above, which removed its pair, so both
        // stay at 1.
        QCOMPARE(next.prompt.dialogsShown.size(), windows == 0 && copiesLeft > 0 ? 2 : 1);
    }

    // Recover deleted the copy at once: a crash before the next interval lost the work.
    void aRecoveredDocumentOutlivesACrashBeforeTheNextCopy()
    {
        // Three runs share this folder. The middle one never calls writeCopies(), so the last can
        // find the work only if recovering left the copy in place.
        QTemporaryDir folder;
        const std::vector<PathVertex> edited = leaveACopyIn(folder.path());
        {
            ShellFixture recovered;
            recoverFrom(recovered, folder.path());
            QCOMPARE(recovered.documents().size(), 1);
            // It crashes too, before its first copy.
        }
        ShellFixture again;
        recoverFrom(again, folder.path());
        QCOMPARE(again.documents().size(), 1);
        QCOMPARE(again.documents().constFirst()->document().vertexList(), edited);
    }

    // A copy whose description was lost (written unchecked, with no room left) was never
    // offered: it is, as a new document.
    void aCopyWithoutItsDescriptionIsRecoveredAsANewDocument()
    {
        QTemporaryDir folder;
        const std::vector<PathVertex> edited = leaveACopyIn(folder.path());
        for (const QString &name :
             QDir(folder.path()).entryList({QStringLiteral("*.info")}, QDir::Files))
            QVERIFY(QFile::remove(QDir(folder.path()).filePath(name)));
        ShellFixture next;
        recoverFrom(next, folder.path());
        QCOMPARE(next.documents().size(), 1);
        const PathDocument &recovered = next.documents().constFirst()->document();
        QCOMPARE(recovered.vertexList(), edited);
        // Without the description nothing ties the vertices to a file, so the document has no name
        // and counts as modified until it is saved somewhere.
        QVERIFY(recovered.isUntitled());
        QVERIFY(next.documents().constFirst()->model().isModified());
    }

private:
    // A run that edits a file, writes its copy into folder and crashes; the edited vertices.
    static std::vector<PathVertex> leaveACopyIn(const QString &folder)
    {
        // This folder is deleted on return, and the user's file with it. The runs that follow must
        // therefore get the vertices from the copy alone.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("three.knr"));
        writeTestFile(path, 3);
        ShellFixture crashed;
        crashed.context.setRecoveryFolder(folder);
        crashed.start();
        DocumentWindow *form = crashed.frame->openInNewWindow(path);
        form->model().edit(QStringLiteral("Move Vertex 2"),
                           [](PathDocument &d) { d.vertex(1).z = 0.25; });
        crashed.frame->recoveryKeeper()->writeCopies();
        // The list is returned by value, as the form and its document go with the fixture at the
        // end of this function.
        return form->document().vertexList();
    }

    // Starts the shell on folder and recovers what it offers.
    static void recoverFrom(ShellFixture &shell, const QString &folder)
    {
        // The folder is set before start(), and the answer is queued before offerRecovery(), which
        // asks during the call.
        shell.context.setRecoveryFolder(folder);
        shell.start();
        shell.prompt.dialogs.push_back([](QDialog &dialog) {
            return qobject_cast<RecoveryDialog *>(&dialog) ? int(RecoveryDialog::Recover) : -1;
        });
        shell.frame->offerRecovery();
    }

    // An imported path is recovered as imported: its caption names the source and Save still
    // proposes a path of its own beside it, never the script.
    void anImportedPathIsRecoveredAsImported()
    {
        QTemporaryDir dir;
        const QString script = dir.filePath(QStringLiteral("flight.vue"));
        // An identity matrix and the position 4, 5, 6. The file is opened without text mode, so
        // the line end is written as it stands and the byte comparison at the end is exact.
        const QByteArray scriptBytes("transform cam 1 0 0 0 1 0 0 0 1 4 5 6\r\n");
        QFile file(script);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(scriptBytes);
        file.close();
        QTemporaryDir folder;
        {
            ShellFixture crashed;
            crashed.context.setRecoveryFolder(folder.path());
            crashed.start();
            // Takes the import with the options as offered: accept() sets the result that is
            // handed back.
            crashed.prompt.dialogs.push_back([](QDialog &dialog) {
                dialog.accept();
                return dialog.result();
            });
            crashed.frame->importVueScript(script);
            DocumentWindow *form = crashed.documents().constLast();
            QCOMPARE(form->windowTitle(),
                     QDir::toNativeSeparators(script + QStringLiteral(" (imported)")));
            form->model().edit(QStringLiteral("Move Vertex 1"),
                               [](PathDocument &d) { d.vertex(0).x = 7; });
            crashed.frame->recoveryKeeper()->writeCopies();
        }
        ShellFixture next;
        next.context.setRecoveryFolder(folder.path());
        next.start();
        next.prompt.dialogs.push_back([](QDialog &) { return int(RecoveryDialog::Recover); });
        next.frame->offerRecovery();
        QCOMPARE(next.documents().size(), 1);
        DocumentWindow *form = next.documents().constFirst();
        QVERIFY(form->fileNameIsSource());
        QCOMPARE(form->windowTitle(),
                 QDir::toNativeSeparators(script + QStringLiteral(" (imported)")));
        // An empty optional stands for a cancelled file dialog, so save() has to fail. The request
        // was recorded all the same, and it shows the proposed name: flight.vue becomes flight.knr
        // in the same folder.
        next.prompt.fileNames = {std::nullopt};
        QVERIFY(!form->save());
        QCOMPARE(next.prompt.fileDialogs.last().initialName,
                 dir.filePath(QStringLiteral("flight.knr")));
        QCOMPARE(fileBytes(script), scriptBytes);
    }
};

// There is no QTEST_MAIN here; the class is made known through this static object instead.
static RegisterTest<TestUndoRecovery> registered;

} // namespace kinora

#include "tst_UndoRecovery.moc"
