// The options each authoring dialog gives back, and their controls laid out inside them.
#include "ui/editing/MirrorDialog.h"
#include "ui/editing/PathCheckDialog.h"
#include "ui/editing/PathInfoDialog.h"
#include "ui/editing/RetimeDialog.h"
#include "ui/editing/SetHeightDialog.h"
#include "ui/editing/TransformValuesDialog.h"
#include "ui/settings/PreferencesDialog.h"

#include "support/DialogLayout.h"
#include "support/FakePrompt.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

using namespace kinora;

namespace {

// Ends the program with the control's name if it is not found, so callers can use the result
// without a check. The type has to match too: a control of that name but of another class counts
// as missing.
template<typename T> T *find(QWidget &dialog, const char *name)
{
    T *widget = dialog.findChild<T *>(QLatin1String(name));
    if (!widget)
        qFatal("no control %s", name);
    return widget;
}

// Types like a user, so that validators and edit signals take part, which setText() would partly
// pass by. Selecting everything first makes the text replace what the field holds.
void type(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

// True when every control shown lies inside the widget that holds it, all the way down, and the
// dialog's own controls overlap nothing (laidOutWhole); each fault is logged.
bool controlsInside(QDialog &dialog)
{
    bool inside = test::laidOutWhole(dialog);
    // Geometry is only settled once the dialog has been shown and the pending events have run;
    // read earlier, it could be that of a layout not yet applied.
    dialog.show();
    QCoreApplication::processEvents();
    for (QWidget *w : dialog.findChildren<QWidget *>()) {
        QWidget *parent = w->parentWidget();
        // Controls hidden on purpose are left out, and so are windows of their own, whose geometry
        // is in screen coordinates. Direct children of the dialog were already looked at by
        // laidOutWhole().
        if (!w->isVisibleTo(&dialog) || w->isWindow() || !parent || parent == &dialog)
            continue;
        // The contents of a scroll area may rightly be larger than its viewport. The last
        // condition covers them: their parent is the viewport, and its parent is the scroll area.
        if (parent->inherits("QAbstractSpinBox") || parent->inherits("QAbstractScrollArea")
            || parent->inherits("QComboBox")
            || (parent->parentWidget() != nullptr
                && parent->parentWidget()->inherits("QAbstractScrollArea")))
            continue; // the inner parts of a composite control
        // A widget's geometry is in its parent's coordinates, so it is compared with the parent's
        // rect(), which starts at 0, 0, and not with the parent's geometry.
        if (!parent->rect().contains(w->geometry())) {
            qWarning() << w->objectName() << w->geometry() << "lies outside" << parent->objectName()
                       << parent->rect();
            inside = false;
        }
    }
    // A label's text fits its width.
    for (QLabel *label : dialog.findChildren<QLabel *>())
        if (label->isVisibleTo(&dialog) && !label->wordWrap()
            && label->sizeHint().width() > label->width() + 1) {
            // One pixel over is let pass: a wanted width of 101 fits a label 100 wide, 102 does
            // not. Labels that wrap are left out, since they break into more lines instead.
            qWarning() << label->objectName() << label->text() << "is cut at" << label->width();
            inside = false;
        }
    // The dialog is left hidden, so a caller that wants to click or type in it afterwards has to
    // show it again.
    dialog.hide();
    return inside;
}

} // namespace

// Each lambda queued in FakePrompt plays the user while ask() has its dialog up, and what it
// returns becomes the dialog's result. The lambdas only note what they see, and the checks come
// after ask(): QVERIFY and QCOMPARE leave the function they stand in with a plain return, which a
// lambda giving back an int cannot do.
class TstAuthoringDialogs : public QObject
{
    Q_OBJECT

private slots:
    // -1 stands for Mirror; else a TransformKind.
    void transformOptions_data()
    {
        // In every row the remembered turn is the offered one, flipped if the box was clicked. The
        // orientation of the scope is the same value except for Translate, which turns nothing.
        QTest::addColumn<int>("command");
        QTest::addColumn<QList<int>>("selection");
        QTest::addColumn<bool>("offeredTurn");
        QTest::addColumn<bool>("clickTurn");
        QTest::addColumn<QString>("centreButton"); // clicked, if any
        QTest::addColumn<bool>("orientation"); // of the scope given back
        QTest::addColumn<int>("centre"); // -1: the transform's own
        QTest::addColumn<bool>("remembered");
        const QList<int> none;
        // The numbers skip 3, so the comparison with what comes back would notice a selection
        // treated as a range.
        const QList<int> three {1, 2, 4};
        const int own = -1;
        const int bounds = int(TransformCentre::PathBounds);
        const int selected = int(TransformCentre::SelectionBounds);
        const int origin = int(TransformCentre::Origin);
        QTest::newRow("mirror as offered")
            << -1 << none << true << false << "" << true << own << true;
        QTest::newRow("mirror plain") << -1 << none << true << true << "" << false << own << false;
        QTest::newRow("mirror about the path")
            << -1 << none << false << false << "pathCentreButton" << false << bounds << false;
        QTest::newRow("mirror of a selection about it")
            << -1 << three << true << false << "selectionCentreButton" << true << selected << true;
        QTest::newRow("rotate as offered")
            << int(TransformKind::Rotate) << none << true << false << "" << true << own << true;
        QTest::newRow("rotate about the origin")
            << int(TransformKind::Rotate) << none << false << false << "originButton" << false
            << origin << false;
        // Nothing is clicked here, yet the centre comes back as the selection's: Rotate with a
        // selection starts on that button, without one on its own centre.
        QTest::newRow("rotate a selection") << int(TransformKind::Rotate) << three << true << false
                                            << "" << true << selected << true;
        // The path's bounds are already Scale's own centre, so choosing them gives back no centre
        // at all, -1. The same button gives PathBounds for a mirror, whose own centre is the world
        // origin.
        QTest::newRow("scale a selection about the path")
            << int(TransformKind::Scale) << three << false << true << "pathCentreButton" << true
            << own << true;
        // A translation has neither centre nor orientation to give back, but the offered turn must
        // come back as true all the same, so that a move does not change what is remembered for
        // the other commands.
        QTest::newRow("translate a selection") << int(TransformKind::Translate) << three << true
                                               << false << "" << false << own << true;
    }
    void transformOptions()
    {
        QFETCH(int, command);
        QFETCH(QList<int>, selection);
        QFETCH(bool, offeredTurn);
        QFETCH(bool, clickTurn);
        QFETCH(QString, centreButton);
        QFETCH(bool, orientation);
        QFETCH(int, centre);
        QFETCH(bool, remembered);
        FakePrompt prompt;
        MirrorDialog mirror(prompt);
        TransformValuesDialog values(prompt);
        // Both dialogs are built and one is asked; the cast gives the two branches a common type.
        QDialog &dialog = command < 0 ? static_cast<QDialog &>(mirror) : values;
        TransformOffer offer;
        offer.turnWithPath = offeredTurn;
        // The whole path is expressed by leaving the optional empty, not by an empty list of
        // vertices.
        if (!selection.isEmpty())
            offer.selection = std::vector<int>(selection.begin(), selection.end());
        QString reach;
        bool inside = false;
        bool turnShown = false;
        bool selectionCentreOffered = false;
        prompt.dialogs.push_back([&](QDialog &shown) {
            inside = controlsInside(shown);
            // Needed again, because controlsInside() hides the dialog when it is done.
            shown.show();
            // Read before the first click, so these are the states that ask() set from the offer.
            turnShown = find<QCheckBox>(shown, "turnCheck")->isChecked();
            selectionCentreOffered
                = find<QRadioButton>(shown, "selectionCentreButton")->isEnabled();
            reach = find<QLabel>(shown, "reachLabel")->text();
            if (clickTurn)
                find<QCheckBox>(shown, "turnCheck")->click();
            if (!centreButton.isEmpty())
                find<QRadioButton>(shown, qPrintable(centreButton))->click();
            // One axis or one value is entered, so the checks below can tell that it came back in
            // its own place.
            if (command < 0)
                find<QCheckBox>(shown, "xCheck")->click();
            else
                type(find<QLineEdit>(shown, "yEdit"), QStringLiteral("2"));
            find<QPushButton>(shown, "okButton")->click();
            return shown.result();
        });
        std::optional<TransformScope> scope;
        bool turn = false;
        if (command < 0) {
            const std::optional<MirrorOptions> options = mirror.ask(offer);
            QVERIFY(options);
            QVERIFY(options->axes.x && !options->axes.y && !options->axes.z);
            scope = options->scope;
            turn = options->turnWithPath;
        } else {
            const std::optional<TransformOptions> options
                = values.ask(TransformKind(command), offer);
            QVERIFY(options);
            QCOMPARE(options->values.y, 2.0);
            scope = options->scope;
            turn = options->turnWithPath;
        }
        QVERIFY(inside);
        QCOMPARE(turnShown, offeredTurn);
        QCOMPARE(selectionCentreOffered, !selection.isEmpty());
        QVERIFY(!dialog.isVisible());
        QCOMPARE(scope->withOrientation, orientation);
        // The expected -1 means that the optional is empty and the transform keeps its own centre.
        QCOMPARE(scope->centre ? int(*scope->centre) : -1, centre);
        QCOMPARE(scope->vertices.has_value(), !selection.isEmpty());
        if (scope->vertices)
            QCOMPARE(QList<int>(scope->vertices->begin(), scope->vertices->end()), selection);
        QCOMPARE(turn, remembered);
        QCOMPARE(reach,
                 selection.isEmpty() ? QStringLiteral("Transforms the whole path.")
                                     : QStringLiteral("Transforms the 3 selected vertices only."));
    }

