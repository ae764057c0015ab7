#include "cli/CliDocuments.h"
#include "cli/CliFrames.h"
#include "editing/PathInformation.h"
#include "editing/PathRetime.h"

namespace kinora::cli {

namespace {

// The information dialog's texts: the summary, then per leg its list line and the eight value
// panels, separated by tabs. Printed leg by leg: the text of a long path never waits in memory
// as a whole. With timing, each leg line goes on with the frames and seconds the leg takes, its
// length along the curve and its speed at that rate.
void printInfo(const PathDocument &document, const std::optional<FrameRate> &timing,
               FrameOptions frames)
{
    StreamedOutput out;
    out.append(informationSummary(document) + QLatin1Char('\n'));
    const auto &list = document.vertexList();
    QString line;
    for (std::size_t k = 1; k < list.size(); ++k) {
        line = legLine(static_cast<int>(k));
        for (const QString &value : legValues(list[k - 1], list[k]))
            line += QLatin1Char('\t') + value;
        if (timing) {
            const int leg = static_cast<int>(k);
            for (const QString &value : legTiming(document, leg, *timing, frames))
                line += QLatin1Char('\t') + value;
            for (const QString &value : legMotion(document, leg, *timing))
                line += QLatin1Char('\t') + value;
        }
        line += QLatin1Char('\n');
        out.append(line);
    }
    out.flush();
}

int info(const Arguments &args)
{
    args.expectPositional(1);
    const QString path = args.positional()[0];
    PathDocument document;
    readDocument(document, path, chooseInputFormat(path, args));
    const bool timing = args.has(QStringLiteral("--timing"));
    if (!timing && (args.has(RateOption.first) || args.has(JointsOnceOption.first)))
        throw UsageError("--rate and --joints-once apply with --timing only");
    printInfo(document, timing ? std::optional<FrameRate>(frameRateOption(args)) : std::nullopt,
              frameOptions(args));
    return 0;
}

const Registrar
    registrar({QStringLiteral("info"),
               QStringLiteral("info FILE [--from knr|old|vue] [--timing] "
                              "[--rate FPS] [--joints-once]"),
               {FromOption, {QStringLiteral("--timing"), 0}, RateOption, JointsOnceOption},
               false,
               info});

} // namespace

} // namespace kinora::cli
