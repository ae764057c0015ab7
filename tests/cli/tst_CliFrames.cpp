/*
 * Runs the frames verb of the command line program and checks its table, the same table as JSON,
 * and its refusals. The tests write a small path file, pass its name and some options to runCli,
 * then compare the exit code, the error text and the output. Text output is a summary line
 * followed by a tab-separated row for each frame, so the row of frame i is found at i + 1. The
 * frame count is also held against the transform lines that convert writes for the same path.
 */
#include "CliRunner.h"
#include "document/NativeFile.h"
#include "support/VertexBuilder.h"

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

class CliFramesTest : public kinora::test::CliTest
{
protected:
    // X 0 to 8 in 4 steps, then to (12, 4, 0) in 2: the pause at X 8 shows as frames 4 and 5.
    QString twoLegs()
    {
        // A leg of n steps has n + 1 frames, since both ends are shown: 4 steps give 5 and 2 steps
        // give 3, 8 in all. The last vertex starts no leg, so its step adds no frame.
        return writePath(
            "two.knr",
            {vertexAt(0, 0, 0).steps(4), vertexAt(8, 0, 0).steps(2), vertexAt(12, 4, 0).steps(1)});
    }
};

// Cuts the output at its line feeds and drops the piece after the last one. That piece is empty if
// the output ends with a line break; if it is not, the test fails and the unfinished line is
// missing from the list. Empty text gives an empty list.
QStringList lines(const QString &text)
{
    QStringList out = text.split(QLatin1Char('\n'));
    // A fatal ASSERT returns without a value, so it cannot be used in a function that returns a
    // list.
    EXPECT_EQ(out.takeLast(), QString()) << "output does not end with a line break";
    return out;
}

} // namespace

TEST_F(CliFramesTest, OneLinePerFrameAfterTheSummary)
{
    const auto r = runCli({QStringLiteral("frames"), twoLegs()});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.err, QString());
    const QStringList out = lines(r.out);
    // The summary and 8 frames. The test has to stop here on a shorter list, because the lines
    // below index into it.
    ASSERT_EQ(out.size(), 9);
    // A frame lasts 9 ticks of a clock with 145.65 ticks per second, so 8 frames take 8 * 9 /
    // 145.65 = 0.49 seconds.
    EXPECT_EQ(out[0], "8 frames, 0.49 seconds at 16.18 fps");
    // The columns are index, leg, seconds, X, Y, Z, pitch, yaw, roll and scale. Frames count from
    // 0, legs from 1.
    EXPECT_EQ(out[1], "0\t1\t0\t0\t0\t0\t0\t0\t0\t1");
    // The same point twice, as the end of leg 1 and the start of leg 2. Time still moves on by one
    // frame, from 4 * 9 / 145.65 to 5 * 9 / 145.65.
    EXPECT_EQ(out[5], "4\t1\t0.24716786817713696\t8\t0\t0\t0\t0\t0\t1");
    EXPECT_EQ(out[6], "5\t2\t0.30895983522142123\t8\t0\t0\t0\t0\t0\t1");
    EXPECT_EQ(out[8], "7\t2\t0.43254376930998967\t12\t4\t0\t0\t0\t0\t1");
}

// --rate is a script's FRAME_RATE value, and the help says what rate it gives.
TEST_F(CliFramesTest, TheHelpSaysWhatRateAFrameRateGives)
{
    const auto r = runCli({QStringLiteral("--help")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("[--rate FRAME_RATE]"))) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(QStringLiteral("--rate FRAME_RATE  the value of a script's "
                                              "\"FRAME_RATE:\" line")))
        << r.out.toStdString();
    // A frame waits a whole number of ticks, rounded down: 145.65 / 30 is 4.86, so 4 ticks and
    // 36.41 fps; 145.65 / 12 is 12.14, so 12 ticks and 12.14 fps.
    EXPECT_TRUE(r.out.contains(QStringLiteral("30 gives 36.41 fps, 12 gives 12.14 fps; without "
                                              "--rate 16.18 fps")))
        << r.out.toStdString();
}

