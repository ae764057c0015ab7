#pragma once

#include <QString>

namespace kinora::cli {

// The manual page (roff) of "kinora" or "kinora-cli", made from the same texts as their help.
QString manPage(const QString &program);
// A bash completion script for kinora-cli: its commands, each command's options, the values of
// --from and --to, and the kinds of file each command reads.
QString bashCompletion();

} // namespace kinora::cli