    void theDialogsSayAboutWhichCentreTheyWork()
    {
        FakePrompt prompt;
        MirrorDialog mirror(prompt);
        TransformValuesDialog values(prompt);
        QStringList said;
        const auto look = [&](QDialog &shown) {
            said << find<QLabel>(shown, "centreLabel")->text();
            return int(QDialog::Rejected);
        };
        // One entry for each ask() below, used in that order. Both reject, so both calls must give
        // nothing.
        prompt.dialogs = {look, look};
        QVERIFY(!mirror.ask({}));
        QVERIFY(!values.ask(TransformKind::Scale, {}));
        QCOMPARE(said,
                 (QStringList {QStringLiteral("Works about the world origin:"),
                               QStringLiteral("Works about the centre of the path's bounds:")}));
        // Translate has no centre and turns nothing: the dialog is back to its own size after.
        prompt.dialogs.push_back([&](QDialog &shown) {
            // A child's isVisible() is false as long as its dialog is hidden, so without this both
            // controls would seem absent.
            shown.show();
            said = {find<QCheckBox>(shown, "turnCheck")->isVisible() ? "turn" : "no turn",
                    find<QLabel>(shown, "reachLabel")->isVisible() ? "reach" : "no reach"};
            return int(QDialog::Rejected);
        });
        QVERIFY(!values.ask(TransformKind::Translate, {}));
        QCOMPARE(said, (QStringList {"no turn", "reach"}));
        QCOMPARE(values.size(), QSize(356, 105));
    }

