/*
 * Carries out the commands that change or examine the path of one document window. An editing
 * command takes the selection and the stored settings, puts them to a dialog, and leaves the path
 * alone when the dialog gives nothing back; otherwise the change goes through the document model
 * inside run(). The path check gathers problems into runs, marks their frames in both views and
 * fills a dialog that stays open. That dialog's signals come back to showProblem() and
 * fixProblem(), and a change of the vertices marks its list stale.
 */
#include "app/PathCommands.h"

#include "app/ActionTips.h"
#include "app/DocumentWindow.h"
#include "app/KinoraContext.h"
#include "app/MainWindow.h"
#include "app/PreviewWindow.h"
#include "document/DocumentModel.h"
#include "editing/PathHeights.h"
#include "editing/PathInformation.h"
#include "editing/PathRetime.h"
#include "editing/ProblemRuns.h"
#include "editing/TransformCommand.h"
#include "level/LevelModel.h"
#include "settings/Preferences.h"
#include "ui/CommandGuard.h"
#include "ui/editing/MirrorDialog.h"
#include "ui/editing/PathCheckDialog.h"
#include "ui/editing/RetimeDialog.h"
#include "ui/editing/SetHeightDialog.h"
#include "ui/editing/TransformValuesDialog.h"
#include "ui/exchange/VueExportDialog.h"
#include "ui/settings/PreferencesDialog.h"
#include "ui/view/SideViewWidget.h"
#include "ui/view/TopViewWidget.h"

#include <QAction>
#include <QKeySequence>

#include <numeric>

