/*
 * Tests the export of a path as a VUE script, from the dialog's fields to the bytes on disk. The
 * work has two stages: ask() runs the dialog and returns a request, or nothing on cancel, and
 * writeVueScript() then puts its questions and writes the file. FakePrompt stands for the user
 * throughout: a test queues a function for each dialog and the answers to give before it starts
 * the export, and afterwards reads the messages that were recorded. The VueExportFields object
 * outlives a single dialog and carries the field contents and the last export folder to the next
 * one.
 */
#include "ui/exchange/VueExportCommand.h"
#include "ui/exchange/VueExportDialog.h"

#include "common/Error.h"
#include "document/FrameSampler.h"
#include "document/PathDocument.h"
#include "exchange/VueWriter.h"

#include "support/DialogLayout.h"
#include "support/FakePrompt.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace kinora;

namespace {

// Builds the smallest path that can be exported. Its three coordinates all differ, so a swapped
// axis shows in the script, and its file name is what the dialog derives its proposed target from.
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

// Returns a marker for a file that cannot be opened, so that a missing script is told apart from
// an empty one in a failed comparison.
QByteArray contents(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return file.readAll();
}

// QVERIFY leaves only the function it stands in, so after a failure here the calling test still
// runs on, although it is recorded as failed.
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
    // The function runs later, when the dialog is opened, so the texts are captured by value. The
    // form is captured by reference and must still exist at that time.
    return [&form, name, decimals](QDialog &dialog) {
        dialog.show();
        form.findChild<QLineEdit *>("objectNameEdit")->setText(name);
        if (!decimals.isEmpty()) {
            form.findChild<QSpinBox *>("decimalsSpinBox")->setFocus();
            form.findChild<QSpinBox *>("decimalsSpinBox")->selectAll();
            // Typed key by key, not set with setValue(), so that the spin box's own handling of
            // the input takes part in the test.
            QTest::keyClicks(form.findChild<QSpinBox *>("decimalsSpinBox"), decimals);
        }
        QTest::mouseClick(form.findChild<QPushButton *>("okButton"), Qt::LeftButton);
        return dialog.result();
    };
}

// The export command as a document window runs it: the dialog's request, then the script
// written, whose folder the fields keep.
std::optional<VueExportResult> runExport(VueExportDialog &form, FakePrompt &prompt,
                                         const PathDocument &document, VueExportFields &fields)
{
    const std::optional<VueExportRequest> request = form.ask(document);
    // A cancelled dialog ends here, before anything is asked about the file or written.
    if (!request)
        return std::nullopt;
    std::optional<VueExportResult> result = writeVueScript(prompt, &form, document, *request);
    // Only a script that was written moves the remembered folder. A refusal, a declined question
    // or a failure leaves the earlier one in place.
    if (result)
        fields.folder = QFileInfo(result->path).absolutePath();
    return result;
}

} // namespace

// Each test makes its own prompt, fields and form, so nothing carries over between tests. The
// prompt and the fields are declared before the form that is given them, and so are destroyed
// after it.
class TstVueExportDialog : public QObject
{
    Q_OBJECT

private slots:
    void layout()
    {
        FakePrompt prompt;
        VueExportFields fields;
        VueExportDialog form(prompt, fields);
        QCOMPARE(form.objectName(), QStringLiteral("vueExportDialog"));
        QCOMPARE(form.windowTitle(), QStringLiteral("Export As VUE"));
        // The designed 401 × 154, three pixels taller for two whole lines of the name warning.
        QCOMPARE(form.size(), QSize(401, 157));
        // The range and the default that the later tests rely on: typed decimals end at 20 at
        // most, and an untouched box gives the five decimals seen in the script.
        QCOMPARE(form.findChild<QSpinBox *>("decimalsSpinBox")->minimum(), 0);
        QCOMPARE(form.findChild<QSpinBox *>("decimalsSpinBox")->maximum(), 20);
        QCOMPARE(form.findChild<QSpinBox *>("decimalsSpinBox")->value(), 5);
        const char *names[] = {"objectNameEdit", "fileNameEdit", "authorEdit", "eMailEdit"};
        for (const char *name : names)
            QVERIFY(form.findChild<QLineEdit *>(name));
        QVERIFY(form.findChild<QToolButton *>("browseButton"));
        QCOMPARE(form.findChild<QPushButton *>("okButton")->text(), QStringLiteral("OK"));
        QCOMPARE(form.findChild<QPushButton *>("cancelButton")->text(), QStringLiteral("Cancel"));
        QStringList captions;
        for (const char *label :
             {"objectNameLabel", "fileNameLabel", "authorLabel", "eMailLabel", "decimalsLabel"})
            captions << form.findChild<QLabel *>(QLatin1String(label))->text();
        QCOMPARE(captions,
                 (QStringList {"3DO Name", "VUE Filename", "Author", "E-Mail Address",
                               "Decimal Positions:"}));
    }

