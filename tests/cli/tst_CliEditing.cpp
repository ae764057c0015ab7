/*
 * Runs the info and transform commands on a small path and compares what they print and write with
 * fixed texts or with the editing functions called directly. Each test gets a new fixture, and
 * with it a new temporary directory and a fresh sample path. Inputs go out through the library,
 * the program runs on them, and the outputs are read back through the library or as raw bytes.
 * Refused runs are checked for leaving the output as it was, whether missing or already there.
 */
#include "CliRunner.h"
#include "document/NativeFile.h"
#include "editing/PathTransforms.h"
#include "support/VertexBuilder.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace kinora;
using kinora::test::runCli;

namespace {

using kinora::test::vertexAt;

// Gives an empty array for a file that cannot be opened, so two missing files would compare equal.
// A test that compares two outputs should first make sure that one of them is not empty.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Holds the temporary directory, which is removed with the fixture at the end of each test, and a
// sample path for the test to write or copy.
class CliEditingTest : public ::testing::Test
{
protected:
    QTemporaryDir m_dir;
    PathDocument m_sample;

    CliEditingTest()
    {
        // The yaw goes from 350 to 10 on leg 1, which shows whether a difference is taken as it
        // stands or the short way round.
        m_sample.append(vertexAt(10, 0, 0).yaw(350).scale(1).steps(4).bezierMagnitude(100));
        m_sample.append(vertexAt(4, 4, 0).yaw(10).scale(2.5).steps(4).bezierMagnitude(100));
        m_sample.append(vertexAt(4, 4, 12).yaw(10).scale(2.5).steps(4).bezierMagnitude(100));
        // 1e-3 has no exact binary form, so it would not survive a native file that wrote too few
        // digits.
        m_sample.append(vertexAt(-7.25, 1.5, 1e-3).yaw(-45).scale(1).steps(4).bezierMagnitude(100));
        m_sample.vertex(1).isBezier = true;
    }

    QString path(const char *name) const { return m_dir.filePath(QString::fromLatin1(name)); }
    // Returns the path of the new file, so that a call can stand directly in an argument list.
    QString write(const char *name, const PathDocument &doc) const
    {
        writeNativeFile(doc, path(name));
        return path(name);
    }
    PathDocument read(const QString &file) const
    {
        PathDocument doc;
        readNativeFile(doc, file);
        return doc;
    }
};

} // namespace

TEST_F(CliEditingTest, InfoPrintsTheDialogTexts)
{
    const auto r = runCli({QStringLiteral("info"), write("s.knr", m_sample)});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Each line gives the sizes of the changes along a leg, then its length. Yaw 350 to 10 counts
    // as 340 and not 20, and 10 to -45 as 55. Leg 1 is the root of 36 + 16 = 7.2111. Lengths are
    // straight distances although vertex 1 is a Bezier one, and 7.2111 + 12 + 16.6370 add up to
    // the total in the first line.
    EXPECT_EQ(r.out.toStdString(),
              "      35.84806 units traveled in 3 legs\n"
              "Leg Number 1\t      6.0000\t      4.0000\t      0.0000\t      0.0000\t    340.0000"
              "\t      0.0000\t      1.5000\t      7.2111\n"
              "Leg Number 2\t      0.0000\t      0.0000\t     12.0000\t      0.0000\t      0.0000"
              "\t      0.0000\t      0.0000\t     12.0000\n"
              "Leg Number 3\t     11.2500\t      2.5000\t     11.9990\t      0.0000\t     55.0000"
              "\t      0.0000\t      1.5000\t     16.6370\n");
    EXPECT_TRUE(r.err.isEmpty());
}

// One vertex or none is a valid path with a length of zero, so info succeeds and prints only the
// total. A file that does not exist is an error, with the message on standard error alone.
TEST_F(CliEditingTest, InfoOfPathsWithoutLegs)
{
    PathDocument single;
    single.append(vertexAt(1, 2, 3).yaw(0).scale(1).steps(4).bezierMagnitude(100));
    const PathDocument empty;
    for (const QString &file : {write("one.knr", single), write("none.knr", empty)}) {
        const auto r = runCli({QStringLiteral("info"), file});
        ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_EQ(r.out, QStringLiteral("       0.00000 units traveled in 0 legs\n"));
    }

    const auto missing = runCli({QStringLiteral("info"), path("missing.knr")});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.err.startsWith(QStringLiteral("kinora-cli: ")))
        << missing.err.toStdString();
    EXPECT_TRUE(missing.out.isEmpty());
}

