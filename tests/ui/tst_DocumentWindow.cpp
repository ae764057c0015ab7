// Document windows: creation, their menus, the drawing surface and its scroll bars, the vertex
// grid's cell editing, saving, the save prompt, closing one or all, and the colour selection.
#include "ShellFixture.h"

#include "app/RecentFilesMenu.h"
#include "settings/DefaultColours.h"
#include "settings/SettingsStore.h"
#include "support/VertexBuilder.h"
#include "ui/view/ColourSchemeDialog.h"
#include "ui/view/DrawingSurface.h"
#include "view/QPainterCanvas.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSlider>
#include <QTableWidget>
#include <QTemporaryDir>

#include <functional>

namespace kinora {

namespace {

// A control of a document window, or an action of its frame, by its objectName; the test fails
// at once without it.
template<typename T> T *part(const QWidget *window, const char *name)
{
    // The search covers all descendants of the widget passed in. The frame's actions are not below
    // a document window, so callers that want one pass window->window(), the top-level frame,
    // instead.
    T *found = window->findChild<T *>(QLatin1String(name));
    // QVERIFY cannot be used here: on failure it returns without a value, and this function has to
    // return a pointer. qFatal ends the whole run, so callers may use the result without a null
    // check.
    if (!found)
        qFatal("no %s in the window", name);
    return found;
}

// Picks the recent-file entries out of a menu by the start of their objectName, in menu order, and
// leaves out the separators and commands around them. The entries are those of the last time the
// menu was filled, so a caller emits aboutToShow() first.
QStringList recentCaptions(QMenu &menu)
{
    QStringList captions;
    for (const QAction *action : menu.actions())
        if (action->objectName().startsWith(QLatin1String("recentFile")))
            captions << action->text();
    return captions;
}

} // namespace

// Tests document windows inside a real main frame. Each private slot builds its own ShellFixture,
// so the hive, the prompt and the frame start fresh. The usual course is to script the answers in
// the fixture's prompt, run a command on the window, and then compare the model, the widgets, the
// files and the questions that were asked. The class is also an event filter: a test that counts
// paints sets m_onPaint, installs the object, and clears both when it has finished.
class TestDocumentWindow : public QObject
{
    Q_OBJECT

protected:
    // Watches the drawing surface's paints for the test that installs it.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // With the filter on the application, the events of every object come through here, so the
        // name check keeps other widgets' paints out of the count. The callback runs before the
        // widget handles its paint and so sees the state that the paint starts from.
        if (event->type() == QEvent::Paint && m_onPaint
            && (m_paintsOf.isEmpty() || watched->objectName() == m_paintsOf))
            m_onPaint();
        // The base class returns false, which lets the event go on to the widget. The filter
        // counts paints without swallowing them.
        return QObject::eventFilter(watched, event);
    }

private:
    // Empty while no test is watching. The callbacks capture locals of the test by reference, so
    // one must not stay here after its test has returned.
    std::function<void()> m_onPaint;
    QString m_paintsOf; // the watched object's name; empty: any

private slots:
    // Checks the state of a new window before anything is done to it: grid labels, colours, view
    // settings and the check marks in the frame's menus.
    void creationLabelsTheGridAndAppliesTheColours()
    {
        ShellFixture f;
        f.start();
        f.frame->newDocument();
        DocumentWindow *window = f.documents().constFirst();
        QStringList labels;
        // Column 0 holds the labels and column 1 the values. The nine rows have to stay in this
        // order, because other tests address the X value as cell 0.
        for (int row = 0; row < 9; ++row)
            labels << part<QTableWidget>(window, "vertexGrid")->item(row, 0)->text();
        QCOMPARE(labels,
                 (QStringList {"X", "Y", "Z", "Pitch", "Yaw", "Roll", "Scale", "Steps",
                               QString::fromUtf8("B\u00e9z. Mag.")}));
        QCOMPARE(window->scheme().colours, testColours());
        // The panel has no colours of its own in the scheme that is stored: it takes the surface's
        // background and its text colour.
        QCOMPARE(window->scheme().panelColour, testColours().background);
        QCOMPARE(window->scheme().fontColour, testColours().text);
        QVERIFY(!window->model().isModified());
        QCOMPARE(window->backdrop().drawLayer, 0);
        QVERIFY(part<QAction>(window->window(), "drawLayerAction0")->isChecked());
        for (const char *name :
             {"standardToolbarAction", "pathToolbarAction", "vertexEditorAction"})
            QVERIFY(part<QAction>(window->window(), name)->isChecked());
    }

