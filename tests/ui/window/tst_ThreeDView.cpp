/*
 * Drives the 3D view of a running editor through its menus, mouse events and preview, and judges
 * the result by counting pixels and comparing cameras. The tests build their own Editor, usually
 * load a level with a two-vertex path into a window, open the view and then work on its canvas.
 * File and dialog questions are answered by a fake prompt, so its answers have to be queued before
 * the action that asks. Settings go through an in-memory hive, which the last test reads back to
 * see that an object model is kept with its path.
 */
#include "app/DocumentWindow.h"
#include "app/KinoraContext.h"
#include "app/MainWindow.h"
#include "app/PreviewWindow.h"
#include "app/Startup.h"
#include "document/NativeFile.h"
#include "settings/ColourSettings.h"
#include "settings/LevelMemory.h"
#include "support/FakePrompt.h"
#include "support/GobBuilder.h"
#include "support/MemoryHive.h"
#include "ui/ShellFixture.h"
#include "ui/view/DrawingSurface.h"
#include "ui/view/SideViewWidget.h"
#include "ui/view/ThreeDViewWindow.h"
#include "view/QPainterCanvas.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QWheelEvent>

#include <memory>

using namespace kinora;

namespace {

// Doubles as the background when pictures are measured: a pixel that differs from it counts as
// drawn.
constexpr std::uint32_t PanelColour = 0x000000;
// Differs from the line and vertex colours below, so an exact match in a grabbed view picks out
// the preview's own drawing.
constexpr std::uint32_t PreviewColour = 0x00C0FF;

// A dart 16 units long along its Z, with a fin 6 high.
const char *const DartModel = "3DO 1.2\n"
                              "OBJECT \"dart\"\n"
                              "VERTICES 4\n"
                              " 0: -4 0 -8\n"
                              " 1: 4 0 -8\n"
                              " 2: 0 0 8\n"
                              " 3: 0 -6 -8\n"
                              "TRIANGLES 2\n"
                              " 0: 0 1 2 5 FLAT\n"
                              " 1: 0 2 3 5 FLAT\n";

// The panel colour, with the lines and vertices in colours of their own.
ColourValues threeDColours()
{
    // Starting from one flat colour, whatever is not set below blends into the panel and adds
    // nothing to the pixel counts.
    ColourValues colours = ColourValues::filled(PanelColour);
    colours.standardLine = 0x00FF00;
    colours.levelLine = 0xFF0000;
    colours.adjoinedLevelLine = 0x00FFFF;
    colours.vertex = 0xFFFFFF;
    colours.selectedVertex = 0xFF00FF;
    return colours;
}

// A started editor with known colours. Constructing one is enough to have the frame, prompt and
// hive ready.
struct Editor : ShellFixture
{
    Editor()
        : ShellFixture(threeDColours())
    {
        // The colour has to be in the hive before the editor starts, so that it is there when
        // settings are read.
        savePreviewColour(hive, PreviewColour);
        startEditor();
    }

    // A window with the real level and a path through its first room (X 272 ... 372,
    // Z 272 ... 336, floor at Y 0).
    DocumentWindow *windowWithLevel()
    {
        // The new document becomes the active one, which is how its window is obtained here. The
        // prompt's file name is set before the import action is triggered, because the import asks
        // for it at once.
        frame->newDocument();
        DocumentWindow *form = frame->activeDocument();
        prompt.fileNames = {QStringLiteral(KINORA_SHARED_DATA_DIR "/levels/dispense.LEV")};
        form->window()->findChild<QAction *>(QStringLiteral("importLevelAction"))->trigger();
        form->model().editWithoutHistory([](PathDocument &d, VertexSelection &selection) {
            PathVertex a;
            a.x = 290.25;
            a.y = 6.5;
            a.z = 295.75;
            a.scale = 1;
            a.steps = 8;
            // Copying the first vertex keeps scale and steps equal, so the two differ in position
            // alone. Their midpoint is about (320.9, 7.8, 307.1), which the zoom test rounds to
            // the point it measures depth to.
            PathVertex b = a;
            b.x = 351.5;
            b.y = 9.125;
            b.z = 318.375;
            d.append(a);
            d.append(b);
            selection = VertexSelection::single(0);
        });
        // Lets work queued by the import and the edit run before a test looks at the window.
        QCoreApplication::processEvents();
        return form;
    }
};

// Finds a named object at any depth below the parent. A missing one ends the whole run through
// qFatal, so callers use the result without a null check.
template<typename T> T *child(QObject *parent, const char *name)
{
    T *found = parent->findChild<T *>(QLatin1String(name));
    if (!found)
        qFatal("no %s", name);
    return found;
}

// Triggers the menu action, which toggles, so the view must be hidden when this is called; on a
// visible view it would hide it. Lack of exposure only gives a warning, since the tests read the
// canvas's picture and not the screen. The canvas belongs to the view window and must not be
// deleted by the caller.
ThreeDViewCanvas *openThreeDView(DocumentWindow *form)
{
    auto *action = child<QAction>(form->window(), "threeDViewAction");
    action->trigger();
    auto *view = child<ThreeDViewWindow>(form, "threeDView");
    if (!QTest::qWaitForWindowExposed(view))
        qWarning("3D view not exposed");
    return &view->canvas();
}

// Walks the size of the first image, so the second must be at least as large. Here both come from
// the same canvas.
int differingPixels(const QImage &a, const QImage &b)
{
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y);
    return count;
}

