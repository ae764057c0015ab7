// kinora-cli check: what the game or a level will not like about the frames of a path.
#include "cli/CliDocuments.h"
#include "cli/CliFrames.h"
#include "common/NumberText.h"
#include "common/Strings.h"
#include "editing/PathChecks.h"
#include "level/LevelBackdrop.h"

#include <QDir>

#include <algorithm>
#include <optional>
#include <string>

namespace kinora::cli {

namespace {

std::string jsonOrNull(const std::optional<double> &value)
{
    return value ? jsonNumber(*value) : std::string("null");
}

template<typename Integer> std::string integerOrNull(const std::optional<Integer> &value)
{
    return value ? std::to_string(*value) : std::string("null");
}

std::string problemJson(const PathProblem &p)
{
    return std::string("{\"frame\": ") + integerOrNull(p.frame)
        + ", \"leg\": " + integerOrNull(p.leg) + ", \"kind\": \"" + problemKindName(p.kind)
        + "\", \"sector\": " + integerOrNull(p.sector) + ", \"y\": " + jsonOrNull(p.y)
        + ", \"limit\": " + jsonOrNull(p.limit) + "}";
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
    if (options.layer && !args.has(QStringLiteral("--lev")))
        throw UsageError("--layer needs a level (--lev LEVEL)");
    if (args.has(QStringLiteral("--name")))
        options.objectName = args.rawValue(QStringLiteral("--name"));
    // The numbers are checked as convert writes them.
    if (const auto decimals = scriptDecimals(args))
        options.decimals = *decimals;
    const bool json = args.has(QStringLiteral("--json"));

    PathDocument document;
    readDocument(document, path, chooseInputFormat(path, args));
    checkFramesOf(document);
    LevelBackdrop level;
    if (const auto lev = args.value(QStringLiteral("--lev"))) {
        readLevFile(level, *lev);
        options.level = &level;
        // A layer the level does not have would put every frame outside it: a mistyped
        // argument, not a finding about the path.
        const std::vector<std::int32_t> layers = sectorLayers(level);
        if (options.layer
            && std::find(layers.begin(), layers.end(), *options.layer) == layers.end()) {
            std::string have;
            for (const std::int32_t layer : layers)
                have += (have.empty() ? "" : ", ") + std::to_string(layer);
            throw UsageError(QDir::toNativeSeparators(*lev).toStdString() + " has no layer "
                             + std::to_string(*options.layer)
                             + (layers.empty() ? std::string(" (it has no sectors)")
                                               : " (its layers: " + have + ")"));
        }
    }

    StreamedOutput out;
    if (json)
        out.append(std::string_view("{\"problems\": ["));
    std::int64_t count = 0;
    checkPath(document.vertexList(), options, [&](const PathProblem &p) {
        if (json) {
            out.append(std::string_view(count == 0 ? "\n  " : ",\n  "));
            out.append(std::string_view(problemJson(p)));
        } else {
            out.append(std::string_view(problemText(p).toStdString() + "\n"));
        }
        ++count;
    });
    if (json)
        out.append(std::string_view(count == 0 ? "]}\n" : "\n]}\n"));
    else if (count == 0)
        out.append(std::string_view("no problems\n"));
    else
        out.append(std::to_string(count) + (count == 1 ? " problem\n" : " problems\n"));
    out.flush();
    return count == 0 ? 0 : 1;
}

const Registrar
    registrar({QStringLiteral("check"),
               QStringLiteral("check FILE [--from knr|old|vue] [--lev LEVEL] "
                              "[--layer N] [--name NAME] [--decimals N] [--json]"),
               {FromOption,
                {QStringLiteral("--lev"), 1,
                 QStringLiteral("also check every frame against the floors and "
                                "ceilings of that level (LEVEL.LEV or "
                                "ARCHIVE.GOB/ENTRY.LEV)")},
                {QStringLiteral("--layer"), 1,
                 QStringLiteral("check only against the sectors of that layer of the "
                                "level")},
                {QStringLiteral("--name"), 1,
                 QStringLiteral("the object name the script will give, checked as "
                                "the export checks it")},
                {DecimalsOption.name, 1,
                 QStringLiteral("check the frames as a script with that many decimal "
                                "places writes them (default 5)")},
                {QStringLiteral("--json"), 0, QStringLiteral("print the problems as JSON")}},
               false,
               check,
               QStringLiteral("Checks the frames a path's script would have: frames "
                              "the game cannot play, and with a level, frames "
                              "below a floor or above a ceiling. Exit 1 when "
                              "there is a problem."),
               {QStringLiteral("check door.knr --lev DARK.GOB/SECBASE.LEV --name "
                               "door")}});

} // namespace

} // namespace kinora::cli
