// Document windows: creation, the drawing surface and its scroll bars, saving, the save prompt,
// closing one or all, and the colour selection.
#include "ShellFixture.h"

#include "app/TExplorerButton.h"
#include "app/TMRUFileList.h"
#include "settings/SettingsStore.h"
#include "view/QPainterCanvas.h"
#include "view/ui/TForm5.h"
#include "view/ui/TPaintBox.h"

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
        f.Start();
        f.Frame->New1->trigger();
        TForm1 *form = f.Documents().constFirst();
        QStringList labels;
        for (int row = 0; row < 9; ++row)
            labels << form->VertString->item(row, 0)->text();
        QCOMPARE(labels,
                 (QStringList {"X", "Y", "Z", "Pitch", "Yaw", "Roll", "Scale", "Steps",
                               QString::fromUtf8("B\u00e9z. Mag.")}));
        QCOMPARE(form->Scheme.Colors, TestColours());
        QCOMPARE(form->Scheme.PanelColour, TestColours().Background);
        QCOMPARE(form->Scheme.FontColour, TestColours().Text);
        QVERIFY(form->Document.Ready);
        QVERIFY(!form->Document.Modified);
        QCOMPARE(form->Backdrop.DrawLayer, 0);
        QVERIFY(form->Command(QStringLiteral("mnuD0"))->isChecked());
        for (const char *name : {"mnuVTView", "mnuVTVue", "mnuVTVEdit"})
            QVERIFY(form->Command(QLatin1String(name))->isChecked());
    }

    void menusOfTheWindowAndItsSurface()
    {
        ShellFixture f;
        f.Start();
        f.Frame->New1->trigger();
        TForm1 *form = f.Documents().constFirst();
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
        f.Start();
        f.Frame->New1->trigger();
        TForm1 *form = f.Documents().constFirst();
        f.Frame->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.Frame.get()));
        form->VertString->setFocus();
        form->VertString->setCurrentCell(0, 1);
        form->VertString->editItem(form->VertString->item(0, 1));
        QApplication::processEvents();
        QWidget *cell = QApplication::focusWidget();
        QVERIFY(cell && form->VertString->isAncestorOf(cell));

        // Ctrl+C is Scale, not a copy.
        QTest::keyClick(cell, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(f.Prompt.DialogsShown.size(), 1);
        QCOMPARE(f.Prompt.DialogsShown.last()->objectName(), QStringLiteral("XYZForm"));
        // Ctrl+X is Exit, not a cut: the modified window asks, Cancel keeps everything.
        form->Document.Modified = true;
        f.Prompt.Answers = {MessageAnswer::Cancel};
        cell->setFocus();
        QTest::keyClick(cell, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(f.Prompt.Messages.size(), 1);
        QCOMPARE(f.Prompt.LastText(),
                 QStringLiteral("Do you wish to save changes to Untitled.knr?"));
        QVERIFY(f.Frame->isVisible());
        // Keys that no command has stay with the cell.
        QTest::keyClicks(cell, QStringLiteral("12"));
        QVERIFY(static_cast<QLineEdit *>(cell)->text().endsWith(QStringLiteral("12")));
    }

    void firstUseAsksForColoursStartingFromBlack()
    {
        ShellFixture f(false); // nothing stored: every colour reads as white
        f.Start();
        bool checked = false;
        f.Prompt.Dialogs = {[&checked](QDialog &d) {
            auto &dialog = static_cast<TForm5 &>(d);
            checked = dialog.WorkingColors == ColorValues::Filled(0)
                && dialog.ListBox1->currentRow() == 0 && dialog.ListBox2->currentRow() == 0;
            dialog.BitBtn1->click();
            return d.result();
        }};
        f.Frame->New1->trigger();
        QCOMPARE(f.Prompt.DialogsShown.size(), 1);
        QCOMPARE(f.Prompt.DialogsShown[0]->windowTitle(), QStringLiteral("Object Color Selection"));
        QVERIFY(checked);
        // OK stored eleven zeros, which the window read back; the next window asks again.
        QCOMPARE(LoadColors(f.Hive), ColorValues::Filled(0));
        QCOMPARE(f.Documents().constFirst()->Scheme.Colors, ColorValues::Filled(0));
        f.Frame->New1->trigger(); // cancelled: nothing written
        QCOMPARE(f.Prompt.DialogsShown.size(), 2);
        QCOMPARE(f.Prompt.DialogsShown[1], f.Prompt.DialogsShown[0]);
    }

    void firstUseCancelledDrawsInWhite()
    {
        ShellFixture f(false);
        f.Start();
        f.Frame->New1->trigger();
        QCOMPARE(f.Prompt.DialogsShown.size(), 1);
        QCOMPARE(f.Documents().constFirst()->Scheme.Colors, ColorValues());
        QVERIFY(!f.Hive.keyExists(RootKey::CurrentUser, QString::fromLatin1(ColorsKey)));
    }

    void surfaceAndScrollBarsFollowTheView()
    {
        ShellFixture f;
        f.Start();
        f.Frame->New1->trigger();
        TForm1 *form = f.Documents().constFirst();
        QTRY_VERIFY(form->PaintBox1->width() > 100);
        // Panel1Resize: the horizontal bar leaves the bottom-right square free.
        QCOMPARE(form->ScrollBar1->width(), form->Panel2->width() - form->ScrollBar2->width());
        QCOMPARE(form->ScrollBar2->height(), form->Panel4->height());
        QCOMPARE(form->View.ViewCentreX, form->PaintBox1->width() / 2);
        QCOMPARE(form->View.ViewCentreY, form->PaintBox1->height() / 2);
        QCOMPARE(form->ScrollBar1->maximum(), 10000);
        QCOMPARE(form->ScrollBar1->singleStep(), 8);
        QCOMPARE(form->ScrollBar1->pageStep(), 100);

        form->ScrollBar1->setValue(5008);
        form->ScrollBar2->setValue(5008);
        QCOMPARE(form->View.OriginX, 8);
        QCOMPARE(form->View.OriginZ, -8);

        // What the surface shows is the view's picture: a vertex at the centre's world point is
        // drawn at the centre.
        form->Document.Append(TestVertex(8.0, -8.0));
        const QImage shot = form->PaintBox1->grab().toImage();
        const QPoint centre(form->View.ViewCentreX, form->View.ViewCentreY);
        QCOMPARE(shot.pixelColor(centre), ToQColor(TestColours().SVertex));
        QCOMPARE(shot.pixelColor(2, 2), ToQColor(TestColours().Background));

        form->Perform(QStringLiteral("mnuViewReset"));
        QCOMPARE(form->ScrollBar1->value(), 5000);
        QCOMPARE(form->View.OriginZ, 0);

        // The vertex editor shows exactly while its item is checked.
        form->Perform(QStringLiteral("mnuVTVEdit"));
        QVERIFY(form->ControlPanel->isHidden());
        form->Perform(QStringLiteral("mnuVTVEdit"));
        QVERIFY(!form->ControlPanel->isHidden());
    }

    void saveOfANewDocument()
    {
        QTemporaryDir dir;
        ShellFixture f;
        f.Start();
        f.Frame->New1->trigger();
        TForm1 *form = f.Documents().constFirst();
        form->Document.Append(TestVertex(1, 2));
        form->Document.Modified = true;

        // Cancelled: nothing written, nothing changed.
        QVERIFY(!form->mnuFileSaveClick());
        QCOMPARE(f.Prompt.FileDialogs.size(), 1);
        QCOMPARE(f.Prompt.FileDialogs[0].Filter,
                 QStringLiteral("Kinora Data File|*.knr|All Files|*.*"));
        QCOMPARE(form->windowTitle(), QStringLiteral("Untitled.knr"));
        QVERIFY(form->Document.Modified);

        // A name without extension is used as typed.
        const QString plain = dir.filePath(QStringLiteral("plain"));
        f.Prompt.FileNames = {plain};
        QVERIFY(form->mnuFileSaveClick());
        QVERIFY(QFileInfo::exists(plain));
        QVERIFY(!QFileInfo::exists(plain + QStringLiteral(".knr")));
        QCOMPARE(FileBytes(plain).size(), NativeRecordSize);
        QCOMPARE(form->windowTitle(), plain);
        QCOMPARE(form->Document.FileName, plain);
        QVERIFY(!form->Document.Modified);
        QCOMPARE(f.Frame->MRU->Files().entries(), QStringList {plain});
    }

    void saveAsOntoAnExistingFile()
    {
        QTemporaryDir dir;
        const QString mine = dir.filePath(QStringLiteral("mine.knr"));
        const QString other = dir.filePath(QStringLiteral("other.knr"));
        WriteTestFile(mine, 2);
        WriteTestFile(other, 5);
        const QByteArray otherBytes = FileBytes(other);
        ShellFixture f;
        f.Start();
        TForm1 *form = f.Frame->OpenNativeFile(mine);
        form->Document.Append(TestVertex(7, 7));
        form->Document.Modified = true;

        // No: nothing written, and Save still goes to the old name, without asking.
        f.Prompt.FileNames = {other};
        f.Prompt.Answers = {MessageAnswer::No};
        QVERIFY(!form->mnuFileSaveAsClick());
        QCOMPARE(f.Prompt.LastText(),
                 QStringLiteral("Do you wish to overwrite the specified file?"));
        QCOMPARE(f.Prompt.Messages.last().Caption, QStringLiteral("Kinora"));
        QCOMPARE(f.Prompt.Messages.last().Buttons, MessageButtons::YesNo);
        QCOMPARE(f.Prompt.FileDialogs.last().InitialName, mine);
        QCOMPARE(FileBytes(other), otherBytes);
        QCOMPARE(form->Document.FileName, mine);
        QVERIFY(form->mnuFileSaveClick());
        QCOMPARE(FileBytes(mine).size(), 3 * NativeRecordSize);
        QCOMPARE(f.Prompt.Messages.size(), 1);

        // Yes: the other file is replaced.
        f.Prompt.FileNames = {other};
        f.Prompt.Answers = {MessageAnswer::Yes};
        QVERIFY(form->mnuFileSaveAsClick());
        QCOMPARE(FileBytes(other).size(), 3 * NativeRecordSize);
        QCOMPARE(form->windowTitle(), other);
    }

    void aFailedWriteKeepsEverything()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("kept.knr"));
        WriteTestFile(path, 2);
        const QByteArray before = FileBytes(path);
        ShellFixture f;
        f.Start();
        TForm1 *form = f.Frame->OpenNativeFile(path);
        form->Document.Append(TestVertex(3, 3));
        form->Document.Modified = true;
        const QString nowhere = dir.filePath(QStringLiteral("no/such/folder/x.knr"));

        f.Prompt.FileNames = {nowhere};
        QVERIFY(!form->mnuFileSaveAsClick());
        QCOMPARE(f.Prompt.Messages.size(), 1);
        QCOMPARE(f.Prompt.Messages[0].Icon, MessageIcon::Error);
        QVERIFY(f.Prompt.LastText().endsWith(QLatin1Char('.')));
        QCOMPARE(form->Document.FileName, path);
        QCOMPARE(form->windowTitle(), path);
        QVERIFY(form->Document.Modified);
        QCOMPARE(FileBytes(path), before);

        // The save prompt's Yes with a write that fails keeps the window open.
        QFile::remove(path);
        QVERIFY(QDir().mkdir(path)); // a folder now stands where the file was
        f.Prompt.Answers = {MessageAnswer::Yes};
        form->Close1Click();
        ShellFixture::Settle();
        QCOMPARE(f.Documents().size(), 1);
        QVERIFY(form->Document.Modified);
    }

    void thePromptNamesTheFullPath()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("named.knr"));
        WriteTestFile(path);
        ShellFixture f;
        f.Start();
        TForm1 *form = f.Frame->OpenNativeFile(path);

        // Not modified: closes without asking, storing its state.
        form->Close1Click();
        ShellFixture::Settle();
        QVERIFY(f.Prompt.Messages.isEmpty());
        QVERIFY(f.Documents().isEmpty());
        QVERIFY(f.Hive.keyExists(RootKey::CurrentUser, QStringLiteral("Software\\Kinora\\TForm1")));

        form = f.Frame->OpenNativeFile(path);
        form->Document.Modified = true;
        f.Prompt.Answers = {MessageAnswer::Cancel};
        form->Close1Click();
        ShellFixture::Settle();
        QCOMPARE(f.Prompt.LastText(),
                 QStringLiteral("Do you wish to save changes to ") + path + QLatin1Char('?'));
        QCOMPARE(f.Prompt.Messages.last().Icon, MessageIcon::Warning);
        QCOMPARE(f.Prompt.Messages.last().Buttons, MessageButtons::YesNoCancel);
        QCOMPARE(f.Documents().size(), 1);

        f.Prompt.Answers = {MessageAnswer::No};
        form->Close1Click();
        ShellFixture::Settle();
        QVERIFY(f.Documents().isEmpty());
        QCOMPARE(FileBytes(path).size(), 3 * NativeRecordSize);
    }

    void yesOnANewDocumentAsksForAName()
    {
        QTemporaryDir dir;
        ShellFixture f;
        f.Start();
        f.Frame->New1->trigger();
        TForm1 *form = f.Documents().constFirst();
        form->Document.Modified = true;
        // Save As cancelled from the prompt: the window and its path stay.
        f.Prompt.Answers = {MessageAnswer::Yes};
        form->Close1Click();
        ShellFixture::Settle();
        QCOMPARE(f.Prompt.FileDialogs.size(), 1);
        QCOMPARE(f.Documents().size(), 1);
        // Named: written, then closed.
        const QString path = dir.filePath(QStringLiteral("new.knr"));
        f.Prompt.Answers = {MessageAnswer::Yes};
        f.Prompt.FileNames = {path};
        form->Close1Click();
        ShellFixture::Settle();
        QVERIFY(QFileInfo::exists(path));
        QVERIFY(f.Documents().isEmpty());
    }

    void closeAllWithACancelledMiddleWindow()
    {
        ShellFixture f;
        f.Start();
        for (int i = 0; i < 3; ++i)
            f.Frame->New1->trigger();
        TForm1 *middle = f.Documents()[1];
        middle->Document.Modified = true;
        f.Prompt.Answers = {MessageAnswer::Cancel};
        f.Documents()[2]->CloseAll1Click();
        ShellFixture::Settle();
        QCOMPARE(f.Prompt.Messages.size(), 1);
        QCOMPARE(f.Documents(), QList<TForm1 *> {middle});
        QVERIFY(!f.Frame->VUEPanel->isHidden());
        QVERIFY(f.Frame->ExplorerButton3->isEnabled());
        QCOMPARE(f.Frame->ActiveDocument(), middle);

        f.Prompt.Answers = {MessageAnswer::No};
        middle->CloseAll1Click();
        ShellFixture::Settle();
        QVERIFY(f.Documents().isEmpty());
        QVERIFY(f.Frame->VUEPanel->isHidden());
        QVERIFY(!f.Frame->ExplorerButton5->isEnabled());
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
        f.Start();
        f.Frame->New1->trigger();
        TForm1 *form = f.Documents().constFirst();
        form->Document.FileName = script;
        form->FileNameIsScript = true;
        form->Document.Modified = true;
        QVERIFY(!form->mnuFileSaveClick()); // the name dialog, cancelled
        QCOMPARE(f.Prompt.FileDialogs.size(), 1);
        QCOMPARE(FileBytes(script), QByteArray("transform 1 0 0 0 1 0 0 0 1 0 0 0\r\n"));
    }

    void colourSelectionRedrawsThisWindowOnly()
    {
        ShellFixture f;
        f.Start();
        f.Frame->New1->trigger();
        f.Frame->New1->trigger();
        TForm1 *first = f.Documents()[0];
        TForm1 *second = f.Documents()[1];
        bool startedFromWindow = false;
        f.Prompt.Colours = {0x0000FF};
        f.Prompt.Dialogs = {[&](QDialog &d) {
            auto &dialog = static_cast<TForm5 &>(d);
            startedFromWindow = dialog.WorkingColors == TestColours();
            dialog.ListBox1->setCurrentRow(2); // "Standard Line"
            dialog.Button1->click(); // red, from the colour dialog
            dialog.BitBtn1->click();
            return d.result();
        }};
        second->Perform(QStringLiteral("mnuViewColor"));
        QVERIFY(startedFromWindow);
        QCOMPARE(second->Scheme.Colors.SLine, 0x0000FFu);
        QCOMPARE(first->Scheme.Colors.SLine, TestColours().SLine);
        QCOMPARE(LoadColors(f.Hive).SLine, 0x0000FFu);
        f.Frame->New1->trigger();
        QCOMPARE(f.Documents()[2]->Scheme.Colors.SLine, 0x0000FFu);

        // Cancel writes nothing; the window reloads what is stored.
        f.Prompt.Colours = {0x00FF00};
        f.Prompt.Dialogs = {[](QDialog &d) {
            auto &dialog = static_cast<TForm5 &>(d);
            dialog.ListBox1->setCurrentRow(2);
            dialog.Button1->click();
            dialog.BitBtn2->click();
            return d.result();
        }};
        first->Perform(QStringLiteral("mnuViewColor"));
        QCOMPARE(first->Scheme.Colors.SLine, 0x0000FFu);
        QCOMPARE(LoadColors(f.Hive).SLine, 0x0000FFu);
    }
};

static RegisterTest<TestDocumentWindow> registerDocumentWindow;

} // namespace kinora

#include "tst_DocumentWindow.moc"
