#pragma once

#include "app/GradientFrame.h"

#include <QList>
#include <QStringList>

#include <memory>
#include <optional>

class QAction;
class QFrame;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QProgressBar;

namespace kinora {

class KinoraContext;
class ProgressSink;
class ToolbarButton;
class DocumentWindow;
class RecentFilesMenu;

// The main frame: a multiple-document window holding the document windows, with the menu bar,
// the standard and path toolbars, the status bar, the progress bar of the native file readers
// and writers, and the recent-file list. Its commands create document windows or forward to the
// active one.
class MainWindow : public GradientFrame
{
    Q_OBJECT

public:
    // Builds the frame (the recent-file list is loaded from the settings) and runs FormCreate with
    // the program's arguments after the program name.
    MainWindow(KinoraContext &context, const QStringList &arguments);
    ~MainWindow() override;

    KinoraContext &context() { return m_context; }
    ProgressSink *progress();

    // --- components ---
    QFrame *topPanel;
    QFrame *standardPanel;
    QFrame *vuePanel;
    ToolbarButton *explorerButton1;  // New
    ToolbarButton *explorerButton2;  // Open
    ToolbarButton *explorerButton3;  // Save
    ToolbarButton *explorerButton4;  // DF Import
    ToolbarButton *explorerButton5;  // DF Export
    ToolbarButton *explorerButton6;  // Mirror
    ToolbarButton *explorerButton7;  // Rotate
    ToolbarButton *explorerButton8;  // Scale
    ToolbarButton *explorerButton9;  // Translate
    ToolbarButton *explorerButton10; // New Vertex
    ToolbarButton *explorerButton11; // Accept Changes
    ToolbarButton *explorerButton12; // Undo Changes
    ToolbarButton *explorerButton13; // Zoom In
    ToolbarButton *explorerButton14; // Zoom Out
    ToolbarButton *explorerButton15; // Grid On/Off (latching)
    ToolbarButton *explorerButton16; // Reset Viewport
    QMdiArea *clientArea;
    QFrame *bottomPanel;
    QFrame *statusBar1;
    QLabel *statusPanel[3];
    QProgressBar *progressBar1;
    RecentFilesMenu *mru;

    QMenu *file1;
    QMenu *window1;
    QMenu *help1;
    QAction *new1;
    QAction *open1;
    QAction *importVuE1;
    QAction *importOldKinoraFile1;
    QAction *n3;
    QAction *exit1;
    QAction *tile1;
    QAction *cascade1;
    QAction *arrangeIcons1;
    QAction *searchforHelpOn1;
    QAction *about1;

    // --- status bar ---
    void setStatusText(int panel, const QString &text);
    QString statusText(int panel) const;

    // --- document windows ---
    // The open document windows in the frame's order (oldest first), without those closing.
    QList<DocumentWindow *> documentWindows() const;
    // The document window the frame's commands act on; null when none is open.
    DocumentWindow *activeDocument() const;
    // A new document window, created, placed in the frame and shown; the toolbar rule follows.
    // Null when its creation failed.
    DocumentWindow *createDocumentWindow();
    // Opens a native file in a new document window (New, then read, recent list, caption).
    DocumentWindow *openNativeFile(const QString &path);
    // The toolbar-state rule: the path toolbar shows, and Save and DF Export are enabled,
    // exactly while `documentsOpen`.
    void setToolbarState(bool documentsOpen);
    // The Toolbars items "View" and "VUE Data" of the document windows: the standard toolbar,
    // and the path toolbar while a document window is open.
    void showStandardToolbar(bool shown);
    void showVueToolbar(bool shown);
    bool standardToolbarShown() const;
    bool vueToolbarShown() const;
    // The open dialog of the frame's file commands, with the command's title and filter.
    std::optional<QString> askOpenFile(const QString &title, const QString &filter);

    // --- commands ---
    void formCreate(const QStringList &arguments);
    void formResize();
    void new1Click();
    void open1Click();
    // Import VUE and Import Old Kinora File (MainFormImports.cpp): the chosen file in a new
    // document window.
    void importVuE1Click();
    void importOldKinoraFile1Click();
    void exit1Click();
    void mrumruItemClick(const QString &path);
    void tile1Click();
    void cascade1Click();
    void arrangeIcons1Click();
    void about1Click();
    void explorerButton15Click();
    // Close All: each document window from the last to the first, each with its save prompt.
    void closeAll();
    // Runs the active document window's command of that name (see DocumentWindow::Perform).
    void forwardToDocument(const QString &command);

    // The frame's menu bar shows the active document window's menus (its File menu in place of
    // the frame's, its View, VUE Data and LEV File before Window and Help).
    void mergeMenus();
    void updateWindowList();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class FrameProgress;

    void buildToolbars();
    void buildStatusBar();
    void buildMenus();
    void subWindowActivated(QMdiSubWindow *window);

    KinoraContext &m_context;
    std::unique_ptr<FrameProgress> m_progress;
    QMdiSubWindow *m_lastActive = nullptr;
    bool m_vueToolbarWanted = true;
    QList<QAction *> m_windowItems;
};

} // namespace kinora
