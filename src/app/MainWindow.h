#pragma once

#include "editing/SurfaceInput.h"
#include "exchange/VueImport.h"

#include <QList>
#include <QMainWindow>
#include <QObject>
#include <QStringList>

#include <array>
#include <memory>

class QAction;
class QFrame;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QToolBar;
class QProgressBar;

namespace kinora {

class DocumentWindow;
class EditorActions;
class HelpWindow;
class StartPage;
class PathDocument;
class RecoveryKeeper;
struct Preferences;
class KinoraContext;
class ProgressSink;
class RecentFileList;
class RecentFilesMenu;

// The main frame: a multiple-document window holding the document windows, with the menu bar,
// the standard and path toolbars, the status bar, the progress bar of the native file readers
// and writers, and the recent-file list. Its commands create document windows or act on the
// active one.
//
// The class is spread over MainWindow.cpp (building, placement, closing), MainWindowMenus.cpp
// (actions, menus and the Window menu) and MainWindowCommands.cpp (the document windows and the
// file commands).
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    // What a file is read as when it opens in a new document window.
    enum class FileKind {
        Native, // a native file, which then joins the recent files
        VueScript, // a VUE script: the document names it, but Save asks for a native file name
        OldNative, // a native file of the beta versions
    };

    // Builds the frame (the recent-file list is loaded from the settings), restores its placement
    // and opens the file named first in `arguments` (the program's arguments after its name).
    MainWindow(KinoraContext &context, const QStringList &arguments);
    ~MainWindow() override;

    KinoraContext &context() { return m_context; }
    // The commands of the menus, the toolbars and the surface's menu, made once for the run.
    EditorActions &actions() { return *m_actions; }
    ProgressSink *progress();

    // The status bar's panels: 0 and 1 the pointer's coordinates, 2 the message.
    void setStatusText(StatusPanel panel, const QString &text);
    QString statusText(StatusPanel panel) const;

    // The open document windows in the frame's order (oldest first), without those closing.
    QList<DocumentWindow *> documentWindows() const;
    // The document window the frame's commands act on; null when none is open.
    DocumentWindow *activeDocument() const;
    // Reads `path` as `kind` into a new document window. A failed read is shown and leaves the
    // window open, untitled; a native file read in full joins the recent files.
    // A script is read with the import options (today's import without any); what the import
    // has to tell about its frames is shown when it is done.
    DocumentWindow *openInNewWindow(const QString &path, FileKind kind = FileKind::Native,
                                    const VueImportOptions &vueOptions = {});
    // Import VUE of a script file or archive entry: the import dialog asks which object and how,
    // then the script opens in a new window. Nothing happens when the user cancels.
    void importVueScript(const QString &path);
    // A file that opened but does not look like a path: said in the status bar, and asked about
    // before the window's first edit.
    void warnOfDamage(DocumentWindow *window, const QString &damage);
    // A document that was not read from its file (a recovery copy) in a new document window,
    // with vertex `current` selected.
    DocumentWindow *openInNewWindow(PathDocument document, int current);

    // The copies an earlier run left behind: the "Recover Unsaved Paths" question, when there
    // are any. The program asks once the frame is shown.
    void offerRecovery();
    // The recovery copies of this run; null when the recovery folder could not be used.
    RecoveryKeeper *recoveryKeeper() const { return m_recovery.get(); }

    // The toolbar-state rule: the path toolbar shows (unless the user hid it) exactly while
    // `documentsOpen`.
    void setToolbarState(bool documentsOpen);
    // The Toolbars items of the document windows' View menu: the standard toolbar, and the path
    // toolbar while a document window is open.
    void showStandardToolbar(bool shown);
    void showPathToolbar(bool shown);
    bool standardToolbarShown() const;
    bool pathToolbarShown() const;

    const RecentFileList &recentFiles() const;
    // Puts `path` at the top of the recent files (after a save, say).
    void addRecentFile(const QString &path);
    // Puts stored preferences in force: the recovery interval and the keys of Scale and Exit in
    // the frame and every document window.
    void applyPreferences(const Preferences &preferences);

public slots:
    void newDocument();
    void openDocument();
    void importVue();
    // Import VUE from GOB: a script chosen from the entries of an archive.
    void importVueFromGob();
    void importOldFile();
    // Opens a recent file in a new window; an entry whose file is gone does nothing.
    void openRecentFile(const QString &path);
    // Close All: each document window from the last to the first, each with its save prompt.
    void closeAllWindows();
    void exitProgram();
    void tileWindows();
    void cascadeWindows();
    void arrangeIcons();
    void showAbout();
    // Help > Contents (F1): the manual, on the page of the window in front.
    void showManual();
    // The start page's Open Level from Archive: a new path with a level of a GOB behind it.
    void openLevelFromArchive();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // A size restored before the first show is an outer size: it is corrected as soon as the
    // window manager has put a frame around the window (for a frame restored maximised, when
    // the user restores it and the window manager moves it back to its normal place).
    void showEvent(QShowEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    class FrameProgress;

    // A new document window, created, placed in the frame and shown; the toolbar rule follows.
    DocumentWindow *createDocumentWindow();
    // The start page shows while no path is open, with the files opened last.
    void showStartPage();
    void buildToolbars();
    void buildStatusBar();
    // Every action of the frame, built and connected in one place with the menus that hold them.
    void buildMenus();
    void askAndOpen(FileKind kind);
    void restorePlacement();
    void fitProgressBar();
    // The menu bar shows the active document window's menus in place of the frame's File menu,
    // before Window and Help.
    void mergeMenus();
    void subWindowActivated(QMdiSubWindow *window);
    // The commands show the state of the active document window, and follow it while it is.
    void followActiveDocument();
    void updateWindowList();

    KinoraContext &m_context;
    std::unique_ptr<RecoveryKeeper> m_recovery;
    std::unique_ptr<FrameProgress> m_progress;
    // The context of every connection to the document area and its sub-windows: it goes before
    // the widgets, so nothing of the frame runs while they are taken down.
    QObject m_documentWatch;
    QMdiSubWindow *m_lastActive = nullptr;
    // The commands follow the active document window's state through this connection.
    QMetaObject::Connection m_activeFollow;
    bool m_pathToolbarWanted = true;

    EditorActions *m_actions = nullptr;
    QFrame *m_toolbars = nullptr;
    QToolBar *m_standardToolbar = nullptr;
    QToolBar *m_pathToolbar = nullptr;
    QMdiArea *m_clientArea = nullptr;
    QFrame *m_statusBar = nullptr;
    QFrame *m_statusPanels = nullptr;
    std::array<QLabel *, StatusPanelCount> m_statusPanel {};
    QProgressBar *m_progressBar = nullptr;

    QMenu *m_fileMenu = nullptr;
    QMenu *m_windowMenu = nullptr;
    QMenu *m_helpMenu = nullptr;
    // The separator above Exit: the recent files stand just before it.
    QAction *m_exitSeparator = nullptr;
    QAction *m_tileAction = nullptr;
    QAction *m_cascadeAction = nullptr;
    QAction *m_arrangeIconsAction = nullptr;
    QAction *m_helpContentsAction = nullptr;
    HelpWindow *m_helpWindow = nullptr;
    StartPage *m_startPage = nullptr;
    QAction *m_aboutAction = nullptr;
    RecentFilesMenu *m_recentFiles = nullptr;
    QList<QAction *> m_windowItems;
};

} // namespace kinora
