/*
 * Checks the operations on sets of selected vertices: delete, move, change, duplicate, paste and
 * insert, along with building a selection and passing it through clipboard text. The main test
 * runs a table in which each row pairs a change with a check, applies it to a fresh model as one
 * edit, and then takes it through undo and redo. The other tests call the functions directly on a
 * document, to pin down the limits of valid positions and the exact frames of a split leg. Paths
 * come from a seeded generator, so repeated calls give equal vertices.
 */
#include "common/Error.h"
#include "document/DocumentModel.h"
#include "document/FrameSampler.h"
#include "document/PathJson.h"
#include "editing/SelectedVertices.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

using namespace kinora;

namespace {

// The default seed makes randomPath(40) the same path on each call; the table below depends on
// that when it copies from one instance and pastes into another. Steps run from 2 to 8, so each
// leg is long enough to be split. Every second vertex is gradiated and every third is a curve,
// which mixes the kinds.
PathDocument randomPath(int count, std::uint64_t seed = 5)
{
    std::mt19937_64 rng(seed);
    std::uniform_real_distribution<double> any(-500.0, 500.0);
    PathDocument doc;
    for (int i = 0; i < count; ++i) {
        PathVertex v;
        v.x = any(rng);
        v.y = any(rng) / 10;
        v.z = any(rng);
        v.yaw = any(rng);
        v.scale = 1;
        v.steps = 2 + i % 7;
        v.gradiated = i % 2 == 0;
        v.isBezier = i % 3 == 0;
        v.bezierMagnitude = any(rng);
        doc.append(v);
    }
    return doc;
}

// The vertex a model of randomPath(40) starts on, as a native file read selects it.
constexpr int RandomPathCurrent = 39;

} // namespace

