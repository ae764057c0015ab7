#include "document/DocumentModel.h"
#include "document/UndoHistory.h"

#include <gtest/gtest.h>

using namespace kinora;

namespace {

PathDocument pathOf(int count)
{
    PathDocument document;
    for (int i = 0; i < count; ++i) {
        PathVertex v;
        v.x = i;
        document.append(v);
    }
    return document;
}

void moveVertex(DocumentModel &model, int index, double x)
{
    model.edit(QStringLiteral("Move Vertex %1").arg(index + 1),
               [=](PathDocument &d) { d.vertex(index).x = x; });
}

} // namespace

TEST(UndoHistory, ModifiedFollowsTheCleanIndex)
{
    DocumentModel model(pathOf(3));
    std::vector<bool> told;
    QObject::connect(&model, &DocumentModel::modifiedChanged,
                     [&](bool modified) { told.push_back(modified); });
    EXPECT_FALSE(model.isModified());
    moveVertex(model, 0, 10);
    moveVertex(model, 1, 20);
    EXPECT_TRUE(model.isModified());
    // Saved here.
    model.setModified(false);
    EXPECT_FALSE(model.isModified());
    model.undo();
    EXPECT_TRUE(model.isModified());
    model.redo();
    EXPECT_FALSE(model.isModified());
    EXPECT_EQ(told, (std::vector<bool> {true, false, true, false}));

    // A new step after undoing past the saved state: that state can no longer be reached.
    model.undo();
    model.undo();
    moveVertex(model, 2, 30);
    EXPECT_EQ(model.history().cleanIndex(), -1);
    model.undo();
    EXPECT_TRUE(model.isModified());

    // A document replaced whole (a file read) clears the history and is as saved.
    model.replacePath(pathOf(5));
    EXPECT_EQ(model.history().count(), 0);
    EXPECT_FALSE(model.isModified());
    // Marked modified (a recovered copy): no state of the history is the saved one.
    model.setModified(true);
    EXPECT_TRUE(model.isModified());
}

TEST(UndoHistory, TheMemoryLimitDropsTheOldestStepsFirst)
{
    DocumentModel model(pathOf(10));
    for (int i = 0; i < 10; ++i)
        moveVertex(model, i, 100 + i);
    const UndoHistory &history = model.history();
    ASSERT_EQ(history.count(), 10);
    const std::size_t perStep = history.byteSize() / 10;

    // Room for four steps: the six oldest go, the newest four stay and still undo.
    model.setHistoryLimit(perStep * 4 + perStep / 2);
    EXPECT_EQ(history.count(), 4);
    EXPECT_EQ(history.index(), 4);
    EXPECT_EQ(history.undoText(), QStringLiteral("Move Vertex 10"));
    EXPECT_LE(history.byteSize(), history.byteLimit());
    // The saved state (before the first step) was dropped with it.
    EXPECT_EQ(history.cleanIndex(), -1);
    for (int i = 0; i < 4; ++i)
        model.undo();
    EXPECT_FALSE(history.canUndo());
    EXPECT_EQ(model.document().vertex(5).x, 105);
    EXPECT_EQ(model.document().vertex(6).x, 6);
    EXPECT_TRUE(model.isModified());

    // Each new step pushes the oldest out.
    for (int i = 0; i < 4; ++i)
        model.redo();
    moveVertex(model, 0, -1);
    EXPECT_EQ(history.count(), 4);
    EXPECT_EQ(history.command(0)->text(), QStringLiteral("Move Vertex 8"));

    // A step larger than the whole limit still stays, alone.
    model.setHistoryLimit(1);
    EXPECT_EQ(history.count(), 1);
    EXPECT_TRUE(history.canUndo());
}

TEST(UndoHistory, TextsAndAvailabilityAreAnnounced)
{
    DocumentModel model(pathOf(2));
    QStringList undoTexts;
    QObject::connect(&model.history(), &UndoHistory::undoTextChanged,
                     [&](const QString &text) { undoTexts << text; });
    moveVertex(model, 0, 1);
    moveVertex(model, 1, 2);
    model.undo();
    model.undo();
    EXPECT_EQ(undoTexts,
              (QStringList {"Move Vertex 1", "Move Vertex 2", "Move Vertex 1", QString()}));
    EXPECT_EQ(model.history().redoText(), QStringLiteral("Move Vertex 1"));
    EXPECT_FALSE(model.history().canUndo());
}

TEST(UndoHistory, ANamedEditThatReplacesThePathWholeClearsTheHistory)
{
    DocumentModel model(pathOf(3));
    moveVertex(model, 0, 10);
    model.edit(QStringLiteral("Replace"), [](PathDocument &d) { d = pathOf(7); });
    EXPECT_EQ(model.document().count(), 7);
    EXPECT_EQ(model.history().count(), 0);
    EXPECT_TRUE(model.isModified());
    // Nothing is undone into a path it does not fit.
    model.undo();
    EXPECT_EQ(model.document().count(), 7);
}
