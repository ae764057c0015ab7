// Plays the big scene (about a million frames over 5,000 Bézier legs, 10,000 level walls) in a
// real document window's preview for a while and reports how many frames the playback skipped
// and what its repaints cost. A measurement to read, not a test: it checks nothing.
//
//   kinora-playback [seconds (60)] [rate: a FRAME_RATE value, or "default"]
#include "app/DocumentWindow.h"
#include "app/KinoraContext.h"
#include "app/MainWindow.h"
#include "app/PreviewWindow.h"
#include "app/Startup.h"
#include "settings/ColourSettings.h"
#include "settings/FileHive.h"
#include "ui/UserPrompt.h"
#include "ui/view/DrawingSurface.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <random>
#include <string>

using namespace kinora;

namespace {

// Answers every question without a window: the level file for Open, OK for messages.
class ScriptedPrompt : public UserPrompt
{
public:
    QString levelPath;

    MessageAnswer message(QWidget *, const QString &, const QString &text, MessageIcon,
                          MessageButtons) override
    {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
        return MessageAnswer::Ok;
    }
    std::optional<QString> openFileName(QWidget *, const QString &, const QString &) override
    {
        return levelPath;
    }
    std::optional<QString> saveFileName(QWidget *, const QString &, const QString &,
                                        const QString &) override
    {
        return std::nullopt;
    }
    std::optional<std::uint32_t> chooseColour(QWidget *, std::uint32_t) override
    {
        return std::nullopt;
    }
    int execDialog(QDialog &) override { return 0; }
};

// Times every paint of the surface.
class PaintTimer : public QObject
{
public:
    std::int64_t paints = 0;
    std::int64_t totalNs = 0;
    std::int64_t slowestAfterFirstNs = 0;
    std::int64_t firstNs = -1;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        QElapsedTimer clock;
        clock.start();
        static_cast<QWidget *>(watched)->removeEventFilter(this);
        QCoreApplication::sendEvent(watched, event);
        watched->installEventFilter(this);
        const std::int64_t ns = clock.nsecsElapsed();
        if (firstNs < 0)
            firstNs = ns;
        else
            slowestAfterFirstNs = std::max(slowestAfterFirstNs, ns);
        ++paints;
        totalNs += ns;
        return true;
    }
};

// The part of the world the surface shows, less a margin: the whole scene lies on the surface.
struct WorldBox
{
    double left, right, bottom, top;

    double x(std::mt19937_64 &rng) const { return left + (right - left) * unit(rng); }
    double z(std::mt19937_64 &rng) const { return bottom + (top - bottom) * unit(rng); }
    static double unit(std::mt19937_64 &rng)
    {
        return static_cast<double>(rng() % 1000001) / 1000000.0;
    }
};

// 10,000 walls of one sector, spread over the path's square.
QByteArray levelText(const WorldBox &box)
{
    std::mt19937_64 rng(777);
    std::string text = "LEV 2.1\r\nLEVELNAME BIG\r\nNUMSECTORS 1\r\nSECTOR 0\r\n NAME big\r\n"
                       " LAYER 0\r\n VERTICES 20000\r\n";
    for (int i = 0; i < 10000; ++i) {
        const double x = box.x(rng), z = box.z(rng);
        const double x2 = x + (box.x(rng) - x) * 0.1, z2 = z + (box.z(rng) - z) * 0.1;
        text += "  X: " + std::to_string(x) + " Z: " + std::to_string(z) + "\r\n";
        text += "  X: " + std::to_string(x2) + " Z: " + std::to_string(z2) + "\r\n";
    }
    text += " WALLS 10000\r\n";
    for (int i = 0; i < 10000; ++i)
        text += "  WALL LEFT: " + std::to_string(2 * i) + " RIGHT: " + std::to_string(2 * i + 1)
            + " MID: 0 0 0 0 TOP: 0 0 0 0 BOT: 0 0 0 0 SIGN: -1 0 0 ADJOIN: " + (i % 2 ? "-1" : "0")
            + " MIRROR: -1 WALK: -1 FLAGS: 0 0 0 LIGHT: 0\r\n";
    return QByteArray::fromStdString(text);
}

// The vertex selected in bigPath().
constexpr int BigPathCurrent = 4999;

