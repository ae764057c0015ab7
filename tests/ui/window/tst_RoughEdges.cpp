// Details of the document window and the dialogs found by trying the editor as a level maker.
#include "app/AboutDialog.h"
#include "app/DocumentWindow.h"
#include "app/KinoraContext.h"
#include "app/MainWindow.h"
#include "app/Startup.h"
#include "document/NativeFile.h"
#include "settings/ColourSettings.h"
#include "support/MemoryHive.h"
#include "ui/editing/MirrorDialog.h"
#include "ui/editing/PathInfoDialog.h"
#include "ui/editing/TransformValuesDialog.h"
#include "ui/exchange/VueExportDialog.h"
#include "ui/view/ColourSchemeDialog.h"

#include "support/FakePrompt.h"
#include "ui/ShellFixture.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace kinora;

namespace {

// Black, with the standard line green.
ColourValues roughColours()
{
    // With all but one colour black, the line is the only thing drawn in green.
    ColourValues colours = ColourValues::filled(0x000000);
    colours.standardLine = 0x00FF00;
    return colours;
}

// Starts the editor on construction, so a test begins with a running main window, a scripted
// prompt and settings of its own, and shares nothing with the test before.
struct Editor : ShellFixture
{
    Editor()
        : ShellFixture(roughColours())
    {
        startEditor();
    }
};

// Picks the entries by the start of their object names, as the menu holds other actions too, and
// keeps the order of the menu.
QStringList recentCaptions(QMenu &menu)
{
    QStringList captions;
    for (const QAction *action : menu.actions())
        if (action->objectName().startsWith(QLatin1String("recentFile")))
            captions << action->text();
    return captions;
}

} // namespace

class TstRoughEdges : public QObject
{
    Q_OBJECT

private slots:
    void documentFileMenuShowsTheRecentFiles()
    {
        Editor e;
        e.frame->addRecentFile(QStringLiteral("/levels/first.knr"));
        e.frame->addRecentFile(QStringLiteral("/levels/second.knr"));
        // The menu under test belongs to the document's menu bar, so a document must be open
        // before it is looked up.
        e.frame->newDocument();
        QMenu *menu = e.frame->findChild<QMenu *>(QStringLiteral("documentFileMenu"));
        QVERIFY(menu);
        // The entries are brought up to date when the menu is about to open. No menu is opened
        // here, so the signal is sent by hand.
        emit menu->aboutToShow();
        // The file added last comes first, and the ampersand makes its number the key that picks
        // it.
        QCOMPARE(recentCaptions(*menu),
                 (QStringList {"&1 " + QDir::toNativeSeparators("/levels/second.knr"),
                               "&2 " + QDir::toNativeSeparators("/levels/first.knr")}));
        // Above Exit, as in the frame's own File menu.
        const QList<QAction *> actions = menu->actions();
        QCOMPARE(actions.constLast()->objectName(), QStringLiteral("exitAction"));
        QVERIFY(actions.at(actions.size() - 2)->isSeparator());
        // The names count from 1, so recentFile2 is the last of the two entries, followed by a
        // separator and Exit.
        QCOMPARE(actions.at(actions.size() - 3)->objectName(), QStringLiteral("recentFile2"));

        e.frame->addRecentFile(QStringLiteral("/levels/third.knr"));
        emit menu->aboutToShow();
        // Three entries, not five: opening the menu again replaces the old ones instead of adding
        // to them.
        QCOMPARE(recentCaptions(*menu).size(), 3);
        QCOMPARE(recentCaptions(*menu).constFirst(),
                 "&1 " + QDir::toNativeSeparators(QStringLiteral("/levels/third.knr")));
    }

