/*
 * Sorts a command's words into options and positional words, and holds the list of commands that
 * lookup and help text draw on. The constructor checks every word against the options the command
 * declared and throws UsageError on a mismatch, so the getters afterwards only look things up.
 * Commands enter the list through registeredCommands, findCommand searches it by name, and
 * commandHelp builds its table by picking each option's value names out of the usage line.
 */
#include "cli/CliCommand.h"

#include "common/ConsoleText.h"
#include "common/Error.h"
#include "common/Strings.h"

#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace kinora::cli {

Arguments::Arguments(const QStringList &words, const std::vector<Option> &options,
                     const QByteArrayList &rawWords)
{
    std::map<QString, int> arity;
    for (const Option &option : options)
        arity[option.name] = option.values;
    for (int i = 0; i < words.size(); ++i) {
        const QString &word = words[i];
        // A lone "--" and words with a single dash, such as "-" or "-5", fall through to the
        // positional words.
        if (word.startsWith(QLatin1String("--")) && word.size() > 2) {
            const auto it = arity.find(word);
            if (it == arity.end())
                throw UsageError("unknown option " + quotedWord(word.toStdString()));
            QStringList values;
            // Values are taken whatever they look like: an option declared with two values and
            // given as "--a 1 --b" takes "--b" as its second value.
            for (int k = 0; k < it->second; ++k) {
                if (i + 1 >= words.size())
                    throw UsageError("option " + word.toStdString() + " needs "
                                     + std::to_string(it->second) + " value(s)");
                values << words[++i];
                // The index has already moved on to the value, and rawWords runs parallel to
                // words. A repeated option overwrites its entry, so the last occurrence stays.
                // Without raw words the local 8-bit form stands in.
                if (k == 0)
                    m_lastRaw[word] = i < rawWords.size() ? rawWords[i] : words[i].toLocal8Bit();
            }
            m_options.emplace(word, values);
            m_ordered.emplace_back(word, values);
        } else {
            m_positional << word;
        }
    }
}

void Arguments::expectPositional(int count) const
{
    if (m_positional.size() != count)
        throw UsageError("expected " + std::to_string(count) + " file argument(s), got "
                         + std::to_string(m_positional.size()));
}

QStringList Arguments::values(const QString &option) const
{
    QStringList last;
    for (const auto &[name, values] : m_ordered)
        if (name == option)
            last = values;
    return last;
}

std::vector<QStringList> Arguments::occurrences(const QString &option) const
{
    std::vector<QStringList> all;
    for (const auto &[name, values] : m_ordered)
        if (name == option)
            all.push_back(values);
    return all;
}

std::optional<QString> Arguments::value(const QString &option) const
{
    if (!has(option))
        return std::nullopt;
    const QStringList v = values(option);
    // An option declared without values yields an empty string here, which keeps it distinct from
    // an absent one.
    return v.isEmpty() ? QString() : v.front();
}

QByteArray Arguments::rawValue(const QString &option) const
{
    const auto it = m_lastRaw.find(option);
    return it == m_lastRaw.end() ? QByteArray() : it->second;
}

std::vector<Command> &registeredCommands()
{
    // A static inside the function is built on the first call, so Registrar objects in other
    // source files can add to it in whatever order static initialisation runs them.
    static std::vector<Command> commands;
    return commands;
}

QString optionSynopsis(const Command &command, const Option &option)
{
    const QStringList words
        = command.usage.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < words.size(); ++i) {
        QString word = words[i];
        // Only opening brackets are removed, so "[--lev" matches --lev. A flag written "[--force]"
        // keeps its closing bracket, matches nothing and ends at the bare name below, which is the
        // same text.
        while (word.startsWith(QLatin1Char('[')) || word.startsWith(QLatin1Char('(')))
            word.remove(0, 1);
        if (word != option.name)
            continue;
        QStringList synopsis {option.name};
        for (qsizetype k = 1; k <= option.values && i + k < words.size(); ++k) {
            QString value = words[i + k];
            // Strips closing marks and repetition dots from the end: "LEVEL]..." becomes "LEVEL".
            while (!value.isEmpty() && QStringLiteral("])|.").contains(value.back()))
                value.chop(1);
            synopsis << value;
        }
        return synopsis.join(QLatin1Char(' '));
    }
    return option.name;
}

QString commandHelp(const Command &command)
{
    QString text = QStringLiteral("usage: kinora-cli ") + command.usage + QStringLiteral("\n\n")
        + command.summary + QStringLiteral("\n");
    std::vector<std::pair<QString, QString>> rows;
    rows.reserve(command.options.size() + 1);
    for (const Option &option : command.options)
        rows.emplace_back(optionSynopsis(command, option), option.help);
    rows.emplace_back(QStringLiteral("--help"), QStringLiteral("show this help and exit"));
    // The widest synopsis sets the column: at 11 characters, each is padded to 13, and the help
    // starts after 15 with the indent.
    qsizetype width = 0;
    for (const auto &row : rows)
        width = std::max(width, row.first.size());
    text += QStringLiteral("\noptions:\n");
    for (const auto &[synopsis, help] : rows)
        text += QStringLiteral("  ") + synopsis.leftJustified(width + 2) + help
            + QStringLiteral("\n");
    text += command.examples.size() == 1 ? QStringLiteral("\nexample:\n")
                                         : QStringLiteral("\nexamples:\n");
    for (const QString &example : command.examples)
        text += QStringLiteral("  kinora-cli ") + example + QStringLiteral("\n");
    return text;
}

const Command *findCommand(const QString &name)
{
    // The result points into the vector, so it holds only until another command is registered.
    for (const Command &command : registeredCommands())
        if (command.name == name)
            return &command;
    return nullptr;
}

void print(const QString &text)
{
    print(text.toStdString());
}

void print(const std::string &text)
{
    // A full disk or a closed pipe must not pass for a printed result.
    if (!writeConsoleText(stdout, text))
        throw Error(std::string("cannot write to standard output: ") + std::strerror(errno));
}

void warn(const QString &text)
{
    writeConsoleText(stderr, "kinora-cli: warning: " + text.toStdString() + "\n");
}

} // namespace kinora::cli
