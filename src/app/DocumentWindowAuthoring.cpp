// The authoring commands of a document window: Mirror, Rotate, Scale and Translate with their
// reach (headings and curves, the centre, the selection), Retime, Set Height, the actions of the
// Check Path list and the preferences.
#include "app/DocumentWindow.h"

#include "app/ActionTips.h"
#include "app/KinoraContext.h"
#include "app/MainWindow.h"
#include "app/PreviewWindow.h"
#include "editing/PathHeights.h"
#include "editing/PathInformation.h"
#include "editing/PathRetime.h"
#include "editing/ProblemRuns.h"
#include "editing/TransformCommand.h"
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

// The authoring commands share one course: take the selection and preferences into an offer, ask a
// dialog, leave without a change if it gives nothing back, then edit the model through runEditing.
// Transforms are pushed as a TransformCommand, while Retime, Set Height and a height fix pass a
// named step to the model's edit. The path check feeds one set of results to the dialog's list and
// to the marks of both views; choosing or fixing an entry comes back through signals to
// showProblem and fixProblem. connectPathCheck needs the dialog and the model to exist already.
std::vector<int> DocumentWindow::selectedVertices() const
{
    // An empty path yields an empty list whatever the selection holds, so callers get no index
    // without a vertex behind it.
    if (document().count() == 0)
        return {};
    return m_model->selection().indexes();
}

// A selection is offered as a reach of its own only from two vertices up: {3} gives nullopt, {3,
// 4} gives the list.
std::optional<std::vector<int>> DocumentWindow::chosenVertices() const
{
    std::vector<int> selected = selectedVertices();
    if (selected.size() < 2)
        return std::nullopt;
    return selected;
}

// Runs after the push inside the same runEditing, so a transform that throws leaves the preference
// as it was.
void DocumentWindow::rememberTurnWithPath(bool turn)
{
    Preferences preferences = m_frame.context().preferences();
    // An unchanged answer stops here, which spares a write of all the preferences on each
    // transform.
    if (preferences.turnWithPath == turn)
        return;
    preferences.turnWithPath = turn;
    writePreferences(m_frame.context().hive(), preferences);
}

// Rotate, Scale and Translate differ only in the kind, which selects both what the dialog asks and
// what the command does with the values.
void DocumentWindow::runTransform(TransformKind kind)
{
    const TransformOffer offer {m_frame.context().preferences().turnWithPath, chosenVertices()};
    TransformValuesDialog dialog(prompt(), this);
    const std::optional<TransformOptions> options = dialog.ask(kind, offer);
    if (!options)
        return;
    runEditing([&] {
        m_model->push(std::make_unique<TransformCommand>(kind, options->values, options->scope));
        rememberTurnWithPath(options->turnWithPath);
    });
}

void DocumentWindow::rotatePath()
{
    runTransform(TransformKind::Rotate);
}

void DocumentWindow::scalePath()
{
    runTransform(TransformKind::Scale);
}

void DocumentWindow::translatePath()
{
    runTransform(TransformKind::Translate);
}

// Kept apart from runTransform because the mirror is described by axes instead of a kind with
// values, and so has its own dialog and command constructor.
void DocumentWindow::mirrorPath()
{
    const TransformOffer offer {m_frame.context().preferences().turnWithPath, chosenVertices()};
    MirrorDialog dialog(prompt(), this);
    const std::optional<MirrorOptions> options = dialog.ask(offer);
    if (!options)
        return;
    runEditing([&] {
        m_model->push(std::make_unique<TransformCommand>(options->axes, options->scope));
        rememberTurnWithPath(options->turnWithPath);
    });
}

void DocumentWindow::retimePath()
{
    // Taken from the remembered VUE export options, and used for both the summary and the edit, so
    // that the two count the joints' frames alike.
    const FrameOptions frames {m_frame.context().remembered().vueExport.options.jointsOnce};
    RetimeOffer offer;
    offer.frameRate = m_frame.context().preferences().defaultFrameRate;
    offer.selection = chosenVertices();
    // The outcome of this guarded step is not looked at: the dialog is asked even if the summary
    // could not be made, then without its text.
    runCommand(prompt(), this, [&] {
        // A default rate of 0 or less is no usable script rate and falls back to a
        // default-constructed FrameRate.
        const FrameRate rate
            = offer.frameRate > 0.0 ? FrameRate::fromScriptRate(offer.frameRate) : FrameRate();
        offer.currentTiming = QStringLiteral("Now: ") + frameSummary(document(), rate, frames);
    });
    const std::optional<RetimeOptions> options = m_frame.context().retimeDialog().ask(offer);
    if (!options)
        return;
    runEditing([&] {
        RetimeTarget target;
        target.kind = options->kind;
        target.value = options->value;
        target.rate = options->rate();
        target.frames = frames;
        // The list captured for the offer is reused, so the retimed vertices are the ones the
        // dialog was told about; otherwise the target's vertices stay at their default.
        if (options->selectionOnly)
            target.vertices = offer.selection;
        // The kinora:: qualifier is needed: inside this class the plain name finds the member
        // without parameters, which hides the free function.
        m_model->edit(QStringLiteral("Retime"),
                      [&](PathDocument &document) { kinora::retimePath(document, target); });
    });
}

