#include "common/Error.h"
#include "editing/VertexEditor.h"

#include <gtest/gtest.h>

#include <cmath>

#include <deque>

using namespace kinora;

namespace {

class ScriptedPrompt : public QuestionPrompt
{
public:
    std::deque<bool> answers;
    QStringList captions;
    QStringList questions;

    bool AskYesNo(const QString &caption, const QString &question) override
    {
        captions << caption;
        questions << question;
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
    double ScreenToWorldX(std::int32_t x) const override { return x - 100.0; }
    double ScreenToWorldZ(std::int32_t y) const override { return 50.0 - y; }
};

TVUEVertex MakeVertex(double x, double y, double z, double yaw = 0.0)
{
    TVUEVertex v;
    v.X = x;
    v.Y = y;
    v.Z = z;
    v.Yaw = yaw;
    v.Scale = 1.0;
    v.Steps = 10;
    return v;
}

class VertexEditorTest : public ::testing::Test
{
protected:
    PathDocument doc;
    ScriptedPrompt prompt;
    VertexEditor editor {doc, prompt};
    FlatView view;

    void addPath(int count)
    {
        for (int i = 0; i < count; ++i)
            doc.Append(MakeVertex(i * 10.0, i, -i * 10.0, i * 30.0));
        doc.SelectedIndex = count - 1;
    }
    QStringList cells() const
    {
        QStringList out;
        for (int row = 0; row < VertexPanel::RowCount; ++row)
            out << editor.Panel().Cell(row);
        return out;
    }
};

} // namespace

TEST_F(VertexEditorTest, AddingToAnEmptyPathDrawsNoBandAndTheClickMakesVertexZero)
{
    EXPECT_FALSE(editor.popAddClick(120, 30));
    EXPECT_TRUE(doc.AddMode);
    EXPECT_FALSE(editor.CurrentRubberBand().Active);

    EXPECT_TRUE(editor.AppendVertexAtPoint(view, 130, 20));
    ASSERT_EQ(doc.Count(), 1);
    TVUEVertex expected;
    expected.X = 30;
    expected.Z = 30;
    expected.Scale = 1.0;
    expected.Steps = 100;
    expected.BezierMagnitude = 100.0;
    EXPECT_EQ(doc.Vertex(0), expected);
    EXPECT_FALSE(doc.AddMode);
    EXPECT_TRUE(doc.Modified);
    EXPECT_EQ(doc.SelectedIndex, 0);

    editor.RefreshVertexPanel();
    EXPECT_EQ(editor.Panel().CounterText, QStringLiteral("1 of 1"));
}

TEST_F(VertexEditorTest, AppendingCopiesHeightAndAnglesFromTheLastVertexNotTheSelected)
{
    addPath(3);
    doc.Vertex(2).Pitch = 5;
    doc.Vertex(2).Roll = -7;
    doc.Vertex(2).IsBezier = true;
    doc.SelectedIndex = 0;

    editor.AppendVertexAtWorld(1.5, -2.5);
    const TVUEVertex &v = doc.Vertex(3);
    EXPECT_EQ(v.X, 1.5);
    EXPECT_EQ(v.Z, -2.5);
    EXPECT_EQ(v.Y, 2.0);
    EXPECT_EQ(v.Pitch, 5.0);
    EXPECT_EQ(v.Yaw, 60.0);
    EXPECT_EQ(v.Roll, -7.0);
    EXPECT_FALSE(v.IsBezier);
    EXPECT_EQ(v.BezierMagnitude, 100.0);
    EXPECT_EQ(doc.SelectedIndex, 3);
    EXPECT_EQ(editor.Panel().SliderMaximum(), 3);
    EXPECT_EQ(editor.Panel().SliderPosition(), 3);
}

TEST_F(VertexEditorTest, RubberBandStartsAtWhateverVertexIsLast)
{
    addPath(3);
    doc.Ready = false;
    EXPECT_FALSE(editor.popAddClick(1, 2));
    EXPECT_FALSE(doc.AddMode);
    doc.Ready = true;

    EXPECT_TRUE(editor.popAddClick(1, 2));
    AddVertexBand band = editor.CurrentRubberBand();
    EXPECT_EQ(band, (AddVertexBand {true, 20.0, -20.0, 1, 2}));

    const AddVertexBand before = editor.MoveRubberBand(7, 8);
    EXPECT_EQ(before, band);
    EXPECT_EQ(editor.CurrentRubberBand(), (AddVertexBand {true, 20.0, -20.0, 7, 8}));

    // Removing the last vertex moves the band's start; AddMode stays.
    prompt.answers = {true};
    ASSERT_TRUE(editor.popRemoveClick());
    EXPECT_TRUE(doc.AddMode);
    EXPECT_EQ(editor.CurrentRubberBand(), (AddVertexBand {true, 10.0, -10.0, 7, 8}));

    editor.AppendVertexAtPoint(view, 7, 8);
    EXPECT_FALSE(editor.CurrentRubberBand().Active);
}

TEST_F(VertexEditorTest, InsertTakesMidpointsWithZeroHeightAndHandle)
{
    TVUEVertex a = MakeVertex(0, 10, 0, 0);
    TVUEVertex b = MakeVertex(10, 30, 20, 90);
    a.Pitch = 2;
    b.Roll = -4;
    doc.Append(a);
    doc.Append(b);
    doc.SelectedIndex = 0;
    doc.AddMode = true;

    EXPECT_TRUE(editor.PopupMenu1Popup().popInsert);
    EXPECT_TRUE(editor.popInsertClick());
    ASSERT_EQ(doc.Count(), 3);
    TVUEVertex expected;
    expected.X = 5;
    expected.Z = 10;
    expected.Pitch = 1;
    expected.Yaw = 45;
    expected.Roll = -2;
    expected.Scale = 1;
    expected.Steps = 100;
    EXPECT_EQ(doc.Vertex(1), expected);
    EXPECT_EQ(doc.Vertex(2), b);
    EXPECT_EQ(doc.SelectedIndex, 1);
    EXPECT_FALSE(doc.AddMode);
    EXPECT_TRUE(doc.Modified);
    EXPECT_EQ(editor.Panel().SliderMaximum(), 2);
    EXPECT_EQ(editor.Panel().SliderPosition(), 1);
}

TEST_F(VertexEditorTest, InsertIsEnabledOnlyBeforeAFollowingVertex)
{
    struct Row
    {
        int count;
        int selected;
        bool enabled;
    };
    for (const Row row : {Row {0, 0, false}, Row {1, 0, false}, Row {2, 1, false}, Row {2, 0, true},
                          Row {5, 3, true}, Row {5, 4, false}}) {
        doc.ClearDocument();
        addPath(row.count);
        doc.SelectedIndex = row.selected;
        const PopupEnabling e = editor.PopupMenu1Popup();
        EXPECT_EQ(e.popInsert, row.enabled) << row.count << " " << row.selected;
        EXPECT_TRUE(e.popAdd);
        EXPECT_TRUE(e.popRemove);
    }

    // Run anyway, without a following vertex: refused, nothing changes.
    doc.ClearDocument();
    addPath(2);
    const auto before = doc.VertexList();
    try {
        editor.popInsertClick();
        FAIL() << "no error";
    } catch (const Error &e) {
        EXPECT_STREQ(e.what(), ListIndexOutOfBounds);
    }
    EXPECT_EQ(doc.VertexList(), before);
    EXPECT_FALSE(doc.Modified);
}

TEST_F(VertexEditorTest, RemoveAsksAndSelectsThePreviousVertex)
{
    struct Row
    {
        int selected;
        int selectedAfter;
        double firstXAfter;
    };
    for (const Row row : {Row {0, 0, 10.0}, Row {2, 1, 0.0}, Row {1, 0, 0.0}}) {
        doc.ClearDocument();
        addPath(3);
        doc.SelectedIndex = row.selected;
        prompt.answers = {true};
        EXPECT_TRUE(editor.popRemoveClick());
        EXPECT_EQ(doc.Count(), 2);
        EXPECT_EQ(doc.SelectedIndex, row.selectedAfter);
        EXPECT_EQ(doc.Vertex(0).X, row.firstXAfter);
        EXPECT_EQ(editor.Panel().SliderMaximum(), 1);
        EXPECT_EQ(editor.Panel().SliderPosition(), row.selectedAfter);
        // The edit must not be lost when the window closes.
        EXPECT_TRUE(doc.Modified);
    }
    EXPECT_EQ(prompt.captions.last(), QStringLiteral("Kinora"));
    EXPECT_EQ(prompt.questions.last(),
              QStringLiteral("Are you sure you want to delete the selected vertex?"));
}

TEST_F(VertexEditorTest, RemoveAnsweredNoOrOnAnEmptyPathChangesNothing)
{
    addPath(2);
    prompt.answers = {false};
    EXPECT_FALSE(editor.popRemoveClick());
    EXPECT_EQ(doc.Count(), 2);
    EXPECT_FALSE(doc.Modified);

    doc.ClearDocument();
    EXPECT_FALSE(editor.popRemoveClick());
    EXPECT_EQ(prompt.questions.size(), 1); // no question for an empty path
    EXPECT_FALSE(doc.Modified);
    EXPECT_FALSE(editor.VUEKindBoxClick(1));
    EXPECT_FALSE(editor.cbGradClick(true));
    EXPECT_FALSE(doc.Modified);
    EXPECT_EQ(editor.Panel().KindIndex, 1); // the control keeps the user's click
}

TEST_F(VertexEditorTest, RemovingTheOnlyVertexEmptiesPanelAndSlider)
{
    addPath(1);
    editor.RefreshVertexPanel();
    prompt.answers = {true};
    EXPECT_TRUE(editor.popRemoveClick());
    EXPECT_TRUE(doc.IsEmpty());
    EXPECT_EQ(doc.SelectedIndex, 0);
    editor.RefreshVertexPanel();
    EXPECT_EQ(editor.Panel().SliderMaximum(), 0);
    EXPECT_EQ(editor.Panel().SliderPosition(), 0);
    EXPECT_TRUE(editor.Panel().CounterText.isEmpty());
    EXPECT_EQ(cells(), QStringList(VertexPanel::RowCount, QString()));
}

TEST_F(VertexEditorTest, SliderSelectsOnlyOnLongerPathsAndOnlyWhenReady)
{
    addPath(1);
    editor.RefreshVertexPanel();
    EXPECT_TRUE(editor.TrackBar1Change(0));
    EXPECT_EQ(doc.SelectedIndex, 0);

    doc.ClearDocument();
    addPath(4);
    editor.RefreshVertexPanel();
    EXPECT_TRUE(editor.TrackBar1Change(1));
    EXPECT_EQ(doc.SelectedIndex, 1);
    EXPECT_TRUE(editor.TrackBar1Change(99)); // the slider clamps to its maximum
    EXPECT_EQ(doc.SelectedIndex, 3);

    doc.Ready = false;
    EXPECT_FALSE(editor.TrackBar1Change(0));
    EXPECT_EQ(doc.SelectedIndex, 3);
    EXPECT_FALSE(doc.Modified);
}

TEST_F(VertexEditorTest, RefreshShowsTheSelectedVertexAsStored)
{
    addPath(7);
    TVUEVertex v;
    v.X = 12.5;
    v.Y = -3;
    v.Z = 1775.4395; // its 18 digits are 1775.43949999999995
    v.Pitch = -0.0;
    v.Yaw = 0.0005;
    v.Roll = 123456789.25;
    v.Scale = 1;
    v.Steps = -5;
    v.Gradiated = true;
    v.IsBezier = true;
    v.BezierMagnitude = 100;
    doc.SetVertex(2, v);
    doc.SelectedIndex = 2;

    editor.RefreshVertexPanel();
    const VertexPanel &p = editor.Panel();
    EXPECT_EQ(p.CounterText, QStringLiteral("3 of 7"));
    EXPECT_EQ(p.SliderMaximum(), 6);
    EXPECT_EQ(p.SliderPosition(), 2);
    EXPECT_EQ(cells(),
              (QStringList {"12.500", "-3.000", "1775.439", "-0.000", "0.001", "123456789.250",
                            "1.000", "-5", "100.000"}));
    EXPECT_TRUE(p.Gradiated);
    EXPECT_EQ(p.KindIndex, 1);

    doc.SelectedIndex = 0;
    editor.RefreshVertexPanel();
    EXPECT_FALSE(p.Gradiated);
    EXPECT_EQ(p.KindIndex, 0);
    EXPECT_EQ(doc.Vertex(2), v); // refreshing writes nothing
}

TEST_F(VertexEditorTest, PanelLabelsAndKindItems)
{
    const QStringList labels {"X",     "Y",     "Z",
                              "Pitch", "Yaw",   "Roll",
                              "Scale", "Steps", QString::fromLatin1("B\xe9z. Mag.")};
    for (int row = 0; row < VertexPanel::RowCount; ++row)
        EXPECT_EQ(VertexPanel::RowLabel(row), labels[row]);
    EXPECT_EQ(VertexPanel::KindItem(0), QStringLiteral("Normal"));
    EXPECT_EQ(VertexPanel::KindItem(1), QString::fromLatin1("B\xe9zier Curve"));
    EXPECT_EQ(VertexPanel::KindItem(1).toLatin1().at(1), '\xe9');
    EXPECT_THROW(VertexPanel::RowLabel(9), Error);
    EXPECT_THROW(editor.Panel().SetCell(-1, QString()), Error);
}

TEST_F(VertexEditorTest, AcceptWritesAllNineValuesAndKeepsTheFlags)
{
    addPath(2);
    doc.Vertex(1).Gradiated = true;
    doc.Vertex(1).IsBezier = true;
    editor.RefreshVertexPanel();
    VertexPanel &p = editor.Panel();
    const QStringList typed {"  1.5", "+2e1", "-3.25E-1", "12,5", "", "7abc", ".5", "$64", "-."};
    for (int row = 0; row < VertexPanel::RowCount; ++row)
        p.SetCell(row, typed[row]);

    EXPECT_FALSE(editor.VertStringKeyPress(u'a'));
    EXPECT_FALSE(doc.Modified);
    EXPECT_TRUE(editor.VertStringKeyPress(13));
    const TVUEVertex &v = doc.Vertex(1);
    EXPECT_EQ(v.X, 1.5);
    EXPECT_EQ(v.Y, 20.0);
    EXPECT_EQ(v.Z, -0.325);
    EXPECT_EQ(v.Pitch, 12.0); // a comma ends the number without a message
    EXPECT_EQ(v.Yaw, 0.0);
    EXPECT_EQ(v.Roll, 7.0);
    EXPECT_EQ(v.Scale, 0.5);
    EXPECT_EQ(v.Steps, 100);
    EXPECT_EQ(v.BezierMagnitude, 0.0);
    EXPECT_TRUE(v.Gradiated);
    EXPECT_TRUE(v.IsBezier);
    EXPECT_TRUE(doc.Modified);
    EXPECT_EQ(doc.Vertex(0), MakeVertex(0, 0, 0, 0));

    p.SetCell(VertexPanel::StepsRow, QStringLiteral("-5"));
    editor.AcceptChanges();
    EXPECT_EQ(doc.Vertex(1).Steps, -5);
}

TEST_F(VertexEditorTest, AcceptWithoutEditingRoundsToThreeDecimals)
{
    TVUEVertex v = MakeVertex(1.23456, -0.0004, 2.0006, 359.9996);
    v.BezierMagnitude = 1.0 / 3.0;
    doc.Append(v);
    editor.RefreshVertexPanel();
    editor.AcceptChanges();
    const TVUEVertex &w = doc.Vertex(0);
    EXPECT_EQ(w.X, 1.235);
    EXPECT_EQ(w.Y, -0.0);
    EXPECT_TRUE(std::signbit(w.Y));
    EXPECT_EQ(w.Z, 2.001);
    EXPECT_EQ(w.Yaw, 360.0);
    EXPECT_EQ(w.BezierMagnitude, 0.333);
    EXPECT_EQ(w.Steps, 10);
}

TEST_F(VertexEditorTest, BadStepsLeavesTheVertexUnchanged)
{
    addPath(2);
    editor.RefreshVertexPanel();
    const TVUEVertex before = doc.Vertex(1);
    for (const char *steps : {"abc", "", "1.5", "2147483648", "12 "}) {
        editor.Panel().SetCell(0, QStringLiteral("999"));
        editor.Panel().SetCell(VertexPanel::StepsRow, QString::fromLatin1(steps));
        try {
            editor.AcceptChanges();
            FAIL() << steps;
        } catch (const Error &e) {
            EXPECT_EQ(
                e.message(),
                QStringLiteral("'%1' is not a valid integer value").arg(QLatin1String(steps)));
        }
        EXPECT_EQ(doc.Vertex(1), before);
        EXPECT_FALSE(doc.Modified);
    }
}

TEST_F(VertexEditorTest, AcceptOnAnEmptyPathDoesNothing)
{
    editor.Panel().SetCell(VertexPanel::StepsRow, QStringLiteral("abc"));
    EXPECT_FALSE(editor.AcceptChanges());
    EXPECT_TRUE(doc.IsEmpty());
    EXPECT_FALSE(doc.Modified);
}

TEST_F(VertexEditorTest, UndoAndEveryRefreshDiscardUnacceptedText)
{
    addPath(2);
    editor.RefreshVertexPanel();
    editor.Panel().SetCell(0, QStringLiteral("555"));
    EXPECT_TRUE(editor.UndoChanges());
    EXPECT_EQ(editor.Panel().Cell(0), QStringLiteral("10.000"));

    editor.Panel().SetCell(3, QStringLiteral("555"));
    editor.RefreshVertexPanel(); // any repaint: zoom, scrolling, uncovering
    EXPECT_EQ(editor.Panel().Cell(3), QStringLiteral("0.000"));
    EXPECT_EQ(doc.Vertex(1).Pitch, 0.0);
}

TEST_F(VertexEditorTest, KindAndGradiatedWriteTheSelectedVertexAndMarkModified)
{
    addPath(3);
    doc.SelectedIndex = 1;
    EXPECT_TRUE(editor.VUEKindBoxClick(1));
    EXPECT_TRUE(doc.Vertex(1).IsBezier);
    EXPECT_TRUE(doc.Modified);
    doc.Modified = false;
    EXPECT_TRUE(editor.cbGradClick(true));
    EXPECT_TRUE(doc.Vertex(1).Gradiated);
    EXPECT_TRUE(doc.Modified);
    EXPECT_TRUE(editor.VUEKindBoxClick(0));
    EXPECT_TRUE(editor.cbGradClick(false));
    EXPECT_EQ(doc.Vertex(1), MakeVertex(10, 1, -10, 30));
    EXPECT_FALSE(doc.Vertex(0).IsBezier);
    EXPECT_FALSE(doc.Vertex(2).Gradiated);
}
