#include "cli/CliDocuments.h"
#include "document/PathDocument.h"

#include <optional>
#include <string>

namespace kinora::cli {

namespace {

std::string vertexJson(const PathVertex &v)
{
    return "{\"X\": " + jsonNumber(v.x) + ", \"Y\": " + jsonNumber(v.y)
        + ", \"Z\": " + jsonNumber(v.z) + ", \"Pitch\": " + jsonNumber(v.pitch)
        + ", \"Yaw\": " + jsonNumber(v.yaw) + ", \"Roll\": " + jsonNumber(v.roll) + ", \"Scale\": "
        + jsonNumber(v.scale) + ", \"Steps\": " + std::to_string(v.steps) + ", \"Gradiated\": "
        + (v.gradiated ? "true" : "false") + ", \"IsBezier\": " + (v.isBezier ? "true" : "false")
        + ", \"BezierMagnitude\": " + jsonNumber(v.bezierMagnitude) + "}";
}

// Printed vertex by vertex: the text of a long path never waits in memory as a whole. The
// selected index comes first when it is known before the vertices (the last one's), else after
// them (an input read as it comes).
void printDumpJson(VertexSequence &vertices, std::optional<std::int64_t> selectedIndex)
{
    StreamedOutput out;
    out.append(selectedIndex
                   ? "{\"SelectedIndex\": " + std::to_string(*selectedIndex) + ", \"vertices\": ["
                   : std::string("{\"vertices\": ["));
    std::int64_t count = 0;
    std::string line;
    PathVertex v;
    vertices.rewind();
    while (vertices.next(v)) {
        line = count == 0 ? "\n  " : ",\n  ";
        line += vertexJson(v);
        out.append(line);
        ++count;
    }
    out.append(std::string_view(count == 0 ? "]" : "\n]"));
    out.append(selectedIndex ? std::string("}\n")
                             : ", \"SelectedIndex\": " + std::to_string(count - 1) + "}\n");
    out.flush();
}

int dump(const Arguments &args)
{
    args.expectPositional(1);
    const QString path = args.positional()[0];
    const InputFormat format = chooseInputFormat(path, args);
    const VueImportOptions vueOptions = vueImportOptions(args, format);
    if (auto input = openNativeInput(path, format, PipeHeldBytes)) {
        if (!input->isCounted()) {
            printDumpJson(*input, std::nullopt);
            warnOfDamageSeen(*input);
            return 0;
        }
        warnWhenDamaged(*input);
        printDumpJson(*input, input->count() - 1);
        return 0;
    }
    PathDocument document;
    readDocument(document, path, format, vueOptions);
    VertexListSequence vertices(document.vertexList());
    printDumpJson(vertices, document.selectedIndex);
    return 0;
}

const Registrar registrar(
    {QStringLiteral("dump"),
     QStringLiteral("dump FILE [--from knr|old|vue] [--object NAME] [--keep-orientation] [--fold]"),
     {FromOption, ObjectOption, KeepOrientationOption, FoldOption},
     false,
     dump});

} // namespace

} // namespace kinora::cli
