#include "common/Error.h"
#include "document/DocumentModel.h"
#include "support/AnnouncedChanges.h"

#include <gtest/gtest.h>

using namespace kinora;

namespace {

PathDocument twoVertices()
{
    PathDocument document;
    PathVertex a;
    PathVertex b;
    b.x = 10.0;
    document.append(a);
    document.append(b);
    return document;
}

struct Counts
{
    explicit Counts(DocumentModel &model)
        : announced(model)
    {
        QObject::connect(&model, &DocumentModel::selectionChanged, [this] { ++selections; });
    }
    int changed() const { return announced.count(); }

    AnnouncedChanges announced;
    int selections = 0;
};

} // namespace

TEST(DocumentModel, GestureEditsShowLiveAndEndKeepsThem)
{
    DocumentModel model(twoVertices());
    Counts counts(model);
    model.beginGesture(QStringLiteral("Move Vertex 2"));
    EXPECT_TRUE(model.inGesture());
    for (int i = 1; i <= 3; ++i)
        model.edit(QStringLiteral("Move Vertex 2"),
                   [i](PathDocument &d) { d.vertex(1).x = 10.0 + i; });
    EXPECT_EQ(counts.changed(), 3);
    EXPECT_EQ(model.document().vertex(1).x, 13.0);
    model.endGesture();
    EXPECT_FALSE(model.inGesture());
    EXPECT_EQ(model.document().vertex(1).x, 13.0);
    EXPECT_EQ(model.history().undoText(), QStringLiteral("Move Vertex 2"));
    // Ending again changes nothing.
    model.endGesture();
    EXPECT_EQ(counts.changed(), 4);
}

TEST(DocumentModel, CancelRestoresVerticesAndSelection)
{
    DocumentModel model(twoVertices());
    const PathDocument before = model.document();
    Counts counts(model);
    model.beginGesture(QStringLiteral("Move Vertex 2"));
    model.edit(QStringLiteral("Move Vertex 2"), [](PathDocument &d, VertexSelection &selection) {
        selection = VertexSelection::single(1);
        d.vertex(1).x = 99.0;
    });
    model.cancelGesture();
    EXPECT_FALSE(model.inGesture());
    EXPECT_EQ(model.document().vertexList(), before.vertexList());
    EXPECT_EQ(model.currentIndex(), 0);
    EXPECT_FALSE(model.isModified());
    EXPECT_EQ(counts.selections, 2); // to 1 in the edit, back to 0 by the cancel
    model.cancelGesture(); // outside a gesture: nothing
    EXPECT_EQ(counts.changed(), 2);
}

TEST(DocumentModel, NamedEditRecordsItsText)
{
    DocumentModel model(twoVertices());
    model.edit(QStringLiteral("Rotate Path"), [](PathDocument &d) { d.vertex(0).yaw = 90.0; });
    EXPECT_EQ(model.history().undoText(), QStringLiteral("Rotate Path"));
    EXPECT_EQ(model.document().vertex(0).yaw, 90.0);
}

// The first-edit check runs before a named edit or a gesture, never before a selection; a
// refused gesture ignores its live edits.
TEST(DocumentModel, FirstEditCheckGuardsNamedEditsAndGestures)
{
    DocumentModel model(twoVertices());
    const PathDocument before = model.document();
    int asked = 0;
    bool allow = false;
    model.setFirstEditCheck([&] {
        ++asked;
        return allow;
    });
    model.select(1);
    EXPECT_EQ(asked, 0);
    model.edit(QStringLiteral("Move Vertex 1"), [](PathDocument &d) { d.vertex(0).x = 5; });
    EXPECT_EQ(asked, 1);
    model.beginGesture(QStringLiteral("Move Vertex 2"));
    model.edit(QStringLiteral("Move Vertex 2"), [](PathDocument &d) { d.vertex(1).x = 7; });
    model.endGesture();
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(model.document().vertexList(), before.vertexList());
    EXPECT_FALSE(model.isModified());

    allow = true;
    model.edit(QStringLiteral("Move Vertex 1"), [](PathDocument &d) { d.vertex(0).x = 5; });
    model.edit(QStringLiteral("Move Vertex 1"), [](PathDocument &d) { d.vertex(0).x = 6; });
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(model.document().vertex(0).x, 6.0);
    EXPECT_TRUE(model.isModified());
}

