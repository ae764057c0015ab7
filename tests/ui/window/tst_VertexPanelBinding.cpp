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

TVUEVertex Vertex(double x, int steps = 100)
{
    TVUEVertex v;
    v.X = x;
    v.Y = 1.25;
    v.Z = -3;
    v.Scale = 1;
    v.Steps = steps;
    v.BezierMagnitude = 100;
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
        widgets.Panel3 = new QLabel(&window);
        widgets.TrackBar1 = new QSlider(Qt::Horizontal, &window);
        widgets.TrackBar1->setGeometry(0, 26, 112, 18);
        widgets.VertString = new QTableWidget(9, 2, &window);
        widgets.VertString->setGeometry(0, 56, 112, 166);
        widgets.KindNormal = new QRadioButton(QStringLiteral("Normal"), &window);
        widgets.KindBezier = new QRadioButton(QStringLiteral("Bezier"), &window);
        widgets.KindBezier->move(0, 240);
        widgets.cbGrad = new QCheckBox(QStringLiteral("Gradiated"), &window);
        widgets.cbGrad->move(0, 288);
        binding = std::make_unique<VertexPanelBinding>(editor, widgets, prompt, &window, [this] {
            ++repaints;
            binding->Refresh();
        });
        window.resize(113, 320);
    }

    QLineEdit *Cell(int row) { return binding->CellEditor(row); }
    void Type(int row, const QString &text)
    {
        QLineEdit *cell = Cell(row);
        cell->setFocus();
        cell->selectAll();
        QTest::keyClicks(cell, text);
    }
};

} // namespace

class tst_VertexPanelBinding : public QObject
{
    Q_OBJECT

private slots:
    void refreshShowsTheSelectedVertex()
    {
        Panel p;
        p.document.Append(Vertex(0));
        TVUEVertex v = Vertex(12.5, 7);
        v.IsBezier = true;
        v.Gradiated = true;
        p.document.Append(v);
        p.document.Append(Vertex(-3));
        p.document.SelectedIndex = 1;
        p.binding->Refresh();
        QCOMPARE(p.widgets.Panel3->text(), QStringLiteral("2 of 3"));
        QCOMPARE(p.widgets.TrackBar1->maximum(), 2);
        QCOMPARE(p.widgets.TrackBar1->value(), 1);
        QStringList cells;
        for (int row = 0; row < 9; ++row)
            cells << p.Cell(row)->text();
        QCOMPARE(cells,
                 (QStringList {"12.500", "1.250", "-3.000", "0.000", "0.000", "0.000", "1.000", "7",
                               "100.000"}));
        QCOMPARE(p.widgets.VertString->item(7, 1)->text(), QStringLiteral("7"));
        QCOMPARE(p.widgets.VertString->item(8, 0)->text(), QString::fromUtf8("B\u00e9z. Mag."));
        QVERIFY(p.widgets.KindBezier->isChecked());
        QVERIFY(p.widgets.cbGrad->isChecked());
        // Showing the vertex is no edit.
        QVERIFY(!p.document.Modified);
        QCOMPARE(p.repaints, 0);
    }

    void enterAcceptsTheGrid()
    {
        Panel p;
        p.document.Append(Vertex(0));
        p.binding->Refresh();
        p.window.show();
        p.Type(0, QStringLiteral("42.1234"));
        p.Type(7, QStringLiteral("$64"));
        QTest::keyClick(p.Cell(7), Qt::Key_Return);
        const TVUEVertex &v = p.document.Vertex(0);
        QCOMPARE(v.X, 42.1234);
        QCOMPARE(v.Steps, 100);
        QVERIFY(p.document.Modified);
        QCOMPARE(p.Cell(0)->text(), QStringLiteral("42.123")); // shown in the grid's format
    }

