// The editing commands of a document window: pointer and keys on the drawing surface, the vertex
// editor panel, the vertex, transform and information commands, the VUE export and the level
// backdrop.
#include "app/DocumentWindow.h"

#include "app/KinoraContext.h"
#include "app/MainWindow.h"
#include "editing/PathTransforms.h"
#include "editing/TransformDialogModels.h"
#include "editing/ui/PathInfoDialog.h"
#include "editing/ui/MirrorDialog.h"
#include "editing/ui/TransformValuesDialog.h"
#include "editing/ui/VertexPanelBinding.h"
#include "level/LevelBackdrop.h"
#include "exchange/ui/VueExportDialog.h"
#include "ui/CommandGuard.h"
#include "view/ui/DrawingSurface.h"
#include "ui/UserPrompt.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QMenu>

namespace kinora {

namespace {

inline constexpr const char *LevelOpenFilter = "Kinora Data File|*.knr|3DStudio VUE Script|*.vue|"
                                               "Dark Forces LEV File|*.lev|All Files|*.*";
inline constexpr int LevelFilterIndex = 2; // "Dark Forces LEV File"

} // namespace

// The frame's status bar as the pointer handling sees it.
class DocumentWindow::FrameStatus : public StatusPanels
{
public:
    explicit FrameStatus(MainWindow &frame)
        : m_frame(frame)
    { }
    QString panelText(int panel) const override { return m_frame.statusText(panel); }
    void setPanelText(int panel, const QString &text) override
    {
        m_frame.setStatusText(panel, text);
    }

private:
    MainWindow &m_frame;
};

DocumentWindow::~DocumentWindow() = default;

void DocumentWindow::buildEditing()
{
    editor = std::make_unique<VertexEditor>(document, prompt());
    m_status = std::make_unique<FrameStatus>(m_frame);
    input = std::make_unique<SurfaceInput>(*editor, view, *m_status);
    infoSource = std::make_unique<InfoPathSource>(document);

    VertexPanelWidgets widgets;
    widgets.panel3 = panel3;
    widgets.trackBar1 = trackBar1;
    widgets.vertString = vertString;
    widgets.kindNormal = vueKindNormal;
    widgets.kindBezier = vueKindBezier;
    widgets.cbGrad = cbGrad;
    panelBinding = new VertexPanelBinding(*editor, widgets, prompt(), this, [this] { requestRepaint(); });
    refreshVertexPanel = [this] {
        panelBinding->refresh();
    };

    // The drawing surface forwards its pointer events.
    paintBox1->onMouseMove = [this](int x, int y, Qt::MouseButtons, Qt::KeyboardModifiers) {
        if (input->paintBox1MouseMove(x, y))
            requestRepaint();
    };
    paintBox1->onClick = [this] {
        runEditing([this] { return input->paintBox1Click(); });
    };
    paintBox1->onDblClick = [this] {
        runEditing([this] { return input->paintBox1DblClick(); });
    };
    paintBox1->onMouseUp
        = [this](int x, int y, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
              const Qt::MouseButtons held = QGuiApplication::mouseButtons();
              runEditing([&] { return input->paintBox1MouseUp(button, held, modifiers, x, y); });
          };

    auto on = [this](const char *name, void (DocumentWindow::*handler)()) {
        QAction *action = command(QLatin1String(name));
        connect(action, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    };
    on("popAdd", &DocumentWindow::popAddClick);
    on("popRemove", &DocumentWindow::popRemoveClick);
    on("popInsert", &DocumentWindow::popInsertClick);
    connect(popupMenu1, &QMenu::aboutToShow, this, [this] { popupMenu1Popup(); });
    on("actAcceptChanges", &DocumentWindow::acceptChanges);
    on("actUndoChanges", &DocumentWindow::undoChanges);
    on("Mirror1", &DocumentWindow::mirror1Click);
    on("Rotate1", &DocumentWindow::rotate1Click);
    on("Scale1", &DocumentWindow::scale1Click);
    on("Translate1", &DocumentWindow::translate1Click);
    on("mnuVDInfo", &DocumentWindow::mnuVDInfoClick);
    on("mnuFileExport", &DocumentWindow::mnuFileExportClick);
    on("mnuLEVImport", &DocumentWindow::mnuLEVImportClick);
    on("mnuLEVShow", &DocumentWindow::mnuLEVShowClick);
    on("mnuVTView", &DocumentWindow::mnuVTViewClick);
    on("mnuVTVue", &DocumentWindow::mnuVTVueClick);
    const std::pair<const char *, int> layers[]
        = {{"mnuDN4", -4}, {"mnuDN3", -3}, {"mnuDN2", -2}, {"mnuDN1", -1}, {"mnuD0", 0},
           {"mnuD1", 1},   {"mnuD2", 2},   {"mnuD3", 3},   {"mnuD4", 4}};
    for (const auto &[name, layer] : layers) {
        const int drawLayer = layer;
        connect(command(QLatin1String(name)), &QAction::triggered, this,
                [this, drawLayer] { drawLayerClick(drawLayer); });
    }
    if (QMenu *toolbars = findChild<QMenu *>(QStringLiteral("mnuViewToolbars")))
        connect(toolbars, &QMenu::aboutToShow, this, [this] {
            command(QStringLiteral("mnuVTView"))->setChecked(m_frame.standardToolbarShown());
            command(QStringLiteral("mnuVTVue"))->setChecked(m_frame.vueToolbarShown());
        });
}

void DocumentWindow::runEditing(const std::function<bool()> &command)
{
    bool mustRepaint = false;
    runCommand(prompt(), this, [&] { mustRepaint = command(); });
    syncScrollBars();
    if (mustRepaint)
        requestRepaint();
}

void DocumentWindow::keyReleaseEvent(QKeyEvent *event)
{
    // Keys released in a control of the vertex editor panel are that control's own.
    QWidget *focus = QApplication::focusWidget();
    if (focus && controlPanel->isAncestorOf(focus)) {
        QWidget::keyReleaseEvent(event);
        return;
    }
    if (event->isAutoRepeat()) {
        QWidget::keyReleaseEvent(event);
        return;
    }
    formKeyUp(event->key(), event->modifiers());
    QWidget::keyReleaseEvent(event);
}

void DocumentWindow::formKeyUp(int key, Qt::KeyboardModifiers modifiers)
{
    runEditing([&] { return input->formKeyUp(key, modifiers); });
}

void DocumentWindow::popAddClick()
{
    runEditing([this] { return editor->popAddClick(input->lastMouseX, input->lastMouseY); });
}

void DocumentWindow::popRemoveClick()
{
    runEditing([this] { return editor->popRemoveClick(); });
}

void DocumentWindow::popInsertClick()
{
    runEditing([this] { return editor->popInsertClick(); });
}

void DocumentWindow::popupMenu1Popup()
{
    const PopupEnabling enabling = editor->popupMenu1Popup();
    command(QStringLiteral("popAdd"))->setEnabled(enabling.popAdd);
    command(QStringLiteral("popRemove"))->setEnabled(enabling.popRemove);
    command(QStringLiteral("popInsert"))->setEnabled(enabling.popInsert);
}

void DocumentWindow::acceptChanges()
{
    panelBinding->acceptChanges();
}

void DocumentWindow::undoChanges()
{
    panelBinding->undoChanges();
}

void DocumentWindow::runXyzCommand(TransformKind command)
{
    TransformValuesDialog &dialog = m_frame.context().xyzDialog();
    if (!dialog.execute(command))
        return;
    runEditing([&] { return applyXyzCommand(document, command, dialog.model()); });
}

void DocumentWindow::rotate1Click()
{
    runXyzCommand(TransformKind::Rotate);
}

void DocumentWindow::scale1Click()
{
    runXyzCommand(TransformKind::Scale);
}

void DocumentWindow::translate1Click()
{
    runXyzCommand(TransformKind::Translate);
}

void DocumentWindow::mirror1Click()
{
    MirrorDialog &dialog = m_frame.context().mirrorDialog();
    if (!dialog.execute())
        return;
    runEditing([&] { return applyMirrorCommand(document, dialog.model()); });
}

void DocumentWindow::mnuVDInfoClick()
{
    runCommand(prompt(), this,
               [this] { m_frame.context().informationDialog().mnuVDInfoClick(*infoSource); });
}

void DocumentWindow::mnuFileExportClick()
{
    runCommand(prompt(), this,
               [this] { m_frame.context().exportDialog().mnuFileExportClick(document); });
}

void DocumentWindow::mnuLEVImportClick()
{
    const std::optional<QString> path = prompt().openFileNameAt(
        this, QStringLiteral("Open"), QString::fromLatin1(LevelOpenFilter), LevelFilterIndex);
    if (!path)
        return;
    const bool read = runCommand(prompt(), this, [&] { readLevFile(backdrop, *path); });
    if (read) {
        command(QStringLiteral("mnuLEVShow"))->setChecked(true);
        backdrop.showLev = true;
    }
    requestRepaint();
}

void DocumentWindow::mnuLEVShowClick()
{
    // The item has already flipped its check mark.
    backdrop.showLev = command(QStringLiteral("mnuLEVShow"))->isChecked();
    requestRepaint();
}

void DocumentWindow::drawLayerClick(int layer)
{
    // The items form an exclusive group: the chosen one is checked, the other eight not.
    backdrop.drawLayer = layer;
    requestRepaint();
}

void DocumentWindow::mnuVTViewClick()
{
    m_frame.showStandardToolbar(command(QStringLiteral("mnuVTView"))->isChecked());
}

void DocumentWindow::mnuVTVueClick()
{
    m_frame.showVueToolbar(command(QStringLiteral("mnuVTVue"))->isChecked());
}

} // namespace kinora
