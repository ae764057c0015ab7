// Document windows: creation, the drawing surface and its scroll bars, saving, the save prompt,
// closing one or all, and the colour selection.
#include "ShellFixture.h"

#include "app/ToolbarButton.h"
#include "app/RecentFilesMenu.h"
#include "settings/SettingsStore.h"
#include "view/QPainterCanvas.h"
#include "view/ui/ColourSchemeDialog.h"
#include "view/ui/DrawingSurface.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QFrame>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTableWidget>
#include <QTemporaryDir>

namespace kinora {

class TestDocumentWindow : public QObject
{
    Q_OBJECT

private slots:
    void creationLabelsTheGridAndAppliesTheColours()
    {
        ShellFixture f;
        f.start();
        f.frame->new1->trigger();
        DocumentWindow *form = f.documents().constFirst();
        QStringList labels;
        for (int row = 0; row < 9; ++row)
            labels << form->vertString->item(row, 0)->text();
        QCOMPARE(labels,
                 (QStringList {"X", "Y", "Z", "Pitch", "Yaw", "Roll", "Scale", "Steps",
                               QString::fromUtf8("B\u00e9z. Mag.")}));
        QCOMPARE(form->scheme.colors, testColours());
        QCOMPARE(form->scheme.panelColour, testColours().background);
        QCOMPARE(form->scheme.fontColour, testColours().text);
        QVERIFY(form->document.ready);
        QVERIFY(!form->document.modified);
        QCOMPARE(form->backdrop.drawLayer, 0);
        QVERIFY(form->command(QStringLiteral("mnuD0"))->isChecked());
        for (const char *name : {"mnuVTView", "mnuVTVue", "mnuVTVEdit"})
            QVERIFY(form->command(QLatin1String(name))->isChecked());
    }

    void menusOfTheWindowAndItsSurface()
    {
        ShellFixture f;
        f.start();
        f.frame->new1->trigger();
        DocumentWindow *form = f.documents().constFirst();
        // Each item as "name|caption|shortcut"; a separator as "-name".
        auto items = [form](const char *menuName) {
            QStringList shown;
            const auto *menu = form->findChild<QMenu *>(QLatin1String(menuName));
            if (!menu)
                return QStringList {QStringLiteral("no menu ") + QLatin1String(menuName)};
            for (const QAction *a : menu->actions()) {
                if (a->isSeparator()) {
                    shown << QLatin1Char('-') + a->objectName();
                    continue;
                }
                const QString name = a->menu() ? a->menu()->objectName() : a->objectName();
                shown << name + QLatin1Char('|') + a->text() + QLatin1Char('|')
                        + a->shortcut().toString();
            }
            return shown;
        };
        QCOMPARE(items("mnuVUE"),
                 (QStringList {"Mirror1|&Mirror...|Ctrl+M", "Rotate1|&Rotate...|Ctrl+R",
                               "Scale1|&Scale...|Ctrl+C", "Translate1|&Translate...|Ctrl+T",
                               "-mnuVDB1", "mnuVDInfo|&Information...|"}));
        QCOMPARE(form->mnuVUE->title(), QStringLiteral("VUE &Data"));
        const QStringList view = items("mnuView");
        QCOMPARE(view.mid(0, 5),
                 (QStringList {"mnuViewZIn|Zoom &In|", "mnuViewZOut|Zoom &Out|",
                               "mnuViewReset|&Reset Display|", "-", "mnuViewGrid|Grid|"}));
        QCOMPARE(view.mid(view.size() - 2), (QStringList {"-", "mnuViewColor|Color Selection|"}));
        const QStringList grid {"|On|", "-", "|Increase Size|", "|Decrease Size|"};
        QStringList viewGrid = items("mnuViewGrid");
        QStringList popGrid = items("popGrid");
        for (QStringList *list : {&viewGrid, &popGrid})
            for (QString &item : *list)
                item.remove(
                    QRegularExpression(QStringLiteral("^(mnuViewGrid|popGrid)(On|Inc|Dec)")));
        QCOMPARE(viewGrid, grid);
        QCOMPARE(popGrid, grid);
        QCOMPARE(items("PopupMenu1"),
                 (QStringList {"popAdd|Add Vertex|", "popRemove|Remove Vertex|",
                               "popInsert|Insert Vertex|", "-", "popzIn|Zoom In|",
                               "popzOut|Zoom Out|", "-", "popGrid|Grid|"}));
    }

