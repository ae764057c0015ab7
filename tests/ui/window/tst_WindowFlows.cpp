#include "app/KinoraContext.h"
#include "app/Startup.h"
#include "app/TExplorerButton.h"
#include "app/TForm1.h"
#include "app/TMainForm.h"
#include "document/NativeFile.h"
#include "editing/ui/TForm3.h"
#include "editing/ui/TMirrorForm.h"
#include "editing/ui/TXYZForm.h"
#include "exchange/ui/TForm2.h"
#include "settings/ColorSettings.h"
#include "settings/MemoryHive.h"
#include "view/ui/TPaintBox.h"

#include "ScriptedPrompt.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <memory>

using namespace kinora;

namespace {

// The running editor with a frame, its shared windows and one new document window whose drawing
// surface shows world (0, 0) at its centre.
struct Editor
{
    MemoryHive hive;
    ScriptedPrompt prompt;
    std::unique_ptr<KinoraContext> context;
    std::unique_ptr<TMainForm> frame;

    Editor()
    {
        ColorValues colors = ColorValues::Filled(0x000000);
        colors.SLine = 0x00FF00;
        colors.GLine = 0x0000FF;
        colors.Vertex = 0xFFFFFF;
        colors.LEVLine = 0xFF0000;
        colors.LEVALine = 0x00FFFF;
        SaveColors(hive, colors);
        context = std::make_unique<KinoraContext>(hive, prompt);
        frame = std::make_unique<TMainForm>(*context, QStringList());
        CreateSharedWindows(*context);
        frame->resize(800, 600);
        frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(frame.get()));
    }

    TForm1 *NewWindow()
    {
        frame->New1Click();
        TForm1 *form = frame->ActiveDocument();
        form->parentWidget()->resize(600, 420);
        QCoreApplication::processEvents();
        return form;
    }

    template<typename T> T *Find(const char *name) const
    {
        T *found = frame->findChild<T *>(QLatin1String(name));
        if (!found)
            qFatal("no control %s", name);
        return found;
    }
    void Click(const char *button) { QTest::mouseClick(Find<QWidget>(button), Qt::LeftButton); }
};

QPoint Centre(TForm1 *form)
{
    return QPoint(form->View.ViewCentreX, form->View.ViewCentreY);
}

// A pointer move and a click at p on the drawing surface.
void ClickAt(TForm1 *form, QPoint p, Qt::KeyboardModifiers modifiers = {})
{
    QTest::mouseMove(form->PaintBox1, p);
    QTest::mouseClick(form->PaintBox1, Qt::LeftButton, modifiers, p);
}

TVUEVertex At(double x, double z)
{
    TVUEVertex v;
    v.X = x;
    v.Z = z;
    v.Scale = 1;
    v.Steps = 4;
    return v;
}

} // namespace

