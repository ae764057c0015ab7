#pragma once

#include <QString>

namespace kinora::cli {

// The manual page (roff) of "kinora" or "kinora-cli", made from the same texts as their help.
QString manPage(const QString &program);
// The manual's page on kinora-cli (HTML): every command with its usage, explanation, options and
// examples. The manual ships it as src/manual/command-line.html, made by kinora-cli --manual-html.
QString manualPage();
// A bash completion script for kinora-cli: its commands, each command's options, the values of
// --from and --to, and the kinds of file each command reads.
QString bashCompletion();

} // namespace kinora::cli
