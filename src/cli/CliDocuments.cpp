#include "cli/CliDocuments.h"

#include "common/Error.h"
#include "document/NativeFile.h"
#include "exchange/VueReader.h"

#include <QFileInfo>

#include <charconv>
#include <cmath>

namespace kinora::cli {

InputFormat chooseInputFormat(const QString &path, const Arguments &args)
{
    if (const auto from = args.value(QStringLiteral("--from"))) {
        if (*from == QLatin1String("knr"))
            return InputFormat::Native;
        if (*from == QLatin1String("old"))
            return InputFormat::Old;
        if (*from == QLatin1String("vue"))
            return InputFormat::Vue;
        throw UsageError("--from takes knr, old or vue, not '" + from->toStdString() + "'");
    }
    return path.endsWith(QLatin1String(".vue"), Qt::CaseInsensitive) ? InputFormat::Vue
                                                                     : InputFormat::Native;
}

OutputFormat chooseOutputFormat(const QString &path, const Arguments &args)
{
    if (const auto to = args.value(QStringLiteral("--to"))) {
        if (*to == QLatin1String("knr"))
            return OutputFormat::Native;
        if (*to == QLatin1String("vue"))
            return OutputFormat::Vue;
        throw UsageError("--to takes knr or vue, not '" + to->toStdString() + "'");
    }
    return path.endsWith(QLatin1String(".vue"), Qt::CaseInsensitive) ? OutputFormat::Vue
                                                                     : OutputFormat::Native;
}

void readDocument(PathDocument &document, const QString &path, InputFormat format)
{
    switch (format) {
    case InputFormat::Native:
        readNativeFile(document, path);
        return;
    case InputFormat::Old:
        importOldNativeFile(document, path);
        return;
    case InputFormat::Vue:
        // As the editor's import: a new document named after the script.
        document.clearDocument();
        document.fileName = path;
        readVueFile(document, path);
        return;
    }
}

void writeDocument(const PathDocument &document, const QString &path, OutputFormat format,
                   const VueExportOptions &vueOptions)
{
    switch (format) {
    case OutputFormat::Native:
        writeNativeFile(document, path);
        return;
    case OutputFormat::Vue:
        writeVueFile(document, path, vueOptions);
        return;
    }
}

void checkOutputMayBeWritten(const QString &path, const Arguments &args)
{
    if (path.isEmpty())
        throw Error("the output file name is empty");
    if (QFileInfo::exists(path) && !args.has(QStringLiteral("--force")))
        throw Error(path.toStdString() + " already exists (use --force to replace it)");
}

std::string jsonNumber(double value)
{
    if (std::isnan(value))
        return "\"nan\"";
    if (std::isinf(value))
        return value < 0 ? "\"-inf\"" : "\"inf\"";
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

} // namespace kinora::cli
