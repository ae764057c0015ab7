#include "cli/CliDocuments.h"
#include "common/TextLineReader.h"

#include "common/Error.h"
#include "common/Strings.h"
#include "document/NativeFile.h"
#include "exchange/VueReader.h"
#include "level/GobArchive.h"

#include <QDir>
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
        throw UsageError("--from takes knr, old or vue, not " + quotedWord(from->toStdString()));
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
        throw UsageError("--to takes knr or vue, not " + quotedWord(to->toStdString()));
    }
    return path.endsWith(QLatin1String(".vue"), Qt::CaseInsensitive) ? OutputFormat::Vue
                                                                     : OutputFormat::Native;
}

void readDocument(PathDocument &document, const QString &path, InputFormat format)
{
    const auto warnWhenDamaged = [&](const NativeReadReport &report) {
        const QString damage = nativeFileDamage(document, report);
        if (!damage.isEmpty())
            warn(QDir::toNativeSeparators(path)
                 + QStringLiteral(" does not look like a path file: ") + damage);
    };
    switch (format) {
    case InputFormat::Native:
        warnWhenDamaged(readNativeFile(document, path));
        return;
    case InputFormat::Old:
        warnWhenDamaged(importOldNativeFile(document, path));
        return;
    case InputFormat::Vue: {
        // As the editor's import: a new document named after the script. The script may be an
        // entry of a GOB archive ("ARCHIVE.GOB/ENTRY").
        document.clearDocument();
        document.fileName = path;
        const QByteArray bytes = readGameFileBytes(path);
        const std::string_view text(bytes.constData(), std::size_t(bytes.size()));
        try {
            readVueText(document, text);
        } catch (const TextLineError &e) {
            throw lineErrorOfFile(path, text, e);
        }
        return;
    }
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

void checkOutputName(const QString &path)
{
    if (path.isEmpty())
        throw Error("the output file name is empty");
}

void checkOutputMayBeWritten(const QString &path, const Arguments &args)
{
    checkOutputName(path);
    if (QFileInfo::exists(path) && !args.has(QStringLiteral("--force")))
        throw Error(path.toStdString() + " already exists (use --force to replace it)");
}

void checkVueScriptSize(const PathDocument &document, const VueExportOptions &options,
                        const Arguments &args)
{
    if (args.has(ForceSizeOption.first))
        return;
    const std::uint64_t size = estimateVueScriptSize(document, options);
    if (size > VueScriptSizeLimit)
        throw Error(QStringLiteral("the VUE script would take about %1 (%2 bytes), more than %3; "
                                   "use --force-size to write it all the same")
                        .arg(byteSizeText(size))
                        .arg(size)
                        .arg(byteSizeText(VueScriptSizeLimit)));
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
