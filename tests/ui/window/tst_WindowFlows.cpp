/*
 * Drives the running editor through its document window with simulated mouse and key input, button
 * clicks and menu actions, and checks the path, view, backdrop, status bar and files that result.
 * Each test starts its own editor and opens a window, and works in pixel offsets from the window's
 * centre, which is world (0, 0) until the view is scrolled. Answers to modal dialogs, file dialogs
 * and questions must be queued in the fixture's prompt before the step that asks for them, because
 * that step returns only after they are answered. Vertices needed as a starting point are added
 * directly to the model, outside the history, so that checks on the modified flag and the undo
 * steps see just the action under test.
 */
#include "app/DocumentWindow.h"
#include "app/KinoraContext.h"
#include "app/MainWindow.h"
#include "app/Startup.h"
#include "document/NativeFile.h"
#include "settings/ColourSettings.h"
#include "support/MemoryHive.h"
#include "ui/editing/MirrorDialog.h"
#include "ui/editing/PathInfoDialog.h"
#include "ui/editing/TransformValuesDialog.h"
#include "ui/exchange/VueExportDialog.h"
#include "ui/view/DrawingSurface.h"
#include "view/ColourScheme.h"
#include "view/QPainterCanvas.h"

#include "support/FakePrompt.h"
#include "support/VertexBuilder.h"
#include "ui/ShellFixture.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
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
#include <QToolBar>

#include <cstring>
#include <memory>

using namespace kinora;

