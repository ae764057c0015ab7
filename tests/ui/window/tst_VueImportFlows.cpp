// The imports of scripts and levels in the running frame: the object and options of Import VUE,
// the imports from GOB archives and the level each path is remembered with.
#include "app/DocumentWindow.h"
#include "app/KinoraContext.h"
#include "app/MainWindow.h"
#include "app/Startup.h"
#include "document/NativeFile.h"
#include "exchange/VueWriter.h"
#include "settings/ColourSettings.h"
#include "settings/LevelMemory.h"
#include "settings/SettingsStore.h"
#include "support/GobBuilder.h"
#include "support/MemoryHive.h"
#include "ui/exchange/VueExportDialog.h"
#include "ui/exchange/VueImportDialog.h"

#include "support/FakePrompt.h"
#include "ui/ShellFixture.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <functional>
#include <memory>

using namespace kinora;

namespace {

// Starts the whole editor for one test. The fixture, with its prompt and settings hive, is
// complete before this constructor's body runs, so `ready` can queue answers for dialogs that open
// during startup. All colours are black because no test here looks at pixels.
struct Editor : ShellFixture
{
    // `arguments` as the program is given them; `ready` runs before the frame is made.
    explicit Editor(const QStringList &arguments = {},
                    const std::function<void(Editor &)> &ready = {})
        : ShellFixture(ColourValues::filled(0x000000))
    {
        // A default-made std::function is empty, and calling it would throw
        // std::bad_function_call.
        if (ready)
            ready(*this);
        startEditor(arguments);
    }
};

// Searches the whole tree of children below `parent`. A missing name ends the test program through
// qFatal, so callers use the result without a null check.
template<typename T> T *child(QWidget *parent, const char *name)
{
    T *found = parent->findChild<T *>(QLatin1String(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

// A failed QVERIFY marks the test as failed but leaves only this helper; the calling test runs on.
// The file is closed when `f` goes out of scope, so the bytes are on disk before the editor reads
// them.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Five frames of two objects, interleaved and spelled in different cases, one name without quotes.
// The tests expect ship, Ship and SHIP to count as one object of 3 frames and CAM and cam as one
// of 2, each listed under its first spelling. The last three numbers of a line are the position,
// so the camera goes from x = 100 to x = 101.
const QByteArray TwoObjects = "vue 1\r\n"
                              "transform \"ship\" 1 0 -0 0 1 0 0 -0 1 1 2 3\r\n"
                              "transform \"CAM\" 1 0 -0 0 1 0 0 -0 1 100 0 0\r\n"
                              "transform \"Ship\" 1 0 -0 0 1 0 0 -0 1 4 5 6\r\n"
                              "transform \"cam\" 1 0 -0 0 1 0 0 -0 1 101 0 0\r\n"
                              "transform SHIP 1 0 -0 0 1 0 0 -0 1 7 8 9\r\n";

// Gives an empty array when the level can't be opened. Callers check for that first, since an
// empty level would make the later steps fail for an unclear reason.
QByteArray levelBytes()
{
    QFile f(QStringLiteral(KINORA_SHARED_DATA_DIR "/levels/dispense.LEV"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Each slot makes its own temporary folder and Editor, so settings, windows and queued answers
// don't pass from one test to the next. Dialog handlers are queued before the action that opens
// the dialog, because the action returns only after the dialog is closed.
class TstVueImportFlows : public QObject
{
    Q_OBJECT

private slots:
    // Runs the same script through three imports in one editor: one object folded, then all
    // objects unfolded, then a cancelled import. The second depends on the settings the first one
    // stored.
    void importAsksWhichObjectAndRemembersTheBoxes()
    {
        QTemporaryDir dir;
        const QString script = dir.filePath(QStringLiteral("two.vue"));
        writeBytes(script, TwoObjects);
        Editor e;
        QStringList listed;
        bool listEnabled = false;
        e.prompt.fileNames = {script};
        // Runs inside the trigger() call below, when the import opens its dialog. It notes what
        // the dialog shows in the variables above, so that the checks can be made in the test
        // function itself.
        e.prompt.dialogs.push_back([&](QDialog &dialog) {
            auto *list = child<QListWidget>(&dialog, "objectList");
            for (int i = 0; i < list->count(); ++i)
                listed << list->item(i)->text();
            listEnabled = list->isEnabled();
            // A failing QCOMPARE does a plain `return;`, which doesn't compile in a handler that
            // returns the dialog's result. The inner lambda returns nothing and so gives the macro
            // a function to leave.
            [&] {
                QCOMPARE(list->currentRow(), 0);
            }();
            // Row 0 stands for all objects, so the camera, second of the two objects, is row 2.
            list->setCurrentRow(2);
            child<QCheckBox>(&dialog, "foldCheck")->setChecked(true);
            dialog.accept();
            return dialog.result();
        });
        e.trigger("importVueAction");
        QCOMPARE(listed,
                 (QStringList {"All objects, as written", "ship (3 frames)", "CAM (2 frames)"}));
        QVERIFY(listEnabled);
        DocumentWindow *window = e.frame->activeDocument();
        QVERIFY(window);
        QCOMPARE(window->document().count(), 2); // the camera, folded into one leg
        QCOMPARE(window->document().vertex(0).x, 100.0);
        QCOMPARE(window->document().vertex(1).x, 101.0);
        QVERIFY(e.frame->statusText(StatusPanel::Message)
                    .contains(QStringLiteral("folded into 1 leg")));
        // The fallback given here is false, so true can only come from a value that the import
        // stored.
        QVERIFY(readSetting(e.hive, HKey::CurrentUser, QString::fromLatin1(VueImportDialog::Key),
                            QStringLiteral("Fold"), SettingValue::boolean(false))
                    .toBool());

        // The next import starts with the boxes as they were left; the default object stays
        // "All objects, as written".
        bool foldChecked = false;
        bool keepChecked = false;
        // File names and dialog handlers are used up by the import that asks for them, so each
        // further import needs new ones.
        e.prompt.fileNames = {script};
        e.prompt.dialogs.push_back([&](QDialog &dialog) {
            foldChecked = child<QCheckBox>(&dialog, "foldCheck")->isChecked();
            keepChecked = child<QCheckBox>(&dialog, "keepOrientationCheck")->isChecked();
            child<QCheckBox>(&dialog, "foldCheck")->setChecked(false);
            child<QCheckBox>(&dialog, "keepOrientationCheck")->setChecked(false);
            dialog.accept();
            return dialog.result();
        });
        e.trigger("importVueAction");
        QVERIFY(foldChecked);
        QVERIFY(keepChecked);
        // Row 0 was left selected and folding was switched off, so each of the five transform
        // lines becomes a vertex.
        QCOMPARE(e.frame->activeDocument()->document().count(), 5);

        // Cancelled: no window.
        const int windows = int(e.frame->documentWindows().size());
        e.prompt.fileNames = {script};
        // No dialog handler is queued this time, which the test uses as the cancelled dialog.
        e.trigger("importVueAction");
        QCOMPARE(int(e.frame->documentWindows().size()), windows);
    }

    // With a single object there is no choice to make: the list stays empty and disabled, without
    // even the row for all objects, and accepting the dialog still imports the object.
    void oneObjectListsNothingToChoose()
    {
        QTemporaryDir dir;
        const QString script = dir.filePath(QStringLiteral("one.vue"));
        writeBytes(script, "transform a 1 0 0 0 1 0 0 0 1 5 6 7\r\n");
        Editor e;
        // Both start values are the opposite of what is expected, so the test also fails if the
        // dialog never opens.
        int rows = -1;
        bool enabled = true;
        e.prompt.fileNames = {script};
        e.prompt.dialogs.push_back([&](QDialog &dialog) {
            rows = child<QListWidget>(&dialog, "objectList")->count();
            enabled = child<QListWidget>(&dialog, "objectList")->isEnabled();
            dialog.accept();
            return dialog.result();
        });
        e.trigger("importVueAction");
        QCOMPARE(rows, 0);
        QVERIFY(!enabled);
        QCOMPARE(e.frame->activeDocument()->document().count(), 1);
    }

    // "kinora two.vue" (as the file manager runs it) imports the script as the menu does: the
    // import dialog asks, and the path has no file of its own. The export then proposes the
    // object taken, not the name typed in the dialog before.
    void aScriptGivenToTheProgramIsImported()
    {
        QTemporaryDir dir;
        const QString script = dir.filePath(QStringLiteral("two.vue"));
        writeBytes(script, TwoObjects);
        int asked = 0;
        // The import dialog opens while the Editor is still being constructed, before `e` can be
        // used here. The handler is therefore queued from the `ready` hook, through the reference
        // passed to it.
        Editor e({script}, [&](Editor &ready) {
            ready.prompt.dialogs.push_back([&](QDialog &dialog) {
                ++asked;
                child<QListWidget>(&dialog, "objectList")->setCurrentRow(2);
                dialog.accept();
                return dialog.result();
            });
        });
        // One script on the command line must ask once: 0 would mean it was opened without the
        // dialog, 2 that it was imported twice.
        QCOMPARE(asked, 1);
        DocumentWindow *window = e.frame->activeDocument();
        QVERIFY(window);
        QCOMPARE(window->windowTitle(),
                 QDir::toNativeSeparators(script + QStringLiteral(" (imported)")));
        QCOMPARE(window->document().count(), 2);
        QVERIFY(window->fileNameIsSource());

        // Puts another name into the remembered export options, so that "CAM" below can only come
        // from the imported path.
        e.context.remembered().vueExport.options.objectName = QStringLiteral("typed before");
        QString proposed;
        e.prompt.dialogs.push_back([&](QDialog &dialog) {
            proposed = child<QLineEdit>(&dialog, "objectNameEdit")->text();
            // Rejecting ends the export after the proposed name has been read, so no script is
            // written.
            dialog.reject();
            return dialog.result();
        });
        window->exportVue();
        QCOMPARE(proposed, QStringLiteral("CAM"));

        // Save (Ctrl+S) writes a path beside the script and leaves the script as it was.
        e.prompt.fileNames = {dir.filePath(QStringLiteral("two.knr"))};
        // The action belongs to the frame, not to the document window, so the search starts at
        // window(), the top-level widget around it.
        child<QAction>(window->window(), "saveAction")->trigger();
        // The proposal keeps the folder and base name of the script and changes the ending:
        // two.vue becomes two.knr.
        QCOMPARE(e.prompt.fileDialogs.last().initialName, dir.filePath(QStringLiteral("two.knr")));
        QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("two.knr"))));
        QFile read(script);
        QVERIFY(read.open(QIODevice::ReadOnly));
        QCOMPARE(read.readAll(), TwoObjects);
    }

    // Two dialogs follow each other here, first the list of the archive's scripts and then the
    // usual import dialog. Their handlers are queued in that order.
    void importVueFromGobListsTheScriptsOfTheArchive()
    {
        QTemporaryDir dir;
        const QString gob = dir.filePath(QStringLiteral("MOVIES.GOB"));
        // The level between the two scripts must be left out of the list, and the endings .VUE and
        // .vue must both be found.
        writeBytes(gob,
                   test::gobBytes({{"A.VUE", TwoObjects},
                                   {"SECBASE.LEV", "LEV 2.1\r\n"},
                                   {"B.vue", "transform a 1 0 0 0 1 0 0 0 1 5 6 7\r\n"}}));
        Editor e;
        QStringList names;
        QStringList sizes;
        e.prompt.fileNames = {gob};
        e.prompt.dialogs.push_back([&](QDialog &dialog) {
            auto *list = child<QTreeWidget>(&dialog, "entryList");
            for (int i = 0; i < list->topLevelItemCount(); ++i) {
                names << list->topLevelItem(i)->text(0);
                sizes << list->topLevelItem(i)->text(1);
            }
            // Item 1 is B.vue, although it is the third entry of the archive, because the level
            // isn't listed.
            list->setCurrentItem(list->topLevelItem(1));
            dialog.accept();
            return dialog.result();
        });
        e.prompt.dialogs.push_back([](QDialog &dialog) {
            dialog.accept();
            return dialog.result();
        });
        e.trigger("importVueFromGobAction");
        QCOMPARE(names, (QStringList {"A.VUE", "B.vue"}));
        QCOMPARE(sizes.size(), 2);
        // The size is that of the entry's own bytes: 35 characters of text and the two of the line
        // end make 37.
        QCOMPARE(sizes[1], QStringLiteral("37 bytes"));
        DocumentWindow *window = e.frame->activeDocument();
        QVERIFY(window);
        // The title joins the archive's path and the entry's name as if the archive were a folder.
        QCOMPARE(window->windowTitle(),
                 QDir::toNativeSeparators(gob + QStringLiteral("/B.vue (imported)")));
        QCOMPARE(window->document().count(), 1);
        QCOMPARE(window->document().vertex(0).x, 5.0);
        // An entry is no folder to save in: Save proposes a path beside the archive.
        e.prompt.fileNames = {std::nullopt};
        // The empty optional stands for a cancelled file dialog, so save() reports false, but the
        // name it proposed has been recorded for the next check.
        QVERIFY(!window->save());
        QCOMPARE(e.prompt.fileDialogs.last().initialName, dir.filePath(QStringLiteral("B.knr")));

        // An archive without scripts says so.
        const QString empty = dir.filePath(QStringLiteral("EMPTY.GOB"));
        writeBytes(empty, test::gobBytes({{"X.LEV", "LEV 2.1\r\n"}}));
        e.prompt.fileNames = {empty};
        e.trigger("importVueFromGobAction");
        QVERIFY(e.prompt.lastText().contains(QStringLiteral("holds no .VUE file")));
    }

    // A level read from an archive is shown as a level file read from disk is: beside an empty
    // path it is fitted, and the scroll bars reach over it.
    void aLevelFromAGobIsFittedAsALevelFileIs()
    {
        QTemporaryDir dir;
        const QByteArray level = levelBytes();
        QVERIFY(!level.isEmpty());
        // The same bytes are stored as a plain file and as an archive entry, so a difference
        // between the two views can only come from the way of importing.
        const QString lev = dir.filePath(QStringLiteral("DISPENSE.LEV"));
        writeBytes(lev, level);
        const QString gob = dir.filePath(QStringLiteral("DARK.GOB"));
        writeBytes(gob, test::gobBytes({{"DISPENSE.LEV", level}}));

        Editor e;
        e.trigger("newAction");
        DocumentWindow *fromFile = e.frame->activeDocument();
        e.prompt.fileNames = {lev};
        child<QAction>(fromFile->window(), "importLevelAction")->trigger();
        QVERIFY(fromFile->backdrop().levLoaded);

        // The second import gets a new empty path of its own, since the fitting is expected beside
        // an empty path and the first window's view must stay as it is for the comparison.
        e.trigger("newAction");
        DocumentWindow *fromGob = e.frame->activeDocument();
        QVERIFY(fromGob != fromFile);
        e.prompt.fileNames = {gob};
        // The dialog is accepted without selecting anything, so this also relies on the archive's
        // single entry being taken by default.
        e.prompt.dialogs.push_back([](QDialog &dialog) {
            dialog.accept();
            return dialog.result();
        });
        child<QAction>(fromGob->window(), "importLevelFromGobAction")->trigger();
        QVERIFY(fromGob->backdrop().levLoaded);

        const ViewState &a = fromFile->view();
        const ViewState &b = fromGob->view();
        // Without this check two views that were both left unfitted would compare as equal and the
        // test would pass.
        QVERIFY(a.zoom != ViewState::InitialZoom);
        QCOMPARE(b.zoom, a.zoom);
        QCOMPARE(b.originX, a.originX);
        QCOMPARE(b.originZ, a.originZ);
        QCOMPARE(b.horizontalScroll.minimum, a.horizontalScroll.minimum);
        QCOMPARE(b.horizontalScroll.maximum, a.horizontalScroll.maximum);
        QCOMPARE(b.verticalScroll.minimum, a.verticalScroll.minimum);
        QCOMPARE(b.verticalScroll.maximum, a.verticalScroll.maximum);
    }

    // Follows one path file through several windows: level from an archive, reopened, level with
    // an unusual layer, reopened, level deleted, reopened. Each step builds on what the one before
    // stored for the path.
    void eachPathKeepsItsLevelAndLayer()
    {
        QTemporaryDir dir;
        const QByteArray level = levelBytes();
        QVERIFY(!level.isEmpty());
        const QString gob = dir.filePath(QStringLiteral("DARK.GOB"));
        // The script in the archive shows that the level import lists the .LEV entries and nothing
        // else.
        writeBytes(gob, test::gobBytes({{"DISPENSE.LEV", level}, {"A.VUE", TwoObjects}}));
        const QString path = dir.filePath(QStringLiteral("p.knr"));
        PathDocument doc;
        PathVertex v;
        v.scale = 1;
        v.steps = 1;
        doc.append(v);
        // The path needs a file on disk, because the level is remembered under the path's file
        // name.
        writeNativeFile(doc, path);

        Editor e;
        DocumentWindow *window = e.frame->openInNewWindow(path);
        e.prompt.fileNames = {gob};
        QStringList names;
        e.prompt.dialogs.push_back([&](QDialog &dialog) {
            auto *list = child<QTreeWidget>(&dialog, "entryList");
            for (int i = 0; i < list->topLevelItemCount(); ++i)
                names << list->topLevelItem(i)->text(0);
            dialog.accept();
            return dialog.result();
        });
        child<QAction>(window->window(), "importLevelFromGobAction")->trigger();
        QCOMPARE(names, QStringList {"DISPENSE.LEV"});
        QVERIFY(window->backdrop().levLoaded);
        QVERIFY(!window->backdrop().levItems.empty());
        window->setDrawLayer(-2);

        // A separate LevelMemory is loaded from the hive, so the check sees what was really stored
        // and not what the frame holds in memory. The window is still open, so the layer must be
        // stored when it is chosen, not on closing.
        LevelMemory memory;
        memory.load(e.hive);
        QCOMPARE(memory.find(path),
                 (RememberedLevel {gob + QStringLiteral("/DISPENSE.LEV"), -2, QString()}));

        // Reopening the path shows the level on its layer again.
        DocumentWindow *again = e.frame->openInNewWindow(path);
        // The path is still open in the first window, yet opening it again gives a second window
        // that takes its level and layer from the settings.
        QVERIFY(again != window);
        QVERIFY(again->backdrop().levLoaded);
        QVERIFY(again->backdrop().showLev);
        QCOMPARE(again->backdrop().drawLayer, -2);
        QVERIFY(child<QAction>(again->window(), "drawLayerAction-2")->isChecked());

        // A level with a layer beyond -4 ... +4 lists it, and the path gets it back.
        const QString high = dir.filePath(QStringLiteral("high.LEV"));
        // Moves what lies on layer -4 to layer 6, in a copy because `level` is const. The spaces
        // must match the level file exactly: otherwise nothing is replaced, and the missing action
        // "drawLayerAction+6" ends the program below.
        writeBytes(high, QByteArray(level).replace(" LAYER            -4", " LAYER            6"));
        e.prompt.fileNames = {high};
        child<QAction>(again->window(), "importLevelAction")->trigger();
        // Action names carry the layer with its sign, "+6" or "-2", while layer 0 has none.
        child<QAction>(again->window(), "drawLayerAction+6")->trigger();
        QCOMPARE(again->backdrop().drawLayer, 6);
        memory.load(e.hive);
        QCOMPARE(memory.find(path)->layer, 6);
        DocumentWindow *fourth = e.frame->openInNewWindow(path);
        QCOMPARE(fourth->backdrop().drawLayer, 6);
        QVERIFY(child<QAction>(fourth->window(), "drawLayerAction+6")->isChecked());

        // A level that is gone: the path opens, the status bar tells, no error box.
        QVERIFY(QFile::remove(high));
        // The count is taken before opening, so an error box shown by the opening itself would
        // make the later comparison fail.
        const qsizetype messages = e.prompt.messages.size();
        DocumentWindow *third = e.frame->openInNewWindow(path);
        QCOMPARE(third->document().count(), 1);
        QVERIFY(!third->backdrop().levLoaded);
        QCOMPARE(e.prompt.messages.size(), messages);
        QVERIFY(e.frame->statusText(StatusPanel::Message)
                    .contains(QStringLiteral("could not be read")));
    }
};

// Makes the main() that creates the application object and runs the private slots in the order of
// their declaration. The class with Q_OBJECT is defined in this source file, so its moc code has
// to be included after it.
QTEST_MAIN(TstVueImportFlows)
#include "tst_VueImportFlows.moc"