    void gridCellEditingReplacesTheTextAndCountsAsUnsaved()
    {
        Editor e;
        e.frame->newDocument();
        DocumentWindow *form = e.frame->activeDocument();
        form->model().editWithoutHistory([](PathDocument &d) {
            PathVertex v;
            v.scale = 1.0;
            d.append(v);
        });
        // Clears any mark left by the setup, so that the question on closing can come only from
        // the value typed below.
        form->model().setModified(false);
        auto *cell = form->findChild<QLineEdit *>(QStringLiteral("vertexGridCell0"));
        auto *accept = e.frame->findChild<QWidget *>(QStringLiteral("applyEditsButton"));
        auto *undo = e.frame->findChild<QWidget *>(QStringLiteral("revertEditsButton"));
        QVERIFY(cell && accept && undo);
        QCOMPARE(cell->text(), QStringLiteral("0.000"));
        // With nothing typed there is nothing to accept or to take back.
        QVERIFY(!accept->isEnabled() && !undo->isEnabled());

        // Clicks at the right edge, where the caret would normally land behind the text and typing
        // would append to it.
        QTest::mouseClick(cell, Qt::LeftButton, {}, QPoint(cell->width() - 2, 5));
        // Waits for the selection, since it may be made only after the click has been handled.
        QTRY_COMPARE(cell->selectedText(), QStringLiteral("0.000"));
        QTest::keyClicks(cell, QStringLiteral("50"));
        QCOMPARE(cell->text(), QStringLiteral("50")); // not "0.005" or "0.00050"
        QVERIFY(cell->property("pending").toBool());
        QVERIFY(accept->isEnabled() && undo->isEnabled());
        QVERIFY(form->hasPendingVertexEdits());

        // Closing with the typed value asks, although the document itself is unchanged.
        QVERIFY(!form->model().isModified());
        // The answer must be queued before confirmClose() asks. Cancel means the window stays
        // open, hence the false below.
        e.prompt.answers.push_back(MessageAnswer::Cancel);
        QVERIFY(!form->confirmClose());
        QCOMPARE(e.prompt.messages.size(), 1);

        // Takes the typed value back: the cell shows the document's number again and loses its
        // mark.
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
        QVERIFY(form->confirmClose());
        // Still the one message from before, so the second confirmClose() went through without
        // asking.
        QCOMPARE(e.prompt.messages.size(), 1);
    }

