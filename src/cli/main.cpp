// kinora-cli: the editor's file logic without a window.

#include "cli/CliCommand.h"
#include "cli/CliFrames.h"
#include "cli/CliManual.h"
#include "common/ConsoleText.h"
#include "common/Error.h"
#include "common/Strings.h"

#include <QCoreApplication>
#include <QDir>
#ifdef KINORA_CLI_GUI
#include <QGuiApplication>
#endif

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <cerrno>
#include <cstring>
#include <unistd.h>
#endif

using namespace kinora;
using namespace kinora::cli;

namespace {

void fail(const std::string &message)
{
    std::string text = message;
    if (text.empty() || text.back() != '.')
        text += '.';
    writeConsoleText(stderr, "kinora-cli: " + text + "\n");
}

void printUsage(std::FILE *to)
{
    std::fputs("usage:\n", to);
    auto commands = registeredCommands();
    std::sort(commands.begin(), commands.end(),
              [](const Command &a, const Command &b) { return a.name < b.name; });
    for (const Command &c : commands)
        std::fprintf(to, "  kinora-cli %s\n", c.usage.toUtf8().constData());
    std::fputs("  kinora-cli help [COMMAND]\n  kinora-cli --version\n", to);
    std::fprintf(to, "options:\n%s", rateOptionHelp().c_str());
    std::fputs("'kinora-cli help COMMAND' or 'kinora-cli COMMAND --help' explains a command and "
               "each of its options.\n",
               to);
}

// The help and the texts made from it, printed before any application object is made: they
// need none. Returns the exit code, or -1 when the words ask for none of them.
int printHelpTexts(int argc, char **argv)
{
    const std::string first = argv[1];
    try {
        if (first == "--version") {
            print(std::string("kinora-cli " KINORA_VERSION "\n"));
            return 0;
        }
        if (first == "--man" && argc == 3) {
            print(manPage(QString::fromLocal8Bit(argv[2])));
            return 0;
        }
        if (first == "--manual-html" && argc == 2) {
            print(manualPage());
            return 0;
        }
        if (first == "--bash-completion" && argc == 2) {
            print(bashCompletion());
            return 0;
        }
        if (first == "--help" || first == "-h" || (first == "help" && argc == 2)) {
            printUsage(stdout);
            return 0;
        }
        if (first == "help") {
            const Command *command = findCommand(QString::fromLocal8Bit(argv[2]));
            if (!command || argc > 3) {
                fail("help takes the name of a command, not " + quotedWord(std::string(argv[2])));
                printUsage(stderr);
                return 2;
            }
            print(commandHelp(*command));
            return 0;
        }
        if (const Command *command = findCommand(QString::fromLocal8Bit(argv[1]))) {
            for (int i = 2; i < argc; ++i)
                if (std::string_view(argv[i]) == "--help") {
                    print(commandHelp(*command));
                    return 0;
                }
        }
    } catch (const std::exception &e) {
        fail(e.what());
        return 1;
    }
    return -1;
}

#ifdef KINORA_CLI_GUI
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
#endif

#ifndef KINORA_CLI_GUI
// A command that needs Qt Gui runs in kinora-cli-gui, beside this program in the build and on
// Windows, in the library folder once installed on Linux. It gets the very command line this
// program got and its standard streams; its exit code is this program's.
int runGuiProgram([[maybe_unused]] char **argv)
{
#ifdef _WIN32
    std::wstring self(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, self.data(), DWORD(self.size()));
        if (length == 0) {
            fail("cannot find the folder of kinora-cli");
            return 1;
        }
        if (length < self.size()) {
            self.resize(length);
            break;
        }
        self.resize(self.size() * 2);
    }
    const std::wstring program
        = self.substr(0, self.find_last_of(L"\\/") + 1) + L"kinora-cli-gui.exe";
    std::wstring commandLine = GetCommandLineW();
    STARTUPINFOW startup {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process {};
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                        nullptr, &startup, &process)) {
        fail("cannot run " + QString::fromStdWString(program).toStdString() + " (error "
             + std::to_string(GetLastError()) + ")");
        return 1;
    }
    CloseHandle(process.hThread);
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 1;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hProcess);
    return int(code);
#else
    std::string self(4096, '\0');
    const ssize_t length = readlink("/proc/self/exe", self.data(), self.size());
    if (length <= 0 || std::size_t(length) >= self.size()) {
        fail("cannot find the folder of kinora-cli");
        return 1;
    }
    self.resize(std::size_t(length));
    const std::string folder = self.substr(0, self.rfind('/') + 1);
    std::string program;
    for (const std::string &candidate :
         {folder + "kinora-cli-gui", folder + KINORA_GUI_FOLDER "/kinora-cli-gui"}) {
        program = candidate;
        if (access(candidate.c_str(), X_OK) == 0)
            break;
    }
    execv(program.c_str(), argv);
    fail("cannot run " + program + ": " + std::strerror(errno));
    return 1;
#endif
}
#endif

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
    if (const int code = printHelpTexts(argc, argv); code >= 0)
        return code;
    const std::string name = argv[1];
    const auto &commands = registeredCommands();
    const auto it = std::find_if(commands.begin(), commands.end(),
                                 [&](const Command &c) { return c.name.toStdString() == name; });
    if (it == commands.end()) {
        fail("unknown command " + quotedWord(name));
        printUsage(stderr);
        return 2;
    }

#ifndef KINORA_CLI_GUI
    if (!it->run)
        return runGuiProgram(argv);
#endif
    std::unique_ptr<QCoreApplication> app;
#ifdef KINORA_CLI_GUI
    if (it->needsGui) {
        // Painting needs fonts but no screen.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        previousHandler = qInstallMessageHandler(filterMessages);
        app = std::make_unique<QGuiApplication>(argc, argv);
        // Qt's offscreen platform on Windows reads its fonts from one folder: the program's own.
        // (It reads the variable when the first font is asked for.)
        if (qEnvironmentVariableIsEmpty("QT_QPA_FONTDIR"))
            qputenv("QT_QPA_FONTDIR",
                    QDir::toNativeSeparators(QCoreApplication::applicationDirPath()
                                             + QStringLiteral("/fonts"))
                        .toLocal8Bit());
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
#else
    app = std::make_unique<QCoreApplication>(argc, argv);
#endif
    QCoreApplication::setApplicationName(QStringLiteral("Kinora"));

    // argv holds the words in the ANSI code page on Windows, which cannot spell every file
    // name; Qt reads the command line as the system passed it. The bytes themselves are kept
    // too, for the texts that are written to a script unchanged (on Windows, as UTF-8).
    const QStringList words = QCoreApplication::arguments().mid(2);
    QByteArrayList rawWords;
    for (int i = 2; i < argc; ++i)
#ifdef _WIN32
        // The words in the ANSI code page can lose characters: the UTF-8 of the words instead,
        // the bytes a UTF-8 system passes for what was typed.
        rawWords << (i - 2 < words.size() ? words[i - 2].toUtf8() : QByteArray(argv[i]));
#else
        rawWords << QByteArray(argv[i]);
#endif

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