namespace kinora {

// The frame and the model are taken from `window`, so both must exist before this object is built,
// and the window must outlive it. The check dialog is made once, as a child of the window, which
// deletes it.
PathCommands::PathCommands(DocumentWindow &window, LevelModel &level, TopViewWidget &topView,
                           SideViewWidget &sideView)
    : m_window(window)
    , m_frame(window.frame())
    , m_model(window.model())
    , m_level(level)
    , m_topView(topView)
    , m_sideView(sideView)
    , m_pathCheckDialog(new PathCheckDialog(&window))
{
    connect(m_pathCheckDialog, &PathCheckDialog::problemChosen, this, &PathCommands::showProblem);
    connect(m_pathCheckDialog, &PathCheckDialog::fixRequested, this, &PathCommands::fixProblem);
    // The marks belong to the path they were found on: they stay while other vertices are
    // selected and go when the vertices change (a drag's live moves included once it ends); the
    // views drop their own marks then.
    connect(&m_model, &DocumentModel::verticesChanged, this, [this] {
        m_pathCheckDialog->markStale();
        // A problem's frame shown without a preview is a frame of the path as it was.
        const PreviewWindow *preview = m_window.previewWindow();
        // A preview that is showing a frame keeps it. During a gesture nothing is cleared, so the
        // frame does not vanish in mid-drag.
        if (!(preview && preview->showsFrame()) && !m_model.inGesture())
            m_window.setPreviewFrame(std::nullopt);
    });
}

KinoraContext &PathCommands::context() const
{
    return m_frame.context();
}

UserPrompt &PathCommands::prompt() const
{
    return context().prompt();
}

const PathDocument &PathCommands::document() const
{
    return m_model.document();
}

// The result of runCommand is dropped, so a caller goes on after a failed command. Steps that
// depend on each other belong in the same `command`.
void PathCommands::run(const std::function<void()> &command)
{
    runCommand(prompt(), &m_window, command);
}

// An empty path gives no indexes, whatever the selection holds.
std::vector<int> PathCommands::selectedVertices() const
{
    if (document().count() == 0)
        return {};
    return m_model.selection().indexes();
}

// A single selected vertex does not count as a choice of part of the path: vertex 4 alone gives
// nullopt, vertices 4 and 5 give {4, 5}.
std::optional<std::vector<int>> PathCommands::chosenVertices() const
{
    std::vector<int> selected = selectedVertices();
    if (selected.size() < 2)
        return std::nullopt;
    return selected;
}

// Starts from the stored preferences and changes one field, so that writing them back keeps the
// others. Nothing is written when the value is the same.
void PathCommands::rememberTurnWithPath(bool turn)
{
    Preferences preferences = context().preferences();
    if (preferences.turnWithPath == turn)
        return;
    preferences.turnWithPath = turn;
    writePreferences(context().hive(), preferences);
}

void PathCommands::runTransform(TransformKind kind)
{
    const TransformOffer offer {context().preferences().turnWithPath, chosenVertices()};
    TransformValuesDialog dialog(prompt(), &m_window);
    const std::optional<TransformOptions> options = dialog.ask(kind, offer);
    if (!options)
        return;
    run([&] {
        // The command is pushed before the preference is written: if the push throws, the stored
        // choice stays as it was.
        m_model.push(std::make_unique<TransformCommand>(kind, options->values, options->scope));
        rememberTurnWithPath(options->turnWithPath);
    });
}

void PathCommands::rotatePath()
{
    runTransform(TransformKind::Rotate);
}

void PathCommands::scalePath()
{
    runTransform(TransformKind::Scale);
}

void PathCommands::translatePath()
{
    runTransform(TransformKind::Translate);
}

void PathCommands::mirrorPath()
{
    const TransformOffer offer {context().preferences().turnWithPath, chosenVertices()};
    MirrorDialog dialog(prompt(), &m_window);
    const std::optional<MirrorOptions> options = dialog.ask(offer);
    if (!options)
        return;
    run([&] {
        m_model.push(std::make_unique<TransformCommand>(options->axes, options->scope));
        rememberTurnWithPath(options->turnWithPath);
    });
}

void PathCommands::retimePath()
{
    // Frames are counted by the export's own setting, so the timing shown and the retiming agree
    // with what an export would write.
    const FrameOptions frames {context().remembered().vueExport.options.jointsOnce};
    RetimeOffer offer;
    offer.frameRate = context().preferences().defaultFrameRate;
    offer.selection = chosenVertices();
    run([&] {
        // A rate of zero or less never reaches fromScriptRate; the default FrameRate stands in. If
        // the summary fails, the dialog still opens, without the current timing.
        const FrameRate rate
            = offer.frameRate > 0.0 ? FrameRate::fromScriptRate(offer.frameRate) : FrameRate();
        offer.currentTiming = QStringLiteral("Now: ") + frameSummary(document(), rate, frames);
    });
    const std::optional<RetimeOptions> options = context().retimeDialog().ask(offer);
    if (!options)
        return;
    run([&] {
        RetimeTarget target;
        target.kind = options->kind;
        target.value = options->value;
        target.rate = options->rate();
        target.frames = frames;
        if (options->selectionOnly)
            target.vertices = offer.selection;
        // The member function of the same name hides the free function here, hence the kinora::
        // qualifier.
        m_model.edit(QStringLiteral("Retime"),
                     [&](PathDocument &document) { kinora::retimePath(document, target); });
    });
}

void PathCommands::setHeight()
{
    const std::vector<int> selected = selectedVertices();
    // A level without sectors counts as not loaded, both in what the dialog offers and in what the
    // edit is given.
    const bool levelLoaded = m_level.backdrop().levLoaded && !m_level.backdrop().sectors.empty();
    const std::optional<HeightOptions> options = context().setHeightDialog().ask(
        HeightOffer {levelLoaded, static_cast<int>(selected.size())});
    if (!options)
        return;
    run([&] {
        std::vector<int> vertices = selected;
        if (!options->selectionOnly) {
            // Replaces the selection with every index of the path: four vertices give 0, 1, 2, 3.
            vertices.resize(static_cast<std::size_t>(document().count()));
            std::iota(vertices.begin(), vertices.end(), 0);
        }
        HeightSetting setting;
        setting.reference = options->reference;
        setting.offset = options->offset;
        if (levelLoaded)
            setting.level = &m_level.backdrop();
        m_model.edit(QStringLiteral("Set Height"), [&](PathDocument &document) {
            setVertexHeights(document, vertices, setting);
        });
    });
}

void PathCommands::checkPath()
{
    run([this] {
        std::vector<ProblemRun> runs;
        // One more run than is listed tells the dialog that some are left out.
        ProblemRunGatherer gatherer([&](const ProblemRun &run) {
            // The comparison lets the list grow one past the limit: with a limit of 3, runs are
            // added at sizes 0 to 3, which makes four. Later runs are dropped here, but `total`
            // comes from the check itself.
            if (runs.size() <= PathCheckDialog::ListLimit)
                runs.push_back(run);
        });
        const PathCheckOptions options = pathCheckOptions();
        const std::int64_t total = kinora::checkPath(
            document().vertexList(), options, [&](const PathProblem &p) { gatherer.add(p); });
        gatherer.finish();
        // Every frame of the runs listed is marked, as many as the list would hold lines.
        const FrameSampler sampler(document().vertexList(), options.frames);
        std::vector<PathFrame> marked;
        for (std::size_t i = 0; i < runs.size() && i < PathCheckDialog::ListLimit; ++i) {
            const ProblemRun &run = runs[i];
            if (!run.first.frame)
                continue;
            // The limit holds for the marks of all runs together. A frame shared by neighbouring
            // runs is marked once: runs 10 to 12 and 12 to 14 mark 10, 11, 12, 13, 14.
            for (std::int64_t f = run.firstFrame();
                 f <= run.lastFrame && marked.size() < PathCheckDialog::ListLimit; ++f)
                if (marked.empty() || marked.back().index != f)
                    marked.push_back(sampler.frame(f));
        }
        // The side view must come first, because the next call moves the vector away.
        m_sideView.setMarkedFrames(marked);
        m_topView.setMarkedFrames(std::move(marked));
        m_pathCheckDialog->showRuns(runs, total);
        m_pathCheckDialog->show();
        m_pathCheckDialog->raise();
    });
}

void PathCommands::showProblem(int leg, qint64 frame)
{
    run([&] {
        // A leg is numbered by the vertex it ends at, so leg 3 selects vertex 2, where it starts;
        // leg 0 selects vertex 0. The path may have shrunk since the check, hence the test against
        // the count, which also covers an empty path.
        const int vertex = std::max(leg - 1, 0);
        if (vertex < document().count())
            m_model.select(vertex);
        // A negative frame stands for a problem without one: the vertex is selected and the
        // preview frame stays.
        if (frame < 0)
            return;
        // Sampled afresh from the present path, so a listed frame may now lie past the end: with
        // 120 frames, 0 to 119 can be shown.
        const FrameSampler sampler(document().vertexList(), pathCheckOptions().frames);
        if (frame < sampler.frameCount())
            m_window.setPreviewFrame(sampler.frame(frame));
    });
}

// The check runs outside the guarded edit, so the list is rebuilt even when the fix fails.
void PathCommands::fixProblem(int leg, double offset)
{
    run([&] {
        const HeightFix fix {leg, offset};
        m_model.edit(heightFixText(fix),
                     [&](PathDocument &document) { applyHeightFix(document, fix); });
    });
    // The list shows what is left.
    checkPath();
}

void PathCommands::editPreferences()
{
    KinoraContext &context = m_frame.context();
    const Preferences before = context.preferences();
    const std::optional<Preferences> chosen = context.preferencesDialog().ask(before);
    if (!chosen)
        return;
    // Storing comes first: if it throws, neither the frame nor the export field takes the new
    // values. The export field is held to 0 to 20, so a default of 25 becomes 20 there.
    run([&] {
        writePreferences(context.hive(), *chosen);
        m_frame.applyPreferences(*chosen);
        // A new default takes the export's field; the field otherwise keeps what was typed.
        if (chosen->defaultDecimals != before.defaultDecimals)
            context.remembered().vueExport.options.decimals
                = std::clamp(chosen->defaultDecimals, 0, 20);
    });
}

// Uses the export options remembered last, so the check judges the path as the next export would
// write it.
PathCheckOptions PathCommands::pathCheckOptions() const
{
    return pathCheckOptions(context().remembered().vueExport.options);
}

// Takes the options from the caller, for an export whose settings are not yet the remembered ones.
// Without a usable level, `level` keeps its initial value.
PathCheckOptions PathCommands::pathCheckOptions(const VueExportOptions &exported) const
{
    PathCheckOptions options;
    // No layer is chosen: the draw layer only says which walls are drawn, and a level may have
    // none on it.
    if (m_level.backdrop().levLoaded && !m_level.backdrop().sectors.empty())
        options.level = &m_level.backdrop();
    // The name as the export writes it, and the frames it writes.
    options.objectName = exported.objectName.toLocal8Bit();
    options.frames.jointsOnce = exported.jointsOnce;
    options.decimals = exported.decimals;
    return options;
}

} // namespace kinora
