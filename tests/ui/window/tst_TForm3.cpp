/*
 * Checks the window that lists the legs of a path and shows the measurements of the selected one.
 * Tests build a document from vertices, wrap it in an InfoPathSource and pass that to
 * mnuVDInfoClick, then read the list and the numbered panels. The window reads the path through
 * the source whenever a line is selected, so the tests also change or destroy the document while
 * the window is open.
 */
#include "editing/ui/TForm3.h"

#include "ScriptedPrompt.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace kinora;

namespace {

// Sets Scale to 1 for every vertex, so the tests differ only in positions.
TVUEVertex At(double x, double y, double z)
{
    TVUEVertex v;
    v.X = x;
    v.Y = y;
    v.Z = z;
    v.Scale = 1.0;
    return v;
}

QString PanelText(TForm3 &form, int panel)
{
    return form.findChild<QLabel *>(QStringLiteral("Panel%1").arg(panel))->text();
}

} // namespace

class tst_TForm3 : public QObject
{
    Q_OBJECT

private slots:
    void layout()
    {
        ScriptedPrompt prompt;
        TForm3 form(prompt);
        QCOMPARE(form.objectName(), QStringLiteral("Form3"));
        QCOMPARE(form.windowTitle(), QStringLiteral("VUE Information"));
        QCOMPARE(form.size(), QSize(425, 270));
        QVERIFY(form.windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(!form.isModal());
        QCOMPARE(form.findChild<QListWidget *>("ListBox1")->geometry(), QRect(8, 48, 161, 169));
        QCOMPARE(form.findChild<QLabel *>("Label8")->text(), QStringLiteral("Total Distance"));
        QVERIFY(form.findChild<QLabel *>("Label8")->font().bold());
        QCOMPARE(form.findChild<QLabel *>("Panel10")->geometry(), QRect(96, 148, 129, 17));
        auto *ok = form.findChild<QPushButton *>("BitBtn1");
        QCOMPARE(ok->geometry(), QRect(175, 232, 75, 25));
        QVERIFY(ok->isDefault());
    }

    void informationListsTheLegsAndShowsLegOne()
    {
        ScriptedPrompt prompt;
        TForm3 form(prompt);
        PathDocument document;
        document.Append(At(0, 0, 0));
        document.Append(At(3, 4, 0));
        document.Append(At(-3, 4, 0));
        // Three vertices make two legs. The first measures 3, 4 and 0 along the axes, so its
        // length is 5; the second runs from X 3 to X -3 and is 6 long, which gives the total of
        // 11.
        InfoPathSource source(document);
        form.mnuVDInfoClick(source);
        QVERIFY(form.isVisible());
        QCOMPARE(form.ListBox1->count(), 2);
        QCOMPARE(form.ListBox1->item(1)->text(), QStringLiteral("Leg Number 2"));
        QCOMPARE(form.Panel2->text(), QStringLiteral("      11.00000 units traveled in 2 legs"));
        QCOMPARE(form.ListBox1->currentRow(), 0);
        QCOMPARE(PanelText(form, 3), QStringLiteral("      3.0000"));
        QCOMPARE(PanelText(form, 4), QStringLiteral("      4.0000"));
        QCOMPARE(PanelText(form, 10), QStringLiteral("      5.0000"));

        // Selecting a line reads the vertices as they are now.
        document.Vertex(2).X = -7;
        // Item views take mouse events on their viewport, and visualItemRect is given in its
        // coordinates.
        QTest::mouseClick(form.ListBox1->viewport(), Qt::LeftButton, {},
                          form.ListBox1->visualItemRect(form.ListBox1->item(1)).center());
        QCOMPARE(PanelText(form, 3), QStringLiteral("     10.0000"));

        QTest::mouseClick(form.BitBtn1, Qt::LeftButton);
        QVERIFY(!form.isVisible());
        QCOMPARE(form.ListBox1->count(), 2); // keeps its contents
    }

    void secondDocumentWhileOpenAndClosedWindow()
    {
        ScriptedPrompt prompt;
        TForm3 form(prompt);
        PathDocument first;
        first.Append(At(0, 0, 0));
        first.Append(At(1, 0, 0));
        InfoPathSource firstSource(first);
        form.mnuVDInfoClick(firstSource);
        QCOMPARE(PanelText(form, 3), QStringLiteral("      1.0000"));

        // Held by pointer so that both can be destroyed in the middle of the test, while the form
        // lives on.
        auto second = std::make_unique<PathDocument>();
        second->Append(At(0, 0, 0));
        second->Append(At(0, 0, 2));
        auto secondSource = std::make_unique<InfoPathSource>(*second);
        form.mnuVDInfoClick(*secondSource);
        // Already visible: no line is selected and the value panels keep their texts.
        QCOMPARE(form.ListBox1->currentRow(), -1);
        QCOMPARE(PanelText(form, 3), QStringLiteral("      1.0000"));
        form.ListBox1->setCurrentRow(0);
        QCOMPARE(PanelText(form, 5), QStringLiteral("      2.0000"));

        // The second window closes; selecting its leg reads nothing.
        secondSource.reset();
        second.reset();
        // Row 0 is already current, and selecting it again would signal no change; passing through
        // -1 makes the next call a real selection.
        form.ListBox1->setCurrentRow(-1);
        form.ListBox1->setCurrentRow(0);
        QCOMPARE(PanelText(form, 5), QString());
        QVERIFY(prompt.Messages.isEmpty());
    }

    void emptyAndOneVertexPaths()
    {
        ScriptedPrompt prompt;
        TForm3 form(prompt);
        PathDocument document;
        document.Append(At(1, 1, 1));
        InfoPathSource source(document);
        form.mnuVDInfoClick(source);
        // A leg needs two vertices, so a single one gives an empty list and a total of zero.
        QCOMPARE(form.ListBox1->count(), 0);
        QCOMPARE(form.Panel2->text(), QStringLiteral("       0.00000 units traveled in 0 legs"));
    }
};

QTEST_MAIN(tst_TForm3)
#include "tst_TForm3.moc"