// Add Vertex is the model's, not the path's: set on its own it is announced at once; set by an
// edit it is announced with the edit, before its vertices; an edit that throws keeps it; a path
// read whole ends it.
TEST(DocumentModel, AddModeIsAnnouncedWithTheChangeThatSetsIt)
{
    DocumentModel model(twoVertices());
    Counts counts(model);
    std::vector<QString> order;
    QObject::connect(&model, &DocumentModel::addModeChanged, [&order](bool on) {
        order.push_back(on ? QStringLiteral("on") : QStringLiteral("off"));
    });
    QObject::connect(&model, &DocumentModel::verticesChanged,
                     [&order] { order.push_back(QStringLiteral("vertices")); });

    model.setAddMode(true);
    model.setAddMode(true); // no change, no signal
    EXPECT_TRUE(model.addMode());
    EXPECT_EQ(order, (std::vector<QString> {"on"}));

    order.clear();
    EXPECT_THROW(model.edit(QStringLiteral("Add Vertex 3"),
                            [&model](PathDocument &d) {
                                d.append(PathVertex());
                                model.setAddMode(false);
                                d.vertex(7);
                            }),
                 Error);
    EXPECT_TRUE(model.addMode());
    EXPECT_EQ(model.document().count(), 2);
    EXPECT_TRUE(order.empty());

    model.edit(QStringLiteral("Add Vertex 3"), [&model](PathDocument &d) {
        d.append(PathVertex());
        model.setAddMode(false);
    });
    EXPECT_FALSE(model.addMode());
    EXPECT_EQ(order, (std::vector<QString> {"off", "vertices"}));

    model.setAddMode(true);
    order.clear();
    model.replacePath(twoVertices());
    EXPECT_FALSE(model.addMode());
    EXPECT_EQ(order, (std::vector<QString> {"off", "vertices"}));
    EXPECT_FALSE(model.history().canUndo());
}

// A guard cancels what it was not told to commit, and leaves alone a gesture begun after its own.
TEST(DocumentModel, GestureGuardCommitsOrPutsBack)
{
    DocumentModel model(twoVertices());
    const auto moveTo = [&model](double x) {
        model.edit(QStringLiteral("Move Vertex 2"), [x](PathDocument &d) { d.vertex(1).x = x; });
    };
    {
        GestureGuard gesture(model, QStringLiteral("Move Vertex 2"));
        moveTo(20.0);
    }
    EXPECT_EQ(model.document().vertex(1).x, 10.0);
    EXPECT_FALSE(model.inGesture());
    EXPECT_FALSE(model.history().canUndo());

    {
        GestureGuard gesture(model, QStringLiteral("Move Vertex 2"));
        moveTo(30.0);
        gesture.commit();
    }
    EXPECT_EQ(model.document().vertex(1).x, 30.0);
    EXPECT_EQ(model.history().count(), 1);

    auto first = std::make_unique<GestureGuard>(model, QStringLiteral("Move Vertex 2"));
    moveTo(40.0);
    GestureGuard second(model, QStringLiteral("Move Vertex 2")); // ends the first as a step
    moveTo(50.0);
    first.reset(); // not the open gesture any more: nothing happens
    EXPECT_TRUE(model.inGesture());
    EXPECT_EQ(model.document().vertex(1).x, 50.0);
    second.cancel();
    EXPECT_EQ(model.document().vertex(1).x, 40.0);
    EXPECT_EQ(model.history().count(), 2);
}

// verticesChanged() names the vertices a change touched: one written vertex, everything from an
// insertion or removal on (in the longer list), the whole list for undo, redo and a path read
// whole; a change of the selection alone names none.
TEST(DocumentModel, VerticesChangedNamesWhatTheChangeTouched)
{
    using Range = std::pair<int, int>;
    struct Row
    {
        const char *what;
        std::function<void(DocumentModel &)> change;
        std::vector<Range> told;
    };
    const auto path = [](int count) {
        PathDocument document;
        for (int i = 0; i < count; ++i)
            document.append(PathVertex());
        return document;
    };
    const QString step = QStringLiteral("Step");
    const std::vector<Row> rows = {
        {"write",
         [&](DocumentModel &m) { m.edit(step, [](PathDocument &d) { d.vertex(2).x = 1; }); },
         {{2, 2}}},
        {"two writes",
         [&](DocumentModel &m) {
             m.edit(step, [](PathDocument &d) {
                 d.vertex(3).x = 1;
                 d.vertex(1).x = 1;
             });
         },
         {{1, 3}}},
        {"insert",
         [&](DocumentModel &m) {
             m.edit(step, [](PathDocument &d) { d.insert(1, PathVertex()); });
         },
         {{1, 5}}},
        {"remove",
         [&](DocumentModel &m) { m.edit(step, [](PathDocument &d) { d.remove(3); }); },
         {{3, 4}}},
        {"select", [](DocumentModel &m) { m.select(4); }, {}},
        {"undo",
         [&](DocumentModel &m) {
             m.edit(step, [](PathDocument &d) { d.remove(0); });
             m.undo();
         },
         {{0, 4}, {0, 4}}},
        {"read whole", [&](DocumentModel &m) { m.replacePath(path(2)); }, {{0, 4}}},
        {"live edits",
         [&](DocumentModel &m) {
             GestureGuard gesture(m, step);
             m.edit(step, [](PathDocument &d) { d.vertex(1).x = 5; });
             m.edit(step, [](PathDocument &d) { d.vertex(1).x = 6; });
             gesture.commit();
         },
         // Each live edit, then the gesture as one change when it ends.
         {{1, 1}, {1, 1}, {1, 1}}},
    };
    for (const Row &row : rows) {
        DocumentModel model(path(5));
        std::vector<Range> told;
        QObject::connect(&model, &DocumentModel::verticesChanged,
                         [&told](int first, int last) { told.emplace_back(first, last); });
        row.change(model);
        EXPECT_EQ(told, row.told) << row.what;
    }
}

