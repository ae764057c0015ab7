// The pointer gestures and keys of a document window's drawing surface, driven with synthesised
// events through the running frame.
#include "app/DocumentWindow.h"
#include "app/KinoraContext.h"
#include "app/MainWindow.h"
#include "app/Startup.h"
#include "settings/ColourSettings.h"
#include "support/MemoryHive.h"
#include "ui/view/DrawingSurface.h"
#include "ui/view/TopViewWidget.h"

#include "support/FakePrompt.h"
#include "ui/ShellFixture.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyleHints>
#include <QTest>
#include <QWheelEvent>

#include <memory>

using namespace kinora;

namespace {

// Black, with the standard line green and the vertices white.
ColourValues gestureColours()
{
    // The fill comes first because it sets every colour; the two assignments then replace their
    // own.
    ColourValues colours = ColourValues::filled(0x000000);
    colours.standardLine = 0x00FF00;
    colours.vertex = 0xFFFFFF;
    return colours;
}

// Opens one document window in the fixture's frame, turns world positions into events on its
// surface and gives the tests its document, model, view and status texts. A new one starts at zoom
// 1, where a pixel is a unit, with both scroll positions at 5000 and the world origin in the
// middle of the view. The expected numbers in the tests rest on that state.
struct Editor : ShellFixture
{
    DocumentWindow *form = nullptr;
    DrawingSurface *surface = nullptr;

    Editor()
        : ShellFixture(gestureColours())
    {
        startEditor();
        form = newWindow();
        surface = form->findChild<DrawingSurface *>(QStringLiteral("surface"));
        surface->setFocus();
    }

