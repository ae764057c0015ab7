#pragma once

#include "editing/PathChecks.h"
#include "editing/TransformDialogModels.h"

#include <QObject>

#include <functional>
#include <optional>
#include <vector>

namespace kinora {

class DocumentModel;
class DocumentWindow;
class KinoraContext;
class LevelModel;
class MainWindow;
class PathCheckDialog;
class PathDocument;
class SideViewWidget;
class TopViewWidget;
class UserPrompt;
struct VueExportOptions;

// The commands of a document window on the whole path: Mirror, Rotate, Scale and Translate with
// their reach (headings and curves, the centre, the selection), Retime, Set Height, Check Path
// with the actions of its list, and the preferences. Each asks through its dialog, then changes
// the window's model as one step inside the error guard; the frame's actions (EditorActions)
// run them on the active window.
class PathCommands : public QObject
{
    Q_OBJECT

public:
    // The check's list is a tool window of `window`; its marks are shown in the two views.
    PathCommands(DocumentWindow &window, LevelModel &level, TopViewWidget &topView,
                 SideViewWidget &sideView);

    void mirrorPath();
    void rotatePath();
    void scalePath();
    void translatePath();
    // VUE Data > Retime...: Steps from one speed or one duration, for the path or the selection.
    void retimePath();
    // VUE Data > Set Height...: Y above the floor, below the ceiling or fixed, for the selection.
    void setHeight();
    // VUE Data > Check Path...: lists the problems and marks their frames on both views.
    void checkPath();
    // Edit > Preferences...: stored, then in force in every window (MainWindow::applyPreferences).
    void editPreferences();

    // The options the path check runs with: the level when one is read (every layer of it), the
    // export's name and its way of writing the joints, as the fields of the export dialog hold
    // them now or as given.
    PathCheckOptions pathCheckOptions() const;
    PathCheckOptions pathCheckOptions(const VueExportOptions &exported) const;

private:
    KinoraContext &context() const;
    UserPrompt &prompt() const;
    const PathDocument &document() const;
    void run(const std::function<void()> &command);
    void runTransform(TransformKind kind);
    // The selected vertices, ascending.
    std::vector<int> selectedVertices() const;
    // The vertices chosen together for a transform or a retime: the selection when it holds
    // several, none while it is only the vertex the panel edits.
    std::optional<std::vector<int>> chosenVertices() const;
    // Keeps "Turn headings and curves with the path" as the user left it.
    void rememberTurnWithPath(bool turn);
    // The Check Path list's choices: a problem's leg and frame, and its fix.
    void showProblem(int leg, qint64 frame);
    void fixProblem(int leg, double offset);

    DocumentWindow &m_window;
    MainWindow &m_frame;
    DocumentModel &m_model;
    LevelModel &m_level;
    TopViewWidget &m_topView;
    SideViewWidget &m_sideView;
    PathCheckDialog *m_pathCheckDialog = nullptr;
};

} // namespace kinora
