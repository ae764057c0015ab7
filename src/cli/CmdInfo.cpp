#include "cli/CliDocuments.h"
#include "editing/PathInformation.h"

namespace kinora::cli {

namespace {

// The information dialog's texts: the summary, then per leg its list line and the eight value
// panels, separated by tabs.
QString infoText(const PathDocument &document)
{
    QString out = informationSummary(document) + QLatin1Char('\n');
    const auto &list = document.vertexList();
    for (std::size_t k = 1; k < list.size(); ++k) {
        out += legLine(static_cast<int>(k));
        for (const QString &value : legValues(list[k - 1], list[k]))
            out += QLatin1Char('\t') + value;
        out += QLatin1Char('\n');
    }
    return out;
}

int info(const Arguments &args)
{
    args.expectPositional(1);
    const QString path = args.positional()[0];
    PathDocument document;
    readDocument(document, path, chooseInputFormat(path, args));
    print(infoText(document));
    return 0;
}

const Registrar registrar({QStringLiteral("info"),
                           QStringLiteral("info FILE [--from knr|old|vue]"),
                           {FromOption},
                           false,
                           info});

} // namespace

} // namespace kinora::cli
