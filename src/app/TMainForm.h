#pragma once

#include "app/TGradientForm.h"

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
class TExplorerButton;
class TForm1;
class TMRUFileList;

// The main frame: a multiple-document window holding the document windows, with the menu bar,
// the standard and path toolbars, the status bar, the progress bar of the native file readers
// and writers, and the recent-file list. Its commands create document windows or forward to the
// active one.
class TMainForm : public TGradientForm
{
    Q_OBJECT

public:
    // Builds the frame (the recent-file list is loaded from the settings) and runs FormCreate with
    // the program's arguments after the program name.
    TMainForm(KinoraContext &context, const QStringList &arguments);
    ~TMainForm() override;

    KinoraContext &Context() { return m_context; }
    ProgressSink *Progress();

    // --- components ---
    QFrame *TopPanel;
    QFrame *StandardPanel;
    QFrame *VUEPanel;
    TExplorerButton *ExplorerButton1;  // New
    TExplorerButton *ExplorerButton2;  // Open
    TExplorerButton *ExplorerButton3;  // Save
    TExplorerButton *ExplorerButton4;  // DF Import
    TExplorerButton *ExplorerButton5;  // DF Export
    TExplorerButton *ExplorerButton6;  // Mirror
    TExplorerButton *ExplorerButton7;  // Rotate
    TExplorerButton *ExplorerButton8;  // Scale
    TExplorerButton *ExplorerButton9;  // Translate
    TExplorerButton *ExplorerButton10; // New Vertex
    TExplorerButton *ExplorerButton11; // Accept Changes
    TExplorerButton *ExplorerButton12; // Undo Changes
    TExplorerButton *ExplorerButton13; // Zoom In
    TExplorerButton *ExplorerButton14; // Zoom Out
    TExplorerButton *ExplorerButton15; // Grid On/Off (latching)
    TExplorerButton *ExplorerButton16; // Reset Viewport
    QMdiArea *ClientArea;
    QFrame *BottomPanel;
    QFrame *StatusBar1;
    QLabel *StatusPanel[3];
    QProgressBar *ProgressBar1;
    TMRUFileList *MRU;

    QMenu *File1;
    QMenu *Window1;
    QMenu *Help1;
    QAction *New1;
    QAction *Open1;
    QAction *ImportVUE1;
    QAction *ImportOldKinoraFile1;
    QAction *N3;
    QAction *Exit1;
    QAction *Tile1;
    QAction *Cascade1;
    QAction *ArrangeIcons1;
    QAction *SearchforHelpOn1;
    QAction *About1;

    // --- status bar ---
    void SetStatusText(int panel, const QString &text);
    QString StatusText(int panel) const;

    // --- document windows ---
    // The open document windows in the frame's order (oldest first), without those closing.
    QList<TForm1 *> DocumentWindows() const;
    // The document window the frame's commands act on; null when none is open.
    TForm1 *ActiveDocument() const;
    // A new document window, created, placed in the frame and shown; the toolbar rule follows.
    // Null when its creation failed.
    TForm1 *CreateDocumentWindow();
    // Opens a native file in a new document window (New, then read, recent list, caption).
    TForm1 *OpenNativeFile(const QString &path);
    // The toolbar-state rule: the path toolbar shows, and Save and DF Export are enabled,
    // exactly while `documentsOpen`.
    void SetToolbarState(bool documentsOpen);
    // The Toolbars items "View" and "VUE Data" of the document windows: the standard toolbar,
    // and the path toolbar while a document window is open.
    void ShowStandardToolbar(bool shown);
    void ShowVUEToolbar(bool shown);
    bool StandardToolbarShown() const;
    bool VUEToolbarShown() const;
    // The open dialog of the frame's file commands, with the command's title and filter.
    std::optional<QString> AskOpenFile(const QString &title, const QString &filter);

    // --- commands ---
    void FormCreate(const QStringList &arguments);
    void FormResize();
    void New1Click();
    void Open1Click();
    // Import VUE and Import Old Kinora File (MainFormImports.cpp): the chosen file in a new
    // document window.
    void ImportVUE1Click();
    void ImportOldKinoraFile1Click();
    void Exit1Click();
    void MRUMRUItemClick(const QString &path);
    void Tile1Click();
    void Cascade1Click();
    void ArrangeIcons1Click();
    void About1Click();
    void ExplorerButton15Click();
    // Close All: each document window from the last to the first, each with its save prompt.
    void CloseAll();
    // Runs the active document window's command of that name (see TForm1::Perform).
    void ForwardToDocument(const QString &command);

    // The frame's menu bar shows the active document window's menus (its File menu in place of
    // the frame's, its View, VUE Data and LEV File before Window and Help).
    void MergeMenus();
    void UpdateWindowList();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    class FrameProgress;

    void BuildToolbars();
    void BuildStatusBar();
    void BuildMenus();
    void SubWindowActivated(QMdiSubWindow *window);

    KinoraContext &m_context;
    std::unique_ptr<FrameProgress> m_progress;
    QMdiSubWindow *m_lastActive = nullptr;
    bool m_vueToolbarWanted = true;
    QList<QAction *> m_windowItems;
};

} // namespace kinora