    // Each control shown lies inside the dialog and clear of every other, as the dialog opens,
    // with a warning beside the name and with the path check's offer below the fields (which
    // once covered "Write each joint once").
    void everyControlIsShownWhole()
    {
        FakePrompt prompt;
        VueExportFields fields;
        VueExportDialog form(prompt, fields);
        // Checked four times, once for each state that shows or hides a control: as opened, with
        // the name warning, with the offer added, and with the offer taken away again.
        QVERIFY(test::laidOutWhole(form));
        // Making room for the controls must not change the size the dialog opens with.
        QCOMPARE(form.size(), QSize(401, 157));

        form.findChild<QLineEdit *>("objectNameEdit")
            ->setText(QStringLiteral("a name with blanks"));
        QVERIFY(!form.findChild<QLabel *>("nameWarning")->text().isEmpty());
        QVERIFY(test::laidOutWhole(form));

        form.setCheckOffer([](const VueExportOptions &) { return QStringLiteral("2 problems"); },
                           [] {});
        // The form itself is never shown here, so isVisible() would be false for every child.
        // isVisibleTo() tells whether the label would appear once the form does.
        QVERIFY(form.findChild<QLabel *>("checkOffer")->isVisibleTo(&form));
        QVERIFY(test::laidOutWhole(form));
        // Null functions withdraw the offer, and the layout has to close up again without leaving
        // controls overlapping.
        form.setCheckOffer(nullptr, nullptr);
        QVERIFY(test::laidOutWhole(form));
    }

