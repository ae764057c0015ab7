/*
 * Tests the vertex panel by driving its widgets and then comparing them with the document model
 * behind them. Data runs both ways: a model edit must refresh the counter, slider, grid and
 * buttons, while keys and clicks on those widgets must reach the model through the binding and the
 * editor. Each test builds its own Panel, fills the path with edits that leave no history, acts on
 * the widgets and checks both sides. Text typed in the grid is the exception to direct writing: it
 * stays in the cells until Enter or applyVertexEdits() accepts it, and a refresh drops it.
 */
#include "ui/editing/VertexPanelBinding.h"
#include "ui/editing/VertexSlider.h"

#include "editing/VertexEditor.h"
#include "support/AnnouncedChanges.h"

#include "support/FakePrompt.h"
#include "support/VertexBuilder.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QTableWidget>
#include <QTest>
#include <QWidget>

#include <functional>
#include <memory>

using namespace kinora;

namespace {

using kinora::test::vertexAt;

// The vertex editor panel as a document window lays it out, bound to an editor. Every change the
// model announces is counted: the drawing surface repaints on each.
struct Panel
{
    // Members are built from top to bottom and destroyed in reverse, so the order matters: the
    // document reference and the editor need the model, and the editor also needs the prompt. The
    // binding goes away before the window that owns the widgets it was given.
    DocumentModel model;
    const PathDocument &document = model.document();
    FakePrompt prompt;
    VertexEditor editor {model, prompt};
    QWidget window;
    VertexPanelWidgets widgets;
    std::unique_ptr<VertexPanelBinding> binding;
    // Starts counting before the constructor body makes the binding, so tests compare against a
    // count they took themselves, not against zero.
    AnnouncedChanges announced {model};

    Panel()
    {
        widgets.vertexCounter = new QLabel(&window);
        widgets.vertexSlider = new VertexSlider(&window);
        widgets.vertexSlider->setGeometry(0, 26, 112, 18);
        // Nine rows, one per vertex value, with the caption in column 0 and the value in column 1.
        widgets.vertexGrid = new QTableWidget(9, 2, &window);
        widgets.vertexGrid->setGeometry(0, 56, 112, 166);
        widgets.straightLegButton = new QRadioButton(QStringLiteral("Normal"), &window);
        widgets.bezierLegButton = new QRadioButton(QStringLiteral("Bezier"), &window);
        widgets.bezierLegButton->move(0, 240);
        widgets.gradiatedCheck = new QCheckBox(QStringLiteral("Gradiated"), &window);
        widgets.gradiatedCheck->move(0, 288);
        // Comes after every widget is made, because the binding is handed the filled set of
        // pointers.
        binding = std::make_unique<VertexPanelBinding>(editor, widgets, prompt, &window);
        window.resize(113, 320);
    }

    // Sets the document up as a file read into the window would.
    void edit(const DocumentModel::PathChange &change) { model.editWithoutHistory(change); }
    void edit(const DocumentModel::SelectionChange &change) { model.editWithoutHistory(change); }
    QLineEdit *cell(int row)
    {
        // Looks the line edit up by its object name, which carries the row number, such as
        // vertexGridCell7 for the steps. The result is null if no such child exists, and the
        // callers use it unchecked.
        return window.findChild<QLineEdit *>(QStringLiteral("vertexGridCell%1").arg(row));
    }
    void type(int row, const QString &text)
    {
        QLineEdit *field = cell(row);
        field->setFocus();
        // Selecting the old text first makes the keys replace it. Without this, typing 8 into
        // 1.250 would give a mix of both. Nothing is accepted here: the text waits in the cell.
        field->selectAll();
        QTest::keyClicks(field, text);
    }
};

} // namespace

// QTest runs each private slot as a test, and a slot with the suffix _data supplies the rows for
// the one it is named after.
class TstVertexPanelBinding : public QObject
{
    Q_OBJECT

private slots:
    void refreshShowsTheSelectedVertex()
    {
        Panel p;
        // The selected vertex differs from its neighbours in x, steps, kind and gradiation, so
        // showing the wrong one would fail the comparisons below.
        PathVertex v = vertexAt(12.5, 1.25, -3).steps(7).bezierMagnitude(100);
        v.isBezier = true;
        v.gradiated = true;
        p.edit([&v](PathDocument &d, VertexSelection &selection) {
            d.append(vertexAt(0, 1.25, -3).steps(100).bezierMagnitude(100));
            d.append(v);
            d.append(vertexAt(-3, 1.25, -3).steps(100).bezierMagnitude(100));
            selection = VertexSelection::single(1);
        });
        // The counter counts from one and the slider from zero: index 1 of three vertices reads "2
        // of 3" at slider value 1, with a maximum of 2.
        QCOMPARE(p.widgets.vertexCounter->text(), QStringLiteral("2 of 3"));
        QCOMPARE(p.widgets.vertexSlider->maximum(), 2);
        QCOMPARE(p.widgets.vertexSlider->value(), 1);
        QStringList cells;
        for (int row = 0; row < 9; ++row)
            cells << p.cell(row)->text();
        // Steps is the only whole number; the other rows show three decimals, so 12.5 reads
        // 12.500.
        QCOMPARE(cells,
                 (QStringList {"12.500", "1.250", "-3.000", "0.000", "0.000", "0.000", "1.000", "7",
                               "100.000"}));
        // The table items carry the value as well as the line edits do, so both must agree.
        QCOMPARE(p.widgets.vertexGrid->item(7, 1)->text(), QStringLiteral("7"));
        QCOMPARE(p.widgets.vertexGrid->item(8, 0)->text(), QString::fromUtf8("B\u00e9z. Mag."));
        QVERIFY(p.widgets.bezierLegButton->isChecked());
        QVERIFY(p.widgets.gradiatedCheck->isChecked());
        // Showing the vertex is no edit.
        QVERIFY(!p.model.isModified());
        const int changes = p.announced.count();
        p.editor.refreshVertexPanel();
        // A refresh that announced a change would make the drawing surface repaint for nothing.
        QCOMPARE(p.announced.count(), changes);
    }

