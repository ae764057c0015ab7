#include "cli/CliDocuments.h"
#include "document/PathDocument.h"

namespace kinora::cli {

namespace {

std::string DumpJson(const PathDocument &document)
{
    std::string out = "{\"SelectedIndex\": " + std::to_string(document.SelectedIndex)
                      + ", \"vertices\": [";
    bool first = true;
    for (const TVUEVertex &v : document.VertexList()) {
        out += first ? "\n  " : ",\n  ";
        first = false;
        out += "{\"X\": " + JsonNumber(v.X) + ", \"Y\": " + JsonNumber(v.Y)
               + ", \"Z\": " + JsonNumber(v.Z) + ", \"Pitch\": " + JsonNumber(v.Pitch)
               + ", \"Yaw\": " + JsonNumber(v.Yaw) + ", \"Roll\": " + JsonNumber(v.Roll)
               + ", \"Scale\": " + JsonNumber(v.Scale) + ", \"Steps\": " + std::to_string(v.Steps)
               + ", \"Gradiated\": " + (v.Gradiated ? "true" : "false")
               + ", \"IsBezier\": " + (v.IsBezier ? "true" : "false")
               + ", \"BezierMagnitude\": " + JsonNumber(v.BezierMagnitude) + "}";
    }
    out += first ? "]}\n" : "\n]}\n";
    return out;
}

int Dump(const Arguments &args)
{
    args.expectPositional(1);
    const QString path = args.positional()[0];
    PathDocument document;
    ReadDocument(document, path, ChooseInputFormat(path, args));
    Print(DumpJson(document));
    return 0;
}

const Registrar registrar({QStringLiteral("dump"), QStringLiteral("dump FILE [--from knr|old|vue]"),
                           {FromOption}, false, Dump});

} // namespace

} // namespace kinora::cli
