// kinora-cli render: a PNG of what a document window's drawing surface shows.
#include "cli/CliDocuments.h"
#include "cli/CliFrames.h"
#include "common/Error.h"
#include "common/NumberText.h"
#include "common/SaveFile.h"
#include "common/Strings.h"
#include "document/PathDocument.h"
#include "editing/PathInformation.h"
#include "level/GobArchive.h"
#include "level/LevelBackdrop.h"
#include "level/LevelScene.h"
#include "level/ObjectModel.h"
#include "settings/ColourSettings.h"
#include "settings/DefaultColours.h"
#include "settings/DefaultHive.h"
#include "view/ColourScheme.h"
#include "view/HeightImages.h"
#include "view/ModelSilhouette.h"
#include "view/SceneCamera.h"
#include "view/SceneImages.h"
#include "view/SurfaceImage.h"
#include "view/ViewState.h"
#include "view/WorldExtent.h"

#include <QBuffer>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>

namespace kinora::cli {

namespace {

#ifdef KINORA_CLI_GUI

// The longest side in pixels that --size accepts. Its pattern lets five digits through, so 99999
// has the right form and is refused by this bound.
constexpr int MaxSurfaceSide = 10000;
// How far from the origin --camera may stand.
constexpr double CameraReach = 10000000.0;

std::string utf8(const QString &s)
{
    return s.toStdString();
}

// Reads an option's whole number; both bounds are allowed values. The range is looked at only
// after the text has been read as a number, and either failure gives the same message, with the
// range and the text as it was given: --layer 5 is told "from -4 to 4".
std::int32_t wholeNumber(const QString &option, const QString &text, std::int32_t lo,
                         std::int32_t hi)
{
    const QByteArray bytes = text.toLatin1();
    std::int32_t n = 0;
    if (!tryStrToIntStrict(std::string_view(bytes.constData(), std::size_t(bytes.size())), n)
        || n < lo || n > hi)
        throw UsageError(utf8(option) + " takes a whole number from " + std::to_string(lo) + " to "
                         + std::to_string(hi) + ", not " + quotedWord(utf8(text)));
    return n;
}

double number(const QString &option, const QString &text, double lo, double hi)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok); // "C" number format, whatever the locale
    if (!ok || !std::isfinite(value) || value < lo || value > hi)
        throw UsageError(utf8(option) + " takes a number from " + utf8(QString::number(lo)) + " to "
                         + utf8(QString::number(hi)) + ", not " + quotedWord(utf8(text)));
    return value;
}