    // Qt Test finds this by its name and runs the test below once for each row, so the three ways
    // of opening a window are checked alike.
    void surfaceFillsAWindowOpenedWhileAnotherIsMaximised_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("new") << 0;
        QTest::newRow("opened") << 1;
        QTest::newRow("imported") << 2;
    }

    void surfaceFillsAWindowOpenedWhileAnotherIsMaximised()
    {
        QFETCH(int, kind);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("path.knr"));
        const QString script = dir.filePath(QStringLiteral("path.vue"));
        PathDocument written;
        written.append(PathVertex {});
        written.vertex(0).scale = 1.0;
        writeNativeFile(written, path);
        {
            // The inner block closes the file, which writes out its buffer, before the editor
            // opens it.
            QFile file(script);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("vue 1\ntransform \"ship\" 1 0 0 0 1 0 0 0 1 10 -5 2\n"
                       "transform \"ship\" 1 0 0 0 1 0 0 0 1 90 -5 40\n");
        }
        Editor e;
        // A window closed at 520 x 410 leaves the size new windows open at.
        e.frame->newDocument();
        // The document window sits inside an MDI subwindow, and it is that parent which has the
        // size and the maximised state.
        e.frame->activeDocument()->parentWidget()->resize(520, 410);
        // The size is remembered on closing, so the resize above must come first.
        e.frame->activeDocument()->closeWindow();
        QCoreApplication::processEvents();
        e.frame->newDocument();
        e.frame->activeDocument()->parentWidget()->showMaximized();
        QCoreApplication::processEvents();
        switch (kind) {
        case 0:
            e.frame->newDocument();
            break;
        case 1:
            e.frame->openInNewWindow(path);
            break;
        default:
            // A script needs its kind stated, whereas the call for the native file leaves it to
            // the default.
            e.frame->openInNewWindow(script, MainWindow::FileKind::VueScript);
            break;
        }
        DocumentWindow *form = e.frame->activeDocument();
        auto *sub = qobject_cast<QMdiSubWindow *>(form->parentWidget());
        QVERIFY(sub && sub->isMaximized());
        // The maximised window and the new one; the first was closed.
        QCOMPARE(e.frame->documentWindows().size(), 2);
        // The view is fitted right after the window opens: the surface has its final size then.
        const auto fills = [&] {
            auto *surface = form->findChild<QWidget *>(QStringLiteral("surface"));
            auto *frame = form->findChild<QWidget *>(QStringLiteral("surfaceFrame"));
            // A failing check in here leaves only the lambda, not the test, which is why the
            // callers ask currentTestFailed() after each call.
            QVERIFY(surface && frame);
            // The subwindow covers the whole MDI area and the document fills the subwindow, so a
            // wrong size further in comes from the document's own layout.
            QCOMPARE(sub->size(), sub->mdiArea()->viewport()->size());
            QCOMPARE(form->geometry(), sub->contentsRect());
            // The surface fills its frame but for the two scroll bars and the frame's line.
            QCOMPARE(surface->width(), frame->width() - 16 - 2);
            QCOMPARE(surface->height(), frame->height() - 16 - 2);
            // The view keeps its own copy of the surface size for converting coordinates, and it
            // must agree with the widget.
            QCOMPARE(form->view().surfaceWidth, surface->width());
            QCOMPARE(form->view().surfaceHeight, surface->height());
        };
        fills();
        if (QTest::currentTestFailed())
            return;
        // Checked once before and once after the pending events: the size must be right at once
        // and must not be changed by a late layout.
        QCoreApplication::processEvents();
        fills();
        if (QTest::currentTestFailed())
            return;
        // Restored, it takes the size a new window opens at, not the maximised one.
        sub->showNormal();
        QCoreApplication::processEvents();
        QCOMPARE(sub->size(), QSize(520, 410));
    }

    // The plain case, with no maximised window around: the size at closing is the size of the next
    // window.
    void newWindowOpensAtTheStoredSize()
    {
        Editor e;
        e.frame->newDocument();
        QWidget *first = e.frame->activeDocument()->parentWidget();
        first->resize(520, 410);
        QCoreApplication::processEvents();
        e.frame->activeDocument()->closeWindow();
        QCoreApplication::processEvents();
        e.frame->newDocument();
        QCOMPARE(e.frame->activeDocument()->parentWidget()->size(), QSize(520, 410));
    }

    void aWindowClosedMaximisedOpensMaximised()
    {
        Editor e;
        e.frame->newDocument();
        // Closes one window at normal size first, so that there is a stored size which the later
        // maximised closing could overwrite.
        e.frame->activeDocument()->parentWidget()->resize(520, 410);
        e.frame->activeDocument()->closeWindow();
        QCoreApplication::processEvents();
        e.frame->newDocument();
        e.frame->activeDocument()->parentWidget()->showMaximized();
        QCoreApplication::processEvents();
        e.frame->activeDocument()->closeWindow();
        QCoreApplication::processEvents();
        // No window is left, so the next one cannot take its maximised state from a neighbour,
        // only from what was remembered.
        QVERIFY(e.frame->documentWindows().isEmpty());

        e.frame->newDocument();
        DocumentWindow *form = e.frame->activeDocument();
        auto *sub = qobject_cast<QMdiSubWindow *>(form->parentWidget());
        QVERIFY(sub);
        QCoreApplication::processEvents();
        QVERIFY(sub->isMaximized());
        QCOMPARE(sub->size(), sub->mdiArea()->viewport()->size());
        auto *surface = form->findChild<QWidget *>(QStringLiteral("surface"));
        QCOMPARE(form->view().surfaceWidth, surface->width());
        // The bound of 407 pixels is derived from the normal width, so a surface laid out for the
        // stored size and never widened would fail here.
        QVERIFY(surface->width() > 520 - 113);
        sub->showNormal();
        QCoreApplication::processEvents();
        // Closing while maximised kept the earlier 520 x 410, so state and normal size are
        // remembered separately.
        QCOMPARE(sub->size(), QSize(520, 410));
    }

    void dialogsHaveNoMaximiseButton()
    {
        Editor e;
        VueExportDialog exportDialog(e.prompt, e.context.remembered().vueExport);
        TransformValuesDialog transformValuesDialog(e.prompt);
        MirrorDialog mirrorDialog(e.prompt);
        // Three dialogs come from the context, which hands them out by reference; the other three
        // are built here and live until the test ends.
        const QList<QDialog *> dialogs {&e.context.colourDialog(),
                                        &e.context.aboutBox(),
                                        &transformValuesDialog,
                                        &mirrorDialog,
                                        &exportDialog,
                                        &e.context.informationDialog()};
        for (const QDialog *dialog : dialogs) {
            const Qt::WindowFlags flags = dialog->windowFlags();
            // Without this hint Qt adds its default title bar buttons, so leaving out the other
            // two flags would not be enough.
            QVERIFY2(flags.testFlag(Qt::CustomizeWindowHint), qPrintable(dialog->objectName()));
            QVERIFY2(!flags.testFlag(Qt::WindowMaximizeButtonHint),
                     qPrintable(dialog->objectName()));
            QVERIFY2(!flags.testFlag(Qt::WindowMinimizeButtonHint),
                     qPrintable(dialog->objectName()));
        }
    }

    void aboutShowsVersionAndLicence()
    {
        Editor e;
        AboutDialog &about = e.context.aboutBox();
        auto *version = about.findChild<QLabel *>(QStringLiteral("version"));
        auto *licence = about.findChild<QLabel *>(QStringLiteral("licence"));
        QVERIFY(version && licence);
        // The macro must be a string literal, as it is joined to the text beside it at compile
        // time.
        QCOMPARE(version->text(), QStringLiteral("Version " KINORA_VERSION));
        QVERIFY(licence->text().contains(QStringLiteral("GNU GPL, version 3 or later")));
    }
};

// The class is declared in this source file, so its generated meta-object code has to be included
// below it.
QTEST_MAIN(TstRoughEdges)
#include "tst_RoughEdges.moc"
