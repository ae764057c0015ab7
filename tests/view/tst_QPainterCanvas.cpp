/*
 * Checks canvas drawing pixel by pixel, on small white images that start out blank. A drawing
 * function goes through paint, which wraps a painter in a canvas and hands back the finished
 * image. Tests then compare single pixels or the bounding box of what changed with fixed values.
 * Others compare whole images: the same drawing run unclipped and clipped, or the canvas's text
 * beside QPainter's own. Colours passed to the canvas have red in the low byte, while expected
 * pixels are built with qRgb, so the same digits mean different colours on the two sides.
 */
#include "view/QPainterCanvas.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace kinora;

namespace {

// An RGB32 image reports opaque pixels, so the alpha byte must be FF for an untouched pixel to
// compare equal.
constexpr QRgb White = 0xFFFFFFFF;

// Paints on a white image; with clipped, a clip rectangle forces the batched pixel path.
QImage paint(const std::function<void(Canvas &)> &draw, bool clipped = false, int size = 40)
{
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // The clip is as large as the image and cuts nothing off, so a clipped and an unclipped run of
    // one drawing must give equal images.
    if (clipped)
        painter.setClipRect(0, 0, size, size);
    {
        // The inner scope destroys the canvas before painter.end(), while the painter it refers to
        // is still active.
        QPainterCanvas canvas(painter);
        draw(canvas);
    }
    painter.end();
    return image;
}

QRect paintedBox(const QImage &image)
{
    // Uniting a null rectangle with a pixel gives just that pixel, so no first-hit case is needed;
    // an all-white image returns the null rectangle.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != White)
                box |= QRect(x, y, 1, 1);
    return box;
}

// The differing pixels of two images of one size, for failure messages.
std::string differences(const QImage &a, const QImage &b)
{
    std::string out;
    // The increment sits behind the && and runs for differing pixels only. With 30 differences,
    // the first 12 are listed and the count still ends at 30.
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y) && n++ < 12)
                out += "(" + std::to_string(x) + "," + std::to_string(y) + ") ";
    return out + std::to_string(n) + " pixels differ";
}

} // namespace

TEST(QPainterCanvas, ColourReferencesHaveRedInTheLowByte)
{
    EXPECT_EQ(toQColor(0x0000FF), QColor(255, 0, 0));
    // The low byte 00 is red, 80 is green (128) and FF is blue (255).
    EXPECT_EQ(toQColor(0xFF8000), QColor(0, 128, 255));
    // The top byte 0x12 must be dropped and not become alpha, since the expected colour is opaque.
    EXPECT_EQ(toQColor(0x12345678), QColor(0x78, 0x56, 0x34));
}

TEST(QPainterCanvas, ShapesLeaveTheBoxesRightAndBottomEdgesUnpainted)
{
    struct Row
    {
        const char *name;
        std::function<void(Canvas &)> draw;
        // A QRect built from two points includes both of them. The ellipse given 10 to 22 must
        // therefore end at 21, and the line from x 5 to 15 at 14.
        QRect painted;
    } rows[] = {
        {"ellipse", [](Canvas &c) { c.ellipse(10, 10, 22, 22); },
         QRect(QPoint(10, 10), QPoint(21, 21))},
        {"rectangle", [](Canvas &c) { c.rectangle(5, 6, 9, 30); },
         QRect(QPoint(5, 6), QPoint(8, 29))},
        {"line",
         [](Canvas &c) {
             c.moveTo(5, 5);
             c.lineTo(15, 5);
         },
         QRect(QPoint(5, 5), QPoint(14, 5))},
        {"pixel", [](Canvas &c) { c.setPixel(3, 4, 0); }, QRect(3, 4, 1, 1)},
    };
    for (const Row &r : rows) {
        const QImage image = paint([&](Canvas &c) {
            c.setPenColour(0);
            c.setBrushStyle(BrushStyle::Clear);
            r.draw(c);
        });
        EXPECT_EQ(paintedBox(image), r.painted) << r.name;
    }
}

TEST(QPainterCanvas, FilledEllipseHasPenRingAndBrushInside)
{
    const QImage image = paint([](Canvas &c) {
        c.setPenColour(0xFF0000); // blue ring
        c.setBrushColour(0x0000FF); // red fill
        c.setBrushStyle(BrushStyle::Solid);
        // The box is six pixels wide, 10 to 15. Pixel (10, 12) lies on its left edge, in the ring,
        // and (12, 12) lies inside.
        c.ellipse(10, 10, 16, 16);
    });
    EXPECT_EQ(image.pixel(12, 12), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(10, 12), qRgb(0, 0, 255));
    EXPECT_EQ(paintedBox(image), QRect(QPoint(10, 10), QPoint(15, 15)));
}

