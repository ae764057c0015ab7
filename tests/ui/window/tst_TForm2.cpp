/*
 * Checks the VUE export dialog from its opening to the file on disk. An export test queues a
 * callback in the scripted prompt and then calls mnuFileExportClick. The callback gets the dialog
 * in place of a user, fills fields and presses a button; afterwards the test reads the form, the
 * recorded messages and the target file. Callbacks and answers have to be queued before that call,
 * because it uses them up before it returns. The layout, name warning and browse tests work on the
 * form directly, without a dialog callback.
 */
#include "exchange/ui/TForm2.h"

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

// X, Y and Z all differ, so an axis written in the wrong place shows up in the script. X 10, Y 2,
// Z -5 are expected there in the order 10, -5, 2, and Scale 1 leaves ones on the matrix diagonal.
PathDocument OneVertex(const QString &fileName)
{
    PathDocument document;
    TVUEVertex v;
    v.X = 10;
    v.Y = 2;
    v.Z = -5;
    v.Scale = 1;
    v.Steps = 100;
    document.Append(v);
    document.FileName = fileName;
    return document;
}

QByteArray Contents(const QString &path)
{
    QFile file(path);
    // The marker keeps a file that cannot be opened from passing for an empty one in a comparison.
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return file.readAll();
}

void WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The file is closed, and so flushed, when it goes out of scope, which puts the bytes on disk
    // before the export looks at the path.
    file.write(bytes);
}

// The dialog as the user fills it: the fields, then OK.
std::function<int(QDialog &)> FillAndOk(TForm2 &form, const QString &name,
                                        const QString &decimals = QString())
{
    // The callback runs after this function has returned, so name and decimals are copied into it.
    // The form is held by reference and must outlive the callback.
    return [&form, name, decimals](QDialog &dialog) {
        // Without this the form would never have been visible, and a later check that it is hidden
        // would prove nothing about OK closing it.
        dialog.show();
        form.Edit1->setText(name);
        // An empty string leaves the spin box at its present value. Otherwise the digits arrive as
        // key presses, because setValue would clamp the number at once and the handling of typed
        // text would go untested.
        if (!decimals.isEmpty()) {
            form.SpinEdit1->setFocus();
            form.SpinEdit1->selectAll();
            QTest::keyClicks(form.SpinEdit1, decimals);
        }
        QTest::mouseClick(form.Button1, Qt::LeftButton);
        return dialog.result();
    };
}

} // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// slot of the same name without that ending. Every test builds its own prompt and form, with the
// prompt first so that it is destroyed after the form that uses it.
class tst_TForm2 : public QObject
{
    Q_OBJECT

private slots:
    void layout()
    {
        ScriptedPrompt prompt;
        TForm2 form(prompt);
        QCOMPARE(form.objectName(), QStringLiteral("Form2"));
        QCOMPARE(form.windowTitle(), QStringLiteral("Export As VUE"));
        QCOMPARE(form.size(), QSize(401, 130));
        QCOMPARE(form.SpinEdit1->minimum(), 0);
        QCOMPARE(form.SpinEdit1->maximum(), 20);
        QCOMPARE(form.SpinEdit1->value(), 5);
        const char *names[] = {"Edit1", "Edit2", "Edit3", "Edit4"};
        // The controls are looked up by object name, so renaming one breaks this test even if the
        // window looks the same.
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

    // The blank and tooLong columns tell which parts the warning must contain. The limit lies
    // between the rows with 29 and 30 characters.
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
        // The length is counted in bytes of the local 8-bit text: 15 characters of two bytes make
        // 30, one over the limit of 29. In a one-byte encoding they make 15, so the expected value
        // is worked out at run time.
        QTest::newRow("15 accented characters")
            << QString(15, eAcute[0]) << false << (eAcute.toLocal8Bit().size() == 2);
        // 15 + 1 + 15 gives 31 characters with a blank among them, so a single text has to carry
        // both warnings.
        QTest::newRow("both") << QString(15, QLatin1Char('a')) + " " + QString(15, 'b') << true
                              << true;
    }
    void objectNameWarning()
    {
        QFETCH(QString, name);
        QFETCH(bool, blank);
        QFETCH(bool, tooLong);
        ScriptedPrompt prompt;
        TForm2 form(prompt);
        form.Edit1->setText(name);
        // Setting the name is enough to refresh the label; no export is started.
        const QString warning = form.NameWarning->text();
        QCOMPARE(warning, ObjectNameWarning(name));
        QCOMPARE(warning.contains(QStringLiteral("first blank")), blank);
        QCOMPARE(warning.contains(QStringLiteral("29 characters")), tooLong);
    }

