// kinora-cli check: what the game or a level will not like about the frames of a path.
#include "cli/CliDocuments.h"
#include "cli/CliFrames.h"
#include "common/Error.h"
#include "common/NumberText.h"
#include "common/Strings.h"
#include "document/JsonText.h"
#include "document/SceneFile.h"
#include "editing/PathChecks.h"
#include "editing/ProblemRuns.h"
#include "level/LevelBackdrop.h"
#include "level/SectorIndex.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <deque>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

namespace kinora::cli {

namespace {

// Goes through jsonNumber(), so a value that is present but not finite becomes a string such as
// "inf", while null means that there is no value.
std::string jsonOrNull(const std::optional<double> &value)
{
    return value ? jsonNumber(*value) : std::string("null");
}

template<typename Integer> std::string integerOrNull(const std::optional<Integer> &value)
{
    return value ? std::to_string(*value) : std::string("null");
}

// Absent fields are written as null instead of being left out, so every problem has the same six
// keys. The kind is put between quotes without escaping, so problemKindName() must return text
// that needs none.
std::string problemJson(const PathProblem &p)
{
    return std::string("{\"frame\": ") + integerOrNull(p.frame)
        + ", \"leg\": " + integerOrNull(p.leg) + ", \"kind\": \"" + problemKindName(p.kind)
        + "\", \"sector\": " + integerOrNull(p.sector) + ", \"y\": " + jsonOrNull(p.y)
        + ", \"limit\": " + jsonOrNull(p.limit) + "}";
}

std::string runJson(const ProblemRun &run)
{
    const PathProblem &p = run.first;
    return std::string("{\"kind\": \"") + problemKindName(p.kind)
        + "\", \"leg\": " + integerOrNull(p.leg) + ", \"firstFrame\": " + integerOrNull(p.frame)
        + ", \"lastFrame\": " + (p.frame ? std::to_string(run.lastFrame) : std::string("null"))
        + ", \"problems\": " + std::to_string(run.problems)
        + ", \"sector\": " + integerOrNull(p.sector) + ", \"worst\": "
        + (p.frame && p.kind != PathProblemKind::OutsideLevel ? jsonNumber(run.worstExcess())
                                                              : std::string("null"))
        + "}";
}

// One path to check: a document's, or an object's of a scene (its name then leads each line).
struct CheckedPath
{
    VertexSequence *vertices = nullptr;
    std::optional<QString> object;
    QByteArray objectName; // as the export writes it
};

// Prints the problems of the paths, one line (or JSON object) each, or gathered into runs of
// frames; then the count. Exit code 1 when there is any.
int printProblems(const std::vector<CheckedPath> &paths, PathCheckOptions options, bool json,
                  bool runs)
{
    StreamedOutput out;
    if (json)
        out.append(std::string_view(runs ? "{\"runs\": [" : "{\"problems\": ["));
    std::int64_t count = 0;
    std::int64_t items = 0;
    std::string lead; // of the object being checked
    const auto item = [&](const std::string &jsonText, const QString &text) {
        if (json) {
            out.append(std::string_view(items == 0 ? "\n  " : ",\n  "));
            out.append(std::string_view(lead.empty() ? jsonText : "{" + lead + jsonText.substr(1)));
        } else {
            out.append(std::string_view(lead + text.toStdString() + "\n"));
        }
        ++items;
    };
    ProblemRunGatherer gatherer(
        [&](const ProblemRun &run) { item(runJson(run), problemRunText(run)); });
    for (const CheckedPath &path : paths) {
        if (path.object) {
            std::string name;
            appendJsonString(name, path.object->toStdString());
            lead = json ? "\"object\": " + name + ", " : path.object->toStdString() + ": ";
        }
        if (path.object || !path.objectName.isNull())
            options.objectName = path.objectName;
        count += checkPath(*path.vertices, options, [&](const PathProblem &p) {
            if (runs)
                gatherer.add(p);
            else
                item(problemJson(p), problemText(p));
        });
        gatherer.finish();
    }
    if (json)
        out.append(std::string_view(items == 0 ? "]}\n" : "\n]}\n"));
    else if (count == 0)
        out.append(std::string_view("no problems\n"));
    else if (runs)
        out.append(std::to_string(count) + (count == 1 ? " problem in " : " problems in ")
                   + std::to_string(items) + (items == 1 ? " run\n" : " runs\n"));
    else
        out.append(std::to_string(count) + (count == 1 ? " problem\n" : " problems\n"));
    out.flush();
    return count == 0 ? 0 : 1;
}

// The level of a check, its sectors (of the layer checked) indexed.
struct CheckLevel
{
    LevelBackdrop backdrop;
    SectorIndex index;
};

// Reads the level, refuses a layer it does not have, and indexes its sectors.
std::unique_ptr<CheckLevel> readCheckLevel(const QString &lev, std::optional<std::int32_t> layer)
{
    auto level = std::make_unique<CheckLevel>();
    readLevFile(level->backdrop, lev);
    // A layer the level does not have would put every frame outside it: a mistyped argument,
    // not a finding about the path.
    const std::vector<std::int32_t> layers = sectorLayers(level->backdrop);
    if (layer && std::find(layers.begin(), layers.end(), *layer) == layers.end()) {
        std::string have;
        for (const std::int32_t l : layers)
            have += (have.empty() ? "" : ", ") + std::to_string(l);
        throw UsageError(QDir::toNativeSeparators(lev).toStdString() + " has no layer "
                         + std::to_string(*layer)
                         + (layers.empty() ? std::string(" (it has no sectors)")
                                           : " (its layers: " + have + ")"));
    }
    level->index = SectorIndex(level->backdrop, layer);
    return level;
}

// The level read on a thread of its own while the paths are read and their frames counted, which
// takes about as long for a large level and its script. What reading the level throws is heard
// only from take(), after everything the paths' reading throws, as when one followed the other.
class LevelReadAhead
{
public:
    LevelReadAhead(const QString &lev, std::optional<std::int32_t> layer)
    {
        const auto read = [lev, layer] {
            return readCheckLevel(lev, layer);
        };
        try {
            m_level = std::async(std::launch::async, read);
        } catch (const std::system_error &) {
            m_level = std::async(std::launch::deferred, read); // no thread to be had: read it here
        }
    }
    // The destructor of the future waits for the reading.

