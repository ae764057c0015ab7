/*
 * Checks how pointer and key events on the drawing surface turn into changes of the document, the
 * view and the status panels. A Window wires a document model, a vertex editor and a view state to
 * the input object, with a prompt that gives scripted answers and panels that store their text.
 * clicked() and doubleClicked() take no coordinates and act at the last pointerMoved() position,
 * so that call must come first. Tests lay out a path with edit(), which leaves the model
 * unmodified, and judge an action by its repaint and the state it leaves. World X grows to the
 * right and world Z upwards.
 */
#include "editing/SurfaceInput.h"

#include "support/FakePrompt.h"
#include "support/VertexBuilder.h"

#include <QTest>

#include <array>
#include <functional>
#include <limits>

using namespace kinora;

namespace {

// Keeps the panel texts in an array indexed by the enum's value; at() throws for a value outside
// the three. The third starts with a text so that a test can see it cleared.
class Panels : public StatusPanels
{
public:
    std::array<QString, 3> texts {QString(), QString(), QStringLiteral("Welcome")};
    QString panelText(StatusPanel panel) const override
    {
        return texts.at(static_cast<std::size_t>(panel));
    }
    void setPanelText(StatusPanel panel, const QString &text) override
    {
        texts.at(static_cast<std::size_t>(panel)) = text;
    }
};

using kinora::test::vertexAt;

// A pointer event at (x, y).
PointerEvent pointer(std::int32_t x, std::int32_t y, Qt::MouseButton button = Qt::NoButton,
                     Qt::MouseButtons buttons = Qt::NoButton,
                     Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    return PointerEvent {x, y, button, buttons, modifiers};
}

// A 400 x 300 surface: world (0, 0) lies at surface (200, 150). Every announced change of the
// document and every change of the picture alone is counted as the repaint it causes.
struct Window
{
    // Members are initialised in this order and later ones are built from earlier ones, so model
    // comes first and input last. The lambdas capture this, so a Window has to stay where it was
    // built.
    DocumentModel model;
    const PathDocument &document = model.document();
    FakePrompt prompt;
    VertexEditor editor {model, prompt};
    ViewState view;
    Panels panels;
    int repaints = 0;
    SurfaceInput input {editor, view, panels, [this] {
                            ++repaints;
                        }};

    Window()
    {
        view.resize(400, 300);
        // The surface repaints on each change of what it shows.
        QObject::connect(&model, &DocumentModel::verticesChanged, [this] { ++repaints; });
        QObject::connect(&model, &DocumentModel::selectionChanged, [this] { ++repaints; });
        QObject::connect(&model, &DocumentModel::addModeChanged, [this] { ++repaints; });
    }
    // The parameters of the lambda choose the overload: the path alone, or the path together with
    // the selection.
    void edit(const DocumentModel::PathChange &change) { model.editWithoutHistory(change); }
    void edit(const DocumentModel::SelectionChange &change) { model.editWithoutHistory(change); }
    // Whether `command` changed what the surface shows.
    bool repaintedBy(const std::function<void()> &command)
    {
        const int before = repaints;
        command();
        return repaints != before;
    }
    bool clickAt(int x, int y)
    {
        // The move stays outside repaintedBy(), as in add mode it causes a repaint of its own that
        // would hide a click without effect.
        input.pointerMoved(pointer(x, y));
        return repaintedBy([this] { input.clicked(); });
    }
};

} // namespace

// Qt Test runs the private slots as tests, and a slot with the same name plus _data fills the
// table of rows first. Column names and types there must match the QFETCH lines.
class TstSurfaceInput : public QObject
{
    Q_OBJECT

private slots:
    void statusPanelsShowTheWorldPosition_data()
    {
        QTest::addColumn<double>("zoom");
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<QString>("panel0");
        QTest::addColumn<QString>("panel1");
        QTest::newRow("centre") << 1.0 << 200 << 150 << "0.00"
                                << "0.00";
        QTest::newRow("10 up at zoom 1") << 1.0 << 200 << 140 << "0.00"
                                         << "10.00";
        QTest::newRow("10 up at zoom 2") << 2.0 << 200 << 140 << "0.00"
                                         << "5.00";
        // (130 - 200) / 3 = -23.33 and (150 - 151) / 3 = -0.33, as rows grow downwards while Z
        // grows upwards.
        QTest::newRow("left and down at zoom 3") << 3.0 << 130 << 151 << "-23.33"
                                                 << "-0.33";
    }
    void statusPanelsShowTheWorldPosition()
    {
        QFETCH(double, zoom);
        QFETCH(int, x);
        QFETCH(int, y);
        Window w;
        w.view.setZoom(zoom);
        w.input.pointerMoved(pointer(x, y));
        QFETCH(QString, panel0);
        QFETCH(QString, panel1);
        QCOMPARE(w.panels.texts[0], panel0);
        QCOMPARE(w.panels.texts[1], panel1);
        // The raw surface position is kept as well, whatever the zoom; other tests hand it to
        // startAddingVertex().
        QCOMPARE(w.input.lastMouseX, x);
        QCOMPARE(w.input.lastMouseY, y);
    }

