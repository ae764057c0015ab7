/*
 * Checks dragging a vertex up and down in a side view of the path. A press near a vertex selects
 * it and opens a gesture on the document model, moves set its height from the vertical pointer
 * travel, and release keeps the result as one undo step while cancel puts the old height back. The
 * pointer's horizontal position plays no part once the drag runs.
 */
#include "document/DocumentModel.h"
#include "editing/SideViewInput.h"

#include <gtest/gtest.h>

using namespace kinora;

namespace {

PathDocument twoVertices()
{
    PathDocument document;
    PathVertex a;
    a.steps = 4;
    a.scale = 1;
    PathVertex b = a;
    b.x = 100;
    b.y = 10;
    document.append(a);
    document.append(b);
    return document;
}

// 400 x 200, 4 pixels per unit, Y 0 at row 100: vertex 2 (Y 10) stands at (376, 60).
SideViewScale scale()
{
    SideViewScale s;
    s.width = 400;
    s.height = 200;
    s.yZoom = 4.0;
    s.yCentre = 0.0;
    return s;
}

// The pointer at (x, y), Ctrl held when `wholeUnits`.
PointerEvent at(int x, int y, bool wholeUnits = false)
{
    PointerEvent event;
    event.x = x;
    event.y = y;
    event.modifiers = wholeUnits ? Qt::ControlModifier : Qt::NoModifier;
    return event;
}

} // namespace

TEST(SideViewInput, aDragMovesTheHeightAsOneGesture)
{
    DocumentModel model(twoVertices());
    // One length for the one leg, 100 units between the two vertices.
    const std::vector<double> lengths {100.0};
    const SideViewLayout layout(model.document().vertexList(), lengths);
    SideViewInput input(model);
    int selected = 0;
    QObject::connect(&model, &DocumentModel::selectionChanged, [&](int) { ++selected; });

    // Travel counts from the pressed row 62, so the vertex keeps its offset and does not jump to
    // the pointer.
    ASSERT_TRUE(input.press(scale(), layout, at(378, 62))); // off the centre by (2, 2)
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(model.currentIndex(), 1);
    EXPECT_TRUE(model.inGesture());
    EXPECT_TRUE(input.move(scale(), at(0, 42, false))); // 20 pixels up: 5 units
    EXPECT_DOUBLE_EQ(model.document().vertex(1).y, 15.0);
    EXPECT_FALSE(input.move(scale(), at(0, 41, true))); // 15.25 in whole units is where it stands
    EXPECT_TRUE(input.move(scale(), at(0, 39, true))); // 15.75 in whole units
    EXPECT_DOUBLE_EQ(model.document().vertex(1).y, 16.0);
    // The same row without Ctrl gives 23 pixels / 4 = 5.75 units above the starting 10: a move is
    // reckoned from the press, not from the rounded 16.
    EXPECT_TRUE(input.move(scale(), at(0, 39, false)));
    EXPECT_DOUBLE_EQ(model.document().vertex(1).y, 15.75);
    input.release();
    EXPECT_FALSE(model.inGesture());
    EXPECT_TRUE(model.isModified());
    EXPECT_DOUBLE_EQ(model.document().vertex(1).y, 15.75);
    EXPECT_EQ(SideViewInput::dragText(1), QStringLiteral("Move Vertex 2 Height"));
    // The whole drag is one step: one undo takes it back.
    model.undo();
    EXPECT_DOUBLE_EQ(model.document().vertex(1).y, 10.0);
}

TEST(SideViewInput, escapeRestoresAndAClickOnlySelects)
{
    DocumentModel model(twoVertices());
    const std::vector<double> lengths {100.0};
    const SideViewLayout layout(model.document().vertexList(), lengths);
    SideViewInput input(model);

    ASSERT_TRUE(input.press(scale(), layout, at(376, 60)));
    // 60 pixels up at 4 per unit add 15 to Y 10.
    input.move(scale(), at(0, 0, false));
    EXPECT_DOUBLE_EQ(model.document().vertex(1).y, 25.0);
    input.cancel();
    EXPECT_DOUBLE_EQ(model.document().vertex(1).y, 10.0);
    EXPECT_FALSE(model.isModified());
    EXPECT_FALSE(input.dragging());

    ASSERT_TRUE(input.press(scale(), layout, at(24, 100))); // vertex 1
    // No move came between, so no height is set and the document stays unmodified.
    input.release();
    EXPECT_EQ(model.currentIndex(), 0);
    EXPECT_FALSE(model.isModified());

    EXPECT_FALSE(input.press(scale(), layout, at(200, 20))); // nothing there
    // A press that hit nothing starts no drag, so this move is refused.
    EXPECT_FALSE(input.move(scale(), at(0, 10, false)));
}
