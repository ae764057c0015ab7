#include "CliRunner.h"
#include "document/NativeFile.h"
#include "settings/ColourSettings.h"
#include "settings/DefaultColours.h"
#include "settings/FileHive.h"

#ifdef _WIN32
#include "ColoursMovedAside.h"
#include "settings/Win32Hive.h"
#endif

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kinora;
using kinora::test::runCli;

namespace {

QRgb rgb(std::uint32_t colourRef)
{
    return qRgb(int(colourRef & 0xFF), int((colourRef >> 8) & 0xFF), int((colourRef >> 16) & 0xFF));
}

// Runs kinora-cli with settings of its own, so the user's colours play no part.
class CliRenderTest : public ::testing::Test
{
protected:
#ifdef _WIN32
    test::ColoursMovedAside m_colours;
#endif
    QTemporaryDir m_dir;
    QString path(const char *name) const
    {
        return m_dir.filePath(QString::fromLatin1(name));
    }

    // With --force: these tests paint into the same picture again and again.
    test::CliResult run(const QStringList &args) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        return runCli(QStringList {QStringLiteral("render")} + args + QStringList {"--force"}, env);
    }

    // Stores colours where kinora-cli reads them: the registry on Windows, its settings file
    // elsewhere.
    template<typename Save> void store(Save save) const
    {
#ifdef _WIN32
        Win32Hive hive;
#else
        FileHive hive(m_dir.filePath(QStringLiteral("config/Kinora/registry.reg")));
#endif
        save(hive);
    }
    void storeColours(const ColourValues &colours) const
    {
        store([&](RegistryHive &hive) { saveColours(hive, colours); });
    }

    // (0,0,0) straight to (100,0,0), then (100,0,100); yaw 90 on the first.
    QString writePath() const
    {
        PathDocument doc;
        PathVertex a;
        a.yaw = 90;
        PathVertex b;
        b.x = 100;
        PathVertex c;
        c.x = 100;
        c.z = 100;
        doc.append(a);
        doc.append(b);
        doc.append(c);
        QString file = path("path.knr");
        writeNativeFile(doc, file);
        return file;
    }

    QString writeLevel() const
    {
        QString file = path("level.lev");
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        QByteArray wall = "WALL LEFT: 0 RIGHT: 1"; // words 3 and 5: the two vertices
        for (int w = 6; w <= 25; ++w)
            wall += " w";
        f.write("LAYER 1\r\nVERTICES 1\r\nX: -50 Z: -50\r\nX: 50 Z: -50\r\n" + wall + " -1\r\n");
        return file;
    }

    static QStringList colours()
    {
        return {"--color", "Background=0x000000", "--color", "SLine=0x0000FF",
                "--color", "Vertex=0x00FF00",     "--color", "SVertex=0xFF0000",
                "--color", "LEVLine=0x808080",    "--color", "Grid=0x404040"};
    }
};

} // namespace

TEST_F(CliRenderTest, PaintsTheSurfaceOfANewWindow)
{
    const QString out = path("out.png");
    const auto r = run(QStringList {writePath(), out} + colours());
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QImage image(out);
    ASSERT_EQ(image.size(), QSize(800, 600));
    EXPECT_EQ(image.pixel(0, 0), rgb(0x000000));
    EXPECT_EQ(image.pixel(450, 300), rgb(0x0000FF)); // the first leg
    EXPECT_EQ(image.pixel(500, 250), rgb(0x0000FF)); // the second leg, Z up the screen
    // The last vertex is selected, as after opening: its disc is at (500, 200).
    EXPECT_EQ(image.pixel(497, 197), rgb(0xFF0000));
    EXPECT_EQ(image.pixel(397, 297), rgb(0x000000)); // the first vertex is not selected
    EXPECT_EQ(image.pixel(8, 5), rgb(0x000000)); // no grid
}

TEST_F(CliRenderTest, FitMakesThePathFillThePicture)
{
    // The path spans (0, 0) ... (100, 100); 300 x 200 less 24 pixels a side leaves 252 x 152, so
    // the zoom is 1.52 with world (50, 50) at the centre: the first leg runs along y = 176.
    const QString out = path("fit.png");
    const auto r = run(QStringList {writePath(), out, "--size", "300x200", "--fit"} + colours());
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QImage image(out);
    EXPECT_EQ(image.pixel(150, 176), rgb(0x0000FF));
    EXPECT_EQ(image.pixel(226, 100), rgb(0x0000FF)); // the second leg, x = 150 + 50 * 1.52
    EXPECT_EQ(image.pixel(150, 100), rgb(0x000000));
}