// Compares exactly, without tolerance. That suits its use: a camera left alone stays equal to its
// copy, and a moved one differs.
bool sameCamera(const SceneCamera &a, const SceneCamera &b)
{
    return a.position.x == b.position.x && a.position.y == b.position.y
        && a.position.z == b.position.z && a.yaw == b.yaw && a.pitch == b.pitch;
}

} // namespace

class TstThreeDView : public QObject
{
    Q_OBJECT

private slots:
    // Checks both ways of opening the view, then the picture in solid, wireframe and fitted form.
    // The button clicks end with the view hidden, which openThreeDView relies on.
    void opensFromTheViewMenuAndShowsTheLevel()
    {
        Editor e;
        DocumentWindow *form = e.windowWithLevel();
        auto *action = child<QAction>(form->window(), "threeDViewAction");
        QCOMPARE(action->text(), QStringLiteral("3D View"));
        QCOMPARE(action->shortcut(), QKeySequence(Qt::Key_D));
        QVERIFY(form->window()->findChild<QMenu *>("viewMenu")->actions().contains(action));
        // The path toolbar's button shows it and hides it again, as the menu item does.
        auto *view = child<ThreeDViewWindow>(form, "threeDView");
        auto *button = child<QToolButton>(e.frame.get(), "threeDViewButton");
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(view->isVisible());
        QVERIFY(action->isChecked());
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(!view->isVisible());
        QVERIFY(!action->isChecked());
        ThreeDViewCanvas *canvas = openThreeDView(form);
        QVERIFY(canvas->window()->windowFlags().testFlag(Qt::Tool));
        QVERIFY(!canvas->sceneGeometry().empty());

        // From above the path inside its closed room, the room's floor fills the middle (beside
        // the path's line).
        const QRgb panel = 0xff000000u | PanelColour;
        QImage picture = canvas->picture();
        QVERIFY(picture.pixel(picture.width() / 2 + 15, picture.height() / 2) != panel);
        // Image pixels carry an opaque alpha, so the panel colour they are compared with needs its
        // 0xff alpha byte too.
        const auto drawn = [&](const QImage &image) {
            int count = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    count += image.pixel(x, y) != panel;
            return count;
        };
        // Wireframe draws outlines only: far fewer pixels than the solid room.
        const int nearby = drawn(picture);
        // The action is a toggle. After the second trigger the count must be exactly the first
        // one, which shows that wireframe left the camera and the geometry as they were.
        auto *wireframe = child<QAction>(form->window(), "threeDWireframeAction");
        wireframe->trigger();
        QVERIFY(drawn(canvas->picture()) < nearby / 2);
        wireframe->trigger();
        QCOMPARE(drawn(canvas->picture()), nearby);

        // Fitted whole, the level's far-apart parts all show, smaller.
        child<QAction>(form->window(), "threeDFitLevelAction")->trigger();
        picture = canvas->picture();
        QVERIFY(drawn(picture) > 0);
        QVERIFY(drawn(picture) < nearby);
    }

    // Takes the three gestures in turn, with a fresh copy of the camera before each, so a check
    // sees the effect of one gesture alone.
    void orbitZoomAndPanMoveTheCamera()
    {
        Editor e;
        DocumentWindow *form = e.windowWithLevel();
        ThreeDViewCanvas *canvas = openThreeDView(form);
        const QPoint centre(canvas->width() / 2, canvas->height() / 2);

        // The drag runs both across and down because the two directions turn different angles:
        // either of them alone would leave yaw or pitch unproved.
        SceneCamera before = canvas->camera();
        QTest::mousePress(canvas, Qt::LeftButton, {}, centre);
        QTest::mouseMove(canvas, centre + QPoint(37, 11));
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, centre + QPoint(37, 11));
        QVERIFY(canvas->camera().yaw != before.yaw);
        QVERIFY(canvas->camera().pitch != before.pitch);
        QVERIFY(form->model().currentIndex() == 0); // a drag selects nothing

