#include "CliRunner.h"
#include "document/NativeFile.h"
#include "settings/ColourSettings.h"
#include "settings/DefaultColours.h"
#include "settings/FileHive.h"
#include "support/GameImageBytes.h"
#include "support/GobBuilder.h"

#ifdef _WIN32
#include "ColoursMovedAside.h"
#include "settings/Win32Hive.h"
#endif

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <set>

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

namespace {

// A closed room of 64 x 64 from 0 up to 24 whose walls, floor and ceiling take the textures
// named, with the palette TEST.PAL.
QByteArray texturedRoom()
{
    return "LEV 2.1\r\nPALETTE TEST.PAL\r\nTEXTURES 2\r\n TEXTURE: WALL.BM\r\n TEXTURE: FLAT.BM\r\n"
           "SECTOR 0\r\n AMBIENT 31\r\n FLOOR TEXTURE 1 0 0 0\r\n FLOOR ALTITUDE 0\r\n"
           " CEILING TEXTURE 1 0 0 0\r\n CEILING ALTITUDE -24\r\n VERTICES 4\r\n"
           "  X: 0 Z: 0\r\n  X: 0 Z: 64\r\n  X: 64 Z: 64\r\n  X: 64 Z: 0\r\n WALLS 4\r\n"
           "  WALL LEFT: 0 RIGHT: 1 MID: 0 0 0 0 TOP: 0 0 0 0 BOT: 0 0 0 0 SIGN: -1 0 0 ADJOIN: -1 "
           "MIRROR: -1 WALK: -1 FLAGS: 0 0 0 LIGHT: 0\r\n"
           "  WALL LEFT: 1 RIGHT: 2 MID: 0 0 0 0 TOP: 0 0 0 0 BOT: 0 0 0 0 SIGN: -1 0 0 ADJOIN: -1 "
           "MIRROR: -1 WALK: -1 FLAGS: 0 0 0 LIGHT: 0\r\n"
           "  WALL LEFT: 2 RIGHT: 3 MID: 0 0 0 0 TOP: 0 0 0 0 BOT: 0 0 0 0 SIGN: -1 0 0 ADJOIN: -1 "
           "MIRROR: -1 WALK: -1 FLAGS: 0 0 0 LIGHT: 0\r\n"
           "  WALL LEFT: 3 RIGHT: 0 MID: 0 0 0 0 TOP: 0 0 0 0 BOT: 0 0 0 0 SIGN: -1 0 0 ADJOIN: -1 "
           "MIRROR: -1 WALK: -1 FLAGS: 0 0 0 LIGHT: 0\r\n";
}

// A flat dart: 8 long along its nose, 4 wide, colour 5.
const char *const Dart = "3DO 1.2\nOBJECT \"dart\"\nVERTICES 3\n 0: -2 0 -4\n 1: 2 0 -4\n"
                         " 2: 0 0 4\nTRIANGLES 1\n 0: 0 1 2 5 FLAT\n";

} // namespace

