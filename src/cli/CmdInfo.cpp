#include "cli/CliDocuments.h"
#include "editing/PathInformation.h"

namespace kinora::cli {

namespace {

// The information dialog's texts: the summary, then per leg its list line and the eight value
// panels, separated by tabs. Printed leg by leg: the text of a long path never waits in memory
// as a whole.
void printInfo(const PathDocument &document)
{
    StreamedOutput out;
    out.append(informationSummary(document) + QLatin1Char('\n'));
    const auto &list = document.vertexList();
    QString line;
    for (std::size_t k = 1; k < list.size(); ++k) {
        line = legLine(static_cast<int>(k));
        for (const QString &value : legValues(list[k - 1], list[k]))
            line += QLatin1Char('\t') + value;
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
    printInfo(document);
    return 0;
}

const Registrar registrar({QStringLiteral("info"),
                           QStringLiteral("info FILE [--from knr|old|vue]"),
                           {FromOption},
                           false,
                           info,
                           QStringLiteral("Prints the path's information as the Path "
                                          "Information window shows it: the summary line, "
                                          "then one line for each leg."),
                           {QStringLiteral("info door.knr")}});

} // namespace

} // namespace kinora::cli