    // An offer left at its defaults starts with the turn ticked. The first OK is refused because
    // of that, the click takes the tick away, and the second OK goes through with the 10 that is
    // still in the field.
    void aTurnAboutXWithHeadingsIsRefusedAndTheDialogStays()
    {
        FakePrompt prompt;
        TransformValuesDialog form(prompt);
        bool stayed = false;
        prompt.dialogs.push_back([&](QDialog &shown) {
            shown.show();
            type(find<QLineEdit>(shown, "xEdit"), QStringLiteral("10"));
            find<QPushButton>(shown, "okButton")->click();
            // Both conditions count: a dialog could stay open and yet already hold an accepted
            // result, which ask() would then hand back.
            stayed = shown.isVisible() && shown.result() != QDialog::Accepted;
            find<QCheckBox>(shown, "turnCheck")->click();
            find<QPushButton>(shown, "okButton")->click();
            return shown.result();
        });
        const std::optional<TransformOptions> options = form.ask(TransformKind::Rotate, {});
        QVERIFY(stayed);
        // Exactly one message: the first OK caused it, the second none.
        QCOMPARE(prompt.messages.size(), 1);
        QVERIFY(prompt.messages[0].text.startsWith(
            QStringLiteral("Turning headings and curves with the path takes a turn about Y only")));
        QVERIFY(options);
        QCOMPARE(options->values.x, 10.0);
        QVERIFY(!options->scope.withOrientation);
    }

