#pragma once

#include <QByteArrayList>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kinora::cli {

// Thrown for bad usage: the message goes to stderr and the exit code is 2.
class UsageError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// One option of a command: "--name" followed by a number of values, and one line of help that
// says what it does (the help, the manual page and the completion show it).
struct Option
{
    Option(QString name, int values, QString help = {})
        : name(std::move(name))
        , values(values)
        , help(std::move(help))
    { }
    QString name;
    int values = 0;
    QString help;
};

// The arguments of one command: positional words and options. An option is "--name" followed
// by the number of values its command declared; options may repeat.
class Arguments
{
public:
    // rawWords, when given, are the same words as the bytes the command line gave them.
    Arguments(const QStringList &words, const std::vector<Option> &options,
              const QByteArrayList &rawWords = {});

    const QStringList &positional() const { return m_positional; }
    // Exactly count positional words, else a usage error.
    void expectPositional(int count) const;

    bool has(const QString &option) const { return m_options.count(option) != 0; }
    // Values of the last occurrence; empty when absent.
    QStringList values(const QString &option) const;
    // Every occurrence, in order.
    std::vector<QStringList> occurrences(const QString &option) const;
    std::optional<QString> value(const QString &option) const;
    // The first value of the last occurrence as the bytes the command line gave, unchanged
    // (text in no valid encoding included); null when the option is absent.
    QByteArray rawValue(const QString &option) const;

private:
    QStringList m_positional;
    std::multimap<QString, QStringList> m_options;
    std::vector<std::pair<QString, QStringList>> m_ordered;
    std::map<QString, QByteArray> m_lastRaw;
};

struct Command
{
    QString name;
    QString usage; // one line (or one per form), after "kinora-cli "
    std::vector<Option> options; // each named in the usage line, each with its help
    bool needsGui = false; // painting needs a QGuiApplication
    std::function<int(const Arguments &)> run; // returns the exit code; throws on failure
    QString summary; // what the command does, in a sentence or two
    QStringList examples; // command lines after "kinora-cli "
};

// The words that follow an option in the usage line ("--lev LEVEL" for --lev), or the option
// alone when the usage line does not show its values.
QString optionSynopsis(const Command &command, const Option &option);
// "kinora-cli VERB --help": the usage, every option with its explanation, the examples.
QString commandHelp(const Command &command);
// The command of that name, or null.
const Command *findCommand(const QString &name);

// The commands that need Qt Gui (to draw, or for its undo commands) run in kinora-cli-gui, which
// links it: kinora-cli, which links Qt Core only and so starts faster, knows them by their help
// alone and hands them over. Register such a command's run as KINORA_GUI_COMMAND(function), its
// source in gui_sources of src/cli/CMakeLists.txt, and its code inside #ifdef KINORA_CLI_GUI.
#ifdef KINORA_CLI_GUI
#define KINORA_GUI_COMMAND(function) function
#else
#define KINORA_GUI_COMMAND(function) nullptr
#endif

// Commands register themselves from their own source files.
std::vector<Command> &registeredCommands();

struct Registrar
{
    explicit Registrar(Command command) { registeredCommands().push_back(std::move(command)); }
};

// Prints to stdout as UTF-8.
void print(const QString &text);
void print(const std::string &text);
// "kinora-cli: warning: <text>" on stderr.
void warn(const QString &text);

// Output printed piece by piece, so that a long listing never waits in memory as a whole.
class StreamedOutput
{
public:
    StreamedOutput() { m_buffer.reserve(Chunk + 4096); }
    ~StreamedOutput() = default;
    StreamedOutput(const StreamedOutput &) = delete;
    StreamedOutput &operator=(const StreamedOutput &) = delete;

    void append(std::string_view text)
    {
        m_buffer.append(text);
        if (m_buffer.size() >= Chunk)
            flush();
    }
    void append(const QString &text) { append(std::string_view(text.toStdString())); }
    // Prints what is left; throws when the output cannot be written.
    void flush()
    {
        if (!m_buffer.empty())
            print(m_buffer);
        m_buffer.clear();
    }

private:
    static constexpr std::size_t Chunk = 1 << 16;
    std::string m_buffer;
};

} // namespace kinora::cli