    // The warning follows the one rule of names (tested with it): empty, a blank, a quotation mark
    // or a control character, more than 29 bytes in the 8-bit text.
    void objectNameWarning_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("warning");
        QTest::newRow("plain") << "ship"
                               << "";
        // The longest name without a warning. Together with the row of 30 characters below it pins
        // the limit from both sides.
        QTest::newRow("29 characters") << QString(29, QLatin1Char('a')) << "";
        QTest::newRow("empty") << ""
                               << "Name: it is empty.";
        QTest::newRow("blank") << "my ship"
                               << "Name: it has a blank, where the game stops reading it.";
        QTest::newRow("quote") << "a\"b"
                               << "Name: it has a quotation mark.";
        QTest::newRow("30 characters") << QString(30, QLatin1Char('a'))
                                       << "Name: it has 30 bytes, more than the 29 the game reads.";
        // Written as UTF-8 on every system: two bytes each.
        QTest::newRow("15 accented characters")
            << QString(15, QChar(0x00e9))
            << QStringLiteral("Name: it has 30 bytes, more than the 29 the game reads.");
    }
    void objectNameWarning()
    {
        QFETCH(QString, name);
        QFETCH(QString, warning);
        FakePrompt prompt;
        VueExportFields fields;
        VueExportDialog form(prompt, fields);
        // Typed over another name: the warning follows the field.
        auto *edit = form.findChild<QLineEdit *>("objectNameEdit");
        // Starts from a name that has a warning of its own. A plain name must then clear it, and
        // the empty name is a real change of the text; setting an empty field to empty would send
        // no signal.
        edit->setText(QStringLiteral("a b"));
        edit->setText(name);
        QCOMPARE(form.findChild<QLabel *>("nameWarning")->text(), warning);
        // Qualified because this test has the same name as the function, and the member would be
        // found first. The label and the function have to give the same text.
        QCOMPARE(kinora::objectNameWarning(name), warning);
    }

    void okGivesTheScriptToWriteAndKeepsTheFields()
    {
        QTemporaryDir dir;
        FakePrompt prompt;
        VueExportFields fields;
        VueExportDialog form(prompt, fields);
        const PathDocument document = oneVertex(dir.filePath(QStringLiteral("ship.knr")));
        // The target is derived from the document: same folder, same base name, with the extension
        // VUE in place of knr.
        const QString target = dir.filePath(QStringLiteral("ship.VUE"));
        form.findChild<QLineEdit *>("authorEdit")->setText(QStringLiteral("Ann"));
        // OK gives what to write; the dialog writes nothing itself.
        prompt.dialogs.push_back(fillAndOk(form, QStringLiteral("ship")));
        const std::optional<VueExportRequest> request = form.ask(document);
        QVERIFY(request);
        // The path comes back with the separators of the platform, so the expected path has to be
        // converted before they are compared.
        QCOMPARE(request->path, QDir::toNativeSeparators(target));
        QCOMPARE(request->options.objectName, QStringLiteral("ship"));
        QCOMPARE(request->options.author, QStringLiteral("Ann"));
        QVERIFY(!QFileInfo::exists(target));
        prompt.dialogs.push_back(fillAndOk(form, QStringLiteral("ship")));
        // The same fields are now taken through both stages, and this time the file must exist
        // with the contents checked below.
        runExport(form, prompt, document, fields);
        QCOMPARE(form.findChild<QLineEdit *>("fileNameEdit")->text(),
                 QDir::toNativeSeparators(target));
        QVERIFY(!form.isVisible());
        QVERIFY(prompt.messages.isEmpty());
        const QByteArray script = contents(target);
        QVERIFY(script.startsWith("vue 1\r\n"));
        QVERIFY(script.contains("  Author: Ann\r\n"));
        // The line holds the name, nine matrix values and the position. The position is written as
        // x, z, y: the vertex at x 10, y 2, z -5 gives 10.00000 -5.00000 2.00000. The signs of the
        // zeros are part of the expected text.
        QVERIFY(script.endsWith("\r\ntransform \"ship\" 1.00000 0.00000 -0.00000 0.00000 1.00000 "
                                "0.00000 0.00000 -0.00000 1.00000 10.00000 -5.00000 2.00000\r\n"));

        // The next use opens with the fields as they were.
        bool kept = false;
        // The comparison is stored in a flag and checked outside, because QVERIFY returns without
        // a value and cannot be used in a function that returns an int.
        prompt.dialogs.push_back([&](QDialog &) {
            kept = form.findChild<QLineEdit *>("objectNameEdit")->text() == QLatin1String("ship")
                && form.findChild<QLineEdit *>("authorEdit")->text() == QLatin1String("Ann");
            form.findChild<QPushButton *>("cancelButton")->click();
            return 0;
        });
        runExport(form, prompt, document, fields);
        QVERIFY(kept);
        // So does a dialog made anew over the same fields, as the next export makes one.
        VueExportDialog next(prompt, fields);
        QCOMPARE(next.options().objectName, QStringLiteral("ship"));
        QCOMPARE(next.options().author, QStringLiteral("Ann"));
    }

    // Follows one offer through the life of a dialog: it appears, changes with the fields,
    // disappears, comes back, is taken up, and is gone at the next export.
    void theCheckOfferFollowsTheFieldsItDependsOn()
    {
        QTemporaryDir dir;
        FakePrompt prompt;
        VueExportFields fields;
        VueExportDialog form(prompt, fields);
        const PathDocument document = oneVertex(dir.filePath(QStringLiteral("ship.knr")));
        form.findChild<QLineEdit *>("objectNameEdit")->setText(QStringLiteral("ship"));
        // A finding that depends on the name and on the way joints are written, as the path
        // check's does; it is asked with the fields as they stand.
        QList<VueExportOptions> asked;
        const auto finding = [&asked](const VueExportOptions &o) {
            asked.append(o);
            // A blank in the name counts 1 and joints not written once count 2, so each
            // combination of the two fields has a total of its own: 0, 1, 2 or 3.
            const int problems
                = (o.objectName.contains(QLatin1Char(' ')) ? 1 : 0) + (o.jointsOnce ? 0 : 2);
            // An empty text means that there is nothing to offer, and the dialog then hides the
            // label and the button.
            return problems == 0 ? QString() : QStringLiteral("%1 problems").arg(problems);
        };
        int shown = 0;
        form.setCheckOffer(finding, [&] { ++shown; });
        // The finding is asked as soon as it is set, before the dialog opens: "ship" has no blank
        // and the joints box is not ticked, which makes 2.
        QCOMPARE(form.checkOfferText(), QStringLiteral("2 problems"));

        QStringList seen;
        prompt.dialogs.push_back([&](QDialog &dialog) {
            auto *name = form.findChild<QLineEdit *>("objectNameEdit");
            auto *joints = form.findChild<QCheckBox *>("jointsOnceCheck");
            auto *offer = form.findChild<QLabel *>("checkOffer");
            auto *button = form.findChild<QPushButton *>("checkPathButton");
            const auto look = [&] {
                // Records the offer only if the label and the button are both visible, and a dash
                // otherwise, so that one shown without the other fails the comparison.
                seen << (offer->isVisible() && button->isVisible() ? offer->text()
                                                                   : QStringLiteral("-"));
            };
            look();
            name->setFocus();
            // Typed at the end of the name, giving "ship one". The blank adds 1 to the 2 for the
            // joints, so the offer goes to 3 problems.
            QTest::keyClicks(name, QStringLiteral(" one"));
            look();
            // Ticks the box and takes away the 2 for the joints, leaving 1 for the blank.
            // Restoring the name next brings the total to 0, and unticking the box brings it back
            // to 2.
            joints->click();
            look();
            name->setText(QStringLiteral("ship"));
            look(); // nothing left to offer
            joints->click();
            look();
            button->click();
            return dialog.result();
        });
        // Taking up the offer counts as no export: the result is empty, as it is after a cancel.
        QVERIFY(!runExport(form, prompt, document, fields));
        QCOMPARE(seen,
                 (QStringList {QStringLiteral("2 problems"), QStringLiteral("3 problems"),
                               QStringLiteral("1 problems"), QStringLiteral("-"),
                               QStringLiteral("2 problems")}));
        // The last question has to reflect the fields as they stood when the button was pressed,
        // not an earlier state.
        QVERIFY(asked.last().objectName == QLatin1String("ship") && !asked.last().jointsOnce);
        // The button closed the dialog without writing, then asked for the list.
        QCOMPARE(shown, 1);
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("ship.VUE"))));

        // The offer held for that export only: the next one has none, whatever is typed.
        const qsizetype before = asked.size();
        prompt.dialogs.push_back([&](QDialog &dialog) {
            QTest::keyClicks(form.findChild<QLineEdit *>("objectNameEdit"), QStringLiteral(" x"));
            seen << form.checkOfferText();
            form.findChild<QPushButton *>("cancelButton")->click();
            return dialog.result();
        });
        runExport(form, prompt, document, fields);
        QCOMPARE(seen.last(), QString());
        // An unchanged count shows that the finding was not called again, which is stronger than
        // the offer merely staying empty.
        QCOMPARE(asked.size(), before);

        // A finding that cannot sample the path shows no offer; the export says why on OK.
        form.setCheckOffer([](const VueExportOptions &) -> QString { throw Error("bad leg"); },
                           [] {});
        QCOMPARE(form.checkOfferText(), QString());
        // The error thrown by the finding must stay inside the dialog: no offer, and no message to
        // the user at this point either.
        QVERIFY(prompt.messages.isEmpty());
        form.setCheckOffer(nullptr, nullptr);
    }

    void decimalsAreBroughtIntoRange()
    {
        QTemporaryDir dir;
        FakePrompt prompt;
        VueExportFields fields;
        VueExportDialog form(prompt, fields);
        const PathDocument document = oneVertex(dir.filePath(QStringLiteral("a.knr")));
        prompt.dialogs.push_back(fillAndOk(form, QStringLiteral("a"), QStringLiteral("25")));
        runExport(form, prompt, document, fields);
        // A typed 25 ends as 20, the maximum; it is not cut down to its first digit.
        QCOMPARE(form.findChild<QSpinBox *>("decimalsSpinBox")->value(), 20);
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
        FakePrompt prompt;
        VueExportFields fields;
        VueExportDialog form(prompt, fields);
        const PathDocument document = oneVertex(dir.filePath(QStringLiteral("p.knr")));
        const QString target = dir.filePath(QStringLiteral("p.VUE"));
        writeFile(target, "old");
        // The data row carries the answer as an int, so it is turned back into the enumeration
        // here.
        prompt.answers = {MessageAnswer(answer)};
        prompt.dialogs.push_back(fillAndOk(form, QStringLiteral("p")));
        runExport(form, prompt, document, fields);
        // Exactly one message: the question and nothing after it, whatever the answer was.
        QCOMPARE(prompt.messages.size(), 1);
        QCOMPARE(prompt.messages[0].caption, QStringLiteral("Kinora"));
        QCOMPARE(prompt.messages[0].text,
                 QDir::toNativeSeparators(target) + QStringLiteral(" already exists?"));
        QCOMPARE(prompt.messages[0].icon, MessageIcon::Warning);
        QCOMPARE(prompt.messages[0].buttons, MessageButtons::YesNoCancel);
        // The question is put after the dialog has closed, so No and Cancel end the export and do
        // not lead back to the fields.
        QVERIFY(!form.isVisible());
        QCOMPARE(contents(target).startsWith("vue 1"), replaced);
        // Declining must leave the existing file byte for byte as it was, not emptied by an early
        // open for writing.
        if (!replaced)
            QCOMPARE(contents(target), QByteArray("old"));
    }

    // A script beyond the size limit is written only when the user confirms it.
    void hugeScriptAsksBeforeWriting()
    {
        QTemporaryDir dir;
        FakePrompt prompt;
        VueExportFields fields;
        VueExportDialog form(prompt, fields);
        PathDocument document = oneVertex(dir.filePath(QStringLiteral("h.knr")));
        // Copied before the steps are raised, so only the first vertex gets the huge count. A
        // second vertex is needed to give the path a leg on which those steps count.
        PathVertex end = document.vertex(0);
        end.x += 100;
        // Two billion still fits in a 32-bit int, whose largest value is 2147483647. With far more
        // than one byte for each step, the script would be well over 1 GB.
        document.vertex(0).steps = 2000000000;
        document.append(end);
        const QString target = dir.filePath(QStringLiteral("h.VUE"));
        prompt.answers = {MessageAnswer::No};
        prompt.dialogs.push_back(fillAndOk(form, QStringLiteral("h")));
        runExport(form, prompt, document, fields);
        QCOMPARE(prompt.messages.size(), 1);
        QVERIFY(prompt.lastText().startsWith(QStringLiteral("The script would be about ")));
        QVERIFY(prompt.lastText().endsWith(QStringLiteral("more than 1 GB. Export it anyway?")));
        QCOMPARE(prompt.messages[0].buttons, MessageButtons::YesNo);
        QVERIFY(!QFileInfo::exists(target));

        // A script of normal size is written without the question.
        document.vertex(0).steps = 100;
        // The earlier question is cleared so that the count below speaks for the second export
        // alone. No answer is queued for it, because none should be needed.
        prompt.messages.clear();
        prompt.dialogs.push_back(fillAndOk(form, QStringLiteral("h")));
        runExport(form, prompt, document, fields);
        QCOMPARE(prompt.messages.size(), 0);
        QVERIFY(contents(target).startsWith("vue 1"));
    }

    // Sets up two reasons to stop, a path without vertices and a target that already exists, to
    // pin which one comes first.
    void emptyPathIsRefusedBeforeTheQuestion()
    {
        QTemporaryDir dir;
        FakePrompt prompt;
        VueExportFields fields;
        VueExportDialog form(prompt, fields);
        PathDocument document;
        document.fileName = dir.filePath(QStringLiteral("e.knr"));
        const QString target = dir.filePath(QStringLiteral("e.VUE"));
        writeFile(target, "old");
        prompt.dialogs.push_back(fillAndOk(form, QStringLiteral("e")));
        runExport(form, prompt, document, fields);
        // A single message with only an OK button shows that the refusal came alone: the user is
        // not asked to replace a file by a script that cannot be written.
        QCOMPARE(prompt.messages.size(), 1);
        QCOMPARE(prompt.lastText(), QString::fromLatin1(NoVerticesToExport));
        QCOMPARE(prompt.messages[0].icon, MessageIcon::None);
        QCOMPARE(prompt.messages[0].buttons, MessageButtons::Ok);
        QCOMPARE(contents(target), QByteArray("old"));
    }

    void failedWriteIsReportedAndLeavesNothing()
    {
        QTemporaryDir dir;
        FakePrompt prompt;
        VueExportFields fields;
        VueExportDialog form(prompt, fields);
        const PathDocument document = oneVertex(QStringLiteral("Untitled.knr"));
        // The folder in this path does not exist, so the file cannot be created, whoever runs the
        // test.
        const QString target = dir.filePath(QStringLiteral("missing/x.VUE"));
        // The name is set once the dialog is open, because ask() fills the field with its own
        // proposal for the document and would replace a name set earlier.
        prompt.dialogs.push_back([&](QDialog &) {
            form.findChild<QLineEdit *>("fileNameEdit")->setText(target);
            form.findChild<QPushButton *>("okButton")->click();
            return 1;
        });
        runExport(form, prompt, document, fields);
        QCOMPARE(prompt.messages.size(), 1);
        QCOMPARE(prompt.messages[0].icon, MessageIcon::Error);
        QVERIFY(prompt.lastText().endsWith(QLatin1Char('.')));
        // Neither the file nor a part of it may remain after the failure.
        QVERIFY(!QFile::exists(target));
    }

    // Walks through the places a proposal can come from, in one sequence with shared fields: the
    // home folder, the folder of the last export, the document's own folder, and the folder of an
    // archive. The order matters, since the second step depends on the export made just before it.
    void untitledDocumentIsProposedInTheLastExportFolder()
    {
        FakePrompt prompt;
        VueExportFields fields;
        VueExportDialog form(prompt, fields);
        auto *field = form.findChild<QLineEdit *>("fileNameEdit");
        const PathDocument document = oneVertex(QStringLiteral("Untitled.knr"));
        prompt.dialogs.push_back([&](QDialog &) {
            form.findChild<QPushButton *>("cancelButton")->click();
            return 0;
        });
        // Cancelled on purpose: the proposal is made on opening, so the field can be read
        // afterwards without writing anything to the home folder.
        QVERIFY(!runExport(form, prompt, document, fields));
        // Before any export: the home folder, never the working folder.
        QCOMPARE(field->text(), QDir::toNativeSeparators(QDir::home().filePath("Untitled.VUE")));

        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("first.vue"));
        prompt.dialogs.push_back([&](QDialog &) {
            field->setText(target);
            form.findChild<QPushButton *>("okButton")->click();
            return 1;
        });
        const std::optional<VueExportResult> result = runExport(form, prompt, document, fields);
        QVERIFY(QFile::exists(target));
        QVERIFY(result);
        // A name given by the user is kept as typed, with its lower-case extension, and is not
        // changed to VUE.
        QCOMPARE(result->path, target);
        // The frame count reported has to agree with the sampler run over the same vertices.
        QCOMPARE(result->frames, FrameSampler(document.vertexList()).frameCount());

        prompt.dialogs.push_back([&](QDialog &) {
            form.findChild<QPushButton *>("cancelButton")->click();
            return 0;
        });
        runExport(form, prompt, document, fields);
        // Only the folder of the last export is remembered. The file name comes from the document
        // again, so the proposal is Untitled.VUE and not first.vue.
        QCOMPARE(QDir::fromNativeSeparators(field->text()), dir.filePath("Untitled.VUE"));

        // A document with a file of its own: the script goes next to it.
        const PathDocument saved = oneVertex(dir.filePath(QStringLiteral("path.knr")));
        prompt.dialogs.push_back([&](QDialog &) {
            form.findChild<QPushButton *>("cancelButton")->click();
            return 0;
        });
        runExport(form, prompt, saved, fields);
        QCOMPARE(QDir::fromNativeSeparators(field->text()), dir.filePath("path.VUE"));

        // Read from an entry of an archive: beside the archive, never inside it.
        const QString archive = dir.filePath(QStringLiteral("TEST.GOB"));
        // The archive is written as a real file, so the entry's path below runs through a file and
        // not through a folder. It is closed before the dialog opens, so the bytes are on disk by
        // then.
        QFile gob(archive);
        QVERIFY(gob.open(QIODevice::WriteOnly));
        gob.write("GOB\x0a");
        gob.close();
        const PathDocument entry = oneVertex(archive + QStringLiteral("/MULTI.VUE"));
        prompt.dialogs.push_back([&](QDialog &) {
            form.findChild<QPushButton *>("cancelButton")->click();
            return 0;
        });
        runExport(form, prompt, entry, fields);
        // The entry's own name is kept, while the archive's name drops out of the path:
        // TEST.GOB/MULTI.VUE is proposed as MULTI.VUE in the folder that holds TEST.GOB.
        QCOMPARE(QDir::fromNativeSeparators(field->text()), dir.filePath("MULTI.VUE"));
    }

    void browseStartsAtTheFieldAndTakesTheChoice()
    {
        FakePrompt prompt;
        VueExportFields fields;
        VueExportDialog form(prompt, fields);
        form.findChild<QLineEdit *>("fileNameEdit")->setText(QStringLiteral("/tmp/a.VUE"));
        // Two replies for two clicks: a chosen file first, then no value, which stands for a
        // cancelled file dialog.
        prompt.fileNames = {QStringLiteral("/tmp/b.vue"), std::nullopt};
        QTest::mouseClick(form.findChild<QToolButton *>("browseButton"), Qt::LeftButton);
        // The file dialog has to start from what the field holds at that moment. Using value(0)
        // gives an empty entry, and so a plain failure, if no file dialog was opened.
        QCOMPARE(prompt.fileDialogs.value(0).initialName, QStringLiteral("/tmp/a.VUE"));
        QCOMPARE(prompt.fileDialogs.value(0).filter,
                 QStringLiteral("3DStudio VUE Animation Script|*.vue"));
        QCOMPARE(form.findChild<QLineEdit *>("fileNameEdit")->text(),
                 QDir::toNativeSeparators(QStringLiteral("/tmp/b.vue")));
        // The second click is the cancelled one, and the field must keep the earlier choice and
        // not be emptied.
        QTest::mouseClick(form.findChild<QToolButton *>("browseButton"), Qt::LeftButton);
        QCOMPARE(form.findChild<QLineEdit *>("fileNameEdit")->text(),
                 QDir::toNativeSeparators(QStringLiteral("/tmp/b.vue")));
    }
};

// Gives this file a main() of its own, so it runs as a test program separate from the other tests.
QTEST_MAIN(TstVueExportDialog)
#include "tst_VueExportDialog.moc"
