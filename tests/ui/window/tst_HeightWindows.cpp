#include "app/DocumentWindow.h"
#include "app/KinoraContext.h"
#include "app/MainWindow.h"
#include "app/Startup.h"
#include "settings/ColourSettings.h"
#include "support/MemoryHive.h"
#include "ui/editing/PathCheckDialog.h"
#include "ui/exchange/VueExportDialog.h"
#include "ui/view/EyeViewWindow.h"
#include "ui/view/SideViewWidget.h"

#include "support/FakePrompt.h"
#include "support/GameImageBytes.h"
#include "support/GobBuilder.h"
#include "ui/ShellFixture.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <cmath>
#include <memory>

using namespace kinora;

namespace {

// Black, with the standard line green and the level's lines red and cyan.
ColourValues heightColours()
{
    ColourValues colours = ColourValues::filled(0x000000);
    colours.standardLine = 0x00FF00;
    colours.levelLine = 0xFF0000;
    colours.adjoinedLevelLine = 0x00FFFF;
    return colours;
}

struct Editor : ShellFixture
{
    Editor()
        : ShellFixture(heightColours())
    {
        startEditor();
    }

    // A window with the real level read and a path that starts under its first room's floor
    // (Y 0 ... 24 over X 272 ... 372, Z 272 ... 336) and climbs into it.
    DocumentWindow *windowWithLevel(const QString &level
                                    = QStringLiteral(KINORA_SHARED_DATA_DIR "/levels/dispense.LEV"))
    {
        frame->newDocument();
        DocumentWindow *form = frame->activeDocument();
        form->parentWidget()->resize(600, 420);
        prompt.fileNames = {level};
        form->window()->findChild<QAction *>(QStringLiteral("importLevelAction"))->trigger();
        form->model().editWithoutHistory([](PathDocument &d, VertexSelection &selection) {
            PathVertex a;
            a.x = 300;
            a.y = -4;
            a.z = 300;
            a.scale = 1;
            a.steps = 4;
            PathVertex b = a;
            b.x = 340;
            b.y = 12;
            d.append(a);
            d.append(b);
            selection = VertexSelection::single(0);
        });
        QCoreApplication::processEvents();
        return form;
    }
};

// Ends the whole run on an unknown name, so callers may use the result without a null check. The
// search is recursive: parent can be any ancestor of the control.
template<typename T> T *child(QObject *parent, const char *name)
{
    T *found = parent->findChild<T *>(QLatin1String(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

} // namespace

class TstHeightWindows : public QObject
{
    Q_OBJECT

private slots:
    void sideViewBelowTheTopView()
    {
        Editor e;
        DocumentWindow *form = e.windowWithLevel();
        QAction *side = child<QAction>(form->window(), "sideViewAction");
        auto *view = child<SideViewWidget>(form, "sideView");
        QCOMPARE(side->shortcut(), QKeySequence(Qt::Key_H));
        QVERIFY(!view->isVisible());
        side->trigger();
        QCoreApplication::processEvents();
        QVERIFY(view->isVisible());
        QVERIFY(view->height() > 0);
        // Fitted to the path and the room under it at the size it is shown at: floor 0 and
        // ceiling 24 both in view and spread over most of its height.
        const auto fitted = [view] {
            const double top = view->scale().screenY(24.0);
            const double bottom = view->scale().screenY(-4.0);
            return top >= 0 && bottom <= view->height() && bottom - top > view->height() / 2.0;
        };
        QVERIFY(fitted());
        form->parentWidget()->resize(600, 700);
        QCoreApplication::processEvents();
        QVERIFY(fitted());
        // Zoomed by hand, it keeps its zoom when resized.
        QWheelEvent wheel(QPointF(50, 50), view->mapToGlobal(QPointF(50, 50)), QPoint(),
                          QPoint(0, 120), Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase,
                          false);
        QCoreApplication::sendEvent(view, &wheel);
        const double zoomed = view->scale().yZoom;
        form->parentWidget()->resize(600, 500);
        QCoreApplication::processEvents();
        QCOMPARE(view->scale().yZoom, zoomed);
        QCOMPARE(view->layout().stretches().front().sector, 0);

        // A drag of vertex 2 is one gesture; the top view's selection follows the click.
        const double x
            = view->scale().screenX(view->layout().vertexDistance(1), view->layout().total());
        const QPoint at(int(x), int(view->scale().screenY(12.0)));
        QTest::mousePress(view, Qt::LeftButton, {}, at);
        QCOMPARE(form->model().currentIndex(), 1);
        QTest::mouseMove(view, at - QPoint(0, 8));
        QVERIFY(form->model().inGesture());
        QTest::mouseRelease(view, Qt::LeftButton, {}, at - QPoint(0, 8));
        QVERIFY(!form->model().inGesture());
        QVERIFY(form->document().vertex(1).y > 12.0);
        QVERIFY(form->model().isModified());

        side->trigger();
        QVERIFY(!view->isVisible());
    }

    // A path that came while the view was hidden is fitted when the view is shown, however it is
    // shown (here as a restored window state shows it, without the command's own fit).
    void sideViewShownAfterAChangeWhileHiddenIsFitted()
    {
        Editor e;
        DocumentWindow *form = e.windowWithLevel();
        auto *view = child<SideViewWidget>(form, "sideView");
        QVERIFY(!view->isVisible());
        view->show();
        QCoreApplication::processEvents();
        QVERIFY(view->height() > 0);
        QCOMPARE(view->scale().height, view->height());
        const double top = view->scale().screenY(24.0);
        const double bottom = view->scale().screenY(-4.0);
        QVERIFY(top >= 0 && bottom <= view->height() && bottom - top > view->height() / 2.0);
        QVERIFY(view->layout().vertexDistance(1) > 0.0);
    }

    // The side view's one tool, its height drag, as a row of the top view's gesture table:
    // start, move, then the release or Esc.
    void sideViewHeightDragEndsOrIsCancelled_data()
    {
        QTest::addColumn<bool>("cancelled");
        QTest::newRow("ended") << false;
        QTest::newRow("Esc") << true;
    }

    void sideViewHeightDragEndsOrIsCancelled()
    {
        QFETCH(bool, cancelled);
        Editor e;
        DocumentWindow *form = e.windowWithLevel();
        form->model().setModified(false);
        child<QAction>(form->window(), "sideViewAction")->trigger();
        QCoreApplication::processEvents();
        auto *view = child<SideViewWidget>(form, "sideView");
        const double x
            = view->scale().screenX(view->layout().vertexDistance(1), view->layout().total());
        const QPoint at(int(x), int(view->scale().screenY(12.0)));
        const int steps = form->model().history().count();
        QTest::mousePress(view, Qt::LeftButton, {}, at);
        QTest::mouseMove(view, at - QPoint(0, 8));
        QVERIFY(form->model().inGesture());
        const double moved = form->document().vertex(1).y;
        QVERIFY(moved > 12.0);
        if (cancelled)
            QTest::keyClick(view, Qt::Key_Escape);
        QTest::mouseRelease(view, Qt::LeftButton, {}, at - QPoint(0, 8));
        QVERIFY(!form->model().inGesture());
        QCOMPARE(form->document().vertex(1).y, cancelled ? 12.0 : moved);
        QCOMPARE(form->model().history().count(), cancelled ? steps : steps + 1);
        QCOMPARE(form->model().isModified(), !cancelled);
    }

    // Below the picture, a strip of the object's speed: a fast leg then a slow one show as a
    // step in it, at the default rate before a preview; it follows an edit and a new rate.
    void sideViewStripOfSpeed()
    {
        Editor e;
        DocumentWindow *form = e.windowWithLevel();
        form->model().editWithoutHistory([](PathDocument &d, VertexSelection &) {
            d.vertex(1).steps = 40;
            PathVertex c = d.vertex(1);
            c.x = 372.5; // 32.5 units in 40 steps, after 43.08 in 4
            d.append(c);
        });
        child<QAction>(form->window(), "sideViewAction")->trigger();
        QCoreApplication::processEvents();
        auto *view = child<SideViewWidget>(form, "sideView");
        const double fps = FrameRate().framesPerSecond();
        const double fast = std::hypot(40.0, 16.0) / 4 * fps;
        QCOMPARE(view->speedStrip().maximum(), fast);
        QCOMPARE(view->speedStrip().frames().back().leg, 2);

        const QImage shot = view->grab().toImage();
        const SideViewLayout &layout = view->layout();
        const auto columnAt = [&](double distance) {
            return int(view->scale().screenX(distance, layout.total()));
        };
        // Green columns (the leg colour) from the bottom: tall over leg 1, short over leg 2.
        const auto heightAt = [&](int x) {
            int rows = 0;
            while (shot.pixelColor(x, shot.height() - 1 - rows) == QColor(0, 255, 0))
                ++rows;
            return rows;
        };
        const int fastRows = heightAt(columnAt(layout.vertexDistance(1) / 2));
        const int slowRows
            = heightAt(columnAt((layout.vertexDistance(1) + layout.vertexDistance(2)) / 2));
        QCOMPARE(fastRows, SpeedStrip::Height - 2);
        QVERIFY(slowRows >= 1);
        QVERIFY(slowRows * 4 < fastRows);

        // A retime of leg 1 to 40 steps makes the path one speed nearly; the strip follows.
        form->model().edit(QStringLiteral("Retime"),
                           [](PathDocument &d) { d.vertex(0).steps = 40; });
        QVERIFY(view->speedStrip().maximum() < fast / 5);
        const double slowed = view->speedStrip().maximum();
        view->setFrameTiming(FrameRate::fromDelay(3), {});
        QCOMPARE(view->speedStrip().maximum(), slowed * 3);
    }

    void checkPathListsAndTheExportOffersIt()
    {
        Editor e;
        DocumentWindow *form = e.windowWithLevel();
        child<QAction>(form->window(), "checkPathAction")->trigger();
        auto *dialog = child<PathCheckDialog>(form, "pathCheckDialog");
        QVERIFY(dialog->isVisible());
        auto *list = child<QListWidget>(dialog, "problemList");
        // Frames at Y -4 and 0: the first lies under the floor, the second on it. No 3DO name
        // has been typed yet, and a level cannot choose an object without one.
        QCOMPARE(list->count(), 2);
        QCOMPARE(list->item(0)->text(), QStringLiteral("object name \"\": it is empty"));
        QCOMPARE(list->item(1)->text(),
                 QStringLiteral("frame 0, leg 1: below the floor of sector 0 by 4.00"));
        QCOMPARE(child<QLabel>(dialog, "problemCount")->text(), QStringLiteral("2 problems"));
        dialog->hide();

        // The export dialog offers the check; its button closes the dialog and shows the list.
        QString offered;
        e.prompt.dialogs.push_back([&](QDialog &d) {
            offered = child<QLabel>(&d, "checkOffer")->text();
            child<QPushButton>(&d, "checkPathButton")->click();
            return int(QDialog::Rejected);
        });
        form->exportVue();
        QCOMPARE(offered, QStringLiteral("The check finds 2 problems in this path."));
        QVERIFY(dialog->isVisible());
    }

    void theExportOfferFollowsTheNameAndTheJointsAsTyped()
    {
        Editor e;
        DocumentWindow *form = e.windowWithLevel();
        // Down to Y -4 at the middle vertex, up again: its frame lies under the floor, once as
        // the first leg's last frame and once as the second leg's first unless joints are
        // written once.
        form->model().editWithoutHistory([](PathDocument &d) {
            d.vertex(0).steps = 1;
            d.vertex(0).y = 10;
            d.vertex(1).y = -4;
            d.vertex(1).steps = 1;
            PathVertex c = d.vertex(0);
            c.x = 360;
            d.append(c);
        });
        QStringList offers;
        e.prompt.dialogs.push_back([&](QDialog &d) {
            auto *name = child<QLineEdit>(&d, "objectNameEdit");
            auto *joints = child<QCheckBox>(&d, "jointsOnceCheck");
            const auto look = [&] {
                auto *offer = d.findChild<QLabel *>(QStringLiteral("checkOffer"));
                offers << (offer && offer->isVisible() ? offer->text() : QStringLiteral("-"));
            };
            name->setText(QStringLiteral("crate"));
            look();
            QTest::keyClicks(name, QStringLiteral(" lid"));
            look();
            joints->click();
            look();
            name->setText(QStringLiteral("crate"));
            look();
            child<QPushButton>(&d, "checkPathButton")->click();
            return int(QDialog::Rejected);
        });
        form->exportVue();
        QCOMPARE(offers,
                 (QStringList {QStringLiteral("The check finds 2 problems in this path."),
                               QStringLiteral("The check finds 3 problems in this path."),
                               QStringLiteral("The check finds 2 problems in this path."),
                               QStringLiteral("The check finds 1 problem in this path.")}));
        // The list shown then is that of what the dialog would have written.
        auto *list
            = child<QListWidget>(child<PathCheckDialog>(form, "pathCheckDialog"), "problemList");
        QCOMPARE(list->count(), 1);
        QCOMPARE(list->item(0)->text(),
                 QStringLiteral("frame 1, leg 2: below the floor of sector 0 by 4.00"));
    }

    void theCheckCountsEveryLayerWhateverLayerIsDrawn()
    {
        Editor e;
        DocumentWindow *form = e.windowWithLevel();
        // dispense.LEV has no sector on layer 3: the frames are still found in their rooms.
        form->setDrawLayer(3);
        QCOMPARE(form->backdrop().drawLayer, 3);
        child<QAction>(form->window(), "checkPathAction")->trigger();
        auto *list
            = child<QListWidget>(child<PathCheckDialog>(form, "pathCheckDialog"), "problemList");
        QCOMPARE(list->count(), 2); // the empty name's, then the frame's
        QCOMPARE(list->item(1)->text(),
                 QStringLiteral("frame 0, leg 1: below the floor of sector 0 by 4.00"));
    }

    // With the level's palette and textures beside it, the eye view draws the walls with the
    // palette's colours (here all pure green); without them in flat shaded colours.
    void eyeViewIsTexturedWhenTheLevelsImagesAreFound()
    {
        const auto greenShare = [](const QImage &image) {
            qint64 green = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) {
                    const QRgb p = image.pixel(x, y);
                    green += qRed(p) == 0 && qBlue(p) == 0 && qGreen(p) > 0;
                }
            return double(green) / double(image.width() * image.height());
        };
        const auto eyePicture = [](DocumentWindow *form) {
            child<QAction>(form->window(), "eyeViewAction")->trigger();
            auto *eye = child<EyeViewWindow>(form, "eyeView");
            eye->resize(240, 160);
            return eye->grab().toImage();
        };
        {
            Editor e;
            QVERIFY(greenShare(eyePicture(e.windowWithLevel())) < 0.01);
        }
        QTemporaryDir dir;
        QFile source(QStringLiteral(KINORA_SHARED_DATA_DIR "/levels/dispense.LEV"));
        QVERIFY(source.open(QIODevice::ReadOnly));
        const QString level = dir.filePath(QStringLiteral("dispense.LEV"));
        QVERIFY(test::writeFile(level, source.readAll()));
        QVERIFY(test::writeFile(dir.filePath(QStringLiteral("SECBASE.PAL")),
                                testimage::palette([](int) {
                                    return std::array<int, 3> {0, 63, 0};
                                })));
        for (const char *texture :
             {"BATTSTN", "IF3", "IPBIGLT", "IPSEC1", "IPSEC3", "IWSECB4", "SHLDSTN"})
            QVERIFY(test::writeFile(dir.filePath(QLatin1String(texture) + QStringLiteral(".BM")),
                                    testimage::plainBm({{7, 7}, {7, 7}})));
        Editor e;
        QVERIFY(greenShare(eyePicture(e.windowWithLevel(level))) > 0.3);
    }

    void eyeViewFollowsTheSelectionOrThePreviewFrame()
    {
        Editor e;
        DocumentWindow *form = e.windowWithLevel();
        child<QAction>(form->window(), "eyeViewAction")->trigger();
        auto *eye = child<EyeViewWindow>(form, "eyeView");
        QVERIFY(eye->isVisible());
        QVERIFY(eye->windowTitle().contains(QStringLiteral("not the game's camera")));
        QVERIFY(eye->caption().endsWith(QStringLiteral("vertex 1")));
        QCOMPARE(eye->camera()->position.x, 300.0);
        form->model().select(1);
        QCOMPARE(eye->camera()->position.x, 340.0);

        PathFrame frame;
        frame.index = 2;
        frame.position = {320.0, 4.0, 300.0};
        form->setPreviewFrame(frame);
        QVERIFY(eye->caption().endsWith(QStringLiteral("frame 2")));
        QCOMPARE(eye->camera()->position.x, 320.0);
        form->setPreviewFrame(std::nullopt);
        QCOMPARE(eye->camera()->position.x, 340.0);
    }
};

// The class has Q_OBJECT and is declared in a source file, so the moc output has to be included
// here, after the class.
QTEST_MAIN(TstHeightWindows)
#include "tst_HeightWindows.moc"
