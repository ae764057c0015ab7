#include "app/Startup.h"

#include "app/KinoraContext.h"
#include "app/MainWindow.h"
#include "app/SplashScreen.h"
#include "settings/DefaultHive.h"
#include "settings/RegistryHive.h"
#include "ui/CommandGuard.h"
#include "ui/QtUserPrompt.h"

#include <QApplication>
#include <QFont>

#include <memory>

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
    context.exportDialog();
    context.informationDialog();
    // Already there when a document window opened earlier and asked for a colour scheme.
    context.colourDialog();
    context.aboutBox();
    context.transformValuesDialog();
    context.mirrorDialog();
}

void hideBeforeDialogs(QWidget &splash, QtUserPrompt &prompt)
{
    prompt.setBeforeShowing([&splash] { splash.hide(); });
}

int runKinora(int &argc, char **argv)
{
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