    void retimeOptions_data()
    {
        // In the rows that are not accepted, kind and expected are mere fillers, since the test
        // returns before it compares them.
        QTest::addColumn<QString>("kindButton");
        QTest::addColumn<QString>("value");
        QTest::addColumn<double>("rate");
        QTest::addColumn<bool>("selection");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("kind");
        QTest::addColumn<double>("expected");
        QTest::addColumn<bool>("selectionOnly");
        const int speed = int(RetimeTarget::Kind::Speed);
        const int duration = int(RetimeTarget::Kind::Duration);
        QTest::newRow("12 seconds") << "durationButton"
                                    << "12" << 0.0 << false << true << duration << 12.0 << false;
        QTest::newRow("speed at a rate of its own")
            << "speedButton"
            << "64.5" << 30.0 << false << true << speed << 64.5 << false;
        QTest::newRow("the selection's legs")
            << "durationButton"
            << "2.5" << 0.0 << true << true << duration << 2.5 << true;
        QTest::newRow("zero is no duration")
            << "durationButton"
            << "0" << 0.0 << false << false << duration << 0.0 << false;
        QTest::newRow("not a number") << "speedButton"
                                      << "fast" << 0.0 << false << false << speed << 0.0 << false;
    }
    void retimeOptions()
    {
        QFETCH(QString, kindButton);
        QFETCH(QString, value);
        QFETCH(double, rate);
        QFETCH(bool, selection);
        QFETCH(bool, accepted);
        QFETCH(int, kind);
        QFETCH(double, expected);
        QFETCH(bool, selectionOnly);
        FakePrompt prompt;
        RetimeDialog form(prompt);
        RetimeOffer offer;
        // A line as long as a real one, so that controlsInside() also shows whether it fits its
        // label.
        offer.currentTiming = QStringLiteral("Now: 182 frames, 11.25 seconds at 16.18 fps");
        if (selection)
            offer.selection = std::vector<int> {0, 1, 2};
        bool inside = false;
        bool okEnabled = false;
        bool selectionOffered = false;
        prompt.dialogs.push_back([&](QDialog &shown) {
            inside = controlsInside(shown);
            shown.show();
            selectionOffered = find<QCheckBox>(shown, "selectionCheck")->isEnabled();
            find<QRadioButton>(shown, qPrintable(kindButton))->click();
            type(find<QLineEdit>(shown, "valueEdit"), value);
            find<QDoubleSpinBox>(shown, "rateSpinBox")->setValue(rate);
            auto *ok = find<QPushButton>(shown, "okButton");
            // Read before the click, because a click on a disabled button does nothing. The result
            // then stays at rejected, and ask() gives nothing for "0" and for "fast".
            okEnabled = ok->isEnabled();
            ok->click();
            return shown.result();
        });
        const std::optional<RetimeOptions> options = form.ask(offer);
        QVERIFY(inside);
        QCOMPARE(okEnabled, accepted);
        QCOMPARE(selectionOffered, selection);
        QCOMPARE(options.has_value(), accepted);
        if (!options)
            return;
        QCOMPARE(int(options->kind), kind);
        QCOMPARE(options->value, expected);
        QCOMPARE(options->frameRate, rate);
        // The box is never clicked, so a selection that is offered is also chosen to begin with:
        // the third row expects true without touching it.
        QCOMPARE(options->selectionOnly, selectionOnly);
        // A rate of 0 stands for none given and yields a default FrameRate; only one above zero,
        // such as 30, is converted.
        QCOMPARE(options->rate(), rate > 0 ? FrameRate::fromScriptRate(rate) : FrameRate());
    }

