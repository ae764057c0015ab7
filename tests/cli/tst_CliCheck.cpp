/*
 * Runs the check command on small paths, with and without a level, and compares its report, its
 * JSON and its exit code with expected values. The levels are built as text, two rooms one above
 * the other, and written to a file or packed into a GOB archive. Exit code 0 stands for no
 * problems, 1 for problems found or input that cannot be used, and 2 for bad arguments. The last
 * test also runs convert, to show that both commands judge object names by the same rule.
 */
#include "CliRunner.h"
#include "document/NativeFile.h"

#include "support/GobBuilder.h"
#include "support/LevelText.h"
#include "support/VertexBuilder.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kinora;
using kinora::test::runCli;

namespace {

using kinora::test::vertexAt;

// Adds a level of known heights to the shared fixture, so that the expected frames and limits can
// be worked out by hand.
class CliCheckTest : public kinora::test::CliTest
{
protected:
    // Two rooms stacked on two layers: Y 0 ... 24 on layer 0, Y 40 ... 64 on layer 1.
    std::string stackedLevelText() const
    {
        using namespace kinora::testlevel;
        // Altitudes in the level have the opposite sign to a path's Y: floor 0 and ceiling -24
        // make Y 0 to 24. Both rooms cover the same 100 by 100 square, so only Y or the layer
        // tells them apart.
        return levText({{"LOW", 0.0, -24.0, 0, square(0, 0, 100, 100), {}},
                        {"HIGH", -40.0, -64.0, 1, square(0, 0, 100, 100), {}}});
    }

    // Returns the full path, so that a call can stand directly in an argument list.
    QString writeLevel(const char *name)
    {
        const std::string text = stackedLevelText();
        kinora::test::writeFile(path(name), QByteArray(text.data(), qsizetype(text.size())));
        return path(name);
    }
};

} // namespace

TEST_F(CliCheckTest, aGoodPathHasNoProblems)
{
    // Two steps give frames at Y 10, 11 and 12, all between LOW's floor at 0 and its ceiling at
    // 24.
    const QString file
        = writePath("good.knr", {vertexAt(10, 10, 10).steps(2), vertexAt(20, 12, 10).steps(0)});
    const auto result
        = runCli({QStringLiteral("check"), file, QStringLiteral("--lev"), writeLevel("two.lev"),
                  QStringLiteral("--name"), QStringLiteral("CRATE")});
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    EXPECT_EQ(result.out, QStringLiteral("no problems\n"));
}

