// Opening a native file in the editor, as File > Open does, to the last paint of its drawing
// surface: a path of one million vertices against one of three. The ratio of the two is the cost
// the length of the path adds to opening it. The paints of the surface per open are reported
// beside the times (a path is painted once when nothing asks for a second paint).
#include "WanderingPath.h"
#include "app/DocumentWindow.h"
#include "app/KinoraContext.h"
#include "app/MainWindow.h"
#include "app/Startup.h"
#include "document/NativeFile.h"
#include "settings/FileHive.h"
#include "ui/UserPrompt.h"
#include "ui/view/DrawingSurface.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QFile>
#include <QMdiSubWindow>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <optional>
#include <random>

using namespace kinora;

namespace {

// Answers every question without a window.
class SilentPrompt : public UserPrompt
{
public:
    MessageAnswer message(QWidget *, const QString &, const QString &, MessageIcon,
                          MessageButtons) override
    {
        return MessageAnswer::No;
    }
    std::optional<QString> openFileName(QWidget *, const QString &, const QString &) override
    {
        return std::nullopt;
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

// Counts the paints of the drawing surfaces.
class PaintCounter : public QObject
{
public:
    std::int64_t paints = 0;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && qobject_cast<DrawingSurface *>(watched))
            ++paints;
        return false;
    }
};

struct Shell
{
    QTemporaryDir dir;
    std::unique_ptr<FileHive> hive;
    SilentPrompt prompt;
    std::unique_ptr<KinoraContext> context;
    std::unique_ptr<MainWindow> frame;
    PaintCounter counter;

    Shell()
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "kinora-bench-window";
        static char *argv[] = {name, nullptr};
        // Never destroyed, as in kinora-bench: the application fonts outlive Qt's thread storage.
        static auto *app = new QApplication(argc, argv);
        Q_UNUSED(app);
        initKinoraResources();
        hive = std::make_unique<FileHive>(dir.filePath(QStringLiteral("registry.reg")));
        context = std::make_unique<KinoraContext>(*hive, prompt);
        frame = std::make_unique<MainWindow>(*context, QStringList());
        frame->show();
        QCoreApplication::processEvents();
        frame->resize(1280, 960);
        QCoreApplication::processEvents();
        // The document windows open maximised, as the last one closed was left.
        DocumentWindow *first = frame->openInNewWindow(file(3));
        first->parentWidget()->showMaximized();
        settle();
        first->parentWidget()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        settle();
        qApp->installEventFilter(&counter);
    }

    QString file(int vertices)
    {
        const QString path = dir.filePath(QStringLiteral("path%1.knr").arg(vertices));
        if (!QFile::exists(path))
            writeNativeFile(wanderingPath(vertices), path);
        return path;
    }

    // Lets every event waiting run, paints included, until a few rounds pass without one.
    static void settle()
    {
        for (int quiet = 0; quiet < 3;) {
            QCoreApplication::sendPostedEvents();
            const bool busy = QCoreApplication::instance()->eventDispatcher()->processEvents(
                QEventLoop::AllEvents);
            quiet = busy ? 0 : quiet + 1;
        }
    }
};

Shell &shell()
{
    static Shell s;
    return s;
}

void openingNativeFileInWindow(benchmark::State &state)
{
    Shell &s = shell();
    const QString path = s.file(static_cast<int>(state.range(0)));
    std::int64_t paints = 0;
    for (auto _ : state) {
        const std::int64_t before = s.counter.paints;
        DocumentWindow *window = s.frame->openInNewWindow(path);
        Shell::settle();
        paints += s.counter.paints - before;
        state.PauseTiming();
        window->parentWidget()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Shell::settle();
        state.ResumeTiming();
    }
    state.counters["surface paints per open"]
        = benchmark::Counter(static_cast<double>(paints) / static_cast<double>(state.iterations()));
}
BENCHMARK(openingNativeFileInWindow)->Arg(3)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

} // namespace
