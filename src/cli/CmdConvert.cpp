#include "cli/CliDocuments.h"
#include "cli/CliFrames.h"
#include "common/Error.h"
#include "common/NumberText.h"
#include "common/SaveFile.h"
#include "common/Strings.h"
#include "common/TextLineReader.h"
#include "document/NativeFile.h"
#include "document/SceneFile.h"
#include "exchange/SceneVue.h"
#include "exchange/VueObjectName.h"
#include "exchange/VueWriter.h"
#include "level/GobArchive.h"

#include <QDir>

#include <optional>

namespace kinora::cli {

namespace {

// The moment of the header's date line: SOURCE_DATE_EPOCH (seconds, UTC) when set, else now.
VueExportOptions vueExportOptions(const Arguments &args)
{
    VueExportOptions options;
    // Name, author and e-mail are each passed twice, as decoded text here and as raw bytes below.
    // Without the option the text is an empty string.
    options.objectName = args.value(QStringLiteral("--name")).value_or(QString());
    options.author = args.value(QStringLiteral("--author")).value_or(QString());
    options.eMail = args.value(QStringLiteral("--email")).value_or(QString());
    // Written as the bytes given, whatever their encoding.
    options.objectNameBytes = args.rawValue(QStringLiteral("--name"));
    options.authorBytes = args.rawValue(QStringLiteral("--author"));
    options.eMailBytes = args.rawValue(QStringLiteral("--email"));
    if (const auto decimals = scriptDecimals(args))
        options.decimals = *decimals;
    options.jointsOnce = args.has(QStringLiteral("--joints-once"));
    options.writtenAt = vueWritingMoment();
    return options;
}

// A script converted to a native file is written as it is read, so that it is never held whole:
// into the new file beside OUT, which takes OUT's place only once all of the script has been read
// and checked; a failure to write is told only then, after any fault of the script. False, with
// nothing done, where that cannot be: standard output, a device or FIFO, an OUT that may not be
// replaced or cannot be opened (the script is then read whole first, as for any other output,
// and the same message comes after it).
bool convertScriptAsRead(const QString &in, const QString &out, const VueImportOptions &options,
                         const Arguments &args)
{
    if (!SaveFile::isSavedAtomically(out, SaveFile::Dash::IsStandardOutput))
        return false;
    std::optional<SaveFile> file;
    try {
        checkOutputMayBeWritten(out, args);
        file.emplace(out, SaveFile::Dash::IsStandardOutput);
    } catch (const Error &) {
        return false;
    }
    NativeRecordWriter writer(*file);
    readVueInput(in, options, [&](std::vector<PathVertex> &vertices) { writer.take(vertices); });
    writer.finish();
    file->commit();
    return true;
}

const QString SceneFormat = QStringLiteral("kns");

// A scene file by --from/--to kns, else by the extension .kns.
bool isScene(const QString &path, const QString &option, const Arguments &args)
{
    if (const auto format = args.value(option))
        return *format == SceneFormat;
    return path.endsWith(QLatin1String(".kns"), Qt::CaseInsensitive);
}

// The scene a file holds: a scene file, every object of a VUE script (or the one --object
// names), or a path as a scene of one object named --name.
SceneDocument readScene(const QString &path, const Arguments &args)
{
    if (isScene(path, QStringLiteral("--from"), args)) {
        if (args.has(KeepOrientationOption.name) || args.has(FoldOption.name))
            throw UsageError("--keep-orientation and --fold apply to VUE scripts only");
        return readSceneFile(path);
    }
    const InputFormat format = chooseInputFormat(path, args);
    const VueImportOptions options = vueImportOptions(args, format);
    if (format == InputFormat::Vue && options.object.isNull()) {
        const QByteArray bytes = readGameFileBytes(path);
        const std::string_view text(bytes.constData(), std::size_t(bytes.size()));
        try {
            return readVueScene(text, options);
        } catch (const TextLineError &e) {
            throw lineErrorOfFile(path, text, e);
        }
    }
    PathDocument document;
    readDocument(document, path, format, options);
    SceneObject object;
    object.name = format == InputFormat::Vue
        ? QString::fromLatin1(options.object)
        : args.value(QStringLiteral("--name")).value_or(QString());
    object.vertices = document.vertexList();
    SceneDocument scene;
    scene.objects.push_back(std::move(object));
    return scene;
}

// The one object of a scene that a single path is written from: the one --object names, or the
// scene's only object.
const SceneObject &chosenObject(const SceneDocument &scene, const Arguments &args)
{
    if (const auto name = args.value(ObjectOption.name)) {
        for (const SceneObject &o : scene.objects)
            if (o.name.compare(*name, Qt::CaseInsensitive) == 0)
                return o;
        throw Error("the scene has no object " + quotedWord(name->toStdString()));
    }
    if (scene.objects.size() != 1)
        throw UsageError("a scene of " + std::to_string(scene.objects.size())
                         + " objects makes one path only with --object NAME");
    return scene.objects.front();
}

// Conversions from or to a scene file.
int convertScene(const Arguments &args, const QString &in, const QString &out)
{
    if (args.has(QStringLiteral("--joints-once")) || args.has(DecimalsOption.name)
        || args.has(QStringLiteral("--author")) || args.has(QStringLiteral("--email"))) {
        if (!isScene(out, QStringLiteral("--to"), args)
            && chooseOutputFormat(out, args) != OutputFormat::Vue)
            throw UsageError("--decimals, --author, --email and --joints-once apply to VUE and "
                             "scene output only");
    }
    const bool sceneIn = isScene(in, QStringLiteral("--from"), args);
    if (sceneIn && args.has(ObjectOption.name) && isScene(out, QStringLiteral("--to"), args))
        throw UsageError("--object chooses the one path of a VUE or native output");
    SceneDocument scene = readScene(in, args);
    // The export settings given on the command line take the place of the scene's.
    if (const auto decimals = scriptDecimals(args))
        scene.exportSettings.decimals = *decimals;
    if (const auto author = args.value(QStringLiteral("--author")))
        scene.exportSettings.author = *author;
    if (const auto eMail = args.value(QStringLiteral("--email")))
        scene.exportSettings.eMail = *eMail;
    if (args.has(QStringLiteral("--joints-once")))
        for (SceneObject &o : scene.objects)
            o.jointsOnce = true;
    if (sceneIn && args.has(QStringLiteral("--name")))
        throw UsageError("--name names the object of a path; a scene's objects have their names");

    if (isScene(out, QStringLiteral("--to"), args)) {
        checkOutputMayBeWritten(out, args);
        writeSceneFile(scene, out, SaveFile::Dash::IsStandardOutput);
        return 0;
    }
    const OutputFormat to = chooseOutputFormat(out, args);
    if (to == OutputFormat::Vue && !args.has(ObjectOption.name)) {
        checkSceneVueExport(scene);
        checkOutputMayBeWritten(out, args);
        if (!args.has(ForceSizeOption.name)) {
            // The objects' frames together, as for one path.
            std::uint64_t size = 0;
            for (const SceneObject &o : scene.objects) {
                PathDocument document;
                document.mutableVertexList() = o.vertices;
                size += estimateVueScriptSize(document,
                                              sceneObjectExportOptions(scene, o, QDateTime()));
            }
            if (size > VueScriptSizeLimit)
                throw Error(QStringLiteral("the VUE script would take about %1 (%2 bytes), more "
                                           "than %3; use --force-size to write it all the same")
                                .arg(byteSizeText(size))
                                .arg(size)
                                .arg(byteSizeText(VueScriptSizeLimit)));
        }
        writeSceneVueFile(scene, out, vueWritingMoment(), SaveFile::Dash::IsStandardOutput);
        return 0;
    }
    const SceneObject &object = chosenObject(scene, args);
    PathDocument document;
    document.mutableVertexList() = object.vertices;
    const VueExportOptions options = to == OutputFormat::Vue
        ? sceneObjectExportOptions(scene, object, vueWritingMoment())
        : VueExportOptions();
    checkOutputMayBeWritten(out, args);
    if (to == OutputFormat::Vue)
        checkVueScriptSize(document, options, args);
    writeDocument(document, out, to, options);
    return 0;
}

int convert(const Arguments &args)
{
    if (args.positional().size() == 2
        && (isScene(args.positional()[0], QStringLiteral("--from"), args)
            || isScene(args.positional()[1], QStringLiteral("--to"), args)))
        return convertScene(args, args.positional()[0], args.positional()[1]);

    args.expectPositional(2);
    const QString in = args.positional()[0];
    const QString out = args.positional()[1];
    const OutputFormat to = chooseOutputFormat(out, args);
    const VueExportOptions vueOptions
        = to == OutputFormat::Vue ? vueExportOptions(args) : VueExportOptions();
    if (to != OutputFormat::Vue && args.has(QStringLiteral("--joints-once")))
        throw UsageError("--joints-once applies to VUE output only");

    // Everything is read and checked before the output is replaced. A native input is read vertex
    // by vertex: a file as often as needed, a pipe held while it is short (up to the reader's
    // limit for a script, which needs the count in its header), else written as it comes.
    const InputFormat format = chooseInputFormat(in, args);
    const VueImportOptions importOptions = vueImportOptions(args, format);
    if (auto input = openNativeInput(
            in, format, to == OutputFormat::Vue ? NativeFileSizeLimit : PipeHeldBytes)) {
        if (to == OutputFormat::Vue)
            input->requireCount();
        if (input->isCounted())
            warnWhenDamaged(*input);
        checkOutputMayBeWritten(out, args);
        if (to == OutputFormat::Vue)
            checkVueScriptSize(*input, vueOptions, args);
        SaveFile file(out, SaveFile::Dash::IsStandardOutput);
        if (to == OutputFormat::Vue)
            writeVueFile(*input, file, vueOptions);
        else
            writeNativeFile(*input, file);
        if (!input->isCounted())
            warnOfDamageSeen(*input);
    } else if (format != InputFormat::Vue || to != OutputFormat::Native
               || !convertScriptAsRead(in, out, importOptions, args)) {
        PathDocument document;
        readDocument(document, in, format, importOptions);
        checkOutputMayBeWritten(out, args);
        if (to == OutputFormat::Vue)
            checkVueScriptSize(document, vueOptions, args);
        writeDocument(document, out, to, vueOptions);
    }
    // A name the game cannot read back is still written as given: scripts rely on that.
    if (to == OutputFormat::Vue) {
        const QByteArray name = vueObjectNameBytes(vueOptions);
        const QString problems = vueObjectNameProblems(name);
        if (!problems.isEmpty())
            warn(QDir::toNativeSeparators(out)
                 + QStringLiteral(": object name \"%1\": %2 (written as given%3)")
                       .arg(QString::fromUtf8(name), problems,
                            args.has(QStringLiteral("--name")) ? QString()
                                                               : QStringLiteral("; see --name")));
        for (const QString &field : fieldsBeyondAscii(vueOptions))
            warn(QStringLiteral("the ") + field
                 + QStringLiteral(" holds characters outside ASCII, written as UTF-8: the game "
                                  "reads 8-bit text and may show them otherwise"));
    }
    return 0;
}

const Registrar registrar(
    {QStringLiteral("convert"),
     QStringLiteral("convert IN OUT [--from knr|old|vue|kns] [--object NAME] "
                    "[--keep-orientation] [--fold] [--to knr|vue|kns] "
                    "[--name NAME] [--decimals N] [--author TEXT] "
                    "[--email TEXT] [--joints-once] [--force] [--force-size]"),
     {{FromOption.name, 1,
       QStringLiteral("read IN as a path (knr), a path of the old format (old), a VUE script "
                      "(vue) or a scene (kns); by default by its extension")},
      ObjectOption,
      KeepOrientationOption,
      FoldOption,
      {QStringLiteral("--to"), 1,
       QStringLiteral("write a path (knr), a VUE script (vue) or a scene (kns); by default by "
                      "the extension of OUT")},
      {QStringLiteral("--name"), 1,
       QStringLiteral("the object name the script moves (default none)")},
      DecimalsOption,
      {QStringLiteral("--author"), 1, QStringLiteral("the author named in the script's header")},
      {QStringLiteral("--email"), 1,
       QStringLiteral("the e-mail address named in the script's header")},
      JointsOnceOption,
      {QStringLiteral("--force"), 0, QStringLiteral("replace OUT if it exists")},
      ForceSizeOption},
     false,
     convert,
     QStringLiteral("Converts paths, VUE scripts and scenes: exports a path as the VUE script the "
                    "editor's export writes, imports a script as a path or a scene, or writes a "
                    "path again. OUT is written whole or not at all."),
     {QStringLiteral("convert door.knr door.vue --name door --author \"A. Builder\""),
      QStringLiteral("convert MOVIE.VUE cam.knr --object cam --fold")}});

} // namespace

} // namespace kinora::cli
