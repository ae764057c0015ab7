#include "editing/ui/TMirrorForm.h"
#include "editing/ui/TXYZForm.h"

#include "ScriptedPrompt.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace kinora;

namespace {

template<typename T> T *Find(QWidget &dialog, const char *name)
{
    T *widget = dialog.findChild<T *>(QLatin1String(name));
    if (!widget)
        qFatal("no control %s", name);
    return widget;
}

void Type(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

} // namespace

class tst_TransformDialogs : public QObject
{
    Q_OBJECT

private slots:
    void xyzFormHasItsLayout()
    {
        ScriptedPrompt prompt;
        TXYZForm form(prompt);
        QCOMPARE(form.objectName(), QStringLiteral("XYZForm"));
        QCOMPARE(form.size(), QSize(356, 105));
        QCOMPARE(Find<QFrame>(form, "Panel1")->geometry(), QRect(8, 8, 257, 89));
        QCOMPARE(Find<QLineEdit>(form, "Edit2")->geometry(), QRect(56, 32, 185, 21));
        QCOMPARE(Find<QLabel>(form, "Label3")->text(), QStringLiteral("Z:"));
        const char *labels[3] = {"Label1", "Label2", "Label3"};
        for (int i = 0; i < 3; ++i)
            QCOMPARE(Find<QLabel>(form, labels[i])->pos(), QPoint(16, 8 + 24 * i));
        auto *ok = Find<QPushButton>(form, "Button1");
        auto *cancel = Find<QPushButton>(form, "Button2");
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
        QTest::newRow("rotate") << int(XYZCommand::Rotate) << "Rotate VUE";
        QTest::newRow("scale") << int(XYZCommand::Scale) << "Scale VUE";
        QTest::newRow("translate") << int(XYZCommand::Translate) << "Translate VUE";
    }
    void xyzFormOkTakesTheTypedValues()
    {
        QFETCH(int, command);
        QFETCH(QString, caption);
        ScriptedPrompt prompt;
        TXYZForm form(prompt);
        QStringList opened;
        prompt.Dialogs.push_back([&](QDialog &dialog) {
            dialog.show();
            opened << dialog.windowTitle() << form.Edit1->text() << form.Edit2->text()
                   << form.Edit3->text();
            Type(form.Edit1, QStringLiteral("1.5"));
            Type(form.Edit3, QStringLiteral("-2e1"));
            QTest::mouseClick(form.Button1, Qt::LeftButton);
            return dialog.result();
        });
        QVERIFY(form.Execute(XYZCommand(command)));
        QCOMPARE(opened, (QStringList {caption, "0", "0", "0"}));
        QVERIFY(!form.isVisible());
        QCOMPARE(form.Model().ValueX, 1.5);
        QCOMPARE(form.Model().ValueY, 0.0);
        QCOMPARE(form.Model().ValueZ, -20.0);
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
        TXYZForm form(prompt);
        // The previous use was accepted; its result must not stand.
        prompt.Dialogs.push_back([&](QDialog &) {
            form.Button1->click();
            return 1;
        });
        QVERIFY(form.Execute(XYZCommand::Scale));
        prompt.Dialogs.push_back([&](QDialog &dialog) {
            dialog.show();
            Type(form.Edit2, QStringLiteral("7"));
            if (closeBox)
                dialog.close();
            else
                QTest::mouseClick(form.Button2, Qt::LeftButton);
            return dialog.result();
        });
        QVERIFY(!form.Execute(XYZCommand::Scale));
        QCOMPARE(form.Model().ValueY, 0.0);
        QVERIFY(!form.isVisible());
    }

    void xyzFormIgnoresEnterAndEscape()
    {
        ScriptedPrompt prompt;
        TXYZForm form(prompt);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QTest::keyClick(form.Edit1, Qt::Key_Return);
        QTest::keyClick(form.Edit1, Qt::Key_Escape);
        QVERIFY(form.isVisible());
        QVERIFY(prompt.Messages.isEmpty());
    }

    void xyzFormReportsOverflowAndKeepsTheValue()
    {
        ScriptedPrompt prompt;
        TXYZForm form(prompt);
        form.FormShow();
        Type(form.Edit1, QStringLiteral("25"));
        QCOMPARE(form.Model().ValueX, 25.0);
        form.Edit1->setText(QStringLiteral("2e38"));
        QCOMPARE(prompt.Messages.size(), 1);
        QCOMPARE(prompt.LastText(), QStringLiteral("Floating point overflow."));
        QCOMPARE(prompt.Messages.last().Icon, MessageIcon::Error);
        QCOMPARE(form.Model().ValueX, 25.0);
        // Malformed text is no error.
        Type(form.Edit2, QStringLiteral("12,5"));
        QCOMPARE(prompt.Messages.size(), 1);
    }

    void mirrorFormHasItsLayout()
    {
        ScriptedPrompt prompt;
        TMirrorForm form(prompt);
        QCOMPARE(form.objectName(), QStringLiteral("MirrorForm"));
        QCOMPARE(form.windowTitle(), QStringLiteral("Mirror VUE"));
        QCOMPARE(form.size(), QSize(356, 105));
        QCOMPARE(Find<QFrame>(form, "Panel1")->geometry(), QRect(8, 8, 257, 89));
        auto *y = Find<QCheckBox>(form, "Y");
        QCOMPARE(y->text(), QStringLiteral("Mirror Y Coordinates (Flip)"));
        QCOMPARE(y->geometry(), QRect(16, 32, 233, 17));
        QCOMPARE(Find<QPushButton>(form, "OKb")->geometry(), QRect(280, 8, 75, 25));
        QCOMPARE(Find<QPushButton>(form, "Cancel")->geometry(), QRect(280, 36, 75, 25));
    }

    void mirrorFormOpensClearAndReportsTheBoxes()
    {
        ScriptedPrompt prompt;
        TMirrorForm form(prompt);
        form.X->setChecked(true); // left over from a previous use
        bool openedClear = false;
        prompt.Dialogs.push_back([&](QDialog &dialog) {
            dialog.show();
            openedClear = !form.X->isChecked() && !form.Y->isChecked() && !form.Z->isChecked();
            QTest::mouseClick(form.Z, Qt::LeftButton);
            QTest::mouseClick(form.OKb, Qt::LeftButton);
            return dialog.result();
        });
        QVERIFY(form.Execute());
        QVERIFY(openedClear);
        QVERIFY(!form.Model().X && !form.Model().Y && form.Model().Z);

        prompt.Dialogs.push_back([&](QDialog &dialog) {
            form.X->setChecked(true);
            dialog.close();
            return dialog.result();
        });
        QVERIFY(!form.Execute());
    }
};

QTEST_MAIN(tst_TransformDialogs)
#include "tst_TransformDialogs.moc"
