#include "app/Startup.h"

#include "app/KinoraContext.h"
#include "app/MainWindow.h"
#include "app/SplashScreen.h"
#include "settings/DefaultHive.h"
#include "settings/RegistryHive.h"
#include "ui/CommandGuard.h"
#include "ui/QtUserPrompt.h"

#include "common/ConsoleText.h"
#include "common/ProgramHelp.h"

#include <QApplication>
#include <QFont>

#include <cstring>
#include <memory>
#include <string>

#ifdef _WIN32
#include <windows.h>
#endif

static void initResourcesOutsideNamespace()
{
    Q_INIT_RESOURCE(kinora);
}

namespace kinora {

void initKinoraResources()
{
    initResourcesOutsideNamespace();
    // The windows are designed in 8-point "MS Sans Serif"; where it is missing, a face of the
    // same metrics keeps the labels inside their cells.
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Microsoft Sans Serif"),
                                QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
}

void createSharedWindows(KinoraContext &context)
{
    context.informationDialog();
    // Already there when a document window opened earlier and asked for a colour scheme.
    context.colourDialog();
    context.aboutBox();
}

void hideBeforeDialogs(QWidget &splash, QtUserPrompt &prompt)
{
    prompt.setBeforeShowing([&splash] { splash.hide(); });
}

// The editor has no console of its own on Windows: its help goes to the one it was started
// from, if any.
static void printToConsole(const std::string &text)
{
#ifdef _WIN32
    const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    if ((out == nullptr || out == INVALID_HANDLE_VALUE) && AttachConsole(ATTACH_PARENT_PROCESS)) {
        std::FILE *ignored = nullptr;
        freopen_s(&ignored, "CONOUT$", "w", stdout);
    }
#endif
    writeConsoleText(stdout, text);
}

static int answerHelpRequest(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            printToConsole(editorHelp().toStdString());
            return 0;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            printToConsole("kinora " KINORA_VERSION "\n");
            return 0;
        }
    }
    return -1;
}

int runKinora(int &argc, char **argv)
{
    if (const int code = answerHelpRequest(argc, argv); code >= 0)
        return code;
    QApplication app(argc, argv);
    initKinoraResources();

    // The splash is painted at once: it shows while the frame and the dialogs are built.
    SplashScreen splash;
    splash.show();
    splash.repaint();
    QApplication::processEvents();

    QApplication::setApplicationName(QStringLiteral("Kinora"));
    QApplication::setApplicationVersion(QStringLiteral(KINORA_VERSION));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/kinora/kinora.svg")));

    std::unique_ptr<RegistryHive> hive = createDefaultHive();
    QtUserPrompt prompt;
    hideBeforeDialogs(splash, prompt);
    KinoraContext context(*hive, prompt);
    std::unique_ptr<MainWindow> frame;
    int result = 1;
    // The splash goes also when a creation failed; the failure has been shown.
    const bool created = runCommand(prompt, nullptr, [&] {
        QStringList arguments = QApplication::arguments();
        arguments.removeFirst();
        frame = std::make_unique<MainWindow>(context, arguments);
        createSharedWindows(context);
    });
    splash.hide();
    if (created) {
        frame->show();
        frame->offerRecovery();
        result = QApplication::exec();
    }
    frame.reset();
    return result;
}

} // namespace kinora
