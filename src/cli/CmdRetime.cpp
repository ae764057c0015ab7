// kinora-cli retime: sets each leg's Steps so that the object moves at one speed or the path
// lasts a given time.
#include "cli/CliDocuments.h"
#include "cli/CliFrames.h"
#include "cli/CliVertexSets.h"
#include "common/Error.h"
#include "common/Strings.h"
#include "editing/PathRetime.h"

namespace kinora::cli {

namespace {

// These two stand before the registrar because objects of one source file are initialised in the
// order they are written, and the registrar's option list is built from them at program start.
const QString SpeedOption = QStringLiteral("--speed");
const QString DurationOption = QStringLiteral("--duration");

double positiveNumber(const QString &option, const QString &text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok); // "C" number format, whatever the locale
    // Written as !(value > 0.0) so that a NaN, for which every comparison is false, is refused
    // together with zero and negative numbers. Infinity is greater than zero and needs the
    // isfinite test.
    if (!ok || !(value > 0.0) || !std::isfinite(value))
        throw UsageError(option.toStdString() + " takes a positive number, not "
                         + quotedWord(text.toStdString()));
    return value;
}

int retime(const Arguments &args)
{
    args.expectPositional(2);
    const QString in = args.positional()[0];
    const QString out = args.positional()[1];
    // The two answers are equal when both options are given or neither is, so this one test
    // refuses both cases. After it, the else branch below can take --duration as given and read
    // its first value.
    if (args.has(SpeedOption) == args.has(DurationOption))
        throw UsageError("give exactly one of --speed and --duration");
    RetimeTarget target;
    if (args.has(SpeedOption)) {
        target.kind = RetimeTarget::Kind::Speed;
        target.value = positiveNumber(SpeedOption, args.values(SpeedOption).front());
    } else {
        target.kind = RetimeTarget::Kind::Duration;
        target.value = positiveNumber(DurationOption, args.values(DurationOption).front());
    }
    target.rate = frameRateOption(args);
    target.frames = frameOptions(args);
    const OutputFormat to = chooseOutputFormat(out, args);
    VueExportOptions vueOptions;
    // The moment of writing is set only for a VUE output; for other formats the options stay as
    // they were created.
    if (to == OutputFormat::Vue)
        vueOptions.writtenAt = vueWritingMoment();

    // Everything is read, retimed and checked before the output is touched.
    PathDocument document;
    const InputFormat format = chooseInputFormat(in, args);
    readDocument(document, in, format, vueImportOptions(args, format));
    // The list is resolved against the document, so this has to wait until it is read and come
    // before the retiming that uses it.
    target.vertices = selectedVertices(args, document);
    retimePath(document, target);
    checkOutputMayBeWritten(out, args);
    // Checked on the retimed document, since that is the one to be written and its Steps may
    // differ from those read.
    if (to == OutputFormat::Vue)
        checkVueScriptSize(document, vueOptions, args);
    writeDocument(document, out, to, vueOptions);
    return 0;
}

const Registrar registrar({QStringLiteral("retime"),
                           QStringLiteral("retime IN OUT (--speed UNITS_PER_SECOND | "
                                          "--duration SECONDS) [--rate FRAME_RATE] "
                                          "[--selection-only LIST] [--joints-once] "
                                          "[--from knr|old|vue] [--force] [--force-size]"),
                           {FromOption,
                            {SpeedOption, 1},
                            {DurationOption, 1},
                            RateOption,
                            JointsOnceOption,
                            SelectionOnlyOption,
                            {QStringLiteral("--force"), 0},
                            ForceSizeOption},
                           false,
                           retime});

} // namespace

} // namespace kinora::cli
