#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kinora::cli {

// Thrown for bad usage: the message goes to stderr and the exit code is 2.
class UsageError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The arguments of one command: positional words and options. An option is "--name" followed
// by the number of values its command declared; options may repeat.
class Arguments
{
public:
    Arguments(const QStringList &words, const std::map<QString, int> &arity);

    const QStringList &positional() const { return m_positional; }
    // Exactly count positional words, else a usage error.
    void expectPositional(int count) const;

    bool has(const QString &option) const { return m_options.count(option) != 0; }
    // Values of the last occurrence; empty when absent.
    QStringList values(const QString &option) const;
    // Every occurrence, in order.
    std::vector<QStringList> occurrences(const QString &option) const;
    std::optional<QString> value(const QString &option) const;

private:
    QStringList m_positional;
    std::multimap<QString, QStringList> m_options;
    std::vector<std::pair<QString, QStringList>> m_ordered;
};

struct Command
{
    QString name;
    QString usage; // one line, after "kinora-cli "
    std::map<QString, int> options; // option name (with "--") -> number of values
    bool needsGui = false; // painting needs a QGuiApplication
    std::function<int(const Arguments &)> run; // returns the exit code; throws on failure
};

// Commands register themselves from their own source files.
std::vector<Command> &registeredCommands();

struct Registrar
{
    explicit Registrar(Command command) { registeredCommands().push_back(std::move(command)); }
};

// Prints to stdout as UTF-8.
void print(const QString &text);
void print(const std::string &text);

} // namespace kinora::cli