// Each row pairs arguments with the direct call that must give the same vertices, with no
// tolerance. The rows also show which spellings are accepted: 0.5e0, +3, 1e2, negative values, and
// axis letters in either case.
TEST_F(CliEditingTest, TransformsMatchTheEditorsOperationsBitForBit)
{
    struct Row
    {
        QStringList args;
        std::function<void(PathDocument &)> apply;
    };
    const std::vector<Row> rows {
        {{"--rotate", "17.5", "-33", "101.25"},
         [](PathDocument &d) {
             rotatePath(d, 17.5, -33, 101.25);
         }},
        {{"--scale", "2", "0.5e0", "-1"},
         [](PathDocument &d) {
             scalePath(d, 2, 0.5, -1);
         }},
        {{"--translate", "-0.1", "+3", "1e2"},
         [](PathDocument &d) {
             translatePath(d, -0.1, 3, 100);
         }},
        {{"--mirror", "xZ"},
         [](PathDocument &d) {
             mirrorPath(d, true, false, true);
         }},
        {{"--mirror", "y"},
         [](PathDocument &d) {
             mirrorPath(d, false, true, false);
         }},
    };
    const QString in = write("in.knr", m_sample);
    int n = 0;
    for (const Row &row : rows) {
        const QString out = m_dir.filePath(QStringLiteral("out%1.knr").arg(n++));
        const auto r = runCli(QStringList {QStringLiteral("transform"), in, out} + row.args);
        ASSERT_EQ(r.exitCode, 0) << row.args.join(' ').toStdString() << r.err.toStdString();
        // Starts from the sample in memory and not from in.knr, so the native file must also bring
        // every value back unchanged.
        PathDocument expected = m_sample;
        row.apply(expected);
        EXPECT_EQ(read(out).vertexList(), expected.vertexList())
            << row.args.join(' ').toStdString();
    }
    // After all the runs the input must still hold the original path.
    EXPECT_EQ(read(in).vertexList(), m_sample.vertexList());
}

// The centre of the two points is (5, 0, 0). Seen from there vertex 0 is at (-5, 0), and the turn
// takes it to (0, 5), so it ends at (5, 5); vertex 1 goes from (5, 0) to (0, -5) and ends at (5,
// -5). This also fixes the direction of a positive turn about Z.
TEST_F(CliEditingTest, TransformRotatesAboutTheCentre)
{
    PathDocument doc;
    doc.append(vertexAt(0, 0, 0).yaw(0).scale(1).steps(4).bezierMagnitude(100));
    doc.append(vertexAt(10, 0, 0).yaw(0).scale(1).steps(4).bezierMagnitude(100));
    const QString out = path("r.knr");
    const auto r = runCli({QStringLiteral("transform"), write("two.knr", doc), out,
                           QStringLiteral("--rotate"), QStringLiteral("0"), QStringLiteral("0"),
                           QStringLiteral("90")});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const PathDocument result = read(out);
    ASSERT_EQ(result.count(), 2);
    // The cosine of 90 degrees does not come out as exactly zero in floating point, hence the
    // small tolerance.
    EXPECT_NEAR(result.vertex(0).x, 5, 1e-12);
    EXPECT_NEAR(result.vertex(0).y, 5, 1e-12);
    EXPECT_NEAR(result.vertex(1).x, 5, 1e-12);
    EXPECT_NEAR(result.vertex(1).y, -5, 1e-12);
}