    void menuKeysWinOverTheVertexGrid()
    {
        ShellFixture f;
        f.start();
        f.frame->new1->trigger();
        DocumentWindow *form = f.documents().constFirst();
        f.frame->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.frame.get()));
        form->vertString->setFocus();
        form->vertString->setCurrentCell(0, 1);
        form->vertString->editItem(form->vertString->item(0, 1));
        QApplication::processEvents();
        QWidget *cell = QApplication::focusWidget();
        QVERIFY(cell && form->vertString->isAncestorOf(cell));

        // Ctrl+C is Scale, not a copy.
        QTest::keyClick(cell, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(f.prompt.dialogsShown.size(), 1);
        QCOMPARE(f.prompt.dialogsShown.last()->objectName(), QStringLiteral("XYZForm"));
        // Ctrl+X is Exit, not a cut: the modified window asks, Cancel keeps everything.
        form->document.modified = true;
        f.prompt.answers = {MessageAnswer::Cancel};
        cell->setFocus();
        QTest::keyClick(cell, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(f.prompt.messages.size(), 1);
        QCOMPARE(f.prompt.lastText(),
                 QStringLiteral("Do you wish to save changes to Untitled.knr?"));
        QVERIFY(f.frame->isVisible());
        // Keys that no command has stay with the cell.
        QTest::keyClicks(cell, QStringLiteral("12"));
        QVERIFY(static_cast<QLineEdit *>(cell)->text().endsWith(QStringLiteral("12")));
    }

    void firstUseAsksForColoursStartingFromBlack()
    {
        ShellFixture f(false); // nothing stored: every colour reads as white
        f.start();
        bool checked = false;
        f.prompt.dialogs = {[&checked](QDialog &d) {
            auto &dialog = static_cast<ColourSchemeDialog &>(d);
            checked = dialog.workingColors == ColourValues::filled(0)
                && dialog.listBox1->currentRow() == 0 && dialog.listBox2->currentRow() == 0;
            dialog.bitBtn1->click();
            return d.result();
        }};
        f.frame->new1->trigger();
        QCOMPARE(f.prompt.dialogsShown.size(), 1);
        QCOMPARE(f.prompt.dialogsShown[0]->windowTitle(), QStringLiteral("Object Color Selection"));
        QVERIFY(checked);
        // OK stored eleven zeros, which the window read back; the next window asks again.
        QCOMPARE(loadColors(f.hive), ColourValues::filled(0));
        QCOMPARE(f.documents().constFirst()->scheme.colors, ColourValues::filled(0));
        f.frame->new1->trigger(); // cancelled: nothing written
        QCOMPARE(f.prompt.dialogsShown.size(), 2);
        QCOMPARE(f.prompt.dialogsShown[1], f.prompt.dialogsShown[0]);
    }

    void firstUseCancelledDrawsInWhite()
    {
        ShellFixture f(false);
        f.start();
        f.frame->new1->trigger();
        QCOMPARE(f.prompt.dialogsShown.size(), 1);
        QCOMPARE(f.documents().constFirst()->scheme.colors, ColourValues());
        QVERIFY(!f.hive.keyExists(RootKey::CurrentUser, QString::fromLatin1(ColorsKey)));
    }

    void surfaceAndScrollBarsFollowTheView()
    {
        ShellFixture f;
        f.start();
        f.frame->new1->trigger();
        DocumentWindow *form = f.documents().constFirst();
        QTRY_VERIFY(form->paintBox1->width() > 100);
        // Panel1Resize: the horizontal bar leaves the bottom-right square free.
        QCOMPARE(form->scrollBar1->width(), form->panel2->width() - form->scrollBar2->width());
        QCOMPARE(form->scrollBar2->height(), form->panel4->height());
        QCOMPARE(form->view.viewCentreX, form->paintBox1->width() / 2);
        QCOMPARE(form->view.viewCentreY, form->paintBox1->height() / 2);
        QCOMPARE(form->scrollBar1->maximum(), 10000);
        QCOMPARE(form->scrollBar1->singleStep(), 8);
        QCOMPARE(form->scrollBar1->pageStep(), 100);

        form->scrollBar1->setValue(5008);
        form->scrollBar2->setValue(5008);
        QCOMPARE(form->view.originX, 8);
        QCOMPARE(form->view.originZ, -8);

        // What the surface shows is the view's picture: a vertex at the centre's world point is
        // drawn at the centre.
        form->document.append(testVertex(8.0, -8.0));
        const QImage shot = form->paintBox1->grab().toImage();
        const QPoint centre(form->view.viewCentreX, form->view.viewCentreY);
        QCOMPARE(shot.pixelColor(centre), toQColor(testColours().sVertex));
        QCOMPARE(shot.pixelColor(2, 2), toQColor(testColours().background));

        form->perform(QStringLiteral("mnuViewReset"));
        QCOMPARE(form->scrollBar1->value(), 5000);
        QCOMPARE(form->view.originZ, 0);

        // The vertex editor shows exactly while its item is checked.
        form->perform(QStringLiteral("mnuVTVEdit"));
        QVERIFY(form->controlPanel->isHidden());
        form->perform(QStringLiteral("mnuVTVEdit"));
        QVERIFY(!form->controlPanel->isHidden());
    }

    void saveOfANewDocument()
    {
        QTemporaryDir dir;
        ShellFixture f;
        f.start();
        f.frame->new1->trigger();
        DocumentWindow *form = f.documents().constFirst();
        form->document.append(testVertex(1, 2));
        form->document.modified = true;

        // Cancelled: nothing written, nothing changed.
        QVERIFY(!form->mnuFileSaveClick());
        QCOMPARE(f.prompt.fileDialogs.size(), 1);
        QCOMPARE(f.prompt.fileDialogs[0].filter,
                 QStringLiteral("Kinora Data File|*.knr|All Files|*.*"));
        QCOMPARE(form->windowTitle(), QStringLiteral("Untitled.knr"));
        QVERIFY(form->document.modified);

        // A name without extension is used as typed.
        const QString plain = dir.filePath(QStringLiteral("plain"));
        f.prompt.fileNames = {plain};
        QVERIFY(form->mnuFileSaveClick());
        QVERIFY(QFileInfo::exists(plain));
        QVERIFY(!QFileInfo::exists(plain + QStringLiteral(".knr")));
        QCOMPARE(fileBytes(plain).size(), NativeRecordSize);
        QCOMPARE(form->windowTitle(), plain);
        QCOMPARE(form->document.fileName, plain);
        QVERIFY(!form->document.modified);
        QCOMPARE(f.frame->mru->files().entries(), QStringList {plain});
    }

    void saveAsOntoAnExistingFile()
    {
        QTemporaryDir dir;
        const QString mine = dir.filePath(QStringLiteral("mine.knr"));
        const QString other = dir.filePath(QStringLiteral("other.knr"));
        writeTestFile(mine, 2);
        writeTestFile(other, 5);
        const QByteArray otherBytes = fileBytes(other);
        ShellFixture f;
        f.start();
        DocumentWindow *form = f.frame->openNativeFile(mine);
        form->document.append(testVertex(7, 7));
        form->document.modified = true;

        // No: nothing written, and Save still goes to the old name, without asking.
        f.prompt.fileNames = {other};
        f.prompt.answers = {MessageAnswer::No};
        QVERIFY(!form->mnuFileSaveAsClick());
        QCOMPARE(f.prompt.lastText(),
                 QStringLiteral("Do you wish to overwrite the specified file?"));
        QCOMPARE(f.prompt.messages.last().caption, QStringLiteral("Kinora"));
        QCOMPARE(f.prompt.messages.last().buttons, MessageButtons::YesNo);
        QCOMPARE(f.prompt.fileDialogs.last().initialName, mine);
        QCOMPARE(fileBytes(other), otherBytes);
        QCOMPARE(form->document.fileName, mine);
        QVERIFY(form->mnuFileSaveClick());
        QCOMPARE(fileBytes(mine).size(), 3 * NativeRecordSize);
        QCOMPARE(f.prompt.messages.size(), 1);

        // Yes: the other file is replaced.
        f.prompt.fileNames = {other};
        f.prompt.answers = {MessageAnswer::Yes};
        QVERIFY(form->mnuFileSaveAsClick());
        QCOMPARE(fileBytes(other).size(), 3 * NativeRecordSize);
        QCOMPARE(form->windowTitle(), other);
    }

    void aFailedWriteKeepsEverything()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("kept.knr"));
        writeTestFile(path, 2);
        const QByteArray before = fileBytes(path);
        ShellFixture f;
        f.start();
        DocumentWindow *form = f.frame->openNativeFile(path);
        form->document.append(testVertex(3, 3));
        form->document.modified = true;
        const QString nowhere = dir.filePath(QStringLiteral("no/such/folder/x.knr"));