// Sets the colour that a --color option names; returns its index into ColourValues::Names, or
// the size of Names for the Preview colour.
std::size_t applyColourOption(ColourValues &colours, const QString &text)
{
    // At most eight hex digits are allowed, so the value fits 32 bits and its conversion needs no
    // check. Blue stands in the high byte of the three: Grid=0x0000FF makes the grid red. The
    // digits may be in either case, but the name is compared exactly, so grid=0x0000FF is an
    // unknown colour.
    static const QRegularExpression form(QStringLiteral("^([A-Za-z]+)=0[xX]([0-9A-Fa-f]{1,8})$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        throw UsageError("--color takes NAME=0xBBGGRR, not " + quotedWord(utf8(text)));
    const QString name = m.captured(1);
    const auto colour = static_cast<std::uint32_t>(m.captured(2).toULongLong(nullptr, 16));
    for (std::size_t i = 0; i < ColourValues::Names.size(); ++i)
        if (name == QLatin1String(ColourValues::Names[i])) {
            colours.at(i) = colour;
            return i;
        }
    // Preview is kept outside the indexed colours. It gets the index after the last name, which
    // the caller has an extra place for.
    if (name == QLatin1String(PreviewColourName)) {
        colours.preview = colour;
        return ColourValues::Names.size();
    }
    std::string names;
    for (const char *n : ColourValues::Names)
        names += std::string(names.empty() ? "" : ", ") + n;
    names += std::string(", ") + PreviewColourName;
    throw UsageError("unknown colour " + quotedWord(utf8(name)) + " (one of " + names + ")");
}

// --camera X,Y,Z,YAW,PITCH.
SceneCamera cameraOption(const QString &text)
{
    // Empty parts are kept by split, so "1,2,,0,0" still has five parts and is refused by number
    // for the empty one, instead of moving the later values one place forward.
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 5)
        throw UsageError("--camera takes X,Y,Z,YAW,PITCH, not " + quotedWord(utf8(text)));
    const QString option = QStringLiteral("--camera");
    SceneCamera camera;
    // Values in braces are evaluated from left to right, so with several bad coordinates the
    // message is about the first.
    camera.position = {number(option, parts[0], -CameraReach, CameraReach),
                       number(option, parts[1], -CameraReach, CameraReach),
                       number(option, parts[2], -CameraReach, CameraReach)};
    camera.yaw = number(option, parts[3], -360.0, 360.0);
    camera.pitch = number(option, parts[4], -SceneCamera::MaxPitch, SceneCamera::MaxPitch);
    return camera;
}

// Works in a fixed order: options, colours, path document, level, output check, model, 3D
// geometry, fit, picture, and last the file. Without --side, --eye or --3d the picture is the
// surface view that the ViewState describes. Failures found here leave as exceptions, so reaching
// the end means success and gives 0.
int render(const Arguments &args)
{
    args.expectPositional(2);
    const QString in = args.positional()[0];
    const QString out = args.positional()[1];

    // Every option is checked before anything is read or written.
    checkOutputName(out);
    ViewState view;
    int width = 800;
    int height = 600;
    if (const auto size = args.value(QStringLiteral("--size"))) {
        // The pattern checks only the form; wholeNumber then checks each side, so 0x600 matches
        // here and is refused for its width. With 640x480 the two captures give 640 and 480.
        static const QRegularExpression form(QStringLiteral("^(\\d{1,5})[xX](\\d{1,5})$"));
        const QRegularExpressionMatch m = form.match(*size);
        if (!m.hasMatch())
            throw UsageError("--size takes WxH, not " + quotedWord(utf8(*size)));
        width = wholeNumber(QStringLiteral("--size"), m.captured(1), 1, MaxSurfaceSide);
        height = wholeNumber(QStringLiteral("--size"), m.captured(2), 1, MaxSurfaceSide);
    }
    view.resize(width, height);
    if (const auto zoom = args.value(QStringLiteral("--zoom")))
        view.setZoom(
            number(QStringLiteral("--zoom"), *zoom, ViewState::MinZoom, ViewState::MaxZoom));
    if (const auto scroll = args.value(QStringLiteral("--scroll"))) {
        // Exactly two parts are needed, and empty ones count: "5000," has two and fails on the
        // second in wholeNumber.
        const QStringList parts = scroll->split(QLatin1Char(','));
        if (parts.size() != 2)
            throw UsageError("--scroll takes H,V, not " + quotedWord(utf8(*scroll)));
        const QString option = QStringLiteral("--scroll");
        view.setScrollPositions(
            wholeNumber(option, parts[0], ScrollPosition::Min, ScrollPosition::Max),
            wholeNumber(option, parts[1], ScrollPosition::Min, ScrollPosition::Max));
    }
    // Giving a spacing is also what turns the grid on.
    if (const auto grid = args.value(QStringLiteral("--grid"))) {
        view.setGridSize(number(QStringLiteral("--grid"), *grid, ViewState::MinGridSize,
                                ViewState::MaxGridSize));
        view.gridOn = true;
    }
    // Held apart until the document is read, because reading gives a selected vertex of its own
    // that this one replaces. The number of vertices is not known yet, so the whole 32-bit range
    // is accepted here.
    std::optional<std::int32_t> selected;
    if (const auto s = args.value(QStringLiteral("--selected")))
        selected = wholeNumber(QStringLiteral("--selected"), *s,
                               std::numeric_limits<std::int32_t>::min(),
                               std::numeric_limits<std::int32_t>::max());
    // Only the lower bound can be checked at this point. Whether the path has such a frame is
    // found out in frameAt, once the document is there.
    std::optional<std::int64_t> frameIndex;
    if (const auto frame = args.value(QStringLiteral("--frame"))) {
        bool ok = false;
        // toLongLong gives 0 on failure, which would pass for the first frame, so ok has to be
        // tested as well as the sign.
        frameIndex = frame->toLongLong(&ok);
        if (!ok || *frameIndex < 0)
            throw UsageError("--frame takes a frame number from 0, not '" + utf8(*frame) + "'");
    }
    const bool side = args.has(QStringLiteral("--side"));
    std::optional<std::int64_t> eyeFrame;
    if (const auto eye = args.value(QStringLiteral("--eye"))) {
        bool ok = false;
        eyeFrame = eye->toLongLong(&ok);
        if (!ok || *eyeFrame < 0)
            throw UsageError("--eye takes a frame number from 0, not '" + utf8(*eye) + "'");
    }
    const bool threeD = args.has(QStringLiteral("--3d"));
    // Each view counts as 1, so --side with --3d makes 2 and is refused. A sum of 0 is allowed and
    // leaves the surface view.
    if (int(side) + int(bool(eyeFrame)) + int(threeD) > 1)
        throw UsageError("--side, --eye and --3d paint different views: give one of them");
    // Stays empty without --camera; the 3D branch then chooses a place from the path and the
    // level's bounds.
    std::optional<SceneCamera> camera;
    if (const auto c = args.value(QStringLiteral("--camera"))) {
        if (!threeD)
            throw UsageError("--camera places the camera of --3d: give --3d with it");
        camera = cameraOption(*c);
    }
    const bool wireframe = args.has(QStringLiteral("--wireframe"));
    if (wireframe && !threeD && !eyeFrame)
        throw UsageError("--wireframe draws the level of --eye or --3d: give one of them");
    // The model is placed by the position of a frame, so without --frame there would be nowhere to
    // draw it.
    const auto modelPath = args.value(QStringLiteral("--model"));
    if (modelPath && !frameIndex)
        throw UsageError("--model draws the object at --frame N: give --frame with it");
    LevelBackdrop backdrop;
    if (const auto layer = args.value(QStringLiteral("--layer")))
        backdrop.drawLayer = wholeNumber(QStringLiteral("--layer"), *layer, -4, 4);

    // Colours as a new window loads them, but for those the options give: a colour given here
    // is not read, so a damaged stored value of it does not matter.
    ColourScheme scheme;
    bool firstStartScheme = false;
    // One flag per name and a last one for Preview, matching the indexes that applyColourOption
    // returns. When a name is given twice its flag is simply set again and the later value stays.
    std::array<bool, ColourValues::Names.size() + 1> given {};
    // value(0) gives an empty text for an empty list, which the pattern refuses with the usual
    // message.
    for (const QStringList &colour : args.occurrences(QStringLiteral("--color")))
        given[applyColourOption(scheme.colours, colour.value(0))] = true;
    {
        // With none stored (a first start), the scheme the editor first offers: stored white
        // everywhere would draw nothing to see.
        const auto hive = createDefaultHive();
        // Decided once for all colours, so those not given come either all from the settings or
        // all from the first-start scheme, not from a mixture.
        const bool stored = coloursStored(*hive);
        const ColourValues firstStart = readableDefaultColours();
        for (std::size_t i = 0; i < ColourValues::Names.size(); ++i)
            if (!given[i])
                scheme.colours.at(i) = stored ? loadColour(*hive, i) : firstStart.at(i);
        if (!given[ColourValues::Names.size()])
            scheme.colours.preview = stored ? loadPreviewColour(*hive) : firstStart.preview;
        // True only when nothing is stored and at least one colour was left to the first-start
        // scheme. If the options gave every colour, the note at the end would have nothing to
        // tell.
        firstStartScheme = !stored && std::find(given.begin(), given.end(), false) != given.end();
    }
    // Has to follow the last change to scheme.colours, whether that came from an option or from
    // the settings.
    scheme.applyColours();

    PathDocument document;
    // The result is the vertex to show as selected, unless --selected names another.
    std::int32_t current = readDocument(document, in, chooseInputFormat(in, args));
    if (selected)
        current = *selected;
    const auto lev = args.value(QStringLiteral("--lev"));
    if (lev) {
        readLevFile(backdrop, *lev);
        backdrop.showLev = true;
    }
    // Placed before the model, the level's images and the painting, so that a refused output costs
    // none of that work.
    checkOutputMayBeWritten(out, args);
    std::optional<ObjectModel> model;
    if (modelPath)
        model = readObjectModelFile(*modelPath);

    // The level in 3D, textured with what lies beside it; each image that is missing or damaged
    // is reported once and its surfaces are drawn in flat colours.
    LevelArt art;
    // Declared after art, whose address it is given, so art outlives it. It stays empty without
    // --lev, in the surface and side views, and for --eye with --wireframe, which takes its edges
    // from the backdrop instead.
    SceneGeometry geometry;
    if ((eyeFrame || threeD) && lev && !(eyeFrame && wireframe)) {
        // The view passed to readLevelScene points into these bytes, so they need a name that
        // lives through the call.
        const QByteArray bytes = readGameFileBytes(*lev, GameFileKind::Level);
        const LevelScene scene
            = readLevelScene(std::string_view(bytes.constData(), std::size_t(bytes.size())));
        // Lines need no textures: with --wireframe art stays empty, no image is looked for and no
        // warning about one appears.
        if (!wireframe) {
            art = loadLevelArt(scene, *lev);
            for (const QString &problem : art.problems)
                warn(problem + QStringLiteral(" (drawn in flat colours)"));
        }
        geometry = SceneGeometry(scene, &art);
    }

    // As a window's Fit Path: the path fills the picture; a level with an empty path is fitted
    // on its drawn layer (or whole when that layer has no walls).
    if (args.has(QStringLiteral("--fit"))) {
        // Two extents are at work. Scrolling covers the path together with the whole level, while
        // the zoom is fitted to the path alone, so a large level doesn't shrink a short path to a
        // dot. This comes after --zoom and --scroll were applied to the same view.
        WorldBounds extent = pathExtent(document);
        if (backdrop.levLoaded)
            extent.add(levelExtent(backdrop));
        view.setScrollExtent(extent);
        WorldBounds fitted = pathExtent(document);
        if (fitted.empty && backdrop.levLoaded) {
            fitted = levelLayerExtent(backdrop, backdrop.drawLayer);
            if (fitted.empty)
                fitted = levelExtent(backdrop);
        }
        view.fitTo(fitted);
    }

    // The object at that frame, numbered as kinora-cli frames numbers them.
    const auto frameAt = [&](std::int64_t index) {
        // Runs before the sampler is built, so a document that fails this check is reported as
        // such and not as lacking the frame. Frames count from 0: in a path of 40 frames, 39 is
        // the last and 40 is refused.
        checkFramesOf(document);
        const FrameSampler sampler(document.vertexList());
        if (index >= sampler.frameCount())
            throw Error("there is no frame " + std::to_string(index) + ": the path has "
                        + std::to_string(sampler.frameCount()) + " frames");
        return sampler.frame(index);
    };
    // The object to draw, if --frame was given. An index beyond the path's end throws here, before
    // any painting starts.
    std::optional<PathFrame> marker;
    if (frameIndex)
        marker = frameAt(*frameIndex);

    QImage image;
    if (side) {
        // As the window's side view opens: fitted to the path's heights and the sectors under it.
        SideViewScale scale;
        scale.width = width;
        scale.height = height;
        const std::vector<double> lengths = legLengths(document);
        // Passed on only if --layer was given. The value of drawLayer alone can't tell a layer
        // that was asked for from the one the backdrop starts with.
        const std::optional<std::int32_t> bandLayer = args.has(QStringLiteral("--layer"))
            ? std::optional<std::int32_t>(backdrop.drawLayer)
            : std::nullopt;
        const SideViewLayout layout(document.vertexList(), lengths,
                                    backdrop.levLoaded ? &backdrop : nullptr, bandLayer);
        scale.fit(layout.yRange().first, layout.yRange().second);
        SideViewMarks marks;
        // With a model the plain mark is left out, and the model is painted over the finished
        // picture at the same frame further down.
        if (!model)
            marks.current = marker;
        image = renderSideViewImage(scale, scheme, document, VertexSelection::single(current),
                                    layout, marks);
        if (model && marker)
            paintModelSideView(image, scale, layout, scheme, *model, *marker);
    } else if (eyeFrame && wireframe) {
        // Every wall edge of the level seen through every other, as the eye view drew it before
        // it was solid.
        const PathFrame frame = frameAt(*eyeFrame);
        // Without a level there are no edges, and the view is still made, with its caption and
        // nothing of a level in it.
        const std::vector<EyeQuad> quads
            = backdrop.levLoaded ? eyeWallQuads(backdrop) : std::vector<EyeQuad> {};
        image = renderEyeViewImage(EyeCamera::at(frame.position, frame.orientation), quads, scheme,
                                   width, height, eyeViewCaption());
    } else if (eyeFrame || threeD) {
        // The content points to the geometry, model, palette and vertices instead of owning them.
        // All of these are locals of this function that outlive the rendering call.
        SceneContent content;
        // A null level stands for none, so --3d without --lev still draws the path and the object.
        content.level = geometry.empty() ? nullptr : &geometry;
        content.wireframe = wireframe;
        content.object = marker;
        content.model = model ? &*model : nullptr;
        content.modelPalette = art.palette ? &*art.palette : nullptr;
        EyeCamera eye;
        QString caption;
        if (eyeFrame) {
            // The object does not see itself.
            if (frameIndex && *frameIndex == *eyeFrame)
                content.object.reset();
            const PathFrame frame = frameAt(*eyeFrame);
            eye = EyeCamera::at(frame.position, frame.orientation);
            content.centreCross = true;
            caption = eyeViewCaption();
        } else {
            content.path = &document.vertexList();
            content.selected = current;
            // The bounds come from the geometry, so the level must be loaded by now. A camera
            // given by --camera is left as it is.
            if (!camera)
                camera = cameraAbovePath(document.vertexList(), geometry.boundsMin(),
                                         geometry.boundsMax(), width, height);
            eye = camera->eye();
        }
        image = renderSceneImage(eye, content, scheme, width, height, caption);
    } else {
        image = renderSurfaceImage(view, scheme, document, VertexSelection::single(current),
                                   backdrop);
        // A model takes the place of the frame marker; without --frame neither is painted, as
        // marker is then empty.
        if (model && marker)
            paintModelTopView(image, view, scheme, *model, *marker);
        else if (marker)
            paintFrameMarker(image, view, scheme, *marker);
    }
    // Encoded in memory first: the image writer gives no reason when a file write fails.
    QByteArray png;
    // The buffer writes into png, which therefore has to be declared before it and holds the whole
    // encoded picture by the time the output file is opened.
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
        throw Error::file(out, QStringLiteral("the PNG could not be made"));
    SaveFile file(out, SaveFile::Dash::IsStandardOutput);
    file.write(png.constData(), png.size());
    file.commit();
    // Said once the picture is there, after any message of a failure.
    if (firstStartScheme)
        std::fputs("kinora-cli: no colours are stored: drawn in the editor's first-start scheme "
                   "(choose colours in the editor, or give --color)\n",
                   stderr);
    return 0;
}
#endif

// Registered in builds without KINORA_CLI_GUI as well, although render itself is compiled only
// with it. That is why the function is named through KINORA_GUI_COMMAND and not directly. The
// default size in the help text repeats the starting width and height in render, so the two must
// change together.
const Registrar registrar(
    {QStringLiteral("render"),
     QStringLiteral("render IN OUT.png [--from knr|old|vue] [--size WxH] "
                    "[--zoom Z] [--scroll H,V] [--grid SPACING] "
                    "[--selected I] [--lev FILE] [--layer N] "
                    "[--color NAME=0xBBGGRR]... [--frame N] [--fit] "
                    "[--side | --eye N | --3d [--camera X,Y,Z,YAW,PITCH]] "
                    "[--wireframe] [--model FILE.3DO] [--force]"),
     {FromOption,
      {QStringLiteral("--size"), 1,
       QStringLiteral("the picture's width and height in pixels (default 800x600)")},
      {QStringLiteral("--zoom"), 1, QStringLiteral("the zoom of the view (default 1)")},
      {QStringLiteral("--scroll"), 1,
       QStringLiteral("the scroll bars' positions (default 5000,5000)")},
      {QStringLiteral("--grid"), 1, QStringLiteral("show the grid with that spacing")},
      {QStringLiteral("--selected"), 1, QStringLiteral("the selected vertex (default the last)")},
      {QStringLiteral("--lev"), 1,
       QStringLiteral("draw the walls of that level behind the path (FILE.LEV or "
                      "ARCHIVE.GOB/ENTRY.LEV)")},
      {QStringLiteral("--layer"), 1, QStringLiteral("the level's layer to draw, -4 to 4")},
      {QStringLiteral("--color"), 1,
       QStringLiteral("one colour: NAME as the settings name it (Background, Grid, SLine, ...), "
                      "the value in hex; may repeat")},
      {QStringLiteral("--frame"), 1,
       QStringLiteral("draw the object at that frame, as Preview Motion shows it")},
      {QStringLiteral("--fit"), 0,
       QStringLiteral("zoom and scroll so that the whole path fills the picture")},
      {QStringLiteral("--side"), 0,
       QStringLiteral("draw the side view: heights along the path over the level's floors")},
      {QStringLiteral("--eye"), 1,
       QStringLiteral("draw the level as the object sees it at that frame")},
      {QStringLiteral("--3d"), 0, QStringLiteral("draw level, path and object in a free 3D view")},
      {QStringLiteral("--camera"), 1,
       QStringLiteral("where the 3D view's camera stands and looks: position, yaw and pitch in "
                      "degrees")},
      {QStringLiteral("--wireframe"), 0,
       QStringLiteral("draw the level of --eye or --3d as lines, not solid")},
      {QStringLiteral("--model"), 1,
       QStringLiteral("draw the object at --frame as that 3DO model")},
      {QStringLiteral("--force"), 0, QStringLiteral("replace OUT.png if it exists")}},
     true,
     KINORA_GUI_COMMAND(render),
     QStringLiteral("Draws what a document window shows of the path into a PNG picture, in the "
                    "colours a new window loads; or the level in 3D."),
     {QStringLiteral("render door.knr door.png --fit --lev DARK.GOB/SECBASE.LEV --layer 1"),
      QStringLiteral("render door.knr view.png --3d --lev SECBASE.LEV --frame 40")}});

} // namespace

} // namespace kinora::cli