// The rows cover a missing or repeated operation, texts that are no number (a decimal comma and an
// empty one among them), bad axis letters, and numbers that are too large. An input that does not
// exist gives code 1 and not 2.
TEST_F(CliEditingTest, TransformRefusesBadArgumentsAndWritesNothing)
{
    const QString in = write("in.knr", m_sample);
    const QString out = path("out.knr");
    struct Row
    {
        QStringList args;
        int exitCode;
        const char *message;
    };
    // The limit of 1.7e+38 lies far below the range of a double, so 2e38 and 1e39 parse well and
    // must be refused by size. -1e400 does not even fit a double, yet it has to get the message
    // about size and not the one about a text that is no number.
    const std::vector<Row> rows {
        {{}, 2, "give exactly one of"},
        {{"--mirror", "x", "--scale", "1", "1", "1"}, 2, "give exactly one of"},
        {{"--translate", "1", "1", "1", "--translate", "2", "2", "2"}, 2, "give exactly one of"},
        {{"--rotate", "1", "abc", "0"}, 2, "--rotate takes three numbers, not 'abc'"},
        {{"--scale", "1", "12,5", "0"}, 2, "not '12,5'"},
        {{"--scale", "1", "", "0"}, 2, "not ''"},
        {{"--mirror", "xq"}, 2, "--mirror takes the axes"},
        {{"--mirror", "xx"}, 2, "--mirror takes the axes"},
        {{"--mirror", ""}, 2, "--mirror takes at least one"},
        // Beyond what the dialog takes: bad usage that names the option.
        {{"--scale", "1", "2e38", "0"},
         2,
         "kinora-cli: --scale takes numbers of at most 1.7e+38 in magnitude, not '2e38' "
         "(Floating point overflow).\n"},
        {{"--translate", "-1e400", "0", "0"}, 2, "--translate takes numbers of at most"},
        {{"--translate", "1e39", "0", "0"}, 2, "--translate takes numbers of at most"},
    };
    for (const Row &row : rows) {
        const auto r = runCli(QStringList {QStringLiteral("transform"), in, out} + row.args);
        EXPECT_EQ(r.exitCode, row.exitCode) << row.args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromLatin1(row.message))) << r.err.toStdString();
        // The name is shared by all rows, which works only as long as none of them creates the
        // file.
        EXPECT_FALSE(QFile::exists(out)) << row.args.join(' ').toStdString();
    }
    const auto missing = runCli({QStringLiteral("transform"), path("missing.knr"), out,
                                 QStringLiteral("--mirror"), QStringLiteral("x")});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_FALSE(QFile::exists(out));
}

TEST_F(CliEditingTest, TransformReplacesAnExistingOutputOnlyWithForce)
{
    const QString in = write("in.knr", m_sample);
    const QString out = path("out.knr");
    {
        // The inner block closes the file before the program runs, so the text is on disk by then.
        QFile f(out);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("keep me");
    }
    const QStringList args {QStringLiteral("transform"), in, out, QStringLiteral("--mirror"),
                            QStringLiteral("x")};
    const auto refused = runCli(args);
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("--force"))) << refused.err.toStdString();
    // The refused run must leave the old content untouched, not just report an error.
    EXPECT_EQ(readAll(out), QByteArray("keep me"));

    const auto forced = runCli(args + QStringList {QStringLiteral("--force")});
    ASSERT_EQ(forced.exitCode, 0) << forced.err.toStdString();
    PathDocument expected = m_sample;
    mirrorPath(expected, true, false, false);
    EXPECT_EQ(read(out).vertexList(), expected.vertexList());
}

// Goes two ways to the same script: transform straight to a .vue file, and transform to a native
// file followed by convert. The results must agree byte for byte.
TEST_F(CliEditingTest, TransformToAVueScriptWritesWhatConvertWrites)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // SOURCE_DATE_EPOCH is the usual way to fix the time a program writes into its output. All
    // three runs get the same value, so the clock cannot make the scripts differ.
    env.insert(QStringLiteral("SOURCE_DATE_EPOCH"), QStringLiteral("86400"));
    const QString in = write("in.knr", m_sample);
    const QString moved = path("moved.knr");
    const QString direct = path("direct.vue");
    const QString converted = path("converted.vue");
    const QStringList translate {QStringLiteral("--translate"), QStringLiteral("1"),
                                 QStringLiteral("2"), QStringLiteral("3")};

    auto r = runCli(QStringList {QStringLiteral("transform"), in, direct} + translate, env);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    r = runCli(QStringList {QStringLiteral("transform"), in, moved} + translate, env);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    r = runCli({QStringLiteral("convert"), moved, converted}, env);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Needed before the comparison, because readAll gives an empty array for a missing file and
    // two of those would pass as equal.
    EXPECT_FALSE(readAll(direct).isEmpty());
    EXPECT_EQ(readAll(direct), readAll(converted));
}
