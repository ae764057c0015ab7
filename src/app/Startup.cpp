#include "app/Startup.h"

#include "app/KinoraContext.h"
#include "app/SplashScreen.h"
#include "app/MainWindow.h"
#include "settings/DefaultHive.h"
#include "settings/RegistryHive.h"
#include "ui/CommandGuard.h"
#include "ui/QtUserPrompt.h"

#include <QApplication>
#include <QFont>
#include <QLabel>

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
    // 2. "Export As VUE" and 3. "VUE Information".
    context.exportDialog();
    context.informationDialog();
    // 4. "Object Color Selection" (already there when a document window needed it earlier).
    context.colourDialog();
    // 5. The About box.
    context.aboutBox();
    // 6. The value dialog of the transforms and 7. the Mirror dialog.
    context.xyzDialog();
    context.mirrorDialog();
    // 8. The leg viewer, hidden for good.
    context.legViewer();
}

int runKinora(int &argc, char **argv)
{
    // 1. The platform's libraries.
    QApplication app(argc, argv);
    initKinoraResources();

    // 2. The splash, visible while the rest starts.
    SplashScreen splash;
    splash.label3->setText(QStringLiteral("Version " KINORA_VERSION));
    splash.show();
    splash.repaint();
    QApplication::processEvents();

    // 3. The application's title.
    QApplication::setApplicationName(QStringLiteral("Kinora"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/kinora/kinora.svg")));

    std::unique_ptr<RegistryHive> hive = createDefaultHive();
    QtUserPrompt prompt;
    KinoraContext context(*hive, prompt);
    std::unique_ptr<MainWindow> frame;
    int result = 1;
    // 4. The frame and the shared windows; 5. the splash goes, also when a creation failed.
    const bool created = runCommand(prompt, nullptr, [&] {
        QStringList arguments = QApplication::arguments();
        arguments.removeFirst();
        frame = std::make_unique<MainWindow>(context, arguments);
        createSharedWindows(context);
    });
    splash.hide();
    if (created) {
        // 6. The message loop, until the frame closes.
        frame->show();
        result = QApplication::exec();
    }
    frame.reset();
    return result;
}

} // namespace kinora
