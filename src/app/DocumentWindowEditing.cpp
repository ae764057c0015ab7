// The editing commands of a document window: the window's keys, the vertex editor panel, the
// vertex, transform and information commands, the VUE export and the level backdrop.
#include "app/DocumentWindow.h"
#include "ui/editing/PathCheckDialog.h"
#include "ui/exchange/VueExportDialog.h"
#include "ui/view/EyeViewWindow.h"
#include "ui/view/SideViewWidget.h"

#include "app/ClipboardCommands.h"
#include "app/FileFilters.h"
#include "app/KinoraContext.h"
#include "app/MainWindow.h"
#include "app/PathCommands.h"
#include "app/PreviewWindow.h"
#include "editing/PathTransforms.h"
#include "editing/TransformDialogModels.h"
#include "exchange/VueWriter.h"
#include "level/LevelBackdrop.h"
#include "ui/CommandGuard.h"
#include "ui/UserPrompt.h"
#include "ui/editing/PathInfoDialog.h"
#include "ui/editing/VertexPanelWidget.h"
#include "ui/exchange/VueExportCommand.h"
#include "ui/exchange/VueExportDialog.h"
#include "ui/view/TopViewWidget.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>

#include <algorithm>

namespace kinora {

DocumentWindow::~DocumentWindow()
{
    // The preview and the top view read the model: they go first, before the members they would
    // otherwise outlive.
    delete m_preview;
    delete m_topView;
}

void DocumentWindow::runEditing(const std::function<void()> &command)
{
    runCommand(prompt(), this, command);
}

void DocumentWindow::keyPressEvent(QKeyEvent *event)
{
    // Keys pressed in a control of the vertex editor panel are that control's own.
    QWidget *focus = QApplication::focusWidget();
    const bool inPanel = focus && m_vertexPanel->isAncestorOf(focus);
    if (!inPanel && !event->isAutoRepeat()) {
        if (m_topView->windowKeyPressed(event->key(), event->modifiers())) {
            event->accept();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}

void DocumentWindow::startAddingVertex()
{
    const SurfaceInput &input = m_topView->input();
    runEditing([&] { m_editor->startAddingVertex(input.lastMouseX, input.lastMouseY); });
}

void DocumentWindow::removeSelectedVertex()
{
    runEditing([this] { m_editor->removeSelectedVertex(); });
}

void DocumentWindow::insertVertexAfterSelection()
{
    runEditing([this] { m_editor->insertVertexAfterSelection(); });
}

void DocumentWindow::showVertexPanel(bool shown)
{
    m_vertexPanel->setVisible(shown);
    emit commandStateChanged();
}

bool DocumentWindow::vertexPanelShown() const
{
    return !m_vertexPanel->isHidden();
}

bool DocumentWindow::canInsertVertex() const
{
    return m_editor->canInsertAfterSelection();
}

bool DocumentWindow::hasPendingVertexEdits() const
{
    return m_vertexPanel && m_vertexPanel->hasPendingEdits();
}

void DocumentWindow::applyVertexEdits()
{
    m_vertexPanel->applyVertexEdits();
}

void DocumentWindow::revertVertexEdits()
{
    m_vertexPanel->revertVertexEdits();
}

void DocumentWindow::showPathInfo()
{
    runCommand(prompt(), this, [this] {
        // Frames and time as the export would write them, at the rate the preview plays (before
        // a preview, at the default rate of the preferences).
        PathInfoDialog &dialog = m_frame.context().informationDialog();
        const FrameOptions options {m_frame.context().remembered().vueExport.options.jointsOnce};
        const double defaultRate = m_frame.context().preferences().defaultFrameRate;
        dialog.setFrameTiming(m_preview             ? m_preview->rate()
                                  : defaultRate > 0 ? FrameRate::fromScriptRate(defaultRate)
                                                    : FrameRate(),
                              options);
        dialog.showFor(*m_model);
    });
}

void DocumentWindow::exportVue()
{
    VueExportFields &fields = m_frame.context().remembered().vueExport;
    VueExportDialog dialog(prompt(), fields, this);
    // An open preview plays what the export would write, as the field is switched.
    if (m_preview)
        connect(&dialog, &VueExportDialog::jointsOnceChanged, m_preview,
                [preview = m_preview](bool once) { preview->setFrameOptions({once}); });
    runCommand(prompt(), this, [&] {
        // The dialog offers the check while it finds problems in what it would write; the export
        // stays possible. The frames' problems are counted once for each way of writing the
        // joints, the name's whenever it is asked.
        std::array<std::optional<std::int64_t>, 2> frameProblems;
        dialog.setCheckOffer(
            [this, &frameProblems](const VueExportOptions &exported) {
                PathCheckOptions options = m_pathCommands->pathCheckOptions(exported);
                std::optional<std::int64_t> &frames = frameProblems[exported.jointsOnce ? 1 : 0];
                if (!frames) {
                    PathCheckOptions unnamed = options;
                    unnamed.objectName.reset(); // the name is counted below
                    frames = kinora::checkPath(document().vertexList(), unnamed,
                                               [](const PathProblem &) {});
                }
                const std::int64_t problems
                    = *frames + (checkObjectName(options.objectName.value_or("")) ? 1 : 0);
                return problems == 0 ? QString()
                                     : QStringLiteral("The check finds %1 in this path.")
                                           .arg(PathCheckDialog::countText(problems));
            },
            [this] { m_pathCommands->checkPath(); });
        const std::optional<VueExportRequest> request = dialog.ask(document(), m_exportObjectName);
        if (!request)
            return;
        const std::optional<VueExportResult> result
            = writeVueScript(prompt(), this, document(), *request);
        if (!result)
            return;
        m_exportObjectName = request->options.objectName;
        fields.folder = QFileInfo(result->path).absolutePath();
        m_frame.setStatusText(StatusPanel::Message,
                              QStringLiteral("Exported %1 frames to %2")
                                  .arg(result->frames)
                                  .arg(QDir::toNativeSeparators(result->path)));
    });
}

void DocumentWindow::toggleLevelBackdrop()
{
    showLevelBackdrop(!m_level.backdrop().showLev);
}

void DocumentWindow::showLevelBackdrop(bool shown)
{
    m_level.backdrop().showLev = shown;
    emit commandStateChanged();
    requestRepaint();
}

void DocumentWindow::setDrawLayer(int layer)
{
    const std::vector<std::int32_t> layers = sectorLayers(m_level.backdrop());
    if ((layer < -4 || layer > 4) && !std::ranges::binary_search(layers, layer))
        return;
    const bool changed = m_level.backdrop().drawLayer != layer;
    m_level.backdrop().drawLayer = layer;
    if (changed)
        rememberLevel();
    emit commandStateChanged();
    requestRepaint();
}

void DocumentWindow::showLayer(int layer, bool shown)
{
    const std::vector<std::int32_t> layers = sectorLayers(m_level.backdrop());
    if (!std::ranges::binary_search(layers, layer))
        return;
    std::vector<std::int32_t> &visible = m_level.backdrop().shownLayers;
    const auto at = std::ranges::lower_bound(visible, layer);
    const bool present = at != visible.end() && *at == layer;
    if (shown == present)
        return;
    if (shown)
        visible.insert(at, layer);
    else
        visible.erase(at);
    emit commandStateChanged();
    requestRepaint();
}

} // namespace kinora
