/*
 * Turns the object names, menu texts, icon texts and shortcuts of a list of actions into hover
 * texts. A sentence comes from a fixed table first, then from two name patterns for families of
 * actions whose names end in a number; the tooltip is built separately from the action's own label
 * and key. The texts are plain strings set once per call, so an action whose text or shortcut
 * changes later keeps its old tips until it is passed in again.
 */
#include "app/ActionTips.h"

#include <QAction>
#include <QKeySequence>
#include <QRegularExpression>

#include <map>

namespace kinora {

namespace {

// Keyed by exact, case-sensitive object name, so renaming an action elsewhere without changing its
// key here puts it in the list describeActions returns. A name may stand here once only, since the
// map keeps a single entry per key.
const std::map<QString, const char *> &statusTips()
{
    // Built on the first call and kept for the life of the program. Both the find and the end in
    // describeActions therefore refer to the same map, and the returned reference stays valid.
    static const std::map<QString, const char *> tips {
        {QStringLiteral("newAction"), "Opens an empty path in a new window"},
        {QStringLiteral("openAction"), "Opens a Kinora path in a new window"},
        {QStringLiteral("saveAction"), "Writes the path to its file"},
        {QStringLiteral("saveAsAction"), "Writes the path to a file you name"},
        {QStringLiteral("importVueAction"), "Reads a VUE script as a new path"},
        {QStringLiteral("importVueFromGobAction"), "Reads a VUE script out of a GOB archive"},
        {QStringLiteral("importOldFileAction"), "Reads a path of the old Kinora format"},
        {QStringLiteral("exportVueAction"), "Writes the path as a VUE script the game plays"},
        {QStringLiteral("closeAction"), "Closes this path's window"},
        {QStringLiteral("closeAllAction"), "Closes every path's window"},
        {QStringLiteral("exitAction"), "Ends Kinora, asking to save unsaved changes"},
        {QStringLiteral("undoAction"), "Takes back the last change of the path"},
        {QStringLiteral("redoAction"), "Makes the change taken back again"},
        {QStringLiteral("zoomInAction"), "Doubles the zoom about the centre of the view"},
        {QStringLiteral("zoomOutAction"), "Halves the zoom about the centre of the view"},
        {QStringLiteral("resetViewAction"), "Zoom 1, with the origin in the middle of the view"},
        {QStringLiteral("fitPathAction"), "Zooms and scrolls so that the whole path shows"},
        {QStringLiteral("fitLevelAction"), "Zooms and scrolls so that the whole level shows"},
        {QStringLiteral("gridAction"), "Shows or hides the grid"},
        {QStringLiteral("increaseGridAction"), "Doubles the grid's spacing"},
        {QStringLiteral("decreaseGridAction"), "Halves the grid's spacing"},
        {QStringLiteral("standardToolbarAction"), "Shows or hides the View toolbar"},
        {QStringLiteral("pathToolbarAction"), "Shows or hides the VUE Data toolbar"},
        {QStringLiteral("vertexEditorAction"), "Shows or hides the vertex editor"},
        {QStringLiteral("sideViewAction"), "Shows the heights along the path over the level"},
        {QStringLiteral("eyeViewAction"), "Shows the level as the moving object sees it"},
        {QStringLiteral("previewAction"), "Plays the path's frames as the game will"},
        {QStringLiteral("coloursAction"), "Chooses the colours of the drawing"},
        {QStringLiteral("mirrorAction"), "Flips the path along the axes you choose"},
        {QStringLiteral("rotateAction"), "Turns the path about the X, Y and Z axes"},
        {QStringLiteral("scaleAction"), "Scales the path along X, Y and Z"},
        {QStringLiteral("translateAction"), "Moves the whole path"},
        {QStringLiteral("pathInfoAction"), "Shows the path's length, frames and legs"},
        {QStringLiteral("checkPathAction"), "Lists the frames the game or the level will not like"},
        {QStringLiteral("retimeAction"), "Sets the legs' steps from one speed or one duration"},
        {QStringLiteral("setHeightAction"),
         "Sets Y above the floor, below the ceiling or at a fixed height"},
        {QStringLiteral("preferencesAction"),
         "Sets the recovery interval, the export's defaults and the clipboard keys"},
        {QStringLiteral("importLevelAction"), "Reads a level and draws its walls behind the path"},
        {QStringLiteral("importLevelFromGobAction"), "Reads a level out of a GOB archive"},
        {QStringLiteral("levelBackdropAction"), "Shows or hides the level's walls"},
        {QStringLiteral("addVertexAction"),
         "The next click places a vertex at the end of the path"},
        {QStringLiteral("removeVertexAction"), "Removes the selected vertices"},
        {QStringLiteral("insertVertexAction"),
         "Splits the leg after the selected vertex at its middle frame"},
        {QStringLiteral("copyAction"), "Copies the selected vertices to the clipboard"},
        {QStringLiteral("cutAction"),
         "Copies the selected vertices to the clipboard and removes them"},
        {QStringLiteral("pasteAction"), "Inserts the clipboard's vertices after the selected one"},
        {QStringLiteral("duplicateAction"), "Inserts copies of the selected vertices after them"},
        {QStringLiteral("selectAllAction"), "Selects every vertex of the path"},
        {QStringLiteral("applyEditsAction"), "Applies the values typed into the vertex editor"},
        {QStringLiteral("revertEditsAction"), "Drops the values typed into the vertex editor"},
        {QStringLiteral("tileAction"), "Lays the path windows out side by side"},
        {QStringLiteral("cascadeAction"), "Lays the path windows out one over the other"},
        {QStringLiteral("arrangeIconsAction"), "Lines up the minimised path windows"},
        {QStringLiteral("threeDViewAction"), "Shows the level, the path and the object in 3D"},
        {QStringLiteral("objectModelAction"),
         "Draws the object as a 3DO model, from a file or a GOB archive"},
        {QStringLiteral("helpContentsAction"), "Opens the manual on the page of this window"},
        {QStringLiteral("aboutAction"), "Shows Kinora's version and licence"},
    };
    return tips;
}

} // namespace

// Reads the label afresh from the action's text and never from its tooltip, so a second call does
// not append the key twice. The list must hold no null pointers, as each entry is dereferenced
// unchecked.
QStringList describeActions(const QList<QAction *> &actions)
{
    // Takes one digit with an optional sign and captures both: drawLayerAction-4 gives "-4" and
    // drawLayerAction0 gives "0". The anchors keep longer names out, so drawLayerAction12 does not
    // match.
    static const QRegularExpression layer(QStringLiteral("^drawLayerAction([-+]?\\d)$"));
    static const QRegularExpression recent(QStringLiteral("^recentFile\\d+$"));
    QStringList missing;
    for (QAction *action : actions) {
        const QString name = action->objectName();
        // Separators and unnamed actions are passed over without being reported as missing,
        // because there is no name to look up or return.
        if (action->isSeparator() || name.isEmpty())
            continue;
        QString tip;
        // The exact name is tried before the patterns, so a table entry for a single layer or
        // recent file would win over the general sentence.
        if (const auto it = statusTips().find(name); it != statusTips().end())
            tip = QString::fromUtf8(it->second);
        else if (const auto m = layer.match(name); m.hasMatch())
            tip = QStringLiteral("Draws the walls of layer %1 of the level").arg(m.captured(1));
        else if (recent.match(name).hasMatch())
            tip = QStringLiteral("Opens ")
                + action->text()
                      .section(QLatin1Char(' '), 1)
                      .replace(QStringLiteral("&&"), QStringLiteral("&"));
        // An action without a sentence is left before either tip is set, so its tooltip stays as
        // it was too.
        if (tip.isEmpty()) {
            missing << name;
            continue;
        }
        action->setStatusTip(tip);
        // Removes each ampersand that is not followed by another, which drops mnemonic marks and
        // reduces a doubled one to one: "&Open..." becomes "Open..." and "Cut && Paste" becomes
        // "Cut & Paste".
        QString label = action->text().remove(QRegularExpression(QStringLiteral("&(?!&)")));
        if (label.endsWith(QLatin1String("...")))
            label.chop(3);
        // A toolbar button's picture may stand for a name of its own ("Grid On/Off" for the
        // grid's "On").
        if (!action->icon().isNull() && !action->iconText().isEmpty())
            label = action->iconText();
        // The key goes on last, after the label is final, so that it also follows a label taken
        // from the icon text. Copy with Ctrl+C gives "Copy (Ctrl+C)", in the platform's own
        // notation.
        if (!action->shortcut().isEmpty())
            label += QStringLiteral(" (") + action->shortcut().toString(QKeySequence::NativeText)
                + QLatin1Char(')');
        action->setToolTip(label);
    }
    return missing;
}

} // namespace kinora
