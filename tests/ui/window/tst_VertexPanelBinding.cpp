#include "editing/ui/VertexPanelBinding.h"

#include "editing/VertexEditor.h"

#include "ScriptedPrompt.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QTableWidget>
#include <QTest>
#include <QWidget>

#include <memory>

using namespace kinora;

namespace {

PathVertex vertex(double x, int steps = 100)
{
    PathVertex v;
    v.x = x;
    v.y = 1.25;
    v.z = -3;
    v.scale = 1;
    v.steps = steps;
    v.bezierMagnitude = 100;
    return v;
}

// The vertex editor panel as a document window lays it out, bound to an editor. A repaint
// request refreshes the panel, as every paint does.
struct Panel
{
    PathDocument document;
    ScriptedPrompt prompt;
    VertexEditor editor {document, prompt};
    QWidget window;
    VertexPanelWidgets widgets;
    std::unique_ptr<VertexPanelBinding> binding;
    int repaints = 0;

    Panel()
    {
        widgets.panel3 = new QLabel(&window);
        widgets.trackBar1 = new QSlider(Qt::Horizontal, &window);
        widgets.trackBar1->setGeometry(0, 26, 112, 18);
        widgets.vertString = new QTableWidget(9, 2, &window);
        widgets.vertString->setGeometry(0, 56, 112, 166);
        widgets.kindNormal = new QRadioButton(QStringLiteral("Normal"), &window);
        widgets.kindBezier = new QRadioButton(QStringLiteral("Bezier"), &window);
        widgets.kindBezier->move(0, 240);
        widgets.cbGrad = new QCheckBox(QStringLiteral("Gradiated"), &window);
        widgets.cbGrad->move(0, 288);
        binding = std::make_unique<VertexPanelBinding>(editor, widgets, prompt, &window, [this] {
            ++repaints;
            binding->refresh();
        });
        window.resize(113, 320);
    }

    QLineEdit *cell(int row) { return binding->cellEditor(row); }
    void type(int row, const QString &text)
    {
        QLineEdit *field = cell(row);
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
    }
};

} // namespace

class TstVertexPanelBinding : public QObject
{
    Q_OBJECT

private slots:
    void refreshShowsTheSelectedVertex()
    {
        Panel p;
        p.document.append(vertex(0));
        PathVertex v = vertex(12.5, 7);
        v.isBezier = true;
        v.gradiated = true;
        p.document.append(v);
        p.document.append(vertex(-3));
        p.document.selectedIndex = 1;
        p.binding->refresh();
        QCOMPARE(p.widgets.panel3->text(), QStringLiteral("2 of 3"));
        QCOMPARE(p.widgets.trackBar1->maximum(), 2);
        QCOMPARE(p.widgets.trackBar1->value(), 1);
        QStringList cells;
        for (int row = 0; row < 9; ++row)
            cells << p.cell(row)->text();
        QCOMPARE(cells,
                 (QStringList {"12.500", "1.250", "-3.000", "0.000", "0.000", "0.000", "1.000", "7",
                               "100.000"}));
        QCOMPARE(p.widgets.vertString->item(7, 1)->text(), QStringLiteral("7"));
        QCOMPARE(p.widgets.vertString->item(8, 0)->text(), QString::fromUtf8("B\u00e9z. Mag."));
        QVERIFY(p.widgets.kindBezier->isChecked());
        QVERIFY(p.widgets.cbGrad->isChecked());
        // Showing the vertex is no edit.
        QVERIFY(!p.document.modified);
        QCOMPARE(p.repaints, 0);
    }

    void enterAcceptsTheGrid()
    {
        Panel p;
        p.document.append(vertex(0));
        p.binding->refresh();
        p.window.show();
        p.type(0, QStringLiteral("42.1234"));
        p.type(7, QStringLiteral("$64"));
        QTest::keyClick(p.cell(7), Qt::Key_Return);
        const PathVertex &v = p.document.vertex(0);
        QCOMPARE(v.x, 42.1234);
        QCOMPARE(v.steps, 100);
        QVERIFY(p.document.modified);
        QCOMPARE(p.cell(0)->text(), QStringLiteral("42.123")); // shown in the grid's format
    }

