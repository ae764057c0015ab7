// Choosing several vertices in the top view and the Edit menu's clipboard commands: each
// operation as a row, with what it leaves and what Undo gives back.
#include "app/DocumentWindow.h"
#include "app/KinoraContext.h"
#include "app/MainWindow.h"
#include "app/Startup.h"
#include "settings/Preferences.h"
#include "support/MemoryHive.h"
#include "ui/view/DrawingSurface.h"

#include "support/FakePrompt.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <functional>
#include <memory>
#include <vector>

using namespace kinora;

namespace {

// Drives a running main frame with synthesised mouse, key and menu input, then reads the document,
// selection and undo history back to check selecting and the clipboard commands. The tests build
// an Editor per case, aim at world positions through at(), and run menu actions by object name. An
// Editor is ready once its constructor has shown the frame and opened a window, because actions
// and keys go to the active one. The system clipboard belongs to the application and outlives an
// Editor, so a test that pastes fills it first.
struct Editor
{
    // Members are destroyed in reverse order: the frame goes first, then the context it was built
    // from, and the prompt and hive last. Keep this order when adding members.
    MemoryHive hive;
    FakePrompt prompt;
    std::unique_ptr<KinoraContext> context;
    std::unique_ptr<MainWindow> frame;
    // Neither pointer owns its object. openWindow() sets surface itself but only returns the
    // window, so the caller has to store that in form to keep the two on the same window.
    DocumentWindow *form = nullptr;
    DrawingSurface *surface = nullptr;

    Editor()
    {
        context = std::make_unique<KinoraContext>(hive, prompt);
        frame = std::make_unique<MainWindow>(*context, QStringList());
        createSharedWindows(*context);
        frame->resize(800, 600);
        frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(frame.get()));
        form = openWindow();
    }

    DocumentWindow *openWindow()
    {
        frame->newDocument();
        DocumentWindow *window = frame->activeDocument();
        // A unit is one pixel at the starting zoom, so this size leaves room for the points the
        // rows use: X from -20 to 200, Z from -60 to 40.
        window->parentWidget()->resize(600, 420);
        // Runs the pending resize and layout events before positions are worked out from the view.
        QCoreApplication::processEvents();
        // The frame holds the keys of its active window (the colour dialog of the first start
        // may have been active).
        QApplication::setActiveWindow(frame.get());
        // QVERIFY returns without a value when it fails, which a function returning a pointer
        // cannot do, so it sits in a lambda returning void.
        [this] {
            QVERIFY(QTest::qWaitForWindowActive(frame.get()));
        }();
        surface = window->findChild<DrawingSurface *>(QStringLiteral("surface"));
        surface->setFocus();
        return window;
    }

    const PathDocument &document() const { return form->document(); }
    DocumentModel &model() const { return form->model(); }
    // The result holds for the current zoom and scroll only, so take it again after the view
    // changes. Screen y grows downwards and Z upwards: 20 pixels along +Z is QPoint(0, -20).
    QPoint at(double x, double z) const
    {
        return QPoint(form->view().worldToScreenX(x), form->view().worldToScreenY(z));
    }
    // Five vertices along X at 0, 50, ... 200 (Z 0 and 10 alternately), 10 steps each, the first
    // current.
    void fivePath()
    {
        // Building the path outside the history leaves the step count at 0, which lets the rows
        // expect exactly one step from their operation.
        model().editWithoutHistory([](PathDocument &d, VertexSelection &selection) {
            for (int i = 0; i < 5; ++i) {
                PathVertex v;
                v.x = 50.0 * i;
                v.z = (i % 2) * 10.0;
                v.scale = 1.0;
                v.steps = 10;
                d.append(v);
            }
            selection = VertexSelection::single(0);
        });
    }
    // Indexes count from 0 while the undo texts count from 1, so index 1 is "Vertex 2". Setting
    // the selection adds no step, so a row may call this before its operation.
    void choose(std::vector<int> indexes, int current)
    {
        VertexSelection selection(std::move(indexes));
        selection.setCurrent(current);
        model().setSelection(selection);
    }
    // The button is the one that changed, held is what is down after the event: a press names it
    // in both, a release leaves held empty, a move has no button.
    void mouse(QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons held,
               Qt::KeyboardModifiers modifiers = {})
    {
        QMouseEvent event(type, QPointF(p), surface->mapToGlobal(QPointF(p)), button, held,
                          modifiers);
        QApplication::sendEvent(surface, &event);
    }
    void click(QPoint p, Qt::KeyboardModifiers modifiers = {})
    {
        mouse(QEvent::MouseMove, p, Qt::NoButton, Qt::NoButton, modifiers);
        mouse(QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton, modifiers);
        mouse(QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton, modifiers);
    }
    void drag(QPoint from, QPoint to, Qt::KeyboardModifiers modifiers = {})
    {
        mouse(QEvent::MouseMove, from, Qt::NoButton, Qt::NoButton, modifiers);
        mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton, modifiers);
        // Quarter moves make one drag out of several events, which must still end as a single undo
        // step. The fourth lands exactly on the target.
        for (int i = 1; i <= 4; ++i)
            mouse(QEvent::MouseMove, from + (to - from) * i / 4, Qt::NoButton, Qt::LeftButton,
                  modifiers);
        mouse(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton, modifiers);
    }
    // QAction::trigger() does nothing on a disabled action, so the enabled check turns a silent
    // no-op into a failure that names the action.
    void trigger(const char *action)
    {
        QAction *item = frame->findChild<QAction *>(QLatin1String(action));
        QVERIFY2(item, action);
        QVERIFY2(item->isEnabled(), action);
        item->trigger();
    }
    // The starting vertices all differ in X, so this list alone shows which were kept, moved or
    // copied and in what order.
    std::vector<double> xs() const
    {
        std::vector<double> out;
        for (const PathVertex &v : document().vertexList())
            out.push_back(v.x);
        return out;
    }
};

} // namespace