    void enterAcceptsTheGrid()
    {
        Panel p;
        p.edit([](PathDocument &d) {
            d.append(vertexAt(0, 1.25, -3).steps(100).bezierMagnitude(100));
        });
        p.window.show();
        p.type(0, QStringLiteral("42.1234"));
        // The dollar sign marks a hexadecimal number: 6 * 16 + 4 = 100. Had this cell been
        // refused, x would have stayed 0 too, since one bad cell stops the whole grid.
        p.type(7, QStringLiteral("$64"));
        QTest::keyClick(p.cell(7), Qt::Key_Return);
        const PathVertex &v = p.document.vertex(0);
        // The document keeps all the digits typed, although the cell shows only three decimals
        // after the refresh.
        QCOMPARE(v.x, 42.1234);
        QCOMPARE(v.steps, 100);
        QVERIFY(p.model.isModified());
        QCOMPARE(p.cell(0)->text(), QStringLiteral("42.123")); // shown in the grid's format
    }

    void badStepsCellChangesNothing()
    {
        Panel p;
        p.edit([](PathDocument &d) {
            d.append(vertexAt(5, 1.25, -3).steps(100).bezierMagnitude(100));
        });
        // A valid x goes in beside the bad steps, to show that the grid is accepted as a whole or
        // not at all: x must still be 5 afterwards.
        p.type(0, QStringLiteral("99"));
        p.type(7, QStringLiteral("abc"));
        p.binding->applyVertexEdits();
        QCOMPARE(p.prompt.messages.size(), 1);
        QCOMPARE(p.prompt.lastText(), QStringLiteral("'abc' is not a valid integer value."));
        QCOMPARE(p.prompt.messages[0].icon, MessageIcon::Error);
        QCOMPARE(p.document.vertex(0).x, 5.0);
        QCOMPARE(p.document.vertex(0).steps, 100);
        QVERIFY(!p.model.isModified());
    }

    void undoAndChangesDiscardTypedText()
    {
        Panel p;
        p.edit([](PathDocument &d) {
            d.append(vertexAt(5, 1.25, -3).steps(100).bezierMagnitude(100));
        });
        p.type(1, QStringLiteral("8"));
        p.binding->revertVertexEdits();
        QCOMPARE(p.cell(1)->text(), QStringLiteral("1.250"));
        p.type(1, QStringLiteral("8"));
        // Alters x while the typed text is in the y cell. The refresh that follows rewrites the
        // whole grid, so the 8 gives way to the stored 1.250 and never reaches the document.
        p.edit([](PathDocument &d) { d.vertex(0).x = 6; }); // any change of the document
        QCOMPARE(p.cell(1)->text(), QStringLiteral("1.250"));
        QCOMPARE(p.document.vertex(0).y, 1.25);
    }

    void sliderSelectsTheVertex()
    {
        Panel p;
        p.edit([](PathDocument &d) {
            for (int i = 0; i < 3; ++i)
                d.append(vertexAt(i, 1.25, -3).steps(100).bezierMagnitude(100));
        });
        QCOMPARE(p.widgets.vertexSlider->value(), 0);
        p.window.show();
        p.widgets.vertexSlider->setFocus();
        QTest::keyClick(p.widgets.vertexSlider, Qt::Key_Right);
        QCOMPARE(p.model.currentIndex(), 1);
        QCOMPARE(p.widgets.vertexCounter->text(), QStringLiteral("2 of 3"));
        QCOMPARE(p.cell(0)->text(), QStringLiteral("1.000"));
        // Selecting another vertex does not count as a modification of the path.
        QVERIFY(!p.model.isModified());
    }

