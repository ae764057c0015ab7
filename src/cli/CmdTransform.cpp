#include "cli/CliDocuments.h"
#include "common/Error.h"
#include "common/NumberText.h"
#include "common/Strings.h"
#include "document/NativeFile.h"
#include "editing/TransformCommand.h"
#include "editing/TransformDialogModels.h"
#include "exchange/VueWriter.h"

#include <array>
#include <charconv>

namespace kinora::cli {

namespace {

const QString MirrorOption = QStringLiteral("--mirror");
const QString RotateOption = QStringLiteral("--rotate");
const QString ScaleOption = QStringLiteral("--scale");
const QString TranslateOption = QStringLiteral("--translate");

#ifdef KINORA_CLI_GUI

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
    if (word.isEmpty() || wellFormedNumberLength(view) != view.size())
        throw UsageError(option.toStdString() + " takes three numbers, not "
                         + quotedWord(word.toStdString()));
    try {
        return transformValueFromText(word);
    } catch (const Error &e) {
        // Beyond the range the dialog takes: bad usage, named after its option.
        char limit[32];
        const auto end = std::to_chars(limit, limit + sizeof limit, TransformValueLimit,
                                       std::chars_format::general, 2)
                             .ptr;
        throw UsageError(option.toStdString() + " takes numbers of at most "
                         + std::string(limit, end) + " in magnitude, not "
                         + quotedWord(word.toStdString()) + " (" + e.what() + ")");
    }
}

std::array<bool, 3> mirrorAxes(const QString &axes)
{
    std::array<bool, 3> flips {};
    for (const QChar c : axes) {
        const int axis = QStringLiteral("xyz").indexOf(c.toLower());
        if (axis < 0 || flips[static_cast<std::size_t>(axis)])
            throw UsageError("--mirror takes the axes to flip, each of x, y and z at most once "
                             "(for example xz), not "
                             + quotedWord(axes.toStdString()));
        flips[static_cast<std::size_t>(axis)] = true;
    }
    if (axes.isEmpty())
        throw UsageError("--mirror takes at least one of the axes x, y and z");
    return flips;
}

Transform chooseTransform(const Arguments &args)
{
    std::vector<QString> given;
    for (const QString &option : {MirrorOption, RotateOption, ScaleOption, TranslateOption}) {
        given.insert(given.end(), args.occurrences(option).size(), option);
    }
    if (given.size() != 1)
        throw UsageError("give exactly one of --mirror, --rotate, --scale and --translate");

    Transform t;
    t.option = given.front();
    const QStringList values = args.values(t.option);
    if (t.option == MirrorOption) {
        t.flips = mirrorAxes(values.front());
    } else {
        for (int i = 0; i < 3; ++i)
            t.values[static_cast<std::size_t>(i)] = transformNumber(t.option, values[i]);
    }
    return t;
}

// Through the command the editor's undo history records, so that both transform alike; nothing
// is kept for undo here.
void apply(PathDocument &document, const Transform &t)
{
    const TransformValues values {t.values[0], t.values[1], t.values[2]};
    if (t.option == MirrorOption)
        TransformCommand(MirrorAxes {t.flips[0], t.flips[1], t.flips[2]}).transform(document);
    else if (t.option == RotateOption)
        TransformCommand(TransformKind::Rotate, values).transform(document);
    else if (t.option == ScaleOption)
        TransformCommand(TransformKind::Scale, values).transform(document);
    else
        TransformCommand(TransformKind::Translate, values).transform(document);
}

int transformCommand(const Arguments &args)
{
    args.expectPositional(2);
    const QString in = args.positional()[0];
    const QString out = args.positional()[1];
    const Transform transform = chooseTransform(args);
    const OutputFormat to = chooseOutputFormat(out, args);
    VueExportOptions vueOptions;
    if (to == OutputFormat::Vue)
        vueOptions.writtenAt = vueWritingMoment();

    // Everything is read, transformed and checked before the output is touched.
    PathDocument document;
    readDocument(document, in, chooseInputFormat(in, args));
    apply(document, transform);
    checkOutputMayBeWritten(out, args);
    if (to == OutputFormat::Vue)
        checkVueScriptSize(document, vueOptions, args);

    writeDocument(document, out, to, vueOptions);
    return 0;
}
#endif

const Registrar registrar(
    {QStringLiteral("transform"),
     QStringLiteral("transform IN OUT (--mirror AXES | --rotate AX AY AZ | "
                    "--scale FX FY FZ | --translate DX DY DZ) "
                    "[--from knr|old|vue] [--force] [--force-size]"),
     {FromOption,
      {MirrorOption, 1,
       QStringLiteral("flip the path along the axes given (x, y, z or "
                      "several, as xz)")},
      {RotateOption, 3,
       QStringLiteral("rotate the path by those angles in degrees about "
                      "the X, Y and Z axes")},
      {ScaleOption, 3, QStringLiteral("scale the path by those factors along X, Y and Z")},
      {TranslateOption, 3,
       QStringLiteral("move the path by those distances along X, Y and "
                      "Z")},
      {QStringLiteral("--force"), 0, QStringLiteral("replace OUT if it exists")},
      ForceSizeOption},
     false,
     KINORA_GUI_COMMAND(transformCommand),
     QStringLiteral("Transforms the whole path as the editor's Transform "
                    "menu does and writes the result to OUT."),
     {QStringLiteral("transform door.knr door-up.knr --translate 0 8 0")}});

} // namespace

} // namespace kinora::cli
