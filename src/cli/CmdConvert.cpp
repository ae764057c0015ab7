#include "cli/CliDocuments.h"
#include "common/Error.h"
#include "common/NumberText.h"
#include "common/SaveFile.h"
#include "common/Strings.h"
#include "document/NativeFile.h"
#include "exchange/VueObjectName.h"
#include "exchange/VueWriter.h"

#include <QDir>

namespace kinora::cli {

namespace {

// The moment of the header's date line: SOURCE_DATE_EPOCH (seconds, UTC) when set, else now.
VueExportOptions vueExportOptions(const Arguments &args)
{
    VueExportOptions options;
    options.objectName = args.value(QStringLiteral("--name")).value_or(QString());
    options.author = args.value(QStringLiteral("--author")).value_or(QString());
    options.eMail = args.value(QStringLiteral("--email")).value_or(QString());
    // Written as the bytes given, whatever their encoding.
    options.objectNameBytes = args.rawValue(QStringLiteral("--name"));
    options.authorBytes = args.rawValue(QStringLiteral("--author"));
    options.eMailBytes = args.rawValue(QStringLiteral("--email"));
    if (const auto decimals = scriptDecimals(args))
        options.decimals = *decimals;
    options.jointsOnce = args.has(QStringLiteral("--joints-once"));
    options.writtenAt = vueWritingMoment();
    return options;
}

int convert(const Arguments &args)
{
    args.expectPositional(2);
    const QString in = args.positional()[0];
    const QString out = args.positional()[1];
    const OutputFormat to = chooseOutputFormat(out, args);
    const VueExportOptions vueOptions
        = to == OutputFormat::Vue ? vueExportOptions(args) : VueExportOptions();
    if (to != OutputFormat::Vue && args.has(QStringLiteral("--joints-once")))
        throw UsageError("--joints-once applies to VUE output only");

    // Everything is read and checked before the output is touched. A native input is read vertex
    // by vertex: a file as often as needed, a pipe held while it is short (up to the reader's
    // limit for a script, which needs the count in its header), else written as it comes.
    const InputFormat format = chooseInputFormat(in, args);
    const VueImportOptions importOptions = vueImportOptions(args, format);
    if (auto input = openNativeInput(
            in, format, to == OutputFormat::Vue ? NativeFileSizeLimit : PipeHeldBytes)) {
        if (to == OutputFormat::Vue)
            input->requireCount();
        if (input->isCounted())
            warnWhenDamaged(*input);
        checkOutputMayBeWritten(out, args);
        if (to == OutputFormat::Vue)
            checkVueScriptSize(*input, vueOptions, args);
        SaveFile file(out, SaveFile::Dash::IsStandardOutput);
        if (to == OutputFormat::Vue)
            writeVueFile(*input, file, vueOptions);
        else
            writeNativeFile(*input, file);
        if (!input->isCounted())
            warnOfDamageSeen(*input);
    } else {
        PathDocument document;
        readDocument(document, in, format, importOptions);
        checkOutputMayBeWritten(out, args);
        if (to == OutputFormat::Vue)
            checkVueScriptSize(document, vueOptions, args);
        writeDocument(document, out, to, vueOptions);
    }
    // A name the game cannot read back is still written as given: scripts rely on that.
    if (to == OutputFormat::Vue) {
        const QByteArray name = vueObjectNameBytes(vueOptions);
        const QString problems = vueObjectNameProblems(name);
        if (!problems.isEmpty())
            warn(QDir::toNativeSeparators(out)
                 + QStringLiteral(": object name \"%1\": %2 (written as given%3)")
                       .arg(QString::fromLocal8Bit(name), problems,
                            args.has(QStringLiteral("--name")) ? QString()
                                                               : QStringLiteral("; see --name")));
    }
    return 0;
}

const Registrar
    registrar({QStringLiteral("convert"),
               QStringLiteral("convert IN OUT [--from knr|old|vue] [--object NAME] "
                              "[--keep-orientation] [--fold] [--to knr|vue] "
                              "[--name NAME] [--decimals N] [--author TEXT] "
                              "[--email TEXT] [--joints-once] [--force] [--force-size]"),
               {FromOption,
                ObjectOption,
                KeepOrientationOption,
                FoldOption,
                {QStringLiteral("--to"), 1},
                {QStringLiteral("--name"), 1},
                DecimalsOption,
                {QStringLiteral("--author"), 1},
                {QStringLiteral("--email"), 1},
                {QStringLiteral("--joints-once"), 0},
                {QStringLiteral("--force"), 0},
                ForceSizeOption},
               false,
               convert});

} // namespace

} // namespace kinora::cli
