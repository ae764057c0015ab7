#include "exchange/ui/VueExportDialog.h"

#include "document/PathDocument.h"
#include "exchange/VueWriter.h"

#include "ScriptedPrompt.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace kinora;

namespace {

PathDocument oneVertex(const QString &fileName)
{
    PathDocument document;
    PathVertex v;
    v.x = 10;
    v.y = 2;
    v.z = -5;
    v.scale = 1;
    v.steps = 100;
    document.append(v);
    document.fileName = fileName;
    return document;
}

QByteArray contents(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return file.readAll();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The dialog as the user fills it: the fields, then OK.
std::function<int(QDialog &)> fillAndOk(VueExportDialog &form, const QString &name,
                                        const QString &decimals = QString())
{
    return [&form, name, decimals](QDialog &dialog) {
        dialog.show();
        form.edit1->setText(name);
        if (!decimals.isEmpty()) {
            form.spinEdit1->setFocus();
            form.spinEdit1->selectAll();
            QTest::keyClicks(form.spinEdit1, decimals);
        }
        QTest::mouseClick(form.button1, Qt::LeftButton);
        return dialog.result();
    };
}

} // namespace

class TstVueExportDialog : public QObject
{
    Q_OBJECT

private slots:
    void layout()
    {
        ScriptedPrompt prompt;
        VueExportDialog form(prompt);
        QCOMPARE(form.objectName(), QStringLiteral("Form2"));
        QCOMPARE(form.windowTitle(), QStringLiteral("Export As VUE"));
        QCOMPARE(form.size(), QSize(401, 130));
        QCOMPARE(form.spinEdit1->minimum(), 0);
        QCOMPARE(form.spinEdit1->maximum(), 20);
        QCOMPARE(form.spinEdit1->value(), 5);
        const char *names[] = {"Edit1", "Edit2", "Edit3", "Edit4"};
        for (const char *name : names)
            QVERIFY(form.findChild<QLineEdit *>(name));
        QVERIFY(form.findChild<QToolButton *>("SpeedButton1"));
        QCOMPARE(form.findChild<QPushButton *>("Button1")->text(), QStringLiteral("OK"));
        QCOMPARE(form.findChild<QPushButton *>("Button2")->text(), QStringLiteral("Cancel"));
        QStringList captions;
        for (int i = 1; i <= 5; ++i)
            captions << form.findChild<QLabel *>(QStringLiteral("Label%1").arg(i))->text();
        QCOMPARE(captions,
                 (QStringList {"3DO Name", "VUE Filename", "Author", "E-Mail Address",
                               "Decimal Positions:"}));
        // Every control lies inside the client area.
        for (QWidget *child : form.findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            QVERIFY2(QRect(0, 0, 401, 130).contains(child->geometry()),
                     qPrintable(child->objectName()));
    }

    void objectNameWarning_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("blank");
        QTest::addColumn<bool>("tooLong");
        QTest::newRow("plain") << "ship" << false << false;
        QTest::newRow("empty") << "" << false << false;
        QTest::newRow("blank") << "my ship" << true << false;
        QTest::newRow("29 characters") << QString(29, QLatin1Char('a')) << false << false;
        QTest::newRow("30 characters") << QString(30, QLatin1Char('a')) << false << true;
        // Written as two bytes each where the 8-bit text is UTF-8, as on Linux.
        const QString eAcute = QString::fromUtf8("\u00e9");
        QTest::newRow("15 accented characters")
            << QString(15, eAcute[0]) << false << (eAcute.toLocal8Bit().size() == 2);
        QTest::newRow("both") << QString(15, QLatin1Char('a')) + " " + QString(15, 'b') << true
                              << true;
    }
    void objectNameWarning()
    {
        QFETCH(QString, name);
        QFETCH(bool, blank);
        QFETCH(bool, tooLong);
        ScriptedPrompt prompt;
        VueExportDialog form(prompt);
        form.edit1->setText(name);
        const QString warning = form.nameWarning->text();
        QCOMPARE(warning, kinora::objectNameWarning(name));
        QCOMPARE(warning.contains(QStringLiteral("first blank")), blank);
        QCOMPARE(warning.contains(QStringLiteral("29 characters")), tooLong);
    }

    void okWritesTheScriptAndKeepsTheFields()
    {
        QTemporaryDir dir;
        ScriptedPrompt prompt;
        VueExportDialog form(prompt);
        const PathDocument document = oneVertex(dir.filePath(QStringLiteral("ship.knr")));
        const QString target = dir.filePath(QStringLiteral("ship.VUE"));
        form.edit3->setText(QStringLiteral("Ann"));
        prompt.dialogs.push_back(fillAndOk(form, QStringLiteral("ship")));
        form.mnuFileExportClick(document);
        QCOMPARE(form.edit2->text(), target);
        QVERIFY(!form.isVisible());
        QVERIFY(prompt.messages.isEmpty());
        const QByteArray script = contents(target);
        QVERIFY(script.startsWith("vue 1\r\n"));
        QVERIFY(script.contains("  Author: Ann\r\n"));
        QVERIFY(script.endsWith("\r\ntransform \"ship\" 1.00000 0.00000 -0.00000 0.00000 1.00000 "
                                "0.00000 0.00000 -0.00000 1.00000 10.00000 -5.00000 2.00000\r\n"));

        // The next use opens with the fields as they were.
        bool kept = false;
        prompt.dialogs.push_back([&](QDialog &) {
            kept = form.edit1->text() == QLatin1String("ship")
                && form.edit3->text() == QLatin1String("Ann");
            form.button2->click();
            return 0;
        });
        form.mnuFileExportClick(document);
        QVERIFY(kept);
    }