    const PathDocument &document() const { return form->document(); }
    DocumentModel &model() const { return form->model(); }
    const ViewState &view() const { return form->view(); }
    // Surface position of world (x, z).
    QPoint at(double x, double z) const
    {
        return QPoint(view().worldToScreenX(x), view().worldToScreenY(z));
    }
    // The new vertex becomes the only selected one, so after two calls index 1 is current; a test
    // that needs the first vertex has to select it. No undo step is made.
    void append(double x, double z, double yaw = 0.0, bool bezier = false, double magnitude = 0.0)
    {
        form->model().editWithoutHistory([=](PathDocument &d, VertexSelection &selection) {
            PathVertex v;
            v.x = x;
            v.z = z;
            v.yaw = yaw;
            v.isBezier = bezier;
            v.bezierMagnitude = magnitude;
            v.scale = 1.0;
            v.steps = 10;
            d.append(v);
            selection = VertexSelection::single(d.count() - 1);
        });
    }
    // sendEvent() returns after the surface has handled the event, so a test can check the result
    // on its next line.
    void mouse(QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons held,
               Qt::KeyboardModifiers modifiers = {})
    {
        QMouseEvent event(type, QPointF(p), surface->mapToGlobal(QPointF(p)), button, held,
                          modifiers);
        QApplication::sendEvent(surface, &event);
    }
    // A move without buttons comes first, as a real pointer reaches a place before it presses
    // there.
    void press(QPoint p, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = {})
    {
        mouse(QEvent::MouseMove, p, Qt::NoButton, Qt::NoButton, modifiers);
        mouse(QEvent::MouseButtonPress, p, button, button, modifiers);
    }
    // Held defaults to the left button, as in a drag; pass NoButton for plain hovering, as the Add
    // Vertex rows do.
    void moveTo(QPoint p, Qt::MouseButton held = Qt::LeftButton,
                Qt::KeyboardModifiers modifiers = {})
    {
        mouse(QEvent::MouseMove, p, Qt::NoButton, held, modifiers);
    }
    void release(QPoint p, Qt::MouseButton button = Qt::LeftButton,
                 Qt::KeyboardModifiers modifiers = {})
    {
        mouse(QEvent::MouseButtonRelease, p, button, Qt::NoButton, modifiers);
    }
    // Press, a move in steps of a few pixels to `to`, release.
    void drag(QPoint from, QPoint to, Qt::KeyboardModifiers modifiers = {})
    {
        press(from, Qt::LeftButton, modifiers);
        // Four moves, so a 30 pixel drag passes through rounded quarter points and ends exactly on
        // its target.
        for (int i = 1; i <= 4; ++i)
            moveTo(from + (to - from) * i / 4, Qt::LeftButton, modifiers);
        release(to, Qt::LeftButton, modifiers);
    }
    QString status(StatusPanel panel) const { return frame->statusText(panel); }
};

// One gesture of each tool of the top view, as a row: what the document holds, how the gesture
// starts and moves, what it shows while it runs, how it ends and what stays. Each row runs twice:
// ended (a release or a click), and cancelled with Esc after the move, which leaves the document
// and the view as the start found them.
struct ToolGesture
{
    const char *name;
    // Builds the path. The modified flag is cleared and the state to return to is recorded after
    // this, so what is set up here counts as the starting point.
    std::function<void(Editor &)> prepare;
    std::function<void(Editor &)> start;
    std::function<void(Editor &)> move;
    // Checked before the run splits into ended and cancelled, so Esc is tested on a gesture that
    // has really taken effect.
    std::function<bool(Editor &)> running; // what the move shows
    // Called after Esc as well, where its releases and clicks must change nothing.
    std::function<void(Editor &)> end;
    // Checked in the ended run only; the cancelled run compares with the recorded start instead.
    std::function<bool(Editor &)> ended; // what stays
    // Compared with the latest undo text, so a gesture that makes several steps gives the last
    // one.
    QString step; // the undo text the gesture leaves; empty: none
};

const SurfaceInput &input(Editor &e)
{
    return e.form->findChild<TopViewWidget *>(QStringLiteral("surfaceFrame"))->input();
}

// Gives (-1, -1) when no band is active, which matches none of the points the rows compare with.
QPoint band(Editor &e)
{
    const RubberBand b
        = e.form->findChild<TopViewWidget *>(QStringLiteral("surfaceFrame"))->input().band();
    return b.active ? QPoint(b.pointerX, b.pointerY) : QPoint(-1, -1);
}

const std::vector<ToolGesture> &toolGestures()
{
    // Built once, on the first call. The data function stores positions in this list and the test
    // looks them up again, so both must see the same order.
    static const std::vector<ToolGesture> gestures {
        {"select/move",
         [](Editor &e) {
             e.append(0, 0);
             e.append(100, 0);
         },
         [](Editor &e) { e.press(e.at(100, 0)); },
         [](Editor &e) { e.moveTo(e.at(100, 0) + QPoint(30, -20)); },
         [](Editor &e) {
             // The move is 30 pixels right and 20 up. Screen y runs against Z, so X goes from 100
             // to 130 and Z from 0 to 20; whole pixels at zoom 1 make the exact comparison hold.
             return e.document().vertex(1).x == 130.0 && e.document().vertex(1).z == 20.0;
         },
         [](Editor &e) { e.release(e.at(130, 20)); },
         [](Editor &e) { return e.document().vertex(1).x == 130.0; }, "Move Vertex 2"},
        {"B\u00e9zier handle",
         [](Editor &e) {
             e.append(0, 0, 90.0, true, 50.0); // the handle ends 50 units along +X
             e.append(200, 0);
             // Appending left the second vertex selected, so the first is selected again to drag
             // its handle.
             e.form->model().select(0);
         },
         [](Editor &e) { e.press(e.at(50, 0)); }, [](Editor &e) { e.moveTo(e.at(0, 80)); },
         [](Editor &e) {
             // The pointer is 80 units from the vertex, straight along +Z, which gives magnitude
             // 80 and yaw 0.
             return e.document().vertex(0).bezierMagnitude == 80.0
                 && e.document().vertex(0).yaw == 0.0;
         },
         [](Editor &e) { e.release(e.at(0, 80)); },
         [](Editor &e) { return e.document().vertex(0).bezierMagnitude == 80.0; },
         "Move Handle of Vertex 1"},
        {"heading", [](Editor &e) { e.append(0, 0); }, // the tick ends 20 pixels along +Z
         [](Editor &e) { e.press(e.at(0, 0) + QPoint(0, -20)); },
         [](Editor &e) { e.moveTo(e.at(0, 0) + QPoint(30, 0)); },
         [](Editor &e) { return e.document().vertex(0).yaw == 90.0; },
         [](Editor &e) { e.release(e.at(0, 0) + QPoint(30, 0)); },
         [](Editor &e) { return e.document().vertex(0).yaw == 90.0; }, "Turn Vertex 1"},
        {"pan", [](Editor &e) { e.append(0, 0); },
         [](Editor &e) { e.press(QPoint(150, 150), Qt::MiddleButton); },
         [](Editor &e) { e.moveTo(QPoint(200, 120), Qt::MiddleButton); },
         [](Editor &e) {
             // The path follows the pointer, so the scroll positions go the other way: 50 pixels
             // right takes 5000 to 4950, 30 pixels up takes 5000 to 5030.
             return e.view().horizontalScroll.position == 4950
                 && e.view().verticalScroll.position == 5030;
         },
         [](Editor &e) { e.release(QPoint(200, 120), Qt::MiddleButton); },
         [](Editor &e) {
             return e.view().horizontalScroll.position == 4950 && e.document().vertex(0).x == 0.0;
         },
         QString()},
        {"box select",
         [](Editor &e) {
             e.append(0, 0);
             e.append(50, 0);
             e.append(100, 0);
         },
         [](Editor &e) { e.press(e.at(25, 40)); }, [](Editor &e) { e.moveTo(e.at(120, -20)); },
         [](Editor &e) {
             // The box is drawn; the selection waits for the release.
             const std::optional<SurfaceBox> box = input(e).selectionBox();
             // The box already reaches the pointer, but the selection is still {2}, the vertex
             // appended last.
             return box && QPoint(box->x2, box->y2) == e.at(120, -20)
                 && e.model().selection().indexes() == std::vector<int> {2};
         },
         [](Editor &e) { e.release(e.at(120, -20)); },
         [](Editor &e) {
             // The box covers X 25 to 120, so it takes the vertices at 50 and 100 and leaves the
             // one at 0. Vertex 2 was current and is inside, so it stays current.
             return !input(e).selectionBox()
                 && e.model().selection().indexes() == std::vector<int> {1, 2}
             && e.model().currentIndex() == 2;
         },
         QString()},
        {"add vertices and the rubber band", [](Editor &e) { e.append(0, 0); },
         [](Editor &e) {
             // The pointer is placed over the surface before the mode starts; the next move then
             // stretches the band without adding a vertex.
             e.moveTo(e.at(10, 10), Qt::NoButton);
             e.form->startAddingVertex();
         },
         [](Editor &e) { e.moveTo(e.at(40, -20), Qt::NoButton); },
         [](Editor &e) { return band(e) == e.at(40, -20) && e.document().count() == 1; },
         [](Editor &e) {
             // Two clicks add vertices 2 and 3 as separate steps. The undo text the row names is
             // that of the second.
             QTest::mouseClick(e.surface, Qt::LeftButton, {}, e.at(40, -20));
             e.moveTo(e.at(70, 0), Qt::NoButton);
             QTest::mouseClick(e.surface, Qt::LeftButton, {}, e.at(70, 0));
         },
         [](Editor &e) {
             // Add Vertex stays on, the band from the vertex added last.
             return e.document().count() == 3 && e.document().vertex(2).x == 70.0
                 && e.form->model().addMode() && band(e) == e.at(70, 0);
         },
         "Add Vertex 3"},
    };
    return gestures;
}

} // namespace