class tst_WindowFlows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { InitKinoraResources(); }

    void placePickAndMoveVerticesWithThePointer()
    {
        Editor e;
        TForm1 *form = e.NewWindow();
        const QPoint c = Centre(form);

        QTest::mouseMove(form->PaintBox1, c + QPoint(0, -10));
        QCOMPARE(e.frame->StatusText(0), QStringLiteral("0.00"));
        QCOMPARE(e.frame->StatusText(1), QStringLiteral("10.00"));
        QVERIFY(e.frame->StatusText(2).isEmpty()); // the welcome text is gone

        // New Vertex, then a click places one vertex; the next click picks.
        e.Click("ExplorerButton10");
        ClickAt(form, c + QPoint(20, 0));
        e.Click("ExplorerButton10");
        ClickAt(form, c + QPoint(-30, -40));
        ClickAt(form, c + QPoint(100, 100));
        QCOMPARE(form->Document.Count(), 2);
        QCOMPARE(form->Document.Vertex(0).X, 20.0);
        QCOMPARE(form->Document.Vertex(1).Z, 40.0);
        QTRY_COMPARE(form->Panel3->text(), QStringLiteral("2 of 2"));

        ClickAt(form, c + QPoint(26, 5)); // within 7 pixels of vertex 0
        QCOMPARE(form->Document.SelectedIndex, 0);
        QTRY_COMPARE(form->Panel3->text(), QStringLiteral("1 of 2"));
        QTRY_COMPARE(form->findChild<QLineEdit *>("VertStringCell0")->text(),
                     QStringLiteral("20.000"));

        // Ctrl-click: the selected vertex moves to the pointer.
        form->Document.Modified = false;
        ClickAt(form, c + QPoint(50, 60), Qt::ControlModifier);
        QCOMPARE(form->Document.Vertex(0).X, 50.0);
        QCOMPARE(form->Document.Vertex(0).Z, -60.0);
        QVERIFY(form->Document.Modified);

        // Double-click centres on the pointer.
        QTest::mouseMove(form->PaintBox1, c + QPoint(40, 0));
        QTest::mouseDClick(form->PaintBox1, Qt::LeftButton, {}, c + QPoint(40, 0));
        QCOMPARE(form->ScrollBar1->value(), 5040);
    }

    void rubberBandIsPaintedWhileAdding()
    {
        Editor e;
        TForm1 *form = e.NewWindow();
        form->Document.Append(At(0, 0));
        form->Repaint();
        const QPoint c = Centre(form);
        QTest::mouseMove(form->PaintBox1, c + QPoint(0, 50));
        const QImage before = form->PaintBox1->grab().toImage();
        e.Click("ExplorerButton10");
        QTest::mouseMove(form->PaintBox1, c + QPoint(0, 60));
        QCoreApplication::processEvents();
        const QImage adding = form->PaintBox1->grab().toImage();
        // The band from the vertex down to the pointer shows on every repaint.
        QVERIFY(adding.pixel(c + QPoint(0, 40)) != before.pixel(c + QPoint(0, 40)));
        form->DrawView();
        QCOMPARE(form->PaintBox1->grab().toImage().pixel(c + QPoint(0, 40)),
                 adding.pixel(c + QPoint(0, 40)));
    }

    void popupMenuEnablesInsertOnlyBeforeAnotherVertex()
    {
        Editor e;
        TForm1 *form = e.NewWindow();
        QAction *insert = form->Command(QStringLiteral("popInsert"));
        struct Row
        {
            int count;
            int selected;
            bool enabled;
        };
        for (const Row &row : {Row {0, 0, false}, Row {1, 0, false}, Row {2, 0, true},
                               Row {2, 1, false}, Row {3, 1, true}}) {
            while (form->Document.Count() < row.count)
                form->Document.Append(At(form->Document.Count(), 0));
            form->Document.SelectedIndex = row.selected;
            insert->setEnabled(!row.enabled);
            emit form->PopupMenu1->aboutToShow();
            QCOMPARE(insert->isEnabled(), row.enabled);
            QVERIFY(form->Command(QStringLiteral("popAdd"))->isEnabled());
            QVERIFY(form->Command(QStringLiteral("popRemove"))->isEnabled());
        }
    }

    void altKeysOnTheSurface()
    {
        Editor e;
        TForm1 *form = e.NewWindow();
        const QPoint c = Centre(form);
        form->PaintBox1->setFocus();
        QTest::mouseMove(form->PaintBox1, c + QPoint(50, 0));

        QTest::keyClick(form->PaintBox1, Qt::Key_C);
        QCOMPARE(form->ScrollBar1->value(), 5000);
        QTest::keyClick(form->PaintBox1, Qt::Key_C, Qt::AltModifier | Qt::ShiftModifier);
        QCOMPARE(form->ScrollBar1->value(), 5050);
        QCOMPARE(form->View.Zoom, 3.6);

        QTest::keyClick(form->PaintBox1, Qt::Key_Plus, Qt::AltModifier | Qt::KeypadModifier);
        QCOMPARE(form->View.Zoom, 3.6 * 1.2);
        QTest::keyClick(form->PaintBox1, Qt::Key_Plus, Qt::AltModifier);
        QCOMPARE(form->View.Zoom, 3.6 * 1.2);

        QTest::keyClick(form->PaintBox1, Qt::Key_Up, Qt::AltModifier);
        QCOMPARE(form->ScrollBar2->value(), 4992);
        QTest::keyClick(form->PaintBox1, Qt::Key_Right, Qt::AltModifier);
        QCOMPARE(form->ScrollBar1->value(), 5058);

        QTest::keyClick(form->PaintBox1, Qt::Key_Insert, Qt::AltModifier);
        QCOMPARE(form->Document.Count(), 1);
        e.prompt.Answers = {MessageAnswer::Yes};
        QTest::keyClick(form->PaintBox1, Qt::Key_Delete, Qt::AltModifier);
        QCOMPARE(form->Document.Count(), 0);

        // With a control of the vertex editor focused, the keys are that control's.
        QLineEdit *cell = form->findChild<QLineEdit *>("VertStringCell0");
        cell->setFocus();
        QTest::keyClick(cell, Qt::Key_C, Qt::AltModifier);
        QCOMPARE(form->ScrollBar1->value(), 5058);
    }

    void gridEditingKindAndGradiated()
    {
        Editor e;
        TForm1 *form = e.NewWindow();
        form->Document.Append(At(0, 0));
        form->Document.Append(At(10, 0));
        form->Document.SelectedIndex = 0;
        form->DrawView();

        QLineEdit *x = form->findChild<QLineEdit *>("VertStringCell0");
        QLineEdit *steps = form->findChild<QLineEdit *>("VertStringCell7");
        x->selectAll();
        QTest::keyClicks(x, QStringLiteral("-12.5"));
        steps->selectAll();
        QTest::keyClicks(steps, QStringLiteral("abc"));
        e.Click("ExplorerButton11"); // Accept Changes
        QCOMPARE(e.prompt.LastText(), QStringLiteral("'abc' is not a valid integer value."));
        QCOMPARE(form->Document.Vertex(0).X, 0.0);
        QVERIFY(!form->Document.Modified);

        steps->selectAll();
        QTest::keyClicks(steps, QStringLiteral("8"));
        QTest::keyClick(steps, Qt::Key_Return);
        QCOMPARE(form->Document.Vertex(0).X, -12.5);
        QCOMPARE(form->Document.Vertex(0).Steps, 8);

        x->selectAll();
        QTest::keyClicks(x, QStringLiteral("99"));
        e.Click("ExplorerButton12"); // Undo Changes
        QTRY_COMPARE(x->text(), QStringLiteral("-12.500"));

        QTest::mouseClick(form->VUEKindBezier, Qt::LeftButton);
        QTest::mouseClick(form->cbGrad, Qt::LeftButton);
        QVERIFY(form->Document.Vertex(0).IsBezier);
        QVERIFY(form->Document.Vertex(0).Gradiated);
        QVERIFY(!form->Document.Vertex(1).IsBezier);
    }

    void transformDialogsOkAndCancel()
    {
        Editor e;
        TForm1 *form = e.NewWindow();
        form->Document.Append(At(0, 0));
        form->Document.Append(At(10, 0));
        TXYZForm &xyz = e.context->XYZDialog();

        e.prompt.Dialogs.push_back([&](QDialog &dialog) {
            const bool caption = dialog.windowTitle() == QLatin1String("Translate VUE");
            xyz.Edit1->setText(QStringLiteral("5"));
            xyz.Edit3->setText(QStringLiteral("-2"));
            QTest::mouseClick(caption ? xyz.Button1 : xyz.Button2, Qt::LeftButton);
            return dialog.result();
        });
        e.Click("ExplorerButton9");
        QCOMPARE(form->Document.Vertex(1).X, 15.0);
        QCOMPARE(form->Document.Vertex(1).Z, -2.0);
        QVERIFY(form->Document.Modified);

        form->Document.Modified = false;
        e.prompt.Dialogs.push_back([&](QDialog &dialog) {
            xyz.Edit3->setText(QStringLiteral("90"));
            QTest::mouseClick(xyz.Button2, Qt::LeftButton);
            return dialog.result();
        });
        e.Click("ExplorerButton7"); // Rotate, cancelled
        QCOMPARE(form->Document.Vertex(1).X, 15.0);
        QVERIFY(!form->Document.Modified);

        // The Mirror button opens the Mirror dialog like the menu item.
        TMirrorForm &mirror = e.context->MirrorDialog();
        e.prompt.Dialogs.push_back([&](QDialog &dialog) {
            QTest::mouseClick(mirror.X, Qt::LeftButton);
            QTest::mouseClick(mirror.OKb, Qt::LeftButton);
            return dialog.result();
        });
        e.Click("ExplorerButton6");
        QCOMPARE(form->Document.Vertex(1).X, -15.0);
        QVERIFY(form->Document.Modified);
    }

    void informationDialog()
    {
        Editor e;
        TForm1 *form = e.NewWindow();
        form->Document.Append(At(0, 0));
        form->Document.Append(At(3, 4));
        QVERIFY(form->Perform(QStringLiteral("mnuVDInfo")));
        TForm3 &info = e.context->InformationDialog();
        QVERIFY(info.isVisible());
        QCOMPARE(info.Panel2->text(), QStringLiteral("       5.00000 units traveled in 1 legs"));
        QCOMPARE(info.ListBox1->item(0)->text(), QStringLiteral("Leg Number 1"));
        QTest::mouseClick(info.BitBtn1, Qt::LeftButton);
        QVERIFY(!info.isVisible());
    }

    void exportOverwriteAndImportBack()
    {
        QTemporaryDir dir;
        Editor e;
        TForm1 *form = e.NewWindow();
        form->Document.Append(At(0, 0));
        form->Document.Append(At(8, 0));
        const QString script = dir.filePath(QStringLiteral("path.vue"));
        TForm2 &exportDialog = e.context->ExportDialog();
        auto fill = [&](QDialog &dialog) {
            exportDialog.Edit1->setText(QStringLiteral("ship"));
            exportDialog.Edit2->setText(script);
            QTest::mouseClick(exportDialog.Button1, Qt::LeftButton);
            return dialog.result();
        };
        e.prompt.Dialogs.push_back(fill);
        e.Click("ExplorerButton5"); // DF Export
        QVERIFY(QFile::exists(script));
        QVERIFY(e.prompt.Messages.isEmpty());

        form->Document.Vertex(1).X = 16;
        e.prompt.Dialogs.push_back(fill);
        e.prompt.Answers = {MessageAnswer::No};
        QVERIFY(form->Perform(QStringLiteral("mnuFileExport")));
        QCOMPARE(e.prompt.LastText(), script + QStringLiteral(" already exists?"));

        // Importing it back: one vertex per frame, in a window of its own.
        e.prompt.FileNames = {script};
        e.Click("ExplorerButton4"); // DF Import
        TForm1 *imported = e.frame->ActiveDocument();
        QVERIFY(imported != form);
        QCOMPARE(imported->windowTitle(), script);
        QCOMPARE(e.prompt.OpenTitles.last(), QStringLiteral("Import VUE File"));
        QCOMPARE(imported->Document.Count(), 5);
        QCOMPARE(imported->Document.Vertex(4).X, 8.0); // the first export, not replaced
        QCOMPARE(imported->Document.SelectedIndex, 0);
        QVERIFY(!imported->Document.Modified);
        QVERIFY(imported->FileNameIsScript);
        QVERIFY(e.Find<QFrame>("VUEPanel")->isVisible());
    }

    void importOldKinoraFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("old.knr"));
        QByteArray bytes(130, '\0');
        const double x = 12.0;
        std::memcpy(bytes.data(), &x, sizeof x);
        bytes[60] = 1; // gradiated
        bytes[61] = 1; // padding, ignored
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();

        Editor e;
        e.prompt.FileNames = {path};
        QVERIFY(QMetaObject::invokeMethod(e.frame.get(),
                                          [&] { e.frame->ImportOldKinoraFile1->trigger(); }));
        TForm1 *form = e.frame->ActiveDocument();
        QVERIFY(form);
        QCOMPARE(e.prompt.OpenTitles.last(), QStringLiteral("Import Old KNR File"));
        QCOMPARE(form->windowTitle(), path);
        QCOMPARE(form->Document.Count(), 2);
        QCOMPARE(form->Document.Vertex(0).X, 12.0);
        QVERIFY(form->Document.Vertex(0).Gradiated);
        QVERIFY(!form->Document.Vertex(0).IsBezier);
        QCOMPARE(form->Document.Vertex(0).BezierMagnitude, 100.0);
        QVERIFY(!form->Document.Modified);
    }

    void levelBackdropAndLayerChoice()
    {
        Editor e;
        TForm1 *form = e.NewWindow();
        const QString level = QStringLiteral(KINORA_SHARED_DATA_DIR "/levels/dispense.LEV");
        QAction *show = form->Command(QStringLiteral("mnuLEVShow"));

        // The menu: Import, a separator, Show and the Draw Layer submenu.
        const QList<QAction *> items = form->findChild<QMenu *>(QStringLiteral("mnuLEV"))->actions();
        QCOMPARE(items.size(), 4);
        QCOMPARE(items[0], form->Command(QStringLiteral("mnuLEVImport")));
        QVERIFY(items[1]->isSeparator());
        QCOMPARE(items[2], show);
        QCOMPARE(items[3]->menu()->objectName(), QStringLiteral("mnuLEVDraw"));

        e.prompt.FileNames = {level};
        QVERIFY(form->Perform(QStringLiteral("mnuLEVImport")));
        QCOMPARE(e.prompt.OpenFilters.last(),
                 QStringLiteral("Kinora Data File|*.knr|3DStudio VUE Script|*.vue|"
                                "Dark Forces LEV File|*.lev|All Files|*.*"));
        QCOMPARE(e.prompt.OpenFilterIndexes.last(), 2);
        QVERIFY(form->Backdrop.LEVLoaded);
        QVERIFY(form->Backdrop.ShowLEV);
        QVERIFY(show->isChecked());
        QVERIFY(!form->Backdrop.LEVItems.empty());

        // The level lies around (300, 300): zoomed out, its walls show on the surface.
        form->View.SetZoom(0.4);
        const QImage layer0 = form->PaintBox1->grab().toImage();
        QVERIFY(show->isChecked());
        form->Backdrop.ShowLEV = false;
        const QImage hidden = form->PaintBox1->grab().toImage();
        form->Backdrop.ShowLEV = true;
        QVERIFY(layer0 != hidden);

        QVERIFY(form->Perform(QStringLiteral("mnuD4")));
        QCOMPARE(form->Backdrop.DrawLayer, 4);
        int checked = 0;
        for (const char *name :
             {"mnuDN4", "mnuDN3", "mnuDN2", "mnuDN1", "mnuD0", "mnuD1", "mnuD2", "mnuD3", "mnuD4"})
            checked += form->Command(QLatin1String(name))->isChecked() ? 1 : 0;
        QCOMPARE(checked, 1);
        QVERIFY(form->Command(QStringLiteral("mnuD4"))->isChecked());
        QCOMPARE(form->PaintBox1->grab().toImage(), hidden); // no walls on layer 4

        QVERIFY(form->Perform(QStringLiteral("mnuDN1")));
        QCOMPARE(form->Backdrop.DrawLayer, -1);

        QVERIFY(form->Perform(QStringLiteral("mnuLEVShow")));
        QVERIFY(!form->Backdrop.ShowLEV);
        QVERIFY(!show->isChecked());
    }

    void toolbarItemsShowAndHideTheFrameToolbars()
    {
        Editor e;
        TForm1 *form = e.NewWindow();
        QFrame *vuePanel = e.Find<QFrame>("VUEPanel");
        QFrame *standardPanel = e.Find<QFrame>("StandardPanel");
        QVERIFY(vuePanel->isVisible());
        QVERIFY(form->Perform(QStringLiteral("mnuVTVue")));
        QVERIFY(!vuePanel->isVisible());
        e.NewWindow(); // the toolbar rule keeps the user's choice
        QVERIFY(!vuePanel->isVisible());
        QVERIFY(form->Perform(QStringLiteral("mnuVTView")));
        QVERIFY(!standardPanel->isVisible());
        QVERIFY(form->Perform(QStringLiteral("mnuVTView")));
        QVERIFY(standardPanel->isVisible());
    }
};

QTEST_MAIN(tst_WindowFlows)
#include "tst_WindowFlows.moc"