TEST_F(CliRenderTest, ViewOptionsAndBackdrop)
{
    const QString out = path("view.png");
    const auto r = run(QStringList {writePath(), out, "--size", "300x200", "--zoom", "2",
                                    "--scroll", "5050,5000", "--grid", "8", "--selected", "0",
                                    "--lev", writeLevel(), "--layer", "1"}
                       + colours());
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QImage image(out);
    ASSERT_EQ(image.size(), QSize(300, 200));
    // Centre (150, 100) shows world (50, 0); at zoom 2 the first vertex lies at (50, 100).
    EXPECT_EQ(image.pixel(47, 97), rgb(0xFF0000)); // selected
    EXPECT_EQ(image.pixel(100, 100), rgb(0x0000FF));
    EXPECT_EQ(image.pixel(8, 3), rgb(0x404040)); // grid
    // The wall from (-50, -50) to (50, -50) lies at y = 200, just below the surface; move it up.
    const auto r2 = run(QStringList {writePath(), out, "--size", "300x200", "--scroll", "5000,5040",
                                     "--lev", writeLevel(), "--layer", "1"}
                        + colours());
    ASSERT_EQ(r2.exitCode, 0) << r2.err.toStdString();
    EXPECT_EQ(QImage(out).pixel(150, 110), rgb(0x808080));
    const auto r3 = run(QStringList {writePath(), out, "--size", "300x200", "--scroll", "5000,5040",
                                     "--lev", writeLevel()}
                        + colours());
    ASSERT_EQ(r3.exitCode, 0);
    EXPECT_EQ(QImage(out).pixel(150, 110), rgb(0x000000)); // layer 0 has no walls
}

TEST_F(CliRenderTest, ColoursComeFromTheSettingsFirst)
{
    const QString out = path("stored.png");
    auto r = run({writePath(), out});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Nothing stored, as on a fresh machine: the editor's first-start scheme, said once.
    QImage image(out);
    const ColourValues firstStart = readableDefaultColours();
    EXPECT_EQ(image.pixel(0, 0), rgb(firstStart.background));
    EXPECT_EQ(image.pixel(450, 300), rgb(firstStart.standardLine));
    EXPECT_EQ(image.pixel(497, 197), rgb(firstStart.selectedVertex));
    EXPECT_EQ(r.err.count(QStringLiteral("no colours are stored")), 1) << r.err.toStdString();

    ColourValues stored = ColourValues::filled(0x000000);
    stored.standardLine = 0x00FF00;
    stored.selectedVertex = 0x123456;
    storeColours(stored);
    r = run({writePath(), out, "--color", "SVertex=0xFF0000"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_FALSE(r.err.contains(QStringLiteral("no colours are stored"))) << r.err.toStdString();
    image = QImage(out);
    EXPECT_EQ(image.pixel(0, 0), rgb(0x000000));
    EXPECT_EQ(image.pixel(450, 300), rgb(0x00FF00));
    EXPECT_EQ(image.pixel(497, 197), rgb(0xFF0000)); // the override wins
}

TEST_F(CliRenderTest, BadInputWritesNothing)
{
    const QString in = writePath();
    const QString out = path("never.png");
    struct Row
    {
        QStringList args;
        int exitCode;
    } rows[] = {
        {{"--size", "0x10"}, 2},      {{"--size", "80"}, 2},
        {{"--size", "20000x10"}, 2},  {{"--zoom", "abc"}, 2},
        {{"--zoom", "0"}, 2},         {{"--zoom", "1e9"}, 2},
        {{"--scroll", "1,2,3"}, 2},   {{"--scroll", "10001,0"}, 2},
        {{"--grid", "1"}, 2},         {{"--layer", "5"}, 2},
        {{"--selected", "x"}, 2},     {{"--color", "Foo=0x1"}, 2},
        {{"--color", "Grid=red"}, 2}, {{"--lev", path("missing.lev")}, 1},
    };
    for (const Row &row : rows) {
        const auto r = run(QStringList {in, out} + row.args);
        EXPECT_EQ(r.exitCode, row.exitCode) << row.args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("kinora-cli: "))) << r.err.toStdString();
        EXPECT_FALSE(QFile::exists(out)) << row.args.join(' ').toStdString();
    }
    const auto missing = run({path("missing.knr"), out});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_FALSE(QFile::exists(out));
}