        before = canvas->camera();
        // The pointer is off the centre, and the yaw must still hold: zooming may shift the camera
        // but not turn it. An angle delta of 120 is one notch of a usual wheel, turned away from
        // the user.
        const QPointF at(centre.x() + 21.5, centre.y() - 13.25);
        QWheelEvent wheel(at, canvas->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(canvas, &wheel);
        QVERIFY(!sameCamera(canvas->camera(), before));
        QCOMPARE(canvas->camera().yaw, before.yaw);
        // Zooming in comes nearer to what the camera looks at.
        const EyePoint middle {321.0, 8.0, 307.0};
        QVERIFY(canvas->camera().depthOf(middle) < before.depthOf(middle));

        before = canvas->camera();
        QTest::mousePress(canvas, Qt::MiddleButton, {}, centre);
        // A move event has no button of its own, so the first button argument is NoButton and the
        // held middle button goes into the button state. sendEvent delivers it at once, so the
        // camera can be read straight after the release.
        QMouseEvent move(QEvent::MouseMove, QPointF(centre + QPoint(-25, 9)),
                         canvas->mapToGlobal(QPointF(centre + QPoint(-25, 9))), Qt::NoButton,
                         Qt::MiddleButton, Qt::NoModifier);
        QCoreApplication::sendEvent(canvas, &move);
        QTest::mouseRelease(canvas, Qt::MiddleButton, {}, centre + QPoint(-25, 9));
        QVERIFY(!sameCamera(canvas->camera(), before));
        QCOMPARE(canvas->camera().yaw, before.yaw);
        QCOMPARE(canvas->camera().pitch, before.pitch);
    }

