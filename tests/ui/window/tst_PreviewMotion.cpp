/*
 * Tests the motion preview, first as a window of its own and then inside the running editor. The
 * Preview fixture replaces the window's clock by a number the test moves, so that wait() followed
 * by advance() leads to one exact frame whatever the speed of the machine. One test leaves the
 * clock alone and lets the real timer play. The last one starts the whole editor and follows the
 * preview through the menu, the toolbar, the drawing surface, the export dialog and the
 * information window, which must agree on frames and rate.
 */
#include "app/DocumentWindow.h"
#include "app/KinoraContext.h"
#include "app/MainWindow.h"
#include "app/PreviewWindow.h"
#include "app/Startup.h"
#include "settings/ColourSettings.h"
#include "support/FakePrompt.h"
#include "support/MemoryHive.h"
#include "support/VertexBuilder.h"
#include "ui/ShellFixture.h"
#include "ui/editing/PathInfoDialog.h"
#include "ui/exchange/VueExportDialog.h"
#include "ui/view/DrawingSurface.h"
#include "view/QPainterCanvas.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSlider>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace kinora;

namespace {

using kinora::test::vertexAt;

// Must differ from the black and the green that the surface test gives the path, as the marker is
// recognised by its pixel colour alone.
constexpr std::uint32_t PreviewColour = 0x00C0FF;

// Three vertices with legs of 4 steps: 5 + 5 frames, 9 with each joint once.
PathDocument threeVertices()
{
    // Four steps have five ends, so a leg gives 5 frames, and the vertex between the two legs is
    // the last frame of one and the first of the other.
    PathDocument document;
    document.append(vertexAt(0, 0, 0).steps(4));
    document.append(vertexAt(40, 0, 0).steps(4));
    document.append(vertexAt(40, 0, 40).steps(4));
    return document;
}

// Searches the whole tree below the window. A missing control ends the run with its name, so
// callers can use the result without a check.
template<typename T> T *child(QWidget *window, const char *name)
{
    T *found = window->findChild<T *>(QLatin1String(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

QString labelText(QWidget *window, const char *name)
{
    return child<QLabel>(window, name)->text();
}

// A preview of threeVertices(), shown, on a clock the test moves.
struct Preview
{
    // The order of the members counts: the model exists before the window that takes it, and at
    // the end the owner, with the window as its child, is destroyed before the model.
    DocumentModel model {threeVertices()};
    QWidget owner;
    PreviewWindow *window = new PreviewWindow(model, &owner);
    std::int64_t now = 0;

    Preview()
    {
        // The clock reads `now` through this object, so moving `now` is all it takes to let time
        // pass for the window.
        window->setClock([this] { return now; });
        window->show();
        if (!QTest::qWaitForWindowExposed(window))
            qWarning("preview not exposed");
    }

    // The clock `frames` frame periods of the preview's rate on.
    void wait(double frames)
    {
        // The clock counts nanoseconds. At the default 16.18 frames per second one frame is about
        // 61.8 million of them. The cast cuts off the fraction, so a wait of exactly one frame
        // could end just short of it; the tests therefore add a hundredth of a frame.
        now += static_cast<std::int64_t>(frames / window->rate().framesPerSecond() * 1e9);
    }
};

} // namespace

class TstPreviewMotion : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once before the first test, so the resources are there before any window
    // is built.
    void initTestCase() { initKinoraResources(); }

    void keysAndButtonsMoveTheFrameAsTheySay()
    {
        Preview p;
        // Frames are numbered from 0 in the code, so 10 frames end at index 9, while the readout
        // counts them from 1.
        QCOMPARE(p.window->frameCount(), 10);
        QCOMPARE(p.window->currentFrame(), 0);
        // One row of the table: the text reported on failure, the action, and the frame expected
        // after it.
        struct Step
        {
            const char *what;
            std::function<void()> act;
            std::int64_t frame;
        };
        PreviewWindow *w = p.window;
        // Returns an action to be run later, so the window pointer and the key are captured by
        // value; a reference to k would dangle by then.
        auto key = [w](Qt::Key k) {
            return [w, k] {
                QTest::keyClick(w, k);
            };
        };
        auto click = [w](const char *button) {
            return [w, button] {
                child<QToolButton>(w, button)->click();
            };
        };
        // The rows build on each other, as each starts at the frame the one before it left. Moving
        // a row changes the expected frames of those after it. The rows at both ends check that a
        // step beyond the path stays at 9 or at 0.
        const Step steps[] = {
            {"full stop", key(Qt::Key_Period), 1},
            {"full stop", key(Qt::Key_Period), 2},
            {"comma", key(Qt::Key_Comma), 1},
            {"End", key(Qt::Key_End), 9},
            {"full stop at the end", key(Qt::Key_Period), 9},
            {"Home", key(Qt::Key_Home), 0},
            {"comma at the start", key(Qt::Key_Comma), 0},
            {"forward button", click("stepForwardButton"), 1},
            {"last button", click("lastFrameButton"), 9},
            {"back button", click("stepBackButton"), 8},
            {"first button", click("firstFrameButton"), 0},
            {"slider", [w] { child<QSlider>(w, "frameSlider")->setValue(6); }, 6},
        };
        for (const Step &step : steps) {
            step.act();
            QVERIFY2(w->currentFrame() == step.frame, step.what);
            // The slider has to follow the keys and buttons as well as drive the frame itself.
            QCOMPARE(child<QSlider>(w, "frameSlider")->value(), int(step.frame));
        }
        QCOMPARE(child<QSlider>(w, "frameSlider")->maximum(), 9);

        // Space plays and pauses, the play button likewise.
        QTest::keyClick(w, Qt::Key_Space);
        QVERIFY(w->playback().isPlaying());
        p.wait(2.01);
        // Called directly instead of waiting for the timer. Playback began at frame 6, where the
        // slider left it, and 2.01 frame periods later it is at 8.
        w->advance();
        QCOMPARE(w->currentFrame(), 8);
        QTest::keyClick(w, Qt::Key_Space);
        QVERIFY(!w->playback().isPlaying());
        child<QToolButton>(w, "playButton")->click();
        QVERIFY(w->playback().isPlaying());
        // A step pauses.
        QTest::keyClick(w, Qt::Key_Comma);
        QVERIFY(!w->playback().isPlaying());
        QCOMPARE(w->currentFrame(), 7);

        // Without loop, playback stops at the last frame; with it, it goes on from the first.
        QTest::keyClick(w, Qt::Key_Space);
        // From frame 7, 5.01 periods would lead to 12, beyond the last frame, so playback has to
        // stop at 9.
        p.wait(5.01);
        w->advance();
        QCOMPARE(w->currentFrame(), 9);
        QVERIFY(!w->playback().isPlaying());
        child<QCheckBox>(w, "loopCheck")->setChecked(true);
        QTest::keyClick(w, Qt::Key_Space);
        p.wait(13.01);
        w->advance();
        QVERIFY(w->playback().isPlaying());
        QCOMPARE(w->currentFrame(), 2); // 9 + 13 = 22, the third frame of the second round
    }

    void readoutAtTheFirstAndTheLastFrame()
    {
        // The time includes the frame on show: the first one reads 1 / 16.18 = 0.06 s, not zero.
        Preview p;
        const QString dot = QStringLiteral(" \u00B7 ");
        QCOMPARE(labelText(p.window, "readoutLabel"),
                 QStringLiteral("frame 1 / 10") + dot + QStringLiteral("leg 1") + dot
                     + QStringLiteral("0.06 s / 0.62 s"));
        QTest::keyClick(p.window, Qt::Key_End);
        // At the last frame the time is frames / rate: 10 / (145.65 / 9) = 0.618 s.
        QCOMPARE(labelText(p.window, "readoutLabel"),
                 QStringLiteral("frame 10 / 10") + dot + QStringLiteral("leg 2") + dot
                     + QStringLiteral("0.62 s / 0.62 s"));
        QCOMPARE(p.window->readout(), labelText(p.window, "readoutLabel"));

        // The path changes: the frames follow it, the current one held within them.
        p.model.editWithoutHistory([](PathDocument &document) { document.remove(2); });
        // Two vertices are left, one leg with 5 frames. The current frame was 9 and is pulled back
        // to 4, and 5 / 16.18 gives the 0.31 s below.
        QCOMPARE(p.window->frameCount(), 5);
        QCOMPARE(p.window->currentFrame(), 4);
        QCOMPARE(labelText(p.window, "readoutLabel"),
                 QStringLiteral("frame 5 / 5") + dot + QStringLiteral("leg 1") + dot
                     + QStringLiteral("0.31 s / 0.31 s"));
        // The higher index goes first; after removing vertex 0 there would be no vertex 1 left to
        // remove.
        p.model.editWithoutHistory([](PathDocument &document) {
            document.remove(1);
            document.remove(0);
        });
        QCOMPARE(labelText(p.window, "readoutLabel"), QStringLiteral("no frames"));
        // An empty path is a state of its own: a fixed text instead of a count, no frame on show,
        // and nothing to play.
        QVERIFY(!p.window->showsFrame());
        QVERIFY(!child<QToolButton>(p.window, "playButton")->isEnabled());
    }

    void eachJointOnceAsTheExportWouldWrite()
    {
        Preview p;
        QCOMPARE(labelText(p.window, "jointsLabel"), QStringLiteral("Each joint twice"));
        p.window->setFrameOptions({true});
        // There is one joint between the two legs, so one frame of the 10 drops out.
        QCOMPARE(p.window->frameCount(), 9);
        QCOMPARE(labelText(p.window, "jointsLabel"), QStringLiteral("Each joint once"));
        // Frame 5 is the second leg's first, at the joint: the object does not stand there.
        QTest::keyClick(p.window, Qt::Key_End);
        // Legs are counted from 1 here. The end of the path keeps its frame, at z = 40 of the last
        // vertex, since only the inner joint is written once.
        QCOMPARE(p.window->frames().back().leg, 2);
        QCOMPARE(p.window->frames().back().position.z, 40.0);
    }

    void rateFromThePresetsOrTyped()
    {
        Preview p;
        auto *combo = child<QComboBox>(p.window, "rateCombo");
        QCOMPARE(combo->itemText(0), QStringLiteral("Game default"));
        QStringList presets;
        // Starts at 1 because entry 0 is the default and carries no number.
        for (int i = 1; i < combo->count(); ++i)
            presets << combo->itemText(i);
        // Each labelled with the rate the game plays for that FRAME_RATE value.
        const QString arrow(QChar(0x2192));
        // The expected rates fit 145.65 divided by the value and cut to whole ticks: 30 gives
        // 4.86, so 4 ticks, and 145.65 / 4 = 36.41. Rounding to the nearest would give 5 ticks and
        // 29.13.
        QCOMPARE(presets,
                 (QStringList {"8 " + arrow + " 8.09 fps", "10 " + arrow + " 10.40 fps",
                               "12 " + arrow + " 12.14 fps", "15 " + arrow + " 16.18 fps",
                               "24 " + arrow + " 24.28 fps", "30 " + arrow + " 36.41 fps"}));
        QCOMPARE(p.window->rate(), FrameRate());
        QCOMPARE(labelText(p.window, "rateLabel"), QStringLiteral("16.18 fps (9 ticks)"));

        // A preset is a FRAME_RATE value: 8 gives 18 ticks, which the game plays at 8.09 fps.
        combo->setCurrentIndex(1);
        // QComboBox sends activated only when a user picks an entry, not on setCurrentIndex(), so
        // the test sends it itself.
        emit combo->activated(1);
        QCOMPARE(p.window->rate().delayTicks(), 18);
        QCOMPARE(labelText(p.window, "rateLabel"), QStringLiteral("8.09 fps (18 ticks)"));
        // A frame now lasts 18 / 145.65 = 0.124 s, and ten of them 1.24 s. The readout must follow
        // the rate although the frame has not moved.
        QVERIFY(labelText(p.window, "readoutLabel").endsWith(QStringLiteral("0.12 s / 1.24 s")));

        // Typed: the keys of the window stay characters of the field.
        combo->lineEdit()->selectAll();
        combo->lineEdit()->setFocus();
        QTest::keyClicks(combo->lineEdit(), QStringLiteral("12.5"));
        QCOMPARE(combo->currentText(), QStringLiteral("12.5"));
        QCOMPARE(p.window->currentFrame(), 0); // the full stop stepped nothing
        // Return commits the typed text. 145.65 / 12.5 = 11.65 is cut to 11 ticks, so fractions
        // are accepted and need not match a preset.
        QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
        QCOMPARE(p.window->rate().delayTicks(), 11);
        QVERIFY(child<QLabel>(p.window, "rateError")->isHidden());

        // Text that is no rate: told beside the chooser, the rate stays.
        for (const char *typed : {"fast", "0", "500"}) {
            p.window->chooseRate(QLatin1String(typed));
            // Still the 11 ticks from the typed 12.5: a refused text leaves the last good rate in
            // force. For 500 the division gives 0.29, less than one tick.
            QCOMPARE(p.window->rate().delayTicks(), 11);
            QVERIFY2(!child<QLabel>(p.window, "rateError")->isHidden(), typed);
            QVERIFY(!labelText(p.window, "rateError").isEmpty());
        }
        // A valid choice also takes away the message that the refused texts left behind.
        p.window->chooseRate(QStringLiteral("Game default"));
        QCOMPARE(p.window->rate(), FrameRate());
        QVERIFY(child<QLabel>(p.window, "rateError")->isHidden());
    }

    void aSlowRepaintSkipsFramesAndTheyAreCounted()
    {
        Preview p;
        p.window->setFrameOptions({});
        QTest::keyClick(p.window, Qt::Key_Space);
        QCOMPARE(labelText(p.window, "skippedLabel"), QStringLiteral("0 frames skipped"));
        // Ticks that come about one period apart show each frame in turn, which must not count as
        // skipping.
        for (int frame = 1; frame <= 3; ++frame) {
            p.wait(1.01);
            p.window->advance();
            QCOMPARE(p.window->currentFrame(), frame);
        }
        // The next tick comes only four frames later: three were never shown.
        p.wait(4.0);
        p.window->advance();
        QCOMPARE(p.window->currentFrame(), 7);
        QCOMPARE(p.window->playback().skippedFrames(), 3);
        QCOMPARE(labelText(p.window, "skippedLabel"), QStringLiteral("3 frames skipped"));
        p.wait(1.01);
        p.window->advance();
        // The tick at 8.04 moves on by a single frame, so the count stays as it was.
        QCOMPARE(labelText(p.window, "skippedLabel"), QStringLiteral("3 frames skipped"));
        // A new Play counts anew.
        QTest::keyClick(p.window, Qt::Key_Space);
        QTest::keyClick(p.window, Qt::Key_Home);
        QTest::keyClick(p.window, Qt::Key_Space);
        QCOMPARE(labelText(p.window, "skippedLabel"), QStringLiteral("0 frames skipped"));
    }

    void theRealTimerPlaysTheFrames()
    {
        // On its own clock, the wall clock.
        Preview p;
        // Declared after the fixture, so it is destroyed first, before the owner and the model it
        // uses.
        PreviewWindow real(p.model, &p.owner);
        real.show();
        QVERIFY(QTest::qWaitForWindowExposed(&real));
        real.chooseRate(QStringLiteral("30"));
        QTest::keyClick(&real, Qt::Key_Space);
        // At 4 ticks a frame the nine moves take 9 / 36.41, about a quarter of a second. The 3
        // seconds leave room for a slow machine.
        QTRY_COMPARE_WITH_TIMEOUT(real.currentFrame(), 9, 3000);
        QVERIFY(!real.playback().isPlaying());
    }

    void theObjectOnTheDocumentWindowsSurface()
    {
        ColourValues colours = ColourValues::filled(0x000000);
        colours.standardLine = 0x00FF00;
        ShellFixture f(colours);
        // Saved before the editor starts, so that the colour is already in the settings when they
        // are first read.
        savePreviewColour(f.hive, PreviewColour);
        MainWindow &frame = f.startEditor();
        FakePrompt &prompt = f.prompt;
        KinoraContext &context = f.context;
        DocumentWindow *form = f.newWindow();
        // Forty steps give 41 frames a leg, 82 in all. The distance of 60 keeps the start and the
        // end apart on the surface.
        form->model().editWithoutHistory([](PathDocument &document) {
            document.append(vertexAt(0, 0, 0).steps(40));
            document.append(vertexAt(60, 0, 0).steps(40));
            document.append(vertexAt(60, 0, 60).steps(40));
        });

        // "Preview Motion" in the View menu, key P, and the path toolbar's button.
        auto *action = child<QAction>(form->window(), "previewAction");
        QCOMPARE(action->text(), QStringLiteral("&Preview Motion"));
        QCOMPARE(action->shortcut(), QKeySequence(Qt::Key_P));
        QVERIFY(form->window()->findChild<QMenu *>("viewMenu")->actions().contains(action));
        // The preview is made only when it is first asked for.
        QVERIFY(!form->previewWindow());
        QTest::mouseClick(child<QToolButton>(&frame, "previewButton"), Qt::LeftButton);
        PreviewWindow *preview = form->previewWindow();
        QVERIFY(preview);
        QVERIFY(QTest::qWaitForWindowExposed(preview));
        QVERIFY(preview->windowFlags().testFlag(Qt::Tool));
        QCOMPARE(preview->parentWidget(), form);
        preview->close();
        action->trigger();
        // Closing merely hides the window, and the same one comes back, so pointers to it stay
        // usable for the rest of the test.
        QCOMPARE(form->previewWindow(), preview);
        QVERIFY(preview->isVisible());

        auto *surface = child<DrawingSurface>(form, "surface");
        // Grabs the surface anew on each call, so a pixel shows the current state. Document x and
        // z become the picture's x and y through the view of the document window, with fractions
        // cut off.
        const auto pixelAt = [&](double x, double z) {
            const QImage image = surface->grab().toImage();
            return image.pixelColor(static_cast<int>(form->view().screenXExact(x)),
                                    static_cast<int>(form->view().screenYExact(z)));
        };
        const QColor marker = toQColor(PreviewColour);
        QCOMPARE(pixelAt(0, 0), marker);
        preview->showLastFrame();
        QCOMPARE(pixelAt(60, 60), marker);
        QVERIFY(pixelAt(0, 0) != marker); // the start lies beyond the trail
        // Closed, the surface shows the path alone again.
        preview->close();
        // Lets the repaint that the closing asked for take place before the surface is read.
        QCoreApplication::processEvents();
        QVERIFY(pixelAt(60, 60) != marker);
        preview->show();

        // The export's "Write each joint once", off by default, is followed by the preview, as
        // it is switched in the export dialog.
        QCOMPARE(preview->frameCount(), 82);
        std::int64_t whileOpen = 0;
        // The handler has to be queued before exportVue() below, since it stands in for the user
        // once the dialog opens.
        prompt.dialogs.push_back([&](QDialog &dialog) {
            auto *once = child<QCheckBox>(&dialog, "jointsOnceCheck");
            // Leaving here keeps whileOpen at 0, so a wrong caption or a box already ticked makes
            // the comparison with 81 fail.
            if (once->text() != QLatin1String("Write each joint once") || once->isChecked())
                return int(QDialog::Rejected);
            once->setChecked(true);
            whileOpen = preview->frameCount();
            dialog.reject();
            return dialog.result();
        });
        form->exportVue();
        QCOMPARE(whileOpen, std::int64_t(81));
        // The dialog was rejected, yet the switch keeps its new state: it takes effect when
        // clicked, not when the dialog is accepted.
        QCOMPARE(preview->frameCount(), 81);

        // The information window: frames and time at the preview's rate, as the export writes.
        preview->chooseRate(QStringLiteral("10"));
        form->showPathInfo();
        PathInfoDialog &info = context.informationDialog();
        // The preset 10 means 14 ticks, so 81 frames last 81 * 14 / 145.65 = 7.79 s.
        QCOMPARE(labelText(&info, "framesPanel"),
                 QStringLiteral("81 frames, 7.79 seconds at 10.40 fps"));
        QCOMPARE(labelText(&info, "legFramesPanel").trimmed(), QStringLiteral("40"));
        // 40 * 14 / 145.65 = 3.8448. The leg has 40 of its 41 frames, as the joint is now counted
        // once.
        QCOMPARE(labelText(&info, "legSecondsPanel").trimmed(), QStringLiteral("3.8448"));
        info.close();
    }
};

QTEST_MAIN(TstPreviewMotion)
#include "tst_PreviewMotion.moc"