namespace {

// (0,0,0) to (100,0,0) in 4 steps, then to (100,0,100) in 2; the first vertex heads along +X.
QString writeSteppedPath(const QString &file)
{
    PathDocument doc;
    PathVertex a;
    a.yaw = 90;
    a.scale = 1;
    a.steps = 4;
    PathVertex b;
    b.x = 100;
    b.scale = 1;
    b.steps = 2;
    PathVertex c;
    c.x = 100;
    c.z = 100;
    c.scale = 1;
    doc.append(a);
    doc.append(b);
    doc.append(c);
    writeNativeFile(doc, file);
    return file;
}

} // namespace

TEST_F(CliRenderTest, FrameDrawsTheObjectMarkerInThePreviewColour)
{
    const QString in = writeSteppedPath(path("stepped.knr"));
    const QString out = path("frame.png");
    // Frame 2 lies at X 50: the surface point (450, 300), its tick pointing right along the leg.
    auto r = run(QStringList {in, out, "--frame", "2", "--color", "Preview=0x00FFFF"} + colours());
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    QImage image(out);
    EXPECT_EQ(image.pixel(450, 304), rgb(0x00FFFF)); // the disc
    EXPECT_EQ(image.pixel(466, 300), rgb(0x00FFFF)); // the tick, over the leg
    EXPECT_EQ(image.pixel(450, 314), rgb(0x000000));

    r = run(QStringList {in, out} + colours());
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(QImage(out).pixel(450, 304), rgb(0x000000)); // no marker without --frame

    // The stored Preview colour, read like the other eleven.
    ColourValues stored = ColourValues::filled(0x000000);
    storeColours(stored);
    store([](RegistryHive &hive) { savePreviewColour(hive, 0x0080FF); });
    r = run({in, out, "--frame", "7"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The last frame stands on the last vertex, (500, 200).
    EXPECT_EQ(QImage(out).pixel(500, 204), rgb(0x0080FF));
}

TEST_F(CliRenderTest, FrameThatDoesNotExistWritesNothing)
{
    const QString in = writeSteppedPath(path("stepped.knr"));
    const QString out = path("never.png");
    const struct
    {
        QString file;
        QStringList args;
        int exitCode;
        const char *message;
    } rows[] = {
        {in, {"--frame", "-1"}, 2, "kinora-cli: --frame takes a frame number from 0, not '-1'.\n"},
        {in,
         {"--frame", "two"},
         2,
         "kinora-cli: --frame takes a frame number from 0, not 'two'.\n"},
        {in, {"--frame", "8"}, 1, "kinora-cli: there is no frame 8: the path has 8 frames.\n"},
        // Steps 0: the export refuses the path, so it has no frames to show.
        {writePath(),
         {"--frame", "0"},
         1,
         "kinora-cli: Leg #1 cannot be exported: its first vertex (vertex 1) has 0 steps.\n"},
    };
    for (const auto &row : rows) {
        const auto r = run(QStringList {row.file, out} + row.args);
        EXPECT_EQ(r.exitCode, row.exitCode) << row.args.join(' ').toStdString();
        EXPECT_TRUE(r.err.startsWith(QLatin1String(row.message))) << r.err.toStdString();
        EXPECT_FALSE(QFile::exists(out));
    }
}

TEST_F(CliRenderTest, SideAndEyeViews)
{
    const QString in = writePath(); // Y 0 throughout: the side view centres on it
    const QString side = path("side.png");
    auto r = run(QStringList {in, side, "--side", "--size", "400x200"} + colours());
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    QImage image(side);
    EXPECT_EQ(image.size(), QSize(400, 200));
    // 50 of the 200 units along, on the first leg: a quarter of the width between the margins.
    EXPECT_EQ(image.pixel(24 + 88, 100), rgb(0x0000FF));
    EXPECT_EQ(image.pixel(24 + 88, 90), rgb(0x000000));

    const QString eye = path("eye.png");
    r = run(QStringList {writeSteppedPath(path("stepped.knr")), eye, "--eye", "3", "--size",
                         "200x100", "--color", "Preview=0x00FFFF"}
            + colours());
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    image = QImage(eye);
    EXPECT_EQ(image.size(), QSize(200, 100));
    EXPECT_EQ(image.pixel(100, 50), rgb(0x00FFFF)); // the heading's cross

    r = run({in, side, "--side", "--eye", "1"});
    EXPECT_EQ(r.exitCode, 2);
    r = run({writeSteppedPath(path("stepped.knr")), path("none.png"), "--eye", "8"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_FALSE(QFile::exists(path("none.png")));
}
