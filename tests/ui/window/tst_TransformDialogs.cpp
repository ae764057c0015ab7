/*
 * Tests the dialogs that ask for transform values and mirror axes, from their fixed layout to the
 * results they report. A test queues a callback on the fake prompt and then calls ask, which runs
 * the callback in place of a modal loop; the callback plays the user and returns the dialog's
 * result. What ask returns and what values or axes then hold is checked after the dialog has
 * closed. Callbacks capture local variables by reference, so those must live until ask returns.
 */
#include "ui/editing/MirrorDialog.h"
#include "ui/editing/TransformValuesDialog.h"

#include "support/FakePrompt.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace kinora;

namespace {

// Looks a control up by object name and ends the run if it is missing, so results are used
// unchecked. The object names are therefore part of what the dialogs must keep.
template<typename T> T *find(QWidget &dialog, const char *name)
{
    T *widget = dialog.findChild<T *>(QLatin1String(name));
    if (!widget)
        qFatal("no control %s", name);
    return widget;
}

// Selecting everything first makes the keys replace the old text. The keys arrive one by one, so
// the dialog also sees the unfinished texts: "-2e1" passes through "-" and "-2e", which are not
// numbers.
void type(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

} // namespace

class TstTransformDialogs : public QObject
{
    Q_OBJECT

private slots:
    // Pins the positions in pixels. The height of 105 is the panel's 89 with a margin of 8 above
    // and below.
    void transformDialogHasItsLayout()
    {
        FakePrompt prompt;
        TransformValuesDialog form(prompt);
        QCOMPARE(form.objectName(), QStringLiteral("transformValuesDialog"));
        QCOMPARE(form.size(), QSize(356, 105));
        QCOMPARE(find<QFrame>(form, "valuesPanel")->geometry(), QRect(8, 8, 257, 89));
        QCOMPARE(find<QLineEdit>(form, "yEdit")->geometry(), QRect(56, 32, 185, 21));
        QCOMPARE(find<QLabel>(form, "zLabel")->text(), QStringLiteral("Z:"));
        const char *labels[3] = {"xLabel", "yLabel", "zLabel"};
        // Rows are 24 pixels apart, giving tops of 8, 32 and 56; the Y edit shares the 32 of its
        // label.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(find<QLabel>(form, labels[i])->pos(), QPoint(16, 8 + 24 * i));
        auto *ok = find<QPushButton>(form, "okButton");
        auto *cancel = find<QPushButton>(form, "cancelButton");
        QCOMPARE(ok->geometry(), QRect(280, 8, 75, 25));
        QCOMPARE(cancel->geometry(), QRect(280, 36, 75, 25));
        QCOMPARE(ok->text(), QStringLiteral("OK"));
        QCOMPARE(cancel->text(), QStringLiteral("Cancel"));
        // Neither button is a default one, so Enter has to reach OK by some other way, which a
        // later test exercises.
        QVERIFY(!ok->isDefault() && !ok->autoDefault());
        QVERIFY(!cancel->isDefault() && !cancel->autoDefault());
    }

    // The neutral value is the one that changes nothing: 1 for a scale, 0 for a rotation or a
    // move. The kind travels as an int, a type QFETCH handles without registration.
    void transformDialogOkTakesTheTypedValues_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("neutral");
        QTest::newRow("rotate") << int(TransformKind::Rotate) << "Rotate VUE"
                                << "0";
        QTest::newRow("scale") << int(TransformKind::Scale) << "Scale VUE"
                               << "1";
        QTest::newRow("translate") << int(TransformKind::Translate) << "Translate VUE"
                                   << "0";
    }
    void transformDialogOkTakesTheTypedValues()
    {
        QFETCH(int, command);
        QFETCH(QString, caption);
        QFETCH(QString, neutral);
        FakePrompt prompt;
        TransformValuesDialog form(prompt);
        QStringList opened;
        // Records the title and the three texts before typing, to show what ask prepared. Y is
        // left alone and must come back as the neutral value, while "-2e1" must be read as -20.
        prompt.dialogs.push_back([&](QDialog &dialog) {
            dialog.show();
            opened << dialog.windowTitle() << find<QLineEdit>(form, "xEdit")->text()
                   << find<QLineEdit>(form, "yEdit")->text()
                   << find<QLineEdit>(form, "zEdit")->text();
            type(find<QLineEdit>(form, "xEdit"), QStringLiteral("1.5"));
            type(find<QLineEdit>(form, "zEdit"), QStringLiteral("-2e1"));
            QTest::mouseClick(find<QPushButton>(form, "okButton"), Qt::LeftButton);
            return dialog.result();
        });
        QVERIFY(form.ask(TransformKind(command)));
        QCOMPARE(opened, (QStringList {caption, neutral, neutral, neutral}));
        QVERIFY(!form.isVisible());
        QCOMPARE(form.values().x, 1.5);
        QCOMPARE(form.values().y, neutral.toDouble());
        QCOMPARE(form.values().z, -20.0);
    }

