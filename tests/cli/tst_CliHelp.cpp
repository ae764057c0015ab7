// The help of kinora-cli, and what is made of it: the manual pages and the bash completion.
#include "CliRunner.h"
#include "cli/CliCommand.h"
#include "cli/CliManual.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kinora;
using namespace kinora::test;

namespace {

// Every command is explained whole, so that a command or option added without its explanation
// fails here: a summary, an example, and for each option a line of help and its place in the
// usage line.
TEST(CliHelpTest, EveryCommandAndOptionIsExplained)
{
    const auto &commands = cli::registeredCommands();
    ASSERT_GE(commands.size(), 10u);
    for (const cli::Command &command : commands) {
        SCOPED_TRACE(command.name.toStdString());
        EXPECT_TRUE(command.usage.startsWith(command.name + QLatin1Char(' '))
                    || command.usage == command.name);
        EXPECT_GE(command.summary.size(), 20);
        ASSERT_FALSE(command.examples.isEmpty());
        for (const QString &example : command.examples)
            EXPECT_TRUE(example.startsWith(command.name + QLatin1Char(' ')))
                << example.toStdString();
        for (const cli::Option &option : command.options) {
            SCOPED_TRACE(option.name.toStdString());
            EXPECT_GE(option.help.size(), 10) << "an option without its explanation";
            EXPECT_TRUE(command.usage.contains(option.name)) << "an option the usage line omits";
            // The usage line shows the values an option takes.
            EXPECT_EQ(cli::optionSynopsis(command, option).count(QLatin1Char(' ')), option.values);
        }
    }
}

TEST(CliHelpTest, HelpOfEveryCommandByBothSpellings)
{
    for (const cli::Command &command : cli::registeredCommands()) {
        SCOPED_TRACE(command.name.toStdString());
        const auto byVerb = runCli({QStringLiteral("help"), command.name});
        ASSERT_EQ(byVerb.exitCode, 0) << byVerb.err.toStdString();
        // --help anywhere after the command, whatever else is given or missing.
        const auto byOption = runCli({command.name, QStringLiteral("x"), QStringLiteral("--help")});
        ASSERT_EQ(byOption.exitCode, 0) << byOption.err.toStdString();
        EXPECT_EQ(byVerb.out, byOption.out);
        EXPECT_EQ(byVerb.out, cli::commandHelp(command));

        const QStringList lines = byVerb.out.split(QLatin1Char('\n'));
        EXPECT_EQ(lines[0],
                  QStringLiteral("usage: kinora-cli ") + command.usage.section('\n', 0, 0));
        for (const cli::Option &option : command.options) {
            const QString synopsis = cli::optionSynopsis(command, option);
            const bool listed = std::any_of(lines.begin(), lines.end(), [&](const QString &line) {
                return line.startsWith(QStringLiteral("  ") + synopsis + QLatin1Char(' '))
                    && line.endsWith(option.help);
            });
            EXPECT_TRUE(listed) << synopsis.toStdString();
        }
        EXPECT_TRUE(byVerb.out.contains(QStringLiteral("kinora-cli ") + command.examples.front()));
    }
}

TEST(CliHelpTest, VersionAndTheWholeHelp)
{
    auto r = runCli({QStringLiteral("--version")});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, QStringLiteral("kinora-cli " KINORA_VERSION "\n"));

    for (const QString &word : {QStringLiteral("help"), QStringLiteral("--help")}) {
        r = runCli({word});
        EXPECT_EQ(r.exitCode, 0);
        for (const cli::Command &command : cli::registeredCommands())
            EXPECT_TRUE(r.out.contains(QStringLiteral("  kinora-cli ") + command.usage));
        EXPECT_TRUE(r.out.contains(QStringLiteral("kinora-cli help COMMAND")));
    }

    // Asking for the help of what is no command is bad usage.
    r = runCli({QStringLiteral("help"), QStringLiteral("nosuch")});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.err.startsWith(QStringLiteral("kinora-cli: help takes the name of a command, "
                                                "not 'nosuch'.")))
        << r.err.toStdString();
    EXPECT_TRUE(r.out.isEmpty());
}

// The manual pages are made of the help: every command and option is there, and the roff is
// clean (groff reads it without a warning), hyphens as minus signs included.
TEST(CliHelpTest, ManualPages)
{
    const auto tool = runCli({QStringLiteral("--man"), QStringLiteral("kinora-cli")});
    ASSERT_EQ(tool.exitCode, 0) << tool.err.toStdString();
    EXPECT_TRUE(tool.out.startsWith(QStringLiteral(".TH KINORA-CLI 1 ")));
    for (const cli::Command &command : cli::registeredCommands()) {
        EXPECT_TRUE(tool.out.contains(QStringLiteral("\n.SS ") + command.name + QLatin1Char('\n')))
            << command.name.toStdString();
        for (const cli::Option &option : command.options)
            EXPECT_TRUE(tool.out.contains(QStringLiteral(".B ")
                                          + cli::optionSynopsis(command, option)
                                                .replace(QLatin1Char('-'), QStringLiteral("\\-"))
                                          + QLatin1Char('\n')))
                << option.name.toStdString();
    }
    const auto editor = runCli({QStringLiteral("--man"), QStringLiteral("kinora")});
    ASSERT_EQ(editor.exitCode, 0);
    EXPECT_TRUE(editor.out.startsWith(QStringLiteral(".TH KINORA 1 ")));
    EXPECT_TRUE(editor.out.contains(QStringLiteral("\\-\\-version")));

    const QString groff = QStandardPaths::findExecutable(QStringLiteral("groff"));
    if (groff.isEmpty())
        GTEST_SKIP() << "no groff to read the pages";
    for (const QString &page : {tool.out, editor.out}) {
        QProcess process;
        process.start(groff, {QStringLiteral("-man"), QStringLiteral("-ww"), QStringLiteral("-z")});
        process.write(page.toUtf8());
        process.closeWriteChannel();
        ASSERT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitCode(), 0);
        EXPECT_EQ(process.readAllStandardError(), QByteArray());
    }
}