    void badStepsCellChangesNothing()
    {
        Panel p;
        p.document.append(vertex(5));
        p.binding->refresh();
        p.type(0, QStringLiteral("99"));
        p.type(7, QStringLiteral("abc"));
        p.binding->acceptChanges();
        QCOMPARE(p.prompt.messages.size(), 1);
        QCOMPARE(p.prompt.lastText(), QStringLiteral("'abc' is not a valid integer value."));
        QCOMPARE(p.prompt.messages[0].icon, MessageIcon::Error);
        QCOMPARE(p.document.vertex(0).x, 5.0);
        QCOMPARE(p.document.vertex(0).steps, 100);
        QVERIFY(!p.document.modified);
    }

    void undoAndRepaintsDiscardTypedText()
    {
        Panel p;
        p.document.append(vertex(5));
        p.binding->refresh();
        p.type(1, QStringLiteral("8"));
        p.binding->undoChanges();
        QCOMPARE(p.cell(1)->text(), QStringLiteral("1.250"));
        p.type(1, QStringLiteral("8"));
        p.binding->refresh(); // a paint, as after zooming
        QCOMPARE(p.cell(1)->text(), QStringLiteral("1.250"));
        QCOMPARE(p.document.vertex(0).y, 1.25);
    }

    void sliderSelectsTheVertex()
    {
        Panel p;
        p.document.append(vertex(0));
        p.document.append(vertex(1));
        p.document.append(vertex(2));
        p.binding->refresh();
        QCOMPARE(p.widgets.trackBar1->value(), 0);
        p.window.show();
        p.widgets.trackBar1->setFocus();
        QTest::keyClick(p.widgets.trackBar1, Qt::Key_Right);
        QCOMPARE(p.document.selectedIndex, 1);
        QCOMPARE(p.widgets.panel3->text(), QStringLiteral("2 of 3"));
        QCOMPARE(p.cell(0)->text(), QStringLiteral("1.000"));
        QVERIFY(!p.document.modified);
    }

    void sliderOnOneVertexChangesNothing()
    {
        Panel p;
        p.document.append(vertex(0));
        p.binding->refresh();
        p.widgets.trackBar1->setValue(1);
        QCOMPARE(p.document.selectedIndex, 0);
        QCOMPARE(p.widgets.trackBar1->value(), 0);
    }

    void kindAndGradiatedWriteTheSelectedVertex()
    {
        Panel p;
        p.document.append(vertex(0));
        p.document.append(vertex(1));
        p.document.selectedIndex = 1;
        p.binding->refresh();
        p.window.show();
        QTest::mouseClick(p.widgets.kindBezier, Qt::LeftButton);
        QVERIFY(p.document.vertex(1).isBezier);
        QTest::mouseClick(p.widgets.cbGrad, Qt::LeftButton);
        QVERIFY(p.document.vertex(1).gradiated);
        QVERIFY(!p.document.vertex(0).isBezier && !p.document.vertex(0).gradiated);
        QVERIFY(p.document.modified);
        QCOMPARE(p.repaints, 2);
        QTest::mouseClick(p.widgets.kindNormal, Qt::LeftButton);
        QVERIFY(!p.document.vertex(1).isBezier);
    }

    void emptyPathClearsThePanel()
    {
        Panel p;
        p.document.append(vertex(3));
        p.binding->refresh();
        p.document.remove(0);
        p.binding->refresh();
        QVERIFY(p.widgets.panel3->text().isEmpty());
        for (int row = 0; row < 9; ++row)
            QVERIFY(p.cell(row)->text().isEmpty());
        QCOMPARE(p.widgets.trackBar1->maximum(), 0);
        p.binding->acceptChanges(); // nothing to accept
        QVERIFY(p.prompt.messages.isEmpty());
    }
};

QTEST_MAIN(TstVertexPanelBinding)
#include "tst_VertexPanelBinding.moc"
