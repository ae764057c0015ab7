// The authoring commands as a document window runs them: each one step of the undo history.
#include "app/DocumentWindow.h"
#include "app/KinoraContext.h"
#include "app/MainWindow.h"
#include "app/RecoveryKeeper.h"
#include "app/Startup.h"
#include "editing/PathRetime.h"
#include "settings/ColourSettings.h"
#include "settings/Preferences.h"
#include "support/MemoryHive.h"
#include "ui/editing/PathCheckDialog.h"
#include "ui/editing/PathInfoDialog.h"
#include "ui/exchange/VueExportDialog.h"
#include "ui/view/SideViewWidget.h"

#include "support/FakePrompt.h"
#include "support/VertexBuilder.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include <memory>
#include <optional>

using namespace kinora;

namespace {

// Finds a control by object name and type anywhere below `parent`. A miss ends the whole test
// program through qFatal, so callers use the result without a null check.
template<typename T> T *child(QObject *parent, const char *name)
{
    T *found = parent->findChild<T *>(QLatin1String(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

// Replaces a field's text as a user would: with everything selected, the first key overwrites the
// old text. The keys arrive as events, so validators and the textEdited signal take part, as they
// would not with setText.
void type(QWidget &dialog, const char *edit, const QString &text)
{
    auto *field = child<QLineEdit>(&dialog, edit);
    field->selectAll();
    QTest::keyClicks(field, text);
}

using kinora::test::vertexAt;

// One running program for a test, with settings in memory and a prompt whose answers are scripted.
// Members are destroyed in reverse order: the frame first, then the context it was built on, and
// last the prompt and the hive the context was given. Keep them in this order.
struct Editor
{
    MemoryHive hive;
    FakePrompt prompt;
    std::unique_ptr<KinoraContext> context;
    std::unique_ptr<MainWindow> frame;

    // `stored` goes into the settings before the program starts.
    explicit Editor(const std::optional<Preferences> &stored = std::nullopt)
    {
        // The settings have to be in the hive before the context is built from it. Without
        // `stored` no preferences are written and the program starts on its defaults.
        saveColours(hive, ColourValues::filled(0x000000));
        if (stored)
            writePreferences(hive, *stored);
        context = std::make_unique<KinoraContext>(hive, prompt);
        frame = std::make_unique<MainWindow>(*context, QStringList());
        createSharedWindows(*context);
        frame->resize(800, 600);
        frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(frame.get()));
    }

    // A window holding `vertices`, with dispense.LEV read when `level` (its first room spans
    // X 272 ... 372, Z 272 ... 336, floor 0, ceiling 24).
    DocumentWindow *window(const std::vector<PathVertex> &vertices, bool level = false)
    {
        frame->newDocument();
        DocumentWindow *form = frame->activeDocument();
        form->parentWidget()->resize(600, 420);
        if (level) {
            // The file name is queued first, because the import asks the prompt for it while
            // trigger() is still running.
            prompt.fileNames = {QStringLiteral(KINORA_SHARED_DATA_DIR "/levels/dispense.LEV")};
            child<QAction>(form->window(), "importLevelAction")->trigger();
        }
        // Filling the path outside the history adds no step, so a test can compare count() with
        // the number of commands it ran. Only the first vertex is selected, which is what a
        // command limited to the selection then changes.
        form->model().editWithoutHistory([&](PathDocument &d, VertexSelection &selection) {
            for (const PathVertex &v : vertices)
                d.append(v);
            selection = VertexSelection::single(0);
        });
        // Lets pending resize and layout events run, so the geometry is settled before a test
        // reads or clicks it.
        QCoreApplication::processEvents();
        return form;
    }
};

} // namespace

// The pattern for a command with a dialog: queue a callback in prompt.dialogs that fills in the
// dialog and returns its result, trigger the action, then compare the document, the history and
// the stored settings. The callback has to be queued before the trigger, since it runs inside it.
class TstAuthoringFlows : public QObject
{
    Q_OBJECT

private slots:
    void mirrorAndRotateTurnTheHeadingsAsOneStep()
    {
        Editor e;
        PathVertex a = vertexAt(10, 0, 5).steps(4);
        a.yaw = 30;
        PathVertex b = vertexAt(20, 0, 5).steps(4);
        // A fractional heading, so that a negation rounding to whole degrees would show in the
        // -30.5 expected below.
        b.yaw = 30.5;
        DocumentWindow *form = e.window({a, b});
        // Runs Mirror across X once. `turnOffered` receives the box's state as the dialog opened,
        // so it is read before any click. `clearTurn` toggles the box, which clears it only if it
        // came up checked.
        const auto mirrorX = [&](bool clearTurn, bool *turnOffered = nullptr) {
            e.prompt.dialogs.push_back([=](QDialog &d) {
                if (turnOffered)
                    *turnOffered = child<QCheckBox>(&d, "turnCheck")->isChecked();
                if (clearTurn)
                    child<QCheckBox>(&d, "turnCheck")->click();
                child<QCheckBox>(&d, "xCheck")->click();
                child<QPushButton>(&d, "okButton")->click();
                return d.result();
            });
            child<QAction>(form->window(), "mirrorAction")->trigger();
        };
        mirrorX(false);
        QCOMPARE(form->document().vertex(1).x, -20.0);
        QCOMPARE(form->document().vertex(0).yaw, -30.0);
        QCOMPARE(form->document().vertex(1).yaw, -30.5);
        QCOMPARE(form->model().history().count(), 1);
        form->undo();
        QCOMPARE(form->document().vertex(0).x, 10.0);
        QCOMPARE(form->document().vertex(0).yaw, 30.0);

        // Cleared, the box stays cleared for the next use; headings then stay as they are.
        mirrorX(true);
        QCOMPARE(form->document().vertex(0).x, -10.0);
        QCOMPARE(form->document().vertex(0).yaw, 30.0);
        QVERIFY(!readPreferences(e.hive).turnWithPath);
        // Starts as true so that the check below fails if the callback did not run.
        bool offered = true;
        mirrorX(false, &offered);
        QVERIFY(!offered);
        QCOMPARE(form->document().vertex(0).x, 10.0);

        // Rotate about Y with the headings turns every Yaw by the angle.
        e.prompt.dialogs.push_back([](QDialog &d) {
            child<QCheckBox>(&d, "turnCheck")->click();
            type(d, "yEdit", QStringLiteral("90"));
            child<QPushButton>(&d, "okButton")->click();
            return d.result();
        });
        child<QAction>(form->window(), "rotateAction")->trigger();
        // A rotation of +90 about Y lowers Yaw by 90: 30 - 90 = -60.
        QCOMPARE(form->document().vertex(0).yaw, -60.0);
        QVERIFY(readPreferences(e.hive).turnWithPath);
        // The first mirror was undone and then dropped when the second was made, so the steps left
        // are two mirrors and the rotation.
        QCOMPARE(form->model().history().index(), 3);
    }

    // Compares the dialog's result with retimePath called directly on the same four vertices, so
    // the sharing out of steps is not worked out a second time here. The legs are 100, 300 and 100
    // units long, 500 in all.
    void retimeToTwelveSecondsAndTheInformationShowsTheSpeed()
    {
        Editor e;
        DocumentWindow *form
            = e.window({vertexAt(0, 0, 0).steps(1), vertexAt(100, 0, 0).steps(1),
                        vertexAt(100, 0, 300).steps(1), vertexAt(0, 0, 300).steps(1)});
        e.prompt.dialogs.push_back([](QDialog &d) {
            child<QRadioButton>(&d, "durationButton")->click();
            type(d, "valueEdit", QStringLiteral("12"));
            child<QPushButton>(&d, "okButton")->click();
            return d.result();
        });
        child<QAction>(form->window(), "retimeAction")->trigger();
        PathDocument expected;
        for (int i = 0; i < 4; ++i)
            expected.append(vertexAt(i == 1 || i == 2 ? 100 : 0, 0, i >= 2 ? 300 : 0).steps(1));
        RetimeTarget target;
        target.kind = RetimeTarget::Kind::Duration;
        target.value = 12;
        retimePath(expected, target);
        int frames = 0;
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(form->document().vertex(i).steps, expected.vertex(i).steps);
            // The last vertex starts no leg, so its steps are compared but not added.
            frames += i < 3 ? form->document().vertex(i).steps : 0;
        }
        // 12 seconds at the game's 16.18 frames per second: 194 frames written, each leg's
        // steps and its last frame, shared out by length.
        QCOMPARE(frames + 3, 194);
        QCOMPARE(form->model().lastStepText(), QStringLiteral("Retime"));
        form->undo();
        QCOMPARE(form->document().vertex(0).steps, 1);
        // The information below has to describe the retimed path, so the undo is taken back first.
        form->redo();

        form->showPathInfo();
        PathInfoDialog &info = e.context->informationDialog();
        child<QListWidget>(&info, "legList")->setCurrentRow(1);
        QCOMPARE(child<QLabel>(&info, "curveLengthPanel")->text(), QStringLiteral("    300.0000"));
        const double speed = child<QLabel>(&info, "legSpeedPanel")->text().trimmed().toDouble();
        // One speed all along: 500 units over the 191 steps at the game's rate.
        const double even = 500.0 / FrameRate().seconds(191);
        // Steps are whole numbers, so a leg only comes near the even speed: leg 2 would need 191 *
        // 300 / 500 = 114.6 of them. The tolerance of 0.5 on a speed of about 42.4 leaves room for
        // that.
        QVERIFY2(std::abs(speed - even) < 0.5, qPrintable(QString::number(speed)));
    }

    // Heights are measured from the room around the vertex: up from its floor at 0 or down from
    // its ceiling at 24.
    void setHeightOverARealLevel()
    {
        Editor e;
        DocumentWindow *form
            = e.window({vertexAt(300, 5, 300).steps(4), vertexAt(340, 9, 300).steps(4)}, true);
        // `reference` names the radio button to measure from. The selection box comes up checked,
        // so `whole` clicks it to take in the entire path.
        const auto setHeight = [&](const char *reference, const QString &value, bool whole) {
            e.prompt.dialogs.push_back([=](QDialog &d) {
                child<QRadioButton>(&d, reference)->click();
                type(d, "valueEdit", value);
                if (whole)
                    child<QCheckBox>(&d, "selectionCheck")->click();
                child<QPushButton>(&d, "okButton")->click();
                return d.result();
            });
            child<QAction>(form->window(), "setHeightAction")->trigger();
        };
        setHeight("floorButton", QStringLiteral("6"), true);
        QCOMPARE(form->document().vertex(0).y, 6.0);
        QCOMPARE(form->document().vertex(1).y, 6.0);
        QCOMPARE(form->model().lastStepText(), QStringLiteral("Set Height"));
        form->undo();
        QCOMPARE(form->document().vertex(1).y, 9.0);
        // The selected vertex only, below the ceiling.
        setHeight("ceilingButton", QStringLiteral("4"), false);
        // 24 - 4 = 20 for vertex 0, while vertex 1 keeps the 9 that the undo gave back.
        QCOMPARE(form->document().vertex(0).y, 20.0);
        QCOMPARE(form->document().vertex(1).y, 9.0);

        // A vertex beyond every room: refused with the core's message, nothing changed.
        form->model().editWithoutHistory([](PathDocument &d) { d.vertex(1).x = -90000; });
        const int steps = form->model().history().count();
        setHeight("floorButton", QStringLiteral("1"), true);
        QCOMPARE(e.prompt.messages.size(), 1);
        QCOMPARE(e.prompt.messages[0].text,
                 QStringLiteral("vertex 1 lies in no sector of the level."));
        // Vertex 0 still stands in a room and could have become 1. That it stays at 20 shows the
        // command changes the whole path or nothing.
        QCOMPARE(form->document().vertex(0).y, 20.0);
        QCOMPARE(form->model().history().count(), steps);
    }

    // Follows a problem from the list to the views and through its fix. Leg 1 has frames 0 to 4 at
    // Y -6, -5, -4, -3 and -2. Leg 2 repeats the joint as frame 5 at -2, and its next frame is at
    // 1, above the floor at 0.
    void aChosenProblemShowsItsFrameKeepsTheMarksAndIsFixed()
    {
        Editor e;
        // Leg 1 runs under the floor all along; leg 2 climbs out of it.
        DocumentWindow *form
            = e.window({vertexAt(300, -6, 300).steps(4), vertexAt(340, -2, 300).steps(4),
                        vertexAt(360, 10, 300).steps(4)},
                       true);
        child<QAction>(form->window(), "checkPathAction")->trigger();
        auto *dialog = child<PathCheckDialog>(form, "pathCheckDialog");
        auto *list = child<QListWidget>(dialog, "problemList");
        QStringList lines;
        for (int i = 0; i < list->count(); ++i)
            lines << list->item(i)->text();
        QCOMPARE(lines,
                 (QStringList {QStringLiteral("object name \"\": it is empty"),
                               QString::fromUtf8("frames 0\u20134, leg 1: below the floor "
                                                 "of sector 0 by up to 6.00"),
                               QStringLiteral("frame 5, leg 2: below the floor of sector "
                                              "0 by 2.00")}));
        const std::size_t marked = form->problemFrames().size();
        // Frames 0 to 4 and frame 5; the problem with the object name marks none.
        QCOMPARE(marked, std::size_t(6));
        auto *side = child<SideViewWidget>(form, "sideView");

        // Makes the row current, then clicks it. The click goes to the viewport, which receives a
        // list's mouse events and whose coordinates visualItemRect uses.
        const auto choose = [&](int row) {
            list->setCurrentRow(row);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualItemRect(list->item(row)).center());
        };
        choose(2);
        // Leg 2 starts at vertex index 1, so that vertex becomes current and the view points at
        // frame 5. The marks of all the problems have to survive the choice.
        QCOMPARE(form->model().currentIndex(), 1);
        QVERIFY(side->marks().current);
        QCOMPARE(side->marks().current->index, std::int64_t(5));
        QCOMPARE(form->problemFrames().size(), marked);
        QCOMPARE(side->marks().frames.size(), marked);
        choose(1);
        QCOMPARE(form->model().currentIndex(), 0);
        // A problem that covers a range shows its first frame.
        QCOMPARE(side->marks().current->index, std::int64_t(0));
        QCOMPARE(form->problemFrames().size(), marked);
        QCOMPARE(side->marks().frames.size(), marked);

        // The fix lifts the leg's two vertices as one step, and the list shows what is left.
        auto *fix = child<QPushButton>(dialog, "fixButton");
        QVERIFY(fix->isEnabled());
        QCOMPARE(child<QLabel>(dialog, "fixLabel")->text(), QStringLiteral("Lift leg 1 by 6.00"));
        fix->click();
        // Adding 6 to both ends gives 0 and 4. Leg 2 then runs from 4 to 10, so its problem goes
        // as well, though only leg 1 was lifted.
        QCOMPARE(form->document().vertex(0).y, 0.0);
        QCOMPARE(form->document().vertex(1).y, 4.0);
        QCOMPARE(form->model().history().count(), 1);
        QCOMPARE(form->model().lastStepText(), QStringLiteral("Lift leg 1 by 6.00"));
        QCOMPARE(list->count(), 1); // the name's
        QVERIFY(form->problemFrames().empty());

        // Undone, the path changed: the marks of the check go and its fixes are withdrawn.
        child<QAction>(form->window(), "checkPathAction")->trigger();
        form->undo();
        child<QAction>(form->window(), "checkPathAction")->trigger();
        // The undo put both legs back under the floor, so the check run after it finds all three
        // problems again.
        QCOMPARE(list->count(), 3);
        choose(1);
        QVERIFY(fix->isEnabled());
        // A move in X alone, which leaves the heights as they were, is enough to put the check's
        // results out of date.
        form->model().edit(QStringLiteral("Move"), [](PathDocument &d) { d.vertex(2).x = 361; });
        QVERIFY(form->problemFrames().empty());
        QVERIFY(side->marks().frames.empty());
        QVERIFY(!side->marks().current); // a frame of the path as it was
        QVERIFY(!fix->isEnabled());
        QVERIFY(child<QLabel>(dialog, "problemCount")->text().contains(QStringLiteral("changed")));
    }

