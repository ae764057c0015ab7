// kinora-cli objects: the objects a VUE script moves, each with its number of frames.
#include "cli/CliDocuments.h"
#include "common/TextLineReader.h"
#include "exchange/VueImport.h"
#include "level/GobArchive.h"

namespace kinora::cli {

namespace {

int objects(const Arguments &args)
{
    args.expectPositional(1);
    const QString path = args.positional()[0];
    // The script may be an entry of a GOB archive ("ARCHIVE.GOB/ENTRY").
    const QByteArray bytes = readGameFileBytes(path);
    const std::string_view text(bytes.constData(), std::size_t(bytes.size()));
    std::vector<VueObject> found;
    try {
        found = vueScriptObjects(text);
    } catch (const TextLineError &e) {
        throw lineErrorOfFile(path, text, e);
    }
    std::string out;
    for (const VueObject &o : found)
        out += o.name.toStdString() + '\t' + std::to_string(o.frames) + '\n';
    print(out);
    return 0;
}

const Registrar
    registrar({QStringLiteral("objects"),
               QStringLiteral("objects FILE.vue"),
               {},
               false,
               objects,
               QStringLiteral("Lists the objects a VUE script moves, each with its number of "
                              "frames."),
               {QStringLiteral("objects MOVIE.VUE")}});

} // namespace

} // namespace kinora::cli
