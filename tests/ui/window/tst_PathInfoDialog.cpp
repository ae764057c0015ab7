#include "editing/ui/PathInfoDialog.h"

#include "ScriptedPrompt.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace kinora;

namespace {

PathVertex at(double x, double y, double z)
{
    PathVertex v;
    v.x = x;
    v.y = y;
    v.z = z;
    v.scale = 1.0;
    return v;
}

QString panelText(PathInfoDialog &form, int panel)
{
    return form.findChild<QLabel *>(QStringLiteral("Panel%1").arg(panel))->text();
}

} // namespace

class TstPathInfoDialog : public QObject
{
    Q_OBJECT

private slots:
    void layout()
    {
        ScriptedPrompt prompt;
        PathInfoDialog form(prompt);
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
        PathInfoDialog form(prompt);
        PathDocument document;
        document.append(at(0, 0, 0));
        document.append(at(3, 4, 0));
        document.append(at(-3, 4, 0));
        InfoPathSource source(document);
        form.mnuVDInfoClick(source);
        QVERIFY(form.isVisible());
        QCOMPARE(form.listBox1->count(), 2);
        QCOMPARE(form.listBox1->item(1)->text(), QStringLiteral("Leg Number 2"));
        QCOMPARE(form.panel2->text(), QStringLiteral("      11.00000 units traveled in 2 legs"));
        QCOMPARE(form.listBox1->currentRow(), 0);
        QCOMPARE(panelText(form, 3), QStringLiteral("      3.0000"));
        QCOMPARE(panelText(form, 4), QStringLiteral("      4.0000"));
        QCOMPARE(panelText(form, 10), QStringLiteral("      5.0000"));

        // Selecting a line reads the vertices as they are now.
        document.vertex(2).x = -7;
        QTest::mouseClick(form.listBox1->viewport(), Qt::LeftButton, {},
                          form.listBox1->visualItemRect(form.listBox1->item(1)).center());
        QCOMPARE(panelText(form, 3), QStringLiteral("     10.0000"));

        QTest::mouseClick(form.bitBtn1, Qt::LeftButton);
        QVERIFY(!form.isVisible());
        QCOMPARE(form.listBox1->count(), 2); // keeps its contents
    }

    void secondDocumentWhileOpenAndClosedWindow()
    {
        ScriptedPrompt prompt;
        PathInfoDialog form(prompt);
        PathDocument first;
        first.append(at(0, 0, 0));
        first.append(at(1, 0, 0));
        InfoPathSource firstSource(first);
        form.mnuVDInfoClick(firstSource);
        QCOMPARE(panelText(form, 3), QStringLiteral("      1.0000"));

        auto second = std::make_unique<PathDocument>();
        second->append(at(0, 0, 0));
        second->append(at(0, 0, 2));
        auto secondSource = std::make_unique<InfoPathSource>(*second);
        form.mnuVDInfoClick(*secondSource);
        // Already visible: no line is selected and the value panels keep their texts.
        QCOMPARE(form.listBox1->currentRow(), -1);
        QCOMPARE(panelText(form, 3), QStringLiteral("      1.0000"));
        form.listBox1->setCurrentRow(0);
        QCOMPARE(panelText(form, 5), QStringLiteral("      2.0000"));

        // The second window closes; selecting its leg reads nothing.
        secondSource.reset();
        second.reset();
        form.listBox1->setCurrentRow(-1);
        form.listBox1->setCurrentRow(0);
        QCOMPARE(panelText(form, 5), QString());
        QVERIFY(prompt.messages.isEmpty());
    }

    void emptyAndOneVertexPaths()
    {
        ScriptedPrompt prompt;
        PathInfoDialog form(prompt);
        PathDocument document;
        document.append(at(1, 1, 1));
        InfoPathSource source(document);
        form.mnuVDInfoClick(source);
        QCOMPARE(form.listBox1->count(), 0);
        QCOMPARE(form.panel2->text(), QStringLiteral("       0.00000 units traveled in 0 legs"));
    }
};

QTEST_MAIN(TstPathInfoDialog)
#include "tst_PathInfoDialog.moc"