    // Runs the same steps for both ways of leaving without accepting, so that they cannot drift
    // apart.
    void transformDialogCancelAndCloseBoxAcceptNothing_data()
    {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("Cancel") << false;
        QTest::newRow("close box") << true;
    }
    void transformDialogCancelAndCloseBoxAcceptNothing()
    {
        QFETCH(bool, closeBox);
        FakePrompt prompt;
        TransformValuesDialog form(prompt);
        // The previous use was accepted; its result must not stand.
        prompt.dialogs.push_back([&](QDialog &) {
            find<QPushButton>(form, "okButton")->click();
            return 1;
        });
        QVERIFY(form.ask(TransformKind::Scale));
        prompt.dialogs.push_back([&](QDialog &dialog) {
            dialog.show();
            type(find<QLineEdit>(form, "yEdit"), QStringLiteral("7"));
            if (closeBox)
                dialog.close();
            else
                QTest::mouseClick(find<QPushButton>(form, "cancelButton"), Qt::LeftButton);
            return dialog.result();
        });
        QVERIFY(!form.ask(TransformKind::Scale));
        // After a refusal the value is 0: neither the 7 that was typed nor the neutral 1 that a
        // scale opens with.
        QCOMPARE(form.values().y, 0.0);
        QVERIFY(!form.isVisible());
    }

    // Both keys are sent to an edit and not to a button, as they would be while the user types.
    // Neither way out may raise a message.
    void transformDialogEnterPressesOkAndEscapeCancels()
    {
        FakePrompt prompt;
        TransformValuesDialog form(prompt);
        prompt.dialogs.push_back([&](QDialog &dialog) {
            dialog.show();
            type(find<QLineEdit>(form, "xEdit"), QStringLiteral("2"));
            QTest::keyClick(find<QLineEdit>(form, "xEdit"), Qt::Key_Return);
            return dialog.result();
        });
        QVERIFY(form.ask(TransformKind::Scale));
        QCOMPARE(form.values().x, 2.0);
        // Z was not touched, so it still has the scale's neutral 1.
        QCOMPARE(form.values().z, 1.0);
        prompt.dialogs.push_back([&](QDialog &dialog) {
            dialog.show();
            QTest::keyClick(find<QLineEdit>(form, "yEdit"), Qt::Key_Escape);
            return dialog.result();
        });
        QVERIFY(!form.ask(TransformKind::Rotate));
        QVERIFY(!form.isVisible());
        QVERIFY(prompt.messages.isEmpty());
    }

    void transformDialogMarksTextThatIsNoNumber()
    {
        FakePrompt prompt;
        TransformValuesDialog form(prompt);
        // QVERIFY leaves its function with a plain return, which a callback returning int cannot
        // do. Findings are therefore carried out through this flag and the returned result, and
        // checked after ask.
        bool refused = false;
        prompt.dialogs.push_back([&](QDialog &dialog) {
            dialog.show();
            auto *ok = find<QPushButton>(form, "okButton");
            auto *y = find<QLineEdit>(form, "yEdit");
            // A decimal comma, letters and empty text must each disable OK and set the edit's
            // "invalid" property. An early Accepted return leaves the flag false, so the check on
            // it fails.
            for (const QString &bad : {QStringLiteral("12,5"), QStringLiteral("abc"), QString()}) {
                y->setText(bad);
                if (ok->isEnabled() || !y->property("invalid").toBool())
                    return int(QDialog::Accepted); // reported below as accepted
            }
            QTest::keyClick(y, Qt::Key_Return); // Enter does not get past the mark
            refused = dialog.isVisible();
            // Blanks around a number are allowed, and the valid text must lift the mark again: "
            // -3.5e1 " reads as -35. If the mark stays, Rejected makes the check on ask fail.
            y->setText(QStringLiteral(" -3.5e1 "));
            if (!ok->isEnabled() || y->property("invalid").toBool())
                return int(QDialog::Rejected);
            QTest::mouseClick(ok, Qt::LeftButton);
            return dialog.result();
        });
        QVERIFY(form.ask(TransformKind::Translate));
        QVERIFY(refused);
        QCOMPARE(form.values().y, -35.0);
    }

