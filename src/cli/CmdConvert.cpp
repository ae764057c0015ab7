#include "cli/CliDocuments.h"
#include "common/Error.h"
#include "document/NativeFile.h"

namespace kinora::cli {

namespace {

int Convert(const Arguments &args)
{
    args.expectPositional(2);
    const QString in = args.positional()[0];
    const QString out = args.positional()[1];
    const OutputFormat to = ChooseOutputFormat(out, args);

    // Everything is read and checked before the output is touched.
    PathDocument document;
    ReadDocument(document, in, ChooseInputFormat(in, args));
    CheckOutputMayBeWritten(out, args);

    switch (to) {
    case OutputFormat::Native:
        WriteNativeFile(document, out);
        break;
    case OutputFormat::Vue:
        throw Error("writing VUE scripts is not available in this build");
    }
    return 0;
}

const Registrar registrar({QStringLiteral("convert"),
                           QStringLiteral("convert IN OUT [--from knr|old|vue] [--to knr|vue] "
                                          "[--name NAME] [--decimals N] [--author TEXT] "
                                          "[--email TEXT] [--force]"),
                           {FromOption,
                            {QStringLiteral("--to"), 1},
                            {QStringLiteral("--name"), 1},
                            {QStringLiteral("--decimals"), 1},
                            {QStringLiteral("--author"), 1},
                            {QStringLiteral("--email"), 1},
                            {QStringLiteral("--force"), 0}},
                           false,
                           Convert});

} // namespace

} // namespace kinora::cli
