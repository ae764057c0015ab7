#include "app/KinoraContext.h"
#include "app/Startup.h"
#include "app/ToolbarButton.h"
#include "app/DocumentWindow.h"
#include "app/MainWindow.h"
#include "document/NativeFile.h"
#include "editing/ui/PathInfoDialog.h"
#include "editing/ui/MirrorDialog.h"
#include "editing/ui/TransformValuesDialog.h"
#include "exchange/ui/VueExportDialog.h"
#include "settings/ColourSettings.h"
#include "settings/MemoryHive.h"
#include "view/ui/DrawingSurface.h"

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
    std::unique_ptr<MainWindow> frame;

    Editor()
    {
        ColourValues colors = ColourValues::filled(0x000000);
        colors.sLine = 0x00FF00;
        colors.gLine = 0x0000FF;
        colors.vertex = 0xFFFFFF;
        colors.levLine = 0xFF0000;
        colors.levaLine = 0x00FFFF;
        saveColors(hive, colors);
        context = std::make_unique<KinoraContext>(hive, prompt);
        frame = std::make_unique<MainWindow>(*context, QStringList());
        createSharedWindows(*context);
        frame->resize(800, 600);
        frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(frame.get()));
    }

    DocumentWindow *newWindow()
    {
        frame->new1Click();
        DocumentWindow *form = frame->activeDocument();
        form->parentWidget()->resize(600, 420);
        QCoreApplication::processEvents();
        return form;
    }

    template<typename T> T *find(const char *name) const
    {
        T *found = frame->findChild<T *>(QLatin1String(name));
        if (!found)
            qFatal("no control %s", name);
        return found;
    }
    void click(const char *button) { QTest::mouseClick(find<QWidget>(button), Qt::LeftButton); }
};

QPoint centre(DocumentWindow *form)
{
    return QPoint(form->view.viewCentreX, form->view.viewCentreY);
}

// A pointer move and a click at p on the drawing surface.
void clickAt(DocumentWindow *form, QPoint p, Qt::KeyboardModifiers modifiers = {})
{
    QTest::mouseMove(form->paintBox1, p);
    QTest::mouseClick(form->paintBox1, Qt::LeftButton, modifiers, p);
}

PathVertex at(double x, double z)
{
    PathVertex v;
    v.x = x;
    v.z = z;
    v.scale = 1;
    v.steps = 4;
    return v;
}

} // namespace

