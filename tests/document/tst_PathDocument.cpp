/*
 * Checks the vertex list of a path document by itself, then the model that wraps it and signals
 * what changed. The document tests go through list operations, the bounds they enforce and what
 * clearing leaves behind. The model tests attach a listener first and then edit, because a signal
 * sent before the connection would be missed, and they compare what was heard with the state the
 * model then reports. The last test runs edits inside a gesture and ends it both ways, by keeping
 * the result and by going back.
 */
#include "common/Error.h"
#include "document/DocumentModel.h"
#include "document/PathDocument.h"
#include "support/AnnouncedChanges.h"
#include "support/VertexBuilder.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace kinora;

namespace {

using kinora::test::vertexAt;

} // namespace

TEST(PathDocument, NewDocumentState)
{
    const PathDocument doc;
    EXPECT_EQ(doc.count(), 0);
    EXPECT_EQ(doc.fileName, QStringLiteral("Untitled.knr"));
    EXPECT_TRUE(doc.isUntitled());
    // An empty path has 0 legs, not the -1 that count minus one would give.
    EXPECT_EQ(doc.legCount(), 0);
}

TEST(PathDocument, NewVertexIsAllZero)
{
    const PathVertex v;
    EXPECT_EQ(v, PathVertex {});
    // One sum covers the eight doubles, and a NaN in one of them would make it NaN and fail the
    // comparison.
    EXPECT_EQ(v.x + v.y + v.z + v.pitch + v.yaw + v.roll + v.scale + v.bezierMagnitude, 0.0);
    EXPECT_EQ(v.steps, 0);
    EXPECT_FALSE(v.gradiated);
    EXPECT_FALSE(v.isBezier);
}

TEST(PathDocument, LegsAreOneFewerThanVertices)
{
    PathDocument doc;
    doc.append(vertexAt(1, 0, 0).scale(0));
    // A single vertex joins nothing, so the count starts at 0 and reaches 2 with the third vertex.
    EXPECT_EQ(doc.legCount(), 0);
    doc.append(vertexAt(2, 0, 0).scale(0));
    doc.append(vertexAt(3, 0, 0).scale(0));
    EXPECT_EQ(doc.legCount(), 2);
}

