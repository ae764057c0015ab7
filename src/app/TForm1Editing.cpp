// The editing commands of a document window: pointer and keys on the drawing surface, the vertex
// editor panel, the vertex, transform and information commands, the VUE export and the level
// backdrop.
#include "app/TForm1.h"

#include "app/KinoraContext.h"
#include "app/TMainForm.h"
#include "editing/PathTransforms.h"
#include "editing/TransformForms.h"
#include "editing/ui/TForm3.h"
#include "editing/ui/TMirrorForm.h"
#include "editing/ui/TXYZForm.h"
#include "editing/ui/VertexPanelBinding.h"
#include "exchange/LevelBackdrop.h"
#include "exchange/ui/TForm2.h"
#include "view/ui/CommandGuard.h"
#include "view/ui/TPaintBox.h"
#include "view/ui/UserPrompt.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QMenu>

namespace kinora {

namespace {

// Connects the drawing surface, the vertex panel and the menu items to the objects that do the
// editing. buildEditing creates those objects and installs the callbacks; it looks up actions by
// name and reads the panel's controls, so the controls and menus must exist before it runs.
// Surface clicks, key releases and the commands that change the path then pass through runEditing,
// which guards against errors, updates the scroll bars and repaints on request. Transform commands
// first run a dialog taken from the frame's context and go on only when it was confirmed.
inline constexpr const char *LevelOpenFilter = "Kinora Data File|*.knr|3DStudio VUE Script|*.vue|"
                                               "Dark Forces LEV File|*.lev|All Files|*.*";
// Counts the label and pattern pairs of the filter from zero: Kinora data is 0, VUE script 1, LEV
// file 2, all files 3. Adding or moving a pair above the LEV entry means changing this number too.
inline constexpr int LevelFilterIndex = 2; // "Dark Forces LEV File"

} // namespace

// The frame's status bar as the pointer handling sees it.
class TForm1::FrameStatus : public StatusPanels
{
public:
    explicit FrameStatus(TMainForm &frame)
        : m_frame(frame)
    { }
    QString panelText(int panel) const override { return m_frame.statusText(panel); }
    void setPanelText(int panel, const QString &text) override
    {
        m_frame.setStatusText(panel, text);
    }

private:
    TMainForm &m_frame;
};

TForm1::~TForm1() = default;

void TForm1::buildEditing()
{
    editor = std::make_unique<VertexEditor>(document, prompt());
    m_status = std::make_unique<FrameStatus>(m_frame);
    // The input handler takes the editor and the status panels by reference, so both are created
    // before it.
    input = std::make_unique<SurfaceInput>(*editor, view, *m_status);
    infoSource = std::make_unique<InfoPathSource>(document);

    VertexPanelWidgets widgets;
    widgets.panel3 = panel3;
    widgets.trackBar1 = trackBar1;
    widgets.vertString = vertString;
    widgets.kindNormal = vueKindNormal;
    widgets.kindBezier = vueKindBezier;
    widgets.cbGrad = cbGrad;
    // The callback lets the binding ask for a repaint. Since painting runs refreshVertexPanel,
    // which calls the binding's refresh, a repaint also brings the panel back in line with the
    // stored vertex.
    panelBinding = new VertexPanelBinding(*editor, widgets, prompt(), this, [this] { requestRepaint(); });
    refreshVertexPanel = [this] {
        panelBinding->refresh();
    };

    // The drawing surface forwards its pointer events.
    paintBox1->onMouseMove = [this](int x, int y, Qt::MouseButtons, Qt::KeyboardModifiers) {
        // Pointer moves skip runEditing: they come in quick succession, and here neither the error
        // guard nor the scroll bar update is run for them.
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
              // The event names the button that was released; the buttons still down are asked for
              // separately, and the handler receives both.
              const Qt::MouseButtons held = QGuiApplication::mouseButtons();
              // The lambda may capture the local variables by reference because runEditing calls
              // it before returning.
              runEditing([&] { return input->paintBox1MouseUp(button, held, modifiers, x, y); });
          };

    // Ties a named action to a member function. The name has to match the objectName the action
    // was given when the menus were built.
    auto on = [this](const char *name, void (TForm1::*handler)()) {
        QAction *action = command(QLatin1String(name));
        connect(action, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    };
    on("popAdd", &TForm1::popAddClick);
    on("popRemove", &TForm1::popRemoveClick);
    on("popInsert", &TForm1::popInsertClick);
    // Works out which vertex commands apply just before the menu opens, so the items reflect the
    // path and selection of that moment.
    connect(popupMenu1, &QMenu::aboutToShow, this, [this] { popupMenu1Popup(); });
    on("actAcceptChanges", &TForm1::acceptChanges);
    on("actUndoChanges", &TForm1::undoChanges);
    on("Mirror1", &TForm1::mirror1Click);
    on("Rotate1", &TForm1::rotate1Click);
    on("Scale1", &TForm1::scale1Click);
    on("Translate1", &TForm1::translate1Click);
    on("mnuVDInfo", &TForm1::mnuVDInfoClick);
    on("mnuFileExport", &TForm1::mnuFileExportClick);
    on("mnuLEVImport", &TForm1::mnuLEVImportClick);
    on("mnuLEVShow", &TForm1::mnuLEVShowClick);
    on("mnuVTView", &TForm1::mnuVTViewClick);
    on("mnuVTVue", &TForm1::mnuVTVueClick);
    // Pairs item names with layer numbers; an N in the name marks a negative layer, so mnuDN3
    // selects -3 and mnuD3 selects 3.
    const std::pair<const char *, int> layers[]
        = {{"mnuDN4", -4}, {"mnuDN3", -3}, {"mnuDN2", -2}, {"mnuDN1", -1}, {"mnuD0", 0},
           {"mnuD1", 1},   {"mnuD2", 2},   {"mnuD3", 3},   {"mnuD4", 4}};
    for (const auto &[name, layer] : layers) {
        // Before C++20 a lambda cannot capture a structured binding, so the number is copied into
        // an ordinary variable first.
        const int drawLayer = layer;
        connect(command(QLatin1String(name)), &QAction::triggered, this,
                [this, drawLayer] { drawLayerClick(drawLayer); });
    }
    if (QMenu *toolbars = findChild<QMenu *>(QStringLiteral("mnuViewToolbars")))
        connect(toolbars, &QMenu::aboutToShow, this, [this] {
            // The toolbars belong to the frame and may have been switched from another window, so
            // the marks are read again whenever the submenu opens. setChecked does not emit
            // triggered, so this does not call the toolbar handlers.
            command(QStringLiteral("mnuVTView"))->setChecked(m_frame.standardToolbarShown());
            command(QStringLiteral("mnuVTVue"))->setChecked(m_frame.vueToolbarShown());
        });
}

void TForm1::runEditing(const std::function<bool()> &command)
{
    // Stays false when the command fails before returning its answer, so an error leads to no
    // repaint request from here.
    bool mustRepaint = false;
    runCommand(prompt(), this, [&] { mustRepaint = command(); });
    // Runs after a failure as well, since a command may have moved the view before it stopped.
    syncScrollBars();
    if (mustRepaint)
        requestRepaint();
}

void TForm1::keyReleaseEvent(QKeyEvent *event)
{
    // Keys released in a control of the vertex editor panel are that control's own.
    QWidget *focus = QApplication::focusWidget();
    if (focus && controlPanel->isAncestorOf(focus)) {
        QWidget::keyReleaseEvent(event);
        return;
    }
    // A key held down can produce a series of releases; just the final, real one reaches the
    // editing code.
    if (event->isAutoRepeat()) {
        QWidget::keyReleaseEvent(event);
        return;
    }
    formKeyUp(event->key(), event->modifiers());
    QWidget::keyReleaseEvent(event);
}

void TForm1::formKeyUp(int key, Qt::KeyboardModifiers modifiers)
{
    runEditing([&] { return input->formKeyUp(key, modifiers); });
}

void TForm1::popAddClick()
{
    // A menu command carries no coordinates, so the new vertex uses the last pointer position the
    // input handler recorded.
    runEditing([this] { return editor->popAddClick(input->lastMouseX, input->lastMouseY); });
}

void TForm1::popRemoveClick()
{
    runEditing([this] { return editor->popRemoveClick(); });
}

void TForm1::popInsertClick()
{
    runEditing([this] { return editor->popInsertClick(); });
}

void TForm1::popupMenu1Popup()
{
    const PopupEnabling enabling = editor->popupMenu1Popup();
    command(QStringLiteral("popAdd"))->setEnabled(enabling.popAdd);
    command(QStringLiteral("popRemove"))->setEnabled(enabling.popRemove);
    command(QStringLiteral("popInsert"))->setEnabled(enabling.popInsert);
}

void TForm1::acceptChanges()
{
    // Does not go through runEditing, because the binding was given its own prompt and repaint
    // callback.
    panelBinding->acceptChanges();
}

void TForm1::undoChanges()
{
    panelBinding->undoChanges();
}

// Shared by rotate, scale and translate: the command value selects both what the dialog asks for
// and what is applied. When execute returns false the document stays untouched.
void TForm1::runXyzCommand(XYZCommand command)
{
    TXYZForm &dialog = m_frame.context().xyzDialog();
    if (!dialog.execute(command))
        return;
    runEditing([&] { return applyXyzCommand(document, command, dialog.model()); });
}

void TForm1::rotate1Click()
{
    runXyzCommand(XYZCommand::Rotate);
}

void TForm1::scale1Click()
{
    runXyzCommand(XYZCommand::Scale);
}

void TForm1::translate1Click()
{
    runXyzCommand(XYZCommand::Translate);
}

void TForm1::mirror1Click()
{
    TMirrorForm &dialog = m_frame.context().mirrorDialog();
    if (!dialog.execute())
        return;
    runEditing([&] { return applyMirrorCommand(document, dialog.model()); });
}

void TForm1::mnuVDInfoClick()
{
    // Uses the error guard alone; no scroll bar update or repaint follows.
    runCommand(prompt(), this,
               [this] { m_frame.context().informationDialog().mnuVDInfoClick(*infoSource); });
}

void TForm1::mnuFileExportClick()
{
    runCommand(prompt(), this,
               [this] { m_frame.context().exportDialog().mnuFileExportClick(document); });
}

void TForm1::mnuLEVImportClick()
{
    const std::optional<QString> path = prompt().openFileNameAt(
        this, QStringLiteral("Open"), QString::fromLatin1(LevelOpenFilter), LevelFilterIndex);
    if (!path)
        return;
    const bool read = runCommand(prompt(), this, [&] { readLevFile(backdrop, *path); });
    // The flag is set along with the check mark because setChecked does not emit triggered, so
    // mnuLEVShowClick will not run to copy it. After a failed read both keep their old state.
    if (read) {
        command(QStringLiteral("mnuLEVShow"))->setChecked(true);
        backdrop.showLev = true;
    }
    requestRepaint();
}

void TForm1::mnuLEVShowClick()
{
    // The item has already flipped its check mark.
    backdrop.showLev = command(QStringLiteral("mnuLEVShow"))->isChecked();
    requestRepaint();
}

void TForm1::drawLayerClick(int layer)
{
    // The items form an exclusive group: the chosen one is checked, the other eight not.
    backdrop.drawLayer = layer;
    requestRepaint();
}

void TForm1::mnuVTViewClick()
{
    m_frame.showStandardToolbar(command(QStringLiteral("mnuVTView"))->isChecked());
}

void TForm1::mnuVTVueClick()
{
    m_frame.showVueToolbar(command(QStringLiteral("mnuVTVue"))->isChecked());
}

} // namespace kinora
