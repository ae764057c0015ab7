// Every kind of edit, undone and redone through the document's history, restores the path bit
// for bit and selects what the step touched.
#include "document/DocumentModel.h"
#include "editing/SurfaceInput.h"
#include "editing/TransformCommand.h"
#include "editing/VertexEditor.h"
#include "support/MixedPath.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>

using namespace kinora;

namespace {

// Agrees to whatever is asked, so an edit that wants confirmation goes through without a user.
class YesPrompt : public QuestionPrompt
{
public:
    bool askYesNo(const QString &, const QString &) override { return true; }
};

// Stands in for the status panels that SurfaceInput needs, and drops what is written to them.
class NoStatus : public StatusPanels
{
public:
    QString panelText(StatusPanel) const override { return {}; }
    void setPanelText(StatusPanel, const QString &) override { }
};

// The vertex list as bits: +0 and -0 differ, a NaN equals itself.
std::vector<std::uint64_t> bits(const PathDocument &document)
{
    // Ten numbers a vertex: eight doubles, the steps and the flags. Comparing integers avoids the
    // rule that a NaN is unequal to itself, which would make a correct undo look wrong.
    std::vector<std::uint64_t> out;
    for (const PathVertex &v : document.vertexList()) {
        for (double d : {v.x, v.y, v.z, v.pitch, v.yaw, v.roll, v.scale, v.bezierMagnitude})
            out.push_back(std::bit_cast<std::uint64_t>(d));
        // Going through 32 unsigned bits keeps negative values distinct without sign extension: -1
        // becomes 4294967295.
        out.push_back(static_cast<std::uint32_t>(v.steps));
        // Gradiated is bit 1 and Bezier bit 0, so both together give 3.
        out.push_back(std::uint64_t(v.gradiated) << 1 | std::uint64_t(v.isBezier));
    }
    return out;
}

// A path with values that round-trips like to lose: -0, a NaN, huge and tiny magnitudes.
PathDocument awkwardPath()
{
    PathDocument document;
    for (const PathVertex &v : test::mixedPath(40))
        document.append(v);
    // These values defeat an undo that merely computes the inverse. Moving 5e-324 by 1e-9 and back
    // gives 0, and no arithmetic turns a NaN back into a number or restores its neighbours' lost
    // digits.
    document.vertex(3).x = -0.0;
    document.vertex(4).y = std::numeric_limits<double>::quiet_NaN();
    document.vertex(5).z = 1e300;
    document.vertex(6).x = 5e-324;
    document.vertex(7).y = -0.0;
    return document;
}

// The vertex selected in it.
constexpr int AwkwardCurrent = 10;

// Members are built in the order they are declared, and the later ones are given the earlier: the
// editor takes the model and the prompt, the input takes the editor, the view and the status. Keep
// that order, or a constructor receives an object that does not exist yet.
struct Fixture
{
    DocumentModel model {awkwardPath(), AwkwardCurrent};
    YesPrompt prompt;
    VertexEditor editor {model, prompt};
    ViewState view;
    NoStatus status;
    SurfaceInput input {editor, view, status, {}};

    // Gives the view a size that contains the pointer position (17, 33) used by the move row.
    Fixture() { view.resize(640, 480); }
};

// One kind of edit, with the undo text its single step must carry.
struct Row
{
    const char *name;
    QString text;
    std::function<void(Fixture &)> edit;
};

} // namespace

