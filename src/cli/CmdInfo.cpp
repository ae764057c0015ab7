#include "cli/CliDocuments.h"
#include "editing/PathInformation.h"

#include <algorithm>

namespace kinora::cli {

namespace {

// The information dialog's texts: the summary, then per leg its list line and the eight value
// panels, separated by tabs. Printed leg by leg: the text of a long path never waits in memory
// as a whole. The summary's total is added up in a pass of its own before.
void printInfo(VertexSequence &vertices)
{
    StreamedOutput out;
    out.append(
        informationSummary(totalDistance(vertices), std::max<std::int64_t>(vertices.count() - 1, 0))
        + QLatin1Char('\n'));
    QString line;
    forEachLeg(vertices,
               [&](std::int64_t leg, const PathVertex &a, const PathVertex &b, const PathVertex *) {
                   line = legLine(leg);
                   for (const QString &value : legValues(a, b))
                       line += QLatin1Char('\t') + value;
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
    printInfo(input.vertices());
    return 0;
}

const Registrar registrar({QStringLiteral("info"),
                           QStringLiteral("info FILE [--from knr|old|vue]"),
                           {FromOption},
                           false,
                           info});

} // namespace

} // namespace kinora::cli