    void menusOfTheWindowAndItsSurface()
    {
        ShellFixture f;
        f.start();
        f.frame->newDocument();
        DocumentWindow *window = f.documents().constFirst();
        // Each item as "name|caption|shortcut"; a separator as "-name".
        auto items = [window](const char *menuName) {
            QStringList shown;
            const auto *menu = window->window()->findChild<QMenu *>(QLatin1String(menuName));
            // A missing menu gives a list with one telling entry. The comparison then fails with
            // the menu's name in its output, where a null pointer would crash the run.
            if (!menu)
                return QStringList {QStringLiteral("no menu ") + QLatin1String(menuName)};
            for (const QAction *a : menu->actions()) {
                if (a->isSeparator()) {
                    // The separators compared below have no objectName, so each comes out as a
                    // bare "-".
                    shown << QLatin1Char('-') + a->objectName();
                    continue;
                }
                // For a submenu the name is taken from the QMenu, not from the action that opens
                // it. That is how "gridMenu|Grid|" comes about, with nothing after the last bar
                // because it has no shortcut.
                const QString name = a->menu() ? a->menu()->objectName() : a->objectName();
                shown << name + QLatin1Char('|') + a->text() + QLatin1Char('|')
                        + a->shortcut().toString();
            }
            return shown;
        };
        QCOMPARE(
            items("vueMenu"),
            (QStringList {"mirrorAction|&Mirror...|Ctrl+M", "rotateAction|&Rotate...|Ctrl+R",
                          "scaleAction|&Scale...|Ctrl+C", "translateAction|&Translate...|Ctrl+T",
                          "retimeAction|R&etime...|", "setHeightAction|Set &Height...|", "-",
                          "pathInfoAction|&Information...|", "checkPathAction|&Check Path...|"}));
        QStringList titles;
        for (const QMenu *menu : f.frame->actions().documentMenus())
            titles << menu->title();
        QCOMPARE(titles, (QStringList {"&File", "&Edit", "&View", "VUE &Data", "&LEV File"}));
        QCOMPARE(items("documentFileMenu"),
                 (QStringList {"newAction|&New|Ctrl+N", "openAction|&Open...|Ctrl+O",
                               "saveAction|&Save|Ctrl+S", "saveAsAction|Save &As...|", "-",
                               "importVueAction|&Import VUE File...|",
                               "importVueFromGobAction|Import VUE from &GOB...|",
                               "importOldFileAction|I&mport Old Kinora File...|",
                               "exportVueAction|&Export VUE File...|", "-", "closeAction|&Close|",
                               "closeAllAction|C&lose All|", "-", "exitAction|E&xit|Ctrl+X"}));
        // Just the two ends of this menu are compared, the first seven entries and the last two.
        // Entries between them can change without touching this test.
        const QStringList view = items("viewMenu");
        QCOMPARE(view.mid(0, 7),
                 (QStringList {"zoomInAction|Zoom &In|+", "zoomOutAction|Zoom &Out|-",
                               "resetViewAction|&Reset Display|Home", "fitPathAction|&Fit Path|F",
                               "fitLevelAction|Fit &Level|Shift+F", "-", "gridMenu|Grid|"}));
        QCOMPARE(view.mid(view.size() - 2), (QStringList {"-", "coloursAction|Color Selection|"}));
        const QStringList grid {"gridAction|On|G", "-", "increaseGridAction|Increase Size|]",
                                "decreaseGridAction|Decrease Size|["};
        // The grid commands appear in two menus, one under View and one in the surface's context
        // menu. Both are compared with the same list, so a command added to one is needed in the
        // other.
        QCOMPARE(items("gridMenu"), grid);
        QCOMPARE(items("surfaceGridMenu"), grid);
        QCOMPARE(items("surfaceMenu"),
                 (QStringList {"addVertexAction|Add Vertex|", "removeVertexAction|Remove Vertex|",
                               "insertVertexAction|Insert Vertex|", "-", "zoomInAction|Zoom &In|+",
                               "zoomOutAction|Zoom &Out|-", "-", "surfaceGridMenu|Grid|"}));
        // The layers run from -4 to +4. Positive layers carry their sign in both name and caption,
        // while layer 0 is plain "drawLayerAction0".
        QCOMPARE(items("drawLayerMenu").first(), QStringLiteral("drawLayerAction-4|-4|"));
        QCOMPARE(items("drawLayerMenu").last(), QStringLiteral("drawLayerAction+4|+4|"));
    }

    // Checks that the recent files are filled in when the menu is about to show, newest first, and
    // are filled in afresh the next time.
    void documentFileMenuShowsTheRecentFiles()
    {
        ShellFixture e;
        e.startEditor();
        e.frame->addRecentFile(QStringLiteral("/levels/first.knr"));
        e.frame->addRecentFile(QStringLiteral("/levels/second.knr"));
        e.frame->newDocument();
        QMenu *menu = e.frame->findChild<QMenu *>(QStringLiteral("documentFileMenu"));
        QVERIFY(menu);
        // Emitting the signal by hand fills the menu as opening it would, without a popup that
        // would have to be closed again.
        emit menu->aboutToShow();
        QCOMPARE(recentCaptions(*menu),
                 (QStringList {"&1 " + QDir::toNativeSeparators("/levels/second.knr"),
                               "&2 " + QDir::toNativeSeparators("/levels/first.knr")}));
        // Above Exit, as in the frame's own File menu.
        const QList<QAction *> actions = menu->actions();
        // Counted from the end, the menu reads Exit, a separator, then the last recent file. With
        // two files added, that last one is recentFile2.
        QCOMPARE(actions.constLast()->objectName(), QStringLiteral("exitAction"));
        QVERIFY(actions.at(actions.size() - 2)->isSeparator());
        QCOMPARE(actions.at(actions.size() - 3)->objectName(), QStringLiteral("recentFile2"));

        e.frame->addRecentFile(QStringLiteral("/levels/third.knr"));
        emit menu->aboutToShow();
        // The second filling has to replace the first. If the old entries stayed, there would be 2
        // + 3 = 5 of them here instead of 3.
        QCOMPARE(recentCaptions(*menu).size(), 3);
        QCOMPARE(recentCaptions(*menu).constFirst(),
                 "&1 " + QDir::toNativeSeparators(QStringLiteral("/levels/third.knr")));
    }

