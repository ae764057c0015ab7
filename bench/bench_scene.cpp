// The 3D views on the largest real level: one frame of the 3D view while playing (level, path
// and model, in process, one core), the solid eye view, and whole kinora-cli render processes of
// the eye and 3D views against the top view of the same level.
#include "CliProcess.h"
#include "document/NativeFile.h"
#include "level/LevelScene.h"
#include "level/ObjectModel.h"
#include "view/SceneCamera.h"
#include "view/SceneImages.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

using namespace kinora;

namespace {

constexpr int Width = 1024;
constexpr int Height = 768;
const char *const LargestLevel = KINORA_SHARED_DATA_DIR "/levels/dispense.LEV";

QByteArray readBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A ship of about 400 faces: a ring of quads around its length and caps.
ObjectModel benchModel()
{
    std::string text = "3DO 1.2\nOBJECT \"ship\"\nVERTICES 0\n";
    constexpr int around = 20, along = 10;
    int n = 0;
    for (int j = 0; j <= along; ++j)
        for (int i = 0; i < around; ++i) {
            const double a = 2 * 3.14159265358979 * i / around;
            const double r = 0.3 + 1.2 * std::sin(3.14159265358979 * j / along);
            text += " " + std::to_string(n++) + ": " + std::to_string(r * std::cos(a)) + " "
                + std::to_string(r * std::sin(a) * 0.5) + " " + std::to_string(j * 0.6 - 3) + "\n";
        }
    text += "QUADS 0\n";
    int q = 0;
    for (int j = 0; j < along; ++j)
        for (int i = 0; i < around; ++i) {
            const int a = j * around + i, b = j * around + (i + 1) % around;
            text += " " + std::to_string(q++) + ": " + std::to_string(a) + " " + std::to_string(b)
                + " " + std::to_string(b + around) + " " + std::to_string(a + around) + " "
                + std::to_string(16 + (i % 8)) + " FLAT\n";
        }
    return readObjectModel(text);
}

// Through the largest level's rooms at eye height, turning as it goes.
std::vector<PathVertex> benchPath()
{
    const double points[][3] = {{360, 6, 300}, {300, 6, 296}, {280, 6, 296},
                                {200, 5, 300}, {100, 8, 350}, {-60, 6, 380}};
    std::vector<PathVertex> path;
    for (const auto &p : points) {
        PathVertex v;
        v.x = p[0];
        v.y = p[1];
        v.z = p[2];
        v.scale = 1;
        v.steps = 40;
        path.push_back(v);
    }
    for (std::size_t i = 0; i + 1 < path.size(); ++i)
        path[i].yaw = std::atan2(path[i + 1].x - path[i].x, path[i + 1].z - path[i].z) * 180.0
            / 3.14159265358979;
    path.back().yaw = path[path.size() - 2].yaw;
    return path;
}

ColourScheme benchScheme()
{
    ColourScheme s;
    s.colours.background = 0x000000;
    s.colours.standardLine = 0x00FFFF;
    s.colours.gradiatedLine = 0x00FF00;
    s.colours.vertex = 0xFF8080;
    s.colours.firstVertex = 0x0000FF;
    s.colours.lastVertex = 0xFF0000;
    s.colours.selectedVertex = 0x00FFFF;
    s.colours.preview = 0x40C0FF;
    s.applyColours();
    return s;
}

// The largest level beside generated images of every texture it names, 64 x 64 each, with a
// palette and a colour map, so that the textured path is measured.
struct TexturedLevel
{
    QTemporaryDir dir;
    QString lev = dir.filePath(QStringLiteral("level.lev"));
    LevelScene scene;
    LevelArt art;