namespace {

using kinora::test::vertexAt;

// The running editor with a frame, its shared windows and one new document window whose drawing
// surface shows world (0, 0) at its centre.
// The colours the tests look for on the surface.
ColourValues windowColours()
{
    // Everything starts black, and the line, vertex and level colours are then set to clearly
    // different values. The level test counts pixels of an exact colour, so two equal colours here
    // would mix up its counts.
    ColourValues colours = ColourValues::filled(0x000000);
    colours.standardLine = 0x00FF00;
    colours.gradiatedLine = 0x0000FF;
    colours.vertex = 0xFFFFFF;
    colours.levelLine = 0xFF0000;
    colours.adjoinedLevelLine = 0x00FFFF;
    return colours;
}

struct Editor : ShellFixture
{
    Editor()
        : ShellFixture(windowColours())
    {
        // Starts without arguments, so no document is open until a test calls newWindow() or an
        // import makes one.
        startEditor();
    }
};

// A control of a document window, or an action of its frame, by its objectName.
template<typename T> T *child(QWidget *form, const char *name)
{
    // Finds indirect children too, which is why a frame or a document window can be passed. qFatal
    // ends the program on a wrong name, so the result is never null.
    T *found = form->findChild<T *>(QLatin1String(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

DrawingSurface *surface(DocumentWindow *form)
{
    return child<DrawingSurface>(form, "surface");
}

// In surface pixels. In a new window one pixel is one world unit, with x growing to the right and
// z growing upwards, against the screen's y: centre + (-30, -40) is x = -30, z = 40.
QPoint centre(DocumentWindow *form)
{
    return QPoint(form->view().viewCentreX, form->view().viewCentreY);
}

// A pointer move and a click at p on the drawing surface.
void clickAt(DocumentWindow *form, QPoint p, Qt::KeyboardModifiers modifiers = {})
{
    QTest::mouseMove(surface(form), p);
    QTest::mouseClick(surface(form), Qt::LeftButton, modifiers, p);
}

// Leaves no undo step and doesn't set the modified flag; gridEditingKindAndGradiated() relies on
// the flag staying clear.
void append(DocumentWindow *form, const PathVertex &vertex)
{
    form->model().editWithoutHistory([&](PathDocument &document) { document.append(vertex); });
}

} // namespace

class TstWindowFlows : public QObject
{
    Q_OBJECT

private slots:
    // QTest calls this once before the first test, so the resources are there before any Editor is
    // made.
    void initTestCase() { initKinoraResources(); }

    // One continuous session with the pointer: read the position, place two vertices, pick one,
    // move it and centre the view. The steps depend on each other, since each uses the vertices
    // and the view left by the one before.
    void placePickAndMoveVerticesWithThePointer()
    {
        Editor e;
        DocumentWindow *form = e.newWindow();
        const QPoint c = centre(form);

        // Ten pixels above the centre must read as Z = 10 and not -10, which settles the direction
        // of the axis for the checks below.
        QTest::mouseMove(surface(form), c + QPoint(0, -10));
        QCOMPARE(e.frame->statusText(StatusPanel::X), QStringLiteral("0.00"));
        QCOMPARE(e.frame->statusText(StatusPanel::Z), QStringLiteral("10.00"));
        QVERIFY(e.frame->statusText(StatusPanel::Message).isEmpty()); // the welcome text is gone

        // New Vertex, then each click places a vertex until Esc; then a click picks.
        e.click("newVertexButton");
        clickAt(form, c + QPoint(20, 0));
        clickAt(form, c + QPoint(-30, -40));
        // Esc ends the adding, so the third click is only a pick. It is far from both vertices and
        // must leave the count at 2.
        QTest::keyClick(surface(form), Qt::Key_Escape);
        clickAt(form, c + QPoint(100, 100));
        QCOMPARE(form->document().count(), 2);
        QCOMPARE(form->document().vertex(0).x, 20.0);
        QCOMPARE(form->document().vertex(1).z, 40.0);
        // The controls may be refreshed later than the model changes, so QTRY_COMPARE keeps the
        // event loop running until the text matches or its time is up.
        QTRY_COMPARE(child<QLabel>(form, "vertexCounter")->text(), QStringLiteral("2 of 2"));

        // The pointer is 6 pixels to the right of the vertex and 5 below it. In a straight line
        // that is about 7.8 pixels, so the limit of 7 holds for each axis on its own.
        clickAt(form, c + QPoint(26, 5)); // within 7 pixels of vertex 0
        QCOMPARE(form->model().currentIndex(), 0);
        QTRY_COMPARE(child<QLabel>(form, "vertexCounter")->text(), QStringLiteral("1 of 2"));
        QTRY_COMPARE(child<QLineEdit>(form, "vertexGridCell0")->text(), QStringLiteral("20.000"));

        // Ctrl-click: the selected vertex moves to the pointer.
        form->model().setModified(false);
        clickAt(form, c + QPoint(50, 60), Qt::ControlModifier);
        QCOMPARE(form->document().vertex(0).x, 50.0);
        QCOMPARE(form->document().vertex(0).z, -60.0);
        // The flag was cleared just before the Ctrl-click, so it can only have been set by the
        // move.
        QVERIFY(form->model().isModified());

        // Double-click centres on the pointer.
        QTest::mouseMove(surface(form), c + QPoint(40, 0));
        QTest::mouseDClick(surface(form), Qt::LeftButton, {}, c + QPoint(40, 0));
        // The bars stand at 5000 when the view is centred on world 0, so a double-click 40 pixels
        // to the right gives 5040.
        QCOMPARE(child<QScrollBar>(form, "hScrollBar")->value(), 5040);
    }

    // Compares one pixel, 40 below the only vertex, before and during adding. With the pointer at
    // 60 below, the band from the vertex must cross it.
    void rubberBandIsPaintedWhileAdding()
    {
        Editor e;
        DocumentWindow *form = e.newWindow();
        append(form, vertexAt(0, 0, 0).steps(4));
        surface(form)->repaint();
        const QPoint c = centre(form);
        QTest::mouseMove(surface(form), c + QPoint(0, 50));
        // Taken with the pointer already on the surface but before New Vertex, so the adding mode
        // and not the pointer's presence makes the difference.
        const QImage before = surface(form)->grab().toImage();
        e.click("newVertexButton");
        QTest::mouseMove(surface(form), c + QPoint(0, 60));
        // A paint that was only scheduled by the mouse move is carried out here, before the
        // picture is taken.
        QCoreApplication::processEvents();
        const QImage adding = surface(form)->grab().toImage();
        // The band from the vertex down to the pointer shows on every repaint.
        QVERIFY(adding.pixel(c + QPoint(0, 40)) != before.pixel(c + QPoint(0, 40)));
        // A second repaint with the pointer at rest must leave the band in place; a band that was
        // drawn over itself and so erased would show here.
        surface(form)->repaint();
        QCOMPARE(surface(form)->grab().toImage().pixel(c + QPoint(0, 40)),
                 adding.pixel(c + QPoint(0, 40)));
    }

    // Insert needs a vertex after the selected one, so it is enabled when selected + 1 < count:
    // with 2 vertices that holds for index 0 and not for index 1.
    void popupMenuEnablesInsertOnlyBeforeAnotherVertex()
    {
        Editor e;
        DocumentWindow *form = e.newWindow();
        QAction *insert = child<QAction>(form->window(), "insertVertexAction");
        struct Row
        {
            int count;
            int selected;
            bool enabled;
        };
        // The rows share one document and the loop below only adds vertices, so the counts must
        // not go down from one row to the next.
        for (const Row &row : {Row {0, 0, false}, Row {1, 0, false}, Row {2, 0, true},
                               Row {2, 1, false}, Row {3, 1, true}}) {
            while (form->document().count() < row.count)
                append(form, vertexAt(form->document().count(), 0, 0).steps(4));
            // This form of the call also hands out the selection, which is set directly so that no
            // pointer action is needed.
            form->model().editWithoutHistory([&](PathDocument &, VertexSelection &selection) {
                selection = VertexSelection::single(row.selected);
            });
            // The action starts with the wrong state, so the check passes only if the menu sets it
            // itself.
            insert->setEnabled(!row.enabled);
            // Emitting the signal runs the menu's update without showing it, since an open popup
            // menu would have to be closed again.
            emit child<QMenu>(form->window(), "surfaceMenu")->aboutToShow();
            QCOMPARE(insert->isEnabled(), row.enabled);
            QVERIFY(child<QAction>(form->window(), "addVertexAction")->isEnabled());
            QVERIFY(child<QAction>(form->window(), "removeVertexAction")->isEnabled());
        }
    }

    // The scroll bar and zoom values build up over the test: each check starts from the position
    // left by the key before it.
    void altKeysOnTheSurface()
    {
        Editor e;
        DocumentWindow *form = e.newWindow();
        const QPoint c = centre(form);
        surface(form)->setFocus();
        QTest::mouseMove(surface(form), c + QPoint(50, 0));

        // C without Alt must do nothing, so the bar stays at its starting value of 5000.
        QTest::keyClick(surface(form), Qt::Key_C);
        QCOMPARE(child<QScrollBar>(form, "hScrollBar")->value(), 5000);
        // Centres on the pointer, which rests 50 pixels to the right: 5000 + 50 = 5050. Shift held
        // down with Alt must not get in the way, and the zoom stays as it was.
        QTest::keyClick(surface(form), Qt::Key_C, Qt::AltModifier | Qt::ShiftModifier);
        QCOMPARE(child<QScrollBar>(form, "hScrollBar")->value(), 5050);
        QCOMPARE(form->view().zoom, 3.6);

        // Each step multiplies the zoom by 1.2, and the steps add up: 3.6, then 4.32, then 5.184.
        QTest::keyClick(surface(form), Qt::Key_Plus, Qt::AltModifier | Qt::KeypadModifier);
        QCOMPARE(form->view().zoom, 3.6 * 1.2);
        // The ordinary plus key zooms as the keypad's does.
        QTest::keyClick(surface(form), Qt::Key_Plus, Qt::AltModifier);
        QCOMPARE(form->view().zoom, 3.6 * 1.2 * 1.2);

        // An arrow key moves its bar by 8: up from 5000 to 4992, and right from 5050 to 5058.
        QTest::keyClick(surface(form), Qt::Key_Up, Qt::AltModifier);
        QCOMPARE(child<QScrollBar>(form, "vScrollBar")->value(), 4992);
        QTest::keyClick(surface(form), Qt::Key_Right, Qt::AltModifier);
        QCOMPARE(child<QScrollBar>(form, "hScrollBar")->value(), 5058);

        QTest::keyClick(surface(form), Qt::Key_Insert, Qt::AltModifier);
        QCOMPARE(form->document().count(), 1);
        // The key acts when it goes down: typed quickly, Alt is up again before Insert is.
        QTest::keyPress(surface(form), Qt::Key_Alt, Qt::AltModifier);
        // Alt is released before Insert here. An editor that looked at the modifiers when Insert
        // is released would miss the vertex, and the count would stay at 1.
        QTest::keyPress(surface(form), Qt::Key_Insert, Qt::AltModifier);
        QTest::keyRelease(surface(form), Qt::Key_Alt, Qt::NoModifier);
        QTest::keyRelease(surface(form), Qt::Key_Insert, Qt::NoModifier);
        QCOMPARE(form->document().count(), 2);
        // Deleting asks first, so the Yes has to be queued before the key is sent.
        e.prompt.answers = {MessageAnswer::Yes};
        QTest::keyClick(surface(form), Qt::Key_Delete, Qt::AltModifier);
        QCOMPARE(form->document().count(), 1);

        // With a control of the vertex editor focused, the keys are that control's.
        QLineEdit *cell = child<QLineEdit>(form, "vertexGridCell0");
        cell->setFocus();
        QTest::keyClick(cell, Qt::Key_C, Qt::AltModifier);
        // The bar still stands where the Right key left it, so the surface did not react to a key
        // sent to the grid.
        QCOMPARE(child<QScrollBar>(form, "hScrollBar")->value(), 5058);
    }

    // Text typed into the grid and not yet accepted is kept when another vertex is picked on
    // the surface or with the slider, as Enter would keep it; unchanged cells write nothing.
    void typedGridTextSurvivesPickingAnotherVertex()
    {
        Editor e;
        DocumentWindow *form = e.newWindow();
        const QPoint c = centre(form);
        append(form, vertexAt(0, 0, 0).steps(4));
        append(form, vertexAt(40, 0, 0).steps(4));
        append(form, vertexAt(80, 0, 0).steps(4));
        // The grid shows the cells of the selected vertex, so the text typed next belongs to
        // vertex 0.
        form->model().select(0);

        auto *x = child<QLineEdit>(form, "vertexGridCell0");
        x->setFocus();
        x->selectAll();
        // No Enter follows: the text is still pending when the click below changes the selection.
        QTest::keyClicks(x, QStringLiteral("-12.5"));
        // The pending text must be written to vertex 0 before the selection moves on. In the
        // opposite order, -12.5 would end up in vertex 1.
        clickAt(form, c + QPoint(40, 0)); // vertex 1
        QCOMPARE(form->model().currentIndex(), 1);
        QCOMPARE(form->document().vertex(0).x, -12.5);
        // The step text counts vertices from 1, so the vertex with index 0 is called Vertex 1.
        QCOMPARE(form->model().lastStepText(), QStringLiteral("Change Vertex 1"));
        QCOMPARE(x->text(), QStringLiteral("40.000"));

        auto *z = child<QLineEdit>(form, "vertexGridCell2");
        z->setFocus();
        z->selectAll();
        QTest::keyClicks(z, QStringLiteral("7"));
        // The same rule by another route: the slider counts from 0 like the model, so value 2
        // selects the third vertex and the 7 stays with vertex 1.
        child<QSlider>(form, "vertexSlider")->setValue(2);
        QCOMPARE(form->model().currentIndex(), 2);
        QCOMPARE(form->document().vertex(1).z, 7.0);

        // Nothing typed: picking writes no step.
        const int steps = form->model().history().count();
        // Vertex 0 was moved to x = -12.5 above, so its place on the surface is computed from the
        // view instead of being written as a fixed offset.
        clickAt(form, QPoint(form->view().worldToScreenX(-12.5), form->view().worldToScreenY(0)));
        QCOMPARE(form->model().currentIndex(), 0);
        QCOMPARE(form->model().history().count(), steps);
    }

    // Checks that the grid is accepted as a whole or not at all, that reverting restores the
    // stored values, and that the leg type and gradiated controls act at once.
    void gridEditingKindAndGradiated()
    {
        Editor e;
        DocumentWindow *form = e.newWindow();
        append(form, vertexAt(0, 0, 0).steps(4));
        append(form, vertexAt(10, 0, 0).steps(4));
        form->model().select(0);
        surface(form)->repaint();

        QLineEdit *x = child<QLineEdit>(form, "vertexGridCell0");
        QLineEdit *steps = child<QLineEdit>(form, "vertexGridCell7");
        // Two cells are changed, one valid and one not. Apply must then write neither: x stays 0
        // although -12.5 is a good number.
        x->selectAll();
        QTest::keyClicks(x, QStringLiteral("-12.5"));
        steps->selectAll();
        QTest::keyClicks(steps, QStringLiteral("abc"));
        e.click("applyEditsButton");
        QCOMPARE(e.prompt.lastText(), QStringLiteral("'abc' is not a valid integer value."));
        QCOMPARE(form->document().vertex(0).x, 0.0);
        QVERIFY(!form->model().isModified());

        steps->selectAll();
        QTest::keyClicks(steps, QStringLiteral("8"));
        // The cells kept their text after the error, so with the steps corrected, Return also
        // accepts the -12.5 typed earlier.
        QTest::keyClick(steps, Qt::Key_Return);
        QCOMPARE(form->document().vertex(0).x, -12.5);
        QCOMPARE(form->document().vertex(0).steps, 8);

        x->selectAll();
        QTest::keyClicks(x, QStringLiteral("99"));
        e.click("revertEditsButton");
        // The text comes back from the vertex and is formatted with three decimals, so -12.5 reads
        // as -12.500.
        QTRY_COMPARE(x->text(), QStringLiteral("-12.500"));

        // Both clicks take effect without Apply and change just the selected vertex 0, which is
        // why vertex 1 is checked to be still a straight leg.
        QTest::mouseClick(child<QRadioButton>(form, "bezierLegButton"), Qt::LeftButton);
        QTest::mouseClick(child<QCheckBox>(form, "gradiatedCheck"), Qt::LeftButton);
        QVERIFY(form->document().vertex(0).isBezier);
        QVERIFY(form->document().vertex(0).gradiated);
        QVERIFY(!form->document().vertex(1).isBezier);
    }

    // Each dialog is worked by a queued handler that fills its fields and clicks its real buttons,
    // so the result comes from the dialog's own handling of OK and Cancel.
    void transformDialogsOkAndCancel()
    {
        Editor e;
        DocumentWindow *form = e.newWindow();
        append(form, vertexAt(0, 0, 0).steps(4));
        append(form, vertexAt(10, 0, 0).steps(4));
        e.prompt.dialogs.push_back([&](QDialog &dialog) {
            // The title decides which button is clicked. If another dialog opened, it would be
            // cancelled, and the check of the moved vertex would fail.
            const bool caption = dialog.windowTitle() == QLatin1String("Translate VUE");
            dialog.findChild<QLineEdit *>("xEdit")->setText(QStringLiteral("5"));
            dialog.findChild<QLineEdit *>("zEdit")->setText(QStringLiteral("-2"));
            QTest::mouseClick(
                dialog.findChild<QPushButton *>(caption ? "okButton" : "cancelButton"),
                Qt::LeftButton);
            return dialog.result();
        });
        e.click("translateButton");
        // Every coordinate gets the offset added: 10 + 5 = 15 for x and 0 - 2 = -2 for z.
        QCOMPARE(form->document().vertex(1).x, 15.0);
        QCOMPARE(form->document().vertex(1).z, -2.0);
        QVERIFY(form->model().isModified());

        // Cleared so that the check after the cancelled rotation doesn't see the flag left by the
        // translation.
        form->model().setModified(false);
        e.prompt.dialogs.push_back([&](QDialog &dialog) {
            dialog.findChild<QLineEdit *>("zEdit")->setText(QStringLiteral("90"));
            QTest::mouseClick(dialog.findChild<QPushButton *>("cancelButton"), Qt::LeftButton);
            return dialog.result();
        });
        e.click("rotateButton"); // cancelled
        QCOMPARE(form->document().vertex(1).x, 15.0);
        QVERIFY(!form->model().isModified());

        // The Mirror button opens the Mirror dialog like the menu item.
        e.prompt.dialogs.push_back([&](QDialog &dialog) {
            QTest::mouseClick(dialog.findChild<QCheckBox *>("xCheck"), Qt::LeftButton);
            QTest::mouseClick(dialog.findChild<QPushButton *>("okButton"), Qt::LeftButton);
            return dialog.result();
        });
        e.click("mirrorButton");
        // Mirrored at world x = 0, so 15 becomes -15. At the middle of the path, which runs from 5
        // to 15, it would have become 5.
        QCOMPARE(form->document().vertex(1).x, -15.0);
        QVERIFY(form->model().isModified());
    }

    // The vertices are 3 apart in x and 4 in z, so the leg is 5 long, and two vertices make one
    // leg.
    void informationDialog()
    {
        Editor e;
        DocumentWindow *form = e.newWindow();
        append(form, vertexAt(0, 0, 0).steps(4));
        append(form, vertexAt(3, 0, 4).steps(4));
        form->showPathInfo();
        // The dialog belongs to the context and stays open while showPathInfo() returns, so the
        // test can read it directly without a queued handler.
        PathInfoDialog &info = e.context.informationDialog();
        QVERIFY(info.isVisible());
        QCOMPARE(info.findChild<QLabel *>("summaryPanel")->text(),
                 QStringLiteral("       5.00000 units traveled in 1 legs"));
        QCOMPARE(info.findChild<QListWidget *>("legList")->item(0)->text(),
                 QStringLiteral("Leg Number 1"));
        QTest::mouseClick(info.findChild<QPushButton *>("okButton"), Qt::LeftButton);
        QVERIFY(!info.isVisible());
    }

    // Exports a path, refuses to replace the file with a changed one, and imports it again. The
    // imported x value then tells which of the two exports is on disk.
    void exportOverwriteAndImportBack()
    {
        QTemporaryDir dir;
        Editor e;
        DocumentWindow *form = e.newWindow();
        append(form, vertexAt(0, 0, 0).steps(4));
        append(form, vertexAt(8, 0, 0).steps(4));
        const QString script = dir.filePath(QStringLiteral("path.vue"));
        // Used for both exports, so the second one meets the file written by the first.
        auto fill = [&](QDialog &dialog) {
            dialog.findChild<QLineEdit *>("objectNameEdit")->setText(QStringLiteral("ship"));
            dialog.findChild<QLineEdit *>("fileNameEdit")->setText(script);
            QTest::mouseClick(dialog.findChild<QPushButton *>("okButton"), Qt::LeftButton);
            return dialog.result();
        };
        e.prompt.dialogs.push_back(fill);
        e.click("exportButton");
        QVERIFY(QFile::exists(script));
        // Writing a new file asks nothing; the question belongs to a file that exists already.
        QVERIFY(e.prompt.messages.isEmpty());

        // Moves the end of the path from 8 to 16, so a file replaced in spite of the No would show
        // 16 in the check of the last vertex below.
        form->model().editWithoutHistory([](PathDocument &document) { document.vertex(1).x = 16; });
        e.prompt.dialogs.push_back(fill);
        e.prompt.answers = {MessageAnswer::No};
        form->exportVue();
        QCOMPARE(e.prompt.lastText(), script + QStringLiteral(" already exists?"));

        // Importing it back: one vertex per frame, in a window of its own, after the import
        // dialog is accepted as it stands.
        e.prompt.fileNames = {script};
        e.prompt.dialogs.push_back([](QDialog &dialog) {
            dialog.accept();
            return dialog.result();
        });
        e.click("importButton");
        DocumentWindow *imported = e.frame->activeDocument();
        QVERIFY(imported != form);
        QCOMPARE(imported->windowTitle(),
                 QDir::toNativeSeparators(script + QStringLiteral(" (imported)")));
        QCOMPARE(e.prompt.fileDialogs.last().title, QStringLiteral("Import VUE File"));
        // One leg of 4 steps gives 4 frames and its start point one more, so 5 vertices come back
        // where 2 were exported.
        QCOMPARE(imported->document().count(), 5);
        QCOMPARE(imported->document().vertex(4).x, 8.0); // the first export, not replaced
        QCOMPARE(imported->model().currentIndex(), 0);
        QVERIFY(!imported->model().isModified());
        QVERIFY(imported->fileNameIsSource());
        QVERIFY(e.control<QToolBar>("pathToolbar")->isVisible());
    }

    // Builds an old file by hand, imports it, and then checks that saving guards the imported file
    // by a question before it is replaced.
    void importOldKinoraFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("old.knr"));
        // The import makes two vertices of these 130 bytes, which is 65 bytes for each. The second
        // one is all zeros.
        QByteArray bytes(130, '\0');
        const double x = 12.0;
        // Copies the double in the byte order of the machine; x is taken from the first 8 bytes of
        // a record.
        std::memcpy(bytes.data(), &x, sizeof x);
        bytes[60] = 1; // gradiated
        bytes[61] = 1; // padding, ignored
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        // Closed here because `file` lives until the end of the test, and the bytes must have
        // reached the disk before the import reads them.
        file.close();

        Editor e;
        e.prompt.fileNames = {path};
        // The frame lives in the test's own thread, so the call is made directly and the import is
        // finished when it returns.
        QVERIFY(QMetaObject::invokeMethod(
            e.frame.get(), [&] { e.control<QAction>("importOldFileAction")->trigger(); }));
        DocumentWindow *form = e.frame->activeDocument();
        QVERIFY(form);
        QCOMPARE(e.prompt.fileDialogs.last().title, QStringLiteral("Import Old KNR File"));
        QCOMPARE(form->windowTitle(),
                 QDir::toNativeSeparators(path + QStringLiteral(" (imported)")));
        QCOMPARE(form->document().count(), 2);
        QCOMPARE(form->document().vertex(0).x, 12.0);
        QVERIFY(form->document().vertex(0).gradiated);
        QVERIFY(!form->document().vertex(0).isBezier);
        // The bytes hold zeros apart from the places set above, so the magnitude of 100 is
        // supplied by the import and not read from the file.
        QCOMPARE(form->document().vertex(0).bezierMagnitude, 100.0);
        QVERIFY(!form->model().isModified());

        // Save proposes the old file itself, and replaces it only on a Yes to a question that
        // says it is the source (No is the default answer).
        const auto fileBytes = [](const QString &name) {
            QFile read(name);
            // A text no test file contains stands for a file that can't be read, so it isn't
            // mistaken for an empty one.
            return read.open(QIODevice::ReadOnly) ? read.readAll() : QByteArray("<missing>");
        };
        e.prompt.fileNames = {path};
        // A file name is queued but no answer, so the question ends as No: save() returns false
        // and the old bytes stay.
        QVERIFY(!form->save());
        QCOMPARE(e.prompt.fileDialogs.last().initialName, path);
        QCOMPARE(e.prompt.lastText(),
                 QStringLiteral("old.knr is the file this path was imported from. Replace it with "
                                "a Kinora path?"));
        QCOMPARE(e.prompt.messages.last().buttons, MessageButtons::YesNoDefaultNo);
        QCOMPARE(fileBytes(path), bytes);
        e.prompt.fileNames = {path};
        e.prompt.answers = {MessageAnswer::Yes};
        QVERIFY(form->save());
        // The two vertices are now stored as native records, so the size is that of two of them
        // and no longer the old 130 bytes.
        QCOMPARE(fileBytes(path).size(), 2 * NativeRecordSize);
        QCOMPARE(form->windowTitle(), QDir::toNativeSeparators(path));
        // After saving, the path has a file of its own: the title loses its " (imported)" and the
        // file no longer counts as the source.
        QVERIFY(!form->fileNameIsSource());
    }

    // Goes through the whole Level menu with one window: import, show and hide, choice of the
    // current layer, further layers shown dimmed, and a second level with fewer layers. Pictures
    // of the surface are compared with each other, so the view must not change after the zooming
    // out.
    void levelBackdropAndLayerChoice()
    {
        Editor e;
        DocumentWindow *form = e.newWindow();
        const QString level = QStringLiteral(KINORA_SHARED_DATA_DIR "/levels/dispense.LEV");
        QAction *show = child<QAction>(form->window(), "levelBackdropAction");

        // The menu: Import, Import from GOB, a separator, Show and the Draw Layer submenu.
        const QList<QAction *> items = child<QMenu>(form->window(), "levelMenu")->actions();
        QCOMPARE(items.size(), 5);
        QCOMPARE(items[0], child<QAction>(form->window(), "importLevelAction"));
        QCOMPARE(items[1], child<QAction>(form->window(), "importLevelFromGobAction"));
        QVERIFY(items[2]->isSeparator());
        QCOMPARE(items[3], show);
        QCOMPARE(items[4]->menu()->objectName(), QStringLiteral("drawLayerMenu"));

        e.prompt.fileNames = {level};
        child<QAction>(form->window(), "importLevelAction")->trigger();
        QCOMPARE(e.prompt.fileDialogs.last().filter,
                 QStringLiteral("Kinora Data File|*.knr|3DStudio VUE Script|*.vue|"
                                "Dark Forces LEV File|*.lev|All Files|*.*"));
        // The filters are counted from 0, so 2 is the third one, the LEV files.
        QCOMPARE(e.prompt.fileDialogs.last().selectedFilter, 2);
        QVERIFY(form->backdrop().levLoaded);
        QVERIFY(form->backdrop().showLev);
        QVERIFY(show->isChecked());
        QVERIFY(!form->backdrop().levItems.empty());

        // The level lies around (300, 300): zoomed out, its walls show on the surface.
        for (int i = 0; i < 5; ++i)
            form->zoomOut();
        // Kept as the reference picture with layer 0 current, for the comparisons with the hidden
        // backdrop and with layer -1.
        const QImage layer0 = surface(form)->grab().toImage();
        QVERIFY(show->isChecked());
        show->trigger();
        QVERIFY(!form->backdrop().showLev);
        const QImage hidden = surface(form)->grab().toImage();
        // Switched on again right after the picture, since the later pictures need the backdrop.
        show->trigger();
        QVERIFY(layer0 != hidden);

        // The submenu lists the level's layers, and a Show item for each.
        QStringList listed;
        for (const QAction *item : child<QMenu>(form->window(), "drawLayerMenu")->actions())
            listed << (item->isSeparator() ? QStringLiteral("-") : item->objectName());
        QCOMPARE(listed,
                 (QStringList {"drawLayerAction-4", "drawLayerAction-3", "drawLayerAction-2",
                               "drawLayerAction-1", "drawLayerAction0", "-", "showLayerAction-4",
                               "showLayerAction-3", "showLayerAction-2", "showLayerAction-1",
                               "showLayerAction0"}));
        QCOMPARE(child<QAction>(form->window(), "showLayerAction-1")->text(),
                 QStringLiteral("Show Layer -1"));
        QCOMPARE(child<QAction>(form->window(), "showLayerAction-1")->statusTip(),
                 QStringLiteral("Draws the walls of layer -1 dimmed under the current layer"));
        // Uses findChild directly because child() would end the program for a name that is meant
        // to be missing.
        QVERIFY(!form->window()->findChild<QAction *>(QStringLiteral("drawLayerAction+4")));
        // The current layer is drawn in any case, so its Show item is checked and can't be
        // changed.
        QAction *showCurrent = child<QAction>(form->window(), "showLayerAction0");
        QVERIFY(showCurrent->isChecked() && !showCurrent->isEnabled());

        child<QAction>(form->window(), "drawLayerAction-1")->trigger();
        QCOMPARE(form->backdrop().drawLayer, -1);
        // The layer items exclude each other: after the choice of -1 exactly one of the five may
        // be checked.
        int checked = 0;
        for (const char *name : {"drawLayerAction-4", "drawLayerAction-3", "drawLayerAction-2",
                                 "drawLayerAction-1", "drawLayerAction0"})
            checked += child<QAction>(form->window(), name)->isChecked() ? 1 : 0;
        QCOMPARE(checked, 1);
        QVERIFY(child<QAction>(form->window(), "drawLayerAction-1")->isChecked());
        // Layer 0 had its check mark just for being the current layer. Now that -1 is current, the
        // item is free and unchecked, and layer 0 isn't drawn.
        QVERIFY(!showCurrent->isChecked() && showCurrent->isEnabled());
        const QImage layerMinus1 = surface(form)->grab().toImage();
        QVERIFY(layerMinus1 != layer0);

        // Layer 0 shown beside the current -1: its walls in the level colour halfway to the
        // background, -1's still bright.
        const ColourValues &colours = form->scheme().colours;
        // Counts the pixels that have exactly this colour. The mask drops the alpha byte, so only
        // red, green and blue are compared.
        const auto count = [](const QImage &picture, std::uint32_t colour) {
            const QRgb wanted = toQColor(colour).rgb();
            int n = 0;
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x)
                    n += (picture.pixel(x, y) & 0xFFFFFF) == (wanted & 0xFFFFFF) ? 1 : 0;
            return n;
        };
        const std::uint32_t dim = halfwayColour(colours.levelLine, colours.background);
        const std::uint32_t dimAdjoined
            = halfwayColour(colours.adjoinedLevelLine, colours.background);
        // If the dim colour were equal to the bright one or to the background, the counts below
        // would prove nothing.
        QVERIFY(dim != colours.levelLine && dim != colours.background);
        // The starting point: with no further layer shown there isn't one dimmed pixel, so those
        // found later come from layer 0.
        QCOMPARE(count(layerMinus1, dim) + count(layerMinus1, dimAdjoined), 0);
        // In spite of its name this is the item of layer 0, which is no longer the current one
        // since -1 was chosen.
        showCurrent->trigger();
        QCOMPARE(form->backdrop().shownLayers, (std::vector<std::int32_t> {0}));
        QVERIFY(showCurrent->isChecked());
        const QImage bothShown = surface(form)->grab().toImage();
        QVERIFY(count(bothShown, dim) + count(bothShown, dimAdjoined) > 0);
        const int bright
            = count(layerMinus1, colours.levelLine) + count(layerMinus1, colours.adjoinedLevelLine);
        // Makes sure that the comparison of bright pixels below isn't one of 0 with 0.
        QVERIFY(bright > 0);
        // Where layer 0's walls lie under -1's, -1's stay bright on top.
        QCOMPARE(count(bothShown, colours.levelLine) + count(bothShown, colours.adjoinedLevelLine),
                 bright);
        // Several at once (the rooms of layers -4 ... -1 lie one over the other: the picture of
        // several dimmed layers is the renderer's test).
        child<QAction>(form->window(), "showLayerAction-4")->trigger();
        // The list is kept in ascending order, not in the order of the clicks: -4 was added after
        // 0 and comes before it.
        QCOMPARE(form->backdrop().shownLayers, (std::vector<std::int32_t> {-4, 0}));
        QVERIFY(child<QAction>(form->window(), "showLayerAction-4")->isChecked());
        QVERIFY(showCurrent->isChecked());
        child<QAction>(form->window(), "showLayerAction-4")->trigger();
        QCOMPARE(form->backdrop().shownLayers, (std::vector<std::int32_t> {0}));
        // Taking layer -4 out again must give the very same picture, with nothing left of it on
        // the surface.
        QCOMPARE(surface(form)->grab().toImage(), bothShown);
        // A layer the level lacks is never shown.
        form->showLayer(4, true);
        QCOMPARE(form->backdrop().shownLayers, (std::vector<std::int32_t> {0}));

        // Another level lists its own layers and starts with none shown.
        e.prompt.fileNames = {QStringLiteral(KINORA_SHARED_DATA_DIR "/levels/BASICS.LEV")};
        // The new level replaces the old one, so the submenu is built anew and the layers shown
        // before are dropped, while the current layer stays.
        child<QAction>(form->window(), "importLevelAction")->trigger();
        listed.clear();
        for (const QAction *item : child<QMenu>(form->window(), "drawLayerMenu")->actions())
            listed << (item->isSeparator() ? QStringLiteral("-") : item->objectName());
        QCOMPARE(listed, (QStringList {"drawLayerAction0", "-", "showLayerAction0"}));
        QVERIFY(form->backdrop().shownLayers.empty());
        QCOMPARE(form->backdrop().drawLayer, -1); // kept, though BASICS has no layer -1
        // The current layer is -1 and this level has no item for it, so the one item listed is
        // unchecked until it is chosen.
        QVERIFY(!child<QAction>(form->window(), "drawLayerAction0")->isChecked());
        child<QAction>(form->window(), "drawLayerAction0")->trigger();
        QCOMPARE(form->backdrop().drawLayer, 0);

        show->trigger();
        QVERIFY(!form->backdrop().showLev);
        QVERIFY(!show->isChecked());
    }

    // The toolbars belong to the frame and are shared by its document windows, so hiding one must
    // last when another window is opened.
    void toolbarItemsShowAndHideTheFrameToolbars()
    {
        Editor e;
        DocumentWindow *form = e.newWindow();
        QToolBar *pathToolbar = e.control<QToolBar>("pathToolbar");
        QToolBar *standardToolbar = e.control<QToolBar>("standardToolbar");
        QVERIFY(pathToolbar->isVisible());
        // The action switches the toolbar over: it was visible before, so one trigger hides it.
        child<QAction>(form->window(), "pathToolbarAction")->trigger();
        QVERIFY(!pathToolbar->isVisible());
        e.newWindow(); // the toolbar rule keeps the user's choice
        QVERIFY(!pathToolbar->isVisible());
        child<QAction>(form->window(), "standardToolbarAction")->trigger();
        QVERIFY(!standardToolbar->isVisible());
        child<QAction>(form->window(), "standardToolbarAction")->trigger();
        QVERIFY(standardToolbar->isVisible());
    }
};

// Provides main() with the application object that widgets need. The moc code is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TstWindowFlows)
#include "tst_WindowFlows.moc"