class SelectionClipboardTest : public QObject
{
    Q_OBJECT

private slots:
    // Each row starts from the five-vertex path with vertex 1 current, runs its operation and
    // finds the vertices (their X), the selection and the step it left; Undo then gives back the
    // vertices and the selection the row started from.
    void operationsAndTheirUndo()
    {
        struct Row
        {
            const char *name;
            // Runs on a fresh Editor with vertex 1 selected; a row that needs another selection
            // calls choose() first.
            std::function<void(Editor &)> run;
            std::vector<double> xs;
            // Compared as a whole list, so the indexes have to stand in ascending order.
            std::vector<int> selected;
            int current;
            const char *step; // nullptr: selecting is no step
        };
        const std::vector<double> start {0, 50, 100, 150, 200};
        const std::vector<Row> rows {
            {"click", [](Editor &e) { e.click(e.at(102, 3)); }, start, {2}, 2, nullptr},
            {"ctrl and shift click add, a second one takes out",
             [](Editor &e) {
                 // The selection goes from {1} to {1, 3}, then {1, 3, 4}, and the second
                 // Ctrl+click takes 3 out again, leaving {1, 4} with 4 current.
                 e.click(e.at(150, 10), Qt::ControlModifier);
                 e.click(e.at(200, 0), Qt::ShiftModifier);
                 e.click(e.at(150, 10), Qt::ControlModifier);
             },
             start,
             {1, 4},
             4,
             nullptr},
            {"ctrl click on empty space moves the current vertex",
             [](Editor &e) { e.click(e.at(75, -60), Qt::ControlModifier); },
             {0, 75, 100, 150, 200},
             {1},
             1,
             "Move Vertex 2"},
            {"box",
             [](Editor &e) { e.drag(e.at(20, 40), e.at(160, -20)); },
             start,
             {1, 2, 3},
             1,
             nullptr},
            {"shift box adds",
             [](Editor &e) {
                 // The box spans X -20 to 60 and catches vertices 0 and 1. Vertex 4 lies outside,
                 // yet Shift keeps it selected and current.
                 e.choose({4}, 4);
                 e.drag(e.at(-20, 40), e.at(60, -20), Qt::ShiftModifier);
             },
             start,
             {0, 1, 4},
             4,
             nullptr},
            {"ctrl+a",
             [](Editor &e) { QTest::keyClick(e.surface, Qt::Key_A, Qt::ControlModifier); },
             start,
             {0, 1, 2, 3, 4},
             1,
             nullptr},
            {"drag one of several moves them all",
             [](Editor &e) {
                 // The drag grabs vertex 3, which becomes current in place of 1. Both move by 20
                 // pixels, so 50 becomes 70 and 150 becomes 170.
                 e.choose({1, 3}, 1);
                 e.drag(e.at(150, 10), e.at(150, 10) + QPoint(20, 0));
             },
             {0, 70, 100, 170, 200},
             {1, 3},
             3,
             "Move Vertices (2)"},
            {"turning the current vertex keeps the selection",
             [](Editor &e) {
                 e.choose({1, 3}, 3);
                 const QPoint tick = e.at(150, 10) + QPoint(0, -20); // the heading's end
                 // Yaw 0 points along +Z and the pointer ends to the right of the vertex, along
                 // +X, which gives 90. The vertex itself stays where it was.
                 e.drag(tick, e.at(150, 10) + QPoint(30, 0));
                 QCOMPARE(e.document().vertex(3).yaw, 90.0);
             },
             start,
             {1, 3},
             3,
             "Turn Vertex 4"},
            {"arrow nudges several",
             [](Editor &e) {
                 // Shift makes the nudge 10 units: 100 becomes 90 and 150 becomes 140.
                 e.choose({2, 3}, 2);
                 QTest::keyClick(e.surface, Qt::Key_Left, Qt::ShiftModifier);
             },
             {0, 50, 90, 140, 200},
             {2, 3},
             2,
             "Move Vertices (2)"},
            {"delete asks and removes them",
             [](Editor &e) {
                 e.choose({1, 2}, 2);
                 // The answer has to be queued before the key, because the question is asked while
                 // the key is handled.
                 e.prompt.answers.push_back(MessageAnswer::Yes);
                 QTest::keyClick(e.surface, Qt::Key_Delete);
             },
             {0, 150, 200},
             {0},
             0,
             "Remove Vertices (2)"},
            {"cut",
             [](Editor &e) {
                 // With 2 and 3 gone, the selection falls to index 1, the vertex before the gap.
                 e.choose({2, 3}, 3);
                 e.trigger("cutAction");
             },
             {0, 50, 200},
             {1},
             1,
             "Cut Vertices (2)"},
            {"duplicate",
             [](Editor &e) {
                 // The copies go in after the last selected vertex, index 3, not after the current
                 // one, and become the selection at 4 and 5.
                 e.choose({1, 3}, 1);
                 e.trigger("duplicateAction");
             },
             {0, 50, 100, 150, 50, 150, 200},
             {4, 5},
             5,
             "Duplicate Vertices (2)"},
            {"paste after the current vertex",
             [](Editor &e) {
                 e.choose({3, 4}, 4);
                 e.trigger("copyAction");
                 // Moving the selection between copy and paste shows that the place comes from the
                 // vertex current at the paste: 150 and 200 land right after vertex 0.
                 e.choose({0}, 0);
                 e.trigger("pasteAction");
             },
             {0, 150, 200, 50, 100, 150, 200},
             {1, 2},
             2,
             "Paste Vertices (2)"},
            {"insert vertex splits the leg at its middle frame",
             [](Editor &e) {
                 // QMenu sends this signal as it opens. Sending it by hand runs the slots tied to
                 // it without showing the menu.
                 emit e.frame->findChild<QMenu *>(QStringLiteral("editMenu"))->aboutToShow();
                 // The leg from X 50 to 100 has 10 steps, so its middle frame lies at 75, and the
                 // new vertex takes index 2.
                 e.trigger("insertVertexAction");
             },
             {0, 50, 75, 100, 150, 200},
             {2},
             2,
             "Insert Vertex 3"},
            {"a field typed applies to all selected",
             [](Editor &e) {
                 e.choose({0, 2, 4}, 2);
                 // Lets the grid take up the new selection before its cell is typed into.
                 QCoreApplication::processEvents();
                 auto *cell = e.form->findChild<QLineEdit *>(QStringLiteral("vertexGridCell0"));
                 // Selecting the old text makes the typed -7 replace it instead of joining it.
                 cell->selectAll();
                 QTest::keyClicks(cell, QStringLiteral("-7"));
                 e.form->applyVertexEdits();
             },
             {-7, 50, -7, 150, -7},
             {0, 2, 4},
             2,
             "Change Vertices (3)"},
        };
        for (const Row &row : rows) {
            Editor e;
            e.fivePath();
            e.choose({1}, 1);
            // A copy of the whole vertices, since the undo check covers more than the X values the
            // row lists.
            const std::vector<PathVertex> before = e.document().vertexList();
            row.run(e);
            const QString what = QString::fromLatin1(row.name);
            // The rows share one test function, so the row's name goes into the message; a failure
            // ends the test and skips the rows after it.
            QVERIFY2(e.xs() == row.xs, qPrintable(what));
            QVERIFY2(e.model().selection().indexes() == row.selected, qPrintable(what));
            QCOMPARE(e.model().currentIndex(), row.current);
            if (!row.step) {
                QVERIFY2(e.model().history().count() == 0, qPrintable(what));
                continue;
            }
            QCOMPARE(e.model().history().count(), 1);
            QCOMPARE(e.model().lastStepText(), QString::fromLatin1(row.step));
            e.form->undo();
            QVERIFY2(e.document().vertexList() == before, qPrintable(what));
            QVERIFY2(e.model().history().index() == 0, qPrintable(what));
        }
    }