    TexturedLevel()
    {
        const QByteArray text = readBytes(QString::fromUtf8(LargestLevel));
        QFile out(lev);
        if (out.open(QIODevice::WriteOnly))
            out.write(text);
        out.close();
        scene = readLevelScene({text.constData(), std::size_t(text.size())});
        const auto write = [&](const std::string &name, const QByteArray &bytes) {
            QFile f(dir.filePath(QString::fromStdString(name)));
            if (f.open(QIODevice::WriteOnly))
                f.write(bytes);
        };
        QByteArray pal;
        for (int i = 0; i < 256; ++i)
            for (const int c : {i % 64, (i * 3) % 64, (i * 7) % 64})
                pal.append(char(c));
        write(scene.palette, pal);
        QByteArray cmp;
        for (int light = 0; light < 32; ++light)
            for (int i = 0; i < 256; ++i)
                cmp.append(char((i + light) & 0xff));
        cmp.append(128, '\0');
        write(scene.palette.substr(0, scene.palette.rfind('.')) + ".CMP", cmp);
        int k = 0;
        for (const std::string &name : scene.textures) {
            QByteArray bm("BM \x1e", 4);
            const char header[] = {64, 0, 64, 0, 64, 0, 64, 0, 0x36, 6, 0, 0, 0, 0, 0, 0};
            bm.append(header, sizeof header);
            bm.append(12, '\0');
            for (int x = 0; x < 64; ++x)
                for (int y = 0; y < 64; ++y)
                    bm.append(char(((x / 8 + y / 8) % 2 ? 32 : 96) + k * 8 + (x ^ y) % 8));
            write(name, bm);
            ++k;
        }
        art = loadLevelArt(scene, lev);
    }
};

TexturedLevel &texturedLevel()
{
    static TexturedLevel level;
    return level;
}

// One frame of the 3D view while the path plays: the level solid and textured, the path and the
// model at the next frame, from a camera above the whole path that orbits as a user's would
// (0), or from a chase camera 12 units behind and 4 above the object, inside the rooms (1).
void bm3dViewWhilePlaying(benchmark::State &state)
{
    TexturedLevel &level = texturedLevel();
    const SceneGeometry geometry(level.scene, &level.art);
    const std::vector<PathVertex> path = benchPath();
    const ObjectModel model = benchModel();
    const FrameSampler sampler(path);
    const ColourScheme scheme = benchScheme();
    SceneCamera camera
        = cameraAbovePath(path, geometry.boundsMin(), geometry.boundsMax(), Width, Height);
    const EyePoint pivot {150, 6, 320};
    std::int64_t frame = 0;
    for (auto _ : state) {
        ScenePicture picture(Width, Height, argbOf(scheme.panelColour));
        SceneContent content;
        content.level = &geometry;
        content.path = &path;
        content.object = sampler.frame(frame);
        if (state.range(0))
            camera = chaseCamera(*content.object);
        drawScene(picture, SceneProjection(camera.eye(), Width, Height), content, scheme);
        benchmark::DoNotOptimize(picture.colours());
        frame = (frame + 1) % sampler.frameCount();
        if (!state.range(0))
            camera.orbit(pivot, 0.7, 0.0);
    }
    state.counters["frames_per_second"]
        = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.SetLabel(state.range(0) ? "chase camera" : "above the path");
}
BENCHMARK(bm3dViewWhilePlaying)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The solid eye view along the path, textured, one frame each.
void bmEyeViewSolid(benchmark::State &state)
{
    TexturedLevel &level = texturedLevel();
    const SceneGeometry geometry(level.scene, state.range(0) ? &level.art : nullptr);
    const std::vector<PathVertex> path = benchPath();
    const FrameSampler sampler(path);
    std::int64_t frame = 0;
    for (auto _ : state) {
        const PathFrame f = sampler.frame(frame);
        ScenePicture picture(Width, Height, 0xff000000u);
        drawSceneSolid(picture,
                       SceneProjection(EyeCamera::at(f.position, f.orientation), Width, Height),
                       geometry);
        benchmark::DoNotOptimize(picture.colours());
        frame = (frame + 1) % sampler.frameCount();
    }
    state.SetLabel(state.range(0) ? "textured" : "flat colours");
}
BENCHMARK(bmEyeViewSolid)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

#if defined(Q_OS_LINUX)

// Seconds that kinora-cli takes with the arguments, its output thrown away; -1 when it failed.
double runSeconds(const std::vector<std::string> &arguments)
{
    const bench::CliRun run = bench::runCli(arguments, true);
    return run.ok ? run.seconds : -1;
}

// kinora-cli render of the largest level at 1024 x 768, textured: the top view, the solid eye
// view and the 3D view, each run in turn, and the ratios of the two to the top view.
void bmCliRender3dAgainstTop(benchmark::State &state)
{
    TexturedLevel &level = texturedLevel();
    PathDocument doc;
    for (const PathVertex &v : benchPath())
        doc.append(v);
    const QString in = level.dir.filePath(QStringLiteral("path.knr"));
    writeNativeFile(doc, in);
    const std::string input = in.toStdString(), lev = level.lev.toStdString();
    int run = 0;
    const auto out = [&] {
        return level.dir.filePath(QStringLiteral("out%1.png").arg(run++)).toStdString();
    };
    double top = 0, eye = 0, threeD = 0;
    for (auto _ : state) {
        const std::vector<std::string> common {"--lev", lev, "--size", "1024x768"};
        auto args = [&](std::vector<std::string> view) {
            std::vector<std::string> a {"render", input, out()};
            a.insert(a.end(), common.begin(), common.end());
            a.insert(a.end(), view.begin(), view.end());
            return a;
        };
        const double t = runSeconds(args({"--fit"}));
        const double e = runSeconds(args({"--eye", "100"}));
        const double d = runSeconds(args({"--3d"}));
        if (t < 0 || e < 0 || d < 0) {
            state.SkipWithError("kinora-cli failed");
            return;
        }
        top += t;
        eye += e;
        threeD += d;
        for (int i = 0; i < run; ++i)
            QFile::remove(level.dir.filePath(QStringLiteral("out%1.png").arg(i)));
    }
    const double n = double(state.iterations());
    state.counters["top_ms"] = top / n * 1e3;
    state.counters["eye_ms"] = eye / n * 1e3;
    state.counters["3d_ms"] = threeD / n * 1e3;
    state.counters["eye_per_top"] = eye / top;
    state.counters["3d_per_top"] = threeD / top;
}
BENCHMARK(bmCliRender3dAgainstTop)->Unit(benchmark::kMillisecond)->Iterations(10);

#endif

} // namespace
