/*
 * Prints a path as one JSON object, taking it in one of two ways. A native input goes vertex by
 * vertex from its reader to printDumpJson, while other input is first read into a PathDocument
 * whose vertex list is walked by the same function. The two ways differ in when the selected index
 * is known, and that decides whether it stands before or after the vertices.
 */
#include "cli/CliDocuments.h"
#include "document/PathDocument.h"
#include "document/PathJson.h"

#include <cstdint>
#include <optional>
#include <string>

namespace kinora::cli {

namespace {

// Printed vertex by vertex: the text of a long path never waits in memory as a whole. The
// selected index comes first when it is known before the vertices (the last one's), else after
// them (an input read as it comes).
void printDumpJson(VertexSequence &vertices, std::optional<std::int64_t> selectedIndex)
{
    StreamedOutput out;
    std::string text;
    if (selectedIndex)
        appendPathJsonStart(text, *selectedIndex);
    else
        text = "{\"vertices\": [";
    out.append(std::string_view(text));
    std::int64_t count = 0;
    PathVertex v;
    vertices.rewind();
    while (vertices.next(v)) {
        text.clear();
        // count is raised only after this call, so the flag is true for the first vertex alone.
        appendPathJsonVertex(text, v, count == 0);
        ++count;
        out.append(std::string_view(text));
    }
    text.clear();
    // Without a given index the last vertex counts as selected: three vertices end with 2, and an
    // empty path ends with -1 and its bracket closed on the same line.
    if (selectedIndex)
        appendPathJsonEnd(text, count == 0);
    else
        text = std::string(count == 0 ? "]" : "\n]")
            + ", \"SelectedIndex\": " + std::to_string(count - 1) + "}\n";
    out.append(std::string_view(text));
    out.flush();
}

int dump(const Arguments &args)
{
    args.expectPositional(1);
    const QString path = args.positional()[0];
    const InputFormat format = chooseInputFormat(path, args);
    const VueImportOptions vueOptions = vueImportOptions(args, format);
    if (auto input = openNativeInput(path, format, PipeHeldBytes)) {
        // An uncounted input reveals its length only at its end, so both the index and the damage
        // warning have to wait until printing has read it through.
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
    const std::int32_t current = readDocument(document, path, format, vueOptions);
    VertexListSequence vertices(document.vertexList());
    printDumpJson(vertices, current);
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