TEST_F(CliFramesTest, JointsOnceAndTheScriptRate)
{
    const auto r = runCli({QStringLiteral("frames"), twoLegs(), QStringLiteral("--joints-once"),
                           QStringLiteral("--rate"), QStringLiteral("10")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QStringList out = lines(r.out);
    ASSERT_EQ(out.size(), 8);
    // FRAME_RATE: 10 waits 14 ticks: the game plays 145.65 / 14 frames per second.
    EXPECT_EQ(out[0], "7 frames, 0.67 seconds at 10.40 fps");
    // The joint that is left belongs to leg 2: the last frame of leg 1 is the one dropped. Its
    // time is 4 * 14 / 145.65.
    EXPECT_TRUE(out[5].startsWith(QStringLiteral("4\t2\t0.3844833504977686\t8\t")))
        << out[5].toStdString();
    EXPECT_TRUE(out[6].startsWith(QStringLiteral("5\t2\t")));
}

TEST_F(CliFramesTest, JsonHoldsTheSameNumbers)
{
    const QString in = twoLegs();
    const auto text = runCli({QStringLiteral("frames"), in});
    const auto r = runCli({QStringLiteral("frames"), in, QStringLiteral("--json")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    QJsonParseError error;
    const QJsonObject o = QJsonDocument::fromJson(r.out.toUtf8(), &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << r.out.toStdString();
    EXPECT_EQ(o.value(QStringLiteral("FrameCount")).toInt(), 8);
    // Compared exactly, so the JSON must print enough digits to read back as the same double.
    EXPECT_EQ(o.value(QStringLiteral("Rate")).toDouble(), 145.65 / 9);
    EXPECT_EQ(o.value(QStringLiteral("Seconds")).toDouble(), 8 / (145.65 / 9));
    const QJsonArray frames = o.value(QStringLiteral("frames")).toArray();
    ASSERT_EQ(frames.size(), 8);
    const QStringList textLines = lines(text.out);
    const char *keys[]
        = {"Index", "Leg", "Seconds", "X", "Y", "Z", "Pitch", "Yaw", "Roll", "Scale"};
    // The keys stand in the order of the text columns, so key k is compared with field k.
    for (int i = 0; i < 8; ++i) {
        const QStringList fields = textLines[i + 1].split(QLatin1Char('\t'));
        ASSERT_EQ(fields.size(), 10);
        const QJsonObject f = frames[i].toObject();
        for (int k = 0; k < 10; ++k)
            EXPECT_EQ(f.value(QLatin1String(keys[k])).toDouble(), fields[k].toDouble())
                << i << " " << keys[k];
    }

    // No vertices, no frames.
    const QString empty = writePath("empty.knr", {});
    EXPECT_EQ(runCli({QStringLiteral("frames"), empty}).out,
              "0 frames, 0.00 seconds at 16.18 fps\n");
    EXPECT_EQ(
        runCli({QStringLiteral("frames"), empty, QStringLiteral("--json")}).out,
        "{\"FrameCount\": 0, \"Seconds\": 0, \"Rate\": 16.183333333333334, \"frames\": []}\n");
}

TEST_F(CliFramesTest, AsManyFramesAsTheScriptHasTransformLines)
{
    // Steps of 7, -2, 19 and 3 give legs of 8, 0, 20 and 4 frames, 32 in all.
    PathVertex a = vertexAt(0, 0, 0).steps(7);
    a.isBezier = true;
    a.gradiated = true;
    a.bezierMagnitude = 40;
    const QString in = writePath("mixed.knr",
                                 {a, vertexAt(50, 3, 9).steps(-2), vertexAt(60, 1, 1).steps(19),
                                  vertexAt(-5, 0, 30).steps(3), vertexAt(0, 0, 0).steps(1)});
    // Only the joint between legs 3 and 4 has frames on both sides: leg 2 has none.
    for (const bool once : {false, true}) {
        QStringList args = {QStringLiteral("convert"), in, path(once ? "once.vue" : "twice.vue")};
        QStringList framesArgs = {QStringLiteral("frames"), in};
        if (once) {
            args << QStringLiteral("--joints-once");
            framesArgs << QStringLiteral("--joints-once");
        }
        ASSERT_EQ(runCli(args).exitCode, 0);
        QFile script(path(once ? "once.vue" : "twice.vue"));
        ASSERT_TRUE(script.open(QIODevice::ReadOnly));
        // The line feed in front restricts the count to lines that begin with the word.
        const qsizetype transforms
            = QString::fromLatin1(script.readAll()).count(QStringLiteral("\ntransform "));
        // Leg 2 has no frames to share, so legs 1 and 3 keep their end and start frames, and only
        // one frame goes.
        EXPECT_EQ(transforms, once ? 8 + 20 + 4 - 1 : 8 + 20 + 4);
        EXPECT_EQ(lines(runCli(framesArgs).out).size() - 1, transforms);
    }
}

TEST_F(CliFramesTest, LongPathsAreStreamed)
{
    const QString in
        = writePath("long.knr", {vertexAt(0, 0, 0).steps(200000), vertexAt(1, 2, 3).steps(1)});
    const auto r = runCli({QStringLiteral("frames"), in});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QStringList out = lines(r.out);
    // 200000 steps make 200001 frames, and the summary is one line more.
    ASSERT_EQ(out.size(), 200002);
    EXPECT_EQ(out[0], "200001 frames, 12358.46 seconds at 16.18 fps");
    EXPECT_TRUE(out.last().startsWith(QStringLiteral("200000\t1\t")));
    EXPECT_TRUE(out.last().endsWith(QStringLiteral("\t1\t2\t3\t0\t0\t0\t1")));
}

TEST_F(CliFramesTest, Refusals)
{
    const QString in = twoLegs();
    const struct
    {
        QStringList args;
        int exitCode;
        const char *message;
    } rows[] = {
        {{QStringLiteral("--rate"), QStringLiteral("0")},
         2,
         "kinora-cli: --rate: The frame rate must be a positive number, not 0.\n"},
        {{QStringLiteral("--rate"), QStringLiteral("200")},
         2,
         "kinora-cli: --rate: A frame rate of 200 is faster than the game's clock: at most "
         "146.15 frames per second.\n"},
        {{QStringLiteral("--rate"), QStringLiteral("fast")},
         2,
         "kinora-cli: --rate takes a FRAME_RATE value (a number of frames per second), not "
         "'fast'.\n"},
    };
    for (const auto &row : rows) {
        // The faulty option comes after a path that is in order, so the refusal can only be about
        // the rate.
        const auto r = runCli(QStringList {QStringLiteral("frames"), in} + row.args);
        EXPECT_EQ(r.exitCode, row.exitCode) << row.args.join(' ').toStdString();
        EXPECT_TRUE(r.err.startsWith(QLatin1String(row.message))) << r.err.toStdString();
        EXPECT_EQ(r.out, QString());
    }
    // A path the export refuses has no frames to show.
    const auto zero
        = runCli({QStringLiteral("frames"),
                  writePath("zero.knr", {vertexAt(0, 0, 0).steps(0), vertexAt(1, 0, 0).steps(1)})});
    // Exit code 1 is for a path that cannot be used, 2 for wrong arguments as in the rows above.
    EXPECT_EQ(zero.exitCode, 1);
    EXPECT_EQ(zero.err,
              "kinora-cli: Leg #1 cannot be exported: its first vertex (vertex 1) has 0 steps.\n");
    // Joints once belongs to the script, not to the native file.
    const auto knr
        = runCli({QStringLiteral("convert"), in, path("out.knr"), QStringLiteral("--joints-once")});
    EXPECT_EQ(knr.exitCode, 2);
    EXPECT_TRUE(knr.err.startsWith(
        QLatin1String("kinora-cli: --joints-once applies to VUE output only.\n")));
    EXPECT_FALSE(QFile::exists(path("out.knr")));
}
