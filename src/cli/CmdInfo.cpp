#include "cli/CliDocuments.h"
#include "editing/PathInformation.h"

namespace kinora::cli {

namespace {

// The information dialog's texts: the summary, then per leg its list line and the eight value
// panels, separated by tabs.
QString InfoText(const PathDocument &document)
{
    QString out = InformationSummary(document) + QLatin1Char('\n');
    const auto &list = document.VertexList();
    for (std::size_t k = 1; k < list.size(); ++k) {
        out += LegLine(static_cast<int>(k));
        for (const QString &value : LegValues(list[k - 1], list[k]))
            out += QLatin1Char('\t') + value;
        out += QLatin1Char('\n');
    }
    return out;
}

int Info(const Arguments &args)
{
    args.expectPositional(1);
    const QString path = args.positional()[0];
    PathDocument document;
    ReadDocument(document, path, ChooseInputFormat(path, args));
    Print(InfoText(document));
    return 0;
}

const Registrar registrar({QStringLiteral("info"),
                           QStringLiteral("info FILE [--from knr|old|vue]"),
                           {FromOption},
                           false,
                           Info});

} // namespace

} // namespace kinora::cli
