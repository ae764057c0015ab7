#include "view/QPainterCanvas.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>

using namespace kinora;

namespace {

constexpr QRgb White = 0xFFFFFFFF;

// Paints on a white image; with clipped, a clip rectangle forces the batched pixel path.
QImage Paint(const std::function<void(Canvas &)> &draw, bool clipped = false, int size = 40)
{
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    if (clipped)
        painter.setClipRect(0, 0, size, size);
    {
        QPainterCanvas canvas(painter);
        draw(canvas);
    }
    painter.end();
    return image;
}

QRect PaintedBox(const QImage &image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != White)
                box |= QRect(x, y, 1, 1);
    return box;
}

} // namespace

TEST(QPainterCanvas, ColourReferencesHaveRedInTheLowByte)
{
    EXPECT_EQ(ToQColor(0x0000FF), QColor(255, 0, 0));
    EXPECT_EQ(ToQColor(0xFF8000), QColor(0, 128, 255));
    EXPECT_EQ(ToQColor(0x12345678), QColor(0x78, 0x56, 0x34));
}

TEST(QPainterCanvas, ShapesLeaveTheBoxesRightAndBottomEdgesUnpainted)
{
    struct Row
    {
        const char *name;
        std::function<void(Canvas &)> draw;
        QRect painted;
    } rows[] = {
        {"ellipse", [](Canvas &c) { c.Ellipse(10, 10, 22, 22); }, QRect(QPoint(10, 10), QPoint(21, 21))},
        {"rectangle", [](Canvas &c) { c.Rectangle(5, 6, 9, 30); }, QRect(QPoint(5, 6), QPoint(8, 29))},
        {"line", [](Canvas &c) { c.MoveTo(5, 5); c.LineTo(15, 5); }, QRect(QPoint(5, 5), QPoint(14, 5))},
        {"pixel", [](Canvas &c) { c.SetPixel(3, 4, 0); }, QRect(3, 4, 1, 1)},
    };
    for (const Row &r : rows) {
        const QImage image = Paint([&](Canvas &c) {
            c.SetPenColor(0);
            c.SetBrushStyle(BrushStyle::Clear);
            r.draw(c);
        });
        EXPECT_EQ(PaintedBox(image), r.painted) << r.name;
    }
}

TEST(QPainterCanvas, FilledEllipseHasPenRingAndBrushInside)
{
    const QImage image = Paint([](Canvas &c) {
        c.SetPenColor(0xFF0000);   // blue ring
        c.SetBrushColor(0x0000FF); // red fill
        c.SetBrushStyle(BrushStyle::Solid);
        c.Ellipse(10, 10, 16, 16);
    });
    EXPECT_EQ(image.pixel(12, 12), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(10, 12), qRgb(0, 0, 255));
    EXPECT_EQ(PaintedBox(image), QRect(QPoint(10, 10), QPoint(15, 15)));
}

TEST(QPainterCanvas, InvertingPensRestoreThePictureWhenDrawnTwice)
{
    struct Row
    {
        PenMode mode;
        QRgb once; // red pen on white
    } rows[] = {{PenMode::Xor, qRgb(0, 255, 255)}, {PenMode::NotXor, qRgb(255, 0, 0)}};
    for (const Row &r : rows) {
        QImage image(20, 20, QImage::Format_RGB32);
        image.fill(Qt::white);
        const QImage before = image;
        QPainter painter(&image);
        QPainterCanvas canvas(painter);
        canvas.SetPenColor(0x0000FF);
        canvas.SetPenMode(r.mode);
        canvas.MoveTo(2, 2);
        canvas.LineTo(17, 11);
        canvas.Flush();
        EXPECT_EQ(image.pixel(2, 2), r.once);
        canvas.MoveTo(2, 2);
        canvas.LineTo(17, 11);
        painter.end();
        EXPECT_EQ(image, before);
    }
}

TEST(QPainterCanvas, PixelsKeepTheirOrderAndIgnoreThePenMode)
{
    const auto draw = [](Canvas &c) {
        c.SetPenMode(PenMode::Xor);
        c.SetPixel(5, 5, 0x0000FF);
        c.SetPixel(6, 5, 0x0000FF);
        c.SetPenColor(0x00FF00);
        c.SetPenMode(PenMode::Copy);
        c.MoveTo(0, 5);
        c.LineTo(8, 5); // covers both pixels
        c.SetPenMode(PenMode::Xor);
        c.SetPixel(5, 5, 0xFF0000);
        c.SetPixel(-1, 5, 0xFF0000); // off the image: ignored
        c.SetPixel(6, 40, 0xFF0000);
    };
    const QImage direct = Paint(draw);
    EXPECT_EQ(direct.pixel(5, 5), qRgb(0, 0, 255));
    EXPECT_EQ(direct.pixel(6, 5), qRgb(0, 255, 0));
    EXPECT_EQ(Paint(draw, true), direct); // batched through QPainter: the same picture
}

TEST(QPainterCanvas, TextHasItsTopLeftAtThePointInTheFontColour)
{
    const QImage image = Paint([](Canvas &c) {
        c.SetFontColor(0x0000FF);
        c.TextOut(10, 10, QStringLiteral("8"));
    });
    const QRect box = PaintedBox(image);
    EXPECT_GE(box.left(), 10);
    EXPECT_GE(box.top(), 10);
    EXPECT_LE(box.bottom(), 10 + 13);
    int red = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            red += image.pixel(x, y) == qRgb(255, 0, 0);
    EXPECT_GT(red, 5);
    const QFont font = QPainterCanvas::SurfaceFont();
    EXPECT_TRUE(font.bold());
    EXPECT_EQ(font.pixelSize(), 13);
    EXPECT_TRUE(QFontInfo(font).fixedPitch());
}