TEST(QPainterCanvas, InvertingPensRestoreThePictureWhenDrawnTwice)
{
    struct Row
    {
        PenMode mode;
        // On white, Xor with red gives 255^255, 0^255, 0^255, which is cyan; NotXor inverts that
        // back to red.
        QRgb once; // red pen on white
    } rows[] = {{PenMode::Xor, qRgb(0, 255, 255)}, {PenMode::NotXor, qRgb(255, 0, 0)}};
    for (const Row &r : rows) {
        QImage image(20, 20, QImage::Format_RGB32);
        image.fill(Qt::white);
        // The copy shares its data until the painter first writes to the image, which then
        // detaches, so this one stays white.
        const QImage before = image;
        QPainter painter(&image);
        QPainterCanvas canvas(painter);
        canvas.setPenColour(0x0000FF);
        canvas.setPenMode(r.mode);
        canvas.moveTo(2, 2);
        canvas.lineTo(17, 11);
        // The first line must be in the image before its pixel is read below.
        canvas.flush();
        EXPECT_EQ(image.pixel(2, 2), r.once);
        // The first lineTo left the position at (17, 11). Starting again from (2, 2) makes the
        // second line cover the same pixels, the start included and the end left out.
        canvas.moveTo(2, 2);
        canvas.lineTo(17, 11);
        painter.end();
        EXPECT_EQ(image, before);
    }
}

TEST(QPainterCanvas, PixelsKeepTheirOrderAndIgnoreThePenMode)
{
    const auto draw = [](Canvas &c) {
        c.setPenMode(PenMode::Xor);
        c.setPixel(5, 5, 0x0000FF);
        c.setPixel(6, 5, 0x0000FF);
        c.setPenColour(0x00FF00);
        c.setPenMode(PenMode::Copy);
        c.moveTo(0, 5);
        c.lineTo(8, 5); // covers both pixels
        c.setPenMode(PenMode::Xor);
        // The line has made (5, 5) green. A pixel that obeyed Xor would turn it cyan; plain blue
        // is expected. Pixel (6, 5) is not set again and must stay green, which shows that the
        // line came after the earlier pixels.
        c.setPixel(5, 5, 0xFF0000);
        c.setPixel(-1, 5, 0xFF0000); // off the image: ignored
        c.setPixel(6, 40, 0xFF0000);
    };
    const QImage direct = paint(draw);
    EXPECT_EQ(direct.pixel(5, 5), qRgb(0, 0, 255));
    EXPECT_EQ(direct.pixel(6, 5), qRgb(0, 255, 0));
    EXPECT_EQ(paint(draw, true), direct); // batched through QPainter: the same picture
}

TEST(QPainterCanvas, TextHasItsTopLeftAtThePointInTheFontColour)
{
    const QImage image = paint([](Canvas &c) {
        c.setFontColour(0x0000FF);
        c.textOut(10, 10, QStringLiteral("8"));
    });
    // If nothing is painted the box is null with left at 0, so the first check below fails.
    const QRect box = paintedBox(image);
    EXPECT_GE(box.left(), 10);
    EXPECT_GE(box.top(), 10);
    EXPECT_LE(box.bottom(), 10 + 13);
    int red = 0;
    int blended = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x) {
            red += image.pixel(x, y) == qRgb(255, 0, 0);
            blended += image.pixel(x, y) != qRgb(255, 0, 0) && image.pixel(x, y) != White;
        }
    EXPECT_GT(red, 5);
    // Glyphs of one bit: a blend of the font colour and the background would depend on each
    // system's smoothing settings, and pictures would differ between systems.
    EXPECT_EQ(blended, 0);
    const QFont font = QPainterCanvas::surfaceFont();
    EXPECT_TRUE(font.bold());
    EXPECT_EQ(font.pixelSize(), 13);
    // QFont only repeats what was asked for; QFontInfo describes the font the system really
    // matched.
    EXPECT_TRUE(QFontInfo(font).fixedPitch());
}

TEST(QPainterCanvas, DirectImageShortcutsPaintWhatQPainterPaints)
{
    const auto draw = [](Canvas &c) {
        c.setPenColour(0x0000FF);
        // The centres run from x -8 to 69 on a 60-pixel image, so shapes are cut by the left, top
        // and right edges or miss the image.
        for (int i = 0; i < 12; ++i) {
            const int x = -8 + i * 7;
            const int y = -5 + (i * 13) % 50;
            c.setBrushStyle(i % 2 ? BrushStyle::Solid : BrushStyle::Clear);
            // The index lands in the red byte, giving each step its own fill, so a wrong overlap
            // shows as a difference.
            c.setBrushColour(0x00FF00 + i);
            c.setPenWidth(i % 3 == 2 ? 2 : 1);
            c.ellipse(x - 6, y - 6, x + 6, y + 6);
            c.ellipse(x - 3, y - 3, x + 3, y + 3);
            c.ellipse(x, y, x + 9, y + 4);
        }
        c.setPenWidth(1);
        c.setPenColour(0xFF0000);
        // Level and upright lines in both directions, some overrunning the image at both ends, and
        // one slanted line.
        const int lines[][4]
            = {{2, 3, 30, 3}, {30, 6, 2, 6},    {-5, 9, 50, 9},    {4, 2, 4, 35},
               {7, 35, 7, 2}, {9, -10, 9, 100}, {-3, 50, 100, 50}, {3, 20, 25, 31}};
        for (const auto &l : lines) {
            c.moveTo(l[0], l[1]);
            c.lineTo(l[2], l[3]);
        }
    };
    const QImage direct = paint(draw, false, 60);
    const QImage painted = paint(draw, true, 60);
    EXPECT_TRUE(direct == painted) << differences(direct, painted);
    // Two blank images would also be equal; this pixel on the first line proves that something was
    // drawn.
    EXPECT_NE(direct.pixel(10, 3), White);
}