    void badStepsCellChangesNothing()
    {
        Panel p;
        p.document.Append(Vertex(5));
        p.binding->Refresh();
        p.Type(0, QStringLiteral("99"));
        p.Type(7, QStringLiteral("abc"));
        p.binding->AcceptChanges();
        QCOMPARE(p.prompt.Messages.size(), 1);
        QCOMPARE(p.prompt.LastText(), QStringLiteral("'abc' is not a valid integer value."));
        QCOMPARE(p.prompt.Messages[0].Icon, MessageIcon::Error);
        QCOMPARE(p.document.Vertex(0).X, 5.0);
        QCOMPARE(p.document.Vertex(0).Steps, 100);
        QVERIFY(!p.document.Modified);
    }

    void undoAndRepaintsDiscardTypedText()
    {
        Panel p;
        p.document.Append(Vertex(5));
        p.binding->Refresh();
        p.Type(1, QStringLiteral("8"));
        p.binding->UndoChanges();
        QCOMPARE(p.Cell(1)->text(), QStringLiteral("1.250"));
        p.Type(1, QStringLiteral("8"));
        p.binding->Refresh(); // a paint, as after zooming
        QCOMPARE(p.Cell(1)->text(), QStringLiteral("1.250"));
        QCOMPARE(p.document.Vertex(0).Y, 1.25);
    }

    void sliderSelectsTheVertex()
    {
        Panel p;
        p.document.Append(Vertex(0));
        p.document.Append(Vertex(1));
        p.document.Append(Vertex(2));
        p.binding->Refresh();
        QCOMPARE(p.widgets.TrackBar1->value(), 0);
        p.window.show();
        p.widgets.TrackBar1->setFocus();
        QTest::keyClick(p.widgets.TrackBar1, Qt::Key_Right);
        QCOMPARE(p.document.SelectedIndex, 1);
        QCOMPARE(p.widgets.Panel3->text(), QStringLiteral("2 of 3"));
        QCOMPARE(p.Cell(0)->text(), QStringLiteral("1.000"));
        QVERIFY(!p.document.Modified);
    }

    void sliderOnOneVertexChangesNothing()
    {
        Panel p;
        p.document.Append(Vertex(0));
        p.binding->Refresh();
        p.widgets.TrackBar1->setValue(1);
        QCOMPARE(p.document.SelectedIndex, 0);
        QCOMPARE(p.widgets.TrackBar1->value(), 0);
    }

    void kindAndGradiatedWriteTheSelectedVertex()
    {
        Panel p;
        p.document.Append(Vertex(0));
        p.document.Append(Vertex(1));
        p.document.SelectedIndex = 1;
        p.binding->Refresh();
        p.window.show();
        QTest::mouseClick(p.widgets.KindBezier, Qt::LeftButton);
        QVERIFY(p.document.Vertex(1).IsBezier);
        QTest::mouseClick(p.widgets.cbGrad, Qt::LeftButton);
        QVERIFY(p.document.Vertex(1).Gradiated);
        QVERIFY(!p.document.Vertex(0).IsBezier && !p.document.Vertex(0).Gradiated);
        QVERIFY(p.document.Modified);
        QCOMPARE(p.repaints, 2);
        QTest::mouseClick(p.widgets.KindNormal, Qt::LeftButton);
        QVERIFY(!p.document.Vertex(1).IsBezier);
    }

    void emptyPathClearsThePanel()
    {
        Panel p;
        p.document.Append(Vertex(3));
        p.binding->Refresh();
        p.document.Remove(0);
        p.binding->Refresh();
        QVERIFY(p.widgets.Panel3->text().isEmpty());
        for (int row = 0; row < 9; ++row)
            QVERIFY(p.Cell(row)->text().isEmpty());
        QCOMPARE(p.widgets.TrackBar1->maximum(), 0);
        p.binding->AcceptChanges(); // nothing to accept
        QVERIFY(p.prompt.Messages.isEmpty());
    }
};

QTEST_MAIN(tst_VertexPanelBinding)
#include "tst_VertexPanelBinding.moc"
