#include "cli/CliDocuments.h"
#include "document/PathDocument.h"

namespace kinora::cli {

namespace {

// Printed vertex by vertex: the text of a long path never waits in memory as a whole.
void printDumpJson(const PathDocument &document)
{
    StreamedOutput out;
    out.append("{\"SelectedIndex\": " + std::to_string(document.selectedIndex)
               + ", \"vertices\": [");
    bool first = true;
    std::string line;
    for (const PathVertex &v : document.vertexList()) {
        line = first ? "\n  " : ",\n  ";
        first = false;
        line += "{\"X\": " + jsonNumber(v.x) + ", \"Y\": " + jsonNumber(v.y)
            + ", \"Z\": " + jsonNumber(v.z) + ", \"Pitch\": " + jsonNumber(v.pitch)
            + ", \"Yaw\": " + jsonNumber(v.yaw) + ", \"Roll\": " + jsonNumber(v.roll)
            + ", \"Scale\": " + jsonNumber(v.scale) + ", \"Steps\": " + std::to_string(v.steps)
            + ", \"Gradiated\": " + (v.gradiated ? "true" : "false")
            + ", \"IsBezier\": " + (v.isBezier ? "true" : "false")
            + ", \"BezierMagnitude\": " + jsonNumber(v.bezierMagnitude) + "}";
        out.append(line);
    }
    out.append(std::string_view(first ? "]}\n" : "\n]}\n"));
    out.flush();
}

int dump(const Arguments &args)
{
    args.expectPositional(1);
    const QString path = args.positional()[0];
    PathDocument document;
    const InputFormat format = chooseInputFormat(path, args);
    readDocument(document, path, format, vueImportOptions(args, format));
    printDumpJson(document);
    return 0;
}

const Registrar registrar(
    {QStringLiteral("dump"),
     QStringLiteral("dump FILE [--from knr|old|vue] [--object NAME] [--keep-orientation] [--fold]"),
     {FromOption, ObjectOption, KeepOrientationOption, FoldOption},
     false,
     dump,
     QStringLiteral("Prints the path read from FILE as JSON: the selected vertex and every "
                    "vertex with its position, angles, scale and leg."),
     {QStringLiteral("dump door.knr")}});

} // namespace

} // namespace kinora::cli