// The selection is the model's: a set of vertices and the current one, set through named
// operations, checked against the path, fitted to it after every change and restored by undo.
TEST(DocumentModel, SelectionOperationsKeepTheSelectionFittedToThePath)
{
    const auto path = [](int count) {
        PathDocument document;
        for (int i = 0; i < count; ++i)
            document.append(PathVertex());
        return document;
    };
    using Indexes = std::vector<int>;
    struct Row
    {
        const char *what;
        std::function<void(DocumentModel &)> change;
        Indexes indexes;
        int current;
    };
    const QString step = QStringLiteral("Step");
    const std::vector<Row> rows = {
        {"start", [](DocumentModel &) {}, {2}, 2},
        {"select", [](DocumentModel &m) { m.select(4); }, {4}, 4},
        {"select all", [](DocumentModel &m) { m.selectAll(); }, {0, 1, 2, 3, 4}, 2},
        {"set",
         [](DocumentModel &m) {
             m.setSelection(VertexSelection({3, 0, 3}));
         },
         {0, 3},
         0},
        {"add current",
         [](DocumentModel &m) {
             m.setSelection(VertexSelection({1, 3}));
             m.setCurrent(4);
         },
         {1, 3, 4},
         4},
        {"removing the chosen ones leaves the current one, clamped",
         [&](DocumentModel &m) {
             m.setSelection(VertexSelection({3, 4}));
             m.setCurrent(4);
             m.edit(step, [](PathDocument &d) {
                 d.remove(4);
                 d.remove(3);
             });
         },
         {2},
         2},
        {"an edit sets the selection",
         [&](DocumentModel &m) {
             m.edit(step, [](PathDocument &d, VertexSelection &s) {
                 d.append(PathVertex());
                 s = VertexSelection({5, 0});
                 s.setCurrent(5);
             });
         },
         {0, 5},
         5},
        {"emptied", [](DocumentModel &m) { m.clearPath(); }, {}, 0},
        {"a file without vertices", [&](DocumentModel &m) { m.replacePath(path(0), -1); }, {}, -1},
        {"read with a current past the end",
         [&](DocumentModel &m) { m.replacePath(path(3), 7); },
         {2},
         2},
    };
    for (const Row &row : rows) {
        DocumentModel model(path(5), 2);
        row.change(model);
        EXPECT_EQ(model.selection().indexes(), row.indexes) << row.what;
        EXPECT_EQ(model.currentIndex(), row.current) << row.what;
    }

    // Refused positions change and announce nothing.
    DocumentModel model(path(3), 1);
    const VertexSelection before = model.selection();
    int told = 0;
    QObject::connect(&model, &DocumentModel::selectionChanged, [&told] { ++told; });
    EXPECT_THROW(model.setSelection(VertexSelection({0, 3})), Error);
    VertexSelection offPath({0});
    offPath.setCurrent(3);
    EXPECT_THROW(model.setSelection(offPath), Error);
    EXPECT_THROW(model.setCurrent(-1), Error);
    EXPECT_EQ(model.selection(), before);
    EXPECT_EQ(told, 0);

    // Undo and redo give back every chosen vertex, not only the current one.
    model.selectAll();
    model.edit(step, [](PathDocument &d, VertexSelection &s) {
        d.remove(0);
        s = VertexSelection::single(0);
    });
    model.undo();
    EXPECT_EQ(model.selection(), VertexSelection::all(3, 1));
    model.redo();
    EXPECT_EQ(model.selection(), VertexSelection::single(0));
}

// Every signal of a change is emitted once the whole change is in place: whichever signal a
// listener hears first, and wherever it connected, it finds the vertices, the selection, the add
// mode and the flag as they are after the change.
TEST(DocumentModel, EachSignalFindsTheWholeChangeInPlace)
{
    DocumentModel model(twoVertices());
    struct Seen
    {
        int count;
        int current;
        bool addMode;
        bool modified;
        bool operator==(const Seen &) const = default;
    };
    std::vector<Seen> seen;
    const auto look = [&] {
        seen.push_back(
            {model.document().count(), model.currentIndex(), model.addMode(), model.isModified()});
    };
    QObject::connect(&model, &DocumentModel::addModeChanged, look);
    QObject::connect(&model, &DocumentModel::verticesChanged, look);
    QObject::connect(&model, &DocumentModel::selectionChanged, look);
    QObject::connect(&model, &DocumentModel::modifiedChanged, look);

    model.setAddMode(true);
    seen.clear();
    model.edit(QStringLiteral("Add Vertex 3"), [&model](PathDocument &d, VertexSelection &s) {
        d.append(PathVertex());
        s = VertexSelection::single(2);
        model.setAddMode(false);
    });
    const Seen added {3, 2, false, true};
    EXPECT_EQ(seen, (std::vector<Seen>(4, added)));

    seen.clear();
    model.undo();
    const Seen undone {2, 0, false, false};
    EXPECT_EQ(seen, (std::vector<Seen>(3, undone)));
}
