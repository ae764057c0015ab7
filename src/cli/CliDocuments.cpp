/*
 * Connects the command line to the path documents: it picks the formats, reads the input, reports
 * what was odd about it, and checks and writes the output. Native and old files are either
 * streamed vertex by vertex or read whole into a document, while VUE scripts go through
 * importScript, which fills a document or hands the vertices to a callback. Input that can still
 * be used leads to a warning; what cannot be used or is not allowed throws. writeDocument does not
 * ask whether the target exists, so a caller that wants this checked calls checkOutputMayBeWritten
 * first.
 */
#include "cli/CliDocuments.h"
#include "common/TextLineReader.h"

#include "common/Error.h"
#include "common/NumberText.h"
#include "common/SaveFile.h"
#include "common/Strings.h"
#include "document/JsonText.h"
#include "document/NativeFile.h"
#include "exchange/VueReader.h"
#include "level/GobArchive.h"

#include <QDir>
#include <QFileInfo>

#include <charconv>
#include <cmath>

namespace kinora::cli {

// An explicit --from wins over the file name. Without it "A.VUE" is read as a script and any other
// name as a native file, so the old format has to be asked for with --from old.
InputFormat chooseInputFormat(const QString &path, const Arguments &args)
{
    if (const auto from = args.value(QStringLiteral("--from"))) {
        if (*from == QLatin1String("knr"))
            return InputFormat::Native;
        if (*from == QLatin1String("old"))
            return InputFormat::Old;
        if (*from == QLatin1String("vue"))
            return InputFormat::Vue;
        throw UsageError("--from takes knr, old or vue, not " + quotedWord(from->toStdString()));
    }
    return path.endsWith(QLatin1String(".vue"), Qt::CaseInsensitive) ? InputFormat::Vue
                                                                     : InputFormat::Native;
}

// Follows the same order as the input choice, --to before the extension, but the old format cannot
// be written and is refused like an unknown word.
OutputFormat chooseOutputFormat(const QString &path, const Arguments &args)
{
    if (const auto to = args.value(QStringLiteral("--to"))) {
        if (*to == QLatin1String("knr"))
            return OutputFormat::Native;
        if (*to == QLatin1String("vue"))
            return OutputFormat::Vue;
        throw UsageError("--to takes knr or vue, not " + quotedWord(to->toStdString()));
    }
    return path.endsWith(QLatin1String(".vue"), Qt::CaseInsensitive) ? OutputFormat::Vue
                                                                     : OutputFormat::Native;
}

VueImportOptions vueImportOptions(const Arguments &args, InputFormat format)
{
    VueImportOptions options;
    // The name is taken as raw bytes, so one that is not valid text in the local encoding still
    // arrives unchanged. Without the option the array stays null, which later means that no object
    // was chosen.
    if (args.has(ObjectOption.name))
        options.object = args.rawValue(ObjectOption.name);
    options.keepOrientation = args.has(KeepOrientationOption.name);
    options.fold = args.has(FoldOption.name);
    options.anySize = args.has(ForceSizeOption.name);
    // anySize is left out of this test, so --force-size is accepted with native input too.
    if (format != InputFormat::Vue
        && (!options.object.isNull() || options.keepOrientation || options.fold))
        throw UsageError("--object, --keep-orientation and --fold apply to VUE scripts only");
    return options;
}

namespace {

std::string objectNames(const std::vector<VueObject> &objects)
{
    std::string names;
    for (const VueObject &o : objects)
        names += (names.empty() ? "" : ", ") + o.name.toStdString();
    return names;
}

// --object names one of the script's objects; without it, a script that moves several is read
// whole, and that is said.
void checkObjectChoice(const QString &path, const std::vector<VueObject> &objects,
                       const QByteArray &object)
{
    // A null name means that --object was not given. One object or none then needs no remark; from
    // two on, the warning lists them.
    if (object.isNull()) {
        if (objects.size() > 1)
            warn(QDir::toNativeSeparators(path)
                 + QStringLiteral(": the script moves %1 objects (%2); the path takes the frames "
                                  "of all of them in the order written (--object NAME takes one "
                                  "object's)")
                       .arg(objects.size())
                       .arg(QString::fromStdString(objectNames(objects))));
        return;
    }
    // sameVueObject decides what counts as the same name, so the match follows its rule and not a
    // plain comparison here.
    for (const VueObject &o : objects)
        if (sameVueObject(o.name.toStdString(), object.toStdString()))
            return;
    throw Error("the script has no object " + quotedWord(object.toStdString())
                + (objects.empty() ? std::string(" (it has no frames)")
                                   : " (its objects: " + objectNames(objects) + ")"));
}

// Each condition is tested by itself, so one script can draw several warnings and a plain one
// draws none. The deviation is printed with six significant digits: 0.0123456789 appears as
// 0.0123457.
void reportImport(const QString &path, const VueImportReport &report)
{
    const QString where = QDir::toNativeSeparators(path) + QStringLiteral(": ");
    if (report.approximatedFrames > 0)
        warn(where
             + QStringLiteral("%1 of %2 frames are not a uniformly scaled rotation at the "
                              "script's decimals and take the nearest one (largest difference "
                              "of a matrix element %3)")
                   .arg(report.approximatedFrames)
                   .arg(report.frames)
                   .arg(report.largestDeviation, 0, 'g', 6));
    if (report.degenerateFrames > 0)
        warn(where
             + QStringLiteral("%1 frames have Scale 0 and keep the angles of the frame before")
                   .arg(report.degenerateFrames));
    if (report.jointsOnce)
        warn(where
             + QStringLiteral("the script was written with each joint once: convert it back "
                              "with --joints-once to write the same frames"));
    if (report.framesNotReproduced > 0)
        warn(where
             + QStringLiteral("%1 frames of the folded path are not written again as the script "
                              "has them")
                   .arg(report.framesNotReproduced));
}

// The import of a script into the document, or with its vertices handed to take. The script may
// be an entry of a GOB archive ("ARCHIVE.GOB/ENTRY"); it is read in pieces, never whole, with its
// objects on the way.
void importScript(const QString &path, const VueImportOptions &options, PathDocument *document,
                  const VertexRuns *take)
{
    const std::unique_ptr<TextPieces> text = openGameScript(path, options.anySize);
    VueImportReport report;
    std::vector<VueObject> objects;
    try {
        // Exactly one target is used: take when it is given, otherwise document, which must then
        // not be null.
        report = take ? readVueScript(*text, options, &objects, *take)
                      : readVueScript(*document, *text, options, &objects);
    } catch (const TextLineError &e) {
        // The error caught here concerns a line of the text; it is rebuilt with the path while the
        // text is still open, since lineErrorOfFile needs both.
        throw lineErrorOfFile(path, *text, e);
    }
    // The objects become known only by reading the script, so the choice is checked afterwards.
    // When it throws, the document or take may already have received vertices.
    checkObjectChoice(path, objects, options.object);
    reportImport(path, report);
}

} // namespace

namespace {

// A scene holds several paths: read as one native path it would be noise.
void refuseScene(const QString &path)
{
    // The test goes by the extension alone, in either case, and the message points to the commands
    // that do handle scenes.
    if (path.endsWith(QLatin1String(".kns"), Qt::CaseInsensitive))
        throw Error(QDir::toNativeSeparators(path).toStdString()
                    + " is a scene of several paths: list them with kinora-cli objects, "
                      "or take one with kinora-cli convert SCENE.kns OUT --object NAME");
}

} // namespace

// Native and old files differ here only in the record size, and only the native case refuses
// scenes. For a VUE script the result is empty, which tells the caller to read it another way. The
// stream is constructed in place inside the optional.
std::optional<NativeVertexStream> openNativeInput(const QString &path, InputFormat format,
                                                  qint64 heldBytes)
{
    switch (format) {
    case InputFormat::Native:
        refuseScene(path);
        return std::optional<NativeVertexStream>(std::in_place, path, NativeRecordSize, heldBytes);
    case InputFormat::Old:
        return std::optional<NativeVertexStream>(std::in_place, path, OldNativeRecordSize,
                                                 heldBytes);
    case InputFormat::Vue:
        break;
    }
    return std::nullopt;
}

void warnOfDamageSeen(const NativeVertexStream &input)
{
    const QString damage = input.damage();
    if (!damage.isEmpty())
        warn(QDir::toNativeSeparators(input.path())
             + QStringLiteral(" does not look like a path file: ") + damage);
}

void warnWhenDamaged(NativeVertexStream &input)
{
    // Runs through the whole stream before asking for damage, so that the answer covers every
    // vertex read. The stream is left at its end, and a later pass has to rewind it.
    input.rewind();
    PathVertex vertex;
    while (input.next(vertex)) { }
    warnOfDamageSeen(input);
}

// Gives both kinds of input one face: m_vertices points to the stream for native and old files, or
// to a list over m_document for scripts. Since it points into this same object, a member-by-member
// copy would still refer to the original's vertices.
InputVertices::InputVertices(const QString &path, InputFormat format,
                             const VueImportOptions &vueOptions)
    : m_stream(openNativeInput(path, format, NativeFileSizeLimit))
{
    if (m_stream) {
        m_stream->requireCount();
        warnWhenDamaged(*m_stream);
        m_vertices = &*m_stream;
        return;
    }
    readDocument(m_document, path, format, vueOptions);
    // The list is made only after readDocument has filled the document it is taken from.
    m_vertices = &m_list.emplace(m_document.vertexList());
}

std::int32_t readDocument(PathDocument &document, const QString &path, InputFormat format,
                          const VueImportOptions &vueOptions)
{
    // Inside this function the lambda hides the function of the same name. Its argument, the read
    // itself, is evaluated first, so the document is already filled when nativeFileDamage looks at
    // it. Damage brings a warning and not a failure, and the current index is still returned.
    const auto warnWhenDamaged = [&](const NativeReadReport &report) {
        const QString damage = nativeFileDamage(document, report);
        if (!damage.isEmpty())
            warn(QDir::toNativeSeparators(path)
                 + QStringLiteral(" does not look like a path file: ") + damage);
        return report.currentIndex;
    };
    switch (format) {
    case InputFormat::Native:
        refuseScene(path);
        return warnWhenDamaged(readNativeFile(document, path));
    case InputFormat::Old:
        return warnWhenDamaged(importOldNativeFile(document, path));
    case InputFormat::Vue:
        // As the editor's import: a new document named after the script. The script may be an
        // entry of a GOB archive ("ARCHIVE.GOB/ENTRY"); it is read in pieces, never whole.
        document.clearDocument();
        // The document is emptied and named before the script is opened, so an import that throws
        // does not leave the earlier contents in place.
        document.fileName = path;
        importScript(path, vueOptions, &document, nullptr);
        return 0;
    }
    // Each format above returns by itself; this covers a value outside the enumeration.
    return 0;
}

void readVueInput(const QString &path, const VueImportOptions &vueOptions, const VertexRuns &take)
{
    importScript(path, vueOptions, nullptr, &take);
}

void writeDocument(const PathDocument &document, const QString &path, OutputFormat format,
                   const VueExportOptions &vueOptions)
{
    // The Dash setting is the same as in checkOutputMayBeWritten, so both agree on which path
    // means standard output.
    SaveFile file(path, SaveFile::Dash::IsStandardOutput);
    switch (format) {
    case OutputFormat::Native:
        writeNativeFile(document, file);
        return;
    case OutputFormat::Vue:
        writeVueFile(document, file, vueOptions);
        return;
    }
}

void checkOutputName(const QString &path)
{
    if (path.isEmpty())
        throw Error("the output file name is empty");
}

void checkOutputMayBeWritten(const QString &path, const Arguments &args)
{
    // An empty name is refused first, even with --force. Standard output comes next, because there
    // is no existing file to protect there.
    checkOutputName(path);
    if (SaveFile::isStandardOutput(path, SaveFile::Dash::IsStandardOutput))
        return;
    // A symbolic link counts as there even when it leads nowhere: writing through it would make
    // the file it names.
    const QFileInfo info(path);
    if ((info.exists() || info.isSymLink()) && !args.has(QStringLiteral("--force")))
        throw Error(path.toStdString() + " already exists (use --force to replace it)");
}

void checkVueScriptSize(const PathDocument &document, const VueExportOptions &options,
                        const Arguments &args)
{
    // Wraps the vertex list as a sequence, so documents and streamed input go through the same
    // limit check.
    VertexListSequence vertices(document.vertexList());
    checkVueScriptSize(vertices, options, args);
}

void checkVueScriptSize(VertexSequence &vertices, const VueExportOptions &options,
                        const Arguments &args)
{
    // With --force-size the estimate is not even made, which spares the work over the vertices.
    if (args.has(ForceSizeOption.name))
        return;
    const std::uint64_t size = estimateVueScriptSize(vertices, options);
    // A script estimated at exactly the limit still passes; one byte more throws.
    if (size > VueScriptSizeLimit)
        throw Error(QStringLiteral("the VUE script would take about %1 (%2 bytes), more than %3; "
                                   "use --force-size to write it all the same")
                        .arg(byteSizeText(size))
                        .arg(size)
                        .arg(byteSizeText(VueScriptSizeLimit)));
}

std::optional<int> scriptDecimals(const Arguments &args)
{
    const auto decimals = args.value(DecimalsOption.name);
    // An empty result means that the option was not given, which differs from a given 0.
    if (!decimals)
        return std::nullopt;
    std::int32_t n = 0;
    // The string_view below refers to these bytes, so they are kept in a variable that outlives
    // the call.
    const QByteArray text = decimals->toLatin1();
    // The conversion has to succeed before n is compared: "0" and "20" are accepted, while "-1",
    // "21" and "abc" end in the usage error.
    if (!tryStrToIntStrict(std::string_view(text.constData(), std::size_t(text.size())), n) || n < 0
        || n > 20)
        throw UsageError("--decimals takes a whole number from 0 to 20, not "
                         + quotedWord(decimals->toStdString()));
    return n;
}

std::string jsonNumber(double value)
{
    return jsonNumberText(value);
}

} // namespace kinora::cli
