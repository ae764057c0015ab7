#pragma once

#include "editing/SurfaceInput.h"
#include "document/PathDocument.h"
#include "editing/PathInformation.h"
#include "editing/TransformDialogModels.h"
#include "editing/VertexEditor.h"
#include "level/LevelBackdrop.h"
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

class MainWindow;
class DrawingSurface;
class UserPrompt;
class VertexPanelBinding;

// A document window: one open path with its own view, colours and level backdrop, the vertex
// editor panel on the left and the drawing surface with its scroll bars on the right. Its menus
// are merged into the frame's menu bar while it is the active window.
//
// The class is spread over several files: DocumentWindow.cpp (creation and closing), DocumentWindowLayout.cpp
// (the panels and controls), DocumentWindowMenus.cpp (the menus and the surface menu), DocumentWindowView.cpp
// (painting, scrolling, zoom, grid, colours) and DocumentWindowFiles.cpp (saving).
class DocumentWindow : public QWidget
{
    Q_OBJECT

public:
    // Creates the window and runs FormCreate. It is not yet placed in the frame.
    explicit DocumentWindow(MainWindow &frame);
    ~DocumentWindow() override;

    MainWindow &frame() { return m_frame; }
    // The client area a new document window opens with.
    QSize sizeHint() const override { return QSize(460, 324); }
    UserPrompt &prompt();

    // --- the window's own state ---
    PathDocument document;
    ViewState view;
    ColourScheme scheme;
    LevelBackdrop backdrop;
    RubberBand band;
    // The document came from a VUE script: FileName names the script, so Save asks for a name
    // rather than replace the script with a native file.
    bool fileNameIsScript = false;
    // Run by every paint between the level backdrop and the path: the vertex editor panel shows
    // the selected vertex as stored.
    std::function<void()> refreshVertexPanel;

    // --- editing (DocumentWindowEditing.cpp) ---
    // The one-vertex commands and the vertex editor panel's model, the pointer and key handling
    // of the drawing surface, and what the information dialog reads of this document. Declared
    // after Document, so they go before it.
    std::unique_ptr<VertexEditor> editor;
    std::unique_ptr<SurfaceInput> input;
    std::unique_ptr<InfoPathSource> infoSource;
    VertexPanelBinding *panelBinding = nullptr;

    void popAddClick();
    void popRemoveClick();
    void popInsertClick();
    void popupMenu1Popup();
    void acceptChanges();
    void undoChanges();
    void mirror1Click();
    void rotate1Click();
    void scale1Click();
    void translate1Click();
    void mnuVDInfoClick();
    void mnuFileExportClick();
    void mnuLEVImportClick();
    void mnuLEVShowClick();
    // The Draw Layer items -4 ... +4.
    void drawLayerClick(int layer);
    void mnuVTViewClick();
    void mnuVTVueClick();
    // A key released while the window (not a control of its vertex editor) has the focus.
    void formKeyUp(int key, Qt::KeyboardModifiers modifiers);

    // --- vertex editor panel ---
    QFrame *controlPanel;
    QFrame *bevel1;
    QLabel *panel3;
    QSlider *trackBar1;
    QTableWidget *vertString;
    QGroupBox *vueKindBox;
    QRadioButton *vueKindNormal;
    QRadioButton *vueKindBezier;
    QCheckBox *cbGrad;

    // --- drawing surface ---
    QFrame *panel1;
    DrawingSurface *paintBox1;
    QFrame *panel2;
    QScrollBar *scrollBar1;
    QFrame *panel4;
    QScrollBar *scrollBar2;

    // --- menus (merged into the frame's menu bar) ---
    QMenu *mnuFile;
    QMenu *mnuView;
    QMenu *mnuVUE;
    QMenu *mnuLEV;
    QMenu *popupMenu1;

    // The command named `name` (a menu item's objectName, or "actAcceptChanges" and
    // "actUndoChanges" of the frame's buttons); true when it exists and was run.
    bool perform(const QString &name);
    QAction *command(const QString &name) const;
    // True when `key` is the shortcut of an enabled command of the window's menus. Such a key runs
    // the command also while a control of the window has the focus (a cell of the vertex grid):
    // Ctrl+C is Scale and Ctrl+X is Exit there too, not copy and cut.
    bool hasMenuShortcut(const QKeyEvent &key) const;

    // --- creation and closing ---
    void formCreate();
    // The save prompt: true when the window may close.
    bool formCloseQuery();
    void formClose();
    // The window is being closed (FormClose ran) or released with the frame.
    bool isClosing() const { return m_closed; }
    // At program exit every window has answered its save prompt; the windows are then released
    // with the frame without FormClose.
    void releaseWithFrame() { m_releasedWithFrame = true; }

    // --- file commands ---
    void mnuFileNewClick();
    void mnuFileOpenClick();
    // Each returns true when the document was written.
    bool mnuFileSaveClick();
    bool mnuFileSaveAsClick();
    void close1Click();
    void closeAll1Click();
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
    void scrollBar1Scroll();
    void scrollBar2Scroll();
    void panel1Resize();
    void paintBox1Paint(QPainter &painter);
    // Repaint requests: Repaint later (as the platform coalesces them), DrawView at once.
    void requestRepaint();
    void drawView();
    // The scroll bars show the view's scroll positions again after a command moved them.
    void syncScrollBars();

    // --- colours ---
    void loadColors();
    void applyColors();

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class FrameStatus;

    void buildEditing();
    // Runs an editing command through the error guard; the scroll bars show the view's positions
    // afterwards and the surface is repainted when the command asks for it.
    void runEditing(const std::function<bool()> &command);
    void runXyzCommand(TransformKind command);
    void buildControlPanel();
    void buildSurface();
    void buildMenus();
    void labelVertexRows();
    // Writes the document to `path`; true on success, false after the error was shown.
    bool writeDocument(const QString &path);

    MainWindow &m_frame;
    std::unique_ptr<StatusPanels> m_status;
    bool m_closed = false;
    bool m_releasedWithFrame = false;
};

} // namespace kinora
