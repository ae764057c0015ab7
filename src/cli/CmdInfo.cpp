#include "cli/CliDocuments.h"
#include "cli/CliFrames.h"
#include "editing/PathInformation.h"
#include "editing/PathRetime.h"

#include <algorithm>
#include <optional>

namespace kinora::cli {

namespace {

// The information dialog's texts: the summary, then per leg its list line and the eight value
// panels, separated by tabs. Printed leg by leg: the text of a long path never waits in memory
// as a whole (the summary's total is added up in a pass of its own before). With timing, each leg
// line goes on with the frames and seconds the leg takes, its length along the curve and its
// speed at that rate.
void printInfo(VertexSequence &vertices, const std::optional<FrameRate> &timing,
               FrameOptions frames)
{
    StreamedOutput out;
    out.append(
        informationSummary(totalDistance(vertices), std::max<std::int64_t>(vertices.count() - 1, 0))
        + QLatin1Char('\n'));
    QString line;
    forEachLeg(
        vertices,
        [&](std::int64_t leg, const PathVertex &a, const PathVertex &b, const PathVertex *after) {
            line = legLine(leg);
            for (const QString &value : legValues(a, b))
                line += QLatin1Char('\t') + value;
            if (timing) {
                for (const QString &value : legTiming(a, b, after, *timing, frames))
                    line += QLatin1Char('\t') + value;
                for (const QString &value : legMotion(a, b, *timing))
                    line += QLatin1Char('\t') + value;
            }
            line += QLatin1Char('\n');
            out.append(line);
        });
    out.flush();
}

int info(const Arguments &args)
{
    args.expectPositional(1);
    const QString path = args.positional()[0];
    InputVertices input(path, chooseInputFormat(path, args));
    const bool timing = args.has(QStringLiteral("--timing"));
    if (!timing && (args.has(RateOption.first) || args.has(JointsOnceOption.first)))
        throw UsageError("--rate and --joints-once apply with --timing only");
    printInfo(input.vertices(),
              timing ? std::optional<FrameRate>(frameRateOption(args)) : std::nullopt,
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
