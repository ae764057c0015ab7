/*
 * Builds the man pages, the HTML manual page and the bash completion script as text from the
 * command registry and the editor's option table. Each output walks the commands in name order and
 * takes usage, options and examples from the same Command records, so a newly registered command
 * appears in all of them. What differs is the quoting: roff() for the man pages, toHtmlEscaped()
 * for HTML, and plain words inside single quotes for bash. The file kinds and the fixed values
 * offered in the completion are written out here by hand and have to be kept in step with the
 * commands.
 */
#include "cli/CliManual.h"

#include "cli/CliCommand.h"
#include "cli/CliFrames.h"
#include "common/ProgramHelp.h"

#include <algorithm>
#include <vector>

namespace kinora::cli {

namespace {

// Text as roff shows it literally: backslashes doubled, hyphens that are minus signs escaped,
// and no line starting with a control character.
QString roff(QString text)
{
    // Backslashes have to go first, since the steps below add backslashes of their own that must
    // stay single. For example, a-b\c becomes a\-b\ec.
    text.replace(QLatin1Char('\\'), QStringLiteral("\\e"));
    text.replace(QLatin1Char('-'), QStringLiteral("\\-"));
    // The \& takes no width on the page; it only keeps the dot or quote from being the first
    // character of the line, where roff would read a request.
    if (text.startsWith(QLatin1Char('.')) || text.startsWith(QLatin1Char('\'')))
        text.prepend(QStringLiteral("\\&"));
    return text;
}

QString header(const QString &program, const QString &summary)
{
    // The program name is escaped by roff() but the summary goes in as it stands, so a caller must
    // pass text that already is valid roff.
    return QStringLiteral(".TH ") + program.toUpper()
        + QStringLiteral(" 1 \"\" \"Kinora " KINORA_VERSION "\" \"User Commands\"\n.SH NAME\n")
        + roff(program) + QStringLiteral(" \\- ") + summary + QStringLiteral("\n");
}

QString footer()
{
    return QStringLiteral(".SH SEE ALSO\n.BR kinora (1),\n.BR kinora\\-cli (1)\n"
                          ".PP\nThe manual: Help > Contents (F1) in the editor.\n"
                          ".SH LICENSE\nKinora is free software under the GNU General Public "
                          "License, version 3 or later.\n");
}

std::vector<const Command *> sortedCommands()
{
    std::vector<const Command *> commands;
    for (const Command &command : registeredCommands())
        commands.push_back(&command);
    // Commands are registered by static objects in their own source files, and the language sets
    // no order for those across files. Sorting by name keeps the generated texts the same from one
    // build to the next.
    std::sort(commands.begin(), commands.end(),
              [](const Command *a, const Command *b) { return a->name < b->name; });
    return commands;
}

QString editorPage()
{
    QString page = header(QStringLiteral("kinora"), QStringLiteral("the Kinora path editor"))
        + QStringLiteral(".SH SYNOPSIS\n.B ") + roff(QLatin1String(EditorUsage))
        + QStringLiteral("\n.SH DESCRIPTION\n") + roff(QLatin1String(EditorSummary))
        + QStringLiteral("\n.SH OPTIONS\n");
    // After .TP the next line is the tag and what follows is its indented text, so the synopsis
    // and the help need a line each.
    for (const ProgramOption &option : EditorOptions)
        page += QStringLiteral(".TP\n.B ") + roff(QLatin1String(option.synopsis))
            + QStringLiteral("\n") + roff(QLatin1String(option.help)) + QStringLiteral("\n");
    return page + QStringLiteral(".SH EXAMPLE\n.nf\n") + roff(QLatin1String(EditorExample))
        + QStringLiteral("\n.fi\n") + footer();
}

QString toolPage()
{
    QString page = header(QStringLiteral("kinora-cli"),
                          QStringLiteral("the file work of the Kinora path editor, without a "
                                         "window"))
        + QStringLiteral(".SH SYNOPSIS\n.B kinora\\-cli\nCOMMAND [ARGUMENTS] [OPTIONS]\n.br\n"
                         ".B kinora\\-cli\nhelp [COMMAND]\n.br\n.B kinora\\-cli\n\\-\\-version\n"
                         ".SH DESCRIPTION\nkinora\\-cli reads, converts, checks and draws "
                         "paths, VUE scripts, LEV levels and GOB archives as the editor does. "
                         "Wherever a level or script is read, ARCHIVE.GOB/ENTRY names an entry "
                         "of a GOB archive. Errors go to standard error; the exit code is 1 for "
                         "a failed command and 2 for bad usage.\n.SH COMMANDS\n");
    for (const Command *command : sortedCommands()) {
        page += QStringLiteral(".SS ") + roff(command->name) + QStringLiteral("\n");
        // A usage text may hold several forms, one to a line. The program name is printed by the
        // line before each form, so a form that already starts with it loses those 11 characters,
        // the space included: "kinora-cli help" leaves "help".
        for (QString form : command->usage.split(QLatin1Char('\n'))) {
            form = form.trimmed();
            if (form.startsWith(QLatin1String("kinora-cli ")))
                form.remove(0, 11);
            page += QStringLiteral(".B kinora\\-cli\n") + roff(form) + QStringLiteral("\n.br\n");
        }
        page += roff(command->summary) + QStringLiteral("\n");
        for (const Option &option : command->options)
            page += QStringLiteral(".TP\n.B ") + roff(optionSynopsis(*command, option))
                + QStringLiteral("\n") + roff(option.help) + QStringLiteral("\n");
        // Between .nf and .fi roff does not join lines, so each example keeps its own.
        page += QStringLiteral(".PP\nExample:\n.nf\n");
        for (const QString &example : command->examples)
            page += QStringLiteral("kinora\\-cli ") + roff(example) + QStringLiteral("\n");
        page += QStringLiteral(".fi\n");
    }
    page += QStringLiteral(".SH FRAME RATES\n.nf\n")
        + roff(QString::fromStdString(rateOptionHelp()))
        + QStringLiteral(".fi\n.SH ENVIRONMENT\n.TP\n.B SOURCE_DATE_EPOCH\nthe moment a "
                         "written script's header names, so that scripts can be made again "
                         "byte for byte\n");
    return page + footer();
}

// The kinds of file a command's words name, as bash patterns.
QString fileKinds(const QString &command)
{
    // The answer is put between bars and searched for "|extension|" by the completion script, so
    // kinds are lower case, without a dot, and separated by single bars. The last return serves
    // every command not named here. Most lists hold gob because a level or script may be an entry
    // of an archive.
    if (command == QLatin1String("gob"))
        return QStringLiteral("gob");
    if (command == QLatin1String("lev"))
        return QStringLiteral("lev|gob");
    if (command == QLatin1String("objects"))
        return QStringLiteral("vue|gob");
    if (command == QLatin1String("render"))
        return QStringLiteral("knr|kns|vue|png|gob");
    return QStringLiteral("knr|kns|vue|gob");
}

} // namespace

QString manPage(const QString &program)
{
    // Any name other than "kinora" gets the page of the command-line tool; none is refused.
    return program == QLatin1String("kinora") ? editorPage() : toolPage();
}

QString manualPage()
{
    QString page = QStringLiteral(
        "<html><head><title>kinora-cli</title></head><body>\n<h1>kinora-cli</h1>\n"
        "<p>kinora-cli does the editor's file work without a window: it reads, converts, "
        "checks and draws paths, VUE scripts, scenes, LEV levels and GOB archives, for scripts "
        "and batch work. Wherever a level or script is read, <tt>ARCHIVE.GOB/ENTRY</tt> names "
        "an entry of a GOB archive. Errors go to standard error; the exit code is 1 for a "
        "failed command and 2 for bad usage. <tt>kinora-cli help COMMAND</tt> prints the "
        "help of a command as it stands here.</p>\n<ul>\n");
    // The commands are gone through twice, first for the list of links and then for the sections.
    // The link target and the section's anchor are both the bare command name, which goes in
    // unescaped and so must be free of characters special to HTML.
    for (const Command *command : sortedCommands())
        page += QStringLiteral("<li><a href=\"#") + command->name + QStringLiteral("\">")
            + command->name + QStringLiteral("</a></li>\n");
    page += QStringLiteral("</ul>\n");
    for (const Command *command : sortedCommands()) {
        page += QStringLiteral("<h2><a name=\"") + command->name + QStringLiteral("\"></a>")
            + command->name + QStringLiteral("</h2>\n<pre>");
        for (QString form : command->usage.split(QLatin1Char('\n'))) {
            form = form.trimmed();
            // The reverse of what toolPage() does: here the program name is part of the line, so
            // it is added where the usage text leaves it out.
            if (!form.startsWith(QLatin1String("kinora-cli ")))
                form.prepend(QStringLiteral("kinora-cli "));
            page += form.toHtmlEscaped() + QLatin1Char('\n');
        }
        page += QStringLiteral("</pre>\n<p>") + command->summary.toHtmlEscaped()
            + QStringLiteral("</p>\n");
        // A command without options gets no empty table.
        if (!command->options.empty()) {
            page += QStringLiteral("<table border=\"1\" cellpadding=\"3\">\n");
            for (const Option &option : command->options)
                page += QStringLiteral("<tr><td><tt>")
                    + optionSynopsis(*command, option).toHtmlEscaped()
                    + QStringLiteral("</tt></td><td>") + option.help.toHtmlEscaped()
                    + QStringLiteral("</td></tr>\n");
            page += QStringLiteral("</table>\n");
        }
        page += QStringLiteral("<p>For example:</p>\n<pre>");
        // The sum is made a QString first, because with Qt's string builder operator+ returns a
        // type that has no toHtmlEscaped().
        for (const QString &example : command->examples)
            page += QString(QStringLiteral("kinora-cli ") + example).toHtmlEscaped()
                + QLatin1Char('\n');
        page += QStringLiteral("</pre>\n");
    }
    page += QStringLiteral("<h2>Frame rates</h2>\n<pre>")
        + QString::fromStdString(rateOptionHelp()).toHtmlEscaped() + QStringLiteral("</pre>\n");
    return page + QStringLiteral("</body></html>\n");
}

QString bashCompletion()
{
    QString commands;
    QString options;
    QString kinds;
    QString valued;
    // One pass fills the case branches of three shell functions: the options of each command, the
    // kinds of file it reads, and the options that take a value.
    for (const Command *command : sortedCommands()) {
        commands += command->name + QLatin1Char(' ');
        // --help is offered for every command although it is not looked up in the command's own
        // options.
        QStringList names {QStringLiteral("--help")};
        for (const Option &option : command->options) {
            names << option.name;
            // The branch is keyed by command and option, such as "check:--lev) return 0 ;;", so
            // the same option name may take a value in one command and none in another. Pairs
            // without a branch fall through to the script's "return 1".
            if (option.values > 0)
                valued += QStringLiteral("        ") + command->name + QLatin1Char(':')
                    + option.name + QStringLiteral(") return 0 ;;\n");
        }
        options += QStringLiteral("    ") + command->name + QStringLiteral(") echo '")
            + names.join(QLatin1Char(' ')) + QStringLiteral("' ;;\n");
        kinds += QStringLiteral("    ") + command->name + QStringLiteral(") echo '")
            + fileKinds(command->name) + QStringLiteral("' ;;\n");
    }
    // help is added by hand, after the space the last command left behind.
    commands += QStringLiteral("help");
    // The script tries the special cases first: the command word, help's argument, gob's
    // subcommand, then the value of the option before the cursor. --lev must stand ahead of the -*
    // branch, since the first match wins; it only sets kinds, so that file names are still
    // offered. Other options with a value return with no proposals. Next come option names, and
    // last files: door.KNR is lowered to knr and found in "|knr|kns|vue|gob|". IFS is set to a
    // line break so that file names with spaces stay whole.
    return QStringLiteral(
               "# bash completion for kinora-cli (made by kinora-cli --bash-completion)\n\n"
               "_kinora_cli_options() {\n    case $1 in\n")
        + options + QStringLiteral("    esac\n}\n\n_kinora_cli_kinds() {\n    case $1 in\n") + kinds
        + QStringLiteral("    *) echo 'knr|kns|vue' ;;\n    esac\n}\n\n"
                         "# Whether the option takes a value (the word after it is no option).\n"
                         "_kinora_cli_takes_value() {\n    case $1:$2 in\n")
        + valued
        + QStringLiteral(
               "    esac\n    return 1\n}\n\n"
               "_kinora_cli() {\n"
               "    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}\n"
               "    local command=${COMP_WORDS[1]} kinds name\n"
               "    COMPREPLY=()\n"
               "    if [ \"$COMP_CWORD\" -eq 1 ]; then\n"
               "        COMPREPLY=($(compgen -W '")
        + commands
        + QStringLiteral(" --help --version' -- \"$cur\"))\n"
                         "        return\n"
                         "    fi\n"
                         "    if [ \"$command\" = help ]; then\n"
                         "        [ \"$COMP_CWORD\" -eq 2 ] && COMPREPLY=($(compgen -W '")
        + commands
        + QStringLiteral(
               "' -- \"$cur\"))\n"
               "        return\n"
               "    fi\n"
               "    if [ \"$command\" = gob ] && [ \"$COMP_CWORD\" -eq 2 ]; then\n"
               "        COMPREPLY=($(compgen -W 'list extract' -- \"$cur\"))\n"
               "        return\n"
               "    fi\n"
               "    case $prev in\n"
               "    --from) COMPREPLY=($(compgen -W 'knr old vue' -- \"$cur\")); return ;;\n"
               "    --to) COMPREPLY=($(compgen -W 'knr vue' -- \"$cur\")); return ;;\n"
               "    --lev) kinds='lev|gob' ;;\n"
               "    --color) COMPREPLY=($(compgen -W 'Background= Grid= SLine= GLine= Text= "
               "Vertex= FVertex= LVertex= SVertex= LEVLine= LEVALine= Preview=' -- \"$cur\"))\n"
               "        compopt -o nospace 2>/dev/null; return ;;\n"
               "    -*) _kinora_cli_takes_value \"$command\" \"$prev\" && return ;;\n"
               "    esac\n"
               "    if [[ $cur == -* ]]; then\n"
               "        COMPREPLY=($(compgen -W \"$(_kinora_cli_options \"$command\")\" -- "
               "\"$cur\"))\n"
               "        return\n"
               "    fi\n"
               "    [ -n \"$kinds\" ] || kinds=$(_kinora_cli_kinds \"$command\")\n"
               "    # Folders, and the files of those kinds in any case of their extension.\n"
               "    local IFS=$'\\n'\n"
               "    for name in $(compgen -f -- \"$cur\"); do\n"
               "        if [ -d \"$name\" ]; then\n"
               "            COMPREPLY+=(\"$name\")\n"
               "        elif [[ \"|$kinds|\" == *\"|$(echo \"${name##*.}\" | tr '[:upper:]' "
               "'[:lower:]')|\"* ]]; then\n"
               "            COMPREPLY+=(\"$name\")\n"
               "        fi\n"
               "    done\n"
               "    compopt -o filenames 2>/dev/null\n"
               "}\n\n"
               "complete -F _kinora_cli kinora-cli\n");
}

} // namespace kinora::cli