    // Copied vertices paste into another window, whole; Undo there takes the paste back.
    void copyPastesIntoASecondWindow()
    {
        Editor e;
        e.fivePath();
        e.model().selectAll();
        // Gives vertex 3 values beyond its position, so the comparison below notices a field lost
        // on the clipboard. Both 33.25 and 12.5 are exact in binary.
        e.model().edit(QStringLiteral("Turn"), [](PathDocument &d) {
            d.vertex(3).yaw = 33.25;
            d.vertex(3).isBezier = true;
            d.vertex(3).bezierMagnitude = 12.5;
        });
        e.choose({2, 3}, 3);
        e.trigger("copyAction");
        // Taken by value, because document() reads through form and will mean the second window
        // after the switch.
        const std::vector<PathVertex> copied {e.document().vertex(2), e.document().vertex(3)};
        DocumentWindow *first = e.form;
        e.form = e.openWindow();
        QVERIFY(e.form != first);
        // The new window is empty, so the pasted pair makes up its whole path, at indexes 0 and 1.
        e.trigger("pasteAction");
        QCOMPARE(e.document().vertexList(), copied);
        QCOMPARE(e.model().selection().indexes(), (std::vector<int> {0, 1}));
        QVERIFY(e.model().isModified());
        e.form->undo();
        QVERIFY(e.document().isEmpty());
        QCOMPARE(first->document().count(), 5);
    }

