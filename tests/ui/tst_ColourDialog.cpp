// The colour selection dialog on its own: roles, the preview, OK and Cancel.
#include "ShellFixture.h"

#include "settings/SettingsStore.h"
#include "view/QPainterCanvas.h"
#include "view/ui/TForm5.h"
#include "view/ui/TPaintBox.h"

#include <QListWidget>
#include <QPushButton>

namespace kinora {

class TestColourDialog : public QObject
{
    Q_OBJECT

private slots:
    void rolesAndPreview()
    {
        MemoryHive hive;
        ShellPrompt prompt;
        TForm5 dialog(hive, prompt);
        dialog.WorkingColors = TestColours();
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.ListBox1->count(), 7);
        QCOMPARE(dialog.ListBox2->item(3)->text(), QStringLiteral("Selected Vertex"));

        // Every pen role and brush role reaches its own colour.
        const std::uint32_t pens[] = {TestColours().GLine,   TestColours().Grid,
                                      TestColours().SLine,   TestColours().Text,
                                      TestColours().Vertex,  TestColours().LEVLine,
                                      TestColours().LEVALine};
        for (int row = 0; row < 7; ++row) {
            dialog.ListBox1->setCurrentRow(row);
            QCOMPARE(dialog.SelectedPenColor(), pens[row]);
        }
        const std::uint32_t brushes[] = {TestColours().Background, TestColours().FVertex,
                                         TestColours().LVertex, TestColours().SVertex};
        for (int row = 0; row < 4; ++row) {
            dialog.ListBox2->setCurrentRow(row);
            QCOMPARE(dialog.SelectedBrushColor(), brushes[row]);
        }
        dialog.ListBox1->setCurrentRow(-1);
        QCOMPARE(dialog.SelectedPenColor(), 0u);
        dialog.SetSelectedPenColor(0x123456); // no role: nothing changes
        QCOMPARE(dialog.WorkingColors, TestColours());

        // Preview: background, a 3-pixel outline in the pen colour around the brush colour.
        dialog.ListBox1->setCurrentRow(2); // Standard Line
        dialog.ListBox2->setCurrentRow(1); // First Vertex
        const QImage preview = dialog.PaintBox1->grab().toImage();
        QCOMPARE(preview.pixelColor(8, 56), ToQColor(TestColours().Background));
        QCOMPARE(preview.pixelColor(15, 56), ToQColor(TestColours().SLine));
        QCOMPARE(preview.pixelColor(56, 56), ToQColor(TestColours().FVertex));

        // The colour dialog cancelled leaves the role as it was.
        dialog.Button2->click();
        QCOMPARE(dialog.WorkingColors.FVertex, TestColours().FVertex);
        prompt.Colours = {0xABCDEF};
        dialog.Button2->click();
        QCOMPARE(dialog.WorkingColors.FVertex, 0xABCDEFu);
    }

    void okWritesTheElevenValuesInOrder()
    {
        MemoryHive hive;
        ShellPrompt prompt;
        TForm5 dialog(hive, prompt);
        dialog.WorkingColors = TestColours();
        dialog.BitBtn2->click();
        QVERIFY(!hive.keyExists(RootKey::CurrentUser, QString::fromLatin1(ColorsKey)));
        QCOMPARE(dialog.result(), int(QDialog::Rejected));

        dialog.BitBtn1->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        const HiveTree::Key *key = hive.tree().findKey(
            HiveTree::FullPath(RootKey::CurrentUser, QString::fromLatin1(ColorsKey)));
        QVERIFY(key);
        QStringList names;
        for (const auto &[name, value] : key->values)
            names << name;
        QStringList expected;
        for (const char *name : ColorValues::Names)
            expected << QLatin1String(name);
        QCOMPARE(names, expected);
        QCOMPARE(LoadColors(hive), TestColours());

        // A store that refuses the write: the error is shown and the dialog stays open.
        hive.setReadOnly(true);
        dialog.show();
        dialog.BitBtn1->click();
        QCOMPARE(prompt.Messages.size(), 1);
        QCOMPARE(prompt.Messages[0].Caption, QStringLiteral("Kinora"));
        QVERIFY(dialog.isVisible());
    }
};

static RegisterTest<TestColourDialog> registerColourDialog;

} // namespace kinora

#include "tst_ColourDialog.moc"