    void storedPreferencesHoldFromTheStart()
    {
        Preferences stored;
        stored.defaultDecimals = 7;
        stored.standardClipboardKeys = true;
        stored.recoveryInterval = 45;
        Editor e(stored);
        DocumentWindow *form = e.window({vertexAt(0, 0, 0).steps(4), vertexAt(10, 0, 0).steps(4)});
        QCOMPARE(child<QAction>(form->window(), "scaleAction")->shortcut(),
                 QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_S));
        for (QAction *exit : e.frame->findChildren<QAction *>(QStringLiteral("exitAction")))
            QCOMPARE(exit->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
        QCOMPARE(e.context->remembered().vueExport.options.decimals, 7);
        if (RecoveryKeeper *keeper = e.frame->recoveryKeeper())
            QCOMPARE(keeper->interval(), 45);
    }

    // Changes the preferences of a running program, then checks the places they reach: the hive,
    // the export options, the recovery interval, the default rate and the keys of the windows.
    void preferencesAreStoredAndMoveTheKeys()
    {
        Editor e;
        DocumentWindow *form = e.window({vertexAt(0, 0, 0).steps(4), vertexAt(10, 0, 0).steps(4)});
        QCOMPARE(child<QAction>(form->window(), "scaleAction")->shortcut(),
                 QKeySequence(Qt::CTRL | Qt::Key_C));
        e.prompt.dialogs.push_back([](QDialog &d) {
            child<QSpinBox>(&d, "intervalSpinBox")->setValue(30);
            child<QSpinBox>(&d, "decimalsSpinBox")->setValue(4);
            child<QDoubleSpinBox>(&d, "rateSpinBox")->setValue(24);
            child<QCheckBox>(&d, "clipboardKeysCheck")->click();
            child<QPushButton>(&d, "okButton")->click();
            return d.result();
        });
        child<QAction>(form->window(), "preferencesAction")->trigger();
        // Read from the hive and not from the context, so this shows that the values were stored.
        const Preferences stored = readPreferences(e.hive);
        QCOMPARE(stored.recoveryInterval, 30);
        QCOMPARE(stored.defaultDecimals, 4);
        QCOMPARE(stored.defaultFrameRate, 24.0);
        QVERIFY(stored.standardClipboardKeys);
        QCOMPARE(e.context->remembered().vueExport.options.decimals, 4);
        if (RecoveryKeeper *keeper = e.frame->recoveryKeeper())
            QCOMPARE(keeper->interval(), 30);
        // The default rate: Retime starts from it, and the information counts time at it.
        double retimeRate = 0;
        e.prompt.dialogs.push_back([&](QDialog &d) {
            retimeRate = child<QDoubleSpinBox>(&d, "rateSpinBox")->value();
            return int(QDialog::Rejected);
        });
        child<QAction>(form->window(), "retimeAction")->trigger();
        QCOMPARE(retimeRate, 24.0);
        form->showPathInfo();
        QVERIFY(child<QLabel>(&e.context->informationDialog(), "framesPanel")
                    ->text()
                    .endsWith(QStringLiteral("at 24.28 fps")));

        // In the active window the new key opens Scale; Ctrl+C no longer does.
        QStringList opened;
        const auto record = [&](QDialog &d) {
            opened << d.windowTitle();
            return int(QDialog::Rejected);
        };
        // Two callbacks for one expected dialog: if Ctrl+C still opened something, its title would
        // be recorded too and the comparison would fail.
        e.prompt.dialogs = {record, record};
        // The frame holds the keys of its active window (the colour dialog of the first start may
        // have been active).
        QApplication::setActiveWindow(e.frame.get());
        // Shortcuts are matched against the active window, so the key presses wait until that is
        // the frame.
        QVERIFY(QTest::qWaitForWindowActive(e.frame.get()));
        QWidget *surface = child<QWidget>(form, "surface");
        surface->setFocus();
        QTest::keyClick(surface, Qt::Key_S, Qt::ControlModifier | Qt::AltModifier);
        QTest::keyClick(surface, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(opened, QStringList {QStringLiteral("Scale VUE")});

        // Every Exit and Scale of the program, in the open window and one opened after.
        DocumentWindow *later = e.window({vertexAt(0, 0, 0).steps(4), vertexAt(5, 0, 0).steps(4)});
        // `form` was open when the keys moved and `later` was made afterwards; both have to hold
        // the new ones.
        for (DocumentWindow *w : {form, later}) {
            QCOMPARE(child<QAction>(w->window(), "scaleAction")->shortcut(),
                     QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_S));
            QCOMPARE(child<QAction>(w->window(), "exitAction")->shortcut(),
                     QKeySequence(Qt::CTRL | Qt::Key_Q));
            // The tool tip names the key, so it has to change together with the shortcut.
            QVERIFY(child<QAction>(w->window(), "scaleAction")
                        ->toolTip()
                        .contains(QStringLiteral("Alt")));
        }
        for (QAction *exit : e.frame->findChildren<QAction *>(QStringLiteral("exitAction")))
            QCOMPARE(exit->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
    }
};

// Sets up a QApplication for the widgets and runs the private slots in the order they are
// declared. The .moc include below is needed because a class with Q_OBJECT is defined in a source
// file.
QTEST_MAIN(TstAuthoringFlows)
#include "tst_AuthoringFlows.moc"
