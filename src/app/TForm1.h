#pragma once

#include "app/input/SurfaceInput.h"
#include "document/PathDocument.h"
#include "editing/PathInformation.h"
#include "editing/TransformForms.h"
#include "editing/VertexEditor.h"
#include "exchange/LevelBackdrop.h"
#include "view/ColourScheme.h"
#include "view/PathRenderer.h"
#include "view/ViewState.h"

#include <QWidget>

#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QFrame;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QMenu;
class QPainter;
class QRadioButton;
class QScrollBar;
class QSlider;
class QTableWidget;

namespace kinora {

class TMainForm;
class TPaintBox;
class UserPrompt;
class VertexPanelBinding;

// A document window: one open path with its own view, colours and level backdrop, the vertex
// editor panel on the left and the drawing surface with its scroll bars on the right. Its menus
// are merged into the frame's menu bar while it is the active window.
//
// The class is spread over several files: TForm1.cpp (creation and closing), TForm1Layout.cpp
// (the panels and controls), TForm1Menus.cpp (the menus and the surface menu), TForm1View.cpp
// (painting, scrolling, zoom, grid, colours) and TForm1Files.cpp (saving).
class TForm1 : public QWidget
{
    Q_OBJECT

public:
    // Creates the window and runs FormCreate. It is not yet placed in the frame.
    explicit TForm1(TMainForm &frame);
    ~TForm1() override;

    TMainForm &Frame() { return m_frame; }
    // The client area a new document window opens with.
    QSize sizeHint() const override { return QSize(460, 324); }
    UserPrompt &Prompt();

    // --- the window's own state ---
    PathDocument Document;
    ViewState View;
    ColourScheme Scheme;
    LevelBackdrop Backdrop;
    RubberBand Band;
    // The document came from a VUE script: FileName names the script, so Save asks for a name
    // rather than replace the script with a native file.
    bool FileNameIsScript = false;
    // Run by every paint between the level backdrop and the path: the vertex editor panel shows
    // the selected vertex as stored.
    std::function<void()> RefreshVertexPanel;

    // --- editing (TForm1Editing.cpp) ---
    // The one-vertex commands and the vertex editor panel's model, the pointer and key handling
    // of the drawing surface, and what the information dialog reads of this document. Declared
    // after Document, so they go before it.
    std::unique_ptr<VertexEditor> Editor;
    std::unique_ptr<SurfaceInput> Input;
    std::unique_ptr<InfoPathSource> InfoSource;
    VertexPanelBinding *PanelBinding = nullptr;

    void popAddClick();
    void popRemoveClick();
    void popInsertClick();
    void PopupMenu1Popup();
    void AcceptChanges();
    void UndoChanges();
    void Mirror1Click();
    void Rotate1Click();
    void Scale1Click();
    void Translate1Click();
    void mnuVDInfoClick();
    void mnuFileExportClick();
    void mnuLEVImportClick();
    void mnuLEVShowClick();
    // The Draw Layer items -4 ... +4.
    void DrawLayerClick(int layer);
    void mnuVTViewClick();
    void mnuVTVueClick();
    // A key released while the window (not a control of its vertex editor) has the focus.
    void FormKeyUp(int key, Qt::KeyboardModifiers modifiers);

    // --- vertex editor panel ---
    QFrame *ControlPanel;
    QFrame *Bevel1;
    QLabel *Panel3;
    QSlider *TrackBar1;
    QTableWidget *VertString;
    QGroupBox *VUEKindBox;
    QRadioButton *VUEKindNormal;
    QRadioButton *VUEKindBezier;
    QCheckBox *cbGrad;

    // --- drawing surface ---
    QFrame *Panel1;
    TPaintBox *PaintBox1;
    QFrame *Panel2;
    QScrollBar *ScrollBar1;
    QFrame *Panel4;
    QScrollBar *ScrollBar2;

    // --- menus (merged into the frame's menu bar) ---
    QMenu *mnuFile;
    QMenu *mnuView;
    QMenu *mnuVUE;
    QMenu *mnuLEV;
    QMenu *PopupMenu1;

    // The command named `name` (a menu item's objectName, or "actAcceptChanges" and
    // "actUndoChanges" of the frame's buttons); true when it exists and was run.
    bool Perform(const QString &name);
    QAction *Command(const QString &name) const;
    // True when `key` is the shortcut of an enabled command of the window's menus. Such a key runs
    // the command also while a control of the window has the focus (a cell of the vertex grid):
    // Ctrl+C is Scale and Ctrl+X is Exit there too, not copy and cut.
    bool HasMenuShortcut(const QKeyEvent &key) const;

    // --- creation and closing ---
    void FormCreate();
    // The save prompt: true when the window may close.
    bool FormCloseQuery();
    void FormClose();
    // The window is being closed (FormClose ran) or released with the frame.
    bool IsClosing() const { return m_closed; }
    // At program exit every window has answered its save prompt; the windows are then released
    // with the frame without FormClose.
    void ReleaseWithFrame() { m_releasedWithFrame = true; }

    // --- file commands ---
    void mnuFileNewClick();
    void mnuFileOpenClick();
    // Each returns true when the document was written.
    bool mnuFileSaveClick();
    bool mnuFileSaveAsClick();
    void Close1Click();
    void CloseAll1Click();
    void mnuFileExitClick();

    // --- view commands ---
    void popzInClick();
    void popzOutClick();
    void mnuViewZInClick() { popzInClick(); }
    void mnuViewZOutClick() { popzOutClick(); }
    void mnuViewResetClick();
    void popGridOnClick();
    void mnuViewGridOnClick();
    void popGridIncClick();
    void popGridDecClick();
    void mnuViewGridIncClick() { popGridIncClick(); }
    void mnuViewGridDecClick() { popGridDecClick(); }
    void mnuVTVEditClick();
    void mnuViewColorClick();
    void ScrollBar1Scroll();
    void ScrollBar2Scroll();
    void Panel1Resize();
    void PaintBox1Paint(QPainter &painter);
    // Repaint requests: Repaint later (as the platform coalesces them), DrawView at once.
    void Repaint();
    void DrawView();
    // The scroll bars show the view's scroll positions again after a command moved them.
    void SyncScrollBars();

    // --- colours ---
    void LoadColors();
    void ApplyColors();

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class FrameStatus;

    void BuildEditing();
    // Runs an editing command through the error guard; the scroll bars show the view's positions
    // afterwards and the surface is repainted when the command asks for it.
    void RunEditing(const std::function<bool()> &command);
    void RunXYZCommand(XYZCommand command);
    void BuildControlPanel();
    void BuildSurface();
    void BuildMenus();
    void LabelVertexRows();
    // Writes the document to `path`; true on success, false after the error was shown.
    bool WriteDocument(const QString &path);

    TMainForm &m_frame;
    std::unique_ptr<StatusPanels> m_status;
    bool m_closed = false;
    bool m_releasedWithFrame = false;
};

} // namespace kinora