    void setHeightOptions_data()
    {
        // The selection box starts ticked, so a row without a click expects true and the one that
        // clicks it expects false. The last row is refused, and its reference and offset are never
        // compared.
        QTest::addColumn<bool>("level");
        QTest::addColumn<QString>("referenceButton");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("clickSelection");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("reference");
        QTest::addColumn<double>("offset");
        QTest::addColumn<bool>("selectionOnly");
        QTest::newRow("above the floor")
            << true << "floorButton"
            << "8" << false << true << int(HeightReference::AboveFloor) << 8.0 << true;
        QTest::newRow("below the ceiling, whole path")
            << true << "ceilingButton"
            << "2.25" << true << true << int(HeightReference::BelowCeiling) << 2.25 << false;
        // Unlike the duration in the retime dialog, a height may be negative: the sign has to
        // survive the way through the text field.
        QTest::newRow("a fixed Y below zero")
            << true << "fixedButton"
            << "-12.5" << false << true << int(HeightReference::Fixed) << -12.5 << true;
        // Without a level the floor cannot be chosen: the click does nothing, Y stays fixed.
        QTest::newRow("no level") << false << "floorButton"
                                  << "3" << false << true << int(HeightReference::Fixed) << 3.0
                                  << true;
        QTest::newRow("not a number") << true << "fixedButton"
                                      << "high" << false << false << 0 << 0.0 << true;
    }
    void setHeightOptions()
    {
        QFETCH(bool, level);
        QFETCH(QString, referenceButton);
        QFETCH(QString, value);
        QFETCH(bool, clickSelection);
        QFETCH(bool, accepted);
        QFETCH(int, reference);
        QFETCH(double, offset);
        QFETCH(bool, selectionOnly);
        FakePrompt prompt;
        SetHeightDialog form(prompt);
        bool inside = false;
        bool noteShown = false;
        prompt.dialogs.push_back([&](QDialog &shown) {
            inside = controlsInside(shown);
            shown.show();
            noteShown = find<QLabel>(shown, "levelNote")->isVisible();
            find<QRadioButton>(shown, qPrintable(referenceButton))->click();
            type(find<QLineEdit>(shown, "valueEdit"), value);
            if (clickSelection)
                find<QCheckBox>(shown, "selectionCheck")->click();
            find<QPushButton>(shown, "okButton")->click();
            return shown.result();
        });
        const std::optional<HeightOptions> options = form.ask(HeightOffer {level, 3});
        QVERIFY(inside);
        // The note takes the place of an explanation when there is no level, and it must stay away
        // when there is one.
        QCOMPARE(noteShown, !level);
        QCOMPARE(options.has_value(), accepted);
        if (!options)
            return;
        QCOMPARE(int(options->reference), reference);
        QCOMPARE(options->offset, offset);
        QCOMPARE(options->selectionOnly, selectionOnly);
    }

    // Covers both directions: the values passed to ask() appear in the controls, and what is set
    // there comes back. The dialog also has to hand on the values for which it has no control.
    void preferencesShowAndGiveTheValues()
    {
        FakePrompt prompt;
        PreferencesDialog form(prompt);
        Preferences current;
        current.recoveryInterval = 300;
        current.defaultDecimals = 3;
        current.defaultFrameRate = 20.0;
        current.turnWithPath = false;
        QStringList shown;
        bool inside = false;
        prompt.dialogs.push_back([&](QDialog &d) {
            inside = controlsInside(d);
            shown << QString::number(find<QSpinBox>(d, "intervalSpinBox")->value())
                  << QString::number(find<QSpinBox>(d, "decimalsSpinBox")->value())
                  << QString::number(find<QDoubleSpinBox>(d, "rateSpinBox")->value())
                  << find<QLabel>(d, "keysLabel")->text();
            find<QSpinBox>(d, "intervalSpinBox")->setValue(0);
            find<QSpinBox>(d, "decimalsSpinBox")->setValue(25); // held at 20
            find<QDoubleSpinBox>(d, "rateSpinBox")->setValue(0.0);
            find<QCheckBox>(d, "clipboardKeysCheck")->click();
            // Noted before OK is pressed, so the text has to follow the check box at once: Scale
            // goes from Ctrl+C to Ctrl+Alt+S while the dialog is still open.
            shown << find<QLabel>(d, "keysLabel")->text();
            find<QPushButton>(d, "okButton")->click();
            return d.result();
        });
        const std::optional<Preferences> chosen = form.ask(current);
        QVERIFY(inside);
        QCOMPARE(shown,
                 (QStringList {"300", "3", "20", "Scale: Ctrl+C, Exit: Ctrl+X.",
                               "Scale: Ctrl+Alt+S, Exit: Ctrl+Q."}));
        QVERIFY(chosen);
        // This and current both start from default Preferences, so comparing the whole struct also
        // catches a change in a field that is not named here.
        Preferences expected;
        expected.recoveryInterval = 0;
        expected.defaultDecimals = 20;
        expected.defaultFrameRate = 0.0;
        expected.standardClipboardKeys = true;
        expected.turnWithPath = false; // not the dialog's to change
        QCOMPARE(*chosen == expected, true);

        // Cancel gives nothing.
        QVERIFY(!form.ask(current));
    }

    // No ask() is needed here: controlsInside() shows and hides each dialog itself, so both are
    // looked at as they are when newly built, before any path is given to them.
    void checkAndInformationDialogsHoldTheirControls()
    {
        FakePrompt prompt;
        PathInfoDialog info(prompt);
        QVERIFY(controlsInside(info));
        PathCheckDialog check;
        QVERIFY(controlsInside(check));
    }
};

// Supplies main() with a QApplication, which has to exist before the first widget is built.
QTEST_MAIN(TstAuthoringDialogs)
#include "tst_AuthoringDialogs.moc"