TEST(VertexSelection, OperationsAreOneUndoStepEach)
{
    // Unsorted and with a repeated 2 on purpose; it stands for the three vertices 2, 3 and 7.
    const VertexSelection few({7, 2, 3, 2});
    const VertexSelection many = VertexSelection::all(40);
    // 14 of the 40 vertices, including both ends, a long run and single ones. Deleting them leaves
    // 26, and duplicating or pasting them gives 54.
    const VertexSelection most({0, 1, 2, 5, 6, 7, 8, 9, 10, 11, 12, 20, 30, 39});
    using Selection = VertexSelection;
    struct Row
    {
        const char *what;
        DocumentModel::SelectionChange change;
        std::function<void(const PathDocument &before, const PathDocument &after, int current)>
            expect;
    };
    // Taken once, outside the rows. The lambdas capture it and the selections by reference, so
    // these have to be declared before the table and outlive it.
    const std::string copied = clipboardText(randomPath(40), most);
    const Row rows[] = {
        {"delete a few", [&](PathDocument &d, Selection &s) { s = deleteSelected(d, few); },
         [&](const PathDocument &b, const PathDocument &a, int current) {
             // Without 2, 3 and 7, old vertex 4 moves to place 2 and old 8 to place 5. The current
             // vertex becomes 1, the one before the first deleted.
             ASSERT_EQ(a.count(), 37);
             EXPECT_EQ(a.vertex(2), b.vertex(4));
             EXPECT_EQ(a.vertex(5), b.vertex(8));
             EXPECT_EQ(current, 1);
         }},
        {"delete most", [&](PathDocument &d, Selection &s) { s = deleteSelected(d, most); },
         [&](const PathDocument &b, const PathDocument &a, int current) {
             ASSERT_EQ(a.count(), 26);
             EXPECT_EQ(a.vertex(0), b.vertex(3));
             EXPECT_EQ(a.vertex(2), b.vertex(13));
             EXPECT_EQ(a.vertex(25), b.vertex(38));
             // Vertex 0 is among the deleted, so there is none before it and the selection falls
             // to 0.
             EXPECT_EQ(current, 0);
         }},
        {"delete all", [&](PathDocument &d, Selection &s) { s = deleteSelected(d, many); },
         [&](const PathDocument &, const PathDocument &a, int current) {
             EXPECT_TRUE(a.isEmpty());
             EXPECT_EQ(current, 0);
         }},
        {"move", [&](PathDocument &d, Selection &) { moveSelected(d, most, 1.25, -3, 1e-3); },
         [&](const PathDocument &b, const PathDocument &a, int) {
             // Goes through the whole path, so that a vertex moved without being selected is
             // noticed as well.
             for (int i = 0; i < 40; ++i) {
                 PathVertex expected = b.vertex(i);
                 if (most.contains(i)) {
                     expected.x += 1.25;
                     expected.y += -3;
                     expected.z += 1e-3;
                 }
                 EXPECT_EQ(a.vertex(i), expected) << i;
             }
         }},
        {"a field for all",
         [&](PathDocument &d, Selection &) {
             changeSelected(d, few, [](PathVertex &v) { v.steps = 99; });
         },
         [&](const PathDocument &b, const PathDocument &a, int) {
             for (int i = 0; i < 40; ++i)
                 EXPECT_EQ(a.vertex(i).steps, few.contains(i) ? 99 : b.vertex(i).steps) << i;
         }},
        {"duplicate",
         [&](PathDocument &d, Selection &s) {
             s = duplicateSelected(d, most);
             // The copies become the selection, ready to be moved: they occupy 40 to 53, with the
             // last one current.
             EXPECT_EQ(s.first(), 40);
         },
         [&](const PathDocument &b, const PathDocument &a, int current) {
             ASSERT_EQ(a.count(), 54);
             for (int k = 0; k < most.size(); ++k)
                 EXPECT_EQ(a.vertex(40 + k), b.vertex(most.indexes()[std::size_t(k)]));
             EXPECT_EQ(current, 53);
         }},
        {"duplicate after a vertex",
         [&](PathDocument &d, Selection &s) {
             s = duplicateSelected(d, few, 0);
             // Three copies placed after vertex 0 take 1 to 3, and old vertex 1 moves on to 4. The
             // copies come in path order, not in the order in which the indexes were given.
             EXPECT_EQ(s.indexes().back(), 3);
         },
         [&](const PathDocument &b, const PathDocument &a, int) {
             ASSERT_EQ(a.count(), 43);
             EXPECT_EQ(a.vertex(1), b.vertex(2));
             EXPECT_EQ(a.vertex(3), b.vertex(7));
             EXPECT_EQ(a.vertex(4), b.vertex(1));
         }},
        {"paste after a vertex",
         [&](PathDocument &d, Selection &s) {
             // The 14 pasted vertices take places 5 to 18 and old vertex 5 follows at 19. They are
             // compared exactly, so the text must keep every digit of the numbers.
             s = insertVerticesAfter(d, 4, clipboardVertices(copied));
             EXPECT_EQ(s.first(), 5);
             EXPECT_EQ(s.size(), most.size());
         },
         [&](const PathDocument &b, const PathDocument &a, int) {
             ASSERT_EQ(a.count(), 54);
             EXPECT_EQ(a.vertex(4), b.vertex(4));
             EXPECT_EQ(a.vertex(5), b.vertex(0));
             EXPECT_EQ(a.vertex(18), b.vertex(39));
             EXPECT_EQ(a.vertex(19), b.vertex(5));
         }},
        {"paste a few before the first",
         [&](PathDocument &d, Selection &s) {
             // -1 means before the first vertex. The three copies land on 0 to 2, and old vertex 0
             // moves to 3.
             s = insertVerticesAfter(d, -1, selectedVertices(d, few));
         },
         [&](const PathDocument &b, const PathDocument &a, int) {
             ASSERT_EQ(a.count(), 43);
             EXPECT_EQ(a.vertex(0), b.vertex(2));
             EXPECT_EQ(a.vertex(2), b.vertex(7));
             EXPECT_EQ(a.vertex(3), b.vertex(0));
         }},
        {"insert a vertex",
         [&](PathDocument &d, Selection &s) {
             s = Selection::single(insertVertexAtLegMiddle(d, 3));
             EXPECT_EQ(s.current(), 4);
         },
         [&](const PathDocument &b, const PathDocument &a, int current) {
             ASSERT_EQ(a.count(), 41);
             // Leg 3 is a curve (3 % 3 is 0) of 2 + 3 % 7 = 5 steps. An odd number cannot be
             // halved evenly, so the sum is what has to hold.
             EXPECT_EQ(a.vertex(3).steps + a.vertex(4).steps, b.vertex(3).steps);
             EXPECT_EQ(a.vertex(5), b.vertex(4));
             EXPECT_EQ(current, 4);
         }},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        const PathDocument before = randomPath(40);
        DocumentModel model(before, RandomPathCurrent);
        const VertexSelection selectionBefore = model.selection();
        model.edit(QString::fromLatin1(row.what), row.change);
        // Copies of document and selection, as undo and redo are about to change the model's own.
        const PathDocument after = model.document();
        const VertexSelection selectionAfter = model.selection();
        row.expect(before, after, model.currentIndex());
        // The model is new in each round, so one entry means that the vertices and the selection
        // went into the same undo step.
        EXPECT_EQ(model.history().count(), 1);
        model.undo();
        EXPECT_EQ(model.document().vertexList(), before.vertexList());
        EXPECT_EQ(model.selection(), selectionBefore);
        model.redo();
        EXPECT_EQ(model.document().vertexList(), after.vertexList());
        EXPECT_EQ(model.selection(), selectionAfter);
    }
}

