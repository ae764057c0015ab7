// kinora-cli objects: the objects a VUE script or a scene file moves, each with its number of
// frames.
#include "cli/CliDocuments.h"
#include "common/TextLineReader.h"
#include "document/FrameSampler.h"
#include "document/SceneFile.h"
#include "exchange/VueImport.h"
#include "level/GobArchive.h"

namespace kinora::cli {

namespace {

int objects(const Arguments &args)
{
    args.expectPositional(1);
    const QString path = args.positional()[0];
    if (path.endsWith(QLatin1String(".kns"), Qt::CaseInsensitive)) {
        // The frames each object's export writes.
        const SceneDocument scene = readSceneFile(path);
        std::string out;
        for (const SceneObject &o : scene.objects)
            out += o.name.toStdString() + '\t'
                + std::to_string(FrameSampler(o.vertices, FrameOptions {o.jointsOnce}).frameCount())
                + '\n';
        print(out);
        return 0;
    }
    // The script may be an entry of a GOB archive ("ARCHIVE.GOB/ENTRY").
    const std::unique_ptr<TextPieces> text = openGameScript(path);
    std::vector<VueObject> found;
    try {
        found = vueScriptObjects(*text);
    } catch (const TextLineError &e) {
        throw lineErrorOfFile(path, *text, e);
    }
    std::string out;
    for (const VueObject &o : found)
        out += o.name.toStdString() + '\t' + std::to_string(o.frames) + '\n';
    print(out);
    return 0;
}

const Registrar registrar(
    {QStringLiteral("objects"), QStringLiteral("objects FILE.vue|FILE.kns"), {}, false, objects});

} // namespace

} // namespace kinora::cli