TEST(EditUndo, EveryEditIsOneStepUndoneAndRedoneBitForBit)
{
    // Makes an edit for a row. The inner lambda captures by value because it runs after the
    // arguments of this call are gone.
    const auto transform = [](TransformKind kind, double x, double y, double z) {
        return [=](Fixture &f) {
            f.model.push(std::make_unique<TransformCommand>(kind, TransformValues {x, y, z}));
        };
    };
    // Texts count vertices from 1, so the selected index 10 appears as Vertex 11. Inserting after
    // it creates Vertex 12, and appending to the 40 vertices creates Vertex 41.
    const std::vector<Row> rows {
        {"append", "Add Vertex 41",
         [](Fixture &f) {
             f.editor.appendVertexAtWorld(12.5, -3);
         }},
        {"insert", "Insert Vertex 12",
         [](Fixture &f) {
             f.editor.insertVertexAfterSelection();
         }},
        {"remove", "Remove Vertex 11",
         [](Fixture &f) {
             f.editor.removeSelectedVertex();
         }},
        {"move", "Move Vertex 11",
         [](Fixture &f) {
             // The release alone, with Control held, makes the move; no press comes before it.
             f.input.buttonReleased(
                 PointerEvent {17, 33, Qt::LeftButton, Qt::NoButton, Qt::ControlModifier});
         }},
        {"accept changes", "Change Vertex 11",
         [](Fixture &f) {
             // Two cells are changed but applied together, so they must end up as one step.
             f.editor.panel().setCell(0, QStringLiteral("1.5"));
             f.editor.panel().setCell(7, QStringLiteral("-3"));
             f.editor.applyVertexEdits();
         }},
        {"kind", "Set Leg Kind of Vertex 11",
         [](Fixture &f) {
             // Chooses the kind the leg does not have. Setting the present one would change
             // nothing, and the row would have no step to undo.
             f.editor.setLegKind(f.model.document().vertex(10).isBezier ? LegKind::Straight
                                                                        : LegKind::Bezier);
         }},
        {"gradiated", "Set Gradiated of Vertex 11",
         [](Fixture &f) {
             f.editor.setLegGradiated(!f.model.document().vertex(10).gradiated);
         }},
        {"mirror", "Mirror Path",
         [](Fixture &f) {
             f.model.push(std::make_unique<TransformCommand>(MirrorAxes {true, false, true}));
         }},
        {"rotate", "Rotate Path", transform(TransformKind::Rotate, 12.5, -33, 71)},
        {"scale", "Scale Path", transform(TransformKind::Scale, 0.3, 0, -7)},
        {"translate", "Translate Path", transform(TransformKind::Translate, 1e-9, 3e5, -0.1)},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // A new fixture for each row, so the history starts empty and a count of 1 belongs to this
        // edit alone.
        Fixture f;
        const std::vector<std::uint64_t> before = bits(f.model.document());
        const int selectedBefore = f.model.currentIndex();
        row.edit(f);
        const std::vector<std::uint64_t> after = bits(f.model.document());
        const int selectedAfter = f.model.currentIndex();
        // Without a real change the comparisons after undo and redo would hold for nothing.
        ASSERT_NE(after, before);
        ASSERT_EQ(f.model.history().count(), 1);
        EXPECT_EQ(f.model.history().undoText(), row.text);
        EXPECT_TRUE(f.model.isModified());

        // The selection moved elsewhere meanwhile: undo selects what the step touched.
        f.model.select(0);
        f.model.undo();
        EXPECT_EQ(bits(f.model.document()), before);
        EXPECT_EQ(f.model.currentIndex(), selectedBefore);
        // The only step is undone, so the document is back at the state it was opened in.
        EXPECT_FALSE(f.model.isModified());
        // The panel shows the restored selection.
        EXPECT_EQ(f.editor.panel().sliderPosition(), selectedBefore);

        f.model.redo();
        EXPECT_EQ(bits(f.model.document()), after);
        // Redo brings back the selection the edit made, although undo had just selected another
        // vertex.
        EXPECT_EQ(f.model.currentIndex(), selectedAfter);
        // A second undo shows that the redo left the step usable.
        f.model.undo();
        EXPECT_EQ(bits(f.model.document()), before);
    }
}

TEST(EditUndo, ManyTransformsUndoneInTurnComeBackExactly)
{
    DocumentModel model(awkwardPath(), AwkwardCurrent);
    // Entry i holds the path after i steps, so there are 13 entries for 12 steps, with the start
    // at 0.
    std::vector<std::vector<std::uint64_t>> states {bits(model.document())};
    for (int i = 0; i < 12; ++i) {
        // 0.1, 7.1, 14.1 and so on: never zero, so the first rotation already changes the path,
        // and different for each step.
        const double a = 7.0 * i + 0.1;
        // Four kinds in turn, each used three times in the 12 steps.
        switch (i % 4) {
        case 0:
            model.push(std::make_unique<TransformCommand>(TransformKind::Rotate,
                                                          TransformValues {a, -a, a / 3}));
            break;
        case 1:
            model.push(std::make_unique<TransformCommand>(TransformKind::Scale,
                                                          TransformValues {1.1, 0.7, -2}));
            break;
        case 2:
            model.push(std::make_unique<TransformCommand>(TransformKind::Translate,
                                                          TransformValues {a, 1e-3, -a}));
            break;
        default:
            model.push(std::make_unique<TransformCommand>(MirrorAxes {true, true, false}));
            break;
        }
        states.push_back(bits(model.document()));
    }
    // The first undo leads from entry 12 to entry 11. ASSERT stops at the first mismatch, since
    // the later states build on it.
    for (int i = 12; i > 0; --i) {
        model.undo();
        ASSERT_EQ(bits(model.document()), states[static_cast<std::size_t>(i - 1)]) << i;
    }
    for (int i = 1; i <= 12; ++i) {
        model.redo();
        ASSERT_EQ(bits(model.document()), states[static_cast<std::size_t>(i)]) << i;
    }
}

