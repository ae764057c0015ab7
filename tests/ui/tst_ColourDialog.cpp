// The colour selection dialog on its own: roles, the preview, OK and Cancel.
#include "ShellFixture.h"

#include "settings/SettingsStore.h"
#include "ui/view/ColourSchemeDialog.h"
#include "view/QPainterCanvas.h"

#include <QListWidget>
#include <QPushButton>

namespace kinora {

// Drives a ColourSchemeDialog through its child widgets, which are found by objectName, and reads
// the outcome from the dialog, the memory hive or the prompt. Each test builds its own hive,
// prompt and dialog, so no state passes between them. The first test stays inside the dialog: row
// to role, role to colour, and the painted preview. The second follows the colours out of it,
// through Cancel, OK and a refused write, on one dialog whose state carries from step to step.
class TestColourDialog : public QObject
{
    Q_OBJECT

private slots:
    void rolesAndPreview()
    {
        MemoryHive hive;
        FakePrompt prompt;
        ColourSchemeDialog dialog(hive, prompt);
        dialog.setColours(testColours());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.findChild<QListWidget *>("penList")->count(), 7);
        QCOMPARE(dialog.findChild<QListWidget *>("brushList")->item(3)->text(),
                 QStringLiteral("Selected Vertex"));

        // Every pen role and brush role reaches its own colour.
        const std::uint32_t pens[] = {testColours().gradiatedLine,    testColours().grid,
                                      testColours().standardLine,     testColours().text,
                                      testColours().vertex,           testColours().levelLine,
                                      testColours().adjoinedLevelLine};
        // The array is in the list's row order, so pens[2] is the standard line because row 2 is
        // that role. A role moved in the list has to move here too.
        for (int row = 0; row < 7; ++row) {
            dialog.findChild<QListWidget *>("penList")->setCurrentRow(row);
            QCOMPARE(dialog.selectedPenColour(), pens[row]);
        }
        QCOMPARE(dialog.findChild<QListWidget *>("brushList")->item(4)->text(),
                 QStringLiteral("Preview"));
        const std::uint32_t brushes[]
            = {testColours().background, testColours().firstVertex, testColours().lastVertex,
               testColours().selectedVertex, testColours().preview};
        for (int row = 0; row < 5; ++row) {
            dialog.findChild<QListWidget *>("brushList")->setCurrentRow(row);
            QCOMPARE(dialog.selectedBrushColour(), brushes[row]);
        }
        // Row -1 is Qt's way to have no current row, which leaves the dialog without a pen role to
        // read or set.
        dialog.findChild<QListWidget *>("penList")->setCurrentRow(-1);
        QCOMPARE(dialog.selectedPenColour(), 0u);
        dialog.setSelectedPenColour(0x123456); // no role: nothing changes
        QCOMPARE(dialog.colours(), testColours());

        // Preview: background, a 3-pixel outline in the pen colour around the brush colour.
        dialog.findChild<QListWidget *>("penList")->setCurrentRow(2); // Standard Line
        dialog.findChild<QListWidget *>("brushList")->setCurrentRow(1); // First Vertex
        const QImage preview = dialog.findChild<QWidget *>("preview")->grab().toImage();
        // The three points lie on one line, y = 56, going inwards: x = 8 is outside the outline,
        // 15 is on it and 56 is inside it.
        QCOMPARE(preview.pixelColor(8, 56), toQColor(testColours().background));
        QCOMPARE(preview.pixelColor(15, 56), toQColor(testColours().standardLine));
        QCOMPARE(preview.pixelColor(56, 56), toQColor(testColours().firstVertex));

        // The colour dialog cancelled leaves the role as it was.
        dialog.findChild<QPushButton *>("brushColourButton")->click();
        QCOMPARE(dialog.colours().firstVertex, testColours().firstVertex);
        // One scripted answer for the colour dialog. The click before it had none, which counts as
        // cancelled.
        prompt.colours = {0xABCDEF};
        dialog.findChild<QPushButton *>("brushColourButton")->click();
        QCOMPARE(dialog.colours().firstVertex, 0xABCDEFu);
    }

    void okWritesTheElevenValuesInOrderThenPreview()
    {
        MemoryHive hive;
        FakePrompt prompt;
        ColourSchemeDialog dialog(hive, prompt);
        ColourValues chosen = testColours();
        chosen.preview = 0x00C0FF;
        dialog.setColours(chosen);
        dialog.findChild<QPushButton *>("cancelButton")->click();
        QVERIFY(!hive.keyExists(RootKey::CurrentUser, QString::fromLatin1(ColoursKey)));
        QCOMPARE(dialog.result(), int(QDialog::Rejected));

        // Cancel left the chosen colours in the dialog, so OK on the same object still has them to
        // write.
        dialog.findChild<QPushButton *>("okButton")->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        const HiveTree::Key *key = hive.tree().findKey(
            HiveTree::fullPath(RootKey::CurrentUser, QString::fromLatin1(ColoursKey)));
        QVERIFY(key);
        QStringList names;
        // The names are collected in the order the key holds them, so the comparison checks the
        // order of writing as well as the set of names.
        for (const auto &[name, value] : key->values)
            names << name;
        QStringList expected;
        for (const char *name : ColourValues::Names)
            expected << QLatin1String(name);
        expected << QString::fromLatin1(PreviewColourName);
        QCOMPARE(names, expected);
        QCOMPARE(loadColours(hive), chosen);

        // A store that refuses the write: the error is shown and the dialog stays open.
        hive.setReadOnly(true);
        // Nothing has shown the dialog in this test so far. Without this call isVisible() would be
        // false below whatever OK did.
        dialog.show();
        dialog.findChild<QPushButton *>("okButton")->click();
        QCOMPARE(prompt.messages.size(), 1);
        QCOMPARE(prompt.messages[0].caption, QStringLiteral("Kinora"));
        QVERIFY(dialog.isVisible());
    }
};

// Constructing this static object adds the class's factory to testClasses() before main runs its
// body.
static RegisterTest<TestColourDialog> registerColourDialog;

} // namespace kinora

#include "tst_ColourDialog.moc"