    // A clipboard that holds no path is refused with a message; nothing changes.
    void aBadClipboardIsRefused()
    {
        // Plain words, well-formed JSON whose Vertices is a number rather than a list, and no
        // text.
        for (const QString &text :
             {QStringLiteral("hello"), QStringLiteral("{\"Vertices\": 3}"), QString()}) {
            Editor e;
            e.fivePath();
            QApplication::clipboard()->setText(text);
            // trigger() insists on an enabled action, so Paste stays available here and the
            // refusal comes when it runs.
            e.trigger("pasteAction");
            QCOMPARE(e.document().count(), 5);
            QCOMPARE(e.model().history().count(), 0);
            QCOMPARE(e.prompt.messages.size(), 1);
            QVERIFY2(e.prompt.lastText().startsWith(
                         QStringLiteral("The clipboard holds no path to paste: ")),
                     qPrintable(e.prompt.lastText()));
        }
    }

    // Ctrl+C and Ctrl+X are Scale and Exit; with the standard clipboard keys they copy and cut.
    void clipboardKeysFollowThePreference()
    {
        Editor e;
        QAction *copy = e.frame->findChild<QAction *>(QStringLiteral("copyAction"));
        QAction *cut = e.frame->findChild<QAction *>(QStringLiteral("cutAction"));
        QAction *paste = e.frame->findChild<QAction *>(QStringLiteral("pasteAction"));
        QAction *scale = e.frame->findChild<QAction *>(QStringLiteral("scaleAction"));
        // The lists are compared whole and in order; the first entry is what shortcut() returns.
        QCOMPARE(copy->shortcuts(),
                 (QList<QKeySequence> {QKeySequence(QStringLiteral("Ctrl+Ins"))}));
        QCOMPARE(cut->shortcuts(),
                 (QList<QKeySequence> {QKeySequence(QStringLiteral("Shift+Del"))}));
        QCOMPARE(paste->shortcuts(),
                 (QList<QKeySequence> {QKeySequence(QStringLiteral("Shift+Ins")),
                                       QKeySequence(QStringLiteral("Ctrl+V"))}));
        QCOMPARE(scale->shortcut(), QKeySequence(QStringLiteral("Ctrl+C")));
        // A copy is changed; the running frame follows once applyPreferences() gets it.
        Preferences preferences = e.context->preferences();
        preferences.standardClipboardKeys = true;
        e.frame->applyPreferences(preferences);
        QCOMPARE(copy->shortcut(), QKeySequence(QStringLiteral("Ctrl+C")));
        QVERIFY(copy->shortcuts().contains(QKeySequence(QStringLiteral("Ctrl+Ins"))));
        QCOMPARE(cut->shortcut(), QKeySequence(QStringLiteral("Ctrl+X")));
        QCOMPARE(paste->shortcut(), QKeySequence(QStringLiteral("Ctrl+V")));
        // Scale has to give up Ctrl+C, since Qt treats a key shared by two active actions as
        // ambiguous and triggers neither.
        QCOMPARE(scale->shortcut(), QKeySequence(QStringLiteral("Ctrl+Alt+S")));
        QVERIFY(copy->statusTip().contains(QStringLiteral("Ctrl+C"))
                || copy->toolTip().contains(QStringLiteral("Ctrl+C")));
    }
};

// Supplies main() with the QApplication that widgets and clipboard need. The moc include has to
// follow, as the Q_OBJECT class is declared in this source file.
QTEST_MAIN(SelectionClipboardTest)
#include "tst_SelectionClipboard.moc"
