#include "ShellFixture.h"

#include "ui/view/DrawingSurface.h"

#include <QtTest>

namespace kinora {

namespace {

// Writes down the clicks and releases a surface reports.
class Recorder : public SurfaceClient
{
public:
    QStringList events;

    void paintSurface(QPainter &) override { }
    void pointerMoved(const PointerEvent &) override { }
    void buttonPressed(const PointerEvent &) override { }
    void buttonReleased(const PointerEvent &) override { events << QStringLiteral("up"); }
    void clicked() override { events << QStringLiteral("click"); }
    void doubleClicked() override { events << QStringLiteral("double click"); }
    bool keyPressed(QKeyEvent &) override { return false; }
    void wheelTurned(int, const PointerEvent &) override { }
};

} // namespace

// The drawing surface reports a click for every left press and release over it, one double
// click, and no click for the release that ends a double click.
class TestDrawingSurface : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void clickAndDoubleClickSequence()
    {
        Recorder recorder;
        DrawingSurface surface(recorder);
        surface.resize(100, 100);
        surface.show();
        QStringList &events = recorder.events;

        QTest::mouseClick(&surface, Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(events, QStringList({"click", "up"}));

        // What a window system delivers for a double-click: press, release, press, double-click,
        // release.
        events.clear();
        QTest::mousePress(&surface, Qt::LeftButton, {}, QPoint(10, 10));
        QTest::mouseRelease(&surface, Qt::LeftButton, {}, QPoint(10, 10));
        QTest::mousePress(&surface, Qt::LeftButton, {}, QPoint(10, 10));
        const QPointF at(10, 10);
        QMouseEvent dbl(QEvent::MouseButtonDblClick, at, surface.mapToGlobal(at), Qt::LeftButton,
                        Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&surface, &dbl);
        QTest::mouseRelease(&surface, Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(events.count(QStringLiteral("click")), 1);
        QCOMPARE(events.count(QStringLiteral("double click")), 1);
        QCOMPARE(events.last(), QStringLiteral("up"));

        // A release outside the surface is no click; the right button never clicks.
        events.clear();
        QTest::mousePress(&surface, Qt::LeftButton, {}, QPoint(10, 10));
        QTest::mouseRelease(&surface, Qt::LeftButton, {}, QPoint(150, 10));
        QTest::mouseClick(&surface, Qt::RightButton, {}, QPoint(10, 10));
        QCOMPARE(events.count(QStringLiteral("click")), 0);
    }
};

static RegisterTest<TestDrawingSurface> registerDrawingSurface;

} // namespace kinora

#include "tst_DrawingSurface.moc"