// First a path that cannot be exported, then one path checked twice: against layer 0 alone as
// text, and against both layers as JSON.
TEST_F(CliCheckTest, linesThenTheCount)
{
    // Frames at Y 20, 30, 40, 50, 60 over both rooms; 30 lies between them.
    const QString file = writePath("climb.knr",
                                   {vertexAt(50, 20, 50).steps(4), vertexAt(50, 60, 50).steps(0),
                                    vertexAt(150, 60, 50).steps(0)});
    const QString level = writeLevel("two.lev");
    // The last leg has 0 steps, which the export refuses: so does check.
    auto result = runCli({QStringLiteral("check"), file, QStringLiteral("--lev"), level});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.err.contains(QStringLiteral("Leg #2"))) << result.err.toStdString();

    // The same climb, but with 1 step on leg 2, which now has frames 5 and 6 at X 50 and 150.
    const QString climb = writePath("climb2.knr",
                                    {vertexAt(50, 20, 50).steps(4), vertexAt(50, 60, 50).steps(1),
                                     vertexAt(150, 60, 50).steps(0)});
    result = runCli({QStringLiteral("check"), climb, QStringLiteral("--lev"), level,
                     QStringLiteral("--layer"), QStringLiteral("0"), QStringLiteral("--name"),
                     QStringLiteral("big crate")});
    EXPECT_EQ(result.exitCode, 1);
    // With layer 0 alone, frames 1 to 5 are above the ceiling at 24 and frame 6, at X 150, is
    // outside the square. Frames 4 and 5 are both at Y 60, since the end of leg 1 and the start of
    // leg 2 each write the shared vertex. With the name that makes 1 + 5 + 1 = 7 problems.
    EXPECT_EQ(result.out,
              QStringLiteral("object name \"big crate\": it has a blank, where the game stops "
                             "reading it\n"
                             "frame 1, leg 1: above the ceiling of sector 0 (Y 30.00 > 24.00)\n"
                             "frame 2, leg 1: above the ceiling of sector 0 (Y 40.00 > 24.00)\n"
                             "frame 3, leg 1: above the ceiling of sector 0 (Y 50.00 > 24.00)\n"
                             "frame 4, leg 1: above the ceiling of sector 0 (Y 60.00 > 24.00)\n"
                             "frame 5, leg 2: above the ceiling of sector 0 (Y 60.00 > 24.00)\n"
                             "frame 6, leg 2: outside every sector of layer 0\n"
                             "7 problems\n"));

    // Without --layer the frames at Y 40, 50 and 60 fall into HIGH, and without --name there is no
    // name to judge. Only frame 1 and frame 6 remain.
    result = runCli(
        {QStringLiteral("check"), climb, QStringLiteral("--lev"), level, QStringLiteral("--json")});
    EXPECT_EQ(result.exitCode, 1);
    const QJsonArray problems = QJsonDocument::fromJson(result.out.toUtf8())
                                    .object()
                                    .value(QStringLiteral("problems"))
                                    .toArray();
    ASSERT_EQ(problems.size(), 2);
    const QJsonObject first = problems[0].toObject();
    EXPECT_EQ(first.value(QStringLiteral("frame")).toInt(), 1);
    EXPECT_EQ(first.value(QStringLiteral("leg")).toInt(), 1);
    EXPECT_EQ(first.value(QStringLiteral("kind")).toString(), QStringLiteral("above-ceiling"));
    // Y 30 is 6 above LOW's ceiling and 10 below HIGH's floor; the problem is reported against
    // LOW, sector 0, with its ceiling as the limit.
    EXPECT_EQ(first.value(QStringLiteral("sector")).toInt(), 0);
    EXPECT_EQ(first.value(QStringLiteral("y")).toDouble(), 30.0);
    EXPECT_EQ(first.value(QStringLiteral("limit")).toDouble(), 24.0);
    const QJsonObject outside = problems[1].toObject();
    EXPECT_EQ(outside.value(QStringLiteral("kind")).toString(), QStringLiteral("outside-level"));
    // isNull is false for a missing key, which Qt reports as undefined, so these lines require the
    // key to be present with the value null.
    EXPECT_TRUE(outside.value(QStringLiteral("sector")).isNull());
    EXPECT_TRUE(outside.value(QStringLiteral("limit")).isNull());
    EXPECT_EQ(outside.value(QStringLiteral("frame")).toInt(), 6);
}

// Without a level, what is left to check is the object name and the range of the coordinates.
TEST_F(CliCheckTest, withoutALevelOnlyWhatTheGameRefuses)
{
    const QString file
        = writePath("far.knr", {vertexAt(40000, 0, 0).steps(1), vertexAt(0, 0, 0).steps(0)});
    auto result = runCli({QStringLiteral("check"), file, QStringLiteral("--json"),
                          QStringLiteral("--name"), QString(40, QLatin1Char('n'))});
    EXPECT_EQ(result.exitCode, 1);
    // The name problem belongs to no frame or leg, so both are null, and its limit is the length
    // 29. In the second entry the y field holds the offending value, 40000, although it is an X.
    // Frame 1, at X 0, is not reported.
    EXPECT_EQ(result.out,
              QStringLiteral("{\"problems\": [\n"
                             "  {\"frame\": null, \"leg\": null, \"kind\": \"object-name\", "
                             "\"sector\": null, \"y\": null, \"limit\": 29},\n"
                             "  {\"frame\": 0, \"leg\": 1, \"kind\": \"fixed-point-range\", "
                             "\"sector\": null, \"y\": 40000, \"limit\": 32767.99998}\n"
                             "]}\n"));
    result = runCli({QStringLiteral("check"), file});
    EXPECT_EQ(result.out.split(QLatin1Char('\n')).value(1), QStringLiteral("1 problem"));

    // X 32767.6 passes at the five decimals convert writes by default, not at none (32768).
    const QString near
        = writePath("near.knr", {vertexAt(32767.6, 0, 0).steps(1), vertexAt(0, 0, 0).steps(0)});
    result = runCli({QStringLiteral("check"), near});
    EXPECT_EQ(result.exitCode, 0);
    result = runCli(
        {QStringLiteral("check"), near, QStringLiteral("--decimals"), QStringLiteral("0")});
    EXPECT_EQ(result.exitCode, 1);
    // The value is shown as it stands in the path, 32767.60, and not as the 32768 it would be
    // rounded to.
    EXPECT_TRUE(result.out.startsWith(QStringLiteral("frame 0, leg 1: X 32767.60 is beyond")));
}

