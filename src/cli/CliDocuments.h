#pragma once

#include "cli/CliCommand.h"
#include "document/PathDocument.h"
#include "exchange/VueWriter.h"

#include <QString>

#include <string>

namespace kinora::cli {

enum class InputFormat { Native, Old, Vue };
enum class OutputFormat { Native, Vue };

// --from knr|old|vue, else by extension: .vue (any case) is a VUE script, anything else native.
InputFormat chooseInputFormat(const QString &path, const Arguments &args);
// --to knr|vue, else by extension.
OutputFormat chooseOutputFormat(const QString &path, const Arguments &args);

// Reads a document as the editor's matching command does.
void readDocument(PathDocument &document, const QString &path, InputFormat format);

// Writes the document in the chosen form, atomically (VUE with the given options).
void writeDocument(const PathDocument &document, const QString &path, OutputFormat format,
                   const VueExportOptions &vueOptions);

// Refuses to replace an existing output unless --force was given.
void checkOutputMayBeWritten(const QString &path, const Arguments &args);

// The options every command that reads a document accepts.
inline const std::pair<const QString, int> FromOption {QStringLiteral("--from"), 1};

// Shortest text that reads back to the same double; non-finite values as the JSON strings
// "nan", "inf" and "-inf".
std::string jsonNumber(double value);

} // namespace kinora::cli