    void decimalsAreBroughtIntoRange()
    {
        QTemporaryDir dir;
        ScriptedPrompt prompt;
        VueExportDialog form(prompt);
        const PathDocument document = oneVertex(dir.filePath(QStringLiteral("a.knr")));
        prompt.dialogs.push_back(fillAndOk(form, QStringLiteral("a"), QStringLiteral("25")));
        form.mnuFileExportClick(document);
        QCOMPARE(form.spinEdit1->value(), 20);
        QVERIFY(
            contents(dir.filePath(QStringLiteral("a.VUE"))).contains(" 10.00000000000000000000 "));
    }

    void overwriteQuestion_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("replaced");
        QTest::newRow("Yes") << int(MessageAnswer::Yes) << true;
        QTest::newRow("No") << int(MessageAnswer::No) << false;
        QTest::newRow("Cancel") << int(MessageAnswer::Cancel) << false;
    }
    void overwriteQuestion()
    {
        QFETCH(int, answer);
        QFETCH(bool, replaced);
        QTemporaryDir dir;
        ScriptedPrompt prompt;
        VueExportDialog form(prompt);
        const PathDocument document = oneVertex(dir.filePath(QStringLiteral("p.knr")));
        const QString target = dir.filePath(QStringLiteral("p.VUE"));
        writeFile(target, "old");
        prompt.answers = {MessageAnswer(answer)};
        prompt.dialogs.push_back(fillAndOk(form, QStringLiteral("p")));
        form.mnuFileExportClick(document);
        QCOMPARE(prompt.messages.size(), 1);
        QCOMPARE(prompt.messages[0].caption, QStringLiteral("Kinora"));
        QCOMPARE(prompt.messages[0].text, target + QStringLiteral(" already exists?"));
        QCOMPARE(prompt.messages[0].icon, MessageIcon::Warning);
        QCOMPARE(prompt.messages[0].buttons, MessageButtons::YesNoCancel);
        QVERIFY(!form.isVisible());
        QCOMPARE(contents(target).startsWith("vue 1"), replaced);
        if (!replaced)
            QCOMPARE(contents(target), QByteArray("old"));
    }

    void emptyPathIsRefusedBeforeTheQuestion()
    {
        QTemporaryDir dir;
        ScriptedPrompt prompt;
        VueExportDialog form(prompt);
        PathDocument document;
        document.fileName = dir.filePath(QStringLiteral("e.knr"));
        const QString target = dir.filePath(QStringLiteral("e.VUE"));
        writeFile(target, "old");
        prompt.dialogs.push_back(fillAndOk(form, QStringLiteral("e")));
        form.mnuFileExportClick(document);
        QCOMPARE(prompt.messages.size(), 1);
        QCOMPARE(prompt.lastText(), QString::fromLatin1(NoVerticesToExport));
        QCOMPARE(prompt.messages[0].icon, MessageIcon::None);
        QCOMPARE(prompt.messages[0].buttons, MessageButtons::Ok);
        QCOMPARE(contents(target), QByteArray("old"));
    }

    void failedWriteIsReportedAndLeavesNothing()
    {
        QTemporaryDir dir;
        ScriptedPrompt prompt;
        VueExportDialog form(prompt);
        const PathDocument document = oneVertex(QStringLiteral("Untitled.knr"));
        const QString target = dir.filePath(QStringLiteral("missing/x.VUE"));
        prompt.dialogs.push_back([&](QDialog &) {
            form.edit2->setText(target);
            form.button1->click();
            return 1;
        });
        form.mnuFileExportClick(document);
        QCOMPARE(prompt.messages.size(), 1);
        QCOMPARE(prompt.messages[0].icon, MessageIcon::Error);
        QVERIFY(prompt.lastText().endsWith(QLatin1Char('.')));
        QVERIFY(!QFile::exists(target));
    }

    void untitledDocumentExportsToUntitledVue()
    {
        ScriptedPrompt prompt;
        VueExportDialog form(prompt);
        const PathDocument document = oneVertex(QStringLiteral("Untitled.knr"));
        prompt.dialogs.push_back([&](QDialog &) {
            form.button2->click();
            return 0;
        });
        form.mnuFileExportClick(document);
        QCOMPARE(form.edit2->text(), QStringLiteral("Untitled.VUE"));
    }

    void browseStartsAtTheFieldAndTakesTheChoice()
    {
        ScriptedPrompt prompt;
        VueExportDialog form(prompt);
        form.edit2->setText(QStringLiteral("/tmp/a.VUE"));
        prompt.fileNames = {QStringLiteral("/tmp/b.vue"), std::nullopt};
        QTest::mouseClick(form.speedButton1, Qt::LeftButton);
        QCOMPARE(prompt.initialNames.value(0), QStringLiteral("/tmp/a.VUE"));
        QCOMPARE(prompt.openFilters.value(0),
                 QStringLiteral("3DStudio VUE Animation Script|*.vue"));
        QCOMPARE(form.edit2->text(), QStringLiteral("/tmp/b.vue"));
        QTest::mouseClick(form.speedButton1, Qt::LeftButton);
        QCOMPARE(form.edit2->text(), QStringLiteral("/tmp/b.vue"));
    }
};

QTEST_MAIN(TstVueExportDialog)
#include "tst_VueExportDialog.moc"