class TstWindowFlows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { initKinoraResources(); }

    void placePickAndMoveVerticesWithThePointer()
    {
        Editor e;
        DocumentWindow *form = e.newWindow();
        const QPoint c = centre(form);

        QTest::mouseMove(form->paintBox1, c + QPoint(0, -10));
        QCOMPARE(e.frame->statusText(0), QStringLiteral("0.00"));
        QCOMPARE(e.frame->statusText(1), QStringLiteral("10.00"));
        QVERIFY(e.frame->statusText(2).isEmpty()); // the welcome text is gone

        // New Vertex, then a click places one vertex; the next click picks.
        e.click("ExplorerButton10");
        clickAt(form, c + QPoint(20, 0));
        e.click("ExplorerButton10");
        clickAt(form, c + QPoint(-30, -40));
        clickAt(form, c + QPoint(100, 100));
        QCOMPARE(form->document.count(), 2);
        QCOMPARE(form->document.vertex(0).x, 20.0);
        QCOMPARE(form->document.vertex(1).z, 40.0);
        QTRY_COMPARE(form->panel3->text(), QStringLiteral("2 of 2"));

        clickAt(form, c + QPoint(26, 5)); // within 7 pixels of vertex 0
        QCOMPARE(form->document.selectedIndex, 0);
        QTRY_COMPARE(form->panel3->text(), QStringLiteral("1 of 2"));
        QTRY_COMPARE(form->findChild<QLineEdit *>("VertStringCell0")->text(),
                     QStringLiteral("20.000"));

        // Ctrl-click: the selected vertex moves to the pointer.
        form->document.modified = false;
        clickAt(form, c + QPoint(50, 60), Qt::ControlModifier);
        QCOMPARE(form->document.vertex(0).x, 50.0);
        QCOMPARE(form->document.vertex(0).z, -60.0);
        QVERIFY(form->document.modified);

        // Double-click centres on the pointer.
        QTest::mouseMove(form->paintBox1, c + QPoint(40, 0));
        QTest::mouseDClick(form->paintBox1, Qt::LeftButton, {}, c + QPoint(40, 0));
        QCOMPARE(form->scrollBar1->value(), 5040);
    }

    void rubberBandIsPaintedWhileAdding()
    {
        Editor e;
        DocumentWindow *form = e.newWindow();
        form->document.append(at(0, 0));
        form->repaint();
        const QPoint c = centre(form);
        QTest::mouseMove(form->paintBox1, c + QPoint(0, 50));
        const QImage before = form->paintBox1->grab().toImage();
        e.click("ExplorerButton10");
        QTest::mouseMove(form->paintBox1, c + QPoint(0, 60));
        QCoreApplication::processEvents();
        const QImage adding = form->paintBox1->grab().toImage();
        // The band from the vertex down to the pointer shows on every repaint.
        QVERIFY(adding.pixel(c + QPoint(0, 40)) != before.pixel(c + QPoint(0, 40)));
        form->drawView();
        QCOMPARE(form->paintBox1->grab().toImage().pixel(c + QPoint(0, 40)),
                 adding.pixel(c + QPoint(0, 40)));
    }

    void popupMenuEnablesInsertOnlyBeforeAnotherVertex()
    {
        Editor e;
        DocumentWindow *form = e.newWindow();
        QAction *insert = form->command(QStringLiteral("popInsert"));
        struct Row
        {
            int count;
            int selected;
            bool enabled;
        };
        for (const Row &row : {Row {0, 0, false}, Row {1, 0, false}, Row {2, 0, true},
                               Row {2, 1, false}, Row {3, 1, true}}) {
            while (form->document.count() < row.count)
                form->document.append(at(form->document.count(), 0));
            form->document.selectedIndex = row.selected;
            insert->setEnabled(!row.enabled);
            emit form->popupMenu1->aboutToShow();
            QCOMPARE(insert->isEnabled(), row.enabled);
            QVERIFY(form->command(QStringLiteral("popAdd"))->isEnabled());
            QVERIFY(form->command(QStringLiteral("popRemove"))->isEnabled());
        }
    }

    void altKeysOnTheSurface()
    {
        Editor e;
        DocumentWindow *form = e.newWindow();
        const QPoint c = centre(form);
        form->paintBox1->setFocus();
        QTest::mouseMove(form->paintBox1, c + QPoint(50, 0));

        QTest::keyClick(form->paintBox1, Qt::Key_C);
        QCOMPARE(form->scrollBar1->value(), 5000);
        QTest::keyClick(form->paintBox1, Qt::Key_C, Qt::AltModifier | Qt::ShiftModifier);
        QCOMPARE(form->scrollBar1->value(), 5050);
        QCOMPARE(form->view.zoom, 3.6);

        QTest::keyClick(form->paintBox1, Qt::Key_Plus, Qt::AltModifier | Qt::KeypadModifier);
        QCOMPARE(form->view.zoom, 3.6 * 1.2);
        QTest::keyClick(form->paintBox1, Qt::Key_Plus, Qt::AltModifier);
        QCOMPARE(form->view.zoom, 3.6 * 1.2);

        QTest::keyClick(form->paintBox1, Qt::Key_Up, Qt::AltModifier);
        QCOMPARE(form->scrollBar2->value(), 4992);
        QTest::keyClick(form->paintBox1, Qt::Key_Right, Qt::AltModifier);
        QCOMPARE(form->scrollBar1->value(), 5058);

        QTest::keyClick(form->paintBox1, Qt::Key_Insert, Qt::AltModifier);
        QCOMPARE(form->document.count(), 1);
        e.prompt.answers = {MessageAnswer::Yes};
        QTest::keyClick(form->paintBox1, Qt::Key_Delete, Qt::AltModifier);
        QCOMPARE(form->document.count(), 0);

        // With a control of the vertex editor focused, the keys are that control's.
        QLineEdit *cell = form->findChild<QLineEdit *>("VertStringCell0");
        cell->setFocus();
        QTest::keyClick(cell, Qt::Key_C, Qt::AltModifier);
        QCOMPARE(form->scrollBar1->value(), 5058);
    }

    void gridEditingKindAndGradiated()
    {
        Editor e;
        DocumentWindow *form = e.newWindow();
        form->document.append(at(0, 0));
        form->document.append(at(10, 0));
        form->document.selectedIndex = 0;
        form->drawView();

        QLineEdit *x = form->findChild<QLineEdit *>("VertStringCell0");
        QLineEdit *steps = form->findChild<QLineEdit *>("VertStringCell7");
        x->selectAll();
        QTest::keyClicks(x, QStringLiteral("-12.5"));
        steps->selectAll();
        QTest::keyClicks(steps, QStringLiteral("abc"));
        e.click("ExplorerButton11"); // Accept Changes
        QCOMPARE(e.prompt.lastText(), QStringLiteral("'abc' is not a valid integer value."));
        QCOMPARE(form->document.vertex(0).x, 0.0);
        QVERIFY(!form->document.modified);

        steps->selectAll();
        QTest::keyClicks(steps, QStringLiteral("8"));
        QTest::keyClick(steps, Qt::Key_Return);
        QCOMPARE(form->document.vertex(0).x, -12.5);
        QCOMPARE(form->document.vertex(0).steps, 8);

        x->selectAll();
        QTest::keyClicks(x, QStringLiteral("99"));
        e.click("ExplorerButton12"); // Undo Changes
        QTRY_COMPARE(x->text(), QStringLiteral("-12.500"));

        QTest::mouseClick(form->vueKindBezier, Qt::LeftButton);
        QTest::mouseClick(form->cbGrad, Qt::LeftButton);
        QVERIFY(form->document.vertex(0).isBezier);
        QVERIFY(form->document.vertex(0).gradiated);
        QVERIFY(!form->document.vertex(1).isBezier);
    }

    void transformDialogsOkAndCancel()
    {
        Editor e;
        DocumentWindow *form = e.newWindow();
        form->document.append(at(0, 0));
        form->document.append(at(10, 0));
        TransformValuesDialog &xyz = e.context->xyzDialog();

        e.prompt.dialogs.push_back([&](QDialog &dialog) {
            const bool caption = dialog.windowTitle() == QLatin1String("Translate VUE");
            xyz.edit1->setText(QStringLiteral("5"));
            xyz.edit3->setText(QStringLiteral("-2"));
            QTest::mouseClick(caption ? xyz.button1 : xyz.button2, Qt::LeftButton);
            return dialog.result();
        });
        e.click("ExplorerButton9");
        QCOMPARE(form->document.vertex(1).x, 15.0);
        QCOMPARE(form->document.vertex(1).z, -2.0);
        QVERIFY(form->document.modified);

        form->document.modified = false;
        e.prompt.dialogs.push_back([&](QDialog &dialog) {
            xyz.edit3->setText(QStringLiteral("90"));
            QTest::mouseClick(xyz.button2, Qt::LeftButton);
            return dialog.result();
        });
        e.click("ExplorerButton7"); // Rotate, cancelled
        QCOMPARE(form->document.vertex(1).x, 15.0);
        QVERIFY(!form->document.modified);

        // The Mirror button opens the Mirror dialog like the menu item.
        MirrorDialog &mirror = e.context->mirrorDialog();
        e.prompt.dialogs.push_back([&](QDialog &dialog) {
            QTest::mouseClick(mirror.x, Qt::LeftButton);
            QTest::mouseClick(mirror.oKb, Qt::LeftButton);
            return dialog.result();
        });
        e.click("ExplorerButton6");
        QCOMPARE(form->document.vertex(1).x, -15.0);
        QVERIFY(form->document.modified);
    }

    void informationDialog()
    {
        Editor e;
        DocumentWindow *form = e.newWindow();
        form->document.append(at(0, 0));
        form->document.append(at(3, 4));
        QVERIFY(form->perform(QStringLiteral("mnuVDInfo")));
        PathInfoDialog &info = e.context->informationDialog();
        QVERIFY(info.isVisible());
        QCOMPARE(info.panel2->text(), QStringLiteral("       5.00000 units traveled in 1 legs"));
        QCOMPARE(info.listBox1->item(0)->text(), QStringLiteral("Leg Number 1"));
        QTest::mouseClick(info.bitBtn1, Qt::LeftButton);
        QVERIFY(!info.isVisible());
    }

    void exportOverwriteAndImportBack()
    {
        QTemporaryDir dir;
        Editor e;
        DocumentWindow *form = e.newWindow();
        form->document.append(at(0, 0));
        form->document.append(at(8, 0));
        const QString script = dir.filePath(QStringLiteral("path.vue"));
        VueExportDialog &exportDialog = e.context->exportDialog();
        auto fill = [&](QDialog &dialog) {
            exportDialog.edit1->setText(QStringLiteral("ship"));
            exportDialog.edit2->setText(script);
            QTest::mouseClick(exportDialog.button1, Qt::LeftButton);
            return dialog.result();
        };
        e.prompt.dialogs.push_back(fill);
        e.click("ExplorerButton5"); // DF Export
        QVERIFY(QFile::exists(script));
        QVERIFY(e.prompt.messages.isEmpty());

        form->document.vertex(1).x = 16;
        e.prompt.dialogs.push_back(fill);
        e.prompt.answers = {MessageAnswer::No};
        QVERIFY(form->perform(QStringLiteral("mnuFileExport")));
        QCOMPARE(e.prompt.lastText(), script + QStringLiteral(" already exists?"));

        // Importing it back: one vertex per frame, in a window of its own.
        e.prompt.fileNames = {script};
        e.click("ExplorerButton4"); // DF Import
        DocumentWindow *imported = e.frame->activeDocument();
        QVERIFY(imported != form);
        QCOMPARE(imported->windowTitle(), script);
        QCOMPARE(e.prompt.openTitles.last(), QStringLiteral("Import VUE File"));
        QCOMPARE(imported->document.count(), 5);
        QCOMPARE(imported->document.vertex(4).x, 8.0); // the first export, not replaced
        QCOMPARE(imported->document.selectedIndex, 0);
        QVERIFY(!imported->document.modified);
        QVERIFY(imported->fileNameIsScript);
        QVERIFY(e.find<QFrame>("VUEPanel")->isVisible());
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
        e.prompt.fileNames = {path};
        QVERIFY(QMetaObject::invokeMethod(e.frame.get(),
                                          [&] { e.frame->importOldKinoraFile1->trigger(); }));
        DocumentWindow *form = e.frame->activeDocument();
        QVERIFY(form);
        QCOMPARE(e.prompt.openTitles.last(), QStringLiteral("Import Old KNR File"));
        QCOMPARE(form->windowTitle(), path);
        QCOMPARE(form->document.count(), 2);
        QCOMPARE(form->document.vertex(0).x, 12.0);
        QVERIFY(form->document.vertex(0).gradiated);
        QVERIFY(!form->document.vertex(0).isBezier);
        QCOMPARE(form->document.vertex(0).bezierMagnitude, 100.0);
        QVERIFY(!form->document.modified);
    }

    void levelBackdropAndLayerChoice()
    {
        Editor e;
        DocumentWindow *form = e.newWindow();
        const QString level = QStringLiteral(KINORA_SHARED_DATA_DIR "/levels/dispense.LEV");
        QAction *show = form->command(QStringLiteral("mnuLEVShow"));

        // The menu: Import, a separator, Show and the Draw Layer submenu.
        const QList<QAction *> items = form->findChild<QMenu *>(QStringLiteral("mnuLEV"))->actions();
        QCOMPARE(items.size(), 4);
        QCOMPARE(items[0], form->command(QStringLiteral("mnuLEVImport")));
        QVERIFY(items[1]->isSeparator());
        QCOMPARE(items[2], show);
        QCOMPARE(items[3]->menu()->objectName(), QStringLiteral("mnuLEVDraw"));

        e.prompt.fileNames = {level};
        QVERIFY(form->perform(QStringLiteral("mnuLEVImport")));
        QCOMPARE(e.prompt.openFilters.last(),
                 QStringLiteral("Kinora Data File|*.knr|3DStudio VUE Script|*.vue|"
                                "Dark Forces LEV File|*.lev|All Files|*.*"));
        QCOMPARE(e.prompt.openFilterIndexes.last(), 2);
        QVERIFY(form->backdrop.levLoaded);
        QVERIFY(form->backdrop.showLev);
        QVERIFY(show->isChecked());
        QVERIFY(!form->backdrop.levItems.empty());

        // The level lies around (300, 300): zoomed out, its walls show on the surface.
        form->view.setZoom(0.4);
        const QImage layer0 = form->paintBox1->grab().toImage();
        QVERIFY(show->isChecked());
        form->backdrop.showLev = false;
        const QImage hidden = form->paintBox1->grab().toImage();
        form->backdrop.showLev = true;
        QVERIFY(layer0 != hidden);

        QVERIFY(form->perform(QStringLiteral("mnuD4")));
        QCOMPARE(form->backdrop.drawLayer, 4);
        int checked = 0;
        for (const char *name :
             {"mnuDN4", "mnuDN3", "mnuDN2", "mnuDN1", "mnuD0", "mnuD1", "mnuD2", "mnuD3", "mnuD4"})
            checked += form->command(QLatin1String(name))->isChecked() ? 1 : 0;
        QCOMPARE(checked, 1);
        QVERIFY(form->command(QStringLiteral("mnuD4"))->isChecked());
        QCOMPARE(form->paintBox1->grab().toImage(), hidden); // no walls on layer 4

        QVERIFY(form->perform(QStringLiteral("mnuDN1")));
        QCOMPARE(form->backdrop.drawLayer, -1);

        QVERIFY(form->perform(QStringLiteral("mnuLEVShow")));
        QVERIFY(!form->backdrop.showLev);
        QVERIFY(!show->isChecked());
    }

    void toolbarItemsShowAndHideTheFrameToolbars()
    {
        Editor e;
        DocumentWindow *form = e.newWindow();
        QFrame *vuePanel = e.find<QFrame>("VUEPanel");
        QFrame *standardPanel = e.find<QFrame>("StandardPanel");
        QVERIFY(vuePanel->isVisible());
        QVERIFY(form->perform(QStringLiteral("mnuVTVue")));
        QVERIFY(!vuePanel->isVisible());
        e.newWindow(); // the toolbar rule keeps the user's choice
        QVERIFY(!vuePanel->isVisible());
        QVERIFY(form->perform(QStringLiteral("mnuVTView")));
        QVERIFY(!standardPanel->isVisible());
        QVERIFY(form->perform(QStringLiteral("mnuVTView")));
        QVERIFY(standardPanel->isVisible());
    }
};

QTEST_MAIN(TstWindowFlows)
#include "tst_WindowFlows.moc"