TEST(PathDocument, ListPrimitivesKeepOrder)
{
    PathDocument doc;
    doc.append(vertexAt(1, 0, 0).scale(0));
    doc.append(vertexAt(3, 0, 0).scale(0));
    // The list 1, 3 becomes 1, 2, 3. The next insert goes to index 3, which equals the count by
    // then.
    doc.insert(1, vertexAt(2, 0, 0).scale(0));
    doc.insert(3, vertexAt(4, 0, 0).scale(0)); // one past the end appends
    ASSERT_EQ(doc.count(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(doc.vertex(i).x, i + 1);
    doc.remove(0);
    EXPECT_EQ(doc.vertex(0).x, 2);
    // After the removal the list is 2, 3, 4, so index 2 is its last element and is overwritten in
    // place.
    doc.setVertex(2, vertexAt(9, 0, 0).scale(0));
    EXPECT_EQ(doc.vertex(2).x, 9);
}

TEST(PathDocument, OutOfRangeAccessThrowsAndChangesNothing)
{
    PathDocument doc;
    doc.append(vertexAt(1, 0, 0).scale(0));
    doc.append(vertexAt(2, 0, 0).scale(0));
    // A copy by value, so later changes to the document cannot reach it.
    const auto before = doc.vertexList();

    // ADD_FAILURE records the failure and goes on, so one operation that does not throw still lets
    // the others be tried. An exception of another type is not caught here and fails the test.
    const auto expectOutOfBounds = [](auto &&operation) {
        try {
            operation();
            ADD_FAILURE() << "no error";
        } catch (const Error &e) {
            EXPECT_STREQ(e.what(), "List index out of bounds");
        }
    };
    expectOutOfBounds([&] { (void)doc.vertex(2); });
    expectOutOfBounds([&] { (void)doc.vertex(-1); });
    expectOutOfBounds([&] { doc.setVertex(2, vertexAt(5, 0, 0).scale(0)); });
    // With two vertices insert still takes index 2, as an append, so 3 is the first index it
    // refuses. Reading, setting and removing already refuse 2.
    expectOutOfBounds([&] { doc.insert(3, vertexAt(5, 0, 0).scale(0)); });
    expectOutOfBounds([&] { doc.insert(-1, vertexAt(5, 0, 0).scale(0)); });
    expectOutOfBounds([&] { doc.remove(2); });
    // The document is not const here, so as_const is needed to reach the const overload of vertex.
    expectOutOfBounds([&] { (void)std::as_const(doc).vertex(7); });
    EXPECT_EQ(doc.vertexList(), before);
}

TEST(PathDocument, ClearDocumentResetsStateButKeepsFileName)
{
    PathDocument doc;
    doc.append(vertexAt(1, 0, 0).scale(0));
    doc.append(vertexAt(2, 0, 0).scale(0));
    doc.fileName = QStringLiteral("/tmp/path.knr");

    doc.clearDocument();
    EXPECT_EQ(doc.count(), 0);
    EXPECT_EQ(doc.fileName, QStringLiteral("/tmp/path.knr"));
    // Freeing a list that is already empty must do no harm.
    doc.freeVertexList();
    EXPECT_EQ(doc.count(), 0);
}

namespace {

// Records what a model announces, in order: "vertices <first>-<last>" or "selected <index>".
struct Announcements
{
    // The connections have no context object and last as long as the model. They capture this, so
    // the listener must not be moved, nor destroyed while the model can still emit.
    explicit Announcements(DocumentModel &model)
    {
        QObject::connect(&model, &DocumentModel::verticesChanged, [this](int first, int last) {
            heard << QStringLiteral("vertices %1-%2").arg(first).arg(last);
        });
        QObject::connect(&model, &DocumentModel::selectionChanged,
                         [this](int index) { heard << QStringLiteral("selected %1").arg(index); });
    }
    QStringList heard;
};

} // namespace

TEST(DocumentModel, AnEditIsAnnouncedAndAMovedSelectionFirst)
{
    DocumentModel model;
    Announcements told(model);
    // Two appends within one edit are told as one range, 0 to 1, and not as two signals.
    model.editWithoutHistory([](PathDocument &d) {
        d.append(vertexAt(1, 0, 0).scale(0));
        d.append(vertexAt(2, 0, 0).scale(0));
    });
    // The first vertex is chosen once there is one.
    EXPECT_EQ(told.heard, (QStringList {"vertices 0-1", "selected 0"}));
    EXPECT_EQ(model.document().count(), 2);

    told.heard.clear();
    // This form also hands over the selection. The path stays untouched, so no vertices signal is
    // expected.
    model.editWithoutHistory(
        [](PathDocument &, VertexSelection &selection) { selection = VertexSelection::single(1); });
    EXPECT_EQ(told.heard, QStringList {"selected 1"});

    // Selecting the selected vertex again changes nothing.
    told.heard.clear();
    model.select(1);
    EXPECT_TRUE(told.heard.isEmpty());
}

TEST(DocumentModel, ARefusedEditOrSelectionIsNotAnnounced)
{
    PathDocument start;
    start.append(vertexAt(1, 0, 0).scale(0));
    start.append(vertexAt(2, 0, 0).scale(0));
    DocumentModel model(start);
    Announcements told(model);
    EXPECT_THROW(model.editWithoutHistory([](PathDocument &d) { d.remove(5); }), Error);
    // The nearest indexes on either side of the valid range 0 to 1.
    for (int index : {-1, 2})
        EXPECT_THROW(model.select(index), Error);
    EXPECT_TRUE(told.heard.isEmpty());
    EXPECT_EQ(model.document().count(), 2);
    EXPECT_EQ(model.currentIndex(), 0);

    // The file's name and the modified flag change nothing that is shown.
    model.setFileName(QStringLiteral("a.knr"));
    model.setModified(true);
    EXPECT_TRUE(told.heard.isEmpty());
    EXPECT_EQ(model.document().fileName, QStringLiteral("a.knr"));
    EXPECT_TRUE(model.isModified());
}

TEST(DocumentModelGesture, editsLiveThenOneStepOrBackToTheStart)
{
    PathDocument start;
    start.append(PathVertex {});
    DocumentModel model(start);
    const AnnouncedChanges changes(model);

    model.beginGesture(QStringLiteral("Move Vertex 1 Height"));
    EXPECT_TRUE(model.inGesture());
    model.edit(QStringLiteral("Move Vertex 1 Height"), [](PathDocument &d) { d.vertex(0).y = 3; });
    model.edit(QStringLiteral("Move Vertex 1 Height"), [](PathDocument &d) { d.vertex(0).y = 4; });
    EXPECT_EQ(model.document().vertex(0).y, 4.0);
    model.endGesture();
    EXPECT_FALSE(model.inGesture());
    EXPECT_EQ(model.document().vertex(0).y, 4.0);
    EXPECT_EQ(changes.count(), 3);

    // The first gesture has already changed the path, so cancelling must bring back this earlier
    // value and not simply clear the flag.
    const bool modifiedBefore = model.isModified();
    model.beginGesture(QStringLiteral("Move Vertex 1 Height"));
    model.edit(QStringLiteral("Move Vertex 1 Height"), [](PathDocument &d) { d.vertex(0).y = 9; });
    model.cancelGesture();
    // Back to 4, where this gesture began, and not to 0, where the document started.
    EXPECT_EQ(model.document().vertex(0).y, 4.0);
    EXPECT_EQ(model.isModified(), modifiedBefore);
    EXPECT_FALSE(model.inGesture());
    model.cancelGesture(); // none running: nothing happens
    // An edit after a cancelled gesture must apply as usual.
    model.edit(QStringLiteral("Move Vertex 1"), [](PathDocument &d) { d.vertex(0).x = 1; });
    EXPECT_EQ(model.document().vertex(0).x, 1.0);
}
