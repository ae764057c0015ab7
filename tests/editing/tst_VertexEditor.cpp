/*
 * Checks how editing commands change a path, its selection, the add mode and the panel that shows
 * the selected vertex. Each fixture test fills a model without history, runs a command on the
 * editor, then reads the result from the live document, the panel and two recorders, one for
 * announced changes and one for selection signals. Delete questions are answered from a script, so
 * nothing waits for a user. Because setup bypasses the history and leaves the model unmodified, a
 * modified flag seen later comes from the command under test. The last test builds its own model,
 * since there the order of connecting matters.
 */
#include "common/Error.h"
#include "editing/VertexEditor.h"
#include "support/AnnouncedChanges.h"
#include "support/VertexBuilder.h"

#include <gtest/gtest.h>

#include <cmath>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

using namespace kinora;

namespace {

// Takes answers from the front of the queue, one per question, and records the caption and text of
// each question, answered from the queue or not. Tests can therefore check the wording and also
// that no question was asked.
class ScriptedPrompt : public QuestionPrompt
{
public:
    std::deque<bool> answers;
    QStringList captions;
    QStringList questions;

    bool askYesNo(const QString &caption, const QString &question) override
    {
        captions << caption;
        questions << question;
        // An exhausted script means No, so a test that forgets to supply an answer deletes
        // nothing.
        if (answers.empty())
            return false;
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

// x pixels to the right are x world units; y pixels down are -y world units, around (100, 50).
class FlatView : public SurfaceToWorld
{
public:
    double screenToWorldX(std::int32_t x) const override { return x - 100.0; }
    double screenToWorldZ(std::int32_t y) const override { return 50.0 - y; }
};

using kinora::test::vertexAt;

// Members are built in declaration order, so m_model has to stay first: m_doc, m_editor and
// m_announced are all bound to it. The constructor body runs after every member exists, so
// m_selections is ready when the first signal arrives.
class VertexEditorTest : public ::testing::Test
{
protected:
    VertexEditorTest()
    {
        QObject::connect(&m_model, &DocumentModel::selectionChanged,
                         [this](int index) { m_selections.push_back(index); });
    }

    DocumentModel m_model;
    // A live reference, not a snapshot: it shows the model's contents after each command. Tests
    // that need the old state copy it first.
    const PathDocument &m_doc = m_model.document();
    ScriptedPrompt m_prompt;
    VertexEditor m_editor {m_model, m_prompt};
    FlatView m_view;
    AnnouncedChanges m_announced {m_model};
    std::vector<int> m_selections;

    // Sets the document up without going through the editor.
    void edit(const DocumentModel::PathChange &change) { m_model.editWithoutHistory(change); }
    // The parameter list of the lambda picks the overload: one parameter changes the document
    // alone, two also let it replace the selection.
    void edit(const DocumentModel::SelectionChange &change) { m_model.editWithoutHistory(change); }
    // Vertex i stands at (10i, i, -10i) with yaw 30i, so each one can be told apart: vertex 2 is
    // (20, 2, -20) with yaw 60. The last vertex ends up selected. Vertices are appended and the
    // selection is computed from count alone, so the path must be empty beforehand; call clear()
    // first when reusing the fixture in a loop.
    void addPath(int count)
    {
        edit([count](PathDocument &d, VertexSelection &selection) {
            for (int i = 0; i < count; ++i)
                d.append(vertexAt(i * 10.0, i, -i * 10.0).steps(10).yaw(i * 30.0));
            selection = VertexSelection::single(count - 1);
        });
    }
    void clear()
    {
        edit([](PathDocument &d) { d.clearDocument(); });
    }
    // How many changes the model announced while `command` ran.
    int changesDuring(const std::function<void()> &command)
    {
        const int before = m_announced.count();
        command();
        return m_announced.count() - before;
    }
    QStringList cells() const
    {
        QStringList out;
        for (int row = 0; row < VertexPanel::RowCount; ++row)
            out << m_editor.panel().cell(row);
        return out;
    }
};

} // namespace

TEST_F(VertexEditorTest, AddingToAnEmptyPathDrawsNoBandAndTheClickMakesVertexZero)
{
    m_editor.startAddingVertex(120, 30);
    EXPECT_TRUE(m_model.addMode());
    // A band starts at the last vertex, and an empty path has none, although add mode is already
    // on.
    EXPECT_FALSE(m_editor.currentRubberBand().active);

    // The click wins over the point where adding began: FlatView maps (130, 20) to x = 130 - 100 =
    // 30 and z = 50 - 20 = 30.
    EXPECT_EQ(changesDuring([this] { m_editor.appendVertexAtPoint(m_view, 130, 20); }), 1);
    ASSERT_EQ(m_doc.count(), 1);
    // With no earlier vertex to copy from, height and angles keep the values of a default
    // PathVertex, while scale, steps and magnitude get the starting values set here.
    PathVertex expected;
    expected.x = 30;
    expected.z = 30;
    expected.scale = 1.0;
    expected.steps = 100;
    expected.bezierMagnitude = 100.0;
    EXPECT_EQ(m_doc.vertex(0), expected);
    EXPECT_TRUE(m_model.addMode()); // until Esc, Enter or a right click
    EXPECT_TRUE(m_model.isModified());
    EXPECT_EQ(m_model.currentIndex(), 0);
    // The panel followed the change by itself.
    EXPECT_EQ(m_editor.panel().counterText, QStringLiteral("1 of 1"));
}

TEST_F(VertexEditorTest, AppendingCopiesHeightAndAnglesFromTheLastVertexNotTheSelected)
{
    addPath(3);
    // The last vertex gets a pitch and roll of its own and the selection moves to vertex 0, whose
    // height and yaw are 0. Copying from the wrong vertex would then show in y (0 instead of 2)
    // and yaw (0 instead of 60).
    edit([](PathDocument &d, VertexSelection &selection) {
        d.vertex(2).pitch = 5;
        d.vertex(2).roll = -7;
        d.vertex(2).isBezier = true;
        selection = VertexSelection::single(0);
    });
    // Setup has sent selection signals too; without this the list below would not be just {3}.
    m_selections.clear();

    m_editor.appendVertexAtWorld(1.5, -2.5);
    const PathVertex &v = m_doc.vertex(3);
    EXPECT_EQ(v.x, 1.5);
    EXPECT_EQ(v.z, -2.5);
    EXPECT_EQ(v.y, 2.0);
    EXPECT_EQ(v.pitch, 5.0);
    EXPECT_EQ(v.yaw, 60.0);
    EXPECT_EQ(v.roll, -7.0);
    // The curve flag is not inherited, although the vertex copied from is a curve.
    EXPECT_FALSE(v.isBezier);
    EXPECT_EQ(v.bezierMagnitude, 100.0);
    EXPECT_EQ(m_model.currentIndex(), 3);
    EXPECT_EQ(m_selections, std::vector<int> {3});
    // Slider positions count from 0, so four vertices give a maximum of 3.
    EXPECT_EQ(m_editor.panel().sliderMaximum(), 3);
    EXPECT_EQ(m_editor.panel().sliderPosition(), 3);
}

TEST_F(VertexEditorTest, RubberBandStartsAtWhateverVertexIsLast)
{
    addPath(3);
    // The one change here is add mode being switched on.
    EXPECT_EQ(changesDuring([this] { m_editor.startAddingVertex(1, 2); }), 1);
    // The band holds whether it is active and its moving end in screen pixels. Its start is not
    // stored in it, so it can follow whichever vertex is last.
    EXPECT_EQ(m_editor.currentRubberBand(), (RubberBand {true, 1, 2}));

    m_editor.moveRubberBand(7, 8);
    EXPECT_EQ(m_editor.currentRubberBand(), (RubberBand {true, 7, 8}));

    // Removing the last vertex moves the band's start; addMode stays.
    m_prompt.answers = {true};
    ASSERT_EQ(changesDuring([this] { m_editor.removeSelectedVertex(); }), 1);
    EXPECT_TRUE(m_model.addMode());
    // The same value as before the removal: the moving end belongs to the mouse and does not
    // depend on the vertices.
    EXPECT_EQ(m_editor.currentRubberBand(), (RubberBand {true, 7, 8}));

    m_editor.appendVertexAtPoint(m_view, 7, 8);
    EXPECT_TRUE(m_editor.currentRubberBand().active);
    m_model.setAddMode(false);
    EXPECT_FALSE(m_editor.currentRubberBand().active);
}

TEST_F(VertexEditorTest, InsertSplitsTheLegAtItsMiddleFrame)
{
    // Pitch is set on the start alone, yaw and roll on the end alone. The inserted vertex has to
    // equal the start in all three, so mixing in anything of the end's orientation fails the
    // comparison.
    PathVertex a = vertexAt(0, 10, 0).steps(10);
    PathVertex b = vertexAt(10, 30, 20).steps(10).yaw(90);
    a.pitch = 2;
    b.roll = -4;
    edit([&](PathDocument &d, VertexSelection &selection) {
        d.append(a);
        d.append(b);
        selection = VertexSelection::single(0);
    });
    // Switched on beforehand so that the check below can show that inserting ends add mode.
    m_model.setAddMode(true);

    EXPECT_TRUE(m_editor.canInsertAfterSelection());
    EXPECT_EQ(changesDuring([this] { m_editor.insertVertexAfterSelection(); }), 1);
    ASSERT_EQ(m_doc.count(), 3);
    // The new vertex is frame 5 of the 10 the leg took (a straight leg keeps its start's
    // orientation): the two halves take 5 steps each, so the path plays the same frames.
    PathVertex expected = a;
    // Halfway from (0, 10, 0) to (10, 30, 20), which frame 5 of 10 reaches exactly.
    expected.x = 5;
    expected.y = 20;
    expected.z = 10;
    expected.steps = 5;
    EXPECT_EQ(m_doc.vertex(0).steps, 5);
    EXPECT_EQ(m_doc.vertex(1), expected);
    // The end vertex keeps its own 10 steps, since they belong to the leg after it.
    EXPECT_EQ(m_doc.vertex(2), b);
    EXPECT_EQ(m_model.currentIndex(), 1);
    EXPECT_EQ(m_selections.back(), 1);
    EXPECT_FALSE(m_model.addMode());
    EXPECT_TRUE(m_model.isModified());
    EXPECT_EQ(m_editor.panel().sliderMaximum(), 2);
    EXPECT_EQ(m_editor.panel().sliderPosition(), 1);
}

TEST_F(VertexEditorTest, InsertIsEnabledOnlyBeforeAFollowingVertex)
{
    // Inserting needs a leg, and a leg needs a following vertex: selected + 1 < count. With 5
    // vertices, index 3 qualifies and index 4 does not; an empty path never does.
    struct Row
    {
        int count;
        int selected;
        bool enabled;
    };
    for (const Row row : {Row {0, 0, false}, Row {1, 0, false}, Row {2, 1, false}, Row {2, 0, true},
                          Row {5, 3, true}, Row {5, 4, false}}) {
        clear();
        addPath(row.count);
        edit([&row](PathDocument &, VertexSelection &selection) {
            selection = VertexSelection::single(row.selected);
        });
        EXPECT_EQ(m_editor.canInsertAfterSelection(), row.enabled)
            << row.count << " " << row.selected;
    }

    // Run anyway, without a following vertex: refused, nothing changes or is announced.
    clear();
    // addPath selects the last vertex, index 1, which has nothing after it.
    addPath(2);
    // A copy, because auto drops the reference; comparing with m_doc itself would compare the list
    // with itself.
    const auto before = m_doc.vertexList();
    const int changes = m_announced.count();
    try {
        m_editor.insertVertexAfterSelection();
        FAIL() << "no error";
    } catch (const Error &e) {
        EXPECT_STREQ(e.what(), ListIndexOutOfBounds);
    }
    EXPECT_EQ(m_doc.vertexList(), before);
    EXPECT_FALSE(m_model.isModified());
    EXPECT_EQ(m_announced.count(), changes);
}

TEST_F(VertexEditorTest, RemoveAsksAndSelectsThePreviousVertex)
{
    // The selection moves to the previous index but stops at 0: 2 gives 1, 1 gives 0, 0 stays 0.
    // The x of the first vertex tells whether vertex 0 itself went, since vertex 1 at x = 10 then
    // moves to the front.
    struct Row
    {
        int selected;
        int selectedAfter;
        double firstXAfter;
    };
    for (const Row row : {Row {0, 0, 10.0}, Row {2, 1, 0.0}, Row {1, 0, 0.0}}) {
        clear();
        addPath(3);
        edit([&row](PathDocument &, VertexSelection &selection) {
            selection = VertexSelection::single(row.selected);
        });
        // Refilled in each round, as every removal uses up one answer.
        m_prompt.answers = {true};
        EXPECT_EQ(changesDuring([this] { m_editor.removeSelectedVertex(); }), 1);
        EXPECT_EQ(m_doc.count(), 2);
        EXPECT_EQ(m_model.currentIndex(), row.selectedAfter);
        EXPECT_EQ(m_doc.vertex(0).x, row.firstXAfter);
        EXPECT_EQ(m_editor.panel().sliderMaximum(), 1);
        EXPECT_EQ(m_editor.panel().sliderPosition(), row.selectedAfter);
        // The edit must not be lost when the window closes.
        EXPECT_TRUE(m_model.isModified());
    }
    EXPECT_EQ(m_prompt.captions.last(), QStringLiteral("Kinora"));
    EXPECT_EQ(m_prompt.questions.last(),
              QStringLiteral("Are you sure you want to delete the selected vertex?"));
}

TEST_F(VertexEditorTest, RemoveAnsweredNoOrOnAnEmptyPathChangesNothing)
{
    addPath(2);
    m_prompt.answers = {false};
    EXPECT_EQ(changesDuring([this] { m_editor.removeSelectedVertex(); }), 0);
    EXPECT_EQ(m_doc.count(), 2);
    EXPECT_FALSE(m_model.isModified());

    clear();
    // None of the three commands has a vertex to write to, so the path stays empty and nothing is
    // announced.
    EXPECT_EQ(changesDuring([this] {
                  m_editor.removeSelectedVertex();
                  m_editor.setLegKind(LegKind::Bezier);
                  m_editor.setLegGradiated(true);
              }),
              0);
    EXPECT_EQ(m_prompt.questions.size(), 1); // no question for an empty path
    EXPECT_FALSE(m_model.isModified());
    EXPECT_EQ(m_editor.panel().legKind, LegKind::Bezier); // the control keeps the user's click
}

TEST_F(VertexEditorTest, RemovingTheOnlyVertexEmptiesPanelAndSlider)
{
    addPath(1);
    m_prompt.answers = {true};
    EXPECT_EQ(changesDuring([this] { m_editor.removeSelectedVertex(); }), 1);
    EXPECT_TRUE(m_doc.isEmpty());
    // The current index stays 0 on an empty path, so it does not prove that a vertex exists; check
    // isEmpty() or the count before using it.
    EXPECT_EQ(m_model.currentIndex(), 0);
    EXPECT_EQ(m_editor.panel().sliderMaximum(), 0);
    EXPECT_EQ(m_editor.panel().sliderPosition(), 0);
    EXPECT_TRUE(m_editor.panel().counterText.isEmpty());
    EXPECT_EQ(cells(), QStringList(VertexPanel::RowCount, QString()));
}

TEST_F(VertexEditorTest, SliderSelectsOnlyOnLongerPathsAndOnlyWhenReady)
{
    addPath(1);
    m_editor.selectVertex(0);
    EXPECT_EQ(m_model.currentIndex(), 0);

    clear();
    addPath(4);
    // Drops the signals from building the paths, so that the list holds just the slider's own
    // selections.
    m_selections.clear();
    m_editor.selectVertex(1);
    EXPECT_EQ(m_model.currentIndex(), 1);
    m_editor.selectVertex(99); // the slider clamps to its maximum
    EXPECT_EQ(m_model.currentIndex(), 3);
    // One signal per move, carrying the clamped index 3 and not the 99 asked for.
    EXPECT_EQ(m_selections, (std::vector<int> {1, 3}));
}

TEST_F(VertexEditorTest, RefreshShowsTheSelectedVertexAsStored)
{
    addPath(7);
    // Each value tests one formatting rule. The stored 1775.4395 lies slightly below the tie and
    // gives 1775.439, while 0.0005 lies slightly above and gives 0.001. Negative zero keeps its
    // sign, large numbers get neither grouping nor an exponent, and steps are shown without
    // decimals, even when negative.
    PathVertex v;
    v.x = 12.5;
    v.y = -3;
    v.z = 1775.4395; // its 18 digits are 1775.43949999999995
    v.pitch = -0.0;
    v.yaw = 0.0005;
    v.roll = 123456789.25;
    v.scale = 1;
    v.steps = -5;
    v.gradiated = true;
    v.isBezier = true;
    v.bezierMagnitude = 100;
    edit([&v](PathDocument &d, VertexSelection &selection) {
        d.setVertex(2, v);
        selection = VertexSelection::single(2);
    });

    // Holding the reference is enough: later selections update this same panel, which is why p can
    // be read again after select(0).
    const VertexPanel &p = m_editor.panel();
    EXPECT_EQ(p.counterText, QStringLiteral("3 of 7"));
    EXPECT_EQ(p.sliderMaximum(), 6);
    EXPECT_EQ(p.sliderPosition(), 2);
    EXPECT_EQ(cells(),
              (QStringList {"12.500", "-3.000", "1775.439", "-0.000", "0.001", "123456789.250",
                            "1.000", "-5", "100.000"}));
    EXPECT_TRUE(p.gradiated);
    EXPECT_EQ(p.legKind, LegKind::Bezier);

    m_model.select(0);
    EXPECT_FALSE(p.gradiated);
    EXPECT_EQ(p.legKind, LegKind::Straight);
    m_editor.refreshVertexPanel();
    EXPECT_EQ(m_doc.vertex(2), v); // refreshing writes nothing
}

TEST_F(VertexEditorTest, PanelLabelsAndKindItems)
{
    // The order of the labels is the row order that cells() and setCell use; a swapped row would
    // send typed numbers to the wrong field.
    const QStringList labels {"X",     "Y",     "Z",
                              "Pitch", "Yaw",   "Roll",
                              "Scale", "Steps", QString::fromLatin1("B\xe9z. Mag.")};
    for (int row = 0; row < VertexPanel::RowCount; ++row)
        EXPECT_EQ(VertexPanel::rowLabel(row), labels[row]);
    EXPECT_EQ(VertexPanel::kindItem(0), QStringLiteral("Normal"));
    EXPECT_EQ(VertexPanel::kindItem(1), QString::fromLatin1("B\xe9zier Curve"));
    // Makes sure the accented letter is a single character and has not been split into two by a
    // wrong decoding.
    EXPECT_EQ(VertexPanel::kindItem(1).toLatin1().at(1), '\xe9');
    // Rows run from 0 to 8, so 9 and -1 are the nearest values outside on either side.
    EXPECT_THROW(VertexPanel::rowLabel(9), Error);
    EXPECT_THROW(m_editor.panel().setCell(-1, QString()), Error);
}

TEST_F(VertexEditorTest, AcceptWritesAllNineValuesAndKeepsTheFlags)
{
    addPath(2);
    edit([](PathDocument &d) {
        d.vertex(1).gradiated = true;
        d.vertex(1).isBezier = true;
    });
    VertexPanel &p = m_editor.panel();
    // In row order from X to Bézier magnitude. The number fields read as much as makes sense:
    // leading blanks and a plus sign pass, "-3.25E-1" gives -0.325, "7abc" stops after 7, and "-."
    // gives 0. Steps are read as an integer, where "$" marks hexadecimal: $64 is 6 * 16 + 4 = 100.
    const QStringList typed {"  1.5", "+2e1", "-3.25E-1", "12,5", "", "7abc", ".5", "$64", "-."};
    for (int row = 0; row < VertexPanel::RowCount; ++row)
        p.setCell(row, typed[row]);

    // An ordinary key leaves the typed text pending; 13, the carriage return, accepts it. All nine
    // values are then written as one change.
    EXPECT_EQ(changesDuring([this] { m_editor.handleGridKey(u'a'); }), 0);
    EXPECT_FALSE(m_model.isModified());
    EXPECT_EQ(changesDuring([this] { m_editor.handleGridKey(13); }), 1);
    const PathVertex &v = m_doc.vertex(1);
    EXPECT_EQ(v.x, 1.5);
    EXPECT_EQ(v.y, 20.0);
    EXPECT_EQ(v.z, -0.325);
    EXPECT_EQ(v.pitch, 12.0); // a comma ends the number without a message
    EXPECT_EQ(v.yaw, 0.0);
    EXPECT_EQ(v.roll, 7.0);
    EXPECT_EQ(v.scale, 0.5);
    EXPECT_EQ(v.steps, 100);
    EXPECT_EQ(v.bezierMagnitude, 0.0);
    // The flags have no text row, so accepting must carry them over from the stored vertex.
    EXPECT_TRUE(v.gradiated);
    EXPECT_TRUE(v.isBezier);
    EXPECT_TRUE(m_model.isModified());
    EXPECT_EQ(m_doc.vertex(0), vertexAt(0, 0, 0).steps(10));

    // Negative steps are accepted as typed; no range is enforced here.
    p.setCell(VertexPanel::StepsRow, QStringLiteral("-5"));
    m_editor.applyVertexEdits();
    EXPECT_EQ(m_doc.vertex(1).steps, -5);
}

TEST_F(VertexEditorTest, AcceptWithoutEditingRoundsToThreeDecimals)
{
    // Accepting reads the panel's text back, not the stored numbers, so an untouched vertex still
    // loses digits: 1.23456 is shown as 1.235 and stored as 1.235, and 359.9996 becomes 360.
    PathVertex v = vertexAt(1.23456, -0.0004, 2.0006).steps(10).yaw(359.9996);
    v.bezierMagnitude = 1.0 / 3.0;
    edit([&v](PathDocument &d) { d.append(v); });
    m_editor.applyVertexEdits();
    const PathVertex &w = m_doc.vertex(0);
    EXPECT_EQ(w.x, 1.235);
    EXPECT_EQ(w.y, -0.0);
    // -0.0 == 0.0 holds, so the comparison above cannot see the sign that "-0.000" carries back;
    // signbit can.
    EXPECT_TRUE(std::signbit(w.y));
    EXPECT_EQ(w.z, 2.001);
    EXPECT_EQ(w.yaw, 360.0);
    EXPECT_EQ(w.bezierMagnitude, 0.333);
    EXPECT_EQ(w.steps, 10);
}

TEST_F(VertexEditorTest, BadStepsLeavesTheVertexUnchanged)
{
    addPath(2);
    const PathVertex before = m_doc.vertex(1);
    const int changes = m_announced.count();
    // Unlike the other fields, steps must be an integer from end to end: a decimal point or a
    // trailing blank is refused, and 2147483648 is one more than a 32-bit int can hold.
    for (const char *steps : {"abc", "", "1.5", "2147483648", "12 "}) {
        // A valid X typed next to the bad steps shows that nothing is written piecemeal: x has to
        // stay 10 although 999 could be read.
        m_editor.panel().setCell(0, QStringLiteral("999"));
        m_editor.panel().setCell(VertexPanel::StepsRow, QString::fromLatin1(steps));
        try {
            m_editor.applyVertexEdits();
            FAIL() << steps;
        } catch (const Error &e) {
            EXPECT_EQ(
                e.message(),
                QStringLiteral("'%1' is not a valid integer value").arg(QLatin1String(steps)));
        }
        EXPECT_EQ(m_doc.vertex(1), before);
        EXPECT_FALSE(m_model.isModified());
        // The typed text stays for the user to correct.
        EXPECT_EQ(m_editor.panel().cell(0), QStringLiteral("999"));
    }
    EXPECT_EQ(m_announced.count(), changes);
}

// "1e400" reads as an infinity: Accept refuses it, naming the row, and writes nothing. Letters
// still read as 0.
TEST_F(VertexEditorTest, ValuesThatAreNotFiniteAreRefused)
{
    addPath(2);
    const PathVertex before = m_doc.vertex(1);
    const int changes = m_announced.count();
    struct Row
    {
        int row;
        const char *text;
        const char *message;
    } rows[] = {
        {0, "1e400", "X is not a finite number"},
        {4, "-1e999", "Yaw is not a finite number"},
        {6, "1e309", "Scale is not a finite number"},
        {8, "9e99999", "B\u00e9z. Mag. is not a finite number"},
    };
    for (const Row &r : rows) {
        // Restores the text of all rows first. Otherwise the X refused in the first round would
        // still be there and could be the one reported in the next.
        m_editor.revertVertexEdits();
        m_editor.panel().setCell(r.row, QString::fromLatin1(r.text));
        try {
            m_editor.applyVertexEdits();
            FAIL() << r.text;
        } catch (const Error &e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(r.message));
        }
        EXPECT_EQ(m_doc.vertex(1), before);
        EXPECT_FALSE(m_model.isModified());
    }
    EXPECT_EQ(m_announced.count(), changes);
    m_editor.revertVertexEdits();
    // Vertex 1 had y = 1, so reading 0 afterwards proves that the value was written.
    m_editor.panel().setCell(1, QStringLiteral("abc"));
    m_editor.applyVertexEdits();
    EXPECT_EQ(m_doc.vertex(1).y, 0.0);
}

TEST_F(VertexEditorTest, AcceptOnAnEmptyPathDoesNothing)
{
    // Text that would be refused on a real vertex causes no error here, so the empty path has to
    // be noticed before the steps are parsed.
    m_editor.panel().setCell(VertexPanel::StepsRow, QStringLiteral("abc"));
    EXPECT_EQ(changesDuring([this] { m_editor.applyVertexEdits(); }), 0);
    EXPECT_TRUE(m_doc.isEmpty());
    EXPECT_FALSE(m_model.isModified());
}

TEST_F(VertexEditorTest, UndoAndEveryChangeDiscardUnacceptedText)
{
    addPath(2);
    m_editor.panel().setCell(0, QStringLiteral("555"));
    // Reverting refills the panel from the document and touches nothing in the model, hence no
    // announced change.
    EXPECT_EQ(changesDuring([this] { m_editor.revertVertexEdits(); }), 0);
    EXPECT_EQ(m_editor.panel().cell(0), QStringLiteral("10.000"));

    m_editor.panel().setCell(3, QStringLiteral("555"));
    // Vertex 0 changes while vertex 1 is the one shown. The panel is refilled all the same, and
    // the pending pitch is lost without reaching the document.
    edit([](PathDocument &d) { d.vertex(0).x = 1; }); // any change of the document
    EXPECT_EQ(m_editor.panel().cell(3), QStringLiteral("0.000"));
    EXPECT_EQ(m_doc.vertex(1).pitch, 0.0);
}

TEST_F(VertexEditorTest, KindAndGradiatedWriteTheSelectedVertexAndMarkModified)
{
    addPath(3);
    edit(
        [](PathDocument &, VertexSelection &selection) { selection = VertexSelection::single(1); });
    EXPECT_EQ(changesDuring([this] { m_editor.setLegKind(LegKind::Bezier); }), 1);
    EXPECT_TRUE(m_doc.vertex(1).isBezier);
    EXPECT_TRUE(m_model.isModified());
    // Cleared so that the next check proves the gradiated switch sets the flag by itself.
    m_model.setModified(false);
    EXPECT_EQ(changesDuring([this] { m_editor.setLegGradiated(true); }), 1);
    EXPECT_TRUE(m_doc.vertex(1).gradiated);
    EXPECT_TRUE(m_model.isModified());
    m_editor.setLegKind(LegKind::Straight);
    m_editor.setLegGradiated(false);
    // Switching both back restores the vertex completely, so the kind commands leave magnitude,
    // steps and position alone.
    EXPECT_EQ(m_doc.vertex(1), vertexAt(10, 1, -10).steps(10).yaw(30));
    EXPECT_FALSE(m_doc.vertex(0).isBezier);
    EXPECT_FALSE(m_doc.vertex(2).gradiated);
}

// The panel shows the change to whoever hears of it, also to a listener that connected to the
// model before the editor did (and so hears of the change before the editor does).
TEST(VertexEditorPanel, AListenerConnectedBeforeTheEditorFindsThePanelUpToDate)
{
    PathDocument path;
    for (int i = 0; i < 3; ++i)
        path.append(vertexAt(i * 10.0, 0, 0).steps(10));
    DocumentModel model(path, 0);
    ScriptedPrompt prompt;
    std::unique_ptr<VertexEditor> editor;
    QStringList seen;
    // Dereferences editor, which is still null when the connections are made. No signal may be
    // sent before the editor has been created below.
    const auto look = [&] {
        const VertexPanel &panel = editor->panel();
        seen << panel.counterText + QLatin1Char(' ') + panel.cell(0);
    };
    QObject::connect(&model, &DocumentModel::selectionChanged, look);
    QObject::connect(&model, &DocumentModel::verticesChanged, look);
    // Created after the connections on purpose: Qt calls directly connected slots in the order of
    // connecting, so look runs ahead of any slot the editor connects now.
    editor = std::make_unique<VertexEditor>(model, prompt);

    model.select(2);
    model.edit(QStringLiteral("Move Vertex 3"), [](PathDocument &d) { d.vertex(2).x = 7; });
    model.undo();
    // One entry per command: select shows x = 20, the edit 7 and undo 20 again. A panel that
    // lagged behind would repeat the previous text, and a command sending both signals would add
    // an extra entry.
    EXPECT_EQ(seen, (QStringList {"3 of 3 20.000", "3 of 3 7.000", "3 of 3 20.000"}));
}
