#include "cli/CliDocuments.h"
#include "document/PathDocument.h"
#include "document/PathJson.h"

namespace kinora::cli {

namespace {

// Printed vertex by vertex: the text of a long path never waits in memory as a whole.
void printDumpJson(const PathDocument &document)
{
    StreamedOutput out;
    std::string text;
    appendPathJsonStart(text, document.selectedIndex);
    out.append(std::string_view(text));
    bool first = true;
    for (const PathVertex &v : document.vertexList()) {
        text.clear();
        appendPathJsonVertex(text, v, first);
        first = false;
        out.append(std::string_view(text));
    }
    text.clear();
    appendPathJsonEnd(text, first);
    out.append(std::string_view(text));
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
     dump});

} // namespace

} // namespace kinora::cli