    // Follows one typed but unapplied value through the panel: the cell is marked, the two buttons
    // become enabled, closing asks, and reverting undoes all of it.
    void gridCellEditingReplacesTheTextAndCountsAsUnsaved()
    {
        ShellFixture e;
        e.startEditor();
        e.frame->newDocument();
        DocumentWindow *form = e.frame->activeDocument();
        // A vertex is needed for the cells to have something to show. The scale is set to 1 by
        // hand because this vertex does not come from vertexAt(), which would do it.
        form->model().editWithoutHistory([](PathDocument &d) {
            PathVertex v;
            v.scale = 1.0;
            d.append(v);
        });
        // From here the document counts as saved, so a question on closing can only come from the
        // text typed into the cell.
        form->model().setModified(false);
        auto *cell = form->findChild<QLineEdit *>(QStringLiteral("vertexGridCell0"));
        auto *accept = e.frame->findChild<QWidget *>(QStringLiteral("applyEditsButton"));
        auto *undo = e.frame->findChild<QWidget *>(QStringLiteral("revertEditsButton"));
        QVERIFY(cell && accept && undo);
        QCOMPARE(cell->text(), QStringLiteral("0.000"));
        QVERIFY(!accept->isEnabled() && !undo->isEnabled());

        // The click lands at the far right of the cell, where a caret would normally go behind the
        // text. The whole text has to end up selected all the same, so that typing replaces it.
        QTest::mouseClick(cell, Qt::LeftButton, {}, QPoint(cell->width() - 2, 5));
        // Retries while events are processed, so the selection need not be there as soon as the
        // click returns.
        QTRY_COMPARE(cell->selectedText(), QStringLiteral("0.000"));
        QTest::keyClicks(cell, QStringLiteral("50"));
        QCOMPARE(cell->text(), QStringLiteral("50")); // not "0.005" or "0.00050"
        QVERIFY(cell->property("pending").toBool());
        QVERIFY(accept->isEnabled() && undo->isEnabled());
        QVERIFY(form->hasPendingVertexEdits());

        // Closing with the typed value asks, although the document itself is unchanged.
        QVERIFY(!form->model().isModified());
        e.prompt.answers.push_back(MessageAnswer::Cancel);
        // Cancel makes confirmClose() return false and leaves the typed value pending, which is
        // why the revert below still has something to undo.
        QVERIFY(!form->confirmClose());
        QCOMPARE(e.prompt.messages.size(), 1);

        form->revertVertexEdits();
        QCOMPARE(cell->text(), QStringLiteral("0.000"));
        QVERIFY(!cell->property("pending").toBool());
        // Marking and unmarking kept the grid's font, so a negative number fits the cell.
        auto *grid = form->findChild<QWidget *>(QStringLiteral("vertexGrid"));
        QCOMPARE(cell->font(), grid->font());
#ifndef Q_OS_WIN
        // (Under Wine the grid's font is a wider substitute of the Windows one, so the width is
        // checked on the platform whose fonts the tests fix.)
        QVERIFY(QFontMetrics(cell->font()).horizontalAdvance(QStringLiteral("-104.000"))
                <= cell->contentsRect().width());
#endif
        QVERIFY(!accept->isEnabled());
        // With nothing pending and nothing modified the window may close unasked: the number of
        // messages is still the 1 from before.
        QVERIFY(form->confirmClose());
        QCOMPARE(e.prompt.messages.size(), 1);
    }