void DocumentWindow::setHeight()
{
    const std::vector<int> selected = selectedVertices();
    // A loaded LEV without sectors counts as no level, both for what the dialog offers and for the
    // setting below.
    const bool levelLoaded = m_level.backdrop().levLoaded && !m_level.backdrop().sectors.empty();
    const std::optional<HeightOptions> options = m_frame.context().setHeightDialog().ask(
        HeightOffer {levelLoaded, static_cast<int>(selected.size())});
    if (!options)
        return;
    runEditing([&] {
        std::vector<int> vertices = selected;
        // Without the selection as reach, the list becomes every index. With four vertices and {2}
        // selected, resize gives {2, 0, 0, 0} and iota overwrites that with {0, 1, 2, 3}.
        if (!options->selectionOnly) {
            vertices.resize(static_cast<std::size_t>(document().count()));
            std::iota(vertices.begin(), vertices.end(), 0);
        }
        HeightSetting setting;
        setting.reference = options->reference;
        setting.offset = options->offset;
        // Points at the window's own backdrop without copying it; the setting is used only within
        // this command.
        if (levelLoaded)
            setting.level = &m_level.backdrop();
        m_model->edit(QStringLiteral("Set Height"), [&](PathDocument &document) {
            setVertexHeights(document, vertices, setting);
        });
    });
}

// Meant to run once per window: a second call would connect fixRequested twice, and one request
// would then apply its offset two times.
void DocumentWindow::connectPathCheck()
{
    connect(m_pathCheckDialog, &PathCheckDialog::problemChosen, this, &DocumentWindow::showProblem);
    connect(m_pathCheckDialog, &PathCheckDialog::fixRequested, this, &DocumentWindow::fixProblem);
    // The marks belong to the path they were found on: they stay while other vertices are
    // selected and go when the vertices change (a drag's live moves included once it ends); the
    // views drop their own marks then.
    connect(m_model.get(), &DocumentModel::verticesChanged, this, [this] {
        m_pathCheckDialog->markStale();
        // A problem's frame shown without a preview is a frame of the path as it was.
        if (!(m_preview && m_preview->showsFrame()) && !m_model->inGesture())
            setPreviewFrame(std::nullopt);
    });
}

const std::vector<PathFrame> &DocumentWindow::problemFrames() const
{
    return m_topView->markedFrames();
}

void DocumentWindow::checkPath()
{
    runCommand(prompt(), this, [this] {
        std::vector<ProblemRun> runs;
        // One more run than is listed tells the dialog that some are left out.
        ProblemRunGatherer gatherer([&](const ProblemRun &run) {
            if (runs.size() <= PathCheckDialog::ListLimit)
                runs.push_back(run);
        });
        const PathCheckOptions options = pathCheckOptions();
        // The total is the count the check itself returns, so it stays complete even when runs
        // beyond the limit are dropped.
        const std::int64_t total = kinora::checkPath(
            document().vertexList(), options, [&](const PathProblem &p) { gatherer.add(p); });
        // Has to come before runs is read, so that a run the gatherer still holds open reaches the
        // list.
        gatherer.finish();
        // Every frame of the runs listed is marked, as many as the list would hold lines.
        const FrameSampler sampler(document().vertexList(), options.frames);
        std::vector<PathFrame> marked;
        // The second bound leaves out the extra run, which is kept only as a sign that there are
        // more.
        for (std::size_t i = 0; i < runs.size() && i < PathCheckDialog::ListLimit; ++i) {
            const ProblemRun &run = runs[i];
            // A problem that is tied to no frame is listed but has nothing to mark.
            if (!run.first.frame)
                continue;
            // The limit holds across all runs together. A frame equal to the last one marked is
            // skipped: runs 10 to 12 and 12 to 14 mark frame 12 once.
            for (std::int64_t f = run.firstFrame();
                 f <= run.lastFrame && marked.size() < PathCheckDialog::ListLimit; ++f)
                if (marked.empty() || marked.back().index != f)
                    marked.push_back(sampler.frame(f));
        }
        // The side view is served first because the next line moves the vector away.
        m_sideView->setMarkedFrames(marked);
        m_topView->setMarkedFrames(std::move(marked));
        m_pathCheckDialog->showRuns(runs, total);
        m_pathCheckDialog->show();
        m_pathCheckDialog->raise();
    });
}

void DocumentWindow::showProblem(int leg, qint64 frame)
{
    runCommand(prompt(), this, [&] {
        // A leg is shown by the vertex it starts from: leg 3 selects vertex 2, and leg 0 is
        // clamped to vertex 0.
        const int vertex = std::max(leg - 1, 0);
        if (vertex < document().count())
            m_model->select(vertex);
        if (frame < 0)
            return;
        // The frame is sampled afresh from the path as it is now, which may have fewer frames than
        // when the list was made; a number past the end shows nothing.
        const FrameSampler sampler(document().vertexList(), pathCheckOptions().frames);
        if (frame < sampler.frameCount())
            setPreviewFrame(sampler.frame(frame));
    });
}

void DocumentWindow::fixProblem(int leg, double offset)
{
    runEditing([&] {
        const HeightFix fix {leg, offset};
        m_model->edit(heightFixText(fix),
                      [&](PathDocument &document) { applyHeightFix(document, fix); });
    });
    // The list shows what is left.
    checkPath();
}

void DocumentWindow::editPreferences()
{
    KinoraContext &context = m_frame.context();
    // A copy, because the decimals are compared after applyPreferences, when the context may
    // already hold the new values.
    const Preferences before = context.preferences();
    const std::optional<Preferences> chosen = context.preferencesDialog().ask(before);
    if (!chosen)
        return;
    runCommand(prompt(), this, [&] {
        // Written before being applied: if writing throws, the running program keeps its old
        // preferences.
        writePreferences(context.hive(), *chosen);
        m_frame.applyPreferences(*chosen);
        // A new default takes the export's field; the field otherwise keeps what was typed.
        if (chosen->defaultDecimals != before.defaultDecimals)
            context.remembered().vueExport.options.decimals
                = std::clamp(chosen->defaultDecimals, 0, 20);
    });
}

} // namespace kinora