class TstSurfaceGestures : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs this before the test of the same name and calls that test once for each row made
    // here, in this case two per gesture.
    void everyToolsGesture_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("cancelled");
        // The table carries an index rather than the gesture, so its columns hold plain types that
        // QtTest can store.
        const std::vector<ToolGesture> &gestures = toolGestures();
        for (int row = 0; row < static_cast<int>(gestures.size()); ++row) {
            // One of the names has a letter outside ASCII, hence the conversion from UTF-8.
            const QString name = QString::fromUtf8(gestures[static_cast<std::size_t>(row)].name);
            QTest::newRow(qPrintable(name + QStringLiteral(", ended"))) << row << false;
            QTest::newRow(qPrintable(name + QStringLiteral(", Esc"))) << row << true;
        }
    }

    void everyToolsGesture()
    {
        QFETCH(int, row);
        QFETCH(bool, cancelled);
        const ToolGesture &gesture = toolGestures()[static_cast<std::size_t>(row)];
        Editor e;
        gesture.prepare(e);
        // The document starts unmodified, so the flag read at the end tells of the gesture alone.
        e.form->model().setModified(false);
        // These are copies; a reference to the vertices or the view would change along with the
        // gesture and compare equal to itself.
        const std::vector<PathVertex> before = e.document().vertexList();
        const ViewState view = e.view();
        const int steps = e.form->model().history().count();
        const VertexSelection selection = e.model().selection();

        gesture.start(e);
        gesture.move(e);
        QVERIFY(gesture.running(e));
        if (!cancelled) {
            gesture.end(e);
            QVERIFY(gesture.ended(e));
            QVERIFY(!e.form->model().inGesture());
            // A gesture that only changes the view or the selection must leave the number of steps
            // alone, while one that edits must also mark the document as modified.
            if (gesture.step.isEmpty()) {
                QCOMPARE(e.form->model().history().count(), steps);
            } else {
                QCOMPARE(e.form->model().history().undoText(), gesture.step);
                QVERIFY(e.form->model().isModified());
            }
            return;
        }
        // Sent while the button is still down, or while Add Vertex is still on.
        QTest::keyClick(e.surface, Qt::Key_Escape);
        // Whatever the end would have been, nothing of the gesture stays.
        gesture.end(e);
        QVERIFY(!e.form->model().inGesture());
        QVERIFY(!e.form->model().addMode());
        QCOMPARE(e.form->model().history().count(), steps);
        QVERIFY(!e.form->model().isModified());
        const std::vector<PathVertex> &after = e.document().vertexList();
        // The sizes are compared first, which keeps the indexing below in range and catches a
        // vertex left behind by Add Vertex.
        QCOMPARE(after.size(), before.size());
        for (std::size_t i = 0; i < before.size(); ++i) {
            QCOMPARE(after[i].x, before[i].x);
            QCOMPARE(after[i].z, before[i].z);
            QCOMPARE(after[i].yaw, before[i].yaw);
            QCOMPARE(after[i].bezierMagnitude, before[i].bezierMagnitude);
        }
        // Covers the cancelled pan, which changes neither vertices nor history and so would pass
        // the checks above.
        QCOMPARE(e.view().horizontalScroll.position, view.horizontalScroll.position);
        QCOMPARE(e.view().verticalScroll.position, view.verticalScroll.position);
        QVERIFY(!input(e).selectionBox());
        // A press or a box may change the selection; Esc has to bring back the one recorded before
        // the start.
        QCOMPARE(e.model().selection(), selection);
    }

    void dragMovesTheVertexLiveAsOneStep()
    {
        Editor e;
        e.append(0, 0);
        e.append(100, 0);
        e.form->model().setModified(false);
        const QPoint from = e.at(100, 0);
        e.press(from + QPoint(2, 1)); // inside the pick square, off centre
        // The move counts from the press, not from the vertex: from offset 2 to 22 is 20 pixels,
        // so X becomes 120 and not 122.
        e.moveTo(from + QPoint(22, 1));
        QCOMPARE(e.document().vertex(1).x, 120.0); // live
        QCOMPARE(e.status(StatusPanel::X), QStringLiteral("120.00"));
        QCOMPARE(e.status(StatusPanel::Z), QStringLiteral("0.00"));
        QVERIFY(e.form->model().inGesture());
        // Measured from the press at (2, 1), this is 40 right and 10 up, hence X 140 and Z 10.
        e.moveTo(from + QPoint(42, -9));
        e.release(from + QPoint(42, -9));
        QVERIFY(!e.form->model().inGesture());
        QCOMPARE(e.document().vertex(1).x, 140.0);
        QCOMPARE(e.document().vertex(1).z, 10.0);
        QCOMPARE(e.document().vertex(0).x, 0.0);
        QVERIFY(e.model().isModified());
        QCOMPARE(e.form->model().history().undoText(), QStringLiteral("Move Vertex 2"));
        // The whole drag is one step.
        e.form->model().undo();
        QCOMPARE(e.document().vertex(1).x, 100.0);
        QCOMPARE(e.document().vertex(1).z, 0.0);
        // Undo returns to the state in which the flag was cleared, so the document counts as
        // unmodified again.
        QVERIFY(!e.model().isModified());
    }

    void aDragRepaintsOnlyTheHeldVertexOverTheKeptLayer()
    {
        Editor e;
        for (int i = 0; i < 5; ++i)
            e.append(i * 30.0, (i % 2) * 20.0);
        const QPoint from = e.at(60, 0);
        e.press(from);
        e.moveTo(from + QPoint(15, 0));
        // repaint() paints at once, where update() could merge several requests into one. The
        // first paint of the drag may render the layer, so the count is taken after it.
        e.surface->repaint();
        const int rendered = e.form->surfaceLayers().baseRenders();
        // Starts at 2 because the move to 15 pixels is already done; the last offset is (90, 24),
        // where the release follows.
        for (int step = 2; step <= 6; ++step) {
            e.moveTo(from + QPoint(15 * step, 4 * step));
            e.surface->repaint();
        }
        // The kept layer holds the rest of the path; the moves did not render it again.
        QCOMPARE(e.form->surfaceLayers().baseRenders(), rendered);
        QCOMPARE(e.document().vertex(2).x, 60.0 + 90.0);
        e.release(from + QPoint(90, 24));
        e.surface->repaint();
        QCOMPARE(e.form->surfaceLayers().baseRenders(), rendered + 1); // the path changed
    }

    void aPressThatBarelyMovesStaysAClick()
    {
        Editor e;
        e.append(0, 0);
        e.append(100, 0); // vertex 2 selected
        // Less than the drag distance, and still inside the pick square where the click picks.
        const int shift = std::min(QGuiApplication::styleHints()->startDragDistance() - 1, 6);
        const QPoint from = e.at(0, 0);
        e.press(from);
        e.moveTo(from + QPoint(shift, 0));
        e.release(from + QPoint(shift, 0));
        QCOMPARE(e.model().currentIndex(), 0); // selected by the click
        QCOMPARE(e.document().vertex(0).x, 0.0);
        QVERIFY(!e.form->model().inGesture());

        // A drag of the unselected vertex selects it and moves it; no click follows.
        e.form->model().select(1);
        e.drag(from, from + QPoint(30, 0));
        QCOMPARE(e.model().currentIndex(), 0);
        QCOMPARE(e.document().vertex(0).x, 30.0);
        // Still two vertices: neither the click nor the drag added one.
        QCOMPARE(e.document().count(), 2);
    }

    void escapeDuringADragPutsTheVertexBack()
    {
        Editor e;
        e.append(0, 0);
        e.append(100, 50);
        e.form->model().setModified(false);
        const QPoint from = e.at(100, 50);
        // Ctrl is held from the start because a Ctrl+click on empty space moves the selected
        // vertex, which is what the release must not do after Esc.
        e.press(from, Qt::LeftButton, Qt::ControlModifier);
        e.moveTo(from + QPoint(60, 60), Qt::LeftButton, Qt::ControlModifier);
        QCOMPARE(e.document().vertex(1).x, 160.0);
        QTest::keyClick(e.surface, Qt::Key_Escape);
        QCOMPARE(e.document().vertex(1).x, 100.0);
        QCOMPARE(e.document().vertex(1).z, 50.0);
        QVERIFY(!e.form->model().inGesture());
        // The rest of the press does nothing: no further drag, and the Ctrl release is no
        // Ctrl-click that would move the selected vertex to the pointer.
        e.moveTo(from + QPoint(80, 0), Qt::LeftButton, Qt::ControlModifier);
        e.release(from + QPoint(80, 0), Qt::LeftButton, Qt::ControlModifier);
        QCOMPARE(e.document().vertex(1).x, 100.0);
        QVERIFY(!e.model().isModified());
    }

    void shiftKeepsOneAxisAndCtrlWholeUnits()
    {
        Editor e;
        e.append(0.25, 0.5);
        const QPoint from = e.at(0.25, 0.5);
        // The move is 30 across and 7 up, so Shift keeps the X part and 0.25 becomes 30.25, with
        // the fraction intact.
        e.drag(from, from + QPoint(30, -7), Qt::ShiftModifier);
        QCOMPARE(e.document().vertex(0).x, 30.25);
        QCOMPARE(e.document().vertex(0).z, 0.5); // the smaller move is dropped

        e.form->zoomIn(); // zoom 1.2: a pixel is not a whole unit
        e.form->zoomIn();
        const QPoint again = e.at(30.25, 0.5);
        // At zoom 1.44, 17 pixels are about 11.81 units, so X would be 42.06 and lands on 42; 11
        // pixels down are 7.64 units, so Z would be -7.14 and lands on -7.
        e.drag(again, again + QPoint(17, 11), Qt::ControlModifier);
        const PathVertex &v = e.document().vertex(0);
        // A value equal to its own rounding is a whole number.
        QCOMPARE(v.x, std::round(v.x));
        QCOMPARE(v.z, std::round(v.z));
        // Rounding to the nearest unit shifts a value by half a unit at most, so a larger gap
        // would mean a wrong distance.
        QVERIFY(std::abs(v.x - (30.25 + 17 / 1.44)) <= 0.5);
        QVERIFY(std::abs(v.z - (0.5 - 11 / 1.44)) <= 0.5);
        QCOMPARE(v.y, 0.0);
    }

    void draggingTheHandleSetsMagnitudeAndYaw()
    {
        Editor e;
        e.append(0, 0, 90.0, true, 50.0); // the handle ends 50 units along +X
        e.append(200, 0);
        e.form->model().select(0);
        const QPoint end = e.at(50, 0);
        // The pointer ends 80 units from the vertex along +Z, so one drag changes both the length,
        // from 50 to 80, and the yaw, from 90 to 0.
        e.drag(end, e.at(0, 80));
        const PathVertex &v = e.document().vertex(0);
        QCOMPARE(v.bezierMagnitude, 80.0);
        QCOMPARE(v.yaw, 0.0); // along +Z
        QVERIFY(e.status(StatusPanel::Message).contains(QStringLiteral("along the heading")));
        QCOMPARE(e.form->model().history().undoText(), QStringLiteral("Move Handle of Vertex 1"));

        // The vertex at the end of the Bézier leg shows the leg's handle there as well.
        e.form->model().select(1);
        e.drag(e.at(200, 0) + QPoint(0, -20), e.at(200, 0) + QPoint(-30, 0)); // tick, not handle
        // The pointer ends straight left of the vertex, along -X, which is given as -90 and not as
        // 270.
        QCOMPARE(e.document().vertex(1).yaw, -90.0);
    }

    void draggingTheHeadingTickTurnsTheYaw()
    {
        Editor e;
        e.append(0, 0, 10.0);
        const QPoint c = e.at(0, 0);
        // The tick is 20 pixels long. At 10 degrees its end is 3 pixels right and 20 up after
        // rounding; ty is negative because screen y grows downwards.
        const int tx = static_cast<int>(std::round(std::sin(10.0 * M_PI / 180) * 20));
        const int ty = -static_cast<int>(std::round(std::cos(10.0 * M_PI / 180) * 20));
        e.press(c + QPoint(tx, ty));
        e.moveTo(c + QPoint(40, 0));
        QCOMPARE(e.document().vertex(0).yaw, 90.0);
        QTest::keyClick(e.surface, Qt::Key_Escape);
        QCOMPARE(e.document().vertex(0).yaw, 10.0);
        // Ends the press that Esc cancelled, so the next drag begins with no button down.
        e.release(c + QPoint(40, 0));
        e.drag(c + QPoint(tx, ty), c + QPoint(0, 30));
        // Straight down is -Z, which comes out as 180. Turning leaves the position alone, as the
        // next line checks.
        QCOMPARE(e.document().vertex(0).yaw, 180.0);
        QCOMPARE(e.document().vertex(0).x, 0.0);
    }

    void arrowsNudgeTheSelectedVertex()
    {
        Editor e;
        e.append(5, 5);
        QTest::keyClick(e.surface, Qt::Key_Right);
        QTest::keyClick(e.surface, Qt::Key_Up);
        QCOMPARE(e.document().vertex(0).x, 6.0);
        QCOMPARE(e.document().vertex(0).z, 6.0);
        // Shift makes the step 10 instead of 1, so 6 goes to -4 on both axes.
        QTest::keyClick(e.surface, Qt::Key_Left, Qt::ShiftModifier);
        QTest::keyClick(e.surface, Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(e.document().vertex(0).x, -4.0);
        QCOMPARE(e.document().vertex(0).z, -4.0);
        QCOMPARE(e.form->model().history().undoText(), QStringLiteral("Move Vertex 1"));
        // Alt+arrows scroll instead.
        QTest::keyClick(e.surface, Qt::Key_Right, Qt::AltModifier);
        QCOMPARE(e.document().vertex(0).x, -4.0);
        // One Alt+Right scrolls by 8 from the starting 5000.
        QCOMPARE(e.view().horizontalScroll.position, 5008);
    }

    void escapeLeavesAddVertex()
    {
        Editor e;
        e.append(0, 0);
        e.form->startAddingVertex();
        QVERIFY(e.form->model().addMode());
        QTest::keyClick(e.surface, Qt::Key_Escape);
        QVERIFY(!e.form->model().addMode());
        // Esc ends the mode without adding a vertex at the pointer.
        QCOMPARE(e.document().count(), 1);
    }

    // Add Vertex on the real surface: clicks add vertex after vertex; a right click ends it
    // without opening the surface's menu, and the next right click opens the menu again.
    void addVertexEndsOnARightClick()
    {
        Editor e;
        e.append(0, 0);
        e.form->startAddingVertex();
        // Three clicks on top of the first vertex make four; the mode must stay on between them.
        for (const int x : {20, 40, 60}) {
            QTest::mouseMove(e.surface, e.at(x, 0));
            QTest::mouseClick(e.surface, Qt::LeftButton, {}, e.at(x, 0));
        }
        QCOMPARE(e.document().count(), 4);
        QCOMPARE(e.document().vertex(3).x, 60.0);
        QVERIFY(e.form->model().addMode());

        auto *menu = e.form->window()->findChild<QMenu *>(QStringLiteral("surfaceMenu"));
        QVERIFY(menu);
        // The menu request is sent directly, as a plain mouse event sent to the widget would not
        // stand for it.
        QContextMenuEvent first(QContextMenuEvent::Mouse, e.at(80, 0),
                                e.surface->mapToGlobal(e.at(80, 0)));
        QApplication::sendEvent(e.surface, &first);
        QVERIFY(!e.form->model().addMode());
        QVERIFY(!menu->isVisible());
        QTest::mouseMove(e.surface, e.at(80, 0));
        // With the mode off, a click on empty surface must not add a fifth vertex.
        QTest::mouseClick(e.surface, Qt::LeftButton, {}, e.at(80, 0));
        QCOMPARE(e.document().count(), 4);

        QContextMenuEvent second(QContextMenuEvent::Mouse, e.at(80, 0),
                                 e.surface->mapToGlobal(e.at(80, 0)));
        QApplication::sendEvent(e.surface, &second);
        // Waits for the menu, which need not be visible as soon as the event has been handled.
        QTRY_VERIFY(menu->isVisible());
        // An open popup would go on grabbing input, so it is closed before the Editor goes away.
        menu->close();
    }

    void wheelZoomsAboutThePointer()
    {
        Editor e;
        const QPoint p(100, 80);
        // The world point under the pointer is recorded before the zoom, to be found there again
        // afterwards.
        const double worldX = e.view().screenToWorldX(p.x());
        const double worldZ = e.view().screenToWorldZ(p.y());
        // A wheel notch is 120 in the angle delta. The pixel delta is left empty, as with an
        // ordinary mouse wheel.
        const auto wheel = [&](int delta, Qt::KeyboardModifiers modifiers) {
            QWheelEvent event(QPointF(p), e.surface->mapToGlobal(QPointF(p)), QPoint(),
                              QPoint(0, delta), Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
            QApplication::sendEvent(e.surface, &event);
        };
        wheel(120, {});
        QCOMPARE(e.view().zoom, 1.2);
        // Scroll positions are whole numbers, so the point may shift a little; half a unit is
        // allowed.
        QVERIFY(std::abs(e.view().screenToWorldX(p.x()) - worldX) <= 0.5);
        QVERIFY(std::abs(e.view().screenToWorldZ(p.y()) - worldZ) <= 0.5);
        auto *bar = e.form->findChild<QScrollBar *>(QStringLiteral("hScrollBar"));
        QCOMPARE(bar->value(), e.view().horizontalScroll.position);
        // The pointer is away from the middle of the view, so keeping its point in place has to
        // scroll as well as zoom.
        QVERIFY(bar->value() != 5000);
        wheel(-120, {});
        QCOMPARE(e.view().zoom, 1.0);
        wheel(120, Qt::ControlModifier);
        QVERIFY(e.view().zoom > 1.0 && e.view().zoom < 1.1); // finer
        wheel(60, {}); // half a notch waits for the other half
        QVERIFY(e.view().zoom < 1.1);
        // The two halves make one full notch of 1.2 on top of the finer Ctrl step, which brings
        // the zoom above 1.2.
        wheel(60, {});
        QVERIFY(e.view().zoom > 1.2);
    }

    void middleDragPans()
    {
        Editor e;
        e.append(0, 0);
        const QPoint from(150, 150);
        e.press(from, Qt::MiddleButton);
        e.moveTo(from + QPoint(50, -30), Qt::MiddleButton);
        // The origin starts in the middle of the view and follows the pointer by the whole drag,
        // including the first pixels.
        QCOMPARE(e.at(0, 0), QPoint(e.view().viewCentreX + 50, e.view().viewCentreY - 30));
        auto *h = e.form->findChild<QScrollBar *>(QStringLiteral("hScrollBar"));
        auto *v = e.form->findChild<QScrollBar *>(QStringLiteral("vScrollBar"));
        QCOMPARE(h->value(), 4950);
        QCOMPARE(v->value(), 5030);
        e.release(from + QPoint(50, -30), Qt::MiddleButton);
        QCOMPARE(e.document().vertex(0).x, 0.0); // the view moved, not the path
    }

    void fitPathAndTheScrollRange()
    {
        Editor e;
        e.append(20000, 100);
        e.append(26000, -900);
        // The bars reach the path beyond the old -5000 ... 5000 limit.
        auto *h = e.form->findChild<QScrollBar *>(QStringLiteral("hScrollBar"));
        // Position 5000 stands for world 0, so reaching X 26000 takes a maximum of at least 31000.
        QVERIFY(h->maximum() >= 5000 + 26000);
        QTest::keyClick(e.surface, Qt::Key_F);
        const QPoint a = e.at(20000, 100);
        const QPoint b = e.at(26000, -900);
        const int w = e.view().surfaceWidth;
        // The path is 6000 wide and 1000 deep, so the width decides the zoom.
        QVERIFY(a.x() >= 0 && b.x() <= w);
        // The gap on the left should equal the gap on the right; 2 pixels allow for rounding.
        QVERIFY(std::abs(a.x() - (w - b.x())) <= 2); // centred
        // The margin is 24 pixels on either side, and the last 2 again allow for rounding.
        QVERIFY(b.x() - a.x() >= w - 2 * 24 - 2); // filling the width less the margin
        QCOMPARE(h->value(), e.view().horizontalScroll.position);
    }

    void fitLevelShowsTheWallsOfTheDrawnLayer()
    {
        Editor e;
        // The file name is queued first, because importLevel() asks the prompt for it. The folder
        // is a string macro set by the build and joined to the rest at compile time.
        e.prompt.fileNames.push_back(QStringLiteral(KINORA_SHARED_DATA_DIR "/levels/BASICS.LEV"));
        e.form->importLevel();
        QVERIFY(e.form->backdrop().levLoaded);
        // The path is empty: loading fitted the level. Every wall end of layer 0 lies inside.
        const int w = e.view().surfaceWidth;
        const int h = e.view().surfaceHeight;
        int walls = 0;
        for (const LevelWall &wall : e.form->backdrop().levItems) {
            // Walls of other layers may lie outside the view, as only the drawn layer is fitted.
            if (wall.layer != 0)
                continue;
            ++walls;
            for (const QPoint p : {e.at(wall.x1, wall.z1), e.at(wall.x2, wall.z2)})
                QVERIFY(p.x() >= 0 && p.x() <= w && p.y() >= 0 && p.y() <= h);
        }
        // Without this the loop could pass by finding no wall of layer 0 at all.
        QVERIFY(walls > 0);
        // Loading has already fitted the level, so the view is reset first; a zoom other than 1
        // then comes from Shift+F.
        e.form->resetView();
        QTest::keyClick(e.surface, Qt::Key_F, Qt::ShiftModifier);
        QVERIFY(e.view().zoom != 1.0);
    }
};

QTEST_MAIN(TstSurfaceGestures)
#include "tst_SurfaceGestures.moc"
