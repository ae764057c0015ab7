/*
 * Drives kinora-cli as a separate process over VUE scripts and checks its exit code, its messages
 * and the files it leaves behind. Each test writes its own input under the fixture's directory,
 * either as script text or as a path saved with writeNativeFile, then hands it to one or more
 * verbs. The round trips go from a path to a script, fold that script back into a path and write
 * it out again, so that the two scripts can be compared line by line. Refusals are told apart by
 * exit code: 1 for input that cannot be read or lacks what was asked for, 2 for an option that
 * does not apply.
 */
#include "CliRunner.h"
#include "document/NativeFile.h"
#include "support/GobBuilder.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kinora;
using kinora::test::fixedEnvironment;
using kinora::test::readAll;
using kinora::test::runCli;
using kinora::test::writeBytes;

namespace {

// Keeps the lines that begin with "transform" at the first column, in their order, so header and
// other lines play no part in a comparison. The split is at '\n' alone: a '\r' before it stays in
// the line and is compared too.
QByteArrayList transformLines(const QByteArray &script)
{
    QByteArrayList lines;
    for (const QByteArray &line : script.split('\n'))
        if (line.startsWith("transform"))
            lines << line;
    return lines;
}

// A ship and a camera, frame by frame.
const QByteArray TwoObjects = "vue 1\r\n"
                              "transform \"ship\" 1 0 -0 0 1 0 0 -0 1 1 2 3\r\n"
                              "transform \"CAM\" 1 0 -0 0 1 0 0 -0 1 100 0 0\r\n"
                              "transform \"Ship\" 1 0 -0 0 1 0 0 -0 1 4 5 6\r\n"
                              "transform \"cam\" 1 0 -0 0 1 0 0 -0 1 101 0 0\r\n"
                              "transform SHIP 1 0 -0 0 1 0 0 -0 1 7 8 9\r\n";

// Adds nothing to CliTest; it gives these tests a suite name of their own, with path() and shown()
// coming from the base.
class CliVueImportTest : public kinora::test::CliTest
{
};

} // namespace