TEST_F(CliRenderTest, EyeAnd3dViewsOfALevelTexturedFromItsArchive)
{
    const QByteArray pal = testimage::palette([](int i) {
        return i == 40 ? std::array<int, 3> {63, 0, 0} // red walls
            : i == 41  ? std::array<int, 3> {0, 63, 0} // green floor and ceiling
                       : std::array<int, 3> {10, 10, 10};
    });
    const testimage::Columns wall(4, std::vector<std::uint8_t>(4, 40));
    const testimage::Columns flat(4, std::vector<std::uint8_t>(4, 41));
    const QString gob = path("MINE.GOB");
    test::writeBytes(gob,
                     test::gobBytes({{"ROOM.LEV", texturedRoom()},
                                     {"TEST.PAL", pal},
                                     {"WALL.BM", testimage::packedBm(wall, false)},
                                     {"FLAT.BM", testimage::plainBm(flat)},
                                     {"DART.3DO", QByteArray(Dart)}}));
    PathDocument doc;
    for (const auto &[x, z] : {std::pair {20.5, 10.25}, std::pair {40.75, 50.5}}) {
        PathVertex v;
        v.x = x;
        v.y = 12;
        v.z = z;
        v.scale = 1;
        v.steps = 2;
        doc.append(v);
    }
    writeNativeFile(doc, path("room.knr"));
    const QString level = gob + QStringLiteral("/ROOM.LEV");
    const QString eye = path("eye.png");
    auto r = run(
        QStringList {path("room.knr"), eye, "--lev", level, "--eye", "0", "--size", "160x120"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_FALSE(r.err.contains(QStringLiteral("warning"))) << r.err.toStdString();
    std::set<QRgb> seen;
    QImage image(eye);
    for (int y = 20; y < 120; ++y) // below the caption
        for (int x = 0; x < 160; ++x)
            seen.insert(image.pixel(x, y) & 0xffffff);
    seen.erase(rgb(0x00FFFF) & 0xffffff); // the heading's cross, if Preview is cyan
    std::set<QRgb> palette;
    for (const QRgb c : seen)
        if (c == (qRgb(255, 0, 0) & 0xffffff) || c == (qRgb(0, 255, 0) & 0xffffff))
            palette.insert(c);
    EXPECT_EQ(palette.size(), 2u); // the walls' red and the floor's green both show
    EXPECT_LE(seen.size(), 3u) << "only the texture's colours and the cross";

    // The 3D view from above, with the model at frame 1 in the Preview colour's stead: the
    // palette's colour 5.
    const QString threeD = path("3d.png");
    r = run(QStringList {path("room.knr"), threeD, "--lev", level, "--3d", "--size", "200x150",
                         "--model", gob + QStringLiteral("/DART.3DO"), "--frame", "1"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    image = QImage(threeD);
    bool dart = false, walls = false;
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 200; ++x) {
            const QColor c(image.pixel(x, y));
            dart = dart || (c.red() == c.green() && c.red() > 10 && c.red() < 60);
            walls = walls || (c.red() > 100 && c.green() == 0);
        }
    EXPECT_TRUE(dart);
    EXPECT_TRUE(walls);
}

TEST_F(CliRenderTest, MissingTexturesAreReportedOnceAndDrawnFlat)
{
    const QString gob = path("MINE.GOB");
    test::writeBytes(gob, test::gobBytes({{"ROOM.LEV", texturedRoom()}}));
    writeSteppedPath(path("p.knr"));
    const auto r = run({path("p.knr"), path("flat.png"), "--lev", gob + QStringLiteral("/ROOM.LEV"),
                        "--3d", "--size", "80x60"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.err.count(QStringLiteral("warning:")), 1) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("kinora-cli: warning: TEST.PAL: not found in ")
                               + QDir::toNativeSeparators(gob)
                               + QStringLiteral(" (drawn in flat colours)\n")))
        << r.err.toStdString();
    EXPECT_TRUE(QFile::exists(path("flat.png")));
}

TEST_F(CliRenderTest, ModelInTheTopViewAndItsErrors)
{
    const QString in = writeSteppedPath(path("stepped.knr"));
    test::writeBytes(path("dart.3do"), QByteArray(Dart));
    const QString top = path("top.png");
    // Frame 2 stands at (50,0,0) heading along +X (yaw 90): the dart lies across the picture.
    // At zoom 4 it stands at the surface point (600, 300).
    auto r = run(QStringList {in, top, "--model", path("dart.3do"), "--frame", "2", "--zoom", "4",
                              "--color", "Preview=0x00FFFF"}
                 + colours());
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    QImage image(top);
    int across = 0, up = 0;
    for (int k = -40; k <= 40; ++k) {
        across += image.pixel(600 + k, 300) == rgb(0x00FFFF) ? 1 : 0;
        up += image.pixel(600, 300 + k) == rgb(0x00FFFF) ? 1 : 0;
    }
    EXPECT_GT(across, 2 * up) << across << " " << up;

    // In the side view the silhouette takes the marker's place: a fin 8 long along the heading
    // and 3 high, at frame 2, 50 of the 200 units along.
    test::writeBytes(path("fin.3do"),
                     "3DO 1.2\nOBJECT \"fin\"\nVERTICES 3\n 0: 0 0 -4\n"
                     " 1: 0 0 4\n 2: 0 -3 -4\nTRIANGLES 1\n 0: 0 1 2 1 FLAT\n");
    const QString side = path("side.png");
    r = run(QStringList {in, side, "--side", "--size", "400x200", "--model", path("fin.3do"),
                         "--frame", "2", "--color", "Preview=0x00FFFF"}
            + colours());
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    image = QImage(side);
    int along = 0;
    for (int x = 0; x < 400; ++x)
        along += image.pixel(x, 99) == rgb(0x00FFFF) ? 1 : 0;
    EXPECT_GE(along, 2); // about 8 * 352 / 200 pixels, its edges in a darker shade
    EXPECT_EQ(image.pixel(24 + 88 + 30, 100), rgb(0x0000FF)); // beyond it, the leg

    // From its own eye the object does not see itself; from another frame's it does.
    const auto eyeWith = [&](const QStringList &extra) {
        const QString out = path("eye.png");
        QFile::remove(out);
        const auto result = run(
            QStringList {in, out, "--eye", "1", "--size", "120x90", "--color", "Preview=0x00FFFF"}
            + extra + colours());
        EXPECT_EQ(result.exitCode, 0) << result.err.toStdString();
        return QImage(out);
    };
    const QImage alone = eyeWith({});
    // (A plate across the heading, 3 ahead of the object: the flat dart would lie edge-on.)
    test::writeBytes(path("upright.3do"),
                     "3DO 1.2\nOBJECT \"plate\"\nVERTICES 3\n 0: -4 2 3\n"
                     " 1: 4 2 3\n 2: 0 -3 3\nTRIANGLES 1\n 0: 0 1 2 1 FLAT\n");
    EXPECT_EQ(eyeWith({"--model", path("upright.3do"), "--frame", "1"}), alone);
    EXPECT_NE(eyeWith({"--model", path("upright.3do"), "--frame", "2"}), alone);

    test::writeBytes(path("bad.3do"),
                     "3DO 1.2\nOBJECT \"a\"\nVERTICES 1\n 0: 0 0 0\nTRIANGLES 1\n"
                     " 0: 0 0 4 1 FLAT\n");
    r = run({in, path("none.png"), "--model", path("bad.3do"), "--frame", "0"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(
        r.err.contains(QDir::toNativeSeparators(path("bad.3do"))
                       + QStringLiteral(", line 6: vertex 4 is past the object's 1 vertices")))
        << r.err.toStdString();
    struct Row
    {
        QStringList args;
        const char *message;
    } rows[] = {
        {{"--3d", "--side"}, "--side, --eye and --3d paint different views"},
        {{"--camera", "0,0,0,0,0"}, "--camera places the camera of --3d"},
        {{"--3d", "--camera", "0,0,0,0"}, "--camera takes X,Y,Z,YAW,PITCH"},
        {{"--3d", "--camera", "0,0,0,0,90"}, "--camera takes a number from -89 to 89"},
        {{"--wireframe"}, "--wireframe draws the level of --eye or --3d"},
        {{"--model", "x.3do"}, "--model draws the object at --frame N"},
    };
    for (const Row &row : rows) {
        r = run(QStringList {in, path("none.png")} + row.args);
        EXPECT_EQ(r.exitCode, 2) << row.args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(QLatin1String(row.message))) << r.err.toStdString();
    }
    EXPECT_FALSE(QFile::exists(path("none.png")));
}
