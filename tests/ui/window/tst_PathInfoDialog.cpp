/*
 * Checks the path information window on small paths whose leg lengths can be worked out by hand.
 * Apart from the layout check, a test fills a PathDocument, wraps it in a DocumentModel, hands
 * that to showFor and reads the leg list and the labels by object name. What appears depends on
 * whether the window was already visible at showFor and on the model as it stands when a leg is
 * selected, so the order of showing, editing and selecting matters.
 */
#include "ui/editing/PathInfoDialog.h"

#include "support/FakePrompt.h"
#include "support/VertexBuilder.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <memory>

using namespace kinora;

namespace {

using kinora::test::vertexAt;

// The name must be that of an existing label, since the result of the search is used directly.
QString panelText(PathInfoDialog &form, const char *panel)
{
    return form.findChild<QLabel *>(QLatin1String(panel))->text();
}

QListWidget *legList(PathInfoDialog &form)
{
    return form.findChild<QListWidget *>("legList");
}

} // namespace

class TstPathInfoDialog : public QObject
{
    Q_OBJECT

private slots:
    void layout()
    {
        FakePrompt prompt;
        PathInfoDialog form(prompt);
        QCOMPARE(form.objectName(), QStringLiteral("pathInfoDialog"));
        QCOMPARE(form.windowTitle(), QStringLiteral("VUE Information"));
        QCOMPARE(form.size(), QSize(425, 400));
        QVERIFY(form.windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(!form.isModal());
        // A widget's geometry is relative to its parent, so these rectangles can only be compared
        // between widgets of the same parent.
        QCOMPARE(form.findChild<QListWidget *>("legList")->geometry(), QRect(8, 48, 161, 169));
        QCOMPARE(form.findChild<QLabel *>("totalDistanceLabel")->text(),
                 QStringLiteral("Total Distance"));
        QVERIFY(form.findChild<QLabel *>("totalDistanceLabel")->font().bold());
        QCOMPARE(form.findChild<QLabel *>("totalDistancePanel")->geometry(),
                 QRect(96, 148, 129, 17));
        auto *ok = form.findChild<QPushButton *>("okButton");
        QCOMPARE(ok->geometry(), QRect(175, 364, 75, 25));
        QVERIFY(ok->isDefault());
    }

    // The legs run from (0, 0) to (3, 4), length 5, and on to (-3, 4), length 6, hence 11 units in
    // 2 legs.
    void informationListsTheLegsAndShowsLegOne()
    {
        FakePrompt prompt;
        PathInfoDialog form(prompt);
        PathDocument document;
        document.append(vertexAt(0, 0, 0));
        document.append(vertexAt(3, 4, 0));
        document.append(vertexAt(-3, 4, 0));
        DocumentModel source(document);
        form.showFor(source);
        QVERIFY(form.isVisible());
        QCOMPARE(legList(form)->count(), 2);
        QCOMPARE(legList(form)->item(1)->text(), QStringLiteral("Leg Number 2"));
        QCOMPARE(form.findChild<QLabel *>("summaryPanel")->text(),
                 QStringLiteral("      11.00000 units traveled in 2 legs"));
        // Showing the hidden window selects the first leg by itself, which fills the panels with
        // 3, 4 and 5.
        QCOMPARE(legList(form)->currentRow(), 0);
        QCOMPARE(panelText(form, "xDifferencePanel"), QStringLiteral("      3.0000"));
        QCOMPARE(panelText(form, "yDifferencePanel"), QStringLiteral("      4.0000"));
        QCOMPARE(panelText(form, "totalDistancePanel"), QStringLiteral("      5.0000"));

        // Selecting a line reads the vertices as they are now.
        source.editWithoutHistory([](PathDocument &edited) { edited.vertex(2).x = -7; });
        // An item view takes its mouse events on the viewport, and visualItemRect() is given in
        // the viewport's coordinates.
        QTest::mouseClick(legList(form)->viewport(), Qt::LeftButton, {},
                          legList(form)->visualItemRect(legList(form)->item(1)).center());
        // From x = 3 to x = -7 is 10. Leg one rises in x and this one falls, yet both read
        // positive, so the panel shows the size of the difference without its direction.
        QCOMPARE(panelText(form, "xDifferencePanel"), QStringLiteral("     10.0000"));

        QTest::mouseClick(form.findChild<QPushButton *>("okButton"), Qt::LeftButton);
        QVERIFY(!form.isVisible());
        QCOMPARE(legList(form)->count(), 2); // keeps its contents
    }

    void secondDocumentWhileOpenAndClosedWindow()
    {
        FakePrompt prompt;
        PathInfoDialog form(prompt);
        PathDocument first;
        first.append(vertexAt(0, 0, 0));
        first.append(vertexAt(1, 0, 0));
        DocumentModel firstSource(first);
        form.showFor(firstSource);
        QCOMPARE(panelText(form, "xDifferencePanel"), QStringLiteral("      1.0000"));

        // Held by pointers so that the test can destroy the second document while the window is
        // still open.
        auto second = std::make_unique<PathDocument>();
        second->append(vertexAt(0, 0, 0));
        second->append(vertexAt(0, 0, 2));
        auto secondSource = std::make_unique<DocumentModel>(*second);
        form.showFor(*secondSource);
        // Already visible: no line is selected and the value panels keep their texts.
        QCOMPARE(legList(form)->currentRow(), -1);
        QCOMPARE(panelText(form, "xDifferencePanel"), QStringLiteral("      1.0000"));
        legList(form)->setCurrentRow(0);
        QCOMPARE(panelText(form, "zDifferencePanel"), QStringLiteral("      2.0000"));

        // The second window closes; selecting its leg reads nothing.
        secondSource.reset();
        // The model goes first, so it never outlives the path it was built from.
        second.reset();
        // Row 0 is already current, and selecting it again would signal no change. Going through
        // -1 makes the next call a real selection.
        legList(form)->setCurrentRow(-1);
        legList(form)->setCurrentRow(0);
        QCOMPARE(panelText(form, "zDifferencePanel"), QString());
        QVERIFY(prompt.messages.isEmpty());
    }

    // A leg needs two vertices, so a single one gives an empty list, while the summary is still
    // written, padded to the same 14 characters for its number.
    void emptyAndOneVertexPaths()
    {
        FakePrompt prompt;
        PathInfoDialog form(prompt);
        PathDocument document;
        document.append(vertexAt(1, 1, 1));
        DocumentModel source(document);
        form.showFor(source);
        QCOMPARE(legList(form)->count(), 0);
        QCOMPARE(form.findChild<QLabel *>("summaryPanel")->text(),
                 QStringLiteral("       0.00000 units traveled in 0 legs"));
    }
};

QTEST_MAIN(TstPathInfoDialog)
#include "tst_PathInfoDialog.moc"
