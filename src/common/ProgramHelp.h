/*
 * Holds the command-line texts as compile-time constants and joins them into one help message,
 * walking the option table in its order, so a new table entry appears in the help by itself.
 */
#pragma once

#include <QString>

#include <array>

namespace kinora {

// The editor's command line, for "kinora --help" and its manual page.
struct ProgramOption
{
    const char *synopsis;
    const char *help;
};

inline constexpr const char *EditorUsage = "kinora [FILE...]";
inline constexpr const char *EditorSummary
    = "Kinora edits the motion paths that Dark Forces plays from VUE animation scripts: lay out "
      "a path from above over the walls of a level, preview its motion and export it as a VUE "
      "script.";
// The count is part of the type: raise it with each added entry, or the initializer no longer
// compiles.
inline constexpr std::array<ProgramOption, 3> EditorOptions {{
    {"FILE",
     "a path (.knr) to open, or a VUE script (.vue) to import, each in a window of its own"},
    {"--help", "show this help and exit"},
    {"--version", "show the version and exit"},
}};
inline constexpr const char *EditorExample = "kinora door.knr MOVIE.VUE";

// "kinora --help": the usage, the options with their explanations, an example.
inline QString editorHelp()
{
    QString text = QStringLiteral("usage: ") + QLatin1String(EditorUsage) + QStringLiteral("\n\n")
        + QLatin1String(EditorSummary) + QStringLiteral("\n\noptions:\n");
    // Pads each synopsis to 11 characters, so "--version" (9) gets two blanks after it. A longer
    // synopsis is not cut; from 11 characters on it would touch its help text.
    for (const ProgramOption &option : EditorOptions)
        text += QStringLiteral("  ") + QString::fromLatin1(option.synopsis).leftJustified(11)
            + QLatin1String(option.help) + QStringLiteral("\n");
    return text + QStringLiteral("\nexample:\n  ") + QLatin1String(EditorExample)
        + QStringLiteral("\n");
}

} // namespace kinora
