// kinora-cli: the editor's file logic without a window.

#include "cli/CliCommand.h"
#include "cli/CliFrames.h"
#include "common/Error.h"
#include "common/Strings.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

using namespace kinora;
using namespace kinora::cli;

namespace {

void printUsage(std::FILE *to)
{
    std::fputs("usage:\n", to);
    auto commands = registeredCommands();
    std::sort(commands.begin(), commands.end(),
              [](const Command &a, const Command &b) { return a.name < b.name; });
    for (const Command &c : commands)
        std::fprintf(to, "  kinora-cli %s\n", c.usage.toUtf8().constData());
    std::fprintf(to, "options:\n%s", rateOptionHelp().c_str());
}

// Painting runs on the offscreen platform, which needs no runtime folder: its complaint about a
// missing XDG_RUNTIME_DIR would only clutter the command's own messages.
QtMessageHandler previousHandler = nullptr;

void filterMessages(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
        return;
    if (previousHandler)
        previousHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

void fail(const std::string &message)
{
    std::string text = message;
    if (text.empty() || text.back() != '.')
        text += '.';
    std::fprintf(stderr, "kinora-cli: %s\n", text.c_str());
}

} // namespace

int main(int argc, char **argv)
{
#ifdef _WIN32
    // What we print is the same bytes on every system: no CR before each LF.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#endif
    if (argc < 2) {
        printUsage(stderr);
        return 2;
    }
    const std::string name = argv[1];
    if (name == "--help" || name == "-h" || name == "help") {
        printUsage(stdout);
        return 0;
    }
    const auto &commands = registeredCommands();
    const auto it = std::find_if(commands.begin(), commands.end(),
                                 [&](const Command &c) { return c.name.toStdString() == name; });
    if (it == commands.end()) {
        fail("unknown command " + quotedWord(name));
        printUsage(stderr);
        return 2;
    }

    std::unique_ptr<QCoreApplication> app;
    if (it->needsGui) {
        // Painting needs fonts but no screen.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        previousHandler = qInstallMessageHandler(filterMessages);
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setApplicationName(QStringLiteral("Kinora"));

    // argv holds the words in the ANSI code page on Windows, which cannot spell every file
    // name; Qt reads the command line as the system passed it. The bytes themselves are kept
    // too, for the texts that are written to a script unchanged.
    const QStringList words = QCoreApplication::arguments().mid(2);
    QByteArrayList rawWords;
    for (int i = 2; i < argc; ++i)
        rawWords << QByteArray(argv[i]);

    try {
        const Arguments args(words, it->options, rawWords);
        return it->run(args);
    } catch (const UsageError &e) {
        fail(e.what());
        std::fprintf(stderr, "usage: kinora-cli %s\n", it->usage.toUtf8().constData());
        return 2;
    } catch (const std::exception &e) {
        fail(e.what());
        return 1;
    }
}