    void okWritesTheScriptAndKeepsTheFields()
    {
        QTemporaryDir dir;
        ScriptedPrompt prompt;
        TForm2 form(prompt);
        const PathDocument document = OneVertex(dir.filePath(QStringLiteral("ship.knr")));
        const QString target = dir.filePath(QStringLiteral("ship.VUE"));
        form.Edit3->setText(QStringLiteral("Ann"));
        prompt.Dialogs.push_back(FillAndOk(form, QStringLiteral("ship")));
        form.mnuFileExportClick(document);
        // The callback never touches Edit2, so this name was derived from the document: same
        // directory and base name, with the extension replaced by VUE.
        QCOMPARE(form.Edit2->text(), target);
        QVERIFY(!form.isVisible());
        QVERIFY(prompt.Messages.isEmpty());
        const QByteArray script = Contents(target);
        QVERIFY(script.startsWith("vue 1\r\n"));
        QVERIFY(script.contains("  Author: Ann\r\n"));
        // The first nine numbers are the matrix and the last three the position. The minus signs
        // on some zeros are part of the expected text, so a change in how the matrix is computed
        // can fail here although the values are equal.
        QVERIFY(script.endsWith("\r\ntransform \"ship\" 1.00000 0.00000 -0.00000 0.00000 1.00000 "
                                "0.00000 0.00000 -0.00000 1.00000 10.00000 -5.00000 2.00000\r\n"));

        // The next use opens with the fields as they were.
        bool kept = false;
        prompt.Dialogs.push_back([&](QDialog &) {
            kept = form.Edit1->text() == QLatin1String("ship")
                && form.Edit3->text() == QLatin1String("Ann");
            // Cancel ends the second use before the script that now exists could raise the
            // overwrite question.
            form.Button2->click();
            return 0;
        });
        form.mnuFileExportClick(document);
        QVERIFY(kept);
    }

    void decimalsAreBroughtIntoRange()
    {
        QTemporaryDir dir;
        ScriptedPrompt prompt;
        TForm2 form(prompt);
        const PathDocument document = OneVertex(dir.filePath(QStringLiteral("a.knr")));
        prompt.Dialogs.push_back(FillAndOk(form, QStringLiteral("a"), QStringLiteral("25")));
        form.mnuFileExportClick(document);
        QCOMPARE(form.SpinEdit1->value(), 20);
        // The blanks on both sides pin the count of decimals to exactly 20; one digit more or less
        // would not match.
        QVERIFY(
            Contents(dir.filePath(QStringLiteral("a.VUE"))).contains(" 10.00000000000000000000 "));
    }

