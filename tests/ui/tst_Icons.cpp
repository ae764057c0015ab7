#include "ShellFixture.h"

#include <QDirIterator>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QTest>

namespace kinora {

namespace {

// Pixels that are not fully transparent.
int paintedPixels(const QImage &image)
{
    int painted = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            painted += qAlpha(image.pixel(x, y)) != 0;
    return painted;
}

} // namespace

// Every picture of the resources draws at the sizes the windows ask for, sharp on high-density
// screens too: from the SVG itself where Qt SVG is there, from the PNGs made of it elsewhere.
class TestIcons : public QObject
{
    Q_OBJECT

private slots:
    void everyPictureDrawsAtEachSizeAndDensity()
    {
        QStringList pictures;
        QDirIterator it(QStringLiteral(":/kinora"), {QStringLiteral("*.svg")}, QDir::Files);
        while (it.hasNext())
            pictures << it.next();
        QVERIFY(pictures.contains(QStringLiteral(":/kinora/new.svg")));
        QVERIFY(pictures.contains(QStringLiteral(":/kinora/splash.svg")));
        for (const QString &picture : std::as_const(pictures)) {
            const QIcon icon(picture);
            QVERIFY2(!icon.isNull(), qPrintable(picture));
            for (const int size : {16, 32, 48}) {
                for (const qreal ratio : {1.0, 2.0}) {
                    const QPixmap pixmap = icon.pixmap(QSize(size, size), ratio);
                    const QString what
                        = QStringLiteral("%1 at %2 x%3").arg(picture).arg(size).arg(ratio);
                    QCOMPARE(pixmap.devicePixelRatio(), ratio);
                    // The picture fills the size in one direction at least, in device pixels.
                    QVERIFY2(qMax(pixmap.width(), pixmap.height()) == qRound(size * ratio),
                             qPrintable(what));
                    QVERIFY2(paintedPixels(pixmap.toImage()) > 0, qPrintable(what));
                }
            }
        }
    }

    void splashPictureKeepsItsProportions()
    {
        const QIcon splash(QStringLiteral(":/kinora/splash.svg"));
        QCOMPARE(splash.pixmap(QSize(106, 103), 1.0).size(), QSize(106, 103));
        QCOMPARE(splash.pixmap(QSize(106, 103), 2.0).size(), QSize(212, 206));
    }
};

static RegisterTest<TestIcons> registerIcons;

} // namespace kinora

#include "tst_Icons.moc"
