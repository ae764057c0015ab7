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

inline constexpr const char *LevelOpenFilter = "Kinora Data File|*.knr|3DStudio VUE Script|*.vue|"
                                               "Dark Forces LEV File|*.lev|All Files|*.*";
inline constexpr int LevelFilterIndex = 2; // "Dark Forces LEV File"

} // namespace

// The frame's status bar as the pointer handling sees it.
class TForm1::FrameStatus : public StatusPanels
{
public:
    explicit FrameStatus(TMainForm &frame)
        : m_frame(frame)
    { }
    QString PanelText(int panel) const override { return m_frame.StatusText(panel); }
    void SetPanelText(int panel, const QString &text) override
    {
        m_frame.SetStatusText(panel, text);
    }

private:
    TMainForm &m_frame;
};

TForm1::~TForm1() = default;

void TForm1::BuildEditing()
{
    Editor = std::make_unique<VertexEditor>(Document, Prompt());
    m_status = std::make_unique<FrameStatus>(m_frame);
    Input = std::make_unique<SurfaceInput>(*Editor, View, *m_status);
    InfoSource = std::make_unique<InfoPathSource>(Document);

    VertexPanelWidgets widgets;
    widgets.Panel3 = Panel3;
    widgets.TrackBar1 = TrackBar1;
    widgets.VertString = VertString;
    widgets.KindNormal = VUEKindNormal;
    widgets.KindBezier = VUEKindBezier;
    widgets.cbGrad = cbGrad;
    PanelBinding = new VertexPanelBinding(*Editor, widgets, Prompt(), this, [this] { Repaint(); });
    RefreshVertexPanel = [this] {
        PanelBinding->Refresh();
    };

    // The drawing surface forwards its pointer events.
    PaintBox1->OnMouseMove = [this](int x, int y, Qt::MouseButtons, Qt::KeyboardModifiers) {
        if (Input->PaintBox1MouseMove(x, y))
            Repaint();
    };
    PaintBox1->OnClick = [this] {
        RunEditing([this] { return Input->PaintBox1Click(); });
    };
    PaintBox1->OnDblClick = [this] {
        RunEditing([this] { return Input->PaintBox1DblClick(); });
    };
    PaintBox1->OnMouseUp
        = [this](int x, int y, Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
              const Qt::MouseButtons held = QGuiApplication::mouseButtons();
              RunEditing([&] { return Input->PaintBox1MouseUp(button, held, modifiers, x, y); });
          };

    auto on = [this](const char *name, void (TForm1::*handler)()) {
        QAction *action = Command(QLatin1String(name));
        connect(action, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    };
    on("popAdd", &TForm1::popAddClick);
    on("popRemove", &TForm1::popRemoveClick);
    on("popInsert", &TForm1::popInsertClick);
    connect(PopupMenu1, &QMenu::aboutToShow, this, [this] { PopupMenu1Popup(); });
    on("actAcceptChanges", &TForm1::AcceptChanges);
    on("actUndoChanges", &TForm1::UndoChanges);
    on("Mirror1", &TForm1::Mirror1Click);
    on("Rotate1", &TForm1::Rotate1Click);
    on("Scale1", &TForm1::Scale1Click);
    on("Translate1", &TForm1::Translate1Click);
    on("mnuVDInfo", &TForm1::mnuVDInfoClick);
    on("mnuFileExport", &TForm1::mnuFileExportClick);
    on("mnuLEVImport", &TForm1::mnuLEVImportClick);
    on("mnuLEVShow", &TForm1::mnuLEVShowClick);
    on("mnuVTView", &TForm1::mnuVTViewClick);
    on("mnuVTVue", &TForm1::mnuVTVueClick);
    const std::pair<const char *, int> layers[]
        = {{"mnuDN4", -4}, {"mnuDN3", -3}, {"mnuDN2", -2}, {"mnuDN1", -1}, {"mnuD0", 0},
           {"mnuD1", 1},   {"mnuD2", 2},   {"mnuD3", 3},   {"mnuD4", 4}};
    for (const auto &[name, layer] : layers) {
        const int drawLayer = layer;
        connect(Command(QLatin1String(name)), &QAction::triggered, this,
                [this, drawLayer] { DrawLayerClick(drawLayer); });
    }
    if (QMenu *toolbars = findChild<QMenu *>(QStringLiteral("mnuViewToolbars")))
        connect(toolbars, &QMenu::aboutToShow, this, [this] {
            Command(QStringLiteral("mnuVTView"))->setChecked(m_frame.StandardToolbarShown());
            Command(QStringLiteral("mnuVTVue"))->setChecked(m_frame.VUEToolbarShown());
        });
}

void TForm1::RunEditing(const std::function<bool()> &command)
{
    bool repaint = false;
    RunCommand(Prompt(), this, [&] { repaint = command(); });
    SyncScrollBars();
    if (repaint)
        Repaint();
}

void TForm1::keyReleaseEvent(QKeyEvent *event)
{
    // Keys released in a control of the vertex editor panel are that control's own.
    QWidget *focus = QApplication::focusWidget();
    if (focus && ControlPanel->isAncestorOf(focus)) {
        QWidget::keyReleaseEvent(event);
        return;
    }
    if (event->isAutoRepeat()) {
        QWidget::keyReleaseEvent(event);
        return;
    }
    FormKeyUp(event->key(), event->modifiers());
    QWidget::keyReleaseEvent(event);
}

void TForm1::FormKeyUp(int key, Qt::KeyboardModifiers modifiers)
{
    RunEditing([&] { return Input->FormKeyUp(key, modifiers); });
}

void TForm1::popAddClick()
{
    RunEditing([this] { return Editor->popAddClick(Input->LastMouseX, Input->LastMouseY); });
}

void TForm1::popRemoveClick()
{
    RunEditing([this] { return Editor->popRemoveClick(); });
}

void TForm1::popInsertClick()
{
    RunEditing([this] { return Editor->popInsertClick(); });
}

void TForm1::PopupMenu1Popup()
{
    const PopupEnabling enabling = Editor->PopupMenu1Popup();
    Command(QStringLiteral("popAdd"))->setEnabled(enabling.popAdd);
    Command(QStringLiteral("popRemove"))->setEnabled(enabling.popRemove);
    Command(QStringLiteral("popInsert"))->setEnabled(enabling.popInsert);
}

void TForm1::AcceptChanges()
{
    PanelBinding->AcceptChanges();
}

void TForm1::UndoChanges()
{
    PanelBinding->UndoChanges();
}

void TForm1::RunXYZCommand(XYZCommand command)
{
    TXYZForm &dialog = m_frame.Context().XYZDialog();
    if (!dialog.Execute(command))
        return;
    RunEditing([&] { return ApplyXYZCommand(Document, command, dialog.Model()); });
}

void TForm1::Rotate1Click()
{
    RunXYZCommand(XYZCommand::Rotate);
}

void TForm1::Scale1Click()
{
    RunXYZCommand(XYZCommand::Scale);
}

void TForm1::Translate1Click()
{
    RunXYZCommand(XYZCommand::Translate);
}

void TForm1::Mirror1Click()
{
    TMirrorForm &dialog = m_frame.Context().MirrorDialog();
    if (!dialog.Execute())
        return;
    RunEditing([&] { return ApplyMirrorCommand(Document, dialog.Model()); });
}

void TForm1::mnuVDInfoClick()
{
    RunCommand(Prompt(), this,
               [this] { m_frame.Context().InformationDialog().mnuVDInfoClick(*InfoSource); });
}

void TForm1::mnuFileExportClick()
{
    RunCommand(Prompt(), this,
               [this] { m_frame.Context().ExportDialog().mnuFileExportClick(Document); });
}

void TForm1::mnuLEVImportClick()
{
    const std::optional<QString> path = Prompt().OpenFileNameAt(
        this, QStringLiteral("Open"), QString::fromLatin1(LevelOpenFilter), LevelFilterIndex);
    if (!path)
        return;
    const bool read = RunCommand(Prompt(), this, [&] { ReadLEVFile(Backdrop, *path); });
    if (read) {
        Command(QStringLiteral("mnuLEVShow"))->setChecked(true);
        Backdrop.ShowLEV = true;
    }
    Repaint();
}

void TForm1::mnuLEVShowClick()
{
    // The item has already flipped its check mark.
    Backdrop.ShowLEV = Command(QStringLiteral("mnuLEVShow"))->isChecked();
    Repaint();
}

void TForm1::DrawLayerClick(int layer)
{
    // The items form an exclusive group: the chosen one is checked, the other eight not.
    Backdrop.DrawLayer = layer;
    Repaint();
}

void TForm1::mnuVTViewClick()
{
    m_frame.ShowStandardToolbar(Command(QStringLiteral("mnuVTView"))->isChecked());
}

void TForm1::mnuVTVueClick()
{
    m_frame.ShowVUEToolbar(Command(QStringLiteral("mnuVTVue"))->isChecked());
}

} // namespace kinora