    // Finds where the second vertex appears on the canvas and clicks there. The path starts with
    // vertex 0 selected, so index 1 can only come from the click.
    void aClickOnAVertexSelectsIt()
    {
        Editor e;
        DocumentWindow *form = e.windowWithLevel();
        ThreeDViewCanvas *canvas = openThreeDView(form);
        // Uses the camera the picture is shown with and the canvas's current size; with other
        // values the computed point would miss the drawn vertex.
        const SceneProjection projection(canvas->shownCamera().eye(), canvas->width(),
                                         canvas->height());
        const PathVertex &second = form->document().vertex(1);
        const auto p = projection.project({second.x, second.y, second.z});
        // The projection may yield no point, so this is checked before p is dereferenced. The
        // click then lands one pixel right and one up, which shows that picking allows a small
        // miss.
        QVERIFY(p);
        QTest::mouseClick(canvas, Qt::LeftButton, {},
                          QPoint(int(std::lround(p->x)) + 1, int(std::lround(p->y)) - 1));
        QCOMPARE(form->model().currentIndex(), 1);
        // Away from every vertex a click keeps the selection.
        QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(2, 2));
        QCOMPARE(form->model().currentIndex(), 1);
    }

    // Compares pictures before the preview, at its first frame and at its last, then checks the
    // following camera and its return once the preview closes.
    void thePreviewMovesTheObjectAndTheCameraFollowsIt()
    {
        Editor e;
        DocumentWindow *form = e.windowWithLevel();
        ThreeDViewCanvas *canvas = openThreeDView(form);
        const QImage still = canvas->picture();
        child<QAction>(form->window(), "previewAction")->trigger();
        PreviewWindow *preview = form->previewWindow();
        QVERIFY(preview);
        const QImage first = canvas->picture();
        QVERIFY(differingPixels(still, first) > 0); // the object is drawn
        preview->showLastFrame();
        const QImage last = canvas->picture();
        QVERIFY(differingPixels(first, last) > 0);

        // Following the object, the camera stands behind the frame shown and moves with it.
        child<QAction>(form->window(), "threeDFollowAction")->trigger();
        QVERIFY(canvas->chasing());
        // shownCamera is what the picture is drawn with, while camera is the one the user steers.
        // They part while the view follows the object.
        const SceneCamera atLast = canvas->shownCamera();
        const PathVertex &end = form->document().vertex(1);
        // Measures ground distance only, leaving height out. The path's ends lie about 65 units
        // apart in X and Z, so a limit of 20 tells a camera near the last frame from one still at
        // the first vertex.
        QVERIFY(std::hypot(atLast.position.x - end.x, atLast.position.z - end.z) < 20.0);
        // With no preview there is nothing to follow, so the shown camera must equal the steered
        // one again. Events are processed first so that the closing takes full effect.
        preview->close();
        QCoreApplication::processEvents();
        QVERIFY(sameCamera(canvas->shownCamera(), canvas->camera()));
    }

    // Follows one model from choice to reopening: it is picked from an archive, written to the
    // hive, restored in a second window, drawn in the flat views, and kept when a damaged file is
    // offered.
    void theObjectModelIsRememberedWithThePath()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("flight.knr"));
        PathDocument document;
        PathVertex v;
        v.x = 10.5;
        v.z = -3.25;
        v.scale = 1;
        v.steps = 4;
        document.append(v);
        v.x = 40.75;
        document.append(v);
        writeNativeFile(document, path);
        const QString gob = dir.filePath(QStringLiteral("SHIPS.GOB"));
        {
            // The inner block closes the file on leaving, so the archive is completely written
            // before the editor opens it.
            QFile file(gob);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(test::gobBytes(
                {{"DART.3DO", QByteArray(DartModel)}, {"OTHER.TXT", QByteArray("x")}}));
        }

        Editor e;
        DocumentWindow *window = e.frame->openInNewWindow(path);
        QVERIFY(!window->objectModel());
        // The action asks twice: first for a file, answered by this name, then for an entry in the
        // archive, answered by the callback below. The text entry in the archive is there to show
        // that the list offers models only.
        e.prompt.fileNames = {gob};
        QStringList names;
        e.prompt.dialogs.push_back([&](QDialog &dialog) {
            auto *list = child<QTreeWidget>(&dialog, "entryList");
            for (int i = 0; i < list->topLevelItemCount(); ++i)
                names << list->topLevelItem(i)->text(0);
            list->setCurrentItem(list->topLevelItem(0));
            dialog.accept();
            return dialog.result();
        });
        auto *action = child<QAction>(window->window(), "objectModelAction");
        QCOMPARE(action->text(), QString::fromUtf8("Object Model\u2026"));
        action->trigger();
        QCOMPARE(names, QStringList {"DART.3DO"});
        QVERIFY(window->objectModel());
        // A model inside an archive is addressed as the archive's path, a slash and the entry
        // name.
        QCOMPARE(window->objectModelPath(), gob + QStringLiteral("/DART.3DO"));

        // A separate LevelMemory loaded from the same hive shows that the choice was really
        // stored, not just held by the window.
        LevelMemory memory;
        memory.load(e.hive);
        QCOMPARE(memory.find(path),
                 (RememberedLevel {QString(), 0, gob + QStringLiteral("/DART.3DO")}));

        // Reopened, the path has its model again.
        DocumentWindow *again = e.frame->openInNewWindow(path);
        QVERIFY(again != window);
        QVERIFY(again->objectModel());
        QCOMPARE(again->objectModelPath(), gob + QStringLiteral("/DART.3DO"));

        // At the preview's first frame the top and side views draw the model's silhouette, far
        // larger than the marker a window without the model draws there.
        const QString plainPath = dir.filePath(QStringLiteral("plain.knr"));
        // The same path saved under another name has no model, because the memory is looked up by
        // file path. The two windows then differ in the model alone.
        writeNativeFile(document, plainPath);
        DocumentWindow *plain = e.frame->openInNewWindow(plainPath);
        QVERIFY(!plain->objectModel());
        // Starts the preview, lets the views repaint, and counts the pixels of the named view that
        // match the preview colour exactly.
        const auto previewPixels = [&](DocumentWindow *form, const char *view) {
            form->previewMotion();
            QCoreApplication::processEvents();
            const QImage image = child<QWidget>(form, view)->grab().toImage();
            const QRgb preview = toQColor(PreviewColour).rgb();
            int count = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    count += image.pixel(x, y) == preview;
            return count;
        };
        // The side views are opened before the counting, which grabs them by name.
        again->showSideView(true);
        plain->showSideView(true);
        QVERIFY(previewPixels(again, "surface") > 2 * previewPixels(plain, "surface"));
        QVERIFY(previewPixels(again, "sideView") > 2 * previewPixels(plain, "sideView"));

        // A damaged model is refused with its line, and the model shown stays.
        const QString bad = dir.filePath(QStringLiteral("bad.3do"));
        {
            // The file declares a single vertex, number 0, while its triangle refers to 1 and 2 as
            // well, so it reads well up to its last line.
            QFile file(bad);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("3DO 1.2\nOBJECT \"x\"\nVERTICES 1\n 0: 0 0 0\nTRIANGLES 1\n"
                       " 0: 0 1 2 5 FLAT\n");
        }
        e.prompt.fileNames = {bad};
        // Earlier steps may have left messages, so the check is for exactly one more than before.
        const qsizetype messages = e.prompt.messages.size();
        again->chooseObjectModel();
        QCOMPARE(e.prompt.messages.size(), messages + 1);
        QVERIFY(e.prompt.lastText().contains(QStringLiteral("line")));
        QCOMPARE(again->objectModelPath(), gob + QStringLiteral("/DART.3DO"));
    }
};

// The class is declared in a .cpp file, so the moc output with its meta-object code is included
// right after this line.
QTEST_MAIN(TstThreeDView)
#include "tst_ThreeDView.moc"