    void overwriteQuestion_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("replaced");
        // The answer travels as int, which needs no metatype declaration for the enum, and is cast
        // back in the test.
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
        TForm2 form(prompt);
        const PathDocument document = OneVertex(dir.filePath(QStringLiteral("p.knr")));
        const QString target = dir.filePath(QStringLiteral("p.VUE"));
        WriteFile(target, "old");
        prompt.Answers = {MessageAnswer(answer)};
        prompt.Dialogs.push_back(FillAndOk(form, QStringLiteral("p")));
        form.mnuFileExportClick(document);
        QCOMPARE(prompt.Messages.size(), 1);
        QCOMPARE(prompt.Messages[0].Caption, QStringLiteral("Kinora"));
        QCOMPARE(prompt.Messages[0].Text, target + QStringLiteral(" already exists?"));
        QCOMPARE(prompt.Messages[0].Icon, MessageIcon::Warning);
        QCOMPARE(prompt.Messages[0].Buttons, MessageButtons::YesNoCancel);
        QVERIFY(!form.isVisible());
        QCOMPARE(Contents(target).startsWith("vue 1"), replaced);
        // A file that was merely emptied would also lack the "vue 1" start, so the old bytes are
        // compared as well.
        if (!replaced)
            QCOMPARE(Contents(target), QByteArray("old"));
    }

    void emptyPathIsRefusedBeforeTheQuestion()
    {
        QTemporaryDir dir;
        ScriptedPrompt prompt;
        TForm2 form(prompt);
        PathDocument document;
        document.FileName = dir.filePath(QStringLiteral("e.knr"));
        const QString target = dir.filePath(QStringLiteral("e.VUE"));
        WriteFile(target, "old");
        prompt.Dialogs.push_back(FillAndOk(form, QStringLiteral("e")));
        form.mnuFileExportClick(document);
        // The target exists, yet there is just one message and it is the refusal, so the overwrite
        // question was not asked.
        QCOMPARE(prompt.Messages.size(), 1);
        QCOMPARE(prompt.LastText(), QString::fromLatin1(NoVerticesToExport));
        QCOMPARE(prompt.Messages[0].Icon, MessageIcon::None);
        QCOMPARE(prompt.Messages[0].Buttons, MessageButtons::Ok);
        QCOMPARE(Contents(target), QByteArray("old"));
    }

    void failedWriteIsReportedAndLeavesNothing()
    {
        QTemporaryDir dir;
        ScriptedPrompt prompt;
        TForm2 form(prompt);
        const PathDocument document = OneVertex(QStringLiteral("Untitled.knr"));
        const QString target = dir.filePath(QStringLiteral("missing/x.VUE"));
        prompt.Dialogs.push_back([&](QDialog &) {
            // The export fills Edit2 from the document name before the dialog runs, so the path
            // has to be set in here. Its directory does not exist and QFile does not create one,
            // which makes the write fail.
            form.Edit2->setText(target);
            form.Button1->click();
            return 1;
        });
        form.mnuFileExportClick(document);
        QCOMPARE(prompt.Messages.size(), 1);
        QCOMPARE(prompt.Messages[0].Icon, MessageIcon::Error);
        QVERIFY(prompt.LastText().endsWith(QLatin1Char('.')));
        QVERIFY(!QFile::exists(target));
    }

    void untitledDocumentExportsToUntitledVue()
    {
        ScriptedPrompt prompt;
        TForm2 form(prompt);
        const PathDocument document = OneVertex(QStringLiteral("Untitled.knr"));
        prompt.Dialogs.push_back([&](QDialog &) {
            // Cancel keeps the test from writing a relative file name into the working directory.
            form.Button2->click();
            return 0;
        });
        form.mnuFileExportClick(document);
        QCOMPARE(form.Edit2->text(), QStringLiteral("Untitled.VUE"));
    }

    void browseStartsAtTheFieldAndTakesTheChoice()
    {
        ScriptedPrompt prompt;
        TForm2 form(prompt);
        form.Edit2->setText(QStringLiteral("/tmp/a.VUE"));
        // The first click gets a file name; the second gets nullopt, which stands for a file
        // dialog left without a choice and must not change the field.
        prompt.FileNames = {QStringLiteral("/tmp/b.vue"), std::nullopt};
        QTest::mouseClick(form.SpeedButton1, Qt::LeftButton);
        QCOMPARE(prompt.InitialNames.value(0), QStringLiteral("/tmp/a.VUE"));
        QCOMPARE(prompt.OpenFilters.value(0),
                 QStringLiteral("3DStudio VUE Animation Script|*.vue"));
        QCOMPARE(form.Edit2->text(), QStringLiteral("/tmp/b.vue"));
        QTest::mouseClick(form.SpeedButton1, Qt::LeftButton);
        QCOMPARE(form.Edit2->text(), QStringLiteral("/tmp/b.vue"));
    }
};

// Supplies main with the QApplication that widgets need. The moc include after it is required
// because the Q_OBJECT class is declared in a .cpp.
QTEST_MAIN(tst_TForm2)
#include "tst_TForm2.moc"
