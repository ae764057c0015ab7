/*
 * Reads a path document, changes its vertices in one way and writes the result to a second path.
 * Control runs from transformCommand through chooseTransform, which turns the options into a
 * Transform record, to apply, which hands mirroring, rotation, scaling and translation to a
 * TransformCommand and the three height options to applyHeight. Conflicts between options are
 * found before the input is read; the --centre word, the --layer number and the vertex selection
 * are examined once the document is loaded, still ahead of any writing. Bad usage is thrown as
 * UsageError, for which main returns 2 rather than 1.
 */
#include "cli/CliDocuments.h"
#include "cli/CliVertexSets.h"
#include "common/Error.h"
#include "common/NumberText.h"
#include "common/Strings.h"
#include "document/NativeFile.h"
#include "editing/PathHeights.h"
#include "editing/TransformCommand.h"
#include "editing/TransformDialogModels.h"
#include "exchange/VueWriter.h"

#include "level/LevelBackdrop.h"

#include <array>
#include <charconv>
#include <optional>

namespace kinora::cli {

namespace {

// These strings are used by the registrar at the end of the file while static objects are being
// built. Within a file that happens in order of definition, so they must stay above it.
const QString MirrorOption = QStringLiteral("--mirror");
const QString RotateOption = QStringLiteral("--rotate");
const QString ScaleOption = QStringLiteral("--scale");
const QString TranslateOption = QStringLiteral("--translate");
const QString FloorOption = QStringLiteral("--floor");
const QString CeilingOption = QStringLiteral("--ceiling");
const QString HeightOption = QStringLiteral("--height");
const QString WithOrientationOption = QStringLiteral("--with-orientation");
const QString CentreOption = QStringLiteral("--centre");
const QString LevOption = QStringLiteral("--lev");
const QString LayerOption = QStringLiteral("--layer");

// The one change asked for. The option decides which array counts: flips for --mirror, values for
// the others, and the three height options fill values[0] alone.
struct Transform
{
    QString option;
    std::array<bool, 3> flips {};
    std::array<double, 3> values {};
};

// A number as the transform dialog takes it. The dialog reads typing leniently; on the command
// line a word that is not wholly a number is refused rather than read as 0.
double transformNumber(const QString &option, const QString &word)
{
    const QByteArray text = word.toLatin1();
    const std::string_view view(text.constData(), static_cast<std::size_t>(text.size()));
    // The number must span the whole word: "1.5x" has a well-formed prefix of 3 characters out of
    // 4 and is refused. An empty word needs its own test, because its prefix length and its size
    // are both 0.
    if (word.isEmpty() || wellFormedNumberLength(view) != view.size())
        throw UsageError(
            option.toStdString()
            + (option == FloorOption || option == CeilingOption || option == HeightOption
                   ? " takes a number, not "
                   : " takes three numbers, not ")
            + quotedWord(word.toStdString()));
    // The range error is rethrown as UsageError so that main also prints the usage line and
    // returns 2 instead of 1.
    try {
        return transformValueFromText(word);
    } catch (const Error &e) {
        // Beyond the range the dialog takes: bad usage, named after its option.
        char limit[32];
        // to_chars writes no terminating zero, so the message is built from the range between
        // limit and end.
        const auto end = std::to_chars(limit, limit + sizeof limit, TransformValueLimit,
                                       std::chars_format::general, 2)
                             .ptr;
        throw UsageError(option.toStdString() + " takes numbers of at most "
                         + std::string(limit, end) + " in magnitude, not "
                         + quotedWord(word.toStdString()) + " (" + e.what() + ")");
    }
}

// Letters may come in either case and any order: "zX" sets flips[2] and flips[0].
std::array<bool, 3> mirrorAxes(const QString &axes)
{
    std::array<bool, 3> flips {};
    for (const QChar c : axes) {
        const int axis = QStringLiteral("xyz").indexOf(c.toLower());
        // The negative test has to come first, since it keeps an unknown letter's -1 from being
        // used as an index.
        if (axis < 0 || flips[static_cast<std::size_t>(axis)])
            throw UsageError("--mirror takes the axes to flip, each of x, y and z at most once "
                             "(for example xz), not "
                             + quotedWord(axes.toStdString()));
        flips[static_cast<std::size_t>(axis)] = true;
    }
    // An empty word never enters the loop above, so it is refused here.
    if (axes.isEmpty())
        throw UsageError("--mirror takes at least one of the axes x, y and z");
    return flips;
}

// Settles which change is wanted and which options may accompany it, using the arguments alone.
// The later functions rely on these checks and do not repeat them.
Transform chooseTransform(const Arguments &args)
{
    std::vector<QString> given;
    for (const QString &option : {MirrorOption, RotateOption, ScaleOption, TranslateOption,
                                  FloorOption, CeilingOption, HeightOption}) {
        // One entry is added per occurrence, not per option, so giving --scale twice yields a
        // count of 2 and is refused just like --scale with --rotate.
        given.insert(given.end(), args.occurrences(option).size(), option);
    }
    if (given.size() != 1)
        throw UsageError("give exactly one of --mirror, --rotate, --scale, --translate, --floor, "
                         "--ceiling and --height");

    Transform t;
    t.option = given.front();
    const QStringList values = args.values(t.option);
    const bool height
        = t.option == FloorOption || t.option == CeilingOption || t.option == HeightOption;
    // The height options bypass transformScope, so these two would otherwise be ignored without a
    // word.
    if (height && (args.has(WithOrientationOption) || args.has(CentreOption)))
        throw UsageError("--with-orientation and --centre apply to the transforms, not to "
                         + t.option.toStdString());
    // Both or neither: --floor without --lev fails, and so does --lev with --mirror or --height.
    if ((t.option == FloorOption || t.option == CeilingOption) != args.has(LevOption))
        throw UsageError(args.has(LevOption) ? "--lev applies to --floor and --ceiling only"
                                             : t.option.toStdString()
                                 + " needs the level whose sectors it measures from (--lev LEVEL)");
    // Past the previous check --lev implies --floor or --ceiling, so this confines --layer to
    // those two as well.
    if (args.has(LayerOption) && !args.has(LevOption))
        throw UsageError("--layer needs a level (--lev LEVEL)");
    if (height) {
        t.values[0] = transformNumber(t.option, values.front());
    } else if (t.option == MirrorOption) {
        t.flips = mirrorAxes(values.front());
    } else {
        // Reading three words here, and one in the branches above, relies on the counts declared
        // for each option in the registrar.
        for (int i = 0; i < 3; ++i)
            t.values[static_cast<std::size_t>(i)] = transformNumber(t.option, values[i]);
    }
    return t;
}

// Needs the loaded document because the vertex selection is worked out against it. Without
// --centre the scope keeps its default centre.
TransformScope transformScope(const Arguments &args, const PathDocument &document)
{
    TransformScope scope;
    scope.withOrientation = args.has(WithOrientationOption);
    scope.vertices = selectedVertices(args, document);
    if (const auto centre = args.value(CentreOption)) {
        if (*centre == QLatin1String("bounds"))
            scope.centre = TransformCentre::PathBounds;
        else if (*centre == QLatin1String("selection"))
            scope.centre = TransformCentre::SelectionBounds;
        else if (*centre == QLatin1String("origin"))
            scope.centre = TransformCentre::Origin;
        else
            throw UsageError("--centre takes bounds, selection or origin, not "
                             + quotedWord(centre->toStdString()));
    }
    return scope;
}

// An absent option gives nullopt, which stays distinct from layer 0. The strict conversion also
// takes hexadecimal, so "$10" means 16.
std::optional<std::int32_t> layerOption(const Arguments &args)
{
    const auto layer = args.value(LayerOption);
    if (!layer)
        return std::nullopt;
    const QByteArray bytes = layer->toLatin1();
    std::int32_t n = 0;
    if (!tryStrToIntStrict(std::string_view(bytes.constData(), std::size_t(bytes.size())), n))
        throw UsageError("--layer takes a whole number, not " + quotedWord(layer->toStdString()));
    return n;
}

// Sets the heights of the chosen vertices (all without --selection-only).
void applyHeight(PathDocument &document, const Transform &t, const Arguments &args)
{
    HeightSetting setting;
    setting.offset = t.values[0];
    setting.reference = t.option == FloorOption ? HeightReference::AboveFloor
        : t.option == CeilingOption             ? HeightReference::BelowCeiling
                                                : HeightReference::Fixed;
    setting.layer = layerOption(args);
    // The setting holds only a pointer to this object, so it must live until setVertexHeights
    // returns. It is filled only when --lev is given.
    LevelBackdrop level;
    if (const auto lev = args.value(LevOption)) {
        readLevFile(level, *lev);
        setting.level = &level;
    }
    std::vector<int> vertices;
    // A selection that is present is used as it stands, even if it is empty; only an absent one
    // means every vertex, spelled out as the indices 0 to count - 1.
    if (const auto chosen = selectedVertices(args, document)) {
        vertices = *chosen;
    } else {
        vertices.resize(static_cast<std::size_t>(document.count()));
        for (int i = 0; i < document.count(); ++i)
            vertices[static_cast<std::size_t>(i)] = i;
    }
    setVertexHeights(document, vertices, setting);
}

// Through the command the editor's undo history records, so that both transform alike; nothing
// is kept for undo here.
void apply(PathDocument &document, const Transform &t, const Arguments &args)
{
    if (t.option == FloorOption || t.option == CeilingOption || t.option == HeightOption) {
        applyHeight(document, t, args);
        return;
    }
    const TransformValues values {t.values[0], t.values[1], t.values[2]};
    const TransformScope scope = transformScope(args, document);
    // The last branch takes whatever is left as a translation, which holds because chooseTransform
    // admits only its seven options. A new option needs a branch of its own here.
    if (t.option == MirrorOption)
        TransformCommand(MirrorAxes {t.flips[0], t.flips[1], t.flips[2]}, scope)
            .transform(document);
    else if (t.option == RotateOption)
        TransformCommand(TransformKind::Rotate, values, scope).transform(document);
    else if (t.option == ScaleOption)
        TransformCommand(TransformKind::Scale, values, scope).transform(document);
    else
        TransformCommand(TransformKind::Translate, values, scope).transform(document);
}

int transformCommand(const Arguments &args)
{
    args.expectPositional(2);
    const QString in = args.positional()[0];
    const QString out = args.positional()[1];
    const Transform transform = chooseTransform(args);
    const OutputFormat to = chooseOutputFormat(out, args);
    VueExportOptions vueOptions;
    // The moment is taken once and kept in the options, so that the size check and the writing
    // below are given the same one.
    if (to == OutputFormat::Vue)
        vueOptions.writtenAt = vueWritingMoment();

    // Everything is read, transformed and checked before the output is touched.
    PathDocument document;
    readDocument(document, in, chooseInputFormat(in, args));
    apply(document, transform, args);
    checkOutputMayBeWritten(out, args);
    if (to == OutputFormat::Vue)
        checkVueScriptSize(document, vueOptions, args);

    writeDocument(document, out, to, vueOptions);
    return 0;
}

// Building this object at program start makes the command known to main, which looks it up by
// name. The number beside an option is how many words follow it. The usage text is what main
// prints after a UsageError, so change it together with the table.
const Registrar registrar({QStringLiteral("transform"),
                           QStringLiteral("transform IN OUT (--mirror AXES | --rotate AX AY AZ | "
                                          "--scale FX FY FZ | --translate DX DY DZ | "
                                          "--floor OFFSET | --ceiling OFFSET | --height Y) "
                                          "[--with-orientation] "
                                          "[--centre bounds|selection|origin] "
                                          "[--selection-only LIST] [--lev LEVEL] [--layer N] "
                                          "[--from knr|old|vue] [--force] [--force-size]"),
                           {FromOption,
                            {MirrorOption, 1},
                            {RotateOption, 3},
                            {ScaleOption, 3},
                            {TranslateOption, 3},
                            {FloorOption, 1},
                            {CeilingOption, 1},
                            {HeightOption, 1},
                            {WithOrientationOption, 0},
                            {CentreOption, 1},
                            SelectionOnlyOption,
                            {LevOption, 1},
                            {LayerOption, 1},
                            {QStringLiteral("--force"), 0},
                            ForceSizeOption},
                           false,
                           transformCommand});

} // namespace

} // namespace kinora::cli