    std::unique_ptr<CheckLevel> take() { return m_level.get(); }

private:
    std::future<std::unique_ptr<CheckLevel>> m_level;
};

// Points the options at the level.
void useLevel(PathCheckOptions &options, const CheckLevel &level)
{
    options.level = &level.backdrop;
    options.index = &level.index;
}

int check(const Arguments &args)
{
    args.expectPositional(1);
    const QString path = args.positional()[0];
    PathCheckOptions options;
    if (const auto layer = args.value(QStringLiteral("--layer"))) {
        const QByteArray bytes = layer->toLatin1();
        std::int32_t n = 0;
        if (!tryStrToIntStrict(std::string_view(bytes.constData(), std::size_t(bytes.size())), n))
            throw UsageError("--layer takes a whole number, not "
                             + quotedWord(layer->toStdString()));
        options.layer = n;
    }
    const bool scene
        = path.endsWith(QLatin1String(".kns"), Qt::CaseInsensitive) && !args.has(FromOption.name);
    if (options.layer && !args.has(QStringLiteral("--lev")) && !scene)
        throw UsageError("--layer needs a level (--lev LEVEL)");
    if (args.has(QStringLiteral("--name"))) {
        if (scene)
            throw UsageError("--name names the object of a path; a scene's objects have theirs");
        options.objectName = args.rawValue(QStringLiteral("--name"));
    }
    // The numbers are checked as convert writes them.
    if (const auto decimals = scriptDecimals(args))
        options.decimals = *decimals;
    const bool json = args.has(QStringLiteral("--json"));
    const bool runs = args.has(QStringLiteral("--runs"));

    std::optional<QString> lev = args.value(QStringLiteral("--lev"));
    if (scene) {
        // Every object of a scene, in the level the scene names unless --lev names another (a
        // relative name is found next to the scene file).
        const SceneDocument document = readSceneFile(path);
        if (!lev && !document.level.isEmpty())
            lev = QFileInfo(document.level).isRelative()
                ? QFileInfo(path).dir().filePath(document.level)
                : document.level;
        if (options.layer && !lev)
            throw UsageError("--layer needs a level (--lev LEVEL, or the scene's)");
        std::optional<LevelReadAhead> readAhead;
        if (lev)
            readAhead.emplace(*lev, options.layer);
        std::vector<CheckedPath> paths;
        std::deque<VertexListSequence> sequences; // where paths point
        for (const SceneObject &o : document.objects) {
            paths.push_back({&sequences.emplace_back(o.vertices), o.name, o.name.toLatin1()});
            PathDocument one;
            one.mutableVertexList() = o.vertices;
            try {
                checkFramesOf(one);
                checkFramesToGoThrough(one, FrameOptions(), args);
            } catch (const Error &e) {
                throw Error(o.name.toStdString() + ": " + e.what());
            }
        }
        std::unique_ptr<CheckLevel> level;
        if (readAhead) {
            level = readAhead->take();
            useLevel(options, *level);
        }
        return printProblems(paths, options, json, runs);
    }

    std::optional<LevelReadAhead> readAhead;
    if (lev)
        readAhead.emplace(*lev, options.layer);
    InputVertices input(path, chooseInputFormat(path, args));
    VertexSequence &vertices = input.vertices();
    checkFramesOf(vertices);
    checkFramesToGoThrough(vertices, FrameOptions(), args);
    std::unique_ptr<CheckLevel> level;
    if (readAhead) {
        level = readAhead->take();
        useLevel(options, *level);
    }
    return printProblems({{&vertices, std::nullopt, QByteArray()}}, options, json, runs);
}

const Registrar registrar(
    {QStringLiteral("check"),
     QStringLiteral("check FILE|SCENE.kns [--from knr|old|vue] [--lev LEVEL] "
                    "[--layer N] [--name NAME] [--decimals N] [--runs] "
                    "[--json] [--force-size]"),
     {FromOption,
      {QStringLiteral("--lev"), 1,
       QStringLiteral("also check every frame against the floors and ceilings of that level "
                      "(LEVEL.LEV or ARCHIVE.GOB/ENTRY.LEV)")},
      {QStringLiteral("--layer"), 1,
       QStringLiteral("check only against the sectors of that layer of the level")},
      {QStringLiteral("--name"), 1,
       QStringLiteral("the object name the script will give, checked as the export checks it")},
      {DecimalsOption.name, 1,
       QStringLiteral("check the frames as a script with that many decimal places writes them "
                      "(default 5)")},
      {QStringLiteral("--runs"), 0,
       QStringLiteral("gather the problems into runs of frames, one line for each run")},
      {QStringLiteral("--json"), 0, QStringLiteral("print the problems as JSON")},
      ForceSizeOption},
     false,
     check,
     QStringLiteral("Checks the frames a path's script would have (every object of a scene): "
                    "frames the game cannot play, and with a level, frames below a floor or "
                    "above a ceiling. Exit 1 when there is a problem."),
     {QStringLiteral("check door.knr --lev DARK.GOB/SECBASE.LEV --name door --runs")}});

} // namespace

} // namespace kinora::cli