// A level in an archive is named by the archive's path, a slash and the entry's name.
TEST_F(CliCheckTest, aLevelInsideAGobArchive)
{
    const std::string text = stackedLevelText();
    kinora::test::writeFile(
        path("LEVELS.GOB"),
        kinora::test::gobBytes({{"TWO.LEV", QByteArray(text.data(), qsizetype(text.size()))}}));
    // A path of one vertex has no legs but is still checked as one frame. Y 50 lies in HIGH,
    // between 40 and 64, so it passes until --layer 0 leaves only LOW with its ceiling at 24.
    const QString file = writePath("high.knr", {vertexAt(50, 50, 50).steps(0)});
    auto result = runCli({QStringLiteral("check"), file, QStringLiteral("--lev"),
                          path("LEVELS.GOB") + QStringLiteral("/TWO.LEV")});
    EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
    result = runCli({QStringLiteral("check"), file, QStringLiteral("--lev"),
                     path("LEVELS.GOB") + QStringLiteral("/TWO.LEV"), QStringLiteral("--layer"),
                     QStringLiteral("0")});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.out.endsWith(QStringLiteral("1 problem\n")));
}

// Code 2 goes to arguments that are wrong in themselves: a layer that is no number, a layer
// without a level, or 21 decimals. A level file that does not exist gives code 1, with nothing on
// standard output.
TEST_F(CliCheckTest, usageErrors)
{
    const QString file = writePath("p.knr", {vertexAt(0, 0, 0).steps(0)});
    auto result = runCli({QStringLiteral("check"), file, QStringLiteral("--layer"),
                          QStringLiteral("x"), QStringLiteral("--lev"), writeLevel("l.lev")});
    EXPECT_EQ(result.exitCode, 2);
    result
        = runCli({QStringLiteral("check"), file, QStringLiteral("--layer"), QStringLiteral("1")});
    EXPECT_EQ(result.exitCode, 2);
    result = runCli({QStringLiteral("check"), file, QStringLiteral("--lev"), path("missing.lev")});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.out.isEmpty());
    result = runCli(
        {QStringLiteral("check"), file, QStringLiteral("--decimals"), QStringLiteral("21")});
    EXPECT_EQ(result.exitCode, 2);
}

// The levels here have layers 0 and 1, or no sectors at all. Asking for a layer that is not there
// must end with code 2 and a message listing what there is, not with a report on the path.
TEST_F(CliCheckTest, aLayerTheLevelLacksIsABadArgumentNotEveryFrameOutside)
{
    const QString file = writePath("p.knr", {vertexAt(50, 10, 50).steps(0)});
    const QString level = writeLevel("l.lev");
    auto result = runCli({QStringLiteral("check"), file, QStringLiteral("--lev"), level,
                          QStringLiteral("--layer"), QStringLiteral("2")});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_TRUE(result.out.isEmpty());
    EXPECT_TRUE(result.err.startsWith(QStringLiteral("kinora-cli: ")
                                      + QDir::toNativeSeparators(level)
                                      + QStringLiteral(" has no layer 2 (its layers: 0, 1).\n")))
        << result.err.toStdString();

    // Just a header, so that the level is readable but has no layers to list.
    kinora::test::writeFile(path("empty.lev"), QByteArray("LEV 2.1\r\nLEVELNAME EMPTY\r\n"));
    result = runCli({QStringLiteral("check"), file, QStringLiteral("--lev"), path("empty.lev"),
                     QStringLiteral("--layer"), QStringLiteral("0")});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_TRUE(result.err.contains(QStringLiteral(" has no layer 0 (it has no sectors).")))
        << result.err.toStdString();

    // Each layer the level has is checked on its own.
    for (const char *layer : {"0", "1"}) {
        result = runCli({QStringLiteral("check"), file, QStringLiteral("--lev"), level,
                         QStringLiteral("--layer"), QString::fromLatin1(layer)});
        // Y 10 fits layer 0 but lies below HIGH's floor at 40, so layer 1 may well report a
        // problem. What matters is that neither layer counts as a bad argument.
        EXPECT_NE(result.exitCode, 2) << layer;
    }
}