    // A tick per vertex while there are few; on a long path the ticks stay a few pixels apart
    // (one per vertex would paint a line for each), also when the slider grows.
    void sliderTicksStayApartOnALongPath_data()
    {
        QTest::addColumn<int>("vertices");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("interval");
        // The expected intervals equal 4 * (vertices - 1) / width, rounded down but at least 1.
        // For 56 vertices 220 / 112 gives 1, and for 57 vertices 224 / 112 gives exactly 2.
        QTest::newRow("three") << 3 << 112 << 1;
        QTest::newRow("as many as fit") << 56 << 112 << 1;
        QTest::newRow("one more") << 57 << 112 << 2;
        QTest::newRow("a million") << 1'000'000 << 112 << 35'714;
        // The same sum at the greater width: 4 * 999999 / 400 = 9999.99, rounded down to 9999. It
        // shows that the interval is worked out again on a resize.
        QTest::newRow("a million, wider") << 1'000'000 << 400 << 9'999;
    }
    void sliderTicksStayApartOnALongPath()
    {
        QFETCH(int, vertices);
        QFETCH(int, width);
        QFETCH(int, interval);
        Panel p;
        // Shown before the resize below, because Qt holds back the resize event of a hidden widget
        // until it is shown.
        p.window.show();
        p.edit([vertices](PathDocument &d) {
            for (int i = 0; i < vertices; ++i)
                d.append(vertexAt(i, 1.25, -3).steps(100).bezierMagnitude(100));
        });
        p.widgets.vertexSlider->resize(width, 18);
        QCOMPARE(p.widgets.vertexSlider->maximum(), vertices - 1);
        QCOMPARE(p.widgets.vertexSlider->tickInterval(), interval);
        QCOMPARE(p.widgets.vertexSlider->tickPosition(), QSlider::TicksAbove);
        // Back to a short path, a tick per vertex again.
        p.edit([](PathDocument &d) {
            d.clearDocument();
            d.append(vertexAt(0, 1.25, -3).steps(100).bezierMagnitude(100));
            d.append(vertexAt(1, 1.25, -3).steps(100).bezierMagnitude(100));
        });
        QCOMPARE(p.widgets.vertexSlider->tickInterval(), 1);
    }

    void sliderOnOneVertexChangesNothing()
    {
        Panel p;
        p.edit([](PathDocument &d) {
            d.append(vertexAt(0, 1.25, -3).steps(100).bezierMagnitude(100));
        });
        // With one vertex the slider's maximum is 0, so a value of 1 is out of range and must fall
        // back to 0 without moving the selection.
        p.widgets.vertexSlider->setValue(1);
        QCOMPARE(p.model.currentIndex(), 0);
        QCOMPARE(p.widgets.vertexSlider->value(), 0);
    }

    void kindAndGradiatedWriteTheSelectedVertex()
    {
        Panel p;
        p.edit([](PathDocument &d, VertexSelection &selection) {
            d.append(vertexAt(0, 1.25, -3).steps(100).bezierMagnitude(100));
            d.append(vertexAt(1, 1.25, -3).steps(100).bezierMagnitude(100));
            selection = VertexSelection::single(1);
        });
        // Taken after the setup edit, so that only the clicks are counted: one announcement for
        // the kind and one for the gradiation.
        const int changes = p.announced.count();
        p.window.show();
        QTest::mouseClick(p.widgets.bezierLegButton, Qt::LeftButton);
        QVERIFY(p.document.vertex(1).isBezier);
        QTest::mouseClick(p.widgets.gradiatedCheck, Qt::LeftButton);
        QVERIFY(p.document.vertex(1).gradiated);
        QVERIFY(!p.document.vertex(0).isBezier && !p.document.vertex(0).gradiated);
        QVERIFY(p.model.isModified());
        QCOMPARE(p.announced.count(), changes + 2);
        QTest::mouseClick(p.widgets.straightLegButton, Qt::LeftButton);
        QVERIFY(!p.document.vertex(1).isBezier);
    }

    void emptyPathClearsThePanel()
    {
        Panel p;
        p.edit([](PathDocument &d) {
            d.append(vertexAt(3, 1.25, -3).steps(100).bezierMagnitude(100));
        });
        // Removes the only vertex, which is also the selected one, so the panel is left with
        // nothing to show. The counter then goes blank and does not read "0 of 0".
        p.edit([](PathDocument &d) { d.remove(0); });
        QVERIFY(p.widgets.vertexCounter->text().isEmpty());
        for (int row = 0; row < 9; ++row)
            QVERIFY(p.cell(row)->text().isEmpty());
        QCOMPARE(p.widgets.vertexSlider->maximum(), 0);
        // The cells are blank now, and a blank is no valid number. With no vertex to write to,
        // accepting must end before the cells are read as numbers, or an error message would
        // appear.
        p.binding->applyVertexEdits(); // nothing to accept
        QVERIFY(p.prompt.messages.isEmpty());
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc output is included after it
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TstVertexPanelBinding)
#include "tst_VertexPanelBinding.moc"