    // In an open cell editor the text editing keys edit its text; the commands keep their keys
    // everywhere else (Ctrl+C is Scale on the surface).
    void cellEditorKeepsItsEditingKeys()
    {
        ShellFixture f;
        f.start();
        f.frame->newDocument();
        DocumentWindow *window = f.documents().constFirst();
        // Focus and keyboard shortcuts belong to the active window, so the keys below mean nothing
        // until the frame is that window.
        f.frame->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.frame.get()));
        auto *grid = part<QTableWidget>(window, "vertexGrid");
        grid->setFocus();
        grid->setCurrentCell(0, 1);
        // Opens the editor in column 1, the value column. The grid creates that editor itself, so
        // it is picked up below as the widget that now has the focus, and checked to lie inside
        // the grid.
        grid->editItem(grid->item(0, 1));
        QApplication::processEvents();
        auto *cell = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(cell && grid->isAncestorOf(cell));
        cell->setText(QStringLiteral("-12.5"));
        cell->selectAll();

        // Emptied first, so that the text found after Ctrl+C can only have come from that key.
        QApplication::clipboard()->clear();
        QTest::keyClick(cell, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("-12.5"));
        QVERIFY(f.prompt.dialogsShown.isEmpty()); // no Scale dialog
        // Ctrl+X is also the shortcut of Exit. With the document modified, an Exit that ran by
        // mistake would ask about saving, and the empty message list below shows that it did not.
        window->model().setModified(true);
        QTest::keyClick(cell, Qt::Key_X, Qt::ControlModifier);
        QVERIFY(cell->text().isEmpty());
        QVERIFY(f.prompt.messages.isEmpty()); // no save question: Exit did not run
        QVERIFY(f.frame->isVisible());
        // Cut emptied the cell, so the first paste gives "-12.5" and the second appends the same
        // text behind it.
        QTest::keyClick(cell, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(cell, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(cell->text(), QStringLiteral("-12.5-12.5"));
        // Left puts the caret before the last 5 and Delete removes that 5. Both keys therefore
        // acted on the text and not on the grid or the path.
        QTest::keyClick(cell, Qt::Key_Left);
        QTest::keyClick(cell, Qt::Key_Delete);
        QCOMPARE(cell->text(), QStringLiteral("-12.5-12."));
        // Keys that no command has stay with the cell.
        QTest::keyClicks(cell, QStringLiteral("12"));
        QCOMPARE(cell->text(), QStringLiteral("-12.5-12.12"));

        // Outside a text field Ctrl+C is Scale.
        auto *surface = window->findChild<QWidget *>(QStringLiteral("surface"));
        surface->setFocus();
        QTest::keyClick(surface, Qt::Key_C, Qt::ControlModifier);
        // The copy in the cell opened no dialog, so this one is the first and comes from the key
        // pressed on the surface.
        QCOMPARE(f.prompt.dialogsShown.size(), 1);
        QCOMPARE(f.prompt.dialogNamesShown.last(), QStringLiteral("transformValuesDialog"));
    }

    // Follows the first use from the empty store to the second window: the dialog opens on the
    // readable scheme, OK stores it, the window reads it back, and the question does not come
    // again.
    void firstUseAsksForColoursStartingFromAReadableScheme()
    {
        ShellFixture f(false); // nothing stored: every colour reads as white
        f.start();
        const ColourValues readable = readableDefaultColours();
        // Compares index by index over ColourValues::Names. The preview colour is stored under a
        // name outside that list, so it plays no part in the result.
        const auto sameEleven = [](const ColourValues &a, const ColourValues &b) {
            for (std::size_t i = 0; i < ColourValues::Names.size(); ++i)
                if (a.at(i) != b.at(i))
                    return false;
            return true;
        };
        bool checked = false;
        // The script stands in for the user while the dialog is up. It notes its findings in a
        // flag, because QVERIFY returns without a value and this lambda has to return the dialog's
        // result.
        f.prompt.dialogs = {[&](QDialog &d) {
            auto &dialog = static_cast<ColourSchemeDialog &>(d);
            checked = sameEleven(dialog.colours(), readable)
                && dialog.findChild<QListWidget *>("penList")->currentRow() == 0
                && dialog.findChild<QListWidget *>("brushList")->currentRow() == 0;
            // Clicking the real button runs the dialog's own accept path, including the write to
            // the hive that is checked further down.
            dialog.findChild<QPushButton *>("okButton")->click();
            return d.result();
        }};
        f.frame->newDocument();
        QCOMPARE(f.prompt.dialogsShown.size(), 1);
        QCOMPARE(f.prompt.dialogsShown[0]->windowTitle(), QStringLiteral("Object Color Selection"));
        QVERIFY(checked);
        // OK stored the readable scheme, which the window read back: the background differs from
        // the standard line, so the next window does not ask again.
        QVERIFY(sameEleven(loadColours(f.hive), readable));
        QVERIFY(sameEleven(f.documents().constFirst()->scheme().colours, readable));
        QVERIFY(readable.background != readable.standardLine);
        // The second window finds the stored scheme, so the number of dialogs shown stays at 1.
        f.frame->newDocument();
        QCOMPARE(f.prompt.dialogsShown.size(), 1);
    }

    // The counterpart of the test above: cancelling the first-use dialog still gives a window, in
    // the default ColourValues, and leaves the store without a colours key.
    void firstUseCancelledDrawsInWhite()
    {
        ShellFixture f(false);
        f.start();
        f.frame->newDocument();
        // No dialog script was set, and the prompt then treats the dialog as cancelled.
        QCOMPARE(f.prompt.dialogsShown.size(), 1);
        QCOMPARE(f.documents().constFirst()->scheme().colours, ColourValues());
        QVERIFY(!f.hive.keyExists(RootKey::CurrentUser, QString::fromLatin1(ColoursKey)));
    }

    void thePanelFollowsTheDocumentBeforeTheSurfacePaints()
    {
        ShellFixture f;
        f.start();
        f.frame->newDocument();
        DocumentWindow *window = f.documents().constFirst();
        auto *surface = part<DrawingSurface>(window, "surface");
        // The surface gets its size from the frame's layout, which may need some passes of the
        // event loop.
        QTRY_VERIFY(surface->width() > 100);
        // Lets paints still due from creating the window happen now. The filter goes in
        // afterwards, so the count starts with the edit below.
        ShellFixture::settle();
        int paints = 0;
        QString counterAtPaint;
        surface->installEventFilter(this);
        // The label is read at the moment of the paint, not after it. That is what shows the
        // order: the panel must be up to date before the surface draws.
        m_onPaint = [&] {
            ++paints;
            counterAtPaint = part<QLabel>(window, "vertexCounter")->text();
        };

        // This form of the edit changes the path and the selection together, so the panel sees
        // both at once. The selection counts from 0: index 1 is the second vertex.
        window->model().editWithoutHistory([](PathDocument &d, VertexSelection &selection) {
            d.append(test::vertexAt(0, 0, 0).steps(10).bezierMagnitude(100));
            d.append(test::vertexAt(12.5, 0, 0).steps(10).bezierMagnitude(100));
            selection = VertexSelection::single(1);
        });
        // The panel shows the change at once; the surface paints it on the next pass of the
        // event loop.
        QCOMPARE(part<QLabel>(window, "vertexCounter")->text(), QStringLiteral("2 of 2"));
        // The slider holds the index, counted from 0, while the label beside it counts from 1:
        // value 1 goes with "2 of 2".
        QCOMPARE(part<QSlider>(window, "vertexSlider")->value(), 1);
        QCOMPARE(part<QLineEdit>(window, "vertexGridCell0")->text(), QStringLiteral("12.500"));
        QTRY_VERIFY(paints > 0);
        QCOMPARE(counterAtPaint, QStringLiteral("2 of 2"));

        // A view change repaints without touching the panel's unapplied text.
        part<QLineEdit>(window, "vertexGridCell0")->setText(QStringLiteral("99"));
        // Back to 0, so that the wait below is for a paint caused by the zoom and not satisfied by
        // the earlier one.
        paints = 0;
        window->zoomIn();
        QTRY_VERIFY(paints > 0);
        QCOMPARE(part<QLineEdit>(window, "vertexGridCell0")->text(), QStringLiteral("99"));
        // The filter and its callback go before the test ends, because the callback refers to
        // locals of this test.
        surface->removeEventFilter(this);
        m_onPaint = nullptr;
    }

    // Opening a path at launch fits the view to it while the window is still being laid out;
    // the fit done again at the final size is part of the first paint, so the whole path is
    // painted once.
    void aPathOpenedAtLaunchIsPaintedOnce()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("wide.knr"));
        PathDocument wide;
        // The path is much wider than it is deep. X runs from -7000 to 399 * 37.25 - 7000 =
        // 7862.75, while Z cycles through seven values from -900 to 6 * 311.5 - 900 = 969.
        for (int i = 0; i < 400; ++i)
            wide.append(test::vertexAt(i * 37.25 - 7000.0, 0, (i % 7) * 311.5 - 900.0)
                            .steps(10)
                            .bezierMagnitude(100));
        writeNativeFile(wide, path);

        int paints = 0;
        // Installed on the application because the surface does not exist yet: it is created
        // inside start(), and its very first paint has to be counted.
        qApp->installEventFilter(this);
        m_onPaint = [&] {
            ++paints;
        };
        m_paintsOf = QStringLiteral("surface");
        ShellFixture f;
        f.start({path});
        QTRY_VERIFY(paints > 0);
        // The wait above ends at the first paint. This one leaves time for a second, so that a
        // repeated paint would show up in the count.
        QTest::qWait(200);
        ShellFixture::settle();
        qApp->removeEventFilter(this);
        m_onPaint = nullptr;
        m_paintsOf.clear();
        QCOMPARE(f.documents().size(), 1);
        QCOMPARE(f.documents().constFirst()->document().count(), 400);
        // The number of paint events and the number of base renders are checked separately, as a
        // second render of the path could also happen within a single paint.
        QCOMPARE(paints, 1);
        QCOMPARE(f.documents().constFirst()->surfaceLayers().baseRenders(), 1);
    }

    void commandsKeepTheirCheckMarks()
    {
        ShellFixture f;
        f.start();
        f.frame->newDocument();
        DocumentWindow *window = f.documents().constFirst();

        // The grid is switched once by the window's method and once by the menu action. Either way
        // the view's flag and the action's check mark have to agree afterwards.
        window->toggleGrid();
        QVERIFY(window->view().gridOn);
        QVERIFY(f.frame->actions().gridAction->isChecked());
        QVERIFY(part<QAction>(window->window(), "gridAction")->isChecked());
        part<QAction>(window->window(), "gridAction")->trigger();
        QVERIFY(!window->view().gridOn);
        QVERIFY(!f.frame->actions().gridAction->isChecked());

        window->setDrawLayer(3);
        QCOMPARE(window->backdrop().drawLayer, 3);
        // The layer actions exclude one another: choosing +3 also has to take the mark from 0, the
        // layer a new window starts with.
        QVERIFY(part<QAction>(window->window(), "drawLayerAction+3")->isChecked());
        QVERIFY(!part<QAction>(window->window(), "drawLayerAction0")->isChecked());
        window->setDrawLayer(5); // no such layer
        QCOMPARE(window->backdrop().drawLayer, 3);
        // -4 is the lowest layer in the menu, so this checks the end of the range as well as the
        // way through the action.
        part<QAction>(window->window(), "drawLayerAction-4")->trigger();
        QCOMPARE(window->backdrop().drawLayer, -4);

        window->toggleLevelBackdrop();
        QVERIFY(window->backdrop().showLev);
        QVERIFY(part<QAction>(window->window(), "levelBackdropAction")->isChecked());
        part<QAction>(window->window(), "levelBackdropAction")->trigger();
        QVERIFY(!window->backdrop().showLev);
    }

    // Checks the link between the scroll bars and the view in both directions: moving a bar shifts
    // the origin, and resetting the view puts the bar back.
    void surfaceAndScrollBarsFollowTheView()
    {
        ShellFixture f;
        f.start();
        f.frame->newDocument();
        DocumentWindow *window = f.documents().constFirst();
        auto *surface = part<DrawingSurface>(window, "surface");
        auto *hBar = part<QScrollBar>(window, "hScrollBar");
        auto *vBar = part<QScrollBar>(window, "vScrollBar");
        const auto *hPanel = part<QFrame>(window, "hScrollPanel");
        const auto *vPanel = part<QFrame>(window, "vScrollPanel");
        QTRY_VERIFY(surface->width() > 100);
        // The horizontal bar leaves the bottom-right square free.
        QCOMPARE(hBar->width(), hPanel->width() - vBar->width());
        QCOMPARE(vBar->height(), vPanel->height());
        // The centre is half the surface's size in whole pixels, so a width of 501 would give 250.
        QCOMPARE(window->view().viewCentreX, surface->width() / 2);
        QCOMPARE(window->view().viewCentreY, surface->height() / 2);
        // The bar runs from 0 to 10000 and its middle, 5000, stands for origin 0, which leaves
        // equal room on both sides.
        QCOMPARE(hBar->maximum(), 10000);
        QCOMPARE(hBar->singleStep(), 8);
        QCOMPARE(hBar->pageStep(), 100);

        hBar->setValue(5008);
        vBar->setValue(5008);
        // Both bars are 8 past the middle: 5008 - 5000 = 8. X takes the offset as it is, while Z
        // takes it negated, because moving the vertical bar down lowers Z.
        QCOMPARE(window->view().originX, 8);
        QCOMPARE(window->view().originZ, -8);

        // What the surface shows is the view's picture: a vertex at the centre's world point is
        // drawn at the centre.
        window->model().editWithoutHistory([](PathDocument &d) {
            d.append(test::vertexAt(8.0, 0, -8.0).steps(10).bezierMagnitude(100));
        });
        const QImage shot = surface->grab().toImage();
        const QPoint centre(window->view().viewCentreX, window->view().viewCentreY);
        // The origin is (8, -8) and the vertex was put at just that point, so it falls on the
        // centre pixel. It shows in the selected colour, not in that of a first or last vertex.
        QCOMPARE(shot.pixelColor(centre), toQColor(testColours().selectedVertex));
        QCOMPARE(shot.pixelColor(2, 2), toQColor(testColours().background));

        window->resetView();
        QCOMPARE(hBar->value(), 5000);
        QCOMPARE(window->view().originZ, 0);

        // The vertex editor shows exactly while its item is checked.
        part<QAction>(window->window(), "vertexEditorAction")->trigger();
        // isHidden() tells whether this panel itself was hidden. isVisible() would also depend on
        // the windows around it.
        QVERIFY(part<QFrame>(window, "vertexPanel")->isHidden());
        part<QAction>(window->window(), "vertexEditorAction")->trigger();
        QVERIFY(!part<QFrame>(window, "vertexPanel")->isHidden());
    }

    // Saves a document that has no file yet, first with the name dialog cancelled and then with a
    // name given.
    void saveOfANewDocument()
    {
        QTemporaryDir dir;
        ShellFixture f;
        f.start();
        f.frame->newDocument();
        DocumentWindow *window = f.documents().constFirst();
        window->model().editWithoutHistory([](PathDocument &d) {
            d.append(test::vertexAt(1, 0, 2).steps(10).bezierMagnitude(100));
        });
        window->model().setModified(true);

        // Cancelled: nothing written, nothing changed.
        QVERIFY(!window->save());
        // No file name was scripted, so the dialog was shown once and came back cancelled. save()
        // reports that as false.
        QCOMPARE(f.prompt.fileDialogs.size(), 1);
        QCOMPARE(f.prompt.fileDialogs[0].filter,
                 QStringLiteral("Kinora Data File|*.knr|All Files|*.*"));
        QCOMPARE(window->windowTitle(), QStringLiteral("Untitled.knr"));
        QVERIFY(window->model().isModified());

        // A name without extension is used as typed.
        const QString plain = dir.filePath(QStringLiteral("plain"));
        f.prompt.fileNames = {plain};
        QVERIFY(window->save());
        QVERIFY(QFileInfo::exists(plain));
        QVERIFY(!QFileInfo::exists(plain + QStringLiteral(".knr")));
        // The document has one vertex, and the file is exactly one record long, with nothing
        // before or after it.
        QCOMPARE(fileBytes(plain).size(), NativeRecordSize);
        QCOMPARE(window->windowTitle(), QDir::toNativeSeparators(plain));
        QCOMPARE(window->document().fileName, plain);
        QVERIFY(!window->model().isModified());
        // A successful save enters the file in the recent list. The cancelled attempt before it
        // left no entry.
        QCOMPARE(f.frame->recentFiles().entries(), QStringList {plain});
    }

    void saveAsOntoAnExistingFile()
    {
        QTemporaryDir dir;
        const QString mine = dir.filePath(QStringLiteral("mine.knr"));
        const QString other = dir.filePath(QStringLiteral("other.knr"));
        // The files get 2 and 5 vertices, so that their sizes tell which path was written where.
        // The edit below makes the open path 3 vertices long, a size neither file starts with.
        writeTestFile(mine, 2);
        writeTestFile(other, 5);
        const QByteArray otherBytes = fileBytes(other);
        ShellFixture f;
        f.start();
        DocumentWindow *window = f.frame->openInNewWindow(mine);
        window->model().editWithoutHistory([](PathDocument &d) {
            d.append(test::vertexAt(7, 0, 7).steps(10).bezierMagnitude(100));
        });
        window->model().setModified(true);

        // No: nothing written, and Save still goes to the old name, without asking.
        f.prompt.fileNames = {other};
        f.prompt.answers = {MessageAnswer::No};
        // Declining the overwrite counts as not saved, so the caller gets false just as when the
        // name dialog is cancelled.
        QVERIFY(!window->saveAs());
        QCOMPARE(f.prompt.lastText(),
                 QStringLiteral("other.knr already exists. Do you wish to overwrite it?"));
        QCOMPARE(f.prompt.messages.last().caption, QStringLiteral("Kinora"));
        QCOMPARE(f.prompt.messages.last().buttons, MessageButtons::YesNo);
        // The dialog starts from the window's present file, which is also the name that has to
        // survive the refusal.
        QCOMPARE(f.prompt.fileDialogs.last().initialName, mine);
        QCOMPARE(fileBytes(other), otherBytes);
        QCOMPARE(window->document().fileName, mine);
        QVERIFY(window->save());
        QCOMPARE(fileBytes(mine).size(), 3 * NativeRecordSize);
        // Still the one message from the refused overwrite: saving to the window's own file did
        // not ask again, although that file exists.
        QCOMPARE(f.prompt.messages.size(), 1);

        // Yes: the other file is replaced.
        f.prompt.fileNames = {other};
        f.prompt.answers = {MessageAnswer::Yes};
        QVERIFY(window->saveAs());
        // Three records where there were five: the old content is gone completely, with no
        // remainder of the longer file behind the new path.
        QCOMPARE(fileBytes(other).size(), 3 * NativeRecordSize);
        QCOMPARE(window->windowTitle(), QDir::toNativeSeparators(other));
    }

    // Makes a write fail in two ways, through Save As and through the question on closing. In both
    // cases the window has to keep its document and its modified mark.
    void aFailedWriteKeepsEverything()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("kept.knr"));
        writeTestFile(path, 2);
        const QByteArray before = fileBytes(path);
        ShellFixture f;
        f.start();
        DocumentWindow *window = f.frame->openInNewWindow(path);
        window->model().editWithoutHistory([](PathDocument &d) {
            d.append(test::vertexAt(3, 0, 3).steps(10).bezierMagnitude(100));
        });
        window->model().setModified(true);
        // The folders in this path do not exist, so the file cannot be created.
        const QString nowhere = dir.filePath(QStringLiteral("no/such/folder/x.knr"));

        f.prompt.fileNames = {nowhere};
        QVERIFY(!window->saveAs());
        QCOMPARE(f.prompt.messages.size(), 1);
        QCOMPARE(f.prompt.messages[0].icon, MessageIcon::Error);
        QVERIFY(f.prompt.lastText().endsWith(QLatin1Char('.')));
        // The name may change only after a successful write. If it changed earlier, the next Save
        // would go to a file that was never made.
        QCOMPARE(window->document().fileName, path);
        QCOMPARE(window->windowTitle(), QDir::toNativeSeparators(path));
        QVERIFY(window->model().isModified());
        QCOMPARE(fileBytes(path), before);

        // The save prompt's Yes with a write that fails keeps the window open.
        QFile::remove(path);
        QVERIFY(QDir().mkdir(path)); // a folder now stands where the file was
        // Yes leads to a save onto the folder made above, and that fails. Closing then has to
        // stop, as the window holds the only copy of the edit.
        f.prompt.answers = {MessageAnswer::Yes};
        window->closeWindow();
        // Closed windows go away through deferred deletion. Without this step a window closed by
        // mistake might still be in the list, and the check below would prove nothing.
        ShellFixture::settle();
        QCOMPARE(f.documents().size(), 1);
        QVERIFY(window->model().isModified());
    }

    // A native file has no header, so a file that is not a path opens all the same: the status
    // bar says so, and the first edit asks first (No drops that edit and asks again next time).
    void aDamagedFileWarnsAndAsksBeforeTheFirstEdit()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("odd.knr"));
        writeTestFile(path, 2);
        QFile file(path);
        // Four bytes behind two whole records make the size something other than a multiple of
        // NativeRecordSize.
        QVERIFY(file.open(QIODevice::Append));
        file.write("tail");
        // Closing writes out the buffered bytes before the window reads the file.
        file.close();
        ShellFixture f;
        f.start();
        DocumentWindow *window = f.frame->openInNewWindow(path);
        QVERIFY(f.frame->statusText(StatusPanel::Message).startsWith(QStringLiteral("Warning: ")));
        QVERIFY(
            f.frame->statusText(StatusPanel::Message).contains(QStringLiteral("looks damaged")));
        QVERIFY(f.prompt.messages.isEmpty());
        // A copy taken before any edit, used to show that a refused edit leaves the vertices alone
        // and that an accepted one is applied once.
        const PathDocument before = window->document();

        f.prompt.answers = {MessageAnswer::No};
        window->model().edit(QStringLiteral("Move Vertex 1"),
                             [](PathDocument &d) { d.vertex(0).x += 1; });
        QCOMPARE(f.prompt.messages.size(), 1);
        QVERIFY(f.prompt.lastText().endsWith(QStringLiteral("Edit it all the same?")));
        QCOMPARE(window->document().vertexList(), before.vertexList());
        QVERIFY(!window->model().isModified());

        f.prompt.answers = {MessageAnswer::Yes};
        window->model().edit(QStringLiteral("Move Vertex 1"),
                             [](PathDocument &d) { d.vertex(0).x += 1; });
        QCOMPARE(f.prompt.messages.size(), 2);
        // The value is one more than at the start, not two: the edit refused with No was dropped
        // and is not made up for later.
        QCOMPARE(window->document().vertex(0).x, before.vertex(0).x + 1);
        window->model().edit(QStringLiteral("Move Vertex 1"),
                             [](PathDocument &d) { d.vertex(0).x += 1; });
        QCOMPARE(f.prompt.messages.size(), 2); // asked once only

        // A sound file asks nothing.
        const QString sound = dir.filePath(QStringLiteral("sound.knr"));
        writeTestFile(sound, 2);
        DocumentWindow *other = f.frame->openInNewWindow(sound);
        other->model().edit(QStringLiteral("Move Vertex 1"),
                            [](PathDocument &d) { d.vertex(0).x += 1; });
        // The count is still the 2 from the damaged file, so the question depends on the file and
        // not on its being the first edit.
        QCOMPARE(f.prompt.messages.size(), 2);
        window->model().setModified(false);
        other->model().setModified(false);
    }

    // Goes through the ways a window on an existing file can close: unmodified, cancelled, and
    // closed without saving.
    void thePromptNamesTheFullPath()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("named.knr"));
        writeTestFile(path);
        ShellFixture f;
        f.start();
        DocumentWindow *window = f.frame->openInNewWindow(path);

        // Not modified: closes without asking, storing its state.
        window->closeWindow();
        ShellFixture::settle();
        QVERIFY(f.prompt.messages.isEmpty());
        QVERIFY(f.documents().isEmpty());
        QVERIFY(f.hive.keyExists(RootKey::CurrentUser, documentWindowStateKey()));

        // The first window has been closed, so its pointer must not be used any more. The file is
        // opened again in a new one.
        window = f.frame->openInNewWindow(path);
        // Setting the mark is enough to bring up the question; the path itself is unchanged.
        window->model().setModified(true);
        f.prompt.answers = {MessageAnswer::Cancel};
        window->closeWindow();
        ShellFixture::settle();
        QCOMPARE(f.prompt.lastText(),
                 QStringLiteral("Do you wish to save changes to ") + path + QLatin1Char('?'));
        QCOMPARE(f.prompt.messages.last().icon, MessageIcon::Warning);
        QCOMPARE(f.prompt.messages.last().buttons, MessageButtons::YesNoCancel);
        QCOMPARE(f.documents().size(), 1);

        f.prompt.answers = {MessageAnswer::No};
        window->closeWindow();
        ShellFixture::settle();
        QVERIFY(f.documents().isEmpty());
        // writeTestFile() writes 3 vertices by default, and the file still has those 3 records
        // after the answer No.
        QCOMPARE(fileBytes(path).size(), 3 * NativeRecordSize);
    }

    void yesOnANewDocumentAsksForAName()
    {
        QTemporaryDir dir;
        ShellFixture f;
        f.start();
        f.frame->newDocument();
        DocumentWindow *window = f.documents().constFirst();
        // A document with no file of its own cannot be saved without a name, so Yes to the
        // question has to lead on to the name dialog.
        window->model().setModified(true);
        // Save As cancelled from the prompt: the window and its path stay.
        f.prompt.answers = {MessageAnswer::Yes};
        window->closeWindow();
        ShellFixture::settle();
        QCOMPARE(f.prompt.fileDialogs.size(), 1);
        // A cancelled name dialog also stops the closing. Going on would lose a document whose
        // user had just asked to keep it.
        QCOMPARE(f.documents().size(), 1);
        // Named: written, then closed.
        const QString path = dir.filePath(QStringLiteral("new.knr"));
        // Both answers are needed this time: Yes for the question and then a name for the dialog
        // that follows it.
        f.prompt.answers = {MessageAnswer::Yes};
        f.prompt.fileNames = {path};
        window->closeWindow();
        ShellFixture::settle();
        QVERIFY(QFileInfo::exists(path));
        QVERIFY(f.documents().isEmpty());
    }

    void closeAllWithACancelledMiddleWindow()
    {
        ShellFixture f;
        f.start();
        for (int i = 0; i < 3; ++i)
            f.frame->newDocument();
        DocumentWindow *middle = f.documents()[1];
        middle->model().setModified(true);
        f.prompt.answers = {MessageAnswer::Cancel};
        // Called on the last window, although the command concerns all of them. The modified
        // window is in the middle, so one window has to close on each side of it.
        f.documents()[2]->closeAllWindows();
        ShellFixture::settle();
        // Only the modified window asks, so a single Cancel is enough for three windows.
        QCOMPARE(f.prompt.messages.size(), 1);
        // Cancel keeps its own window open and does not stop the others from closing.
        QCOMPARE(f.documents(), QList<DocumentWindow *> {middle});
        // The path toolbar and the file buttons depend on whether a document is open. One is left
        // here, so they stay; after the second round none is, and they go.
        QVERIFY(!f.control<QToolBar>("pathToolbar")->isHidden());
        QVERIFY(f.control<QToolButton>("saveButton")->isEnabled());
        QCOMPARE(f.frame->activeDocument(), middle);

        f.prompt.answers = {MessageAnswer::No};
        middle->closeAllWindows();
        ShellFixture::settle();
        QVERIFY(f.documents().isEmpty());
        QVERIFY(f.control<QToolBar>("pathToolbar")->isHidden());
        QVERIFY(!f.control<QToolButton>("exportButton")->isEnabled());
    }

    // Covers a document whose name is the script it came from. Saving must not write over that
    // script by default, and once the path has a file of its own the window behaves like any
    // other.
    void aDocumentFromAScriptIsSavedUnderANewName()
    {
        QTemporaryDir dir;
        const QString script = dir.filePath(QStringLiteral("path.vue"));
        QFile file(script);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("transform 1 0 0 0 1 0 0 0 1 0 0 0\r\n");
        file.close();
        ShellFixture f;
        f.start();
        f.frame->newDocument();
        DocumentWindow *window = f.documents().constFirst();
        // Sets up by hand the state of an imported path. The name says where the path came from,
        // and the source flag keeps Save from taking it as the place to write to.
        window->model().setFileName(script);
        window->setFileNameIsSource(true);
        // Brings the title up to date with the name and the flag, so both have to be set before
        // it.
        window->showFileName();
        window->model().setModified(true);
        QCOMPARE(window->windowTitle(),
                 QDir::toNativeSeparators(script + QStringLiteral(" (imported)")));
        QVERIFY(!window->save()); // the name dialog, cancelled
        QCOMPARE(f.prompt.fileDialogs.size(), 1);
        // The suggestion keeps the script's folder and base name and changes the extension:
        // path.vue becomes path.knr.
        QCOMPARE(f.prompt.fileDialogs.last().initialName, dir.filePath(QStringLiteral("path.knr")));
        const QByteArray scriptBytes("transform 1 0 0 0 1 0 0 0 1 0 0 0\r\n");
        QCOMPARE(fileBytes(script), scriptBytes);

        // The script chosen all the same: the question names it and what it holds, and the
        // answer it falls to (No) leaves it. A script by another name is known by its content.
        const QString disguised = dir.filePath(QStringLiteral("disguised.knr"));
        QFile copy(disguised);
        QVERIFY(copy.open(QIODevice::WriteOnly));
        copy.write(scriptBytes);
        copy.close();
        // The same bytes under two names. The second has the native extension, so a check of the
        // extension alone would let it through.
        for (const QString &target : {script, disguised}) {
            f.prompt.fileNames = {target};
            QVERIFY(!window->save());
            QCOMPARE(f.prompt.lastText(),
                     QFileInfo(target).fileName()
                         + QStringLiteral(" is a VUE script. Replace it with a Kinora path?"));
            QCOMPARE(f.prompt.messages.last().buttons, MessageButtons::YesNoDefaultNo);
            // Compared after each refusal, so a write that happened before the question was asked
            // would be noticed.
            QCOMPARE(fileBytes(target), scriptBytes);
        }

        // A new name: the path is written there, and from then on it is the window's file.
        const QString saved = dir.filePath(QStringLiteral("path.knr"));
        f.prompt.fileNames = {saved};
        QVERIFY(window->save());
        QCOMPARE(fileBytes(script), scriptBytes);
        QVERIFY(QFileInfo::exists(saved));
        QCOMPARE(window->windowTitle(), QDir::toNativeSeparators(saved));
        // Just the saved file is listed; the script did not get into the recent files along the
        // way.
        QCOMPARE(f.frame->recentFiles().entries(), QStringList {saved});
    }

    // Choosing colours changes the window it was called on and the store. Other open windows keep
    // what they had until they read the store themselves.
    void colourSelectionRedrawsThisWindowOnly()
    {
        ShellFixture f;
        f.start();
        f.frame->newDocument();
        f.frame->newDocument();
        DocumentWindow *first = f.documents()[0];
        DocumentWindow *second = f.documents()[1];
        bool startedFromWindow = false;
        f.prompt.colours = {0x0000FF};
        // The script checks what the dialog starts with and changes one pen role through the
        // colour dialog, which takes its answer from f.prompt.colours.
        f.prompt.dialogs = {[&](QDialog &d) {
            auto &dialog = static_cast<ColourSchemeDialog &>(d);
            startedFromWindow = dialog.colours() == testColours();
            dialog.findChild<QListWidget *>("penList")->setCurrentRow(2); // "Standard Line"
            dialog.findChild<QPushButton *>("penColourButton")
                ->click(); // red, from the colour dialog
            dialog.findChild<QPushButton *>("okButton")->click();
            return d.result();
        }};
        second->chooseColours();
        QVERIFY(startedFromWindow);
        QCOMPARE(second->scheme().colours.standardLine, 0x0000FFu);
        // The first window still has the old standard line, although the store already holds the
        // new one.
        QCOMPARE(first->scheme().colours.standardLine, testColours().standardLine);
        QCOMPARE(loadColours(f.hive).standardLine, 0x0000FFu);
        f.frame->newDocument();
        // A window opened after the change takes the stored colours, so it agrees with the second
        // window and not with the first.
        QCOMPARE(f.documents()[2]->scheme().colours.standardLine, 0x0000FFu);

        // Cancel writes nothing; the window reloads what is stored.
        f.prompt.colours = {0x00FF00};
        f.prompt.dialogs = {[](QDialog &d) {
            auto &dialog = static_cast<ColourSchemeDialog &>(d);
            dialog.findChild<QListWidget *>("penList")->setCurrentRow(2);
            dialog.findChild<QPushButton *>("penColourButton")->click();
            dialog.findChild<QPushButton *>("cancelButton")->click();
            return d.result();
        }};
        first->chooseColours();
        // Three values are possible here, and the result tells them apart: 0x00FFFF would mean the
        // window kept its old colour, 0x00FF00 that the cancelled choice got through, and 0x0000FF
        // that it read the store again.
        QCOMPARE(first->scheme().colours.standardLine, 0x0000FFu);
        QCOMPARE(loadColours(f.hive).standardLine, 0x0000FFu);
    }
};

// Without this object the class would compile but never reach the list that testClasses() returns.
static RegisterTest<TestDocumentWindow> registerDocumentWindow;

} // namespace kinora

#include "tst_DocumentWindow.moc"