        f.prompt.fileNames = {nowhere};
        QVERIFY(!form->mnuFileSaveAsClick());
        QCOMPARE(f.prompt.messages.size(), 1);
        QCOMPARE(f.prompt.messages[0].icon, MessageIcon::Error);
        QVERIFY(f.prompt.lastText().endsWith(QLatin1Char('.')));
        QCOMPARE(form->document.fileName, path);
        QCOMPARE(form->windowTitle(), path);
        QVERIFY(form->document.modified);
        QCOMPARE(fileBytes(path), before);

        // The save prompt's Yes with a write that fails keeps the window open.
        QFile::remove(path);
        QVERIFY(QDir().mkdir(path)); // a folder now stands where the file was
        f.prompt.answers = {MessageAnswer::Yes};
        form->close1Click();
        ShellFixture::settle();
        QCOMPARE(f.documents().size(), 1);
        QVERIFY(form->document.modified);
    }

    void thePromptNamesTheFullPath()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("named.knr"));
        writeTestFile(path);
        ShellFixture f;
        f.start();
        DocumentWindow *form = f.frame->openNativeFile(path);

        // Not modified: closes without asking, storing its state.
        form->close1Click();
        ShellFixture::settle();
        QVERIFY(f.prompt.messages.isEmpty());
        QVERIFY(f.documents().isEmpty());
        QVERIFY(f.hive.keyExists(RootKey::CurrentUser, QStringLiteral("Software\\Kinora\\TForm1")));

        form = f.frame->openNativeFile(path);
        form->document.modified = true;
        f.prompt.answers = {MessageAnswer::Cancel};
        form->close1Click();
        ShellFixture::settle();
        QCOMPARE(f.prompt.lastText(),
                 QStringLiteral("Do you wish to save changes to ") + path + QLatin1Char('?'));
        QCOMPARE(f.prompt.messages.last().icon, MessageIcon::Warning);
        QCOMPARE(f.prompt.messages.last().buttons, MessageButtons::YesNoCancel);
        QCOMPARE(f.documents().size(), 1);

        f.prompt.answers = {MessageAnswer::No};
        form->close1Click();
        ShellFixture::settle();
        QVERIFY(f.documents().isEmpty());
        QCOMPARE(fileBytes(path).size(), 3 * NativeRecordSize);
    }

    void yesOnANewDocumentAsksForAName()
    {
        QTemporaryDir dir;
        ShellFixture f;
        f.start();
        f.frame->new1->trigger();
        DocumentWindow *form = f.documents().constFirst();
        form->document.modified = true;
        // Save As cancelled from the prompt: the window and its path stay.
        f.prompt.answers = {MessageAnswer::Yes};
        form->close1Click();
        ShellFixture::settle();
        QCOMPARE(f.prompt.fileDialogs.size(), 1);
        QCOMPARE(f.documents().size(), 1);
        // Named: written, then closed.
        const QString path = dir.filePath(QStringLiteral("new.knr"));
        f.prompt.answers = {MessageAnswer::Yes};
        f.prompt.fileNames = {path};
        form->close1Click();
        ShellFixture::settle();
        QVERIFY(QFileInfo::exists(path));
        QVERIFY(f.documents().isEmpty());
    }

    void closeAllWithACancelledMiddleWindow()
    {
        ShellFixture f;
        f.start();
        for (int i = 0; i < 3; ++i)
            f.frame->new1->trigger();
        DocumentWindow *middle = f.documents()[1];
        middle->document.modified = true;
        f.prompt.answers = {MessageAnswer::Cancel};
        f.documents()[2]->closeAll1Click();
        ShellFixture::settle();
        QCOMPARE(f.prompt.messages.size(), 1);
        QCOMPARE(f.documents(), QList<DocumentWindow *> {middle});
        QVERIFY(!f.frame->vuePanel->isHidden());
        QVERIFY(f.frame->explorerButton3->isEnabled());
        QCOMPARE(f.frame->activeDocument(), middle);

        f.prompt.answers = {MessageAnswer::No};
        middle->closeAll1Click();
        ShellFixture::settle();
        QVERIFY(f.documents().isEmpty());
        QVERIFY(f.frame->vuePanel->isHidden());
        QVERIFY(!f.frame->explorerButton5->isEnabled());
    }

    void aDocumentFromAScriptIsSavedUnderANewName()
    {
        QTemporaryDir dir;
        const QString script = dir.filePath(QStringLiteral("path.vue"));
        QFile file(script);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("transform 1 0 0 0 1 0 0 0 1 0 0 0\r\n");
        file.close();
        ShellFixture f;
        f.start();
        f.frame->new1->trigger();
        DocumentWindow *form = f.documents().constFirst();
        form->document.fileName = script;
        form->fileNameIsScript = true;
        form->document.modified = true;
        QVERIFY(!form->mnuFileSaveClick()); // the name dialog, cancelled
        QCOMPARE(f.prompt.fileDialogs.size(), 1);
        QCOMPARE(fileBytes(script), QByteArray("transform 1 0 0 0 1 0 0 0 1 0 0 0\r\n"));
    }

    void colourSelectionRedrawsThisWindowOnly()
    {
        ShellFixture f;
        f.start();
        f.frame->new1->trigger();
        f.frame->new1->trigger();
        DocumentWindow *first = f.documents()[0];
        DocumentWindow *second = f.documents()[1];
        bool startedFromWindow = false;
        f.prompt.colours = {0x0000FF};
        f.prompt.dialogs = {[&](QDialog &d) {
            auto &dialog = static_cast<ColourSchemeDialog &>(d);
            startedFromWindow = dialog.workingColors == testColours();
            dialog.listBox1->setCurrentRow(2); // "Standard Line"
            dialog.button1->click(); // red, from the colour dialog
            dialog.bitBtn1->click();
            return d.result();
        }};
        second->perform(QStringLiteral("mnuViewColor"));
        QVERIFY(startedFromWindow);
        QCOMPARE(second->scheme.colors.sLine, 0x0000FFu);
        QCOMPARE(first->scheme.colors.sLine, testColours().sLine);
        QCOMPARE(loadColors(f.hive).sLine, 0x0000FFu);
        f.frame->new1->trigger();
        QCOMPARE(f.documents()[2]->scheme.colors.sLine, 0x0000FFu);

        // Cancel writes nothing; the window reloads what is stored.
        f.prompt.colours = {0x00FF00};
        f.prompt.dialogs = {[](QDialog &d) {
            auto &dialog = static_cast<ColourSchemeDialog &>(d);
            dialog.listBox1->setCurrentRow(2);
            dialog.button1->click();
            dialog.bitBtn2->click();
            return d.result();
        }};
        first->perform(QStringLiteral("mnuViewColor"));
        QCOMPARE(first->scheme.colors.sLine, 0x0000FFu);
        QCOMPARE(loadColors(f.hive).sLine, 0x0000FFu);
    }
};

static RegisterTest<TestDocumentWindow> registerDocumentWindow;

} // namespace kinora

#include "tst_DocumentWindow.moc"
