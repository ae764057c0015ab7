/*
 * Checks how grouped and single edits of a DocumentModel reach its document, its signals and its
 * undo history. Each test starts from the same document of two vertices. The gesture tests go
 * through begin, edit, then end or cancel: end keeps the edited values, cancel puts back what
 * stood at begin, and a second end or cancel has no effect.
 */
#include "document/DocumentModel.h"

#include <gtest/gtest.h>

using namespace kinora;

namespace {

PathDocument twoVertices()
{
    PathDocument document;
    document.ready = true;
    PathVertex a;
    PathVertex b;
    b.x = 10.0;
    document.append(a);
    document.append(b);
    document.selectedIndex = 0;
    return document;
}

struct Counts
{
    int changed = 0;
    int selections = 0;
};

// The lambdas hold counts by reference, so it must still exist whenever the model emits one of the
// two signals.
Counts &listen(DocumentModel &model, Counts &counts)
{
    QObject::connect(&model, &DocumentModel::changed, [&counts] { ++counts.changed; });
    QObject::connect(&model, &DocumentModel::selectionChanged, [&counts] { ++counts.selections; });
    return counts;
}

} // namespace

TEST(DocumentModel, GestureEditsShowLiveAndEndKeepsThem)
{
    DocumentModel model(twoVertices());
    Counts counts;
    listen(model, counts);
    model.beginGesture(QStringLiteral("Move Vertex 2"));
    EXPECT_TRUE(model.inGesture());
    for (int i = 1; i <= 3; ++i)
        model.edit(QStringLiteral("Move Vertex 2"),
                   [i](PathDocument &d) { d.vertex(1).x = 10.0 + i; });
    EXPECT_EQ(counts.changed, 3);
    EXPECT_EQ(model.document().vertex(1).x, 13.0);
    model.endGesture();
    EXPECT_FALSE(model.inGesture());
    EXPECT_EQ(model.document().vertex(1).x, 13.0);
    EXPECT_EQ(model.history().undoText(), QStringLiteral("Move Vertex 2"));
    // Ending again changes nothing.
    model.endGesture();
    // Three edits and the first endGesture make 4; the second endGesture adds none.
    EXPECT_EQ(counts.changed, 4);
}

TEST(DocumentModel, CancelRestoresVerticesAndSelection)
{
    DocumentModel model(twoVertices());
    // A copy is needed because model.document() already shows the edits of an open gesture.
    const PathDocument before = model.document();
    Counts counts;
    listen(model, counts);
    model.beginGesture(QStringLiteral("Move Vertex 2"));
    model.edit(QStringLiteral("Move Vertex 2"), [](PathDocument &d) {
        d.selectedIndex = 1;
        d.vertex(1).x = 99.0;
    });
    model.cancelGesture();
    EXPECT_FALSE(model.inGesture());
    EXPECT_EQ(model.document().vertexList(), before.vertexList());
    EXPECT_EQ(model.document().selectedIndex, 0);
    EXPECT_FALSE(model.document().modified);
    EXPECT_EQ(counts.selections, 2); // to 1 in the edit, back to 0 by the cancel
    model.cancelGesture(); // outside a gesture: nothing
    // One from the edit and one from the first cancel.
    EXPECT_EQ(counts.changed, 2);
}

TEST(DocumentModel, NamedEditRecordsItsText)
{
    DocumentModel model(twoVertices());
    model.edit(QStringLiteral("Rotate Path"), [](PathDocument &d) { d.vertex(0).yaw = 90.0; });
    EXPECT_EQ(model.history().undoText(), QStringLiteral("Rotate Path"));
    EXPECT_EQ(model.document().vertex(0).yaw, 90.0);
}