PathDocument bigPath(const WorldBox &box)
{
    std::mt19937_64 rng(12345);
    PathDocument document;
    document.reserve(5000);
    for (int i = 0; i < 5000; ++i) {
        PathVertex v;
        v.x = box.x(rng);
        v.z = box.z(rng);
        v.yaw = static_cast<double>(rng() % 360);
        v.scale = 1.0;
        v.isBezier = true;
        v.steps = 200;
        v.bezierMagnitude = 40.0;
        v.gradiated = i % 3 == 0;
        document.append(v);
    }
    return document;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    initKinoraResources();
    const double seconds = argc > 1 ? QByteArray(argv[1]).toDouble() : 60.0;
    const QString rate = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("default");

    QTemporaryDir dir;
    FileHive hive(dir.filePath(QStringLiteral("registry.reg")));
    ColourValues colours = ColourValues::filled(0x000000);
    colours.grid = 0x303030;
    colours.standardLine = 0x00FFFF;
    colours.gradiatedLine = 0x00FF00;
    colours.text = 0xFFFFFF;
    colours.vertex = 0xFF8080;
    colours.selectedVertex = 0x00FFFF;
    colours.levelLine = 0x808080;
    colours.adjoinedLevelLine = 0x008080;
    saveColours(hive, colours);
    savePreviewColour(hive, 0x0080FF);

    ScriptedPrompt prompt;
    prompt.levelPath = dir.filePath(QStringLiteral("BIG.LEV"));

    KinoraContext context(hive, prompt);
    MainWindow frame(context, QStringList());
    createSharedWindows(context);
    frame.show();
    // The frame opens where the settings place it; then it is made large, and the document
    // window fills it.
    QCoreApplication::processEvents();
    frame.resize(1280, 960);
    frame.newDocument();
    DocumentWindow *window = frame.activeDocument();
    window->parentWidget()->showMaximized();
    QCoreApplication::processEvents();
    auto *surface = window->findChild<DrawingSurface *>(QStringLiteral("surface"));
    if (surface->visibleRegion().boundingRect() != surface->rect())
        std::fprintf(stderr, "only part of the surface shows\n");
    const ViewState &view = window->view();
    const WorldBox box {view.screenToWorldX(30), view.screenToWorldX(view.surfaceWidth - 30),
                        view.screenToWorldZ(view.surfaceHeight - 30), view.screenToWorldZ(30)};
    {
        QFile level(prompt.levelPath);
        if (!level.open(QIODevice::WriteOnly) || level.write(levelText(box)) < 0)
            return 1;
    }
    window->model().replacePath(bigPath(box), BigPathCurrent);
    window->importLevel();
    window->toggleGrid();
    window->previewMotion();
    PreviewWindow *preview = window->previewWindow();
    if (rate != QStringLiteral("default"))
        preview->chooseRate(rate);

    PaintTimer paints;
    surface->installEventFilter(&paints);
    QCoreApplication::processEvents(); // the first paint: the cached picture is made

    preview->togglePlaying();
    QElapsedTimer wall;
    wall.start();
    // The figures are taken when the time is up, before the windows go. Frames whose trail and
    // marker lie off the surface cost no paint, so paints can be fewer than frames shown.
    QTimer::singleShot(static_cast<int>(seconds * 1000), Qt::PreciseTimer, &app, [&] {
        const double elapsed = static_cast<double>(wall.nsecsElapsed()) / 1e9;
        const FramePlayback &playback = preview->playback();
        const std::int64_t due = playback.playedFrames() + playback.skippedFrames();
        std::printf("surface %dx%d, %lld frames, %zu walls, rate %s\n", surface->width(),
                    surface->height(), static_cast<long long>(preview->frameCount()),
                    window->backdrop().levItems.size(),
                    qPrintable(rateDescription(preview->rate())));
        std::printf("played %.2f s: %lld frames due, %lld shown, %lld skipped, now at frame %lld\n",
                    elapsed, static_cast<long long>(due),
                    static_cast<long long>(playback.playedFrames()),
                    static_cast<long long>(playback.skippedFrames()),
                    static_cast<long long>(preview->currentFrame()));
        std::printf("surface paints: %lld, first (the whole scene into the cache) %.2f ms, then "
                    "on average %.3f ms, slowest of those %.2f ms\n",
                    static_cast<long long>(paints.paints),
                    static_cast<double>(paints.firstNs) / 1e6,
                    paints.paints > 1 ? static_cast<double>(paints.totalNs - paints.firstNs) / 1e6
                            / static_cast<double>(paints.paints - 1)
                                      : 0.0,
                    static_cast<double>(paints.slowestAfterFirstNs) / 1e6);
        QCoreApplication::quit();
    });
    app.exec();
    return 0;
}