// One rule for the names the game cannot read back: check reports them and convert warns but
// writes the name as given. An empty name and a"b passed check, 30 and 31 bytes too, and convert
// said nothing.
TEST_F(CliCheckTest, namesTheGameCannotReadBackAreFoundByCheckAndConvert)
{
    const QString file
        = writePath("p.knr", {vertexAt(0, 0, 0).steps(1), vertexAt(10, 0, 0).steps(0)});
    const QString out = path("p.vue");
    struct Row
    {
        // Kept as bytes because the last check looks for exactly these bytes in the script, the
        // quotation mark and control character included.
        QByteArray name;
        const char *problem; // nullptr for a good name
    } rows[] = {
        {"crate", nullptr},
        {QByteArray(29, 'c'), nullptr},
        {"", "it is empty"},
        {"a\"b", "it has a quotation mark"},
        {"big crate", "it has a blank, where the game stops reading it"},
        {"bell\x07", "it has a control character (byte 7)"},
        {QByteArray(30, 'c'), "it has 30 bytes, more than the 29 the game reads"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name.toStdString());
        const QString name = QString::fromLatin1(row.name);
        // The form of arg with two values fills both places in one pass, so a percent sign in the
        // name would not be taken for a place marker.
        const QString text = QStringLiteral("object name \"%1\": %2")
                                 .arg(name, QString::fromLatin1(row.problem ? row.problem : ""));
        const auto checked
            = runCli({QStringLiteral("check"), file, QStringLiteral("--name"), name});
        EXPECT_EQ(checked.exitCode, row.problem ? 1 : 0);
        EXPECT_EQ(checked.out,
                  row.problem ? text + QStringLiteral("\n1 problem\n")
                              : QStringLiteral("no problems\n"));

        // --force is needed because every row writes the same p.vue.
        const auto converted = runCli({QStringLiteral("convert"), file, out,
                                       QStringLiteral("--name"), name, QStringLiteral("--force")});
        EXPECT_EQ(converted.exitCode, 0);
        EXPECT_EQ(converted.err,
                  row.problem ? QStringLiteral("kinora-cli: warning: ") + shown("p.vue")
                          + QStringLiteral(": ") + text + QStringLiteral(" (written as given)\n")
                              : QString());
        // The leading line break ties the match to the start of a line, and the closing quotation
        // mark with its blank makes sure that the name was not cut short: the one of 30 bytes must
        // appear whole.
        const QByteArray frame = "\r\ntransform \"" + row.name + "\" ";
        EXPECT_TRUE(kinora::test::readAll(out).contains(frame));
    }
    // Without --name the frames name no object, and convert says how to give one.
    const auto unnamed = runCli({QStringLiteral("convert"), file, out, QStringLiteral("--force")});
    // The hint at --name appears only when the option was left out. The row above that gives an
    // empty name explicitly gets the same warning without it.
    EXPECT_EQ(unnamed.err,
              QStringLiteral("kinora-cli: warning: ") + shown("p.vue")
                  + QStringLiteral(": object name \"\": it is empty (written as "
                                   "given; see --name)\n"));
    // check looks at a name only when it is given one.
    EXPECT_EQ(runCli({QStringLiteral("check"), file}).out, QStringLiteral("no problems\n"));
}