// The manual's page on kinora-cli is the help itself: a command or option changed without the
// page made again fails here.
TEST(CliHelpTest, TheManualsPageIsTheHelp)
{
    QFile page(QStringLiteral(KINORA_SOURCE_DIR "/src/manual/command-line.html"));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(page.readAll()), cli::manualPage())
        << "make it again: kinora-cli --manual-html > src/manual/command-line.html";
}

#ifndef _WIN32
// Runs the completion for the words of a command line (the last word is being typed) in bash
// and gives the candidates, one a line.
QStringList complete(const QString &script, const QString &folder, const QStringList &words)
{
    QStringList quoted;
    for (const QString &word : words)
        quoted << QLatin1Char('\'') + word + QLatin1Char('\'');
    const QString program = QStringLiteral("source '") + script + QStringLiteral("'\nCOMP_WORDS=(")
        + quoted.join(QLatin1Char(' ')) + QStringLiteral(")\nCOMP_CWORD=")
        + QString::number(words.size() - 1)
        + QStringLiteral("\n_kinora_cli\nprintf '%s\\n' \"${COMPREPLY[@]}\"\n");
    QProcess bash;
    bash.setWorkingDirectory(folder);
    bash.start(QStringLiteral("bash"), {QStringLiteral("-c"), program});
    bash.waitForFinished(60000);
    QStringList out = QString::fromUtf8(bash.readAllStandardOutput())
                          .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    out.sort();
    return out;
}

TEST(CliHelpTest, BashCompletion)
{
    if (QStandardPaths::findExecutable(QStringLiteral("bash")).isEmpty())
        GTEST_SKIP() << "no bash";
    QTemporaryDir dir;
    const auto r = runCli({QStringLiteral("--bash-completion")});
    ASSERT_EQ(r.exitCode, 0);
    const QString script = dir.filePath(QStringLiteral("kinora-cli.bash"));
    writeBytes(script, r.out.toUtf8());
    for (const char *name : {"path.knr", "MOVIE.VUE", "SECBASE.LEV", "DARK.GOB", "notes.txt"})
        writeBytes(dir.filePath(QString::fromLatin1(name)), "x");
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("levels")));

    const struct
    {
        QStringList words;
        QStringList expected;
    } cases[] = {
        {{"kinora-cli", "c"}, {"check", "convert"}},
        {{"kinora-cli", "--v"}, {"--version"}},
        {{"kinora-cli", "help", "tr"}, {"transform"}},
        {{"kinora-cli", "render", "a.knr", "--s"}, {"--scroll", "--selected", "--side", "--size"}},
        {{"kinora-cli", "convert", "a.knr", "--from", ""}, {"knr", "old", "vue"}},
        // A value is no option, nor a file of a kind the option does not take.
        {{"kinora-cli", "convert", "a.knr", "--name", ""}, {}},
        // Files of the kinds the command reads, in any case, and folders.
        {{"kinora-cli", "dump", ""}, {"DARK.GOB", "MOVIE.VUE", "levels", "path.knr"}},
        {{"kinora-cli", "lev", ""}, {"DARK.GOB", "SECBASE.LEV", "levels"}},
        {{"kinora-cli", "gob", ""}, {"extract", "list"}},
        {{"kinora-cli", "gob", "list", ""}, {"DARK.GOB", "levels"}},
        {{"kinora-cli", "check", "path.knr", "--lev", ""}, {"DARK.GOB", "SECBASE.LEV", "levels"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(complete(script, dir.path(), c.words), c.expected)
            << c.words.join(QLatin1Char(' ')).toStdString();
}

// The file commands start without Qt Gui and what it loads; the commands that need it are
// handed to kinora-cli-gui and give what they gave before (the other tests run them).
TEST(CliHelpTest, TheFileCommandsLinkQtCoreOnly)
{
    QProcess readelf;
    readelf.start(QStringLiteral("readelf"),
                  {QStringLiteral("-d"), QStringLiteral(KINORA_CLI_PATH)});
    if (!readelf.waitForFinished(60000))
        GTEST_SKIP() << "no readelf";
    const QString needed = QString::fromUtf8(readelf.readAllStandardOutput());
    if (needed.contains(QStringLiteral("libubsan")))
        GTEST_SKIP() << "the sanitizers' type checks name Qt Gui's classes in every command";
    EXPECT_TRUE(needed.contains(QStringLiteral("[libQt6Core.so.6]"))) << needed.toStdString();
    EXPECT_FALSE(needed.contains(QStringLiteral("libQt6Gui"))) << needed.toStdString();
}
#endif

} // namespace