TEST(VertexSelection, ChoosingVertices)
{
    const VertexSelection s({9, 3, 3, 1});
    EXPECT_EQ(s.indexes(), (std::vector<int> {1, 3, 9}));
    VertexSelection t = s;
    // 3 was selected and drops out, 4 was not and comes in. Adding 9 a second time has no effect.
    t.toggle(3);
    t.toggle(4);
    t.add(0);
    t.add(9);
    EXPECT_EQ(t.indexes(), (std::vector<int> {0, 1, 4, 9}));
    EXPECT_TRUE(t.contains(4));
    EXPECT_FALSE(t.contains(3));

    // Two points lie on the corners and one inside; -1 is outside on the left, and 10.0001 is just
    // past the right edge.
    const std::vector<QPointF> positions {{0, 0}, {10, 10}, {5.5, 2}, {-1, 3}, {10.0001, 5}};
    // Corners either way round; the edges belong to the box.
    EXPECT_EQ(VertexSelection::inBox(positions, QRectF(QPointF(10, 10), QPointF(0, 0))).indexes(),
              (std::vector<int> {0, 1, 2}));
    PathDocument doc = randomPath(3);
    doc.vertex(0).x = 1;
    doc.vertex(0).z = -2;
    doc.vertex(1).x = 3;
    doc.vertex(1).z = 4;
    doc.vertex(2).x = 3.5;
    doc.vertex(2).z = 0;
    // The corners are (3.25, 5) and (0, -2) in x and z, again reversed. Vertex 0 lies on the edge
    // z = -2 and counts; vertex 2 is out, because 3.5 exceeds 3.25.
    EXPECT_EQ(VertexSelection::inWorldBox(doc, 3.25, 5, 0, -2).indexes(),
              (std::vector<int> {0, 1}));
    EXPECT_EQ(VertexSelection::all(3).indexes(), (std::vector<int> {0, 1, 2}));

    // Positions beyond the path change nothing.
    const PathDocument before = doc;
    // Index 1 exists and 3 does not. The positions must be checked before anything is erased, or
    // vertex 1 would already be gone when the error is thrown.
    EXPECT_THROW(deleteSelected(doc, VertexSelection({1, 3})), Error);
    EXPECT_THROW(moveSelected(doc, VertexSelection({-1}), 1, 1, 1), Error);
    EXPECT_THROW(insertVerticesAfter(doc, 3, {PathVertex()}), Error);
    // Vertex 2 is the last and starts no leg.
    EXPECT_THROW(insertVertexAtLegMiddle(doc, 2), Error);
    // A leg of one step cannot give both halves a step. The old value is put back afterwards, so
    // the final comparison sees only what the refused calls might have done.
    doc.vertex(0).steps = 1;
    EXPECT_THROW(insertVertexAtLegMiddle(doc, 0), Error);
    doc.vertex(0).steps = before.vertex(0).steps;
    EXPECT_EQ(doc.vertexList(), before.vertexList());
}

TEST(VertexSelection, TheClipboardHoldsTheJsonOfDump)
{
    const PathDocument doc = randomPath(6);
    VertexSelection s({1, 4, 5});
    s.setCurrent(4);
    const std::string text = clipboardText(doc, s);
    // The 1 is the place of the current vertex among the copied ones: 4 comes second in {1, 4, 5}.
    // Its index in the whole path would mean nothing to whoever pastes.
    EXPECT_EQ(text, pathJsonText(1, selectedVertices(doc, s)));
    EXPECT_EQ(clipboardVertices(text), selectedVertices(doc, s));
    EXPECT_THROW(clipboardVertices("not json"), Error);
}

TEST(VertexSelection, InsertVertexSplitsAStraightLegAtItsMiddleFrame)
{
    PathDocument doc;
    PathVertex a;
    a.x = 0.3;
    a.y = 1;
    a.z = -7;
    a.yaw = 10;
    a.scale = 1;
    a.steps = 7;
    a.gradiated = true;
    PathVertex b = a;
    b.x = 100.7;
    b.yaw = 80;
    b.scale = 3;
    doc.append(a);
    doc.append(b);
    // Sampled right away, before the insertion changes the path these frames are compared with.
    const std::vector<PathFrame> before = [&] {
        std::vector<PathFrame> f;
        const FrameSampler s(doc.vertexList());
        s.visitFrames(0, s.frameCount(), [&](const PathFrame &p) { f.push_back(p); });
        return f;
    }();
    insertVertexAtLegMiddle(doc, 0);
    ASSERT_EQ(doc.count(), 3);
    // 7 steps split as 7 / 2 = 3 and the remaining 4, so the middle frame is frame 3 of the old
    // leg.
    EXPECT_EQ(doc.vertex(0).steps, 3);
    EXPECT_EQ(doc.vertex(1).steps, 4);
    // The frames are those of the old leg, the middle one written at the end of the first part
    // and again at the start of the second.
    const FrameSampler s(doc.vertexList());
    ASSERT_EQ(s.frameCount(), std::int64_t(before.size()) + 1);
    for (std::int64_t k = 0; k < s.frameCount(); ++k) {
        const PathFrame f = s.frame(k);
        // Skips the repeated frame: k = 3 and k = 4 both map to old frame 3, and from then on the
        // new numbering runs one ahead.
        const PathFrame &o = before[std::size_t(k <= 3 ? k : k - 1)];
        // A small tolerance is needed, because the second half is calculated from the rounded
        // middle vertex and can differ in the last digits.
        EXPECT_NEAR(f.position.x, o.position.x, 1e-12) << k;
        EXPECT_NEAR(f.orientation.yaw, o.orientation.yaw, 1e-12) << k;
        EXPECT_NEAR(f.orientation.scale, o.orientation.scale, 1e-12) << k;
    }
}