TEST(QPainterCanvas, ShortLinesPaintWhatQPainterPaints)
{
    // Every offset the canvas has a pattern for and a few beyond it, from the middle of the
    // image and from next to its edges, one line at a time and lines that turn back on each
    // other; the clipped painter draws every line through QPainter.
    for (int dy = -50; dy <= 50; ++dy) {
        const auto draw = [dy](Canvas &c) {
            c.setPenColour(0xFF0000);
            for (int dx = -50; dx <= 50; dx += 1) {
                // The blue byte runs from 10 to 110 with dx, so where lines overlap the colour
                // tells which was drawn last.
                c.setPenColour(0x010000 * static_cast<std::uint32_t>(dx + 60) + 0x40);
                c.moveTo(60, 60);
                c.lineTo(60 + dx, 60 + dy);
                c.lineTo(60, 60); // straight back
            }
        };
        const QImage direct = paint(draw, false, 121);
        const QImage painted = paint(draw, true, 121);
        ASSERT_TRUE(direct == painted) << "dy " << dy << ": " << differences(direct, painted);
    }
    const auto edges = [](Canvas &c) {
        c.setPenColour(0x00FF00);
        // Four lines start in the corners of the 60-pixel image, and several others end outside
        // it, at x -4, x 64 or y -8.
        const int lines[][4] = {{0, 0, 30, 7},  {0, 59, 9, 30},  {59, 59, 40, 12}, {59, 0, 11, 1},
                                {2, 5, -4, 30}, {57, 30, 64, 2}, {30, 1, 35, -8},  {0, 30, 48, 30}};
        for (const auto &l : lines) {
            c.moveTo(l[0], l[1]);
            c.lineTo(l[2], l[3]);
        }
    };
    const QImage direct = paint(edges, false, 60);
    const QImage painted = paint(edges, true, 60);
    EXPECT_TRUE(direct == painted) << differences(direct, painted);
}

TEST(QPainterCanvas, NumbersLookAsQPainterWritesThem)
{
    const QFont font = QPainterCanvas::surfaceFont();
    // textOut takes the top left of the text but drawText takes the baseline, which lies one
    // ascent lower.
    const int ascent = QFontMetrics(font).ascent();
    const QString texts[]
        = {QStringLiteral("1"),          QStringLiteral("42"), QStringLiteral("9087"),
           QStringLiteral("1234567890"), QStringLiteral("-3"), QStringLiteral("a1")};
    for (const QString &text : texts) {
        const QImage ours = paint(
            [&](Canvas &c) {
                c.setFontColour(0x00FF80);
                c.textOut(3, 7, text);
            },
            false, 120);
        QImage theirs(120, 120, QImage::Format_RGB32);
        theirs.fill(Qt::white);
        {
            QPainter p(&theirs);
            p.setFont(font);
            p.setPen(toQColor(0x00FF80));
            p.drawText(QPoint(3, 7 + ascent), text);
        }
        EXPECT_TRUE(ours == theirs) << text.toStdString() << ": " << differences(ours, theirs);
    }
}

TEST(QPainterCanvas, NumbersMeasureAsTheTextLayoutMeasuresThem)
{
    // The image is only there to give the painter a device; its pixels are neither set nor read.
    QImage image(4, 4, QImage::Format_RGB32);
    QPainter painter(&image);
    QPainterCanvas canvas(painter);
    const QFontMetrics metrics(QPainterCanvas::surfaceFont());
    QStringList texts {QStringLiteral("-3"), QStringLiteral("a1"), QStringLiteral("1 2")};
    // Steps of about three times, 1, 4, 16, 50, reach long numbers quickly, and the remainder
    // varies the digits.
    for (int n = 1; n < 3000000; n = n * 3 + n % 7)
        texts << QString::number(n);
    for (int n = 1; n <= 12000; ++n)
        texts << QString::number(n);
    for (const QString &text : texts)
        ASSERT_EQ(canvas.textWidth(text), metrics.horizontalAdvance(text)) << text.toStdString();
    // The + 1 gets the sequence away from 0, which would otherwise repeat forever: 0, 1, 5, 21.
    // The limit lies beyond 32 bits.
    for (std::int64_t n = 0; n < 4000000000000LL; n = n * 3 + 1 + n % 7)
        ASSERT_EQ(canvas.numberWidth(n), metrics.horizontalAdvance(QString::number(n))) << n;
    EXPECT_EQ(canvas.textHeight(), metrics.height());
}
