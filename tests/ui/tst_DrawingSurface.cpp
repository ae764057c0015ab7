#include "ShellFixture.h"

#include "view/ui/DrawingSurface.h"

#include <QtTest>

namespace kinora {

// The drawing surface reports the events of the old platform's paint box: a click on every
// left press and release over it, one double-click, and no click for the release that ends a
// double-click.
class TestDrawingSurface : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void clickAndDoubleClickSequence()
    {
        DrawingSurface box;
        box.resize(100, 100);
        box.show();
        QStringList events;
        box.onClick = [&] { events << QStringLiteral("click"); };
        box.onDblClick = [&] { events << QStringLiteral("dblclick"); };
        box.onMouseUp = [&](int, int, Qt::MouseButton, Qt::KeyboardModifiers) {
            events << QStringLiteral("up");
        };

        QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(events, QStringList({"click", "up"}));

        // What a window system delivers for a double-click: press, release, press, double-click,
        // release.
        events.clear();
        QTest::mousePress(&box, Qt::LeftButton, {}, QPoint(10, 10));
        QTest::mouseRelease(&box, Qt::LeftButton, {}, QPoint(10, 10));
        QTest::mousePress(&box, Qt::LeftButton, {}, QPoint(10, 10));
        const QPointF at(10, 10);
        QMouseEvent dbl(QEvent::MouseButtonDblClick, at, box.mapToGlobal(at), Qt::LeftButton,
                        Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&box, &dbl);
        QTest::mouseRelease(&box, Qt::LeftButton, {}, QPoint(10, 10));
        QCOMPARE(events.count(QStringLiteral("click")), 1);
        QCOMPARE(events.count(QStringLiteral("dblclick")), 1);
        QCOMPARE(events.last(), QStringLiteral("up"));

        // A release outside the surface is no click; the right button never clicks.
        events.clear();
        QTest::mousePress(&box, Qt::LeftButton, {}, QPoint(10, 10));
        QTest::mouseRelease(&box, Qt::LeftButton, {}, QPoint(150, 10));
        QTest::mouseClick(&box, Qt::RightButton, {}, QPoint(10, 10));
        QCOMPARE(events.count(QStringLiteral("click")), 0);
    }
};

static RegisterTest<TestDrawingSurface> registerPaintBox;

} // namespace kinora

#include "tst_DrawingSurface.moc"
