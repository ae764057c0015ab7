#include "editing/ui/MirrorDialog.h"
#include "editing/ui/TransformValuesDialog.h"

#include "ScriptedPrompt.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace kinora;

namespace {

template<typename T> T *find(QWidget &dialog, const char *name)
{
    T *widget = dialog.findChild<T *>(QLatin1String(name));
    if (!widget)
        qFatal("no control %s", name);
    return widget;
}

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
    void xyzFormHasItsLayout()
    {
        ScriptedPrompt prompt;
        TransformValuesDialog form(prompt);
        QCOMPARE(form.objectName(), QStringLiteral("XYZForm"));
        QCOMPARE(form.size(), QSize(356, 105));
        QCOMPARE(find<QFrame>(form, "Panel1")->geometry(), QRect(8, 8, 257, 89));
        QCOMPARE(find<QLineEdit>(form, "Edit2")->geometry(), QRect(56, 32, 185, 21));
        QCOMPARE(find<QLabel>(form, "Label3")->text(), QStringLiteral("Z:"));
        const char *labels[3] = {"Label1", "Label2", "Label3"};
        for (int i = 0; i < 3; ++i)
            QCOMPARE(find<QLabel>(form, labels[i])->pos(), QPoint(16, 8 + 24 * i));
        auto *ok = find<QPushButton>(form, "Button1");
        auto *cancel = find<QPushButton>(form, "Button2");
        QCOMPARE(ok->geometry(), QRect(280, 8, 75, 25));
        QCOMPARE(cancel->geometry(), QRect(280, 36, 75, 25));
        QCOMPARE(ok->text(), QStringLiteral("OK"));
        QCOMPARE(cancel->text(), QStringLiteral("Cancel"));
        QVERIFY(!ok->isDefault() && !ok->autoDefault());
        QVERIFY(!cancel->isDefault() && !cancel->autoDefault());
    }

    void xyzFormOkTakesTheTypedValues_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("caption");
        QTest::newRow("rotate") << int(TransformKind::Rotate) << "Rotate VUE";
        QTest::newRow("scale") << int(TransformKind::Scale) << "Scale VUE";
        QTest::newRow("translate") << int(TransformKind::Translate) << "Translate VUE";
    }
    void xyzFormOkTakesTheTypedValues()
    {
        QFETCH(int, command);
        QFETCH(QString, caption);
        ScriptedPrompt prompt;
        TransformValuesDialog form(prompt);
        QStringList opened;
        prompt.dialogs.push_back([&](QDialog &dialog) {
            dialog.show();
            opened << dialog.windowTitle() << form.edit1->text() << form.edit2->text()
                   << form.edit3->text();
            type(form.edit1, QStringLiteral("1.5"));
            type(form.edit3, QStringLiteral("-2e1"));
            QTest::mouseClick(form.button1, Qt::LeftButton);
            return dialog.result();
        });
        QVERIFY(form.execute(TransformKind(command)));
        QCOMPARE(opened, (QStringList {caption, "0", "0", "0"}));
        QVERIFY(!form.isVisible());
        QCOMPARE(form.model().valueX, 1.5);
        QCOMPARE(form.model().valueY, 0.0);
        QCOMPARE(form.model().valueZ, -20.0);
    }

    void xyzFormCancelAndCloseBoxAcceptNothing_data()
    {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("Cancel") << false;
        QTest::newRow("close box") << true;
    }
    void xyzFormCancelAndCloseBoxAcceptNothing()
    {
        QFETCH(bool, closeBox);
        ScriptedPrompt prompt;
        TransformValuesDialog form(prompt);
        // The previous use was accepted; its result must not stand.
        prompt.dialogs.push_back([&](QDialog &) {
            form.button1->click();
            return 1;
        });
        QVERIFY(form.execute(TransformKind::Scale));
        prompt.dialogs.push_back([&](QDialog &dialog) {
            dialog.show();
            type(form.edit2, QStringLiteral("7"));
            if (closeBox)
                dialog.close();
            else
                QTest::mouseClick(form.button2, Qt::LeftButton);
            return dialog.result();
        });
        QVERIFY(!form.execute(TransformKind::Scale));
        QCOMPARE(form.model().valueY, 0.0);
        QVERIFY(!form.isVisible());
    }

    void xyzFormIgnoresEnterAndEscape()
    {
        ScriptedPrompt prompt;
        TransformValuesDialog form(prompt);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTest::keyClick(form.edit1, Qt::Key_Return);
        QTest::keyClick(form.edit1, Qt::Key_Escape);
        QVERIFY(form.isVisible());
        QVERIFY(prompt.messages.isEmpty());
    }

    void xyzFormReportsOverflowAndKeepsTheValue()
    {
        ScriptedPrompt prompt;
        TransformValuesDialog form(prompt);
        form.formShow();
        type(form.edit1, QStringLiteral("25"));
        QCOMPARE(form.model().valueX, 25.0);
        form.edit1->setText(QStringLiteral("2e38"));
        QCOMPARE(prompt.messages.size(), 1);
        QCOMPARE(prompt.lastText(), QStringLiteral("Floating point overflow."));
        QCOMPARE(prompt.messages.last().icon, MessageIcon::Error);
        QCOMPARE(form.model().valueX, 25.0);
        // Malformed text is no error.
        type(form.edit2, QStringLiteral("12,5"));
        QCOMPARE(prompt.messages.size(), 1);
    }

    void mirrorFormHasItsLayout()
    {
        ScriptedPrompt prompt;
        MirrorDialog form(prompt);
        QCOMPARE(form.objectName(), QStringLiteral("MirrorForm"));
        QCOMPARE(form.windowTitle(), QStringLiteral("Mirror VUE"));
        QCOMPARE(form.size(), QSize(356, 105));
        QCOMPARE(find<QFrame>(form, "Panel1")->geometry(), QRect(8, 8, 257, 89));
        auto *y = find<QCheckBox>(form, "Y");
        QCOMPARE(y->text(), QStringLiteral("Mirror Y Coordinates (Flip)"));
        QCOMPARE(y->geometry(), QRect(16, 32, 233, 17));
        QCOMPARE(find<QPushButton>(form, "OKb")->geometry(), QRect(280, 8, 75, 25));
        QCOMPARE(find<QPushButton>(form, "Cancel")->geometry(), QRect(280, 36, 75, 25));
    }

    void mirrorFormOpensClearAndReportsTheBoxes()
    {
        ScriptedPrompt prompt;
        MirrorDialog form(prompt);
        form.x->setChecked(true); // left over from a previous use
        bool openedClear = false;
        prompt.dialogs.push_back([&](QDialog &dialog) {
            dialog.show();
            openedClear = !form.x->isChecked() && !form.y->isChecked() && !form.z->isChecked();
            QTest::mouseClick(form.z, Qt::LeftButton);
            QTest::mouseClick(form.oKb, Qt::LeftButton);
            return dialog.result();
        });
        QVERIFY(form.execute());
        QVERIFY(openedClear);
        QVERIFY(!form.model().x && !form.model().y && form.model().z);

        prompt.dialogs.push_back([&](QDialog &dialog) {
            form.x->setChecked(true);
            dialog.close();
            return dialog.result();
        });
        QVERIFY(!form.execute());
    }
};

QTEST_MAIN(TstTransformDialogs)
#include "tst_TransformDialogs.moc"