    void firstMoveClearsTheHintPanel()
    {
        Window w;
        QCOMPARE(w.panels.texts[2], QStringLiteral("Welcome"));
        w.input.pointerMoved(pointer(1, 1));
        QVERIFY(w.panels.texts[2].isEmpty());
    }

    void clickPicksWithinTheSquare_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<bool>("picked");
        // The pick area reaches 7 pixels each way and ends before 8. It is a square: a pointer 7
        // right and 7 down is almost 10 pixels off and still picks.
        QTest::newRow("7 left") << 193 << 150 << true;
        QTest::newRow("7 right, 7 down") << 207 << 157 << true;
        QTest::newRow("7 up") << 200 << 143 << true;
        QTest::newRow("8 left") << 192 << 150 << false;
        QTest::newRow("8 right") << 208 << 150 << false;
        QTest::newRow("8 down") << 200 << 158 << false;
    }
    void clickPicksWithinTheSquare()
    {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(bool, picked);
        Window w;
        // The far vertex starts selected, so a hit shows as index 1, and a miss leaves index 0
        // with no repaint.
        w.edit([](PathDocument &d, VertexSelection &selection) {
            d.append(vertexAt(-100, 0, -100).steps(100));
            d.append(vertexAt(0, 0, 0).steps(100)); // surface (200, 150)
            selection = VertexSelection::single(0);
        });
        QCOMPARE(w.clickAt(x, y), picked);
        QCOMPARE(w.model.currentIndex(), picked ? 1 : 0);
        QVERIFY(!w.model.isModified());
    }

    // On a dense path several pick squares hold the pointer: a click and a press both take the
    // vertex nearest to it, the first in list order of equally near ones.
    void pickingTakesTheNearestVertex_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("picked");
        // Vertices at surface (200, 150), (203, 150), (206, 151) and (203, 150) again.
        QTest::newRow("on the second and the fourth") << 203 << 150 << 1;
        // Squared distances from (205, 151): 1 to the third vertex, 5 to the second and fourth, 26
        // to the first.
        QTest::newRow("nearest the third") << 205 << 151 << 2;
        QTest::newRow("nearest the first") << 201 << 149 << 0;
    }
    void pickingTakesTheNearestVertex()
    {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(int, picked);
        Window w;
        w.edit([](PathDocument &d, VertexSelection &selection) {
            d.append(vertexAt(0, 0, 0).steps(100));
            d.append(vertexAt(3, 0, 0).steps(100));
            d.append(vertexAt(6, 0, -1).steps(100));
            d.append(vertexAt(3, 0, 0).steps(100));
            // The last vertex starts selected and no row expects it, so a click that picks nothing
            // cannot pass.
            selection = VertexSelection::single(3);
        });
        w.clickAt(x, y);
        QCOMPARE(w.model.currentIndex(), picked);

        // The selection is reset so that the press starts from the same state as the click did.
        w.edit([](PathDocument &, VertexSelection &selection) {
            selection = VertexSelection::single(3);
        });
        w.input.buttonPressed(pointer(x, y, Qt::LeftButton, Qt::LeftButton));
        w.input.pointerMoved(pointer(x + 20, y + 20));
        QCOMPARE(w.input.heldVertex(), picked);
        w.input.keyPressed(Qt::Key_Escape, Qt::NoModifier);
    }

    void clickOnAnEmptyPathChangesNothing()
    {
        Window w;
        QVERIFY(!w.clickAt(200, 150));
        QCOMPARE(w.document.count(), 0);
    }

    // Add Vertex stays on: each click appends after the last vertex until Esc or Enter ends it.
    void addVertexStaysOnUntilEscOrEnter_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Esc") << int(Qt::Key_Escape);
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    }
    void addVertexStaysOnUntilEscOrEnter()
    {
        QFETCH(int, key);
        Window w;
        // The pointer moves first, as the next line reads lastMouseX and lastMouseY. Surface (210,
        // 140) is world (10, 10).
        w.input.pointerMoved(pointer(210, 140));
        w.editor.startAddingVertex(w.input.lastMouseX, w.input.lastMouseY);
        // The path is still empty, so there is no vertex for the band to start at.
        QVERIFY(!w.input.band().active); // no band yet
        QVERIFY(w.repaintedBy([&] { w.input.clicked(); }));
        QCOMPARE(w.document.count(), 1);
        QCOMPARE(w.document.vertex(0).x, 10.0);
        QCOMPARE(w.document.vertex(0).z, 10.0);
        QVERIFY(w.model.addMode());
        QVERIFY(w.model.isModified());
        // With the first click, the vertices stand at world (10, 10), (100, 50) and (50, -50), in
        // that order.
        w.clickAt(300, 100);
        w.clickAt(250, 200);
        QCOMPARE(w.document.count(), 3);
        QCOMPARE(w.document.vertex(2).x, 50.0);
        QCOMPARE(w.document.vertex(2).z, -50.0);
        QCOMPARE(w.model.currentIndex(), 2);
        QVERIFY(w.input.band().active);

        // The return value tells whether the key was used: true while it ends add mode, false at
        // the end of this test, when there is nothing left to end.
        QVERIFY(w.input.keyPressed(key, Qt::NoModifier));
        QVERIFY(!w.model.addMode());
        QVERIFY(!w.input.band().active);
        // The next click picks instead of placing.
        w.clickAt(300, 100);
        // Surface (300, 100) is where the second vertex stands, so the click selects index 1 and
        // appends nothing.
        QCOMPARE(w.document.count(), 3);
        QCOMPARE(w.model.currentIndex(), 1);
        QVERIFY(!w.input.keyPressed(key, Qt::NoModifier));
    }

    void rubberBandFollowsThePointerWhileAdding()
    {
        Window w;
        w.edit([](PathDocument &d) { d.append(vertexAt(0, 0, 0).steps(100)); });
        QVERIFY(!w.input.band().active);
        // Nothing to redraw outside add mode.
        QVERIFY(!w.repaintedBy([&] { w.input.pointerMoved(pointer(5, 5)); }));
        QVERIFY(w.repaintedBy(
            [&] { w.editor.startAddingVertex(w.input.lastMouseX, w.input.lastMouseY); }));
        // The move changes nothing in the document, so the input object has to ask for this
        // repaint itself.
        QVERIFY(w.repaintedBy([&] { w.input.pointerMoved(pointer(50, 60)); }));
        const RubberBand band = w.input.band();
        QVERIFY(band.active);
        QCOMPARE(band.pointerX, 50);
        QCOMPARE(band.pointerY, 60);
        w.input.clicked(); // Add Vertex stays on: the band now starts at the new vertex
        QVERIFY(w.input.band().active);
        w.input.keyPressed(Qt::Key_Escape, Qt::NoModifier);
        QVERIFY(!w.input.band().active);
    }

    void ctrlReleaseMovesTheSelectedVertex_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("held");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("moves");
        QTest::newRow("ctrl") << int(Qt::LeftButton) << 0 << int(Qt::ControlModifier) << true;
        // The keypad flag is ignored, while Shift or Alt beside Ctrl rules the move out, as does
        // another button still held.
        QTest::newRow("ctrl keypad")
            << int(Qt::LeftButton) << 0 << int(Qt::ControlModifier | Qt::KeypadModifier) << true;
        QTest::newRow("ctrl shift")
            << int(Qt::LeftButton) << 0 << int(Qt::ControlModifier | Qt::ShiftModifier) << false;
        QTest::newRow("ctrl alt") << int(Qt::LeftButton) << 0
                                  << int(Qt::ControlModifier | Qt::AltModifier) << false;
        QTest::newRow("no ctrl") << int(Qt::LeftButton) << 0 << 0 << false;
        QTest::newRow("right button")
            << int(Qt::RightButton) << 0 << int(Qt::ControlModifier) << false;
        QTest::newRow("right held")
            << int(Qt::LeftButton) << int(Qt::RightButton) << int(Qt::ControlModifier) << false;
    }
    void ctrlReleaseMovesTheSelectedVertex()
    {
        QFETCH(int, button);
        QFETCH(int, held);
        QFETCH(int, modifiers);
        QFETCH(bool, moves);
        Window w;
        // The selected vertex starts at (50, 50) with height 3, and the release at (260, 180) is
        // world (60, -30). Its height has to stay, since a surface position gives only X and Z.
        w.edit([](PathDocument &d, VertexSelection &selection) {
            d.append(vertexAt(0, 7.0, 0).steps(100));
            d.append(vertexAt(50, 3.0, 50).steps(100));
            selection = VertexSelection::single(1);
        });
        const bool result = w.repaintedBy([&] {
            w.input.buttonReleased(pointer(260, 180, Qt::MouseButton(button),
                                           Qt::MouseButtons(held),
                                           Qt::KeyboardModifiers(modifiers)));
        });
        QCOMPARE(result, moves);
        QCOMPARE(w.model.isModified(), moves);
        const PathVertex &v = w.document.vertex(1);
        QCOMPARE(v.x, moves ? 60.0 : 50.0);
        QCOMPARE(v.z, moves ? -30.0 : 50.0);
        QCOMPARE(v.y, 3.0);
        QCOMPARE(w.document.vertex(0).x, 0.0);
    }

    void ctrlReleaseOnAnEmptyPathChangesNothing()
    {
        Window w;
        QVERIFY(!w.repaintedBy([&] {
            w.input.buttonReleased(
                pointer(1, 1, Qt::LeftButton, Qt::NoButton, Qt::ControlModifier));
        }));
        QVERIFY(!w.model.isModified());
    }

    void doubleClickCentresOnThePointer()
    {
        Window w;
        w.input.pointerMoved(pointer(250, 150));
        QVERIFY(w.repaintedBy([&] { w.input.doubleClicked(); }));
        // Scroll position 5000 stands for origin 0, so centring on a point 50 units to the right
        // gives 5050.
        QCOMPARE(w.view.horizontalScroll.position, 5050);
        QCOMPARE(w.view.originX, 50);
    }

    void altShiftCCentresAndZooms()
    {
        Window w;
        w.input.pointerMoved(pointer(250, 150));
        QVERIFY(w.repaintedBy(
            [&] { w.input.windowKeyPressed(Qt::Key_C, Qt::AltModifier | Qt::ShiftModifier); }));
        QCOMPARE(w.view.originX, 50);
        QCOMPARE(w.view.zoom, 3.6);
        QCOMPARE(w.view.worldToScreenX(50), 200);
    }

    void keysActOnlyWithAlt_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<double>("zoom");
        QTest::addColumn<int>("horizontal");
        QTest::addColumn<int>("vertical");
        // The pointer stands 50 pixels right of the centre and on its row, so centring shows in
        // the horizontal position alone. C needs Alt and works with Ctrl added; an arrow scrolls
        // by 8.
        const int alt = Qt::AltModifier;
        const int keypad = Qt::KeypadModifier;
        QTest::newRow("C alone") << int(Qt::Key_C) << 0 << 1.0 << 5000 << 5000;
        QTest::newRow("Alt+C") << int(Qt::Key_C) << alt << 1.0 << 5050 << 5000;
        QTest::newRow("Alt+Ctrl+C")
            << int(Qt::Key_C) << (alt | int(Qt::ControlModifier)) << 1.0 << 5050 << 5000;
        QTest::newRow("keypad plus") << int(Qt::Key_Plus) << (alt | keypad) << 1.2 << 5000 << 5000;
        QTest::newRow("keypad minus")
            << int(Qt::Key_Minus) << (alt | keypad) << 1.0 / 1.2 << 5000 << 5000;
        // The ordinary keys zoom as well.
        QTest::newRow("main plus") << int(Qt::Key_Plus) << alt << 1.2 << 5000 << 5000;
        QTest::newRow("main minus") << int(Qt::Key_Minus) << alt << 1.0 / 1.2 << 5000 << 5000;
        QTest::newRow("plus without Alt") << int(Qt::Key_Plus) << keypad << 1.0 << 5000 << 5000;
        QTest::newRow("up") << int(Qt::Key_Up) << alt << 1.0 << 5000 << 4992;
        QTest::newRow("left") << int(Qt::Key_Left) << alt << 1.0 << 4992 << 5000;
        QTest::newRow("down") << int(Qt::Key_Down) << alt << 1.0 << 5000 << 5008;
        QTest::newRow("right") << int(Qt::Key_Right) << alt << 1.0 << 5008 << 5000;
        QTest::newRow("other key") << int(Qt::Key_A) << alt << 1.0 << 5000 << 5000;
    }
    void keysActOnlyWithAlt()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        Window w;
        w.input.pointerMoved(pointer(250, 150));
        w.input.windowKeyPressed(key, Qt::KeyboardModifiers(modifiers));
        QFETCH(double, zoom);
        QFETCH(int, horizontal);
        QFETCH(int, vertical);
        // QCOMPARE allows doubles a small relative difference, so 1.0 / 1.2 need not match to the
        // last bit.
        QCOMPARE(w.view.zoom, zoom);
        QCOMPARE(w.view.horizontalScroll.position, horizontal);
        QCOMPARE(w.view.verticalScroll.position, vertical);
    }

    void altUpShowsLargerZ()
    {
        Window w;
        w.edit([](PathDocument &d) { d.append(vertexAt(0, 0, 0).steps(100)); });
        // Up takes 8 off the vertical position, so the picture slides down and world Z 0 goes from
        // row 150 to 158. Two steps left then move world X 0 from column 200 to 216.
        w.input.windowKeyPressed(Qt::Key_Up, Qt::AltModifier);
        QCOMPARE(w.view.worldToScreenY(0), 158);
        w.input.windowKeyPressed(Qt::Key_Left, Qt::AltModifier);
        w.input.windowKeyPressed(Qt::Key_Left, Qt::AltModifier);
        QCOMPARE(w.view.worldToScreenX(0), 216);
    }

    void arrowsStopAtTheScrollRange()
    {
        Window w;
        // A full step of 8 would give -4 and 10004; both stop at the ends of the range, 0 and
        // 10000.
        w.view.setScrollPositions(4, 9996);
        w.input.windowKeyPressed(Qt::Key_Left, Qt::AltModifier);
        w.input.windowKeyPressed(Qt::Key_Down, Qt::AltModifier);
        QCOMPARE(w.view.horizontalScroll.position, 0);
        QCOMPARE(w.view.verticalScroll.position, 10000);
    }

    void altInsertAppendsAtThePointerEvenOutsideAddMode()
    {
        Window w;
        // The inserted vertex takes over the height 4 of this one, as the pointer supplies only X
        // and Z.
        w.edit([](PathDocument &d) { d.append(vertexAt(0, 4.0, 0).steps(100)); });
        w.input.pointerMoved(pointer(220, 130));
        QVERIFY(w.repaintedBy([&] { w.input.windowKeyPressed(Qt::Key_Insert, Qt::AltModifier); }));
        QCOMPARE(w.document.count(), 2);
        QCOMPARE(w.document.vertex(1).x, 20.0);
        QCOMPARE(w.document.vertex(1).z, 20.0);
        QCOMPARE(w.document.vertex(1).y, 4.0);
        QCOMPARE(w.model.currentIndex(), 1);
    }

    void altDeleteRemovesAfterTheQuestion()
    {
        Window w;
        w.edit([](PathDocument &d, VertexSelection &selection) {
            d.append(vertexAt(0, 0, 0).steps(100));
            d.append(vertexAt(10, 0, 0).steps(100));
            selection = VertexSelection::single(1);
        });
        // The answers are used up in order: the first Delete is declined and must change nothing,
        // the second goes through. Each press asks again, hence two messages.
        w.prompt.answers = {MessageAnswer::No, MessageAnswer::Yes};
        QVERIFY(!w.repaintedBy([&] { w.input.windowKeyPressed(Qt::Key_Delete, Qt::AltModifier); }));
        QCOMPARE(w.document.count(), 2);
        QVERIFY(w.repaintedBy([&] { w.input.windowKeyPressed(Qt::Key_Delete, Qt::AltModifier); }));
        QCOMPARE(w.document.count(), 1);
        // Deleting the last vertex moves the selection to the one before it.
        QCOMPARE(w.model.currentIndex(), 0);
        QCOMPARE(w.prompt.messages.size(), 2);
        QCOMPARE(w.prompt.lastText(),
                 QStringLiteral("Are you sure you want to delete the selected vertex?"));
        QCOMPARE(w.prompt.messages.last().icon, MessageIcon::None);
    }

    void farAwayVerticesNeverHit()
    {
        Window w;
        w.edit([](PathDocument &d, VertexSelection &selection) {
            // Neither 1e300 nor a NaN has a value as an int screen position, so such vertices must
            // drop out of picking instead of landing on some pixel. The extreme pointer further
            // down tests the arithmetic: 200 minus the smallest 32 bit value does not fit in 32
            // bits.
            d.append(vertexAt(1e300, 0, -1e300).steps(100));
            d.append(vertexAt(std::numeric_limits<double>::quiet_NaN(), 0, 0).steps(100));
            selection = VertexSelection::single(0);
        });
        QVERIFY(!w.clickAt(200, 150));
        w.input.pointerMoved(pointer(std::numeric_limits<std::int32_t>::max(),
                                     std::numeric_limits<std::int32_t>::min()));
        QVERIFY(!w.repaintedBy([&] { w.input.clicked(); }));
    }
};

// The main function made here runs without a GUI. A Q_OBJECT class defined in a .cpp file needs
// its moc output included, as below, or its meta-object would be missing at link time.
QTEST_GUILESS_MAIN(TstSurfaceInput)
#include "tst_SurfaceInput.moc"