    // Works on the edits without running ask, which shows that values follow the text as it
    // changes and do not wait for OK.
    void transformDialogReportsOverflowAndKeepsTheValue()
    {
        FakePrompt prompt;
        TransformValuesDialog form(prompt);
        form.resetToZero();
        type(find<QLineEdit>(form, "xEdit"), QStringLiteral("25"));
        QCOMPARE(form.values().x, 25.0);
        // Set in one step on purpose. Typed key by key, the text would pass through "2e3" and
        // replace 25 with 2000 before the overflow came. A double can hold 2e38, so the limit is
        // the dialog's own.
        find<QLineEdit>(form, "xEdit")->setText(QStringLiteral("2e38"));
        QCOMPARE(prompt.messages.size(), 1);
        QCOMPARE(prompt.lastText(), QStringLiteral("Floating point overflow."));
        QCOMPARE(prompt.messages.last().icon, MessageIcon::Error);
        QCOMPARE(form.values().x, 25.0);
        // Malformed text is no error.
        type(find<QLineEdit>(form, "yEdit"), QStringLiteral("12,5"));
        QCOMPARE(prompt.messages.size(), 1);
    }

    // Pins the axes panel and the buttons to the same places as in the values dialog, but checks
    // the scope panel only by its relation to the rest.
    void mirrorDialogHasItsLayout()
    {
        FakePrompt prompt;
        MirrorDialog form(prompt);
        QCOMPARE(form.objectName(), QStringLiteral("mirrorDialog"));
        QCOMPARE(form.windowTitle(), QStringLiteral("Mirror VUE"));
        // The reach of the flip stands below the axes, and the dialog grows to hold it.
        auto *scope = find<QFrame>(form, "scopePanel");
        QCOMPARE(find<QFrame>(form, "axesPanel")->geometry(), QRect(8, 8, 257, 89));
        // 8 + 89 = 97 is the first row below the axes panel, so the two panels cannot overlap.
        QVERIFY(scope->geometry().top() >= 8 + 89);
        QVERIFY(form.rect().contains(scope->geometry()));
        QCOMPARE(form.width(), 356);
        // QRect::bottom is top + height - 1, so this equality means the panel ends on the dialog's
        // very last row.
        QCOMPARE(scope->geometry().bottom(), form.height() - 1);
        auto *y = find<QCheckBox>(form, "yCheck");
        QCOMPARE(y->text(), QStringLiteral("Mirror Y Coordinates (Flip)"));
        QCOMPARE(y->geometry(), QRect(16, 32, 233, 17));
        QCOMPARE(find<QPushButton>(form, "okButton")->geometry(), QRect(280, 8, 75, 25));
        QCOMPARE(find<QPushButton>(form, "cancelButton")->geometry(), QRect(280, 36, 75, 25));
    }

    // Ticks a box before ask to show that opening clears it, then accepts with Z alone and finally
    // closes a second run.
    void mirrorDialogOpensClearAndReportsTheBoxes()
    {
        FakePrompt prompt;
        MirrorDialog form(prompt);
        find<QCheckBox>(form, "xCheck")->setChecked(true); // left over from a previous use
        bool openedClear = false;
        prompt.dialogs.push_back([&](QDialog &dialog) {
            dialog.show();
            openedClear = !find<QCheckBox>(form, "xCheck")->isChecked()
                && !find<QCheckBox>(form, "yCheck")->isChecked()
                && !find<QCheckBox>(form, "zCheck")->isChecked();
            QTest::mouseClick(find<QCheckBox>(form, "zCheck"), Qt::LeftButton);
            QTest::mouseClick(find<QPushButton>(form, "okButton"), Qt::LeftButton);
            return dialog.result();
        });
        QVERIFY(form.ask());
        QVERIFY(openedClear);
        QVERIFY(!form.axes().x && !form.axes().y && form.axes().z);

        // Ticking a box is not enough: closed without OK, the dialog must report a refusal even
        // though the run before was accepted.
        prompt.dialogs.push_back([&](QDialog &dialog) {
            find<QCheckBox>(form, "xCheck")->setChecked(true);
            dialog.close();
            return dialog.result();
        });
        QVERIFY(!form.ask());
    }
};

QTEST_MAIN(TstTransformDialogs)
#include "tst_TransformDialogs.moc"