TEST_F(CliVueImportTest, ObjectsAndOneObjectOfAScript)
{
    writeBytes(path("two.vue"), TwoObjects);
    auto r = runCli({QStringLiteral("objects"), path("two.vue")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Names match whatever their case and quoting: "ship", "Ship" and a bare SHIP make one object
    // of 3 frames. It is listed under the spelling met first, and objects come in order of first
    // appearance.
    EXPECT_EQ(r.out, QStringLiteral("ship\t3\nCAM\t2\n"));

    r = runCli({QStringLiteral("dump"), path("two.vue"), QStringLiteral("--object"),
                QStringLiteral("cam")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Each vertex of a dump has one "X" key, so counting the key counts vertices: the two camera
    // lines here.
    EXPECT_EQ(r.out.count(QStringLiteral("\"X\"")), 2);
    EXPECT_TRUE(r.out.contains(QStringLiteral("\"X\": 101")));

    // Without --object every frame line, as written; that used to go unsaid.
    r = runCli({QStringLiteral("frames"), path("two.vue")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The five transform lines become 5 vertices and so 4 legs of one step. A leg of n steps has n
    // + 1 frames, since a joint is counted in both legs that meet there: 4 * 2 = 8.
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("8 frames")));
    const QString several = QStringLiteral("kinora-cli: warning: ") + shown("two.vue")
        + QStringLiteral(": the script moves 2 objects (ship, CAM); the path takes the frames of "
                         "all of them in the order written (--object NAME takes one object's)\n");
    // The whole of stderr is compared, so a second message would fail here as well. The run still
    // succeeds: several objects are worth a warning, not a refusal.
    EXPECT_EQ(r.err, several);
    r = runCli({QStringLiteral("dump"), path("two.vue")});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out.count(QStringLiteral("\"X\"")), 5);
    EXPECT_EQ(r.err, several);
    // The quotes are part of the argument itself, as a name copied from the script would have
    // them. The ship's 3 vertices make 2 legs, hence 2 * 2 = 4 frames.
    r = runCli({QStringLiteral("frames"), path("two.vue"), QStringLiteral("--object"),
                QStringLiteral("\"SHIP\"")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.startsWith(QStringLiteral("4 frames")));

    r = runCli({QStringLiteral("convert"), path("two.vue"), path("cam.knr"),
                QStringLiteral("--object"), QStringLiteral("CAM")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // A native file is its records and nothing else, so its size gives the vertex count: two
    // camera frames, two records.
    EXPECT_EQ(readAll(path("cam.knr")).size(), 2 * NativeRecordSize);

    // From an archive entry too.
    writeBytes(path("MOVIES.GOB"), test::gobBytes({{"TWO.VUE", TwoObjects}}));
    // The entry is stored as TWO.VUE and asked for as two.vue, so the lookup in the archive must
    // ignore case.
    r = runCli({QStringLiteral("objects"), path("MOVIES.GOB") + QStringLiteral("/two.vue")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("ship\t3\nCAM\t2\n"));
}

TEST_F(CliVueImportTest, UnknownObjectAndOptionsOutsideScriptsAreRefused)
{
    writeBytes(path("two.vue"), TwoObjects);
    auto r = runCli({QStringLiteral("convert"), path("two.vue"), path("out.knr"),
                     QStringLiteral("--object"), QStringLiteral("tie")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("no object 'tie' (its objects: ship, CAM)")))
        << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(path("out.knr")));

    PathDocument doc;
    doc.append(PathVertex {});
    writeNativeFile(doc, path("p.knr"));
    r = runCli({QStringLiteral("dump"), path("p.knr"), QStringLiteral("--fold")});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.err.contains(QStringLiteral("VUE scripts only"))) << r.err.toStdString();

    // Three numbers where a transform takes twelve: nine for the matrix and three for the
    // position.
    writeBytes(path("short.vue"), "transform a 1 0 0\r\n");
    r = runCli({QStringLiteral("objects"), path("short.vue")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("line 1"))) << r.err.toStdString();
}

TEST_F(CliVueImportTest, KeepOrientationAndFoldWriteTheScriptAgain)
{
    PathDocument doc;
    // Columns are x, y, z, pitch, yaw, roll, scale and steps. The steps of the last row start no
    // leg, and the rows with 7 and 12 steps are gradiated, so folding meets both kinds of leg.
    const double values[][8] = {{0, 0, 0, 10, 30, 5, 1.5, 7},
                                {80, 4, -20, -40, 200, 10, 2, 3},
                                {80, 4, 60, 0, 90, -30, 0.5, 12},
                                {-30, 0, 60, 15, 45, 60, 1, 1}};
    for (const auto &row : values) {
        PathVertex v;
        v.x = row[0];
        v.y = row[1];
        v.z = row[2];
        v.pitch = row[3];
        v.yaw = row[4];
        v.roll = row[5];
        v.scale = row[6];
        v.steps = static_cast<int>(row[7]);
        v.gradiated = row[7] > 5;
        doc.append(v);
    }
    writeNativeFile(doc, path("p.knr"));
    auto r = runCli({QStringLiteral("convert"), path("p.knr"), path("p.vue"),
                     QStringLiteral("--name"), QStringLiteral("cam")},
                    fixedEnvironment());
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The name is given again because it stands in each transform line; with another one the
    // comparison below would fail.
    r = runCli({QStringLiteral("convert"), path("p.vue"), path("again.vue"),
                QStringLiteral("--keep-orientation"), QStringLiteral("--fold"),
                QStringLiteral("--name"), QStringLiteral("cam")},
               fixedEnvironment());
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    EXPECT_EQ(transformLines(readAll(path("again.vue"))), transformLines(readAll(path("p.vue"))));
    r = runCli({QStringLiteral("dump"), path("p.vue"), QStringLiteral("--fold")});
    // Legs of 7, 3 and 12 steps wrote 8 + 4 + 13 = 25 frames; folding brings them back to the 4
    // vertices they came from.
    EXPECT_EQ(r.out.count(QStringLiteral("\"X\"")), 4);

    // A matrix that is no rotation: reported, the nearest one taken.
    writeBytes(path("skew.vue"), "transform a 2 0 0 0 1 0 0 0 1 0 0 0\r\n");
    r = runCli({QStringLiteral("dump"), path("skew.vue"), QStringLiteral("--keep-orientation")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("1 of 1 frames are not a uniformly scaled rotation")))
        << r.err.toStdString();
    // The diagonal 2, 1, 1 has no single scale; the nearest is the mean, (2 + 1 + 1) / 3 =
    // 1.333...
    EXPECT_TRUE(r.out.contains(QStringLiteral("\"Scale\": 1.333333333333333")))
        << r.out.toStdString();
}

TEST_F(CliVueImportTest, FoldSaysWhenTheScriptWroteEachJointOnce)
{
    PathDocument doc;
    for (int i = 0; i < 3; ++i) {
        PathVertex v;
        v.x = 100.25 * i;
        v.z = i == 1 ? 40.5 : -7.0;
        v.yaw = 30.0 * i;
        v.scale = 1.0;
        v.steps = 6 + i;
        doc.append(v);
    }
    writeNativeFile(doc, path("p.knr"));
    auto r = runCli({QStringLiteral("convert"), path("p.knr"), path("once.vue"),
                     QStringLiteral("--joints-once")},
                    fixedEnvironment());
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // --joints-once is needed on the way back too: the folded path has its joint again, and would
    // otherwise write it twice and give one line more than once.vue.
    r = runCli({QStringLiteral("convert"), path("once.vue"), path("back.vue"),
                QStringLiteral("--fold"), QStringLiteral("--joints-once")},
               fixedEnvironment());
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("warning: ")));
    EXPECT_TRUE(r.err.contains(QStringLiteral("written with each joint once")))
        << r.err.toStdString();
    EXPECT_EQ(transformLines(readAll(path("back.vue"))), transformLines(readAll(path("once.vue"))));

    // Written twice: nothing to say of the joints.
    r = runCli({QStringLiteral("convert"), path("p.knr"), path("twice.vue")}, fixedEnvironment());
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    r = runCli(
        {QStringLiteral("convert"), path("twice.vue"), path("back2.vue"), QStringLiteral("--fold")},
        fixedEnvironment());
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_FALSE(r.err.contains(QStringLiteral("each joint once"))) << r.err.toStdString();
}

TEST_F(CliVueImportTest, ScriptPastTheTextLimitIsReadWithForceSize)
{
    // Two frame lines a gigabyte apart, the bytes between them NULs (a sparse file, so it takes
    // no room), which count as blanks before a line; the text the checks look at comes first.
    const QByteArray first = "vue 1\r\ntransform \"ship\" 1 0 0 0 1 0 0 0 1 1 2 3\r\n"
        + QByteArray(10000, ' ') + "\r\n";
    const QByteArray last = "transform \"ship\" 1 0 0 0 1 0 0 0 1 4 5 6\r\n";
    const qint64 size = qint64(1000000000) + 4097;
    {
        QFile file(path("big.vue"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(first), first.size());
        // Growing the file first leaves the gap unwritten; the last line then goes at its very
        // end, which brings the file to exactly size bytes, 4097 past the limit.
        ASSERT_TRUE(file.resize(size - last.size()));
        ASSERT_TRUE(file.seek(size - last.size()));
        ASSERT_EQ(file.write(last), last.size());
    }
    auto r = runCli({QStringLiteral("convert"), path("big.vue"), path("big.knr")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains(QStringLiteral("the file is larger than 1000000000 bytes")))
        << r.err.toStdString();

    r = runCli({QStringLiteral("convert"), path("big.vue"), path("big.knr"),
                QStringLiteral("--force-size")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    PathDocument document;
    readNativeFile(document, path("big.knr"));
    // Must stop the test on failure, as vertex(1) below needs a second vertex.
    ASSERT_EQ(document.count(), 2);
    EXPECT_EQ(document.vertex(1).x, 4.0);
    // A script gives height last: its position 4 5 6 comes back with x 4 and y 6.
    EXPECT_EQ(document.vertex(1).y, 6.0);
}
