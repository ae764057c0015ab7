#include "cli/CliDocuments.h"
#include "cli/CliFrames.h"
#include "common/Error.h"
#include "common/NumberText.h"
#include "common/Strings.h"
#include "document/NativeFile.h"
#include "exchange/VueWriter.h"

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

    // Everything is read and checked before the output is touched.
    PathDocument document;
    const InputFormat format = chooseInputFormat(in, args);
    readDocument(document, in, format, vueImportOptions(args, format));
    checkOutputMayBeWritten(out, args);
    if (to == OutputFormat::Vue)
        checkVueScriptSize(document, vueOptions, args);

    writeDocument(document, out, to, vueOptions);
    if (to == OutputFormat::Vue)
        for (const QString &field : fieldsBeyondAscii(vueOptions))
            warn(QStringLiteral("the ") + field
                 + QStringLiteral(" holds characters outside ASCII, written as UTF-8: the game "
                                  "reads 8-bit text and may show them otherwise"));
    return 0;
}

const Registrar registrar(
    {QStringLiteral("convert"),
     QStringLiteral("convert IN OUT [--from knr|old|vue] [--object NAME] "
                    "[--keep-orientation] [--fold] [--to knr|vue] "
                    "[--name NAME] [--decimals N] [--author TEXT] "
                    "[--email TEXT] [--joints-once] [--force] [--force-size]"),
     {FromOption,
      ObjectOption,
      KeepOrientationOption,
      FoldOption,
      {QStringLiteral("--to"), 1,
       QStringLiteral("write a path (knr) or a VUE script (vue); by default .vue is a "
                      "script and anything else a path")},
      {QStringLiteral("--name"), 1,
       QStringLiteral("the object name the script moves (default none)")},
      DecimalsOption,
      {QStringLiteral("--author"), 1, QStringLiteral("the author named in the script's header")},
      {QStringLiteral("--email"), 1,
       QStringLiteral("the e-mail address named in the script's header")},
      JointsOnceOption,
      {QStringLiteral("--force"), 0, QStringLiteral("replace OUT if it exists")},
      ForceSizeOption},
     false,
     convert,
     QStringLiteral("Converts a path or a VUE script: exports a path as the VUE "
                    "script the editor's export writes, imports a script as a path, "
                    "or writes a path again. OUT is written whole or not at all."),
     {QStringLiteral("convert door.knr door.vue --name door --author \"A. Builder\""),
      QStringLiteral("convert MOVIE.VUE cam.knr --object cam --fold")}});

} // namespace

} // namespace kinora::cli