TEST(EditUndo, TheCommandLineAndTheWindowTransformAlike)
{
    PathDocument plain = awkwardPath();
    // Applies the command straight to a document, with no model or history. The result must match
    // the same command pushed through a model, down to the last bit.
    TransformCommand(TransformKind::Rotate, {10, 20, 30}).transform(plain);
    DocumentModel model(awkwardPath(), AwkwardCurrent);
    model.push(
        std::make_unique<TransformCommand>(TransformKind::Rotate, TransformValues {10, 20, 30}));
    EXPECT_EQ(bits(model.document()), bits(plain));
}

TEST(EditUndo, AStepKeepsOnlyWhatItChanged)
{
    PathDocument big;
    // Large enough that a step holding the whole path stands out: the positions alone take 20000 *
    // 24 = 480000 bytes.
    for (const PathVertex &v : test::mixedPath(20000))
        big.append(v);
    DocumentModel model(big);
    model.edit(QStringLiteral("Move Vertex 5"), [](PathDocument &d) { d.vertex(4).x += 1; });
    const std::size_t single = model.history().byteSize();
    EXPECT_LT(single, 1000u);
    model.push(
        std::make_unique<TransformCommand>(TransformKind::Rotate, TransformValues {3, 4, 5}));
    // The history's size is a total over its steps, so the first step is subtracted to leave the
    // rotation.
    const std::size_t rotation = model.history().byteSize() - single;
    // Far less than the positions themselves (24 bytes a vertex).
    EXPECT_LT(rotation, 20000u * 10u);
    model.push(std::make_unique<TransformCommand>(MirrorAxes {true, false, false}));
    // 1000 bytes are 8000 bits, less than one bit for each of the 20000 vertices, so a mirror step
    // cannot hold data for each vertex.
    EXPECT_LT(model.history().byteSize() - single - rotation, 1000u);
}

TEST(EditUndo, AGestureIsOneStepAndCancellingLeavesNone)
{
    DocumentModel model(awkwardPath(), AwkwardCurrent);
    const std::vector<std::uint64_t> before = bits(model.document());
    model.beginGesture(QStringLiteral("Drag Vertex 3"));
    // The texts of these edits are dropped: the step takes the one given to beginGesture.
    for (int i = 0; i < 100; ++i)
        model.edit(QStringLiteral("ignored"), [i](PathDocument &d) { d.vertex(2).x = i; });
    model.endGesture();
    ASSERT_EQ(model.history().count(), 1);
    EXPECT_EQ(model.history().undoText(), QStringLiteral("Drag Vertex 3"));
    // A hundred edits fit in less than 1000 bytes, so the positions passed through on the way
    // cannot all be kept as copies of the path.
    EXPECT_LT(model.history().byteSize(), 1000u);
    const std::vector<std::uint64_t> dragged = bits(model.document());
    model.undo();
    // One undo skips the positions in between and returns to where the drag began.
    EXPECT_EQ(bits(model.document()), before);
    model.redo();
    EXPECT_EQ(bits(model.document()), dragged);

    model.beginGesture(QStringLiteral("Drag Vertex 4"));
    // Changes a value and also the number of vertices, so cancelling has to restore the length of
    // the list as well.
    model.edit(QStringLiteral("x"), [](PathDocument &d) {
        d.vertex(3).z = 5;
        d.remove(0);
    });
    model.cancelGesture();
    EXPECT_EQ(bits(model.document()), dragged);
    // The one step is still that of the first gesture.
    EXPECT_EQ(model.history().count(), 1);
}

TEST(EditUndo, AFailingEditIsTakenBackAndLeavesNoStep)
{
    DocumentModel model(awkwardPath(), AwkwardCurrent);
    const std::vector<std::uint64_t> before = bits(model.document());
    // The first write succeeds before remove(500) fails on a path of 40 vertices, so the model has
    // to take back a change half done and still pass the exception on to the caller.
    EXPECT_THROW(model.edit(QStringLiteral("Broken"),
                            [](PathDocument &d) {
                                d.vertex(1).x = 99;
                                d.remove(500);
                            }),
                 std::exception);
    EXPECT_EQ(bits(model.document()), before);
    EXPECT_EQ(model.history().count(), 0);
    EXPECT_FALSE(model.isModified());
    // An edit that writes back what was there is no step either.
    model.edit(QStringLiteral("Nothing"), [](PathDocument &d) { d.vertex(1) = d.vertex(1); });
    // A step is recorded for a difference in the path, not for the mere fact that an edit ran.
    EXPECT_EQ(model.history().count(), 0);
}
