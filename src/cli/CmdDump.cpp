#include "cli/CliDocuments.h"
#include "document/PathDocument.h"

namespace kinora::cli {

namespace {

std::string dumpJson(const PathDocument &document)
{
    std::string out
        = "{\"SelectedIndex\": " + std::to_string(document.selectedIndex) + ", \"vertices\": [";
    bool first = true;
    for (const PathVertex &v : document.vertexList()) {
        out += first ? "\n  " : ",\n  ";
        first = false;
        out += "{\"X\": " + jsonNumber(v.x) + ", \"Y\": " + jsonNumber(v.y)
            + ", \"Z\": " + jsonNumber(v.z) + ", \"Pitch\": " + jsonNumber(v.pitch)
            + ", \"Yaw\": " + jsonNumber(v.yaw) + ", \"Roll\": " + jsonNumber(v.roll)
            + ", \"Scale\": " + jsonNumber(v.scale) + ", \"Steps\": " + std::to_string(v.steps)
            + ", \"Gradiated\": " + (v.gradiated ? "true" : "false")
            + ", \"IsBezier\": " + (v.isBezier ? "true" : "false")
            + ", \"BezierMagnitude\": " + jsonNumber(v.bezierMagnitude) + "}";
    }
    out += first ? "]}\n" : "\n]}\n";
    return out;
}

int dump(const Arguments &args)
{
    args.expectPositional(1);
    const QString path = args.positional()[0];
    PathDocument document;
    readDocument(document, path, chooseInputFormat(path, args));
    print(dumpJson(document));
    return 0;
}

const Registrar registrar({QStringLiteral("dump"),
                           QStringLiteral("dump FILE [--from knr|old|vue]"),
                           {FromOption},
                           false,
                           dump});

} // namespace

} // namespace kinora::cli
